/*
 * Checks log upload, event tracking, attribution and image download against a local HTTP server
 * that records each request. A test first points the service's address at that server, then starts
 * the sender and moves time and network on by hand with PassSeconds and Io::Poll. The settings,
 * log switches and managers are shared by the whole process, so the fixture puts the first two
 * back when a test ends.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "core/analytics/ga_dot_manager.h"
#include "core/analytics/ta_manager.h"
#include "core/app_events.h"
#include "core/game_const.h"
#include "core/log/log.h"
#include "core/log/log_recoder_manager.h"
#include "core/ports.h"
#include "core/res/res_helper.h"
#include "core/service_settings.h"
#include "core/util/time_utils.h"
#include "engine/io/io.h"
#include "engine/io/loopback_server.h"
#include "tests/support/log_capture.h"

namespace wk {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

/// A service that accepts and remembers every request.
class Reporting : public testing::Test {
protected:
    Reporting() { Io::SetLockstep(true); }
    // The settings and the log switches outlive the test: later tests in the process meet them as shipped.
    ~Reporting() override {
        settings = shipped;
        Log::SetLogSwitcher(true, true, true);
    }

    static void PassSeconds(float seconds) {
        // The recorder must see the new deltaTime before it runs, and the poll comes last so that
        // an upload it starts can reach the server within this call.
        TimeUtils::deltaTime = seconds;
        LogRecoderManager::OnUpdate();
        Io::Poll();
    }

    LogCapture log;
    std::vector<HttpRequest> requests;
    // Port 0 lets the system pick a free port, which url reads back, so url has to be declared
    // after the server. The server is declared after requests and so destroyed before it, which
    // keeps its handler from writing to a list that is gone.
    LoopbackServer service{0, {.onRequest = [this](const HttpRequest& request) {
                               requests.push_back(request);
                               return HttpResponse{.status = 200};
                           }}};
    const std::string url = Format("http://127.0.0.1:{0}", service.Port());
    ServiceSettings& settings = ServiceSettings::Get();
    // A copy, not a reference, taken before the test body can change anything; the destructor
    // writes it back.
    const ServiceSettings shipped = settings;
};

TEST_F(Reporting, TheShippedSettingsNameNoService) {
    EXPECT_EQ(settings.versionUrl + settings.versionUrlHW + settings.logEndpoint + settings.eventTrackingUrl +
                  settings.attributionUrl,
              "");
}

TEST_F(Reporting, ErrorsAreEscapedMergedAndPaced) {
    settings.logEndpoint = url;
    ports::Uid.Bind([] { return "u&1"; });
    Log::StartRecorder();
    Log::LogWarning("not uploaded");
    // 150 equal errors must go out as merged requests with a DistinctNum count, not one by one.
    for (int i = 0; i < 150; ++i) Log::LogError("a&b#c+%");
    PassSeconds(4.9f);
    EXPECT_TRUE(requests.empty());
    // The total is now 5.1 seconds; at 4.9 nothing had been sent.
    PassSeconds(0.2f);
    PassSeconds(1.5f);
    Log::SetLogSwitcher(false, false, false);
    Log::LogError("silenced");
    // Goes out even with all three switches off, while the LogError above doesn't. It also has to
    // wait its turn: it is absent after 4.9 seconds and there after 0.2 more.
    EngineLog::Write(LogType::Exception, "thrown", "here");
    PassSeconds(4.9f);
    ASSERT_EQ(requests.size(), 2u);
    PassSeconds(0.2f);

    EXPECT_THAT(requests[0].url, HasSubstr("/logstores/client-debug/track?APIVersion=0.6.0&PlayerID=u%261&GameName="));
    // Unescaped, the & would end the LogString parameter, the # would cut off the rest of the
    // query and the + could be read as a space.
    EXPECT_THAT(requests[0].url, EndsWith("&LogString=a%26b%23c%2B%25%0ADistinctNum%3D100%0A"));
    EXPECT_THAT(requests[1].url, EndsWith("DistinctNum%3D48%0A"));
    EXPECT_THAT(requests.at(2).url, EndsWith("&LogString=thrownhere"));
}

TEST_F(Reporting, EventsCarryTheCommonPropertiesOverTheirOwn) {
    settings.eventTrackingUrl = url;
    TAManager::init();
    TAManager::login("player");
    // The event's own max_level_id of 99 must lose to the common value, expected below as 1. The
    // byte \xFF can't occur in valid UTF-8, so a body that parses shows that one bad string
    // doesn't spoil the whole upload.
    TAManager::track(TAEvent::level_end,
                     {{"max_level_id", 99}, {"skill_damage", std::map<int, int>{{7, 70}}}, {"clan_name", "\"\xFF"}});
    // Quitting sends what has been tracked, and the poll after it carries the request to the
    // server.
    EventDispatcher::Fire(kOnApplicationQuit);
    Io::Poll();

    // The last record but one: another record follows the tracked event in the same body.
    const auto event = nlohmann::json::parse(requests.at(0).body)["records"].rbegin()[1];
    EXPECT_EQ(event["account_id"], "player");
    EXPECT_EQ(event["properties"]["max_level_id"], 1);
    EXPECT_EQ(event["properties"]["channel_id"], 999);
    // The map's int keys become strings, since JSON objects allow no other kind of key.
    EXPECT_EQ(event["properties"]["skill_damage"]["7"], 70);
}

TEST_F(Reporting, AnEventsPropertiesGoInTheOrderTheyWereGiven) {
    settings.eventTrackingUrl = url;
    TAManager::init();
    TAManager::track(TAEvent::level_end, {{"level_id", 3}, {"star_rating", 2}, {"skill_list", std::vector<int>{101}}});
    EventDispatcher::Fire(kOnApplicationQuit);
    Io::Poll();

    // ordered_json keeps the keys as they stand in the text. Plain json sorts them, which would
    // hide a wrong order.
    const auto event = nlohmann::ordered_json::parse(requests.at(0).body)["records"].rbegin()[1];
    std::vector<std::string> keys;
    for (const auto& [key, value] : event["properties"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"level_id", "star_rating", "skill_list", "max_level_id", "account_server",
                                              "channel_id"}));
}

TEST_F(Reporting, AttributionRegistersANewAccountOnceADevice) {
    settings.attributionUrl = url;
    settings.attributionTokens["TT"] = "secret";
    GameConst::PlatformType = EPlatformType::TT;
    ports::OpenId.Bind([] { return "5_abc"; });
    // The second login passes the same flag and must not register again, so two requests are all
    // that both rounds may send.
    for (int login = 0; login < 2; ++login) {
        GADotManager::init();
        GADotManager::initialize(true);
        for (int frame = 0; frame < 2; ++frame) Io::Poll();
    }
    ASSERT_EQ(requests.size(), 2u);
    // The "5_" in front of the open id is cut off before sending.
    EXPECT_THAT(requests[0].body, HasSubstr(R"("client_id":"abc")"));
    EXPECT_THAT(requests[1].body, HasSubstr("mini_program_register"));
    EXPECT_THAT(log.all, testing::Each(testing::Not(HasSubstr("secret"))));
}

TEST_F(Reporting, AnImageIsFetchedOnceForAllWhoWait) {
    int answers = 0;
    // All three calls come before the first poll, so they can share one pending download. The
    // answer has status 200 but no image data: the error is logged once, and each caller still
    // gets its callback.
    for (int i = 0; i < 3; ++i) ResHelper::LoadResByHttpAsync(url + "/broken.png", [&] { ++answers; });
    Io::Poll();
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(answers, 3);
    EXPECT_THAT(log.errors, testing::ElementsAre(HasSubstr("Error downloading image")));
}

}  // namespace
}  // namespace wk
