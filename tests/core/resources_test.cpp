/*
 * Checks pooled prefabs, battle preloading, effects and sounds on simulated frames of 0.1 seconds.
 * Loads finish and timeouts run only as frames pass, so tests call Wait between starting something
 * and looking at its outcome. On each frame the fixture's Update handler drives EffectHelper,
 * SoundManager and ResHelper. AssetStore's hold counts show whether an asset was really let go.
 * Pools and holds belong to the process, so the fixture empties the pools after each test.
 */
#include <gtest/gtest.h>

#include "config/tables/audio_setting.h"
#include "core/effect/effect_helper.h"
#include "core/ports.h"
#include "core/res/res_helper.h"
#include "core/sound/sound_manager.h"
#include "engine/assets/content_dir.h"
#include "engine/audio/audio_source.h"
#include "engine/base/time.h"
#include "engine/io/files.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "tests/support/log_capture.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

constexpr char kSpark[] = "Assets/GameAssets/Spark.prefab";
constexpr int kMusic = 9001;
constexpr int kBlip = 9002;
constexpr int kMissing = 9003;
constexpr int kNoClip = 9004;
// Past the ten seconds that an unused pool is kept.
constexpr float kPoolLifetime = 11;
constexpr char kMissingClip[] = "Assets/GameAssets/Audio/Missing.mp3";

// An `Object`, so that the frame handler it adds is skipped once the test has ended.
class Resources : public testing::Test, public Object {
protected:
    Resources() {
        std::filesystem::create_directories(Files::DataDir() / "templates");
        // The template behind kSpark. An empty node is enough, since the tests follow the instance
        // and not its looks.
        Files::WriteAtomic(Files::DataDir() / "templates/Spark.xml", "<Node/>");
        ContentDir::Overlay(Files::DataDir());
        // The 50 is the music's own volume in percent; the volume test below multiplies it in.
        AddRows(Configs::AudioSetting(), {{kMusic, "", "", 0, 50, "Assets/GameAssets/Audio/", {"LobbyMusic.mp3"}, 2},
                                          {kBlip, "", "", 500, 100, "Assets/GameAssets/Audio/", {"Click.mp3"}, 4}});
        sounds.Init(root);
        Engine::On(FramePhase::Update).Add({this, [this] {
                                                EffectHelper::OnUpdate(Time::DeltaTime());
                                                sounds.Update();
                                                ResHelper::OnUpdate();
                                            }});
    }

    // The pools outlive the test: with its instances gone they time out, and the next test starts with none.
    ~Resources() override {
        root->DestroyNow();
        ResHelper::UnloadAll();
        // The Object base is still alive while this body runs, so the Update handler keeps working
        // and the pools can time out.
        Wait(kPoolLifetime);
    }

    // Whole frames only: Wait(1.2f) steps 12 of them, and Wait(0.01f) would step none.
    static void Wait(float seconds) { StepFrames(RoundToInt(seconds * 10), 0.1); }

    Ref<Node> LoadSpark() {
        const auto load = ResHelper::LoadGameObjectAsync(kSpark, root);
        // The first load of a pool needs a frame, so the result can't be read straight after the
        // call.
        Wait(0.1f);
        return load.Result();
    }

    LogCapture log;
    const Ref<Node> root = Node::Create("Root");
    SoundManager& sounds = SoundManager::Instance();
};

TEST_F(Resources, AWarmPoolAnswersInsideTheCallAndHandsAnInstanceOutOnce) {
    const Ref<Node> first = LoadSpark();
    // Given back twice on purpose. If the second time counted, the two loads below would both
    // receive this node.
    for (int i = 0; i < 2; ++i) ResHelper::RecycleGameObject(kSpark, first);
    EXPECT_FALSE(first->ActiveInHierarchy());
    // No frame passes before Result, so a pooled instance must be ready when the call returns. The
    // next load finds the pool empty and makes a new node from the same asset, which is why the
    // hold count stays at 1.
    EXPECT_EQ(ResHelper::LoadGameObjectAsync(kSpark, root).Result(), first);
    EXPECT_NE(ResHelper::LoadGameObjectAsync(kSpark, root).Result(), first);
    EXPECT_EQ(AssetStore::HoldCount(kSpark), 1);
}

TEST_F(Resources, AReleasedPoolGoesTenSecondsAfterItsLastUse) {
    const Ref<Node> spark = LoadSpark();
    // The spark is still handed out, so neither this nor UnloadAll may destroy it, even after 11
    // seconds.
    ResHelper::UnloadAsset(kSpark);
    Wait(11);
    ResHelper::UnloadAll();
    EXPECT_TRUE(ResHelper::RecycleGameObject(kSpark, spark));
    // The ten seconds count from the recycling just above: the spark is alive after 9 and gone
    // after 11.
    Wait(9);
    EXPECT_TRUE(spark);
    Wait(2);
    EXPECT_FALSE(spark);
    EXPECT_EQ(AssetStore::HoldCount(kSpark), 0);
}

TEST_F(Resources, AnInstanceDestroyedWithItsViewCountsAsGivenBack) {
    const Ref<Node> view = Node::Create("View", root);
    const auto load = ResHelper::LoadGameObjectAsync(kSpark, view);
    Wait(0.1f);
    ASSERT_TRUE(load.Result());
    ResHelper::UnloadAsset(kSpark);
    // Takes the spark along without a RecycleGameObject call. The pool must notice by itself and
    // start its ten seconds: still held at 9.5, released by 10.5.
    view->Destroy();
    Wait(9.5f);
    EXPECT_EQ(AssetStore::HoldCount(kSpark), 1);
    Wait(1);
    EXPECT_EQ(AssetStore::HoldCount(kSpark), 0);
}

TEST_F(Resources, APoolInUseWhenAllIsUnloadedGoesOnceItsInstancesAreGone) {
    const Ref<Node> scene = Node::Create("Scene");
    const Ref<Node> spare = LoadSpark();
    const auto inUse = ResHelper::LoadGameObjectAsync(kSpark, scene);
    // One instance now lies idle and the other is in use under scene. UnloadAll must therefore
    // leave the whole pool, the idle one included, until scene is gone and the time has run out.
    ResHelper::RecycleGameObject(kSpark, spare);
    ResHelper::UnloadAll();
    EXPECT_TRUE(spare);
    scene->DestroyNow();
    Wait(11);
    EXPECT_FALSE(spare);
    EXPECT_EQ(AssetStore::HoldCount(kSpark), 0);
}

TEST_F(Resources, NothingIsLeftBehindForAParentThatWentDuringTheLoad) {
    const Ref<Node> parent = Node::Create("Parent");
    const auto load = ResHelper::LoadGameObjectAsync(kSpark, parent);
    // The parent goes after the call but before the frame that finishes the load, so the result
    // must be empty and not a node without a place in the scene.
    parent->DestroyNow();
    Wait(0.1f);
    EXPECT_FALSE(load.Result());
}

TEST_F(Resources, ABattlePreloadsItsAssetsAndKeepsTheMonsterAtlases) {
    constexpr char kEarlyAtlas[] = "Assets/Art/Monster/ZombieEP1_10.spriteatlas";
    constexpr char kShadowAtlas[] = "Assets/Art/Monster/ZombieShadow.spriteatlas";
    // Whether the first levels' atlas is held at each step: first in an early battle, last in any other.
    const std::pair<bool, std::vector<int>> cases[] = {{true, {1, 1, 1, 1, 1, 1}}, {false, {1, 1, 1, 1, 1, 1, 2}}};
    // Each report notes the atlas's holds, so the list's length is also the number of steps: 6 in
    // an early battle, 7 otherwise. The first battle leaves its hold behind, which is why the
    // second starts at 1 and reaches 2 only when its last step adds another.
    for (const auto& [early, earlyAtlasHolds] : cases) {
        ResHelper::IsEarlyNormalBattle.Bind([early] { return early; });
        std::vector<int> holds;
        std::vector<float> progress;
        const auto load = ResHelper::LoadBattleRes([&](float done) {
            holds.push_back(AssetStore::HoldCount(kEarlyAtlas));
            progress.push_back(done);
        });
        Wait(0.1f);
        ASSERT_TRUE(load.IsCompleted());
        EXPECT_EQ(holds, earlyAtlasHolds);
        // Progress moves in equal parts, so the first report is 1/6 or 1/7.
        EXPECT_FLOAT_EQ(progress.front(), 1.f / static_cast<float>(earlyAtlasHolds.size()));
        EXPECT_FLOAT_EQ(progress.back(), 1);
        ResHelper::UnLoadBattleRes();
        // An ordinary battle asset is fully released here, unlike the monster atlases.
        EXPECT_EQ(AssetStore::HoldCount("Assets/GameAssets/Audio/Kill.mp3"), 0);
    }
    // Even a direct unload is turned down for this atlas: both holds stay, one from each battle,
    // and the refusal is logged.
    ResHelper::UnloadAsset(kShadowAtlas);
    EXPECT_EQ(AssetStore::HoldCount(kShadowAtlas), 2);
    ASSERT_FALSE(log.all.empty());
    EXPECT_EQ(log.all.back(), std::string("[不释放] ") + kShadowAtlas);
}

TEST_F(Resources, AnEffectIsPlacedAndLivesOnScaledTime) {
    const auto effect = EffectHelper::PlayEffectByFull(
        kSpark, {.parent = root, .position = {1, 2, 0}, .lifeTime = 1000, .layer = ELayer::Hero});
    // With time stopped, two seconds of frames don't use up the effect's life. Once the scale is 1
    // again, a lifeTime of 1000 ends within 1.2 seconds, as it counts milliseconds.
    Time::SetTimeScale(0);
    Wait(2);
    EXPECT_EQ(effect->EffectObj()->LocalPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(effect->EffectObj()->Layer(), 8);
    Time::SetTimeScale(1);
    Wait(1.2f);
    EXPECT_TRUE(effect->HasClear());
    EXPECT_FALSE(root->Find("Spark"));
}

TEST_F(Resources, BurstsShareOneInstanceWhereverTheyAreShownAndOtherEffectsPlayAlone) {
    Files::WriteAtomic(Files::DataDir() / "templates/Pop.xml", R"(<Node>
        <ParticleSystem burst="2" lifetime="0.5"/>
        <Node position="0 -1 0"><ParticleSystem burst="1" startDelay="0.2" lifetime="0.5"/></Node>
    </Node>)");
    Files::WriteAtomic(Files::DataDir() / "templates/Glow.xml",
                       R"(<ParticleSystem loop="true" rate="10" lifetime="0.5"/>)");
    const std::string pop = "Assets/GameAssets/Pop.prefab", glow = "Assets/GameAssets/Glow.prefab";
    EffectHelper::PlayBurst(pop, {5, 0, 0}, 1000);
    Wait(0.1f);
    // Counted after the first burst has loaded, so the shared instance is already included and ten
    // more bursts must add no node.
    const int nodes = Scene::NodeCount();
    for (int i = 0; i < 10; ++i) EffectHelper::PlayBurst(pop, {-5, static_cast<float>(i), 0}, 1000);
    EXPECT_EQ(Scene::NodeCount(), nodes);

    std::vector<Ref<ParticleSystem>> systems;
    // PlayBurst is given no parent, so the whole scene is searched and not just the fixture's
    // root.
    for (const Ref<Node>& top : Scene::Roots())
        std::ranges::copy(top->GetComponentsInChildren<ParticleSystem>(), std::back_inserter(systems));
    ASSERT_EQ(systems.size(), 2u);
    // Eleven bursts in all: 11 * 2 = 22 here and 11 * 1 = 11 in the child. The child's particles
    // count although their 0.2 second delay hasn't passed, and 0.1 seconds is too short for the
    // first burst to have died.
    EXPECT_EQ(systems[0]->ParticleCount(), 22);
    EXPECT_EQ(systems[1]->ParticleCount(), 11);
    Wait(1);
    EXPECT_EQ(systems[0]->ParticleCount() + systems[1]->ParticleCount(), 0);

    // A looping system never finishes by itself, so these two plays can't share an instance and
    // add a node each. Their 300 milliseconds outlast the wait below.
    EffectHelper::PlayBurst(glow, {0, 0, 0}, 300);
    EffectHelper::PlayBurst(glow, {0, 0, 0}, 300);
    Wait(0.1f);
    EXPECT_EQ(Scene::NodeCount(), nodes + 2);
}

TEST_F(Resources, AnEffectClearedWhileLoadingNeverShows) {
    // Recycled before any frame has run, while the prefab is still loading. The callback, the node
    // and the sound must then all stay away.
    EffectHelper::RecyleEffect(
        EffectHelper::PlayEffectAsync(kSpark, {.parent = root, .audioId = kBlip}, [] { ADD_FAILURE(); }));
    Wait(0.2f);
    EXPECT_FALSE(root->Find("Spark"));
    EXPECT_FALSE(sounds.CheckSoundPlayByAudioId(kBlip));
}

TEST_F(Resources, AnEndedEffectsHandleCannotStopALaterSound) {
    const auto effect = EffectHelper::PlayEffectByFull(kSpark, {.parent = root, .audioId = kBlip});
    Wait(1);
    sounds.PlayBGM(kMusic);
    Wait(0.1f);
    // The blip is over and its source may already serve the music. The effect still belongs to the
    // old sound, so recycling it must not reach whatever plays there now.
    EffectHelper::RecyleEffect(effect);
    EXPECT_TRUE(sounds.CheckSoundPlayByAudioId(kMusic));
}

TEST_F(Resources, ALateClipLeavesTheNextSoundOnItsSourceAlone) {
    // Stopped before its clip has arrived. The update frees the source, the music takes it, and
    // the blip's clip may still turn up afterwards; it must not replace the music.
    sounds.StopSound(sounds.PlaySound(kBlip));
    sounds.Update();
    sounds.PlayBGM(kMusic);
    Wait(0.1f);
    // Asking for the same music again must keep it playing with no frame in between and without
    // taking a second source.
    sounds.PlayBGM(kMusic);
    EXPECT_TRUE(sounds.CheckSoundPlayByAudioId(kMusic));
    EXPECT_EQ(root->GetComponentsInChildren<AudioSource>().size(), 1u);
}

TEST_F(Resources, AFewSourcesOutliveABurstOfSounds) {
    const int before = Scene::NodeCount();
    const auto burst = [this, before] {
        // The last false lets the same sound repeat at once; with the default, a quick repeat is
        // refused. Ten sounds at a time need more sources than are kept, so the surplus must go
        // once they end.
        for (int i = 0; i < 10; ++i) sounds.PlaySound(kBlip, 0, false, false);
        Wait(1);
        return Scene::NodeCount() - before;
    };
    const int kept = burst();
    EXPECT_LT(kept, 10);
    // An equal count after the second burst shows that the kept sources are reused and don't pile
    // up.
    EXPECT_EQ(burst(), kept);
}

TEST_F(Resources, RepeatsAndSecondInstancesAreRefused) {
    // A handle of 0 means the play was refused. With true as the third argument, a sound may not
    // start while it is still playing: refused after 0.3 seconds, accepted after 0.8.
    EXPECT_NE(sounds.PlaySound(kBlip, 0, true), 0);
    EXPECT_EQ(sounds.PlaySound(kBlip), 0);
    Wait(0.3f);
    EXPECT_EQ(sounds.PlaySound(kBlip, 0, true), 0);
    Wait(0.5f);
    EXPECT_NE(sounds.PlaySound(kBlip, 0, true), 0);
    EXPECT_EQ(sounds.PlaySound(424242), 0);
    AddRows(Configs::AudioSetting(), {{kNoClip, "", "", 500, 100, "", {""}, 4}});
    EXPECT_EQ(sounds.PlaySound(kNoClip), 0) << "an empty clip address";
}

TEST_F(Resources, APauseHoldsASoundThatIsLoadingOrDelayed) {
    // With no delay the pause catches the sound while its clip loads; with 0.5 it catches the
    // delay running.
    for (const float delay : {0.f, 0.5f}) {
        const int handle = sounds.PlaySound(kBlip, delay);
        sounds.PauseSounds(ESoundVolumeType::SFX);
        Wait(2);
        EXPECT_FALSE(sounds.CheckSoundPlayByAudioId(kBlip));
        sounds.ResumeSound(handle);
        // The two paused seconds don't count towards the delay. Without one the sound plays as
        // soon as it is resumed, while the delayed one still has to wait.
        EXPECT_EQ(sounds.CheckSoundPlayByAudioId(kBlip), delay == 0);
        Wait(delay + 0.2f);
        EXPECT_TRUE(sounds.CheckSoundPlayByAudioId(kBlip));
        // Lets this sound end, or the next round would find it still playing.
        Wait(1);
    }
}

TEST_F(Resources, AClipThatCannotLoadEndsItsPlayAndItsHold) {
    AddRows(Configs::AudioSetting(), {{kMissing, "", "", 500, 100, "Assets/GameAssets/Audio/", {"Missing.mp3"}, 4}});
    // The handle is given out before the clip is known to be missing. The failure comes during the
    // wait, which must log it, drop the asset's hold and free the sound for another play.
    EXPECT_NE(sounds.PlaySound(kMissing, 0, true, false), 0);
    Wait(0.2f);
    EXPECT_FALSE(log.errors.empty());
    EXPECT_EQ(AssetStore::HoldCount(kMissingClip), 0);
    EXPECT_NE(sounds.PlaySound(kMissing, 0, true, false), 0) << "the failed play still holds its single instance";
}

TEST_F(Resources, VolumesMultiplyAndAreStored) {
    sounds.PlayBGM(kMusic);
    sounds.SetSoundVolume(ESoundVolumeType::Music, 0.5f);
    sounds.SetSoundVolume(ESoundVolumeType::Main, 0.8f);
    // 0.5 from the table * 0.5 for music * 0.8 for main = 0.2. What is stored below is the music
    // setting alone, not the product.
    EXPECT_FLOAT_EQ(root->Get("MusicSoundRoot")->GetComponentInChildren<AudioSource>()->Volume(), 0.2f);
    EXPECT_EQ(ports::GetLocalStorage("Setting_Volume_Music", "", false), "0.5");
}

TEST_F(Resources, ABadStoredVolumeIsLoggedAndNotUsed) {
    // (stored text, volume it starts at, a warning is logged)
    const std::tuple<std::string, float, bool> cases[] = {{"0.3", 0.3f, false}, {"0", 0, false},  {"1", 1, false},
                                                          {"-0.5", 1, true},    {"1.5", 1, true}, {"nan", 0, true},
                                                          {"loud", 0, true},    {"", 1, false}};
    // Numbers outside 0 to 1 start at 1, while "nan" and "loud" start at 0; both kinds log one
    // warning. The bounds 0 and 1 themselves are accepted.
    for (const auto& [stored, volume, warned] : cases) {
        ports::SetLocalStorage("Setting_Volume_Music", stored, false);
        LogCapture heard;
        // A new manager for each case, because the stored text is read in Init and the fixture's
        // own manager has already been through it.
        SoundManager fresh;
        fresh.Init(Node::Create("SoundRoot"));
        EXPECT_FLOAT_EQ(fresh.GetSoundVolume(ESoundVolumeType::Music), volume) << stored;
        EXPECT_FLOAT_EQ(fresh.GetSoundVolume(ESoundVolumeType::Main), 1) << stored;
        EXPECT_EQ(heard.warnings.size(), warned ? 1u : 0u) << stored;
    }
}

TEST_F(Resources, EveryRowOfTheSoundTableHasItsClips) {
    for (const auto& row : Configs::AudioSetting()) {
        // The address is SoundUrl joined directly to the file name, so a folder in the table needs
        // its closing slash. A failure names the row's Id.
        for (const std::string& file : row.SoundUrls) EXPECT_NO_THROW(AudioClip::Load(row.SoundUrl + file)) << row.Id;
    }
}

}  // namespace
}  // namespace wk
