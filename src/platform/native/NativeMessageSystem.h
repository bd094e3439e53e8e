#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace engine::native {

/// Implemented by a component that takes the native library's callbacks.
class NativeMessageReceiver {
 public:
  virtual ~NativeMessageReceiver() = default;
  /// One callback by method name with its text argument; runs on the main thread.
  virtual void ReceiveNativeMessage(std::string_view method, const std::string& argument) = 0;
};

/// The engine's delivery of native callbacks: a message sent to an object by name is handed,
/// at the start of the next frame, to every NativeMessageReceiver on the first active object of
/// that name. A message nobody receives is logged as an error.
class NativeMessageSystem : public EngineSystem {
 public:
  struct Message {
    std::string receiver;
    std::string method;
    std::string argument;
  };

  /// The engine's system, added first if it has none. Must not run inside a system pass of a
  /// frame (call it from Awake or Start).
  static NativeMessageSystem& InstallIn(Engine& engine);
  /// Queues a message in the current engine's system; logged and dropped when there is none.
  static void Send(std::string receiver, std::string method, std::string argument);

  void PreUpdate() override;
  void Post(Message message);

 private:
  std::mutex mutex_;
  std::vector<Message> queue_;
};

}  // namespace engine::native
