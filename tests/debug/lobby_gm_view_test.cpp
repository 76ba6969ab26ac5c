/*
 * Drives the LobbyGMView window the way a user does, by filling inputs, scrolling and tapping, and
 * checks what the test server receives and what the client shows. The fixture gives the account
 * its staff tag, opens the window and counts the handled CMD_GM requests. Tests compare that count
 * before and after a press, because an input that fails its check must not cause a request.
 * Effects are read from item counts, player data or the last request.
 */
#include <gmock/gmock.h>

#include <utility>

#include "config/enums/item_type.h"
#include "config/tables/artifact.h"
#include "config/tables/item_config.h"
#include "config/tables/new_gun_quality.h"
#include "config/tables/new_weapon.h"
#include "config/tables/skill_base.h"
#include "core/format.h"
#include "core/ports.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/map.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "proto/session/ctl_gm.pb.h"
#include "standin/feature.h"
#include "standin/features/artifacts.h"
#include "tests/support/client_test.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

// The tests write these ids out as digits in commands and labels: 10101001 is the coin and
// 10101002 the diamond.
constexpr int kCoin = ToInt(EItemType::Coin);
constexpr int kDiamond = ToInt(EItemType::Diamond);
/// The skill that the console leaves out of its lists.
constexpr int kUnlistedSkill = 101;
constexpr const char* kContent = "LobbyGMView/ScrollView/Viewport/Content/";

std::string At(std::string_view path) { return kContent + std::string(path); }

class LobbyGMViewTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // The server asks for this tag: with 0 it refuses the commands, as the last test shows.
        Server().EditPlayer([](standin::Player& player) { player.User().set_gamemangertag(1); });
        driver.Open(WindowModel::LobbyGMView);
    }
    // Requests that the server refuses are not counted, so an unchanged number means either that
    // nothing was sent or that it was turned down. Compare two readings; the total itself includes
    // earlier commands.
    int Sent() const { return Server().TimesHandled(md::CMD_GM); }
    /// Scrolls a list until the control can be reached: the rows by default, or the category bar.
    void Reveal(const std::string& path, const std::string& list = "LobbyGMView/ScrollView",
                glm::vec2 step = {0, 300}) {
        // Stops as soon as the control can be tapped. The limit of 40 drags keeps a control that
        // never comes into reach from looping for ever, and the pause after each drag lets the
        // list move before the next look.
        for (int drag = 0; drag < 40 && !drive::ReachablePoint(drive::FindTargets(path).at(0)); ++drag) {
            driver.Drag(list, step);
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
        // Gives the request and its answer time to pass before the caller checks the result.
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
    // Without a number before the first bar there is no command to send, whatever follows it.
    for (const char* unsent : {"", "abc|1", "|1"}) EXPECT_EQ(SendRaw(unsent), 0) << unsent;
    // The lowest count there is takes all there is.
    EXPECT_EQ(SendRaw("1|10101001|-2147483648"), 1);
    EXPECT_EQ(ports::ItemCount(kCoin), 0);
}

TEST_F(LobbyGMViewTest, AnItemIsFoundByNameThenAddedAndCleared) {
    const Ref<Dropdown> items = drive::FindTargets(At("vec1/itemDropdown"))[0]->Get<Dropdown>();
    // The full number of options, to tell later whether a search has narrowed the list: an unknown
    // name leaves it whole, and an emptied search field restores it.
    const size_t all = items->Options().size();
    Fill("vec1/inputItemName", "不存在的东西");
    driver.WaitForText("物品不存在");
    EXPECT_EQ(items->Options().size(), all);

    Fill("vec1/inputItemName", "钻石");
    ASSERT_FALSE(items->Options().empty());
    EXPECT_EQ(items->Options()[0], "钻石_10101002");
    // Puts the list of options away before the controls of the row are used.
    items->Hide();
    const int64_t diamonds = ports::ItemCount(kDiamond);
    Fill("vec1/inputItemNum", "30");
    Press("vec1/btnAddItem");
    EXPECT_EQ(ports::ItemCount(kDiamond), diamonds + 30);
    // A plus sign is dropped; a minus after it makes no number.
    for (const auto& [typed, more] : {std::pair("+-5", 0), std::pair("+5", 5)}) {
        Fill("vec1/inputItemNum", typed);
        Press("vec1/btnAddItem");
        EXPECT_EQ(ports::ItemCount(kDiamond), diamonds + 30 + more) << typed;
    }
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
    // An empty message marks an input that is dropped without a word; for those only the unchanged
    // count is checked.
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

TEST_F(LobbyGMViewTest, AChipIdIsAnUnsignedNumber) {
    // A signed id is no number and says nothing; an id past the signed range goes out, and the server knows no
    // such item.
    const std::pair<std::string, std::string> cases[] = {
        {"-1", ""}, {"+-1", ""}, {"0", "ID异常!"}, {"+0", "ID异常!"}, {"4294967295", "请求的内容不存在"}};
    // Meant for the last id, the one case that gets as far as the server.
    driver.ExpectError("Gm refused");
    const int before = Sent();
    for (const auto& [typed, message] : cases) {
        Fill("vec2/inputChipID", typed);
        Press("vec2/btnAddChip");
        // For a silent case this checks that the client's own message is absent. The silent cases
        // therefore come first, before "0" brings that message up.
        EXPECT_EQ(driver.Shows(message.empty() ? "ID异常!" : message), !message.empty()) << typed;
    }
    // Even the id that went out leaves the count as it was, since the server refused it.
    EXPECT_EQ(Sent(), before);
}

TEST_F(LobbyGMViewTest, APassedLevelRisesAtOnceAndAHigherOneIsKept) {
    const int passed = LobbyPlayerDataManager::Instance().RoleInfo()->battlelevel();
    Fill("vec4/inputPassLevel", std::to_string(passed + 2));
    Press("vec4/btnSetPassLevel");
    // The client's own copy of the level has to rise without a new login, and the lower level sent
    // next must not pull it down.
    EXPECT_EQ(LobbyPlayerDataManager::Instance().RoleInfo()->battlelevel(), passed + 2);
    Fill("vec4/inputPassLevel", "1");
    Press("vec4/btnSetPassLevel");
    EXPECT_EQ(LobbyPlayerDataManager::Instance().RoleInfo()->battlelevel(), passed + 2);
}

TEST_F(LobbyGMViewTest, BulkLevelsAreKeptBetweenOneAndTheHighest) {
    // With every skill and artifact chosen, the last one of each table is sent last.
    int lastSkill = 0;
    // A bulk command sends one request per entry in table order, so the last listed skill is the
    // one that LastRequest will show.
    for (const auto& skill : Configs::SkillBase()) {
        if (skill.ID != kUnlistedSkill) lastSkill = skill.ID;
    }
    const Configs::ArtifactItem* lastArtifact = nullptr;
    for (const auto& artifact : Configs::Artifact()) lastArtifact = &artifact;
    ASSERT_NE(lastArtifact, nullptr);
    // The category bar scrolls sideways, hence its own list and a horizontal step. The artifact
    // row is reached through this category.
    Reveal("vec_Functions/Viewport/Content/btnArtifact", "vec_Functions", {-300, 0});
    driver.Tap("btnArtifact");
    struct Case {
        std::string typed;
        int skillLevel, artifactLevel;
    };
    // An empty text stands for the highest level, 25 for skills and 6000 for artifacts. Numbers
    // are held to the range from 1 up to that: 0 and -4 become 1, 7 stays, and 99999 becomes the
    // highest.
    const Case cases[] = {{"", 25, 6000}, {"0", 1, 1}, {"-4", 1, 1}, {"7", 7, 7}, {"99999", 25, 6000}};
    // Takes the latest request apart into its command number and its argument text, which has the
    // form id|level.
    const auto lastSent = [this] {
        md::GM sent;
        EXPECT_TRUE(sent.ParseFromString(Server().LastRequest(md::CMD_GM)));
        return std::pair(static_cast<int>(sent.id()), sent.args());
    };
    for (const Case& c : cases) {
        Fill("vec27/input", c.typed);
        Press("vec27/btnSure");
        EXPECT_EQ(lastSent(),
                  std::pair(int{md::GM_COMMAND_SKILL_UPGRADE_ALL}, Format("{0}|{1}", lastSkill, c.skillLevel)))
            << c.typed;
        Fill("vecArtifact/input", c.typed);
        Press("vecArtifact/btnSure");
        EXPECT_EQ(lastSent(),
                  std::pair(int{md::GM_COMMAND_ARTIFACT_LEVEL}, Format("{0}|{1}", lastArtifact->ID, c.artifactLevel)))
            << c.typed;
    }
    // The server puts the artifact at no more than its own highest level.
    int kept = 0;
    // Only reads the player here. The last case sent 6000, so the stored level shows the server's
    // own limit at work; no entry would read as 0.
    Server().EditPlayer([&](standin::Player& player) {
        const auto* entry = MapFind(standin::ArtifactsOf(player).datamap(), lastArtifact->ID);
        kept = entry ? entry->value().level() : 0;
    });
    EXPECT_EQ(kept, std::min(6000, lastArtifact->MaxLevel));

    // Text that is no number sends nothing.
    const int before = Sent();
    Fill("vec27/input", "满级");
    Press("vec27/btnSure");
    EXPECT_EQ(Sent(), before);
}

TEST_F(LobbyGMViewTest, AnotherWeaponPutsItsQualityBackToAll) {
    const auto dropdown = [](std::string_view path) { return drive::FindTargets(At(path)).at(0)->Get<Dropdown>(); };
    const Ref<Dropdown> weapons = dropdown("vecNewWeapon/itemDropdown");
    const Ref<Dropdown> qualities = dropdown("vecNewWeapon/itemDropdown2");
    weapons->SetValue(1);
    // Index 2 must exist for the choice below to be a real one, other than the first entry.
    ASSERT_GE(qualities->Options().size(), 3u);
    qualities->SetValue(2);
    weapons->SetValue(2);
    EXPECT_EQ(qualities->Value(), 0);
    EXPECT_EQ(qualities->caption->GetText(), "全部");

    // Every quality of the weapon now shown is granted; the server knows only those that are items.
    const Configs::NewWeaponItem* chosen = nullptr;
    // Value 2 shows the option with index 2, so its name leads back to the table row.
    for (const auto& weapon : Configs::NewWeapon()) {
        if (weapon.Name == weapons->Options()[2]) chosen = &weapon;
    }
    ASSERT_TRUE(chosen && chosen->IsOpen == 1);
    int items = 0, others = 0;
    for (const auto& quality : Configs::NewGunQuality()) {
        // Sorts the weapon's qualities by whether the item table knows them. Those it does not
        // know are refused and not counted, so the count grows by items alone, and the error is
        // expected only if there are others.
        if (quality.WeaponID == chosen->WeaponID) ++(Configs::ItemConfig().Find(quality.ID) ? items : others);
    }
    ASSERT_GT(items, 1);
    if (others > 0) driver.ExpectError("Gm refused");
    const int before = Sent();
    Press("vecNewWeapon/btnSure");
    EXPECT_EQ(Sent() - before, items);
}

TEST_F(LobbyGMViewTest, LeaderboardKindsAreListedInValueOrderByTheirShortNames) {
    const Ref<Dropdown> kinds = drive::FindTargets(At("vec17/itemDropdown"))[0]->Get<Dropdown>();
    // One option for each value from 0 to the highest, so a kind's number is also its place in the
    // list. The labels drop the LB_TYPE_ prefix and join the words with capitals, so RANK_LVRANK
    // reads RankLvrank.
    ASSERT_EQ(std::ssize(kinds->Options()), md::LB_TYPE_MAX + 1);
    const std::pair<int, std::string> labels[] = {
        {md::LB_TYPE_UNKNOWN, "Unknown"},
        {md::LB_TYPE_RANK_BATTLE_LEVEL, "RankBattleLevel"},
        {md::LB_TYPE_RANK_LVRANK, "RankLvrank"},
        {md::LB_TYPE_RANK_RUIN_INSTANCE, "RankRuinInstance"},
    };
    for (const auto& [type, label] : labels) EXPECT_EQ(kinds->Options()[type], label) << type;
}

TEST_F(LobbyGMViewTest, ACategoryShowsItsRowsOnly) {
    driver.Tap("btnGuild");
    // Besides its own row, the guild category keeps several general rows in view, while vec4 goes.
    for (const char* row : {"vecGuild", "vec1", "vec6_2", "vec18", "vecOpenHide"}) EXPECT_TRUE(RowShown(row)) << row;
    EXPECT_FALSE(RowShown("vec4"));
    driver.Tap("btnAllFunctions");
    EXPECT_TRUE(RowShown("vec4"));
    // The category for all functions is no sum of the others: guild rows stay hidden in it.
    EXPECT_FALSE(RowShown("vecGuild"));
}

TEST_F(LobbyGMViewTest, TheServerRefusesAnAccountWithoutStaffRights) {
    // The tag is taken away after the window has opened, so the client still sends the command and
    // the refusal has to come from the server. The coins must stay as they were.
    Server().EditPlayer([](standin::Player& player) { player.User().set_gamemangertag(0); });
    driver.ExpectError("Gm refused");
    const int64_t coins = ports::ItemCount(kCoin);
    SendRaw("1|10101001|5");
    EXPECT_TRUE(driver.Shows("没有调试权限"));
    EXPECT_EQ(ports::ItemCount(kCoin), coins);
}

}  // namespace
}  // namespace wk
