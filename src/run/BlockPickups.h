#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "run/Tags.h"

/// The coins and other pickups that stand on a scenery block as part of it. The run moves its
/// blocks ahead again and again; each time a block is placed, PlaceAgain shows its pickups
/// again where they were made, so that what an earlier pass collected (or a magnet pulled
/// aside) is back for the next. A coin that was destroyed stays gone.
class BlockPickups : public engine::Component {
 public:
  /// The tags of the objects that count as pickups.
  static constexpr const char* kPickupTags[] = {tag::Gold, tag::Magnet};

  void PlaceAgain();

 protected:
  /// Notes every pickup below the block with its place; the block is complete by then.
  void Awake() override;

 private:
  struct Pickup {
    engine::ObjectId id;
    engine::Vector3 localPosition;
    engine::Quaternion localRotation;
  };
  void Note(engine::Transform& t);

  std::vector<Pickup> pickups_;
};
