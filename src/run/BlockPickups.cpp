/*
 * Records where the pickups below a block stood at Awake and puts them back there on request. They
 * are held by id, not by pointer, so one destroyed in between is looked up in vain and skipped.
 */
#include "run/BlockPickups.h"

#include <algorithm>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

namespace {

bool IsPickup(const engine::GameObject& object) {
  return std::any_of(std::begin(BlockPickups::kPickupTags), std::end(BlockPickups::kPickupTags),
                     [&](std::string_view tag) { return object.CompareTag(tag); });
}

}  // namespace

void BlockPickups::Awake() { Note(transform()); }

void BlockPickups::Note(engine::Transform& t) {
  for (engine::Transform* child : t.children()) {
    engine::GameObject& object = child->gameObject();
    if (IsPickup(object)) {
      pickups_.push_back({object.id(), child->localPosition(), child->localRotation()});
    }
    // Runs for pickups too, so one nested below another is noted as well.
    Note(*child);
  }
}

void BlockPickups::PlaceAgain() {
  engine::Engine& engine = gameObject().engine();
  for (const Pickup& pickup : pickups_) {
    engine::GameObject* object = engine.FindObject(pickup.id);
    if (!object) continue;
    // A coin still hopping from its last collection would hide itself at the end of the hop.
    engine::Tween::CancelAll(object);
    // The noted places are relative to the parent, so they stay right wherever the block has
    // moved.
    object->transform().SetLocalPosition(pickup.localPosition);
    object->transform().SetLocalRotation(pickup.localRotation);
    object->SetActive(true);
  }
}
