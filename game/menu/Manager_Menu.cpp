#include "game/menu/Manager_Menu.h"

namespace game {

eng::Static<int> Manager_Menu::_levelSelectedToPlay{"Manager_Menu._levelSelectedToPlay", 0};
eng::Static<bool> Manager_Menu::_IsLevelModeSelected{"Manager_Menu._IsLevelModeSelected", false};
eng::Static<bool> Manager_Menu::_CanVibrate{"Manager_Menu._CanVibrate", false};

}  // namespace game
