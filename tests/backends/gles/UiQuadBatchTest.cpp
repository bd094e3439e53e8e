/*
 * Adds quads to gles::UiQuadBatch and checks the two things it gathers: a vertex list with four
 * entries a quad, and draws that each cover a run of neighbouring quads. Panel supplies a plain
 * quad whose texture and position a test can vary.
 */
#include "backends/gles/UiQuadBatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;

gles::UiQuad Panel(std::uint32_t texture = 0, float x = 0) {
  gles::UiQuad q;
  // The corners go round the edge: bottom left, top left, top right, bottom right. The batch
  // writes its vertices in another order, with the two right-hand corners swapped.
  q.corners = {Vector3{x, 0, 0}, Vector3{x, 40, 0}, Vector3{x + 100, 40, 0}, Vector3{x + 100, 0, 0}};
  q.color = {1, 1, 1, 1};
  q.texture = texture;
  return q;
}

constexpr gles::UiClip kNoClip{};
constexpr gles::UiClip kList{true, 10, 20, 300, 200};

TEST(UiQuadBatch, QuadsShareADrawWhileTheirPictureAndClipStayTheSame) {
  struct Step {
    std::uint32_t texture;
    gles::UiClip clip;
  };
  // Only neighbours are merged, as quads must keep their painting order: the panels on either side
  // of the text share picture and clip but still make separate draws.
  const struct {
    const char* what;
    std::vector<Step> quads;
    std::vector<std::uint32_t> drawSizes;
  } cases[] = {
      {"plain panels", {{0, kNoClip}, {0, kNoClip}, {0, kNoClip}}, {3}},
      {"a text between panels", {{0, kNoClip}, {7, kNoClip}, {0, kNoClip}}, {1, 1, 1}},
      {"a scroll list's rows", {{0, kNoClip}, {0, kList}, {0, kList}, {0, kNoClip}}, {1, 2, 1}},
      {"one picture twice", {{5, kNoClip}, {5, kNoClip}, {6, kNoClip}}, {2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gles::UiQuadBatch batch;
    for (const Step& s : c.quads) batch.Add(Panel(s.texture), s.clip);
    ASSERT_EQ(batch.draws().size(), c.drawSizes.size());
    // Index of the quad that opens the current draw. For the scroll list's sizes {1, 2, 1} it goes
    // 0, 1, 3, and the quad found there gives the texture and clip expected of the whole run.
    std::uint32_t first = 0;
    for (std::size_t i = 0; i < c.drawSizes.size(); ++i) {
      EXPECT_EQ(batch.draws()[i].firstQuad, first);
      EXPECT_EQ(batch.draws()[i].quadCount, c.drawSizes[i]);
      EXPECT_EQ(batch.draws()[i].texture, c.quads[first].texture);
      EXPECT_EQ(batch.draws()[i].clip, c.quads[first].clip);
      first += c.drawSizes[i];
    }
    EXPECT_EQ(batch.vertices().size(), c.quads.size() * 4);
  }
}

TEST(UiQuadBatch, EachVertexCarriesItsQuadsShapeAndFill) {
  gles::UiQuad ring = Panel(0, 200);
  ring.color = {0.2f, 0.4f, 0.6f, 0.8f};
  // The panel is 100 x 40, so the radius must come out as 40 / 2 = 20.
  ring.radius = 500;  // more than the shape allows
  ring.fill = gles::UiQuad::Fill::Radial;
  ring.fillAmount = 0.25f;
  ring.fillStart = 1.5f;
  ring.clockwise = false;
  gles::UiQuadBatch batch;
  // The plain quad goes in first and takes vertices 0 to 3, leaving 4 to 7 for the ring; this
  // shows that one quad's settings do not leak into another's.
  batch.Add(Panel(), kNoClip);
  batch.Add(ring, kNoClip);
  ASSERT_EQ(batch.vertices().size(), 8u);

  // Bottom left, top left, bottom right, top right, with the picture's corners to match.
  const float want[4][4] = {{200, 0, 0, 0}, {200, 40, 0, 1}, {300, 0, 1, 0}, {300, 40, 1, 1}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const gles::UiVertex& v = batch.vertices()[static_cast<std::size_t>(4 + k)];
    EXPECT_FLOAT_EQ(v.x, want[k][0]);
    EXPECT_FLOAT_EQ(v.y, want[k][1]);
    EXPECT_FLOAT_EQ(v.u, want[k][2]);
    EXPECT_FLOAT_EQ(v.v, want[k][3]);
    EXPECT_FLOAT_EQ(v.a, 0.8f);
    EXPECT_FLOAT_EQ(v.width, 100);
    EXPECT_FLOAT_EQ(v.height, 40);
    EXPECT_FLOAT_EQ(v.radius, 20) << "a corner no rounder than half the shorter side";
    EXPECT_FLOAT_EQ(v.fill, 2);
    EXPECT_FLOAT_EQ(v.fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(v.fillStart, 1.5f);
    EXPECT_FLOAT_EQ(v.clockwise, 0);
  }
  EXPECT_FLOAT_EQ(batch.vertices()[0].fill, 0) << "the first quad keeps its own plain look";
}

}  // namespace
