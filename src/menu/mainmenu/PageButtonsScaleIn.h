#pragma once

#include <vector>

namespace engine {
class GameObject;
}

/// Grows every button of a page from nothing to its placed size, 0.05 s apart, as the store
/// and gold pages open.
void PageButtonsScaleIn(const std::vector<engine::GameObject*>& buttons);
