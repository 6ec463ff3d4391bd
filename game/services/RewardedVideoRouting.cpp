/*
 * Keeps one handler per calling point in a table shared by the whole program. Each entry watches
 * its owner's life token, and Route runs a handler only while that owner lives.
 */
#include "game/services/RewardedVideoRouting.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Statics.h"

namespace game {
namespace {

struct Registration {
  std::weak_ptr<char> owner;
  // Used only for comparison and never dereferenced, since the owner may be gone.
  const eng::Component* ownerAddress = nullptr;
  RewardedVideoRouting::Handler handler;

  bool Live() const { return !owner.expired() && handler; }
};

// Registered with the statics so that a reset between runs forgets every handler.
class HandlerTable final : public eng::StaticSlot {
 public:
  HandlerTable() : StaticSlot("RewardedVideoRouting.handlers") {}
  void Reset() override { routes.clear(); }
  bool Dumped() const override { return false; }

  std::map<int, Registration> routes;
};

HandlerTable& Table() {
  static HandlerTable table;
  return table;
}

}  // namespace

void RewardedVideoRouting::Register(int callingPoint, const eng::Component& owner, Handler handler) {
  Table().routes[callingPoint] = Registration{owner.lifeToken().Watch(), &owner, std::move(handler)};
}

void RewardedVideoRouting::Unregister(int callingPoint, const eng::Component& owner) {
  auto& routes = Table().routes;
  auto found = routes.find(callingPoint);
  // The address alone is not enough: a new component can be given the memory of a destroyed one.
  // An entry whose owner is dead is left in place, where it counts as no handler.
  if (found != routes.end() && found->second.ownerAddress == &owner && !found->second.owner.expired()) {
    routes.erase(found);
  }
}

bool RewardedVideoRouting::HasLiveHandler(int callingPoint) {
  const auto& routes = Table().routes;
  auto found = routes.find(callingPoint);
  return found != routes.end() && found->second.Live();
}

bool RewardedVideoRouting::Route(int callingPoint, const std::string& result) {
  // This check also means that the operator[] below finds an existing entry and never inserts one.
  if (!HasLiveHandler(callingPoint)) return false;
  // A copy: the handler may register or unregister while it runs.
  const Handler handler = Table().routes[callingPoint].handler;
  handler(result);
  return true;
}

void RewardedVideoRouting::Clear() { Table().routes.clear(); }

}  // namespace game
