/*
 * Queues callbacks addressed to objects by name and hands them out in PreUpdate, in the order they
 * came. Send looks up the current engine's system and Post appends to `queue_`, which is touched
 * only under `mutex_`. An object that exists but has no receiver component counts as a miss, just
 * like an unknown name.
 */
#include "platform/native/NativeMessageSystem.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine::native {

NativeMessageSystem& NativeMessageSystem::InstallIn(Engine& engine) {
  if (auto* system = engine.GetSystem<NativeMessageSystem>()) return *system;
  return engine.AddSystem<NativeMessageSystem>();
}

void NativeMessageSystem::Send(std::string receiver, std::string method, std::string argument) {
  Engine* engine = Engine::TryCurrent();
  NativeMessageSystem* system = engine ? engine->GetSystem<NativeMessageSystem>() : nullptr;
  if (!system) {
    Debug::LogError("Native callback " + method + " for " + receiver + " dropped: no message delivery");
    return;
  }
  system->Post({std::move(receiver), std::move(method), std::move(argument)});
}

void NativeMessageSystem::Post(Message message) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(message));
}

void NativeMessageSystem::PreUpdate() {
  std::vector<Message> due;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole queue lets the handlers run with the lock released. A handler that calls
    // Send would otherwise block on the mutex its own thread holds; its message now waits for the
    // next PreUpdate.
    due.swap(queue_);
  }
  for (const Message& message : due) {
    bool received = false;
    if (GameObject* target = GameObject::Find(message.receiver)) {
      // A receiver may add or remove components while it handles the message.
      std::vector<NativeMessageReceiver*> receivers;
      for (const auto& component : target->components()) {
        if (auto* r = dynamic_cast<NativeMessageReceiver*>(component.get())) receivers.push_back(r);
      }
      for (NativeMessageReceiver* r : receivers) {
        r->ReceiveNativeMessage(message.method, message.argument);
        received = true;
      }
    }
    if (!received) Debug::LogError("Native callback " + message.method + " has no receiver named " + message.receiver);
  }
}

}  // namespace engine::native
