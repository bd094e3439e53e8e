#include "run/RemoveObstacles.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void RemoveObstacles::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Barracades")) other.gameObject().SetActive(false);
}
