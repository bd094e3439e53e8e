#include "services/native/KorvaneLibHandler_Korvane.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <utility>

#include "localisation/LanguageHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/native/BrowserAddress.h"
#include "platform/ui/StackManager.h"
#include "services/config/ServerDataHandler.h"
#include "services/hub/PluginManager.h"
#include "services/native/HubToast.h"
#include "state/GameConstants_Korvane.h"
#include "state/GameDataHandler.h"
#include "state/StaticClass.h"

namespace {

constexpr const char* kChannelId = "channel_id";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Localised text, the English wording when the table lacks it.
std::string Localised(std::string_view english) {
  std::string text = LanguageHandler::GetCurrentLanguageText(english);
  return text.empty() ? std::string(english) : text;
}

using CallbackHandler = void (KorvaneLibHandler_Korvane::*)(const std::string&);

const std::unordered_map<std::string_view, CallbackHandler>& Callbacks() {
  static const std::unordered_map<std::string_view, CallbackHandler> table = {
      {"AlertCallback", &KorvaneLibHandler_Korvane::AlertCallback},
      {"PromoCallback", &KorvaneLibHandler_Korvane::PromoCallback},
      {"WebViewCallback", &KorvaneLibHandler_Korvane::WebViewCallback},
      {"OnShareAppNotFound", &KorvaneLibHandler_Korvane::OnShareAppNotFound},
  };
  return table;
}

}  // namespace

// -----------------------------------------------------------------------------------------
// Lifecycle
// -----------------------------------------------------------------------------------------

void KorvaneLibHandler_Korvane::Awake() {
  Instance = this;
  engine::native::NativeMessageSystem::InstallIn(gameObject().engine());
  engine::StackManager::registrationHook = [this](engine::StackManager& stack) { StackManager = &stack; };
  StackManager = engine::StackManager::Current();
  PluginManager::toastSink = ShowHubToast;
  // Gold toasts appear only while the hub exists, like every other hub toast.
  StaticClass::toastHook = [](const std::string& text) {
    if (PluginManager::Instance) ShowHubToast(text);
  };
}

void KorvaneLibHandler_Korvane::Start() {
  nativeFunctionalities = engine::native::NativeLibrary::Create();
  nativeFunctionalities->Initilize(kReceiverName);
  CreateNotificationChannel("channel name", "channel_description", kChannelId);
  appInBackground()(false);
}

void KorvaneLibHandler_Korvane::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  engine::StackManager::registrationHook = nullptr;
  PluginManager::toastSink = nullptr;
  StaticClass::toastHook = nullptr;
  nativeFunctionalities.reset();
}

void KorvaneLibHandler_Korvane::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnBackButton();
}

void KorvaneLibHandler_Korvane::OnApplicationPause(bool paused) {
  if (!nativeFunctionalities) return;
  appInBackground()(paused);
  if (paused) return;
  if (nativeDialogType == NativeDialogType::UPDATEPOPUP) {
    nativeDialogType = NativeDialogType::NONE;
    if (hubFlows.OnUpdateVersionCancel) hubFlows.OnUpdateVersionCancel();
  }
}

engine::Signal<bool>& KorvaneLibHandler_Korvane::appInBackground() {
  static engine::Signal<bool> signal;
  return signal;
}

void KorvaneLibHandler_Korvane::OnApplicationQuit() {
  GameDataHandler* data = GameDataHandler::Instance;
  if (!data || !data->GameData) return;
  engine::Debug::Log("Saving game data before quitting");
  data->SetLocalData(GameConstants_Korvane::LocalGameDataPath(), *data->GameData);
}

// -----------------------------------------------------------------------------------------
// Library calls
// -----------------------------------------------------------------------------------------

void KorvaneLibHandler_Korvane::ShowToast(const std::string& text) {
  if (nativeFunctionalities) nativeFunctionalities->showMessage(text);
}

void KorvaneLibHandler_Korvane::ShowLoading() {
  if (nativeFunctionalities) nativeFunctionalities->showLoading("Loading", "Wait");
}

void KorvaneLibHandler_Korvane::DismissLoading() {
  if (nativeFunctionalities) nativeFunctionalities->dismissLoading();
}

void KorvaneLibHandler_Korvane::ShowAlertDialog(const std::string& message, const std::string& positive,
                                                const std::string& negative, NativeDialogType type) {
  nativeDialogType = type;
  if (nativeFunctionalities) {
    nativeFunctionalities->showAlertDialog(engine::Device::productName(), message, positive, negative, false);
  }
}

void KorvaneLibHandler_Korvane::ShowAlertPromoCode(NativeDialogType type) {
  ShowAlertPromoCode("Enter PromoCode", "Apply", "Cancel", type);
}

void KorvaneLibHandler_Korvane::ShowAlertPromoCode(const std::string& message, const std::string& positive,
                                                   const std::string& negative, NativeDialogType type) {
  nativeDialogType = type;
  if (nativeFunctionalities) {
    nativeFunctionalities->showAlertDialog(engine::Device::productName(), message, positive, negative, true);
  }
}

void KorvaneLibHandler_Korvane::NativeSharing(NativeShare target) {
  if (!nativeFunctionalities) return;
  if (!InternetAvailable()) {
    ShowToast("Internet Not Available");
    return;
  }
  if (target == NativeShare::COMMON) {
    nativeFunctionalities->nativeIntentShare(std::string(engine::native::kStoreWebAddress) +
                                             "/store/apps/details?id=" + engine::Device::appIdentifier());
    return;
  }
  const BaseData* base = ServerDataHandler::Base();
  if (!base) {
    engine::Debug::LogError("Share skipped: no base configuration");
    return;
  }
  const char* packageId = nullptr;
  const std::optional<std::string>* text = nullptr;
  switch (target) {
    case NativeShare::FACEBOOK:
      packageId = "com.facebook.katana";
      text = &base->Share.FacebookShare;
      break;
    case NativeShare::TWITTER:
      packageId = "com.twitter.android";
      text = &base->Share.TwitterShare;
      break;
    case NativeShare::WHATSAPP:
      packageId = "com.whatsapp";
      text = &base->Share.WhatsAppShare;
      break;
    case NativeShare::INSTAGRAM:
      // The configuration has no text of its own for this app.
      packageId = "com.instagram.android";
      text = &base->Share.FacebookShare;
      break;
    case NativeShare::COMMON:
      return;
  }
  nativeFunctionalities->nativeShare(packageId, text->value_or(""));
}

bool KorvaneLibHandler_Korvane::IsGameAlreadyInstalled(const std::string& packageId) {
  return nativeFunctionalities && nativeFunctionalities->isAppInstalled(packageId);
}

void KorvaneLibHandler_Korvane::HideIcon(int hideDelay, int unhideDelay) {
  if (nativeFunctionalities) nativeFunctionalities->hideIcon(hideDelay, unhideDelay);
}

void KorvaneLibHandler_Korvane::UnHideIcon() {
  if (nativeFunctionalities) nativeFunctionalities->unHideIcon();
}

void KorvaneLibHandler_Korvane::SetLocalNotification(std::int32_t id, std::int64_t timeMs,
                                                     const std::string& message) {
  if (!nativeFunctionalities) return;
  nativeFunctionalities->SetNotification(id, timeMs, engine::Device::productName(), message,
                                         "ic_onesignal_large_icon_default", "ic_stat_onesignal_default",
                                         engine::Device::appIdentifier(), kChannelId);
}

void KorvaneLibHandler_Korvane::CancelNotification(std::int32_t id) {
  if (nativeFunctionalities) nativeFunctionalities->CancelNotification(id);
}

void KorvaneLibHandler_Korvane::CreateNotificationChannel(const std::string& name, const std::string& description,
                                                          const std::string& id) {
  if (nativeFunctionalities) nativeFunctionalities->createNotificationChannel(name, description, id);
}

std::string KorvaneLibHandler_Korvane::GetArchitecture() {
  if (!nativeFunctionalities) return "";
  std::string arch = nativeFunctionalities->GetSystemProperty("os.arch").substr(0, 3);
  std::transform(arch.begin(), arch.end(), arch.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return arch;
}

// -----------------------------------------------------------------------------------------
// Web view
// -----------------------------------------------------------------------------------------

void KorvaneLibHandler_Korvane::LoadWebView() {
  if (!nativeFunctionalities) return;
  ServerDataHandler* holder = ServerDataHandler::Instance;
  if (!holder || !holder->CommonData) {
    engine::Debug::LogError("Exit page not loaded: no common configuration");
    return;
  }
  const bool portrait = hubFlows.isPotraitGame && hubFlows.isPotraitGame();
  const ExitPage& page = holder->CommonData->ExitPage;
  const std::optional<std::string>& link = portrait ? page.Portrait_Link : page.Landscape_Link;
  if (!link) {
    engine::Debug::LogError("Exit page not loaded: the configuration names no page");
    return;
  }
  nativeFunctionalities->showWebView(*link, kReceiverName);
}

void KorvaneLibHandler_Korvane::ShowWebView() {
  const std::string& scene = engine::SceneManager::GetActiveScene().name;
  if (scene == "SampleScene" || scene == "BaseScene" || !InternetAvailable()) return;
  isWebViewShown = true;
  if (nativeFunctionalities) nativeFunctionalities->showWebView();
}

void KorvaneLibHandler_Korvane::HideWebView() {
  if (!InternetAvailable()) return;
  isWebViewShown = false;
  if (nativeFunctionalities) nativeFunctionalities->hideWebView();
}

// -----------------------------------------------------------------------------------------
// Back button
// -----------------------------------------------------------------------------------------

engine::StackManager* KorvaneLibHandler_Korvane::CurrentStack() {
  // The registered stack ends with its scene; Current() knows whether it is still alive.
  StackManager = engine::StackManager::Current();
  return StackManager;
}

void KorvaneLibHandler_Korvane::OnBackButton() {
  if (engine::StackManager* stack = CurrentStack(); stack && !stack->pages.empty()) {
    // Held by value: the entry's page usually pops it while it runs.
    const std::shared_ptr<engine::CallMethod> entry = stack->pages.back();
    if (!entry) return;
    switch (entry->methodType) {
      case engine::MethodType::PARAMETERIZED:
        if (entry->function) entry->function(entry->parameter);
        break;
      case engine::MethodType::NONPARAMETERIZED:
        if (entry->fun) entry->fun();
        break;
      case engine::MethodType::OBJECTPARAM: {
        engine::GameObject* marker = engine::GameObject::Create(std::string(BACKBUTONCODE));
        if (entry->functionObject) entry->functionObject(marker);
        // The marker only names the back key to the handler; it is not kept in the scene.
        engine::Destroy(marker);
        break;
      }
    }
    return;
  }
  if (InternetAvailable() && ServerDataHandler::Instance) {
    const BaseData* base = ServerDataHandler::Base();
    switch (base ? base->exitPageAdType : 0) {
      case 0:
        break;
      case 1:
        if (isWebViewShown) {
          HideWebView();
        } else {
          ShowWebView();
        }
        return;
      case 2:
        if (hubFlows.ExitPage) hubFlows.ExitPage();
        return;
      default:
        return;
    }
  }
  ShowAlertDialog("Do you want to exit?", "Yes", "No", NativeDialogType::EXITPAGE);
}

// -----------------------------------------------------------------------------------------
// Callbacks
// -----------------------------------------------------------------------------------------

void KorvaneLibHandler_Korvane::ReceiveNativeMessage(std::string_view method, const std::string& argument) {
  const auto& table = Callbacks();
  const auto found = table.find(method);
  if (found == table.end()) {
    engine::Debug::LogError("Unknown native callback " + std::string(method) + "(" + argument + ")");
    return;
  }
  (this->*found->second)(argument);
}

void KorvaneLibHandler_Korvane::AlertCallback(const std::string& answer) {
  const bool yes = answer == "yes";
  switch (nativeDialogType) {
    case NativeDialogType::EXITPAGE:
      if (yes) QuitGame();
      break;
    case NativeDialogType::SHAREPOPUP:
      if (yes) {
        if (PluginManager* hub = PluginManager::Instance) hub->NativeShare(NativeShare::COMMON);
      }
      break;
    case NativeDialogType::RATEPOPUP:
      if (yes) {
        OpenOwnStorePage();
        if (GameDataHandler* data = GameDataHandler::Instance) data->Change([](GameData& d) { d.isRated = true; });
      }
      break;
    case NativeDialogType::UPDATEPOPUP:
      if (yes) {
        OpenOwnStorePage();
      } else if (answer == "no") {
        nativeDialogType = NativeDialogType::NONE;
        if (hubFlows.OnUpdateVersionCancel) hubFlows.OnUpdateVersionCancel();
      }
      break;
    default:
      break;
  }
}

void KorvaneLibHandler_Korvane::PromoCallback(const std::string& enteredText) {
  if (!InternetAvailable()) {
    ShowToast(Localised("Internet Not Available"));
    return;
  }
  const BaseData* base = ServerDataHandler::Base();
  if (!base || !base->Promo.PromoCode || Lower(enteredText) != Lower(*base->Promo.PromoCode)) {
    ShowToast("Invalid PromoCode");
    return;
  }
  GameDataHandler* data = GameDataHandler::Instance;
  if (!data || !data->GameData) {
    // Without the record the code could be used again and again.
    engine::Debug::LogError("Promo code not applied: no game data");
    return;
  }
  if (data->GameData->isPromoCodeApplied) {
    ShowToast("Promo Code is valid for one time..!");
    return;
  }
  // The redemption is on disk before the gold is paid: a kill in between must not let the
  // code be used again.
  data->Change([](GameData& d) { d.isPromoCodeApplied = true; });
  GrantPromoCode(base->Promo.PromoCoins);
  ShowToast("Promo Code Applied Successfully..!");
}

void KorvaneLibHandler_Korvane::GrantPromoCode(int gift) {
  if (hubFlows.OnPromoCodeSuccess) {
    hubFlows.OnPromoCodeSuccess(gift);
    return;
  }
  StaticClass::AddGold(gift, false);
  if (PluginManager::Instance) ShowHubToast("Promo Code Applied Successfully..!");
}

void KorvaneLibHandler_Korvane::WebViewCallback(const std::string& action) {
  if (action == "close") {
    QuitGame();
  } else if (action == "no") {
    HideWebView();
  } else if (action == "rateit") {
    OpenOwnStorePage();
  } else {
    engine::Device::OpenURL("market://details?id=" + action);
  }
}

void KorvaneLibHandler_Korvane::OnShareAppNotFound(const std::string& packageId) {
  static const std::unordered_map<std::string, std::string> kToasts = {
      {"com.facebook.katana", "Facebook App Not Installed"},
      {"com.whatsapp", "WhatsApp  Not Installed"},
      {"com.twitter.android", "Twitter App Not Installed"},
      {"com.instagram.android", "Instagram App Not Installed"},
  };
  if (const auto found = kToasts.find(packageId); found != kToasts.end()) ShowToast(found->second);
}

// -----------------------------------------------------------------------------------------
// Helpers
// -----------------------------------------------------------------------------------------

bool KorvaneLibHandler_Korvane::InternetAvailable() {
  const PluginManager* hub = PluginManager::Instance;
  return hub && hub->isInternetAvailable;
}

void KorvaneLibHandler_Korvane::OpenOwnStorePage() {
  // The hub keeps the one store link of this app.
  if (PluginManager::Instance) PluginManager::Instance->RateUS();
}

void KorvaneLibHandler_Korvane::QuitGame() {
  // Quitting tells every component, this bridge included, which saves the game data then.
  engine::Device::Quit();
}
