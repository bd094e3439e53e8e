#pragma once

union SDL_Event;

namespace desktop {

/// Connects the device library's desktop needs to SDL:
/// - the library's clipboard hook (the share chooser's copy) to the system clipboard;
/// - typing into the library's text-entry dialog: SDL text input runs only while that dialog is
///   open; typed text and Backspace go to the dialog and stay out of the game's keys, Return
///   and Escape still reach the game as confirm and back.
class DesktopNativeHooks {
 public:
  /// Sets the library's clipboard hook. Call once the window is open.
  void Install();
  /// Once per frame, before the frame's events: starts or stops text input to match whether a
  /// text-entry dialog is open.
  void Sync();
  /// A window event; true when it was typing for the dialog.
  bool Handle(const SDL_Event& event);

 private:
  bool typing_ = false;
};

}  // namespace desktop
