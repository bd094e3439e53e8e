// The back-button stack's registration as the scene's stack.
#include "platform/ui/StackManager.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/TestSupport.h"

TEST(StackManager, RegistersWhenMadeAndUnregistersWhenGone) {
  testing_support::SteppedEngine sim;
  engine::StackManager* heard = nullptr;
  // Set before the component is made, because registration happens during AddComponent.
  engine::StackManager::registrationHook = [&](engine::StackManager& stack) { heard = &stack; };
  engine::StackManager* stack = engine::GameObject::Create("StackManager")->AddComponent<engine::StackManager>();
  EXPECT_EQ(heard, stack);
  EXPECT_EQ(engine::StackManager::Current(), stack);
  EXPECT_TRUE(stack->pages.empty());

  engine::Destroy(&stack->gameObject());
  // The destroyed manager is checked for only after a frame has run.
  sim.Frames(1);
  EXPECT_EQ(engine::StackManager::Current(), nullptr);
  // The static hook outlives this test and refers to a local variable, so it must be cleared
  // before returning.
  engine::StackManager::registrationHook = nullptr;
}
