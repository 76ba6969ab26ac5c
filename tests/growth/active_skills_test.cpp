#include <gmock/gmock.h>

#include "config/tables/battle_skill_level.h"
#include "config/tables/guide_condition.h"
#include "config/tables/guide_mother.h"
#include "config/tables/guide_son.h"
#include "config/tables/language_cn.h"
#include "config/tables/window_text.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/ui/text.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/skills/active_skill_manager.h"
#include "lobby/guide/guide_data.h"
#include "lobby/guide/guide_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/growth/db_skill.pb.h"
#include "proto/map.h"
#include "standin/features/active_skills.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/popups/popup_args.h"

namespace wk {
namespace {

constexpr int kPage = 90800001;
constexpr int kBook = 90800002;
constexpr int kGrenades = 201;   // the veteran's, at level 3, in slot 1
constexpr int kRainStorm = 207;  // locked; unlocked for 20 pages

class ActiveSkillsTest : public LobbyTest {
protected:
    static ActiveSkillManager& Skills() { return ActiveSkillManager::Instance(); }
    standin::ActiveSkills ServerSkills() {
        standin::ActiveSkills skills;
        Server().EditPlayer([&](standin::Player& player) { skills = player.State<standin::ActiveSkills>(); });
        return skills;
    }
    int64_t Owned(int item) {
        int64_t count = 0;
        Server().EditPlayer([&](standin::Player& player) { count = player.Count(item); });
        return count;
    }
    void SetPages(int count) {
        Server().EditPlayer([count](standin::Player& player) {
            player.Take(kPage, static_cast<int>(player.Count(kPage)));
            if (count > 0) player.Grant(kPage, count);
        });
        driver.Advance(0.2f);
    }
    void Fetch() { ASSERT_TRUE(driver.Await(Skills().ReqGetBattleSkillData())); }
    void OpenLevelUp() {
        Skills().PrepareAllSkillsDataDic();
        driver.Open(WindowModel::ActiveSkillUpLevView, {Skills().allSkillDataDic.at(kGrenades)});
    }
};

TEST_F(ActiveSkillsTest, ASkillIsUnlockedForItsPriceAndEquippedIntoTheChosenSlot) {
    const int64_t pages = Owned(kPage);
    driver.Open(WindowModel::ActiveSkillEquipView);
    driver.Drag("rectSkills/loopScrollView", {0, 1500});  // the locked skills come last
    driver.Tap(std::to_string(kRainStorm) + "/btnUnLock");
    driver.WaitFor(WindowModel::ActiveSkillUnLockView);
    driver.Tap("Win/btnUnLock");
    driver.WaitFor(WindowModel::ActiveSkillGetView);
    EXPECT_FALSE(driver.IsOpen(WindowModel::ActiveSkillUnLockView));
    EXPECT_EQ(pages - Owned(kPage), 20);
    EXPECT_EQ(Skills().GetActiveSkillLevelMap(kRainStorm), 1);
    driver.Tap("btnMask");

    driver.Tap("slot2");
    driver.WaitFor(PanelModel::ActiveSkillSelectPanel);
    driver.Tap("loopScrollView/Viewport/Content/" + std::to_string(kRainStorm));
    driver.WaitForText("装备成功!");
    EXPECT_THAT(ServerSkills().slots, testing::ElementsAre(kGrenades, kRainStorm));
    EXPECT_THAT(*Skills().GetBattleSkillEquipList(), testing::ElementsAre(kGrenades, kRainStorm));
}

/// With a guide whose one step is the list's unlock button, which never starts by itself.
class ActiveSkillGuideTest : public ActiveSkillsTest {
protected:
    void SetUp() override {
        constexpr int kGuide = 9901, kStep = static_cast<int>(EGuideID::ClickCanUnlockFightSKill_110030);
        AddRows(Configs::GuideSon(), {{.GuideSonID = kStep, .GuideType = 1}});
        AddRows(Configs::GuideCondition(), {{.TriggerID = kGuide, .TriggerConditions3 = "NoSuchView"}});
        AddRows(Configs::GuideMother(),
                {{.GuideMotherID = kGuide, .GuideSonList = {kStep}, .TriggerConditions = kGuide}});
        ActiveSkillsTest::SetUp();
    }
};

TEST_F(ActiveSkillGuideTest, TheUnlockGuidePointsAtTheCellOfTheFirstSkillThatCanBeUnlocked) {
    SetPages(20);
    driver.Open(WindowModel::ActiveSkillEquipView);
    driver.Advance(0.6f);
    const int index = Skills().GetFirstCanUnlockIndex();
    ASSERT_GT(index, 0);  // past the unlocked skills, so a cell counted from the wrong child is another skill's
    const std::string id =
        std::to_string(Skills().GettAllSkillsDataList().at(static_cast<size_t>(index)).GetBattleSkillID());
    const GuideStep step =
        GuideManager::Instance().Data().GetGuideSingleDataByID(EGuideID::ClickCanUnlockFightSKill_110030);
    ASSERT_TRUE(step && step->m_GuideNode);
    EXPECT_EQ(step->m_GuideNode->Name(), "btnUnLock");
    bool inCell = false;
    for (Ref<Node> node = step->m_GuideNode; node && !inCell; node = node->Parent()) inCell = node->Name() == id;
    EXPECT_TRUE(inCell) << "the guide's button is not in the cell of skill " << id;
    step->m_GuideAction();
    driver.WaitFor(WindowModel::ActiveSkillUnLockView);
}

TEST_F(ActiveSkillsTest, ACellNamesItsSkillInTheHeroesColourOfItsQuality) {
    driver.Open(WindowModel::ActiveSkillEquipView);
    // Grenades are of quality 3, drawn in the heroes' blue, not the chips' sky colour.
    const Ref<Node> name = drive::FindTargets(std::to_string(kGrenades) + "/textName").at(0);
    EXPECT_EQ(name->Get<Text>()->GetText(), "<color=#2f80d2>手雷狂欢</color> 3级");
}

TEST_F(ActiveSkillsTest, TheUnlockNoticeTakesThePlaceOfAnOpenRewardNotice) {
    driver.Open(WindowModel::CommonConsumSureView, {CostEntries{{kPage, 20}}, std::string("解锁"), Action()});
    md::SkillBaseData unlocked;
    unlocked.set_id(kRainStorm);
    driver.Open(WindowModel::ActiveSkillGetView, {unlocked});
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonConsumSureView));
}

TEST_F(ActiveSkillsTest, TheTipsButtonExplainsFromTheWindowTextTable) {
    driver.Open(WindowModel::ActiveSkillEquipView);
    driver.Tap("btnTips");
    driver.WaitFor(WindowModel::CommonDescPopView);
    EXPECT_TRUE(driver.Shows(Configs::WindowText().At(71).Title));
}

TEST_F(ActiveSkillsTest, ASkillAlreadyInASlotIsNotSentAgain) {
    Fetch();
    const auto before = ServerSkills().slots;
    Skills().EquipBattleSkill(before.front(), 1);
    driver.WaitForText("该技能已装备!");
    EXPECT_EQ(ServerSkills().slots, before);
}

TEST_F(ActiveSkillsTest, ASkillListedTwiceTakesItsLaterRecordAndUnlistedSkillsStartLocked) {
    md::GetBattleSkillDataRsp reply;
    for (const int level : {2, 5}) {
        auto& entry = *reply.add_battleskillmap();
        entry.set_key(kGrenades);
        entry.mutable_value()->set_level(level);
    }
    Skills().SetBattleSkillDataMap(reply.battleskillmap());
    EXPECT_EQ(Skills().GetActiveSkillLevel(kGrenades), 5);
    EXPECT_EQ(Skills().GetActiveSkillLevel(kRainStorm), 0);
}

TEST_F(ActiveSkillsTest, RaisingToTheTopTakesAsManyLevelsAsArePaidFor) {
    SetPages(15 + 20 + 4);  // levels 3 and 4 cost 15 and 20
    OpenLevelUp();
    driver.Tap("btnAllUpLev");
    driver.WaitFor(WindowModel::ActiveSkillUpSuccessfulView);
    EXPECT_EQ(Skills().GetActiveSkillLevelMap(kGrenades), 5);
    EXPECT_EQ(Owned(kPage), 4);
    EXPECT_TRUE(Skills().GetSkillIsMaxStar(kGrenades));
    EXPECT_FALSE(Skills().GetActiveSkillUpLevIsEnough(kGrenades, 5));

    driver.ExpectError("技能已满级");
    Skills().UpgradeBattleSkill(kGrenades, false);
    driver.Advance(0.2f);
    EXPECT_EQ(ServerSkills().levels.at(kGrenades), 5);
}

// The skill one level short of its top: a second tap before the reply would ask for a level past it.
TEST_F(ActiveSkillsTest, ALevelUpTappedAgainBeforeItsReplyCameIsNotSent) {
    SetPages(100);
    Server().EditPlayer([](standin::Player& player) { player.State<standin::ActiveSkills>().levels[kGrenades] = 4; });
    Fetch();
    const int handled = Server().TimesHandled(md::CMD_UPGRADE_BATTLE_SKILL);
    OpenLevelUp();
    Server().Inject({.kind = standin::Fault::Kind::Delay, .command = md::CMD_UPGRADE_BATTLE_SKILL, .seconds = 2});
    driver.Tap("btnUpLev");
    driver.Advance(0.5f);
    driver.Tap("btnAllUpLev");
    driver.WaitFor(WindowModel::ActiveSkillUpSuccessfulView);
    driver.Advance(0.5f);
    EXPECT_EQ(Server().TimesHandled(md::CMD_UPGRADE_BATTLE_SKILL), handled + 1);
    EXPECT_EQ(Skills().GetActiveSkillLevel(kGrenades), 5);
}

// A level-up whose reply did not decode went through: the window priced for the level before closes and the records
// are read again, so the skill's row shows its new level.
TEST_F(ActiveSkillsTest, ALevelUpWhoseReplyDidNotDecodeReadsTheRecordsAgain) {
    SetPages(100);
    OpenLevelUp();
    driver.ExpectError("UpgradeBattleSkill response 解析失败");
    Server().Inject({.kind = standin::Fault::Kind::Garble, .command = md::CMD_UPGRADE_BATTLE_SKILL});
    driver.Tap("btnUpLev");
    driver.WaitUntil("the records read again", [] { return Skills().GetActiveSkillLevel(kGrenades) == 4; });
    EXPECT_FALSE(driver.IsOpen(WindowModel::ActiveSkillUpLevView));
}

TEST_F(ActiveSkillsTest, UnlockedSkillsAboveLevelOneAddToTheAttackOfTheirOwnPlayer) {
    md::CommonPlayerBattleLinkData link;
    const auto share = [&link] {
        return ActiveSkillManager::GetAllAddCommonAttri(link.battleskillmap(), ESkillAttribute::RoleAct);
    };
    md::SkillBaseData& grenades = *MapEntry(link.mutable_battleskillmap(), kGrenades).mutable_value();
    grenades.set_level(1);
    EXPECT_FLOAT_EQ(share(), 0);
    grenades.set_level(3);
    EXPECT_FLOAT_EQ(share(), 30);
    // An id whose row id lies beyond an int's range names no row: wrapped, this one's would be the grenades'.
    constexpr int kWrapsOntoGrenades = kGrenades + (1 << 30);
    MapEntry(link.mutable_battleskillmap(), kWrapsOntoGrenades).mutable_value()->set_level(3);
    EXPECT_FLOAT_EQ(share(), 30);
    Fetch();
    // At its own level the figure is the lobby's attack value; a level more adds its 15, and the chips' and the
    // story's shares of them.
    EXPECT_EQ(Skills().GetPlayerNowAct(kGrenades, 3), LobbyChipManager::Instance().GetPlayerNowAct());
    EXPECT_GE(Skills().GetPlayerNowAct(kGrenades, 4) - Skills().GetPlayerNowAct(kGrenades, 3), 15);
}

TEST_F(ActiveSkillsTest, APassiveTextIsTheSkillsOwnAtThatLevel) {
    AddRows(Configs::Language_CN(), {{.Id = 990001, .Text = "攻击力+{0}"}, {.Id = 990002, .Text = "暴击+{0}%"}});
    AddRows(
        Configs::BattleSkillLevel(),
        {{.ID = 99102, .Stars = 2, .BattleSkillID = 991, .StarValueDesc = 990001, .StarLevelUpAttributeShow = {15}},
         {.ID = 99202, .Stars = 2, .BattleSkillID = 992, .StarValueDesc = 990002, .StarLevelUpAttributeShow = {3}},
         {.ID = 99100, .Stars = 0, .BattleSkillID = 991, .StarValueDesc = 990001, .StarLevelUpAttributeShow = {7}}});
    EXPECT_EQ(ActiveSkillManager::GetSkillPassiveDesc(991, 2), "攻击力+15");
    EXPECT_EQ(ActiveSkillManager::GetSkillPassiveDesc(992, 2), "暴击+3%");
    // A level no star level describes has no text, even where the skill has a row of stars 0.
    EXPECT_EQ(ActiveSkillManager::GetSkillPassiveDesc(991, 99), " ");
    EXPECT_EQ(ActiveSkillManager::GetSkillDesId(991, 99), 0);
}

TEST_F(ActiveSkillsTest, TheEntranceDotAsksToFillAnEmptySlotAndAReturnToLoginPutsItOut) {
    // Nothing is affordable: the grenades are at the top and no pages are left for an unlock.
    Server().EditPlayer([](standin::Player& player) {
        player.Role().set_battlelevel(2);  // the function opens here, and the first award is the grenades
        player.State<standin::ActiveSkills>() = {.levels = {{kGrenades, 5}}, .slots = {0, 0}};
        player.Take(kBook, static_cast<int>(player.Count(kBook)));
    });
    SetPages(0);
    Fetch();
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::activeSkill_entrance), 1);
    Skills().EquipBattleSkill(kGrenades, 0);
    driver.WaitForText("装备成功!");
    EXPECT_EQ(RedDotManager::getRedDotCount(RedDotID::activeSkill_entrance), 0);

    EventDispatcher::Fire(kOnBackToLogIn);
    EXPECT_FALSE(Skills().battleSkillDataMap);
    EXPECT_FALSE(Skills().GetBattleSkillEquipList());
}

}  // namespace
}  // namespace wk
