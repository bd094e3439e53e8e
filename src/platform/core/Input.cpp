/*
 * Keeps pointer, key and screen state in function-local statics shared by the whole program. Each
 * feed call notes its event in the journal if someone listens, then updates the state that the
 * queries read. Presses last until EndFrame, while the held flag and pointer position carry over
 * between frames.
 */
#include "platform/core/Input.h"

#include <bitset>

#include "platform/core/InputJournal.h"

namespace engine {
namespace {

struct InputState {
  Vector3 pointer;
  bool held = false;
  bool pressed = false;
  bool consumed = false;
  Vector3 pressAt;
  // One bit per KeyCode, indexed by its value, so Escape uses bit 1; values must stay below 8.
  std::bitset<8> keysDown;
};

InputState& S() {
  static InputState s;
  return s;
}

struct ScreenState {
  int width = 1280;
  int height = 720;
};
ScreenState& Sc() {
  static ScreenState s;
  return s;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().pressed && !S().consumed; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetKeyDown(KeyCode key) { return S().keysDown.test(static_cast<std::size_t>(key)); }
Vector3 Input::mousePosition() { return S().pointer; }

void Input::FeedPointerMove(float x, float y) {
  if (InputJournal::listening()) InputJournal::Note({.kind = InputEvent::Kind::PointerMove, .x = x, .y = y});
  S().pointer = {x, y, 0};
}
void Input::FeedPointerDown(float x, float y) {
  if (InputJournal::listening()) InputJournal::Note({.kind = InputEvent::Kind::PointerDown, .x = x, .y = y});
  S().pointer = {x, y, 0};
  // Kept apart from pointer: after a press at (10, 20) and a move to (50, 20), the press still
  // reads (10, 20).
  S().pressAt = S().pointer;
  S().held = true;
  S().pressed = true;
}
void Input::FeedPointerUp(float x, float y) {
  if (InputJournal::listening()) InputJournal::Note({.kind = InputEvent::Kind::PointerUp, .x = x, .y = y});
  S().pointer = {x, y, 0};
  // Leaves pressed set, so a tap that starts and ends within one frame still counts as a press.
  S().held = false;
}
void Input::FeedKeyDown(KeyCode key) {
  if (InputJournal::listening()) InputJournal::Note({.kind = InputEvent::Kind::Key, .key = key});
  S().keysDown.set(static_cast<std::size_t>(key));
}
void Input::ConsumePointerPress() { S().consumed = true; }
void Input::ConsumeKeyDown(KeyCode key) { S().keysDown.reset(static_cast<std::size_t>(key)); }
bool Input::PointerPressedThisFrame(Vector3* where) {
  // Filled even when the result is false, so test the result before using the position.
  if (where) *where = S().pressAt;
  return S().pressed;
}
void Input::EndFrame() {
  S().pressed = false;
  S().consumed = false;
  S().keysDown.reset();
}
// Also drops held and the pointer position, unlike EndFrame; the screen size stays.
void Input::Reset() { S() = InputState{}; }

int Screen::width() { return Sc().width; }
int Screen::height() { return Sc().height; }
void Screen::SetSize(int width, int height) {
  if (InputJournal::listening()) {
    InputJournal::Note(
        {.kind = InputEvent::Kind::Screen, .x = static_cast<float>(width), .y = static_cast<float>(height)});
  }
  Sc().width = width;
  Sc().height = height;
}

}  // namespace engine
