#pragma once

namespace content::basescene {

/// The scene between the start scene and the main scene: a quiet backdrop under the
/// start-up advert page, which goes on to the hub's NextScene.
struct BaseScene {
  static constexpr const char* kName = "BaseScene";
  static constexpr int kBuildIndex = 1;
  static void Build();
};

}  // namespace content::basescene
