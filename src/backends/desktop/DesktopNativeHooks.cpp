#include "backends/desktop/DesktopNativeHooks.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/native/LocalNativeLibrary.h"

namespace desktop {
namespace {

using engine::native::LocalNativeLibrary;

LocalNativeLibrary* TextDialogLibrary() {
  LocalNativeLibrary* library = LocalNativeLibrary::Current();
  if (!library || !library->openDialog() || !library->openDialog()->textField) return nullptr;
  return library;
}

}  // namespace

void DesktopNativeHooks::Install() {
  LocalNativeLibrary::hooks.clipboard = [](std::string_view text) {
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
      engine::Debug::LogError(std::string("Clipboard: ") + SDL_GetError());
    }
  };
  // SDL starts text input with the window; the game only wants it for a text field.
  SDL_StopTextInput();
  typing_ = false;
}

void DesktopNativeHooks::Sync() {
  const bool wanted = TextDialogLibrary() != nullptr;
  if (wanted == typing_) return;
  typing_ = wanted;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

bool DesktopNativeHooks::Handle(const SDL_Event& event) {
  if (!typing_) return false;
  LocalNativeLibrary* library = TextDialogLibrary();
  if (!library) return false;
  if (event.type == SDL_TEXTINPUT) {
    library->FeedText(event.text.text);
    return true;
  }
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  switch (event.key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
    case SDLK_F11:
      return false;
    case SDLK_BACKSPACE:
      if (event.type == SDL_KEYDOWN) library->FeedBackspace();
      return true;
    default:
      // Printable keys arrive again as text; space must not also be the game's tap.
      return true;
  }
}

}  // namespace desktop
