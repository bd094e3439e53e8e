/*
 * Hides objects tagged Barracades on contact instead of destroying them; others pass untouched.
 */
#include "run/RemoveObstacles.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "run/Tags.h"

void RemoveObstacles::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag(tag::Barracades)) other.gameObject().SetActive(false);
}
