#pragma once

#include <functional>

namespace eng {
class Entity;
}

namespace game {

// The names scripts and tests reach the shop's entities by.
namespace shop_ui {
inline constexpr const char* kGridView = "shopGridView";        // holds ShopManagerDisc
inline constexpr const char* kBrowserView = "shopBrowserView";  // holds ShopManager, hidden at first
inline constexpr const char* kBackButton = "shopBackButton";
inline constexpr const char* kBrowserButton = "ballsAndChainsButton";
inline constexpr const char* kBrowserBackButton = "browserBackButton";
// Followed by the ball's number (0..15), e.g. "discButton5", "lockObj5".
inline constexpr const char* kDiscButton = "discButton";
inline constexpr const char* kLockCover = "lockObj";
// Followed by the number the button passes, the ball's counted from 1: "videoButton9" unlocks ball 8.
inline constexpr const char* kVideoButton = "videoButton";
}  // namespace shop_ui

// Fills the menu's shop panel (a full-screen panel of the 1080 × 1920 canvas) with the skin shop: the title, the
// diamond total, the 4 × 4 grid of ball buttons with their lock covers, the frame round the chosen ball, the
// video buttons on the covers of balls 3, 4, 8 and 9, the video status line, a back button, and a button to a
// second view with the ball and chain browser (whose own back button returns to the grid).
// `onBack` leaves the shop for the main panel; `onClick` plays the menu's click sound on every press.
void BuildShopPanelContent(eng::Entity& shopPanel, std::function<void()> onBack, std::function<void()> onClick);

// Brings a built shop panel back to its grid view, with the frame on the stored choice. The browser's back button
// does this; the menu may call it when it opens the shop, so a shop left in the browser (by the Back key, say)
// opens on the grid again.
void ShowShopGrid(eng::Entity& shopPanel);

}  // namespace game
