#include "run/DestroyOverlapping.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

void DestroyOverlapping::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (object.CompareTag("Barracades")) {
    object.SetActive(false);
  } else if (object.CompareTag("Gold")) {
    engine::Destroy(&object);
  }
}
