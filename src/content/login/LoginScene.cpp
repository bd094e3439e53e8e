/*
 * Lays out the login page in code: a canvas with a painted backdrop, a panel of login buttons and
 * agreement rows, a language button, and the language and loading pages. Build puts one
 * LoginSceneCalls on the canvas object and hands it to LoginPanel, whose buttons and links call
 * its methods. In the other direction, the two check boxes, the two pages and the two addresses
 * are stored in its fields. The whole tree is put together between BeginConstruction and
 * EndConstruction, so those fields are set before the component starts work.
 */
#include "content/login/LoginScene.h"

#include <string>

#include "content/pages/Widgets.h"
#include "content/pages/common/LanguagePage.h"
#include "content/pages/common/LoadingPage.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/StackManager.h"
#include "services/startup/ServiceAddresses.h"
#include "social/login/LoginSceneCalls.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using namespace widgets;

constexpr Color kBackdrop = Color::FromRgb(0x0e1626);
constexpr Color kStripe = Color::FromRgb(0x16223a);
constexpr Color kRail = Color::FromRgb(0x3a4660);
constexpr Color kTwitterBlue = Color::FromRgb(0x2a9ad8);
constexpr Color kLink = Color::FromRgb(0x8fc2ff);

// A quiet railway across the lower screen: two rails on sleepers.
void Backdrop(Transform* root) {
  Paint(FullScreen(root, "Backdrop"), kBackdrop);
  Plate(root, "Horizon", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 0.0f}, .size = {1280.0f, 130.0f}}, kStripe);
  // Offsets run from 12 to 12 + 60 * 21 = 1272, so 22 sleepers span the 1280-wide reference
  // canvas. A wider reference needs more sleepers and longer rails.
  for (int i = 0; i < 22; ++i) {
    Plate(root, "Sleeper" + std::to_string(i),
          {.anchor = {0.0f, 0.0f}, .offset = {12.0f + 60.0f * static_cast<float>(i), 22.0f}, .size = {26.0f, 76.0f}}, kRail, 4.0f);
  }
  Plate(root, "RailTop", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 82.0f}, .size = {1280.0f, 8.0f}}, kSteel);
  Plate(root, "RailBottom", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, 32.0f}, .size = {1280.0f, 8.0f}}, kSteel);
}

// "[x] I Agree To The" over "<link>": the box, then the words and the page's link each on a
// line of their own, so that the longest translations stand side by side with nothing else.
engine::Toggle* AgreementRow(Transform* parent, const char* boxName, const char* linkHandler, const char* linkKey, float y,
                             LoginSceneCalls* calls, void (LoginSceneCalls::*open)()) {
  // The words take the upper 28 units of the row and the link the lower 36, which together just
  // fill its height of 64.
  GameObject* row = Element(parent, std::string(boxName) + "Row", {.anchor = {0.5f, 0.0f}, .offset = {0.0f, y}, .size = {620.0f, 64.0f}});
  Transform* r = &row->transform();
  // The box spans 20 to 66 from the left, leaving 18 before the text column at 84. That column
  // ends at 84 + 520 = 604, inside the row's 620.
  engine::Toggle* toggle = CheckBox(r, boxName, {.anchor = {0.0f, 0.5f}, .offset = {20.0f, 0.0f}, .size = {46.0f, 46.0f}});
  Label(r, "Agree", {.anchor = {0.0f, 1.0f}, .offset = {84.0f, 0.0f}, .size = {520.0f, 28.0f}},
        {.key = "I Agree To The", .size = 22.0f, .bold = false, .alignment = engine::Text::Alignment::MiddleLeft})
      ->SetWrap(false);
  // The button is fully transparent and gets no words of its own; the label added to it supplies
  // left-aligned text in the link colour. The lambda holds calls and the member pointer by value
  // because it runs after this function has returned.
  GameObject* link = ButtonWith(r, linkHandler, {.anchor = {0.0f, 0.0f}, .offset = {84.0f, 0.0f}, .size = {520.0f, 36.0f}},
                                {0.0f, 0.0f, 0.0f, 0.0f}, {}, [calls, open] { (calls->*open)(); });
  Label(&link->transform(), "Label", {.size = {520.0f, 36.0f}},
        {.key = linkKey, .size = 26.0f, .color = kLink, .alignment = engine::Text::Alignment::MiddleLeft})
      ->SetWrap(false);
  return toggle;
}

// Besides building the panel, this fills the two check box fields of calls, so it has to run
// before construction ends.
void LoginPanel(Transform* root, LoginSceneCalls* calls) {
  GameObject* banner = Plate(root, "TitleBanner", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -26.0f}, .size = {440.0f, 96.0f}},
                             {0.04f, 0.06f, 0.10f, 0.62f}, 30.0f);
  Label(&banner->transform(), "Title", {.size = {420.0f, 90.0f}}, {.key = "Tambrel", .size = 72.0f, .color = kGold});

  GameObject* panel = Plate(root, "LoginPanel", {.offset = {0.0f, -34.0f}, .size = {720.0f, 500.0f}}, kPanel, 28.0f);
  Transform* p = &panel->transform();
  Label(p, "Heading", {.anchor = {0.5f, 1.0f}, .offset = {0.0f, -18.0f}, .size = {640.0f, 56.0f}}, {.key = "Login", .size = 42.0f});

  // Wide enough for the longest wording on one line.
  const Place wide{.anchor = {0.5f, 1.0f}, .size = {580.0f, 72.0f}};
  // Copies wide with another distance from the panel's top. Buttons 72 high at steps of 82 leave
  // gaps of 10, and the third ends 252 + 72 = 324 below the top.
  auto at = [&wide](float y) { return Place{.anchor = wide.anchor, .offset = {0.0f, y}, .size = wide.size}; };
  ButtonWith(p, "Login_Facebook_Click", at(-88.0f), kSocialBlue, {.key = "Login With Facebook", .size = 30.0f},
             [calls] { calls->Login_Facebook_Click(); });
  ButtonWith(p, "Login_Twitter_Click", at(-170.0f), kTwitterBlue, {.key = "Login With Twitter", .size = 30.0f},
             [calls] { calls->Login_Twitter_Click(); });
  ButtonWith(p, "Login_Guest_Click", at(-252.0f), kGreen, {.key = "Play as Guest", .size = 32.0f},
             [calls] { calls->Login_Guest_Click(); });

  // The rows are measured from the panel's bottom, unlike the buttons. The lower one covers 24 to
  // 88 and this one 98 to 162; the guest button ends at 500 - 324 = 176, so 14 units stay free
  // between them.
  calls->privacyPolicyCheckbox = AgreementRow(p, "PrivacyPolicyCheckbox", "Login_PrivacyPolicy_Click", "Privacy Policy", 98.0f,
                                              calls, &LoginSceneCalls::Login_PrivacyPolicy_Click);
  calls->userAgreementCheckbox = AgreementRow(p, "UserAgreementCheckbox", "Login_UserAgreement_Click", "User Agreement", 24.0f,
                                              calls, &LoginSceneCalls::Login_UserAgreement_Click);

  // A child of the root and not of the panel, so that its anchor is the corner of the screen.
  ButtonWith(root, "Login_Language_Click", {.anchor = {1.0f, 1.0f}, .offset = {-24.0f, -24.0f}, .size = {210.0f, 70.0f}}, kBlue,
             {.key = "Language", .size = 30.0f}, [calls] { calls->Login_Language_Click(); });
}

}  // namespace

void LoginScene::Build() {
  engine::Engine& engine = engine::Engine::Current();
  // Fields are wired after each AddComponent: nothing may wake before the whole tree exists.
  engine.BeginConstruction();
  // The login page's back-button stack: the language page closes through it.
  GameObject::Create("StackManager")->AddComponent<engine::StackManager>();
  GameObject* canvasObject = GameObject::Create("LoginCanvas");
  canvasObject->AddComponent<engine::Canvas>()->SetReferenceResolution({1280.0f, 720.0f});
  Transform* root = &canvasObject->transform();
  auto* calls = canvasObject->AddComponent<LoginSceneCalls>();
  const ServiceAddresses addresses = ServiceAddresses::Load();
  calls->mPrivacyPolicyURL = addresses.privacyPolicy;
  calls->mUserAgreementURL = addresses.userAgreement;

  // The backdrop is opaque and fills the screen, so it must stay the first of these children; what
  // is created later lies over it.
  Backdrop(root);
  LoginPanel(root, calls);
  // Both pages come after the panel so that they cover it when shown, with the loading page
  // topmost.
  calls->LanguageSelection = BuildLanguagePage(root);
  calls->Loading = BuildLoadingPage(root).page;
  engine.EndConstruction();
}

}  // namespace content
