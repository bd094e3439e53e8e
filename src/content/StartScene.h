#pragma once

namespace content {

/// The scene the app starts in: the objects that live for the whole app run.
struct StartScene {
  static constexpr const char* kName = "StartScene";
  static void Build();
};

}  // namespace content
