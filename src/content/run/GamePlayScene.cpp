/*
 * Puts the run scene together and connects it through the fields of a single GamePlayManager.
 * Build makes the camera and the pools, then the manager, and fills the manager with templates,
 * sounds, scenery and finally the widgets of the pages. The helpers above it each create their own
 * root objects, so the scene's hierarchy is decided here. The order matters in two places: the
 * camera must exist before the manager takes it, and the tutorial objects must be assigned before
 * the first hint is appended to them.
 */
#include "content/run/GamePlayScene.h"

#include <string>

#include "content/pages/GamePlayPages.h"
#include "content/run/RunScenery.h"
#include "content/run/RunTemplates.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "run/GamePlayManager.h"
#include "run/PoolManager.h"

namespace content::run {
namespace {

using engine::GameObject;
using engine::Vector3;

// Passengers stand on the rails' level (y 0) and board from a local height of -1.67, so their
// parents stand that much higher.
constexpr float kPassengerParentHeight = 1.67f;

// Adds one more AudioSource to the holder on each call, so a single object can carry many sources,
// each with its own clip, loop flag and volume. The defaults suit a sound that plays once at full
// volume.
engine::AudioSource* Sound(GameObject& holder, const std::string& clip, bool loop = false, float volume = 1.0f) {
  auto* source = holder.AddComponent<engine::AudioSource>();
  source->SetClip(engine::AudioClipLibrary::Get(clip));
  source->SetLoop(loop);
  source->SetVolume(volume);
  return source;
}

// Two kinds of field are filled: sources, which are components on the one "Sounds" object, and
// bare clips, which have no source of their own here. Some clips appear in both: train_unlock_1
// and gift_box_open_1 are loaded into a source and also head the list of variants.
void AddSounds(GamePlayManager& run) {
  GameObject* sounds = GameObject::Create("Sounds");
  run.coinSound = Sound(*sounds, "coin", false, 0.7f);
  run.keySound = Sound(*sounds, "key");
  run.boosterSound = Sound(*sounds, "booster");
  run.boostSound = Sound(*sounds, "boost");
  run.WinCheerSound = Sound(*sounds, "win_cheer");
  run.crashSound = Sound(*sounds, "crash");
  run.highScoreSound = Sound(*sounds, "high_score");
  run.gamePlayBgsound = Sound(*sounds, "game_play_bg", true, 0.5f);
  // Of the sources made here, this is the one put into the Music group; the others stay in the
  // group a source starts with.
  run.gamePlayBgsound->SetGroup(engine::AudioSource::Group::Music);
  run.trackShiftSound = Sound(*sounds, "track_shift");
  run.timerSound = Sound(*sounds, "timer");
  run.levelUpSound = Sound(*sounds, "level_up");
  run.starFillSound = Sound(*sounds, "star_fill");
  run.coinBlastSound = Sound(*sounds, "coin_blast");
  run.trainUnlockSound = Sound(*sounds, "train_unlock_1");
  run.GiftBoxOpenSound = Sound(*sounds, "gift_box_open_1");
  run.gamePlayBG = engine::AudioClipLibrary::Get("game_play_bg");
  run.gamePlayBonusBG = engine::AudioClipLibrary::Get("game_play_bonus_bg");
  run.coinClipPassenger = engine::AudioClipLibrary::Get("coin_passenger");
  run.coinClipGoldPassenger = engine::AudioClipLibrary::Get("coin_gold_passenger");
  run.starSound1 = engine::AudioClipLibrary::Get("star1");
  run.starSound2 = engine::AudioClipLibrary::Get("star2");
  run.starSound3 = engine::AudioClipLibrary::Get("star3");
  run.trainUnlockClips = {engine::AudioClipLibrary::Get("train_unlock_1"), engine::AudioClipLibrary::Get("train_unlock_2")};
  run.giftBoxOpenClips = {engine::AudioClipLibrary::Get("gift_box_open_1"),
                          engine::AudioClipLibrary::Get("gift_box_open_2")};
}

GameObject* CameraAndLight() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag(engine::Camera::kMainCameraTag);
  // The camera hangs 5 units up and 6.5 behind the train's starting z. With the 24 degree tilt
  // below, the centre of the view meets y 0 about 11.2 units ahead of the camera, some 4.7 beyond
  // the train's start. Changing the height, distance or angle alone moves that point.
  camera->transform().SetPosition({0.0f, 5.0f, RunTemplates::kTrainStartZ - 6.5f});
  // Looking down the railway over the train's roof.
  camera->transform().SetRotation(engine::Quaternion::Euler(24.0f, 0.0f, 0.0f));
  // Fog is complete at 150 units, well short of the far clip at 260, so distant scenery has faded
  // into the fog colour before it could be cut off.
  camera->AddComponent<engine::Camera>(engine::CameraDef{.fieldOfView = 60.0f,
                                                         .nearClip = 0.3f,
                                                         .farClip = 260.0f,
                                                         .backgroundColor = engine::Color::FromRgb(0x87c8f0),
                                                         .fog = true,
                                                         .fogColor = engine::Color::FromRgb(0xcfe6f5),
                                                         .fogStart = 45.0f,
                                                         .fogEnd = 150.0f});
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetRotation(engine::Quaternion::Euler(50.0f, -35.0f, 0.0f));
  sun->AddComponent<engine::Light>(engine::LightDef{.color = engine::Color::FromRgb(0xfff1d6),
                                                    .intensity = 1.05f,
                                                    .ambient = engine::Color::FromRgb(0x7d8896)});
  return camera;
}

// Gives the pool its templates and a separate parent for each kind of object. The obstacle and
// track parents stay at the origin, while both passenger parents are raised.
Pooling::PoolManager& Pools() {
  GameObject* holder = GameObject::Create("PoolManager");
  auto* pool = holder->AddComponent<Pooling::PoolManager>();
  pool->obstacles = RunTemplates::Obstacles();
  pool->passengers = RunTemplates::Passengers();
  pool->goldPassengers = RunTemplates::GoldPassengers();
  pool->trackCollider = RunTemplates::TrackCollider();
  pool->trackModel = RunTemplates::TrackModel();
  pool->obstaclesParent = GameObject::Create("Obstacles");
  pool->passegersParent = GameObject::Create("Passengers");
  // A passenger at local height -1.67 under this parent stands at 1.67 - 1.67 = 0, level with the
  // rails.
  pool->passegersParent->transform().SetPosition({0, kPassengerParentHeight, 0});
  pool->goldPassegersParent = GameObject::Create("GoldPassengers");
  pool->goldPassegersParent->transform().SetPosition({0, kPassengerParentHeight, 0});
  pool->tracksParent = GameObject::Create("Tracks");
  return *pool;
}

}  // namespace

void GamePlayScene::Build() {
  GameObject* camera = CameraAndLight();
  Pools();

  GameObject* manager = GameObject::Create("GamePlayManager");
  auto* run = manager->AddComponent<GamePlayManager>();
  run->tracksCreatedAtATime = kTracksCreatedAtATime;
  run->myCamera = camera;
  run->trains = RunTemplates::Trains();
  run->blasts = RunTemplates::Blasts();
  run->leftCurvedPath = RunTemplates::LeftCurvedPath();
  run->rightCurvedPath = RunTemplates::RightCurvedPath();
  // The curved pieces start on their own lanes: x 0 for the left one and one lane offset further
  // along x for the right one.
  run->leftCurvedPathPosition = {0.0f, 0.0f, 0.0f};
  run->rightCurvedPathPosition = {GamePlayManager::kLaneOffset, 0.0f, 0.0f};
  run->straightPath = GameObject::Create("StraightPath");
  run->kingPassenger = RunTemplates::KingPassenger();
  run->key = RunTemplates::Key();
  run->keyEffect = RunTemplates::KeyEffect();
  run->flag = RunTemplates::Flag();
  AddSounds(*run);

  run->themes = RunScenery::BuildThemes();
  RunScenery::BuildStartStation();
  RunScenery::BuildRoadTraffic();
  // This assignment replaces the whole list, so it has to stay ahead of the push_back below, or
  // the first hint would be lost from it.
  run->tutoObjs = RunScenery::BuildTutorialMarkers();

  GamePlayPages pages = BuildGamePlayPages();
  run->loadingPage = pages.loadingPage;
  run->helpTexts = pages.helpTexts;
  // The first hint stands from the start of the tutorial until the first switch.
  if (!pages.helpTexts.empty()) run->tutoObjs.push_back(pages.helpTexts[0]);
  run->boosterUI = pages.boosterUI;
  run->boosterImage = pages.boosterImage;
  run->magnetUI = pages.magnetUI;
  run->magnetImage = pages.magnetImage;
  run->goldCoinEffect = pages.goldCoinEffect;
  run->goldCoinEffectPlayArea = pages.goldCoinEffectPlayArea;
  run->goldCoinEffectMenu = pages.goldCoinEffectMenu;
}

}  // namespace content::run
