/*
 * Holds a single listener in a function-local static and calls it directly for each noted event,
 * which is dropped when none is set.
 */
#include "platform/core/InputJournal.h"

#include <utility>

namespace engine {
namespace {

InputJournal::Listener& TheListener() {
  static InputJournal::Listener listener;
  return listener;
}

}  // namespace

void InputJournal::SetListener(Listener listener) { TheListener() = std::move(listener); }

bool InputJournal::listening() { return static_cast<bool>(TheListener()); }

void InputJournal::Note(const InputEvent& event) {
  if (TheListener()) TheListener()(event);
}

}  // namespace engine
