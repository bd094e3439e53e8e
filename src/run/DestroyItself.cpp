/*
 * Hides its own object, without destroying it, when something tagged Barracades enters the
 * trigger.
 */
#include "run/DestroyItself.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "run/Tags.h"

void DestroyItself::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag(tag::Barracades)) gameObject().SetActive(false);
}
