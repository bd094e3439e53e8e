/*
 * Builds a scene of one canvas: a painted backdrop and, over it, the advert page, whose panel
 * starts hidden. Build holds construction open from start to end, so the advert's handler wakes
 * only after its panel, image and scale have been set. From then on the buttons call the handler
 * directly.
 */
#include "content/basescene/BaseScene.h"

#include "content/login/LoginScene.h"
#include "content/pages/Widgets.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/StackManager.h"
#include "services/promotion/MenuAdHandler_Korvane.h"
#include "social/login/LoginSceneCalls.h"

namespace content::basescene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using namespace widgets;

constexpr Color kSky = Color::FromRgb(0x142036);
constexpr Color kBand = Color::FromRgb(0x1c2c4a);
constexpr Color kRail = Color::FromRgb(0x8c9bb5, 0.35f);
// The landscape picture (600 x 372) shown at this scale fills most of the screen.
constexpr float kPictureScale = 1.45f;

void BuildBackdrop(Transform* canvas) {
  GameObject* backdrop = FullScreen(canvas, "Backdrop");
  Paint(backdrop, kSky);
  Transform* b = &backdrop->transform();
  Plate(b, "Band", {.size = {1280.0f, 260.0f}}, kBand);
  // Both rails lie inside the band, which reaches 130 units below its middle; their colour is
  // partly clear, so the band tints them.
  Plate(b, "RailTop", {.offset = {0.0f, -70.0f}, .size = {1280.0f, 6.0f}}, kRail);
  Plate(b, "RailBottom", {.offset = {0.0f, -110.0f}, .size = {1280.0f, 6.0f}}, kRail);
  Label(b, "Title", {.offset = {0.0f, 40.0f}, .size = {700.0f, 110.0f}}, {.key = "Tambrel", .size = 88.0f, .color = kGold});
  // Under the advert's picture, so that it never shows through the shade beside the buttons.
  Label(b, "Loading", {.offset = {0.0f, -60.0f}, .size = {400.0f, 50.0f}},
        {.key = "Loading...", .size = 32.0f, .color = kSteel});
}

void BuildMenuAdPage(Transform* canvas) {
  GameObject* page = FullScreen(canvas, "MenuAdPage");
  auto* handler = page->AddComponent<MenuAdHandler_Korvane>();
  // A player who has not passed the login page yet meets it before the main menu.
  handler->loginScene = LoginScene::kName;
  handler->loginPageDue = LoginSceneCalls::Due;

  GameObject* panel = FullScreen(&page->transform(), "MenuAd");
  // As a raycast target the shade takes the presses that miss the buttons.
  Paint(panel, kShade)->SetRaycastTarget(true);
  Transform* p = &panel->transform();
  // 600 x 372 at 1.45 gives 870 x 539.4; the frame adds 20 to each side length, a border of 10
  // units all round.
  const engine::Vector2 picture = MenuAdHandler_Korvane::kLandscapePicture * kPictureScale;
  GameObject* frame = Plate(p, "Frame", {.offset = {0.0f, 36.0f}, .size = {picture.x + 20.0f, picture.y + 20.0f}}, kPanelDark, 30.0f);
  GameObject* advert = ButtonWith(&frame->transform(), "MenuAd_Click", {.size = picture}, kWhite, {},
                                  [handler] { handler->OnAdClick(); });
  auto* image = advert->GetComponent<engine::Image>();
  image->SetCornerRadius(22.0f);
  ButtonWith(p, "MenuAd_Install_Click", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 22.0f}, .size = {360.0f, 72.0f}}, kGreen,
             {.key = "Download Now", .size = 36.0f}, [handler] { handler->OnAdClick(); });
  // The positive offsets push the button out past the frame's top right corner, so it covers less
  // of the picture.
  ButtonWith(&frame->transform(), "MenuAd_Close_Click", {.anchor = {1.0f, 1.0f}, .offset = {28.0f, 28.0f}, .size = {72.0f, 72.0f}},
             kRed, {.text = "X", .size = 40.0f}, [handler] { handler->Close(); });
  // Only the inner panel is switched off. The page object that carries the handler stays active,
  // so the handler can still run and show the panel through MenuAd.
  panel->SetActive(false);

  handler->MenuAd = panel;
  handler->menuAd = image;
  handler->pictureScale = kPictureScale;
}

}  // namespace

void BaseScene::Build() {
  engine::Engine& engine = engine::Engine::Current();
  engine.BeginConstruction();
  // The back button closes the advert through this scene's stack.
  GameObject::Create("StackManager")->AddComponent<engine::StackManager>();
  GameObject* canvasObject = GameObject::Create("BaseCanvas");
  canvasObject->AddComponent<engine::Canvas>()->SetReferenceResolution({1280.0f, 720.0f});
  // The backdrop comes first because later children of the canvas draw over earlier ones.
  BuildBackdrop(&canvasObject->transform());
  BuildMenuAdPage(&canvasObject->transform());
  engine.EndConstruction();
}

}  // namespace content::basescene
