/*
 * Exercises the content side of the engine: manifest lookup, sprite recipes and SVG, sounds,
 * particles, animation and the opening of web addresses. Manifest patterns resolve an address to
 * an entry, and the Content cases use the same listing to paint or load what is listed. Cases that
 * depend on time move it by hand with StepFrames, so their expected counts follow from step length
 * times number of steps. LogCapture collects logged errors where a case has to show that there
 * were none, or just one.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/assets/manifest.h"
#include "engine/audio/audio_source.h"
#include "engine/base/time.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/platform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_recipe.h"
#include "engine/sprite/svg_source.h"
#include "engine/template/template.h"
#include "tests/support/log_capture.h"

namespace wk {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(Manifest, TheMostSpecificKeyWinsAndFillsInItsCaptures) {
    Manifest manifest;
    manifest.Add("Icon/*", {{"v", "any $1"}});
    manifest.Add("Icon/gem_*_*", json::parse(R"({"v": "gem $2", "variants": {"1": {"v": "first"}}})"));
    manifest.Add("Icon/gem_2_x.png", {{"v", "exact"}});
    manifest.Add("Round/*", json::parse(R"({"variants": ["Icon/even", {"use": "Icon/odd", "v": "odd $1"}]})"));
    const std::pair<const char*, const char*> cases[] = {
        {"Assets/UI/Icon/coin.png", "any coin"},
        {"UI/Icon/gem_3_big.png", "gem big"},
        {"Icon/gem_1_big", "first"},
        {"UI/Icon/gem_2_x.png", "exact"},
        {"Round/4", "any even"},
        {"Round/07", "odd 07"},
    };
    for (const auto& [address, value] : cases) EXPECT_EQ(manifest.Find(address)["v"], value) << address;
    // A pattern has to start at a whole path segment, and its star does not run across a slash.
    EXPECT_FALSE(manifest.Has("BigIcon/coin.png"));
    EXPECT_FALSE(manifest.Has("Icon/deeper/coin.png"));

    // A key can be added only once. An entry that refers to itself is accepted by Add and refused
    // when Find follows it.
    EXPECT_THROW(manifest.Add("Icon/*", {}), Error);
    manifest.Add("loop", "loop");
    EXPECT_THROW(manifest.Find("loop"), Error);
}

TEST(Manifest, SamplesAVariantEachOrTheAddressesThatAPatternNames) {
    Manifest manifest;
    manifest.Add("Icon/gem_*", json::parse(R"({"variants": {"red": {}, "blue": {}}})"));
    manifest.Add("Icon/curio_*_*",
                 json::parse(R"({"file": "c_$1_$2", "variants": [{}, {}], "samples": ["Icon/curio_2_1"]})"));
    manifest.Add("Icon/plain", {});
    // Variants with names give an address each, while a samples list stands in for the two unnamed
    // variants of curio. The result is sorted, not in the order of adding.
    EXPECT_THAT(manifest.SampleAddresses(),
                ElementsAre("Icon/curio_2_1", "Icon/gem_blue", "Icon/gem_red", "Icon/plain"));
    // The list serves sampling only and is not part of what Find hands out. Each address in it
    // must fit its own pattern, which gem_1 does not do for orb_*.
    EXPECT_FALSE(manifest.Find("Icon/curio_2_1").contains("samples"));
    EXPECT_THROW(manifest.Add("Icon/orb_*", json::parse(R"({"samples": ["Icon/gem_1"]})")), Error);
}

TEST(Sprite, AnAddressWithoutASourceIsReportedOnceAndStillDraws) {
    LogCapture log;
    const auto sprite = SpriteAtlas("Assets/Nowhere/Nowhere.spriteatlas").GetSprite("ghost");
    // Both ways of asking lead to one address and one shared sprite, which is why the log holds a
    // single error after two requests.
    EXPECT_EQ(Sprite::Find("Assets/Nowhere/ghost.png"), sprite);
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Assets/Nowhere/ghost.png")));
    EXPECT_GT(sprite->AlphaAt({0.5f, 0.5f}), 0);
    EXPECT_EQ(Sprite::Decode("not a picture"), nullptr);
}

TEST(Sprite, FaultyRecipesAreRefused) {
    // Each recipe has one thing wrong: an unknown shape, an unknown key, a character that is no
    // emoji, a size of zero, a path that climbs out of the assets, and no picture at all.
    for (const char* recipe : {R"({"shape": "blob"})", R"({"shape": "rect", "colour": "red"})", R"({"emoji": "墙"})",
                               R"({"shape": "rect", "size": 0})", R"({"file": "../../CMakeLists.txt"})", "{}"}) {
        EXPECT_THROW(ParsePicture(recipe), Error) << recipe;
    }
}

TEST(Sprite, LayersArePlacedFromTheMiddleWithYUp) {
    // Counted from the middle of the canvas, [-25, 25] is the point (0.25, 0.75) in shares of its
    // size, with y up. The radius is 0.2 of the canvas, so the two other points, each 0.5 away,
    // stay empty.
    const Sprite sprite(
        "", ParsePicture(R"({"canvas": 100, "layers": [{"shape": "circle", "size": 40, "at": [-25, 25]}]})"));
    EXPECT_EQ(sprite.AlphaAt({0.25f, 0.75f}), 1);
    EXPECT_EQ(sprite.AlphaAt({0.25f, 0.25f}), 0);
    EXPECT_EQ(sprite.AlphaAt({0.75f, 0.75f}), 0);
}

TEST(Sprite, SvgFramesCopiesAndGradientsAreDrawnAsABrowserWould) {
    // The size comes from the viewBox, 20 by 10, and not from width and height. With 3 as the last
    // argument {{0|10}} turns into 10, which puts the copied rectangle in the right half: at 2
    // pixels a unit, x = 10 is still empty and x = 30 is painted, red near the top and blue near
    // the bottom.
    const SvgSource svg = SvgSource::Prepare(R"svg(<svg width="5" height="5" viewBox="0,0,20,10"><defs>
        <linearGradient id="g" x2="0" y2="1"><stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient>
        <rect id="r" width="10" height="10"/></defs><use href="#r" x="{{0|10}}" fill="url(#g)"/></svg>)svg",
                                             3);
    EXPECT_EQ(svg.size, Vec2(20, 10));
    const Bitmap bitmap = Bitmap::FromSvg(svg.text, 40, 20).value();
    EXPECT_EQ(bitmap.At(10, 10).a, 0);
    EXPECT_GT(bitmap.At(30, 3).r, 180);
    EXPECT_GT(bitmap.At(30, 17).b, 180);
    for (const std::string body : {"<text/>", "<g>", "<use href='#b'/>"}) {
        EXPECT_THROW(SvgSource::Prepare("<svg viewBox='0 0 1 1'>" + body + "</svg>", 0), Error) << body;
    }
}

TEST(Sprite, TemplatesSetUpFlipBooksAndEmitters) {
    const auto node = Template::Parse(R"(<Node>
        <SpriteRenderer name="Body" with="FlipBook" frames="Text/#" frameCount="4" framesPerSecond="8" sortingLayer="Bottom"/>
        <ParticleSystem name="Sparks" sprites="fx/streak" burst="14" speed="4 9" lifetime="2" colors="gold red/0"/>
        <Animator name="Bob" controller="Anim/Float"/></Node>)")
                          ->Instantiate();
    // Five steps of 0.125 s at 8 frames a second move the book on by five, which wraps round its
    // four frames to 1. The particles live for 2 s, so the 14 of the burst are still there after
    // 0.625 s.
    StepFrames(5, 0.125);
    EXPECT_EQ(node->Get<SpriteRenderer>("Body")->sprite->Name(), "1");
    EXPECT_EQ(node->Get<ParticleSystem>("Sparks")->ParticleCount(), 14);
    EXPECT_GT(node->Get("Bob")->LocalPosition().y, 0);
}

TEST(Content, EveryListedSpritePaintsSomething) {
    LogCapture log;
    for (const std::string& address : ListedPictures()) {
        const Bitmap bitmap = Sprite::Find(address)->Source().paint(24, 24);
        EXPECT_TRUE(std::ranges::any_of(bitmap.pixels, &Pixel::a)) << address;
    }
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST(Content, EveryListedSoundIsAudibleButNotLoudAndEveryAnimationLoads) {
    LogCapture log;
    for (const std::string& address : Manifest::Load("sounds").SampleAddresses()) {
        // The peak is the highest positive sample and must lie between 1638 and 24575. A clip
        // needs at least one sample, since the maximum of an empty range is undefined.
        const int peak = std::ranges::max(AudioClip::Load(address)->Samples());
        EXPECT_GT(peak, INT16_MAX / 20) << address;
        EXPECT_LT(peak, INT16_MAX * 3 / 4) << address;
    }
    for (const std::string& address : Manifest::Load("animations").SampleAddresses()) AnimatorController::Load(address);
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST(AudioSource, PlayGoesOnAfterAPauseAndOutlivesItsClip) {
    // Has to be set before the device opens, because SDL reads the driver's name then. The dummy
    // driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioDevice::Open());
    const auto source = Node::Create("Source")->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("Assets/GameAssets/Audio/Reward.mp3");
    const double tenth = source->clip->Length() / 10;
    // Sound does not follow the game's clock: the clip plays on below although game time stands
    // still.
    Time::SetTimeScale(0);
    source->Play();
    // Six tenths are played, the 20 steps in the pause count for nothing, and three more make
    // nine, so the sound is still on. Two more pass the end.
    StepFrames(6, tenth);
    source->Pause();
    StepFrames(20, tenth);
    source->Play();
    // The source gives up its clip in the middle of playing, so whatever is being played has to
    // stay alive without that reference.
    source->clip = nullptr;
    StepFrames(3, tenth);
    EXPECT_TRUE(source->IsPlaying());
    StepFrames(2, tenth);
    EXPECT_FALSE(source->IsPlaying());
    AudioDevice::Close();
}

TEST(ParticleSystem, RunsItsCourseAndRestartsWithItsNodeWithoutTouchingTheGameRandom) {
    Random::Seed(7);
    // Draws from a copy of the global generator, which leaves the global one where it was. The
    // last line then draws the same number only if the system used none of its own from there.
    const uint64_t expected = Random(Random::Global()).Next();
    const auto node = Node::Create("Effect");
    const auto system = node->AttachComponent<ParticleSystem>();
    system->startDelay = 0.25f;
    system->burst = 5;
    system->rate = 8;
    // The settings are made between AttachComponent and Awaken, so they are in place when the
    // system starts.
    node->Awaken();
    StepFrames(1, 0.125);
    EXPECT_EQ(system->ParticleCount(), 0);
    // Now 0.75 s have passed, 0.5 s of them after the delay: the burst of 5 and 8 * 0.5 = 4 more.
    StepFrames(5, 0.125);
    EXPECT_EQ(system->ParticleCount(), 9);
    StepFrames(14, 0.125);
    EXPECT_FALSE(system->IsPlaying());

    node->SetActive(false);
    node->SetActive(true);
    EXPECT_TRUE(system->IsPlaying());
    // Goes past the 0.25 s delay, so the burst is out, and the 0.05 s left at a rate of 8 add no
    // particle. Play does not begin a running system afresh, and Stop ends the flow but leaves the
    // five alive.
    system->Simulate(0.3f);
    system->Play();
    system->Stop();
    StepFrames(4, 0.125);
    EXPECT_EQ(system->ParticleCount(), 5);
    EXPECT_EQ(Random::Global().Next(), expected);
}

TEST(Animator, MovesFromTheNodesOwnPoseAndGivesItBack) {
    const auto node = Node::Create("Body");
    const auto animator = node->AddComponent<Animator>();
    animator->SetController(AnimatorController::Load("Anim/Shooter"));
    node->SetLocalPosition({1, 2, 3});
    animator->Play("Fire");
    // An unknown state is ignored and Fire goes on. Its movement is added to the node's own z of
    // 3, hence 2.92 after one step.
    animator->Play("NoSuchState");
    StepFrames(1, 0.03);
    EXPECT_NEAR(node->LocalPosition().z, 2.92f, 1e-4f);
    StepFrames(10, 0.03);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // Switching the node off takes the animation's share away again, which leaves the position and
    // scale that it had before.
    node->SetActive(false);
    EXPECT_NEAR(node->LocalPosition().z, 3, 1e-4f);
    EXPECT_NEAR(node->LocalScale().y, 1, 1e-4f);
}

TEST(Platform, OpensWebAddressesOnly) {
    // Refused are another scheme, a string that a command would read as an option, an address with
    // a space, and an empty one.
    for (const char* url : {"file:///etc/passwd", "--help", "https://a b", ""})
        EXPECT_FALSE(Platform::OpenUrl(url)) << url;
    EXPECT_TRUE(Platform::OpenUrl("https://example.com/terms"));
}

}  // namespace
}  // namespace wk
