#pragma once

namespace content::garage {

/// The train garage: a stage with the shown train, camera and light, and the garage page with
/// its controller, the free-ride popup and the loading page.
struct UpgradeScene {
  static constexpr const char* kName = "UpgradeScene";
  static constexpr int kBuildIndex = 3;
  /// The regular trains are the ones on offer; the premium ones are chosen in the run's list.
  static constexpr int kTrainsOffered = 12;
  static void Build();
};

}  // namespace content::garage
