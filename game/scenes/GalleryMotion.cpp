/*
 * Adds small moving sprites to the gallery, each driven by one behaviour component, plus two
 * buttons that control some of them. AddMotionPreviews is the entry point, and it finds the ball
 * and the star by name, so the gallery's world sprites must exist before it runs. The button
 * callbacks hold weak references to the preview row and the popup, and do nothing once their
 * target is gone.
 */
#include "game/scenes/GalleryMotion.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiRect.h"
#include "game/crusher/PlusDiamondAnimator.h"
#include "game/foundation/FaceManager.h"
#include "game/foundation/I_MoveAndRotate.h"
#include "game/foundation/I_SmoothFollow.h"
#include "game/foundation/I_SmoothLookAt.h"
#include "game/foundation/I_TempParticleCheck.h"
#include "game/foundation/I_UpDown.h"
#include "game/foundation/MoveDown.h"
#include "game/gallery/GalleryArt.h"

namespace game {
namespace {

// Where the popup starts, below and left of its corner, each time it is shown.
constexpr glm::vec3 kPopupStart{-2.5f, 0.0f, -3.0f};
// Turns a holder so that its children's local y runs up the screen (the bouncer moves along its local y).
constexpr glm::vec3 kScreenUpright{-90.0f, 0.0f, 0.0f};

// The position is local to the parent; with a null parent it is a position in the world.
eng::Entity& Sprite(eng::Entity* parent, eng::Scene& scene, const std::string& name, const eng::SpriteRef& sprite,
                    glm::vec3 at, glm::vec2 size) {
  eng::Entity& e = scene.CreateEntity(name, parent);
  e.transform().SetLocalPosition(at);
  auto& renderer = e.AddComponent<eng::SpriteRenderer>();
  renderer.sprite = sprite;
  renderer.size = size;
  return e;
}

// The names must match those given by the gallery scene. If the ball or the star is missing, only
// the previews that depend on it are left out.
void AddFollowers(eng::Scene& scene, const GalleryArt& art) {
  eng::Entity* ball = scene.FindEntity("spinningBall");
  eng::Entity* star = scene.FindEntity("bobbingStar");
  if (ball) {
    // A child of the ball, so it inherits the ball's movement, spin and pulse; the 0.1 on y lifts
    // it towards the camera, which sits above the sprites.
    Sprite(ball, scene, "ballFace", art.star, {0.0f, 0.1f, 0.0f}, {0.4f, 0.4f}).AddComponent<FaceManager>();
    auto& follow =
        Sprite(nullptr, scene, "follower", art.spark, {-2.0f, 0.0f, 3.4f}, {0.3f, 0.3f}).AddComponent<I_SmoothFollow>();
    follow.target = ball;
    follow.distance = 0.9f;
    follow.height = 0.0f;
  }
  if (star) {
    auto& look = Sprite(nullptr, scene, "pointer", art.chainLink, {2.0f, 0.0f, 4.3f}, {0.5f, 0.25f})
                     .AddComponent<I_SmoothLookAt>();
    look.target = star;
  }
}

// The bouncer hangs from a turned holder because its own local y has to point up the screen;
// turning the bouncer itself would turn its picture too.
void AddMovers(eng::Scene& scene, const GalleryArt& art) {
  eng::Entity& upright = scene.CreateEntity("bounceHolder");
  upright.transform().SetPosition({3.2f, 0.0f, 3.4f});
  upright.transform().SetLocalEulerAngles(kScreenUpright);
  Sprite(&upright, scene, "bouncer", art.star, glm::vec3(0.0f), {0.4f, 0.4f}).AddComponent<I_UpDown>().speed = 0.5f;

  eng::Entity& late = Sprite(nullptr, scene, "lateSpinner", art.spikedBall, {-3.4f, 0.0f, 4.3f}, {0.5f, 0.5f});
  auto& spin = late.AddComponent<I_MoveAndRotate>();
  spin.rotationSpeed = {0.0f, 120.0f, 0.0f};
  // MoveDown works on the spinner it is given, so the I_MoveAndRotate has to be added first.
  late.AddComponent<MoveDown>().mMoverScript = &spin;
}

// The previews share one spot, so only one should be active at a time. Their order in the array is
// their order in the list the button steps through.
I_TempParticleCheck& AddPreviewRow(eng::Scene& scene, const GalleryArt& art) {
  eng::Entity& row = scene.CreateEntity("effectPreviews");
  row.transform().SetPosition({0.0f, 0.0f, 2.4f});
  auto& previews = row.AddComponent<I_TempParticleCheck>();
  const eng::SpriteRef sprites[] = {art.spark, art.star, art.chainLink};
  for (const eng::SpriteRef& sprite : sprites) {
    eng::Entity& preview = Sprite(&row, scene, "preview", sprite, glm::vec3(0.0f), {0.6f, 0.6f});
    // Compares addresses, which works because the loop variable is a reference into the array;
    // with a copy no preview would start active.
    preview.SetActive(&sprite == &sprites[0]);
    previews.allParticles.emplace_back(preview);
  }
  return previews;
}

// The popup hangs from a fixed corner so that its start can be given relative to it: a corner at
// (3.2, 0, 5.6) plus kPopupStart puts the start at (0.7, 0, 2.6) in the world.
PlusDiamondAnimator& AddPlusDiamond(eng::Scene& scene, const GalleryArt& art) {
  eng::Entity& corner = scene.CreateEntity("diamondCorner");
  corner.transform().SetPosition({3.2f, 0.0f, 5.6f});
  eng::Entity& popup = Sprite(&corner, scene, "plusDiamond", art.star, kPopupStart, {0.6f, 0.6f});
  auto& animator = popup.AddComponent<PlusDiamondAnimator>();
  animator.diamondAddAudio = art.chime;
  popup.SetActive(false);
  return animator;
}

// Either side of the stick, clear of the world sprites at the top.
void Place(eng::Button& button, glm::vec2 at) { eng::UiRect::Of(button).Place({0.5f, 1.0f}, at, {300, 110}); }

}  // namespace

void AddMotionPreviews(eng::Scene& scene, eng::Entity& panel, const GalleryArt& art) {
  AddFollowers(scene, art);
  AddMovers(scene, art);
  eng::Weak<I_TempParticleCheck> previews(AddPreviewRow(scene, art));
  Place(eng::UiFactory::CreateButton(panel, "nextPreviewButton", "Next preview",
                                     [previews] {
                                       if (I_TempParticleCheck* row = previews.Get()) row->showNext();
                                     }),
        {-370, -1700});
  eng::Weak<PlusDiamondAnimator> popup(AddPlusDiamond(scene, art));
  Place(eng::UiFactory::CreateButton(panel, "plusDiamondButton", "+1 diamond",
                                     [popup] {
                                       PlusDiamondAnimator* shown = popup.Get();
                                       // A click while the popup is still showing is ignored, so a
                                       // running animation is not thrown back to its start.
                                       if (!shown || shown->entity().activeSelf()) return;
                                       // Position and scale are restored while the popup is
                                       // inactive, and it is activated last, so it does not appear
                                       // where the previous showing left it.
                                       shown->transform().SetLocalPosition(kPopupStart);
                                       shown->transform().SetLocalScale(glm::vec3(1.0f));
                                       shown->entity().SetActive(true);
                                     }),
        {370, -1700});
}

}  // namespace game
