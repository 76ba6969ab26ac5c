#include <gmock/gmock.h>

#include "core/ports.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "standin/feature.h"
#include "standin/features/switches.h"
#include "tests/support/client_test.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kCoin = 10101001;
constexpr int kDiamond = 10101002;
constexpr const char* kContent = "LobbyGMView/ScrollView/Viewport/Content/";

std::string At(std::string_view path) { return kContent + std::string(path); }

class LobbyGMViewTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        Server().EditPlayer([](standin::Player& player) { player.User().set_gamemangertag(1); });
        driver.Open(WindowModel::LobbyGMView);
    }
    int Sent() const { return Server().TimesHandled(md::CMD_GM); }
    /// Scrolls the rows until the control can be reached.
    void Reveal(const std::string& path) {
        for (int drag = 0; drag < 40 && !drive::ReachablePoint(drive::FindTargets(path).at(0)); ++drag) {
            driver.Drag("LobbyGMView/ScrollView", {0, 300});
            driver.Advance(0.2f);
        }
    }
    /// Puts a text in an input, as typing it over what was there would.
    void Fill(std::string_view input, const std::string& text) {
        Reveal(At(input));
        drive::FindTargets(At(input)).at(0)->Get<InputField>()->SetText(text);
    }
    void Press(std::string_view button) {
        Reveal(At(button));
        driver.Tap(At(button));
        driver.Advance(0.3f);
    }
    /// Types the command row's text and sends it; tells how many commands reached the server.
    int SendRaw(const std::string& line) {
        const int before = Sent();
        Fill("vec8_2/inputFont", line);
        Press("vec8_2/btnSet");
        return Sent() - before;
    }
    bool RowShown(std::string_view row) const { return !drive::FindTargets(At(row)).empty(); }
};

TEST_F(LobbyGMViewTest, TheRawCommandSendsItsNumberAndArgumentsAndNothingWithoutANumber) {
    const int64_t coins = ports::ItemCount(kCoin);
    EXPECT_EQ(SendRaw("1|10101001|5"), 1);
    EXPECT_EQ(ports::ItemCount(kCoin), coins + 5);
    EXPECT_TRUE(driver.Shows("成功!"));
    for (const char* unsent : {"", "abc|1", "|1"}) EXPECT_EQ(SendRaw(unsent), 0) << unsent;
}

TEST_F(LobbyGMViewTest, AnItemIsFoundByNameThenAddedAndCleared) {
    const Ref<Dropdown> items = drive::FindTargets(At("vec1/itemDropdown"))[0]->Get<Dropdown>();
    const size_t all = items->Options().size();
    Fill("vec1/inputItemName", "不存在的东西");
    driver.WaitForText("物品不存在");
    EXPECT_EQ(items->Options().size(), all);

    Fill("vec1/inputItemName", "钻石");
    ASSERT_FALSE(items->Options().empty());
    EXPECT_EQ(items->Options()[0], "钻石_10101002");
    items->Hide();
    const int64_t diamonds = ports::ItemCount(kDiamond);
    Fill("vec1/inputItemNum", "30");
    Press("vec1/btnAddItem");
    EXPECT_EQ(ports::ItemCount(kDiamond), diamonds + 30);
    Press("vec1/btnClearItem");
    EXPECT_EQ(ports::ItemCount(kDiamond), 0);

    // With nothing left, clearing sends nothing.
    const int before = Sent();
    Press("vec1/btnClearItem");
    EXPECT_EQ(Sent(), before);
    Fill("vec1/inputItemName", "");
    EXPECT_EQ(items->Options().size(), all);
}

TEST_F(LobbyGMViewTest, InputsAreCheckedBeforeAnythingIsSent) {
    struct Case {
        std::string input, button, typed, message;
    };
    const Case cases[] = {
        {"vec4/inputPassLevel", "vec4/btnSetPassLevel", "0", "关卡id异常!"},
        {"vec6/inputTaskId", "vec6/btnSetFinishTask", "-3", "任务id异常!"},
        {"vec13/InputNum", "vec13/BtnSure", "-1", "num异常!"},
        {"vec14/inputFightVal", "vec14/btnSetFightVal", "0", ""},
        {"vec6/inputTaskId", "vec6/btnSetFinishTask", "十", ""},
    };
    for (const Case& c : cases) {
        const int before = Sent();
        Fill(c.input, c.typed);
        Press(c.button);
        EXPECT_EQ(Sent(), before) << c.button;
        if (!c.message.empty()) EXPECT_TRUE(driver.Shows(c.message)) << c.button;
    }
}

TEST_F(LobbyGMViewTest, APassedLevelRisesAtOnceAndAHigherOneIsKept) {
    const int passed = LobbyPlayerDataManager::Instance().RoleInfo()->battlelevel();
    Fill("vec4/inputPassLevel", std::to_string(passed + 2));
    Press("vec4/btnSetPassLevel");
    EXPECT_EQ(LobbyPlayerDataManager::Instance().RoleInfo()->battlelevel(), passed + 2);
    Fill("vec4/inputPassLevel", "1");
    Press("vec4/btnSetPassLevel");
    EXPECT_EQ(LobbyPlayerDataManager::Instance().RoleInfo()->battlelevel(), passed + 2);
}

TEST_F(LobbyGMViewTest, ACategoryShowsItsRowsOnly) {
    driver.Tap("btnGuild");
    for (const char* row : {"vecGuild", "vec1", "vec6_2", "vec18", "vecOpenHide"}) EXPECT_TRUE(RowShown(row)) << row;
    EXPECT_FALSE(RowShown("vec4"));
    driver.Tap("btnAllFunctions");
    EXPECT_TRUE(RowShown("vec4"));
    EXPECT_FALSE(RowShown("vecGuild"));
}

TEST_F(LobbyGMViewTest, TheServerRefusesAnAccountWithoutStaffRights) {
    Server().EditPlayer([](standin::Player& player) { player.User().set_gamemangertag(0); });
    driver.ExpectError("Gm refused");
    const int64_t coins = ports::ItemCount(kCoin);
    SendRaw("1|10101001|5");
    EXPECT_TRUE(driver.Shows("没有调试权限"));
    EXPECT_EQ(ports::ItemCount(kCoin), coins);
}

TEST_F(LobbyGMViewTest, TheDemoRoadIsTurnedOnAndOffForEveryLogin) {
    const auto isOpen = [this] {
        bool open = false;
        Server().Edit([&](standin::World& world) { open = world.Shared<standin::DemoRoad>().open; });
        return open;
    };
    Press("vec0_2/btnDemoOn");
    EXPECT_TRUE(isOpen());
    // Only 0 and 1 are switches: anything else is refused and changes nothing.
    driver.ExpectError("Gm refused");
    SendRaw("56|2");
    EXPECT_TRUE(isOpen());
    Press("vec0_2/btnDemoOff");
    EXPECT_FALSE(isOpen());
}

}  // namespace
}  // namespace wk
