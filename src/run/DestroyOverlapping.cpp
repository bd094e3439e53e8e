/*
 * Hides entering obstacles, which leaves them able to be shown again, but destroys coins; objects
 * with other tags are left alone.
 */
#include "run/DestroyOverlapping.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "run/Tags.h"

void DestroyOverlapping::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.CompareTag(tag::Barracades)) {
    object.SetActive(false);
  } else if (object.CompareTag(tag::Gold)) {
    engine::Destroy(&object);
  }
}
