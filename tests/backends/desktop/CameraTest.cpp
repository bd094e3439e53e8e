#include "platform/graphics/Camera.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/graphics/Frustum.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Matrix4.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Screen::SetSize(1280, 720); }
  testing_support::SteppedEngine run_;
};

TEST_F(CameraTest, CameraBehindTheTrainSeesTheLanesWhereAPlayerWould) {
  // The run's camera: 5 up and 6.5 behind the train's front, looking a little down.
  const Vector3 e{0, 0.3f, 40};
  GameObject* object = GameObject::Create("Main Camera");
  object->transform().SetPosition({e.x, e.y + 5, e.z - 6.5f});
  object->transform().SetRotation(Quaternion::Euler(24, 0, 0));
  Camera* camera = object->AddComponent<Camera>();

  const Vector3 train = camera->WorldToScreenPoint(e);
  EXPECT_NEAR(train.x, 640, 1);
  EXPECT_GT(train.y, 0);
  EXPECT_LT(train.y, 360);
  EXPECT_GT(train.z, 0);

  // The right lane lies 1.229 to +x and must show to the right; further along +z is higher up.
  const Vector3 leftNear = camera->WorldToScreenPoint({0, 0, e.z + 4});
  const Vector3 rightNear = camera->WorldToScreenPoint({1.229f, 0, e.z + 4});
  const Vector3 leftFar = camera->WorldToScreenPoint({0, 0, e.z + 40});
  EXPECT_GT(rightNear.x, leftNear.x + 10);
  EXPECT_GT(leftFar.y, leftNear.y);
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, e.z - 20}).z, 0) << "a point behind the camera";
}

// The renderer skips shapes whose bounding sphere lies wholly outside the camera's view.
TEST_F(CameraTest, TheFrustumKeepsWhatTheRunCameraSeesAndDropsWhatLiesBehindOrAside) {
  GameObject* object = GameObject::Create("Main Camera");
  object->transform().SetPosition({0, 5, -6.5f});
  object->transform().SetRotation(Quaternion::Euler(24, 0, 0));
  Camera* camera = object->AddComponent<Camera>();
  const engine::Frustum view(camera->ProjectionMatrix(1280.0f / 720.0f) * camera->ViewMatrix());
  const struct {
    Vector3 centre;
    float radius;
    bool shows;
  } cases[] = {
      {{0, 0, 0}, 0.5f, true},        // the train
      {{1.229f, 0, 40}, 0.5f, true},  // the other lane far ahead
      {{0, 0, -20}, 0.9f, false},     // track laid behind the camera
      {{60, 0, 10}, 0.9f, false},     // far off to the right
      {{0, 60, 10}, 0.9f, false},     // high above the picture
      {{0, 0, -20}, 40.0f, true},     // big enough to reach into the view
  };
  for (const auto& c : cases) {
    EXPECT_EQ(view.MayShow(c.centre, c.radius), c.shows) << c.centre.x << " " << c.centre.y << " " << c.centre.z;
  }
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
  GameObject* first = GameObject::Create("Overview");
  first->AddComponent<Camera>();
  GameObject* tagged = GameObject::Create("Main Camera");
  tagged->SetTag("MainCamera");
  Camera* taggedCamera = tagged->AddComponent<Camera>();

  EXPECT_EQ(Camera::main(), taggedCamera);
  tagged->SetActive(false);
  EXPECT_EQ(Camera::main(), first->GetComponent<Camera>());
  first->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, DestroyedCameraIsNoLongerMain) {
  GameObject* object = GameObject::Create("Main Camera");
  object->AddComponent<Camera>();
  engine::Destroy(object);
  run_.Frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Light, ShinesAlongItsObjectsForwardAxis) {
  testing_support::SteppedEngine run;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetRotation(Quaternion::Euler(90, 0, 0));
  auto* light = sun->AddComponent<engine::Light>();
  const Vector3 d = light->direction();
  EXPECT_NEAR(d.x, 0, 1e-5f);
  EXPECT_NEAR(d.y, -1, 1e-5f);
  EXPECT_NEAR(d.z, 0, 1e-5f);
  EXPECT_EQ(engine::Light::main(), light);
}

TEST(Matrix4, NormalsStayPerpendicularUnderUnevenScale) {
  // A slope stretched along x: its normal must tilt towards y, not follow the stretch.
  const engine::Matrix4 model = engine::Matrix4::TRS({1, 2, 3}, Quaternion::Euler(0, 30, 0), {4, 1, 1});
  const Vector3 tangent = model.TransformDirection({1, -1, 0});
  const Vector3 normal = model.NormalMatrix().TransformDirection(Vector3{1, 1, 0}.normalized());
  EXPECT_NEAR(Vector3::Dot(tangent, normal), 0.0f, 1e-4f);
}

}  // namespace
