/*
 * Puts a running client through scripts, taps, waits and log checks, then asserts what the driver
 * reports of it. The fixture's tests act on one shared driver in their own process. The others
 * build their driver, or change the content it shows, inside jobs that run apart and hand back
 * lists of strings, so clock, random state and overlaid templates stay out of the parent, which
 * compares the lists.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "battle/query/battle_helper.h"
#include "config/enums/item_type.h"
#include "core/game_const.h"
#include "engine/assets/content_dir.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/io/files.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tools/drive/gallery.h"
#include "tools/drive/isolated.h"
#include "tools/drive/script.h"

namespace wk::drive {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::ThrowsMessage;

// Results keep the order of the jobs, so callers index them or match them one by one.
std::vector<Faults> RunEach(const std::vector<std::function<Faults()>>& jobs) {
    return RunIsolated(jobs, 3, std::chrono::minutes(5));
}

TEST_F(ClientTest, AScriptStopsAtTheLineThatFails) {
    GameConst::IsAutoLogin = false;
    driver.WaitFor(WindowModel::LoginView);
    const std::pair<const char*, const char*> cases[] = {
        {"# a comment\n\nadvance 0.1\nfly away", "line 4: fly away: no such command"},
        {"tap", "usage: tap TARGET"},
        {"tap a b", "usage: tap TARGET"},
        {"advance soon", "'soon' is not a number"},
        {"wait NoSuchView", "no window called NoSuchView"},
        {"wait ChangeNameView 0.1", "timed out waiting for ChangeNameView"},
        {"expect \"not on screen\" 0.1", "the text \"not on screen\""},
        {"tap Nowhere/btn", "nothing visible is called"},
        {"tap serverInfoContent\nwait SplitServerSelectPopView\nadvance 1\ntap btnLogin", "line 4: tap btnLogin: "},
    };
    for (const auto& [text, message] : cases) {
        std::stringstream script(text), out;
        EXPECT_THAT([&] { RunScript(driver, script, out); }, ThrowsMessage<Failure>(HasSubstr(message)));
    }
}

TEST_F(ClientTest, OnlyAnnouncedErrorsAreInOrder) {
    EngineLog::Error("a surprise");
    EXPECT_THAT([&] { driver.CheckLog(); }, ThrowsMessage<Failure>(HasSubstr("a surprise")));
    // An announcement is owed: Finish throws while no logged error holds its text. The error
    // logged at the end pays it, so nothing is left owing when the test is over.
    driver.ExpectError("announced");
    EXPECT_THAT([&] { driver.Finish(); }, ThrowsMessage<Failure>(HasSubstr("no error containing")));
    EngineLog::Error("this was announced");
}

TEST_F(ClientTest, SettledHandsRestOnlyUntilTheScreenStopsChanging) {
    EnterLobby();
    driver.SettleAfterGestures(true);
    // Counted from after the lobby is up, so that the login's frames stay out of the bound: two
    // full rests would take 18 frames, and the strict comparison fails unless a tap rested for
    // less.
    const int64_t start = Time::FrameCount();
    driver.Tap("菜单");
    EXPECT_TRUE(driver.IsOpen(WindowModel::LobbyIconContainView));
    driver.Tap("公告");
    EXPECT_TRUE(driver.IsOpen(WindowModel::CommonSysNoticePopView));
    // A tap that rests its full reaction time takes nine frames.
    EXPECT_LT(Time::FrameCount() - start, 2 * 9);
}

// The demo's gunship flies in time, as a battle plays, so hands that roam the game keep a player's pace in it.
TEST_F(ClientTest, TheDemosFlightIsAFightAsABattleIs) {
    EnterLobby();
    EXPECT_FALSE(driver.InAFight());
    BattleHelper::EnterPvpTestScene(false);
    driver.WaitFor(WindowModel::UIPVPBattleMainKORBView);
    // The battle's view can be open while the loading view still covers it, so both are waited for
    // before asking.
    driver.WaitForClosed(WindowModel::UICommonLoadingView);
    EXPECT_TRUE(driver.InAFight());
}

TEST(DriverTest, ARunRepeatsExactly) {
    const auto play = [] {
        Driver driver;
        driver.Server().EditPlayer(MakeVeteran);
        driver.Login();
        // The next random number differs if the runs drew unequally often, even where the screens
        // look alike.
        return Faults{fmt::format("{} {} {}", Time::FrameCount(), Time::UtcMilliseconds(), Random::Global().Next()),
                      driver.Tree()};
    };
    const auto runs = RunEach({play, play});
    // A job that crashes or throws returns a single fault, and two runs that failed alike would
    // compare equal below; two entries prove that both strings were made.
    ASSERT_EQ(runs[0].size(), 2u) << testing::PrintToString(runs[0]);
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(DriverTest, TheCalendarStartsWhereItIsTold) {
    // One instant in three spellings: 12:00 at +08:00 is 04:00 UTC, and 23:30 at -04:30 is 28:00,
    // which is 04:00 on the next day.
    EXPECT_EQ(ParseClockStart("2025-06-11T04:00:00Z"), kDefaultClockStart);
    EXPECT_EQ(ParseClockStart("2025-06-11T12:00:00+08:00"), kDefaultClockStart);
    EXPECT_EQ(ParseClockStart("2025-06-10T23:30:00-04:30"), kDefaultClockStart);
    EXPECT_EQ(ClockStartText(kDefaultClockStart), "2025-06-11T04:00:00Z");
    EXPECT_EQ(ClockStartText(ParseClockStart("2024-02-29T23:59:59+00:00").value()), "2024-02-29T23:59:59Z");
    // Each string breaks one rule, such as a missing zone, a leap day in 2025 or text after the
    // zone.
    for (const char* bad : {"", "2025-06-11", "2025-06-11T04:00:00", "2025-06-11 04:00:00Z", "2025-02-29T00:00:00Z",
                            "2025-06-11T24:00:00Z", "2025-06-11T04:00:00+8", "2025-06-11T04:00:00+24:00",
                            "2025-06-11T04:00:00Zx", "20x5-06-11T04:00:00Z"}) {
        EXPECT_EQ(ParseClockStart(bad), std::nullopt) << bad;
    }

    const int64_t start = ParseClockStart("2031-12-31T15:00:00Z").value();
    const auto runs = RunEach({[start] {
        Driver driver({.clockStart = start});
        driver.Login();
        return Faults{std::to_string(Time::UtcMilliseconds() - start), ReplayOptions({.seed = 7, .clockStart = start})};
    }});
    ASSERT_EQ(runs[0].size(), 2u) << testing::PrintToString(runs[0]);
    // Login moves the clock on from the given start, so a little time may have passed, but under a
    // minute and never less than none.
    EXPECT_LT(std::stoll(runs[0][0]), 60'000);
    EXPECT_GE(std::stoll(runs[0][0]), 0);
    EXPECT_EQ(runs[0][1], "--seed 7 --clock-start 2031-12-31T15:00:00Z");
    EXPECT_EQ(ReplayOptions({.seed = 9811, .clockStart = start, .platform = EPlatformType::QQGame}),
              "--seed 9811 --clock-start 2031-12-31T15:00:00Z --platform QQGame");
    EXPECT_EQ(ReplayOptions({.server = "ws://127.0.0.1:9000", .seed = 3, .clockStart = start}),
              "--seed 3 --server ws://127.0.0.1:9000")
        << "another server keeps the machine's calendar";
}

/// Shows the login view with one piece of its template replaced.
std::function<Faults()> LoginViewWith(std::string from, std::string to) {
    return [=] {
        const std::string path = "templates/UI/Prefab/Login/LoginView.xml";
        std::string xml = ContentDir::Read(path).value();
        // The last match is the one replaced, so for "</" the new markup becomes the root's last
        // child. The text must occur in the template: with no match, replace throws out_of_range.
        xml.replace(xml.rfind(from), from.size(), to);
        const auto shadow = Files::DataDir() / "shadow";
        std::filesystem::create_directories((shadow / path).parent_path());
        Files::WriteAtomic(shadow / path, xml);
        // The changed copy must be written and overlaid before the entry is shown; the template
        // that was read stays as it is.
        ContentDir::Overlay(shadow);
        return ShowEntry({.view = WindowModel::LoginView, .start = Start::LoginScreen}, {}, {});
    };
}

TEST(GalleryTest, FailsOnABrokenTemplate) {
    const auto reports = [](const char* fault) { return Contains(HasSubstr(fault)); };
    // The first job replaces text with itself: it proves that the untouched view passes, so the
    // other faults come from the changes.
    EXPECT_THAT(
        RunEach({
            LoginViewWith("</", "</"),
            LoginViewWith("</", "<Txet/></"),
            LoginViewWith("\"btnLogin\"", "\"btnLogon\""),
            LoginViewWith("</", R"(<Image anchor="top" size="9" sprite="Assets/no/such.png"/></)"),
            LoginViewWith("</", R"(<Box anchor="fill" bg="red"/></)"),
        }),
        ElementsAre(IsEmpty(), reports("Txet"), reports("btnLogin"), reports("no/such.png"), reports("is under")));
}

/// The lobby's title bar, on an account whose stamina an entry stages at `stamina`.
std::function<Faults()> LobbyWithStamina(int stamina) {
    return [stamina] {
        const auto staged = [stamina](standin::Player& player) {
            player.Item(ToInt(EItemType::Power)).set_num(stamina);
        };
        return ShowEntry({.view = WindowModel::UIMainView, .show = [](Driver&) {}, .account = staged}, {}, {});
    };
}

// An entry's own staging, or a grant its showing lands, still may not put a bar past its cap.
TEST(GalleryTest, FindsAStaminaBarOverItsCapOnAPictureThatStagesItsAccount) {
    const auto overCap = [](const char* fault) { return Contains(HasSubstr(fault)); };
    // A bar at 30 of 30 is full, not over. Only the cap's fault is ruled out there, so another
    // fault would not fail this test.
    EXPECT_THAT(RunEach({LobbyWithStamina(30), LobbyWithStamina(90)}),
                ElementsAre(Not(overCap("over its cap")), overCap("shows 90 of power over its cap 30")));
}

}  // namespace
}  // namespace wk::drive
