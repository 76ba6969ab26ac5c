/*
 * Checks that GameConst::OnInit reads ClientConfig.json afresh on each call, and that
 * GetServerIPIndex gives the first match or -1. Settings reach GameConst through a real file that
 * is written to the data directory and laid over the content, so ShipSettings has to run before
 * OnInit.
 */
#include "core/game_const.h"

#include <gtest/gtest.h>

#include "engine/assets/content_dir.h"
#include "engine/io/files.h"

namespace wk {
namespace {

void ShipSettings(const std::string& json) {
    Files::WriteAtomic(Files::DataDir() / "ClientConfig.json", json);
    ContentDir::Overlay(Files::DataDir());
}

TEST(GameConst, EachStartReadsTheSettingsAgainAndAKeyLeftOutTakesTheBuildsDefault) {
    ShipSettings(R"({"codeVersion": "2.3.0", "clientType": "Release", "terminalAPI": "http://login.test"})");
    GameConst::OnInit();
    EXPECT_EQ(GameConst::CodeVersion, "2.3.0");
    EXPECT_EQ(GameConst::ResVersion, "a1");
    EXPECT_EQ(GameConst::ClientType, EBuildType::Release);
    EXPECT_EQ(GameConst::PlatformType, EPlatformType::Test);
    EXPECT_TRUE(GameConst::IsInit);

    // A redirect lasts until the settings are read again.
    GameConst::ChangeTerminalAPI("http://moved.test");
    GameConst::OnInit();
    EXPECT_EQ(GameConst::TerminalAPI, "http://login.test");

    // With codeVersion and terminalAPI left out, both must return to their defaults instead of
    // keeping the values read earlier in this test.
    ShipSettings(R"({"clientType": "Release"})");
    GameConst::OnInit();
    EXPECT_EQ(GameConst::CodeVersion, "1.0.0");
    EXPECT_EQ(GameConst::TerminalAPI, GameConst::kDevelopmentTerminalAPI);
}

TEST(GameConst, AServerIsFoundByItsFirstEntry) {
    GameConst::ServerIPList = {{"a", "http://one"}, {"b", "http://two"}, {"c", "http://one"}};
    EXPECT_EQ(GameConst::GetServerIPIndex("http://one"), 0);
    EXPECT_EQ(GameConst::GetServerIPIndex("http://two"), 1);
    EXPECT_EQ(GameConst::GetServerIPIndex("http://three"), -1);
}

}  // namespace
}  // namespace wk
