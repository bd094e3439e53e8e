/*
 * Hands mesh renderers to gles::SceneDrawList and checks the instances it produces and the batches
 * that cover runs of them. Add makes a game object with one renderer and remembers it in
 * renderers_; Build then passes that whole vector, with a fixed camera, to the fixture's single
 * list_. The tests read culling, order, mirroring, detail and outlines from the result. Some tests
 * build several times, so they also need each build to replace the one before.
 */
#include "backends/gles/SceneDrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "support/TestSupport.h"
#include "platform/core/GameObject.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshRenderer;
using engine::MeshShape;
using engine::Quaternion;
using engine::Vector3;

// Distances in these tests run from here, not from the origin: a part at z = 10 is sqrt(5 * 5 +
// 16.5 * 16.5), about 17.2 units away.
constexpr Vector3 kEye{0, 5, -6.5f};

// The run's camera: above and behind the train, looking a little down the railway, with fog
// that is full at 150.
gles::SceneView RunView(float fogEnd = 150.0f) {
  // pixelsPerUnit is how many pixels one unit spans at distance 1: half of the 720 rows over the
  // tangent of half the 60 degree view, 360 / 0.577 = about 624. One unit at distance 20 then
  // spans about 31 pixels. The 360 and the 30 must follow the projection's 720 and 60 if those
  // change.
  const Quaternion look = Quaternion::Euler(24, 0, 0);
  return {.viewProjection =
              engine::Matrix4::Perspective(60, 1280.0f / 720.0f, 0.3f, 260) * engine::Matrix4::View(kEye, look),
          .eye = kEye,
          .fogEnd = fogEnd,
          .pixelsPerUnit = 360.0f / std::tan(30.0f * 3.14159265f / 180.0f)};
}

class SceneDrawListTest : public ::testing::Test {
 protected:
  // The renderer is returned so that a test can alter it before a later Build, as the outline test
  // does.
  MeshRenderer* Add(MeshShape shape, Vector3 position, float alpha = 1.0f, Vector3 scale = Vector3::one()) {
    GameObject* object = GameObject::Create("Part");
    object->transform().SetPosition(position);
    object->transform().SetLocalScale(scale);
    auto* r = object->AddComponent<MeshRenderer>(engine::MeshDef{.shape = shape, .color = {1, 1, 1, alpha}});
    renderers_.push_back(r);
    return r;
  }
  // The reference is to list_ itself, so a reference kept from an earlier call shows the newest
  // build.
  const gles::SceneDrawList& Build(float fogEnd = 150.0f) {
    list_.Build(renderers_, RunView(fogEnd));
    return list_;
  }
  // Where an instance's object sits: the translation column of its model rows.
  static float Z(const gles::MeshInstance& i) { return i.model[11]; }

  // Declared first, so it is constructed before the renderer pointers and the list and destroyed
  // after them.
  testing_support::SteppedEngine run_;
  // Plain pointers that own nothing: clearing the vector only keeps the parts out of the next
  // Build and destroys no object.
  std::vector<MeshRenderer*> renderers_;
  gles::SceneDrawList list_;
};

TEST_F(SceneDrawListTest, RepeatedShapesShareOneDrawEach) {
  // Sleepers, coins and trees made in the order a track piece makes them.
  for (int i = 0; i < 40; ++i) {
    // Makes 40 boxes, 20 cylinders (even i) and 5 cones (i = 0, 8, 16, 24, 32). All 65 must be in
    // view, since the totals below are compared with renderers_.size(). The bound of five draws is
    // one for the boxes, which have no coarse form, and two each for cylinders and cones.
    const float z = 2.0f + static_cast<float>(i);
    Add(MeshShape::Box, {0, 0, z});
    if (i % 2 == 0) Add(MeshShape::Cylinder, {0, 1, z});
    if (i % 8 == 0) Add(MeshShape::Cone, {6, 0, z});
  }
  const auto& list = Build();
  // Rounded coins and trees far off take their coarse form: at most two draws a shape.
  EXPECT_LE(list.batches().size(), 5u);
  std::set<std::pair<MeshShape, gles::ShapeDetail>> seen;
  // The sum of the counts so far. Each batch has to start exactly there, so a gap or an overlap
  // between two batches fails at once.
  std::size_t drawn = 0;
  for (const gles::MeshBatch& b : list.batches()) {
    EXPECT_FALSE(b.blended);
    EXPECT_TRUE(seen.insert({b.shape, b.detail}).second) << "one shape in one form drawn twice";
    EXPECT_EQ(b.first, drawn) << "batches cover the instances in order";
    drawn += b.count;
  }
  EXPECT_EQ(drawn, renderers_.size());
  EXPECT_EQ(list.instances().size(), renderers_.size());
}

TEST_F(SceneDrawListTest, LeavesOutWhatCannotShow) {
  // The two fog cases differ in size. At z = 160 the centre is about 166.6 from the eye, already
  // past the fog's end at 150, yet a part 30 wide must be kept: the cull has to allow for a part's
  // extent and not just its centre.
  const struct {
    const char* what;
    Vector3 position;
    float size;
    float alpha;
    bool shows;
  } cases[] = {
      {"ahead on the track", {0, 0, 20}, 1, 1, true},
      {"behind the camera", {0, 0, -30}, 1, 1, false},
      {"off to the side", {60, 0, 20}, 1, 1, false},
      {"wholly past the fog's end", {0, 0, 170}, 1, 1, false},
      {"reaching back into the fog", {0, 0, 160}, 30, 1, true},
      {"see-through, ahead", {0, 0, 20}, 1, 0.5f, true},
      {"wholly transparent", {0, 0, 20}, 1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case is judged alone, so the part of the case before must not reach this Build.
    renderers_.clear();
    Add(MeshShape::Sphere, c.position, c.alpha, Vector3::one() * c.size);
    EXPECT_EQ(Build().instances().size(), c.shows ? 1u : 0u);
  }
  // Without fog only the camera's far plane bounds the view.
  renderers_.clear();
  // The place where the fog hid a part above: some 176.6 from the eye, past 150 but short of the
  // far plane at 260.
  Add(MeshShape::Sphere, {0, 0, 170});
  EXPECT_EQ(Build(INFINITY).instances().size(), 1u);
}

TEST_F(SceneDrawListTest, OpaquePartsGoNearestFirstAndSeeThroughOnesFarthestFirstAfterThem) {
  Add(MeshShape::Box, {0, 0, 30});
  Add(MeshShape::Box, {0, 0, 10});
  Add(MeshShape::Cylinder, {0, 0, 5});
  Add(MeshShape::Box, {0, 0, 20});
  Add(MeshShape::Box, {0, 0, 12}, 0.5f);
  Add(MeshShape::Box, {0, 0, 40}, 0.5f);
  Add(MeshShape::Cylinder, {0, 0, 25}, 0.5f);
  Add(MeshShape::Box, {0, 0, 15}, 0.5f);
  const auto& list = Build();

  struct Want {
    MeshShape shape;
    bool blended;
    std::vector<float> z;
  };
  // Blended parts keep strict distance order even at the cost of a draw: the cylinder at 25 parts
  // the box at 40 from those at 15 and 12, so Box appears in two blended batches. Opaque boxes are
  // gathered into one batch, which starts after the cylinder because that stands nearer.
  const Want want[] = {
      {MeshShape::Cylinder, false, {5}},
      {MeshShape::Box, false, {10, 20, 30}},
      {MeshShape::Box, true, {40}},
      {MeshShape::Cylinder, true, {25}},
      {MeshShape::Box, true, {15, 12}},  // neighbours of one shape share a draw, still in order
  };
  // Stops the test on a mismatch, because the loop indexes batches() by the length of want.
  ASSERT_EQ(list.batches().size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    const gles::MeshBatch& b = list.batches()[i];
    EXPECT_EQ(b.shape, want[i].shape);
    EXPECT_EQ(b.blended, want[i].blended);
    // Has to be an ASSERT as well: b.count bounds the loop that reads want[i].z.
    ASSERT_EQ(b.count, want[i].z.size());
    for (std::uint32_t k = 0; k < b.count; ++k) EXPECT_FLOAT_EQ(Z(list.instances()[b.first + k]), want[i].z[k]);
  }
}

// A negative scale on one axis reverses the winding of every triangle, so a mirrored part cannot
// share a draw that tells front from back by winding. The mirrored box at 11 lies between the
// others in distance, yet those at 10 and 12 still share one batch.
TEST_F(SceneDrawListTest, MirroredPartsAreDrawnApartWithTheirFacingNoted) {
  Add(MeshShape::Box, {0, 0, 10});
  Add(MeshShape::Box, {1, 0, 11}, 1.0f, {-1, 1, 1});
  Add(MeshShape::Box, {2, 0, 12});
  const auto& list = Build();
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_FALSE(list.batches()[0].mirrored);
  EXPECT_EQ(list.batches()[0].count, 2u);
  EXPECT_TRUE(list.batches()[1].mirrored);
  EXPECT_EQ(list.batches()[1].count, 1u);
}

// Size on the screen picks the form, not distance alone. At 624 pixels per unit the coin, 0.2 wide
// and about 12.5 away, spans some 10 pixels and goes coarse although it is the nearest part. The
// sphere at z = 40 is about 46.8 away and spans some 13. The box stays Full at any size, which
// lets near and far boxes share a draw.
TEST_F(SceneDrawListTest, RoundedPartsFarAwayTakeTheirCoarseForm) {
  Add(MeshShape::Sphere, {0, 0, 10});  // some 30 pixels across its bounding ball
  Add(MeshShape::Sphere, {0, 0, 40});
  Add(MeshShape::Box, {0, 0, 41});
  Add(MeshShape::Torus, {0, 0, 5}, 1.0f, {0.2f, 0.2f, 0.2f});  // a small coin close by
  const auto& list = Build();
  const struct {
    MeshShape shape;
    float z;
    gles::ShapeDetail detail;
  } want[] = {
      {MeshShape::Torus, 5, gles::ShapeDetail::Coarse},
      {MeshShape::Sphere, 10, gles::ShapeDetail::Full},
      {MeshShape::Sphere, 40, gles::ShapeDetail::Coarse},
      {MeshShape::Box, 41, gles::ShapeDetail::Full},
  };
  ASSERT_EQ(list.batches().size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    const gles::MeshBatch& b = list.batches()[i];
    EXPECT_EQ(b.shape, want[i].shape);
    EXPECT_EQ(b.detail, want[i].detail);
    ASSERT_EQ(b.count, 1u);
    EXPECT_FLOAT_EQ(Z(list.instances()[b.first]), want[i].z);
  }
}

TEST_F(SceneDrawListTest, AnInstanceCarriesItsPartsPlacementColourAndGlow) {
  GameObject* train = GameObject::Create("Train");
  train->transform().SetPosition({1, 0, 20});
  train->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject* lamp = GameObject::Create("Lamp", &train->transform());
  lamp->transform().SetLocalPosition({0, 2, 0});
  const engine::MeshDef def{.shape = MeshShape::Box,
                            .size = {2, 1, 1},
                            .offset = {0, 0.5f, 0},
                            .color = Color::FromRgb(0xffd84a),
                            .emissive = true};
  renderers_.push_back(lamp->AddComponent<MeshRenderer>(def));
  const auto& list = Build();
  ASSERT_EQ(list.instances().size(), 1u);
  const gles::MeshInstance& i = list.instances()[0];

  // The unit box's +x face centre, placed as the engine places the lamp's points.
  const Vector3 local{0.5f, 0, 0};
  // The mesh's size and offset apply before the object's transform: the face centre is (0.5 * 2,
  // 0.5, 0) = (1, 0.5, 0) in the lamp's space, and the lamp's own 2 units of height lift it to y =
  // 2.5.
  const Vector3 want = lamp->transform().TransformPoint(def.offset + Vector3{local.x * def.size.x, 0, 0});
  // The model holds three rows of four, starting at 0, 4 and 8, with the translation last in each.
  // As local has only an x, the first and last entries of a row are enough.
  const float got[3] = {i.model[0] * local.x + i.model[3], i.model[4] * local.x + i.model[7],
                        i.model[8] * local.x + i.model[11]};
  EXPECT_NEAR(got[0], want.x, 1e-4f);
  EXPECT_NEAR(got[1], want.y, 1e-4f);
  EXPECT_NEAR(got[2], want.z, 1e-4f);

  // That face's normal turns with the train: +x of a train turned a quarter to the right.
  const Vector3 facing = Vector3{i.normal[0], i.normal[1], i.normal[2]}.normalized();
  const Vector3 side = (train->transform().rotation() * Vector3{1, 0, 0}).normalized();
  EXPECT_NEAR(Vector3::Dot(facing, side), 1.0f, 1e-4f);

  EXPECT_FLOAT_EQ(i.color[0], def.color.r);
  EXPECT_FLOAT_EQ(i.color[1], def.color.g);
  EXPECT_FLOAT_EQ(i.color[2], def.color.b);
  EXPECT_FLOAT_EQ(i.color[3], 1.0f);
  EXPECT_FLOAT_EQ(i.emissive, 1.0f);
}

TEST_F(SceneDrawListTest, AnOutlinedPartBringsAnUnlitBandALittleLargerAndFurtherOff) {
  MeshRenderer* part = Add(MeshShape::Box, {0, 0, 10});
  part->mesh.color = Color::FromRgb(0x8a3324);
  part->outline = Color::FromRgb(0x00ffdd);
  Add(MeshShape::Box, {0, 0, 14});
  const auto& list = Build();
  ASSERT_EQ(list.instances().size(), 3u);
  const gles::MeshInstance* body = nullptr;
  const gles::MeshInstance* band = nullptr;
  for (const gles::MeshInstance& i : list.instances()) {
    // The red channel tells the three instances apart: 0 for the outline colour 0x00ffdd, 0x8a /
    // 255 = about 0.54 for the part, and 1 for the white box behind.
    if (i.color[0] == 0.0f) band = &i;
    if (std::fabs(i.color[0] - part->mesh.color.r) < 1e-6f) body = &i;
  }
  ASSERT_NE(body, nullptr);
  ASSERT_NE(band, nullptr);
  EXPECT_FLOAT_EQ(band->color[1], 1.0f);
  EXPECT_FLOAT_EQ(band->emissive, 1.0f);
  EXPECT_FLOAT_EQ(body->emissive, 0.0f);
  // The part is not rotated, so model[0] is simply its width along x.
  EXPECT_GT(band->model[0], body->model[0]) << "the band is no wider than its part";
  EXPECT_GT(Z(*band), Z(*body)) << "the band is not behind its part";
  // Taken off, the band goes.
  part->outline.reset();
  // This rebuilds the same list, so list now shows the new result and body and band must not be
  // read after it. Two instances remain, one for each box.
  EXPECT_EQ(Build().instances().size(), 2u);
}

}  // namespace
