/*
 * Checks when observers get their text: at once when shown outside a scene load, at the end of the
 * load when their scene is being built, and again on a language change. The fixture registers a
 * scene whose build step calls the replaceable function built, loads it once and empties the log.
 * RecordingObserver appends to that log, so the expected vectors check the order and the number of
 * labellings as well as the texts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LanguageTestSupport.h"
#include "localisation/ImageObserver.h"
#include "localisation/UITextObserver.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using language_test::LanguageTest;
using language_test::RecordingObserver;

// The start scene's lasting objects (reader, handler, one observer), with the run scene
// loaded once so that no load is pending.
class ObserverTest : public LanguageTest {
 protected:
  ObserverTest() {
    // The lambda looks up built at each load, so a test can assign a new function after the scene
    // is registered.
    run.engine().RegisterScene({"GamePlayScene", 2, [this] { built(); }});
    MakeReader();
    handler = engine::GameObject::Create("Language")->AddComponent<LanguageHandler>();
    // The handler has to outlive the scene loads that the tests trigger.
    engine::DontDestroyOnLoad(&handler->gameObject());
    engine::SceneManager::LoadScene("GamePlayScene");
    run.Frames(1);
    log.clear();
  }

  LanguageHandler* handler = nullptr;
  // Starts as a function that does nothing, because calling an empty std::function throws.
  std::function<void()> built = [] {};
};

TEST_F(ObserverTest, AnObserverShownAfterTheLoadIsLabelledAtOnce) {
  MakeObserver("title", "Play");
  EXPECT_EQ(log, (std::vector<std::string>{"title=Play"}));
}

TEST_F(ObserverTest, ObserversOfALoadingSceneAreLabelledOnceWhenTheLoadCompletes) {
  MakeObserver("shown", "Play");
  // Without this the load would remove the observer along with the old scene, and only "made"
  // would be labelled.
  engine::DontDestroyOnLoad(engine::GameObject::Find("shown"));
  handler->SetLanguageIndex(1);
  log.clear();

  std::vector<std::string> seenDuringBuild;
  built = [&] {
    MakeObserver("made", "Home");
    // Copies the log in the middle of the build, right after an observer was shown. An empty copy
    // proves that the labelling waits for the end of the load.
    seenDuringBuild = log;
  };
  engine::SceneManager::LoadScene("GamePlayScene");
  run.Frames(1);

  EXPECT_TRUE(seenDuringBuild.empty());
  EXPECT_EQ(log, (std::vector<std::string>{"shown=Spielen", "made=Start"}));
  // While this flag is set observers are not labelled on being shown, so it has to drop once the
  // load is complete.
  EXPECT_FALSE(LanguageHandler::isSceneLoading);
}

TEST_F(ObserverTest, AnAsyncLoadLabelsItsObserversOnlyWhenItCompletes) {
  built = [&] { MakeObserver("made", "Play"); };
  auto operation = engine::SceneManager::LoadSceneAsync("GamePlayScene");
  run.Frames(1);
  EXPECT_TRUE(log.empty());
  run.Frames(60);
  ASSERT_TRUE(operation->isDone());
  EXPECT_EQ(log, (std::vector<std::string>{"made=Play"}));
}

TEST_F(ObserverTest, ChangingTheLanguageRelabelsEveryShownObserverInOrder) {
  MakeObserver("first", "Play");
  MakeObserver("second", "Home");
  RecordingObserver& hidden = MakeObserver("hidden", "Play");
  // Hiding an observer takes it off the handler's list, so the change below reaches two of the
  // three.
  hidden.gameObject().SetActive(false);
  log.clear();

  handler->SetLanguageIndex(2);
  // French has an empty cell for Home, so "second" is labelled with an empty text instead of being
  // passed over.
  EXPECT_EQ(log, (std::vector<std::string>{"first=Jouer", "second="}));
  EXPECT_EQ(LanguageHandler::observers.size(), 2u);
}

TEST_F(ObserverTest, AnObserverShownAgainAfterALanguageChangeTakesTheNewText) {
  RecordingObserver& label = MakeObserver("label", "Play");
  label.gameObject().SetActive(false);
  handler->SetLanguageIndex(1);
  log.clear();

  label.gameObject().SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"label=Spielen"}));
}

TEST_F(ObserverTest, ADestroyedObserverIsNoLongerLabelled) {
  RecordingObserver& label = MakeObserver("label", "Play");
  engine::Destroy(&label.gameObject());
  // The destruction needs a frame to take effect before the list is checked.
  run.Frames(1);
  log.clear();
  handler->SetLanguageIndex(1);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(LanguageHandler::observers.empty());
}

TEST_F(ObserverTest, UITextObserverLabelsTheTextOnItsOwnObject) {
  auto* object = engine::GameObject::Create("label");
  object->SetActive(false);
  auto* text = object->AddComponent<engine::Text>();
  // No target is wired: the observer has to find the Text on its own object. The object is
  // inactive so that the key is set before the first labelling.
  object->AddComponent<UITextObserver>()->key = "Play";
  // Changed while the label is hidden, so it must pick up German when shown.
  handler->SetLanguageIndex(1);
  object->SetActive(true);
  EXPECT_EQ(text->text(), "Spielen");
  handler->SetLanguageIndex(2);
  EXPECT_EQ(text->text(), "Jouer");
}

TEST_F(ObserverTest, ImageObserverShowsTheCurrentLanguagesPictureWhateverItsKey) {
  auto* object = engine::GameObject::Create("badge");
  object->SetActive(false);
  auto* image = object->AddComponent<engine::Image>();
  auto* observer = object->AddComponent<ImageObserver>();
  // The picture is chosen by language index, so a key that the table lacks must not stop it.
  observer->key = "No Such Key";
  observer->targetImg = image;
  observer->sourceSprites = {"en.png", "de.png", "fr.png"};
  object->SetActive(true);
  EXPECT_EQ(image->sprite(), "en.png");

  handler->SetLanguageIndex(2);
  EXPECT_EQ(image->sprite(), "fr.png");
  // A language the scene has no picture for shows the first language's.
  handler->SetLanguageIndex(7);
  EXPECT_EQ(image->sprite(), "en.png");
}

}  // namespace
