#include "run/DestroyItself.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void DestroyItself::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Barracades")) gameObject().SetActive(false);
}
