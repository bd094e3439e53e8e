#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "backends/gles/ShapeGeometry.h"
#include "platform/graphics/Matrix4.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/math/Vector3.h"

namespace gles {

/// One drawn copy of a shape as the scene shader reads it from the instance buffer.
struct MeshInstance {
  /// Rows of the object-to-world matrix without its last (0, 0, 0, 1) row.
  float model[12];
  /// Columns of the normal matrix.
  float normal[9];
  float color[4];
  /// 1: drawn at full colour regardless of light; 0: lit.
  float emissive;
};

/// Instances drawn with one call: consecutive entries of the list, all of one shape, detail and
/// facing.
struct MeshBatch {
  engine::MeshShape shape = engine::MeshShape::Box;
  ShapeDetail detail = ShapeDetail::Full;
  /// See-through: drawn after every opaque batch, blended, without writing depth.
  bool blended = false;
  /// Turned inside out by a negative scale, so its triangles run clockwise on screen.
  bool mirrored = false;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

/// Where the scene is seen from.
struct SceneView {
  engine::Matrix4 viewProjection;
  engine::Vector3 eye;
  /// Distance from the eye beyond which fog hides everything; infinite without fog.
  float fogEnd = 0.0f;
  /// Pixels that a length of one across the view spans at a distance of one: half the
  /// viewport's height over the tangent of half the vertical field of view.
  float pixelsPerUnit = 0.0f;
};

/// The frame's draws of the 3D scene, built from the active renderers without touching GL:
/// - shapes wholly outside the view, or wholly beyond the fog's end (where they would be
///   painted in plain fog colour over fogged ground), and invisible see-through ones are left out;
/// - rounded shapes that show only a few tens of pixels across take their coarse form;
/// - opaque parts go in one batch per shape (two when some are mirrored), nearest first inside
///   it and batches ordered by their nearest part, so that hidden pixels fail the depth test
///   before they are shaded;
/// - see-through parts follow from the farthest to the nearest by their object's position,
///   neighbours of one shape sharing a batch;
/// - an opaque part with an outline brings a second copy of its shape, a little larger, pushed
///   a little away from the eye and unlit in the outline's colour: hidden where the part covers
///   it, a band round the part wherever what lies behind is further off.
class SceneDrawList {
 public:
  void Build(std::span<engine::MeshRenderer* const> renderers, const SceneView& view);

  /// In drawing order; each batch names a range of them.
  const std::vector<MeshInstance>& instances() const { return instances_; }
  const std::vector<MeshBatch>& batches() const { return batches_; }

 private:
  struct Entry {
    const engine::MeshRenderer* renderer;
    engine::Matrix4 model;
    float distance;
    ShapeDetail detail;
    bool mirrored;
    /// Set for the band round a part: drawn in this colour, unlit.
    const engine::Color* outline = nullptr;
  };

  /// The band round an opaque part that asks for an outline.
  static Entry OutlineOf(const engine::MeshRenderer& r, const SceneView& view, ShapeDetail detail);

  void Gather(std::span<engine::MeshRenderer* const> renderers, const SceneView& view);
  void EmitOpaque();
  void EmitBlended();
  void Emit(const Entry& entry, bool blended);

  std::vector<Entry> opaque_;
  std::vector<Entry> blended_;
  std::vector<MeshInstance> instances_;
  std::vector<MeshBatch> batches_;
};

}  // namespace gles
