#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestSupport.h"

namespace physics_test {

/// Records every trigger enter its object hears as "object<-other".
class RecordingTrigger : public engine::Component {
 public:
  explicit RecordingTrigger(std::vector<std::string>& log) : log_(log) {}

 protected:
  void OnTriggerEnter(engine::Collider& other) override {
    log_.push_back(gameObject().name() + "<-" + other.gameObject().name());
  }

 private:
  std::vector<std::string>& log_;
};

/// Moves its kinematic body along velocity every physics step.
class Drive : public engine::Component {
 public:
  engine::Vector3 velocity;

 protected:
  void FixedUpdate() override {
    auto* body = GetComponent<engine::Rigidbody>();
    body->MovePosition(transform().position() + velocity * 0.02f);
  }
};

/// Counts physics steps.
class StepCounter : public engine::Component {
 public:
  int count = 0;

 protected:
  void FixedUpdate() override { ++count; }
};

/// A stepped engine with physics, and makers for the small scenes the tests need.
class PhysicsFixture : public ::testing::Test {
 protected:
  engine::GameObject* Box(const std::string& name, engine::Vector3 position, bool trigger,
                          engine::Vector3 size = engine::Vector3::one()) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    o->AddComponent<RecordingTrigger>(log);
    return o;
  }

  /// A kinematic box that drives itself along velocity.
  engine::GameObject* Mover(const std::string& name, engine::Vector3 position, engine::Vector3 velocity) {
    engine::GameObject* o = Box(name, position, false);
    o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    o->AddComponent<Drive>()->velocity = velocity;
    return o;
  }

  engine::GameObject* Ball(const std::string& name, engine::Vector3 position, float mass = 1.0f) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform().SetPosition(position);
    o->AddComponent<engine::SphereCollider>();
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->SetMass(mass);
    return o;
  }

  /// Frames until exactly one more physics step has run.
  void OneStep() {
    const int before = steps->count;
    while (steps->count == before) run.Frames(1);
  }

  testing_support::SteppedEngine run;
  engine::PhysicsSystem& physics = run.engine().AddSystem<engine::PhysicsSystem>();
  std::vector<std::string> log;
  StepCounter* steps = engine::GameObject::Create("steps")->AddComponent<StepCounter>();
};

}  // namespace physics_test
