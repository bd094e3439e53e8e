/*
 * Checks the shared list of active renderers as objects are hidden, shown, disabled and destroyed.
 * Renderers sit on child objects, so hiding the parent has to take them off the list and showing
 * it has to put them back.
 */
#include "platform/graphics/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/TestSupport.h"
#include "platform/core/GameObject.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;

// Asks for exactly one entry, so a renderer listed twice fails as well as a missing one.
bool Listed(const MeshRenderer* r) {
  const auto active = MeshRenderer::Active();
  return std::count(active.begin(), active.end(), r) == 1;
}

class MeshRendererList : public ::testing::Test {
 protected:
  // A pooled copy: a holder with two drawn parts on children.
  MeshRenderer* Part(GameObject* parent) {
    GameObject* child = GameObject::Create("Part", &parent->transform());
    return child->AddComponent<MeshRenderer>();
  }
  testing_support::SteppedEngine run_;
};

TEST_F(MeshRendererList, HoldsExactlyTheRenderersThatAreShownAndEnabled) {
  GameObject* holder = GameObject::Create("Coin");
  MeshRenderer* a = Part(holder);
  MeshRenderer* b = Part(holder);
  GameObject* other = GameObject::Create("Other");
  MeshRenderer* c = Part(other);
  EXPECT_TRUE(Listed(a) && Listed(b) && Listed(c));

  holder->SetActive(false);
  EXPECT_FALSE(Listed(a));
  EXPECT_FALSE(Listed(b));
  EXPECT_TRUE(Listed(c)) << "the renderer moved into a leaver's place must stay listed";

  c->SetEnabled(false);
  EXPECT_FALSE(Listed(c));
  holder->SetActive(true);
  EXPECT_TRUE(Listed(a) && Listed(b));

  engine::Destroy(holder);
  run_.Frames(1);
  EXPECT_FALSE(Listed(a) || Listed(b));
  c->SetEnabled(true);
  // Only c is left, since a and b went with holder.
  EXPECT_EQ(MeshRenderer::Active().size(), 1u);
}

TEST_F(MeshRendererList, HidingAndShowingPooledCopiesDoesNotGrowIt) {
  std::vector<GameObject*> copies;
  for (int i = 0; i < 50; ++i) {
    copies.push_back(GameObject::Create("Copy"));
    Part(copies.back());
  }
  for (int round = 0; round < 20; ++round) {
    // Hides a shifting third per round, and many calls repeat the current state, which must not
    // add a second entry. After round 19 the copies with i % 3 == 2 are hidden: 16 of 50, leaving
    // 34.
    for (int i = 0; i < 50; ++i) copies[static_cast<std::size_t>(i)]->SetActive((i + round) % 3 != 0);
  }
  const auto shown = std::count_if(copies.begin(), copies.end(), [](GameObject* o) { return o->activeSelf(); });
  EXPECT_EQ(MeshRenderer::Active().size(), static_cast<std::size_t>(shown));
}

}  // namespace
