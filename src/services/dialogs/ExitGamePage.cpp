/*
 * Runs the exit page: Start sets the downloaded picture, each OnEnable puts the page's back-button
 * entry on the stack, and cancelling takes it off and hides the page. Awake has to build that
 * entry before OnEnable pushes it.
 */
#include "services/dialogs/ExitGamePage.h"

#include <filesystem>
#include <system_error>

#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/StackManager.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"
#include "services/promotion/SliderMenuAdHandler.h"

void ExitGamePage::Awake() {
  Instance = this;
  callMethod = std::make_shared<engine::CallMethod>();
  callMethod->methodType = engine::MethodType::NONPARAMETERIZED;
  // Captures the bare this pointer, so the entry must not be run once the page is destroyed.
  callMethod->fun = [this] { ExitGame_Cancel_Click(); };
}

void ExitGamePage::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ExitGamePage::Start() {
  const PluginManager* hub = PluginManager::Instance;
  if (!exitTexture || !hub || hub->gameExitTexture.empty()) return;
  // A failed download leaves the name without a file; the page keeps its plain backdrop then.
  std::error_code missing;
  if (!std::filesystem::is_regular_file(hub->gameExitTexture, missing)) return;
  exitTexture->SetSprite(hub->gameExitTexture);
  exitTexture->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void ExitGamePage::OnEnable() { engine::StackManager::PushUnlessOnTop(callMethod); }

void ExitGamePage::ExitGame_Quit_Click() { engine::Device::Quit(); }

void ExitGamePage::ExitGame_Cancel_Click() {
  if (SliderMenuAdHandler::Instance) SliderMenuAdHandler::Instance->ShowMenuAdIcon();
  // Removes whichever entry is on top, so this relies on the page's own entry being there, as
  // OnEnable left it.
  engine::StackManager::PopTop();
  gameObject().SetActive(false);
}

void ExitGamePage::ExitGame_Picture_Click() {
  const ServerDataHandler* holder = ServerDataHandler::Instance;
  if (!holder || !holder->BaseData || !holder->BaseData->ExitGame.gamePackage) return;
  engine::Device::OpenURL("market://details?id=" + *holder->BaseData->ExitGame.gamePackage);
}
