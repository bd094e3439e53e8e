/*
 * Stores a sprite path with its change counter, and a bounded fill amount.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

void Image::SetSprite(std::string path) {
  sprite_ = std::move(path);
  ++spriteVersion_;
}

void Image::SetFillAmount(float amount) {
  // NaN needs its own test because std::clamp would return it unchanged.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
