#include "content/dialogs/ExitGamePageBuilder.h"

#include "content/pages/Widgets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "services/dialogs/ExitGamePage.h"

namespace content::dialogs {

using engine::GameObject;
using engine::Transform;
using namespace widgets;

namespace {

constexpr engine::Vector2 kPanelSize{820.0f, 600.0f};
constexpr engine::Vector2 kPictureSize{600.0f, 300.0f};

/// The picture frame: a plain backdrop naming the offer, covered by the clickable picture
/// once the downloaded one is on it.
engine::Image* Picture(Transform* panel, ExitGamePage* page) {
  GameObject* frame = Plate(panel, "PictureFrame", {.offset = {0.0f, -4.0f}, .size = {kPictureSize.x + 16.0f, kPictureSize.y + 16.0f}},
                            kPanelDark, 20.0f);
  Transform* f = &frame->transform();
  Label(f, "Placeholder", {.size = kPictureSize}, {.key = "More Games", .size = 54.0f, .color = kSteel});
  // Clear until the picture arrives, so the backdrop shows through but clicks still land.
  GameObject* picture = ButtonWith(f, "ExitGame_Picture_Click", {.size = kPictureSize}, {1.0f, 1.0f, 1.0f, 0.0f}, {},
                                   [page] { page->ExitGame_Picture_Click(); });
  auto* image = picture->GetComponent<engine::Image>();
  image->SetCornerRadius(14.0f);
  return image;
}

}  // namespace

ExitGamePage* BuildExitGamePage(Transform* canvas) {
  engine::Engine& engine = engine::Engine::Current();
  // The page must not wake, and so push its back-button entry, before it is hidden.
  engine.BeginConstruction();

  GameObject* panel = nullptr;
  GameObject* root = PanelPage(canvas, "ExitGamePage", kPanelSize, {.key = "Do you want to exit?", .size = 40.0f, .color = kGold},
                               &panel);
  auto* page = root->AddComponent<ExitGamePage>();
  Transform* p = &panel->transform();
  Label(p, "Caption", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -92.0f}, .size = {kPanelSize.x - 60.0f, 40.0f}},
        {.key = "You May Also Like", .size = 28.0f, .color = kSteel, .bold = false});
  page->exitTexture = Picture(p, page);

  const Place cancel{.anchor = {0.5f, 0.0f}, .offset = {-160.0f, 30.0f}, .size = {270.0f, 78.0f}};
  const Place quit{.anchor = {0.5f, 0.0f}, .offset = {160.0f, 30.0f}, .size = {270.0f, 78.0f}};
  ButtonWith(p, "ExitGame_Cancel_Click", cancel, kGreen, {.key = "Cancel", .size = 36.0f}, [page] { page->ExitGame_Cancel_Click(); });
  ButtonWith(p, "ExitGame_Quit_Click", quit, kRed, {.key = "Exit", .size = 36.0f}, [page] { page->ExitGame_Quit_Click(); });

  engine.EndConstruction();
  return page;
}

}  // namespace content::dialogs
