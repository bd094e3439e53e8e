/*
 * Checks the observers that write to text meshes and sprite renderers in the world. The fixture
 * loads the small table and lets the handler finish its start-up. Each test then wires one or two
 * observers and changes the language through the handler, which is what delivers the text or
 * picture.
 */
#include <string>

#include <gtest/gtest.h>

#include "LanguageTestSupport.h"
#include "localisation/SpriteeObserver.h"
#include "localisation/TextObserver.h"
#include "localisation/UITextObserver.h"
#include "localisation/UITextObserver3D.h"
#include "platform/graphics/SpriteRenderer.h"
#include "platform/graphics/TextMesh.h"

namespace {

using language_test::LanguageTest;

// Observers of texts and sprites drawn in the world, labelled by a language change.
class WorldObserverTest : public LanguageTest {
 protected:
  WorldObserverTest() {
    MakeReader();
    handler = engine::GameObject::Create("Language")->AddComponent<LanguageHandler>();
    run.Frames(1);
  }
  template <typename T>
  T* Add(engine::GameObject* object, const char* key) {
    // The object is active, so the observer is shown before its key is set. The key therefore
    // counts only from the next language change, and a test must make one before it checks the
    // text.
    T* observer = object->AddComponent<T>();
    observer->key = key;
    return observer;
  }
  LanguageHandler* handler = nullptr;
};

TEST_F(WorldObserverTest, TextMeshObserversSetTheirMeshesText) {
  auto* sign = engine::GameObject::Create("sign");
  auto* mesh = sign->AddComponent<engine::TextMesh>();
  // Observer and mesh sit on different objects, so the text can arrive only through textHolder.
  Add<TextObserver>(engine::GameObject::Create("a"), "Play")->textHolder = mesh;
  auto* other = engine::GameObject::Create("board")->AddComponent<engine::TextMesh>();
  Add<UITextObserver3D>(engine::GameObject::Create("b"), "Home")->textHolder = other;
  handler->SetLanguageIndex(1);
  EXPECT_EQ(mesh->text(), "Spielen");
  EXPECT_EQ(other->text(), "Start");
}

TEST_F(WorldObserverTest, UITextObserverFallsBackToTheMeshOnItsOwnObject) {
  auto* object = engine::GameObject::Create("label");
  auto* mesh = object->AddComponent<engine::TextMesh>();
  // textHolder is left unset, which makes the observer look for a mesh on its own object.
  Add<UITextObserver>(object, "Play");
  handler->SetLanguageIndex(2);
  EXPECT_EQ(mesh->text(), "Jouer");
}

TEST_F(WorldObserverTest, SpriteObserverShowsTheCurrentLanguagesPicture) {
  auto* renderer = engine::GameObject::Create("poster")->AddComponent<engine::SpriteRenderer>();
  auto* observer = Add<SpriteeObserver>(engine::GameObject::Create("o"), "");
  observer->targetImg = renderer;
  observer->sourceSprites = {"en.png", "de.png", "fr.png"};
  handler->SetLanguageIndex(1);
  // The language index picks the picture: index 1 takes the second entry of sourceSprites.
  EXPECT_EQ(renderer->sprite(), "de.png");
}

}  // namespace
