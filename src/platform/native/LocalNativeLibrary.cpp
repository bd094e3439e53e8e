/*
 * Plays the part of a phone's device library inside the engine: toasts, dialogs, a busy indicator
 * and a web view become objects on one overlay canvas, while shares, the clipboard and
 * notifications are held as data. Calls change the members and push the result to overlay parts
 * found by name, so the state stays complete when no overlay exists. Answers run the other way,
 * from a button through the ticker component to AnswerDialog or WebViewAction and on to the
 * receiver named earlier. Tick ends toasts and delivers due notifications. The schedule is written
 * to Settings when an entry is added or removed, and read back by the constructor.
 */
#include "platform/native/LocalNativeLibrary.h"

#include <sys/utsname.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/InputJournal.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/native/NativeMessageSystem.h"
#include "platform/native/NativeOverlay.h"
#include "platform/native/ProcessLauncher.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::native {
namespace {

// The maker's messages mark a line break as the character reference "&#10;", which the
// device's dialog turns into one.
std::string WithLineBreaks(std::string text) {
  // Each five-character mark shrinks to one character, so "a&#10;b" goes from 7 characters to 3.
  // The search resumes at + 1, just past the new line break, which also catches a mark directly
  // following another.
  constexpr std::string_view kBreak = "&#10;";
  for (std::size_t at = text.find(kBreak); at != std::string::npos; at = text.find(kBreak, at + 1)) {
    text.replace(at, kBreak.size(), "\n");
  }
  return text;
}

constexpr std::size_t kCallsKept = 200;
// Applies to each history separately: toasts, dialogs, shares and delivered notifications.
constexpr std::size_t kShownKept = 50;
// Above every page of the game.
constexpr int kOverlaySortOrder = 30000;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kToastPlate = Color::FromRgb(0x303030, 0.92f);
constexpr Color kDialogPlate = Color::FromRgb(0xfafafa);
constexpr Color kDialogText = Color::FromRgb(0x202020);
constexpr Color kFieldPlate = Color::FromRgb(0xe4e4e4);
constexpr Color kAccent = Color::FromRgb(0x00897b);

// Returned by reference so that the constructor and destructor can assign through it.
LocalNativeLibrary*& CurrentLibrary() {
  static LocalNativeLibrary* current = nullptr;
  return current;
}

// Due times are stored and compared with this again after a restart, so the clock must count from
// the same epoch in every run; a clock starting with the process would not do.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Device::Now().time_since_epoch()).count();
}

// The pivot is the centre, so offset moves the middle of the element. With both anchors at one
// point, size is the real size; with anchors apart, it is added to the span between them.
GameObject* Element(Transform* parent, std::string name, Vector2 anchorMin, Vector2 anchorMax, Vector2 offset,
                    Vector2 size) {
  GameObject* object = GameObject::Create(std::move(name), parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(offset);
  return object;
}

GameObject* Centered(Transform* parent, std::string name, Vector2 offset, Vector2 size) {
  return Element(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, offset, size);
}

// A full-screen shade that takes presses, so that the game beneath cannot be touched.
GameObject* ModalBackdrop(Transform* parent, std::string name) {
  // The anchors span the whole parent, so a zero size adds nothing to that span and the shade
  // covers it exactly.
  GameObject* object = Element(parent, std::move(name), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  auto* image = object->AddComponent<Image>();
  image->SetColor(kShade);
  image->SetRaycastTarget(true);
  return object;
}

void Paint(GameObject* object, Color color, float cornerRadius) {
  auto* image = object->AddComponent<Image>();
  image->SetColor(color);
  image->SetCornerRadius(cornerRadius);
}

Text* Label(Transform* parent, std::string name, Vector2 offset, Vector2 size, float fontSize, Color color, bool bold) {
  GameObject* object = Centered(parent, std::move(name), offset, size);
  auto* text = object->AddComponent<Text>();
  text->SetFontSize(fontSize);
  text->SetColor(color);
  text->SetBold(bold);
  return text;
}

// The text child is called "Label" in every button, so that name is not unique on the overlay; to
// change a caption, find the button first and search below it.
void AddButton(Transform* parent, std::string name, Vector2 offset, std::string label, std::function<void()> onClick) {
  GameObject* object = Centered(parent, std::move(name), offset, {220.0f, 64.0f});
  Paint(object, kAccent, 12.0f);
  object->AddComponent<Button>()->onClick().Connect(std::move(onClick));
  Label(&object->transform(), "Label", {0.0f, 0.0f}, {220.0f, 64.0f}, 26.0f, kWhite, true)->SetText(std::move(label));
}

// Searches depth first and returns the first match; the root itself is not tested. Part names must
// therefore be unique under the overlay. The active flag is not looked at, so a hidden part can be
// found and filled before it is shown.
GameObject* FindBelow(GameObject& root, std::string_view name) {
  for (Transform* child : root.transform().children()) {
    GameObject& object = child->gameObject();
    if (object.name() == name) return &object;
    if (GameObject* found = FindBelow(object, name)) return found;
  }
  return nullptr;
}

// Drops one element at most, which is enough as long as every addition to the list comes through
// here: with a limit of 50, the 51st entry pushes out the oldest.
template <typename T>
void Keep(std::deque<T>& list, T value, std::size_t limit) {
  list.push_back(std::move(value));
  if (list.size() > limit) list.pop_front();
}

nlohmann::ordered_json DialogJson(const LocalNativeLibrary::Dialog& d) {
  return {{"title", d.title},           {"message", d.message},     {"positive", d.positive},
          {"negative", d.negative},     {"textField", d.textField}, {"enteredText", d.enteredText}};
}

// Used for the dump and for the stored schedule alike. LoadSchedule reads these same keys, so
// renaming one here loses that value from schedules already saved.
nlohmann::ordered_json NotificationJson(const LocalNativeLibrary::Notification& n) {
  return {{"id", n.id}, {"dueMs", n.dueMs}, {"title", n.title}, {"message", n.message}, {"channelId", n.channelId}};
}

}  // namespace

LocalNativeLibrary::LocalNativeLibrary() {
  CurrentLibrary() = this;
  // Runs whether or not there is an engine: without one the schedule still works, provided
  // something calls Tick.
  LoadSchedule();
  engine_ = Engine::TryCurrent();
  if (engine_) BuildOverlay();
}

LocalNativeLibrary::~LocalNativeLibrary() {
  // Another library may have been made since; destroying the older one must leave the newer one
  // current.
  if (CurrentLibrary() == this) CurrentLibrary() = nullptr;
  if (GameObject* overlay = Overlay()) {
    // The button handlers hold the ticker and test this pointer, so clearing it first turns a late
    // press into nothing instead of a call into a dead library.
    if (auto* ticker = overlay->GetComponent<NativeOverlay>()) ticker->library = nullptr;
    engine_->Destroy(overlay);
  }
}

LocalNativeLibrary* LocalNativeLibrary::Current() { return CurrentLibrary(); }

// The library calls record themselves before doing anything else, so one that ends early, such as
// showing a web view with no page loaded, still appears in the dump. Arguments are kept as text,
// numbers and flags included.
void LocalNativeLibrary::Record(std::string method, std::vector<std::string> arguments) {
  Keep(calls_, Call{std::move(method), std::move(arguments)}, kCallsKept);
}

void LocalNativeLibrary::Initilize(std::string_view receiverName) {
  Record("Initilize", {std::string(receiverName)});
  // Read when an answer is sent, not when a dialog opens, so a later call also redirects the
  // answer of a dialog already on screen.
  receiver_ = receiverName;
}

void LocalNativeLibrary::createNotificationChannel(std::string_view name, std::string_view description,
                                                   std::string_view channelId) {
  Record("createNotificationChannel", {std::string(name), std::string(description), std::string(channelId)});
  // Kept for the dump alone. SetNotification does not look its channel up here, and creating the
  // same id twice gives two entries.
  channels_.push_back({{"name", name}, {"description", description}, {"id", channelId}});
}

bool LocalNativeLibrary::isAppInstalled(std::string_view packageId) {
  Record("isAppInstalled", {std::string(packageId)});
  // The set is empty until SetInstalledApps fills it, so the answer is false for every package by
  // default.
  return installedApps_.contains(std::string(packageId));
}

void LocalNativeLibrary::showMessage(std::string_view text) {
  Record("showMessage", {std::string(text)});
  ShowToastText(std::string(text));
}

// There is a single toast: a new one replaces the text and restarts the time. One shown at 10.0 s
// and another at 11.5 s leave the second visible until 13.5 s.
void LocalNativeLibrary::ShowToastText(std::string text) {
  Keep(toasts_, text, kShownKept);
  SetPartText("NativeToastText", text);
  ShowPart("NativeToast", true);
  // The move comes last because the history and the overlay still need the text above.
  visibleToast_ = std::move(text);
  // Unscaled time, so the toast also ends while the game's time scale is zero.
  toastShownAt_ = Time::unscaledTime();
}

void LocalNativeLibrary::showLoading(std::string_view title, std::string_view message) {
  Record("showLoading", {std::string(title), std::string(message)});
  SetPartText("NativeLoadingTitle", std::string(title));
  SetPartText("NativeLoadingMessage", std::string(message));
  ShowPart("NativeLoading", true);
  // A flag and not a counter: one dismissLoading ends the indicator however many times it was
  // shown.
  loadingShown_ = true;
}

void LocalNativeLibrary::dismissLoading() {
  Record("dismissLoading", {});
  ShowPart("NativeLoading", false);
  loadingShown_ = false;
}

void LocalNativeLibrary::showAlertDialog(std::string_view title, std::string_view message, std::string_view positive,
                                         std::string_view negative, bool withTextField) {
  Record("showAlertDialog", {std::string(title), std::string(message), std::string(positive), std::string(negative),
                             withTextField ? "true" : "false"});
  // A new dialog replaces one that is still open, as on the phone the latest one is on top.
  dialog_ = Dialog{std::string(title), std::string(message), std::string(positive), std::string(negative),
                   withTextField, ""};
  // The history gets a copy made at opening, with enteredText empty; what is typed later changes
  // only dialog_.
  Keep(dialogs_, *dialog_, kShownKept);
  SetPartText("NativeAlertTitle", dialog_->title);
  // Only the overlay text is converted; dialog_ and the history keep the message as it was passed.
  SetPartText("NativeAlertMessage", WithLineBreaks(dialog_->message));
  // Clears what was typed into the previous dialog, since the same overlay objects serve them all.
  SetPartText("NativeAlertInputText", "");
  ShowPart("NativeAlertInput", withTextField);
  if (GameObject* positiveButton = Part("NativeAlertPositive")) {
    if (GameObject* label = FindBelow(*positiveButton, "Label")) label->GetComponent<Text>()->SetText(dialog_->positive);
  }
  if (GameObject* negativeButton = Part("NativeAlertNegative")) {
    if (GameObject* label = FindBelow(*negativeButton, "Label")) label->GetComponent<Text>()->SetText(dialog_->negative);
  }
  ShowPart("NativeAlert", true);
}

void LocalNativeLibrary::FeedText(std::string_view utf8) {
  // Noted before the check below, so typing is journalled even when no dialog takes it.
  if (InputJournal::listening()) InputJournal::Note({.kind = InputEvent::Kind::Text, .text = std::string(utf8)});
  if (!dialog_ || !dialog_->textField) return;
  dialog_->enteredText += utf8;
  SetPartText("NativeAlertInputText", dialog_->enteredText);
}

void LocalNativeLibrary::FeedBackspace() {
  if (InputJournal::listening()) InputJournal::Note({.kind = InputEvent::Kind::Backspace});
  // Besides skipping dialogs without a field, this keeps back() and pop_back() away from an empty
  // string, where they are undefined.
  if (!dialog_ || !dialog_->textField || dialog_->enteredText.empty()) return;
  std::string& text = dialog_->enteredText;
  // Drop continuation bytes first so that a whole character goes.
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  // What now ends the text is a lead byte or a plain ASCII character. For "aé" (61 C3 A9) the loop
  // removes A9 and this removes C3, leaving "a".
  if (!text.empty()) text.pop_back();
  SetPartText("NativeAlertInputText", text);
}

void LocalNativeLibrary::AnswerDialog(bool positive) {
  if (!dialog_) return;
  // The dialog is taken out and hidden before any message goes out, so that a receiver which opens
  // another dialog in response does not have it closed again by this call.
  const Dialog answered = std::move(*dialog_);
  dialog_.reset();
  ShowPart("NativeAlert", false);
  // The text must arrive before the verdict. Typing "ABC" and pressing the positive button sends
  // PromoCallback "ABC", then AlertCallback "yes"; the negative button sends only AlertCallback
  // "no". An empty text is sent too.
  if (positive && answered.textField) NativeMessageSystem::Send(receiver_, "PromoCallback", answered.enteredText);
  NativeMessageSystem::Send(receiver_, "AlertCallback", positive ? "yes" : "no");
}

void LocalNativeLibrary::nativeShare(std::string_view packageId, std::string_view text) {
  Record("nativeShare", {std::string(packageId), std::string(text)});
  // A missing app is answered with a message and leaves no entry among the shares.
  if (!installedApps_.contains(std::string(packageId))) {
    NativeMessageSystem::Send(receiver_, "OnShareAppNotFound", std::string(packageId));
    return;
  }
  // No app is started; the share is only remembered for the dump.
  Keep(shares_, nlohmann::ordered_json{{"target", packageId}, {"text", text}}, kShownKept);
}

void LocalNativeLibrary::nativeIntentShare(std::string_view text) {
  Record("nativeIntentShare", {std::string(text)});
  Keep(shares_, nlohmann::ordered_json{{"target", "chooser"}, {"text", text}}, kShownKept);
  // Kept whether or not a hook is set, so the dump shows the copied text in a headless run too.
  clipboard_ = std::string(text);
  if (hooks.clipboard) {
    hooks.clipboard(text);
  } else {
    Debug::Log("Clipboard: " + std::string(text));
  }
  // Goes round showMessage so that the toast is not recorded as a call made by the game.
  ShowToastText("Link copied to the clipboard");
}

void LocalNativeLibrary::showWebView(std::string_view url, std::string_view receiverName) {
  Record("showWebView", {std::string(url), std::string(receiverName)});
  // Having a value is what marks a page as loaded for the overload without arguments. If the view
  // is already open, the new address appears at once.
  webViewUrl_ = std::string(url);
  webViewReceiver_ = receiverName;
  SetPartText("NativeWebViewAddress", *webViewUrl_);
}

void LocalNativeLibrary::showWebView() {
  Record("showWebView", {});
  if (!webViewUrl_) {
    Debug::Log("Web view shown before a page was loaded");
    return;
  }
  ShowPart("NativeWebView", true);
  webViewShown_ = true;
}

void LocalNativeLibrary::hideWebView() {
  Record("hideWebView", {});
  ShowPart("NativeWebView", false);
  webViewShown_ = false;
}

void LocalNativeLibrary::WebViewAction(std::string_view action) {
  if (!webViewShown_) return;
  // Uses the receiver given with the page, not the one from Initilize. The view stays open until
  // hideWebView is called.
  NativeMessageSystem::Send(webViewReceiver_, "WebViewCallback", std::string(action));
}

void LocalNativeLibrary::hideIcon(int hideDelay, int unhideDelay) {
  Record("hideIcon", {std::to_string(hideDelay), std::to_string(unhideDelay)});
  // Takes effect at once; the two delays are only recorded.
  iconHidden_ = true;
}

void LocalNativeLibrary::unHideIcon() {
  Record("unHideIcon", {});
  iconHidden_ = false;
}

void LocalNativeLibrary::SetNotification(std::int32_t id, std::int64_t timeMs, std::string_view title,
                                         std::string_view message, std::string_view largeIcon,
                                         std::string_view smallIcon, std::string_view packageId,
                                         std::string_view channelId) {
  Record("SetNotification", {std::to_string(id), std::to_string(timeMs), std::string(title), std::string(message),
                             std::string(largeIcon), std::string(smallIcon), std::string(packageId),
                             std::string(channelId)});
  // Removing the old entry first keeps ids unique in the schedule, which makes a repeated id a
  // replacement.
  std::erase_if(scheduled_, [id](const Notification& n) { return n.id == id; });
  // The delay becomes an absolute time: at 1,000,000 ms, a delay of 60,000 falls due at 1,060,000.
  // A negative delay counts as zero and is delivered by the next Tick. Icons and package are
  // recorded but not scheduled.
  scheduled_.push_back({id, NowMs() + std::max<std::int64_t>(timeMs, 0), std::string(title), std::string(message),
                        std::string(channelId)});
  SaveSchedule();
}

void LocalNativeLibrary::CancelNotification(std::int32_t id) {
  Record("CancelNotification", {std::to_string(id)});
  // An unknown id changes nothing, so the settings are not written.
  if (std::erase_if(scheduled_, [id](const Notification& n) { return n.id == id; }) > 0) SaveSchedule();
}

std::string LocalNativeLibrary::GetSystemProperty(std::string_view name) {
  Record("GetSystemProperty", {std::string(name)});
  if (name != "os.arch") return "";
  utsname info{};
  if (uname(&info) != 0) return "";
  const std::string machine = info.machine;
  // The names a Java runtime gives these machines.
  if (machine == "x86_64") return "amd64";
  if (machine == "i386" || machine == "i486" || machine == "i586" || machine == "i686") return "x86";
  // Other names pass through unchanged, for example "aarch64".
  return machine;
}

void LocalNativeLibrary::Tick() {
  if (visibleToast_ && Time::unscaledTime() - toastShownAt_ >= kToastSeconds) {
    visibleToast_.reset();
    ShowPart("NativeToast", false);
  }
  if (scheduled_.empty()) return;
  const std::int64_t now = NowMs();
  // Due entries are copied out, removed and saved before any is shown. A notify hook may then
  // schedule again without disturbing a loop over scheduled_, and a run that stops halfway does
  // not show them again after a restart.
  std::vector<Notification> due;
  for (const Notification& n : scheduled_) {
    if (n.dueMs <= now) due.push_back(n);
  }
  if (due.empty()) return;
  // Must use the same now as the loop above. With now at 5000, entries due at 4000 and 5000 are
  // copied and removed while 6000 stays; a fresh clock reading could remove one that was never
  // copied.
  std::erase_if(scheduled_, [now](const Notification& n) { return n.dueMs <= now; });
  SaveSchedule();
  for (const Notification& n : due) Notify(n);
}

void LocalNativeLibrary::Notify(const Notification& notification) {
  // Remembered before the hook is tried, so delivery shows in the dump whichever way it is
  // displayed.
  Keep(delivered_, notification, kShownKept);
  if (hooks.notify) {
    hooks.notify(notification.title, notification.message);
    return;
  }
  // "--" ends the options, so a message that starts with '-' is shown as it is.
  LaunchDetached({"notify-send", "--", notification.title, notification.message});
}

void LocalNativeLibrary::LoadSchedule() {
  const std::string stored = Settings::GetString(kScheduleKey, "");
  if (stored.empty()) return;
  // The false turns off exceptions: broken text gives a discarded value, which is not an array and
  // ends in the error branch below.
  const auto json = nlohmann::json::parse(stored, nullptr, false);
  if (!json.is_array()) {
    Debug::LogError("Stored notification schedule cannot be read; it is dropped");
    return;
  }
  for (const auto& item : json) {
    // The contains checks must come before the lookups, because operator[] on a const JSON object
    // requires the key to exist. A skipped entry stays in the settings until the next SaveSchedule
    // writes the list without it.
    if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer() || !item.contains("dueMs") ||
        !item["dueMs"].is_number_integer()) {
      continue;
    }
    // Times already past are kept, so a notification that fell due while the game was closed is
    // delivered by the first Tick.
    scheduled_.push_back({item["id"].get<std::int32_t>(), item["dueMs"].get<std::int64_t>(),
                          item.value("title", std::string()), item.value("message", std::string()),
                          item.value("channelId", std::string())});
  }
}

// Rewrites the whole list. An empty schedule is stored as "[]", which loads as no entries.
void LocalNativeLibrary::SaveSchedule() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Notification& n : scheduled_) list.push_back(NotificationJson(n));
  Settings::SetString(kScheduleKey, list.dump());
}

// Needs a non-null engine_. Each top-level part is built complete and then deactivated, so later
// calls only fill in text and switch parts on.
void LocalNativeLibrary::BuildOverlay() {
  GameObject* root = GameObject::Create("NativeOverlay");
  engine_->DontDestroyOnLoad(root);
  // The id is kept, not the pointer, so that Overlay can ask the engine whether the object still
  // exists.
  overlayId_ = root->id();
  root->AddComponent<Canvas>()->SetSortOrder(kOverlaySortOrder);
  root->AddComponent<NativeOverlay>()->library = this;
  NativeOverlay* ticker = root->GetComponent<NativeOverlay>();
  Transform* top = &root->transform();

  // Low and slim: the pages keep their bottom row of buttons 70 units up, clear of it.
  GameObject* toast = Element(top, "NativeToast", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 40.0f}, {680.0f, 56.0f});
  Paint(toast, kToastPlate, 28.0f);
  Label(&toast->transform(), "NativeToastText", {0.0f, 0.0f}, {640.0f, 56.0f}, 26.0f, kWhite, false);
  toast->SetActive(false);

  GameObject* loading = ModalBackdrop(top, "NativeLoading");
  GameObject* loadingPanel = Centered(&loading->transform(), "NativeLoadingPanel", {0.0f, 0.0f}, {460.0f, 170.0f});
  Paint(loadingPanel, kDialogPlate, 10.0f);
  Label(&loadingPanel->transform(), "NativeLoadingTitle", {0.0f, 35.0f}, {420.0f, 50.0f}, 32.0f, kDialogText, true);
  Label(&loadingPanel->transform(), "NativeLoadingMessage", {0.0f, -30.0f}, {420.0f, 50.0f}, 26.0f, kDialogText,
        false);
  loading->SetActive(false);

  // Buttons reach the library through the ticker, which forgets it when the library goes.
  GameObject* alert = ModalBackdrop(top, "NativeAlert");
  GameObject* alertPanel = Centered(&alert->transform(), "NativeAlertPanel", {0.0f, 0.0f}, {760.0f, 400.0f});
  Paint(alertPanel, kDialogPlate, 10.0f);
  Transform* panel = &alertPanel->transform();
  Label(panel, "NativeAlertTitle", {0.0f, 150.0f}, {700.0f, 50.0f}, 32.0f, kDialogText, true);
  Label(panel, "NativeAlertMessage", {0.0f, 70.0f}, {700.0f, 100.0f}, 28.0f, kDialogText, false);
  // The entered text is a child of the field, so switching this one part hides both in dialogs
  // without text entry.
  GameObject* input = Centered(panel, "NativeAlertInput", {0.0f, -30.0f}, {640.0f, 64.0f});
  Paint(input, kFieldPlate, 6.0f);
  Label(&input->transform(), "NativeAlertInputText", {0.0f, 0.0f}, {620.0f, 64.0f}, 28.0f, kDialogText, false);
  // At 220 wide and centred on -150 and 150, the buttons span -260 to -40 and 40 to 260.
  // showAlertDialog replaces both captions.
  AddButton(panel, "NativeAlertNegative", {-150.0f, -140.0f}, "No", [ticker] {
    if (ticker->library) ticker->library->AnswerDialog(false);
  });
  AddButton(panel, "NativeAlertPositive", {150.0f, -140.0f}, "Yes", [ticker] {
    if (ticker->library) ticker->library->AnswerDialog(true);
  });
  alert->SetActive(false);

  GameObject* web = ModalBackdrop(top, "NativeWebView");
  GameObject* webPanel = Centered(&web->transform(), "NativeWebViewPanel", {0.0f, 0.0f}, {900.0f, 460.0f});
  Paint(webPanel, kDialogPlate, 10.0f);
  Transform* page = &webPanel->transform();
  Label(page, "NativeWebViewTitle", {0.0f, 170.0f}, {840.0f, 60.0f}, 34.0f, kDialogText, true)->SetText("Exit");
  Label(page, "NativeWebViewAddress", {0.0f, 60.0f}, {840.0f, 120.0f}, 22.0f, kDialogText, false);
  const std::pair<const char*, const char*> actions[] = {
      {"NativeWebViewBack", "no"}, {"NativeWebViewRate", "rateit"}, {"NativeWebViewClose", "close"}};
  // Matched to actions by index, so both arrays must keep the same order and length.
  const char* labels[] = {"Back", "Rate", "Exit"};
  for (int i = 0; i < 3; ++i) {
    const std::string action = actions[i].second;
    // Centres fall at -260, 0 and 260, leaving 40 units between buttons 220 wide. The action is
    // captured by value because the handler outlives this loop.
    AddButton(page, actions[i].first, {-260.0f + 260.0f * static_cast<float>(i), -150.0f}, labels[i],
              [ticker, action] {
                if (ticker->library) ticker->library->WebViewAction(action);
              });
  }
  web->SetActive(false);
}

GameObject* LocalNativeLibrary::Overlay() const {
  // Compared before engine_ is used: the engine may have gone or been replaced since construction,
  // and then the stored pointer must not be followed.
  if (!engine_ || Engine::TryCurrent() != engine_) return nullptr;
  GameObject* overlay = engine_->FindObject(overlayId_);
  return overlay && !overlay->destroyed() ? overlay : nullptr;
}

GameObject* LocalNativeLibrary::Part(std::string_view name) const {
  GameObject* overlay = Overlay();
  return overlay ? FindBelow(*overlay, name) : nullptr;
}

// Does nothing without an overlay, which lets callers keep one path for both cases; they track the
// shown state in their own members.
void LocalNativeLibrary::ShowPart(std::string_view name, bool shown) const {
  if (GameObject* part = Part(name)) part->SetActive(shown);
}

void LocalNativeLibrary::SetPartText(std::string_view name, const std::string& text) const {
  if (GameObject* part = Part(name)) {
    if (auto* label = part->GetComponent<Text>()) label->SetText(text);
  }
}

// Values that may be absent come out as JSON null, which keeps "no toast" apart from a toast with
// empty text. Histories run from oldest to newest.
nlohmann::ordered_json LocalNativeLibrary::Dump() const {
  nlohmann::ordered_json out;
  out["receiver"] = receiver_;
  out["toast"] = visibleToast_ ? nlohmann::ordered_json(*visibleToast_) : nlohmann::ordered_json();
  out["toasts"] = toasts_;
  out["loading"] = loadingShown_;
  out["dialog"] = dialog_ ? DialogJson(*dialog_) : nlohmann::ordered_json();
  nlohmann::ordered_json dialogs = nlohmann::ordered_json::array();
  for (const Dialog& d : dialogs_) dialogs.push_back(DialogJson(d));
  out["dialogs"] = std::move(dialogs);
  out["webView"] = {{"url", webViewUrl_ ? nlohmann::ordered_json(*webViewUrl_) : nlohmann::ordered_json()},
                    {"shown", webViewShown_}};
  out["iconHidden"] = iconHidden_;
  out["channels"] = channels_;
  nlohmann::ordered_json scheduled = nlohmann::ordered_json::array();
  for (const Notification& n : scheduled_) scheduled.push_back(NotificationJson(n));
  out["notifications"] = std::move(scheduled);
  nlohmann::ordered_json delivered = nlohmann::ordered_json::array();
  for (const Notification& n : delivered_) delivered.push_back(NotificationJson(n));
  out["deliveredNotifications"] = std::move(delivered);
  out["shares"] = shares_;
  out["clipboard"] = clipboard_ ? nlohmann::ordered_json(*clipboard_) : nlohmann::ordered_json();
  nlohmann::ordered_json calls = nlohmann::ordered_json::array();
  for (const Call& c : calls_) calls.push_back({{"method", c.method}, {"arguments", c.arguments}});
  out["calls"] = std::move(calls);
  return out;
}

}  // namespace engine::native
