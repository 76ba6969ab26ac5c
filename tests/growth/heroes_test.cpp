/*
 * Checks how owned heroes, their stars and their placed skills turn into attack, crit, conditions
 * and red dots. The static functions of LobbyRoleManager take a record, so hand-built ones are
 * passed straight in; other tests push a reply through ApplyDataReply, or let the test server
 * answer a real request. An edit of the server's player is not yet known to the client: a fetch
 * has to follow before the manager's answers and the dots are read. The manager is a singleton, so
 * tests that change its data or tables change shared state.
 */
#include <gmock/gmock.h>

#include "config/enums/default_ids.h"
#include "config/enums/skill_attribute.h"
#include "config/enums/system_function.h"
#include "config/tables/function.h"
#include "config/tables/global_base_config.h"
#include "config/tables/hero_levelconfig.h"
#include "config/tables/hero_skill_config.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/heroes/lobby_role_manager.h"
#include "lobby/launch/battle_contributors.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/map.h"
#include "proto/player/ctl_role.pb.h"
#include "proto/player/db_user.pb.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"

namespace wk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kLan = kDefaultHeroId;
constexpr int kYan = 90100201;
constexpr int kSun = 90100301;
constexpr int kLanFragment = 90200101;
constexpr int kYanFragment = 90200201;
constexpr int kLanSecondStarAttack = 30;

// The count of copies and the star level are separate: a hero with num 0 counts as not owned
// whatever its level, which several tests below rely on. The stars go into the level field.
md::HeroData Hero(int id, int num, int stars) {
    md::HeroData hero;
    hero.set_id(id);
    hero.set_num(num);
    hero.set_level(stars);
    return hero;
}

// Keys each entry by the hero's own id, because the manager looks heroes up by that key. The list
// of placed skills stays empty until a test fills it.
md::UserHeroData Record(std::initializer_list<md::HeroData> heroes) {
    md::UserHeroData record;
    for (const md::HeroData& hero : heroes) MapPut(record.mutable_herodatamap(), hero.id(), hero);
    return record;
}

// Qualities run from 1 to 6 here: 0 gets the name and colour of 1, and 9 gets those of 6. The last
// check shows that the colour string keeps its {0}, for the caller to put the text in.
TEST(LobbyRoleManager, QualityNamesAndColoursClampAtBothEnds) {
    struct Case {
        int quality;
        std::string name, colour;
    };
    for (const Case& c : {Case{0, "普通", "#b5cded"}, Case{1, "普通", "#b5cded"}, Case{2, "罕见", "#39ec27"},
                          Case{5, "传说", "#e57c00"}, Case{6, "神话", "#ff0101"}, Case{9, "神话", "#ff0101"}}) {
        EXPECT_EQ(LobbyRoleManager::GetQualityName(c.quality), c.name) << c.quality;
        EXPECT_EQ(LobbyRoleManager::GetQualityHexColorStr(c.quality), c.colour) << c.quality;
    }
    EXPECT_EQ(LobbyRoleManager::GetQualityColorStr(3), "<color=#2f80d2>{0}</color>");
}

// Runs without the lobby fixture and needs the singleton to hold no record yet. The neutral
// answers differ: the default hero for the one in use, -1 for the one that can be unlocked, 0 for
// levels and sums, and empty lists for skills and conditions.
TEST(LobbyRoleManager, BeforeAnyReplyEveryQueryAnswersNeutrally) {
    EXPECT_EQ(LobbyRoleManager::Instance().Data(), nullptr);
    EXPECT_EQ(LobbyRoleManager::Instance().GetCurUseRoleId(), kLan);
    EXPECT_EQ(LobbyRoleManager::Instance().GetOneCanUnlockId(), -1);
    EXPECT_EQ(LobbyRoleManager::Instance().GetHeroLevel(kLan), 0);
    EXPECT_EQ(LobbyRoleManager::GetAllRoleAddCommonAttri(nullptr, ESkillAttribute::RoleAct), 0);
    EXPECT_THAT(LobbyRoleManager::GetBattleAbilitysContiditionArry(nullptr), IsEmpty());
    EXPECT_THAT(LobbyRoleManager::Instance().GetNowOwnRoleSkills(), IsEmpty());
}

class HeroesTest : public LobbyTest {
protected:
    /// With the starter alone, whose roster the tests grow.
    void SetUp() override { EnterLobby(drive::KeepTheStarter); }
    static LobbyRoleManager& Heroes() { return LobbyRoleManager::Instance(); }
    // A failed ASSERT leaves this helper and not the test that called it, which then runs on with
    // the record it had before.
    void Fetch() { ASSERT_TRUE(driver.Await(Heroes().ReqUserRoleData())); }
    // Grants on the server and then fetches, because the tests read the dots and the hero to
    // unlock right after this returns.
    void Give(int itemId, int count) {
        Server().EditPlayer([=](standin::Player& player) { player.Grant(itemId, count); });
        Fetch();
    }
    // Takes exactly the count held, so each item ends at zero whatever the account started with.
    // The lambda copies the list object and not its numbers, which live until the end of the
    // caller's statement, so the edit has to run before this returns.
    void TakeAll(std::initializer_list<int> items) {
        Server().EditPlayer([=](standin::Player& player) {
            for (const int item : items) player.Take(item, player.Count(item));
        });
        Fetch();
    }
    // Works on a copy of the table's row, so that the fields other than IsOpen keep their values
    // when the row is added again. The row must exist, as the result of Find is used without a
    // check.
    static void OpenTheHeroFunction() {
        Configs::FunctionItem row = *Configs::Function().Find(Configs::SYSTEM_FUNCTION_ROLE);
        row.IsOpen = 1;
        AddRows(Configs::Function(), {row});
    }
    static int Dot(const char* id) { return RedDotManager::getRedDotCount(id); }
};

TEST_F(HeroesTest, SharesCountEveryOwnedHeroUpToItsStarsButNoHeroWithoutCopies) {
    // Stars 2 and 3 of Lan add 30 attack each and 1% crit; Yan's second star 45; Sun is in the map but not owned.
    const md::UserHeroData record = Record({Hero(kLan, 1, 3), Hero(kYan, 1, 2), Hero(kSun, 0, 5)});
    // 30 + 30 for Lan's stars 2 and 3, plus 45 for Yan's star 2, gives 105. The first star of a
    // hero adds nothing, and Sun's five stars count for nothing because its num is 0.
    EXPECT_EQ(LobbyRoleManager::GetAllRoleAddCommonAttri(&record, ESkillAttribute::RoleAct), 105);
    EXPECT_FLOAT_EQ(LobbyRoleManager::GetAllRoleAddCommonAttri(&record, ESkillAttribute::RoleCrit), 0.01f);
    // Star 5 means four steps above the first, each worth 60, so 240. This function gets an id and
    // a star count and no record, so it cannot ask for ownership.
    EXPECT_EQ(LobbyRoleManager::GetOneRoleAddCommonAttri(kSun, 5, ESkillAttribute::RoleAct), 4 * 60)
        << "the panel's preview needs no ownership";
    EXPECT_FALSE(LobbyRoleManager::IsOwn(record, kSun));
    EXPECT_EQ(LobbyRoleManager::GetHeroLevel(record, kSun), 0);
    // An id without an entry counts as not owned. GetOneCanUnlockId answers -1 when there is no
    // hero to unlock, so that value can reach such a query.
    EXPECT_FALSE(LobbyRoleManager::IsOwn(record, -1));
}

TEST_F(HeroesTest, TheParticipantsOwnHeroesAddTheirAttackAndCritToABattle) {
    // Adds up every registered contributor, so the result holds far more than the hero share. Both
    // entrants differ in their hero record alone, and the difference of the two sums leaves just
    // that share.
    const auto baseAttack = [](const BattleEntrant& entrant) {
        float sum = 0;
        for (const auto& [rank, share] : BattleContributors::baseAttack) sum += share(entrant);
        return sum;
    };
    md::CommonPlayerBattleLinkData without;
    md::CommonPlayerBattleLinkData with;
    *with.mutable_userherodata() = Record({Hero(kLan, 1, 3)});
    const BattleEntrant plain{without};
    const BattleEntrant starred{with};
    // Lan at star 3 has taken two steps of 30, so the gap is 60.
    EXPECT_EQ(baseAttack(starred) - baseAttack(plain), 2 * kLanSecondStarAttack);
    EXPECT_FLOAT_EQ(GetCommonAttriAdd(starred, EChipSkillType::Crit) - GetCommonAttriAdd(plain, EChipSkillType::Crit),
                    0.01f);
}

TEST_F(HeroesTest, DamageBonusesAndSkillsReachTheBattle) {
    // A reference into the manager's own dictionary: what is put into it here is seen by the
    // static functions called below.
    auto& rows = Heroes().heroLevelDic[kYan];
    Configs::HeroLevelconfigItem bonus = *rows[1];
    // Rows that start with 4 are damage bonuses: the key 2.9 is cut to 2, so 0.05 and 0.02 add up
    // to 0.07 under one key. The row that starts with 5 is a condition and goes to the condition
    // list instead.
    bonus.StarLevelUpAttribute = {{4, 2, 0.05f}, {4, 2.9f, 0.02f}, {5, 10040, 3}};
    const auto* saved = rows[1];
    // The dictionary holds plain pointers, so from here until the saved one is put back it points
    // at a local variable.
    rows[1] = &bonus;
    AddRows(Configs::HeroSkillConfig(), {{.ID = 7001,
                                          .HeroID = kYan,
                                          .HeroStar = 1,
                                          .SkillAttributeID = {{1, ToInt(ESkillAttribute::RoleCrit), 0.05f}}}});
    md::UserHeroData record = Record({Hero(kYan, 1, 2)});
    MapPut(record.mutable_equipskilllist(), 0, 7001);
    // A slot that holds -1 has no skill in it and must add no row, so the lists checked below get
    // just the one of skill 7001.
    MapPut(record.mutable_equipskilllist(), 1, -1);

    const auto buff = LobbyRoleManager::GetActAttriBuff(&record);
    EXPECT_FLOAT_EQ(buff.at(static_cast<AttackAttr>(2)), 0.07f)
        << "the key is cut to a whole number, the rates are kept";
    EXPECT_THAT(LobbyRoleManager::GetEquipedSkillsAbilitysArry(&record),
                ElementsAre(ElementsAre(1, ToInt(ESkillAttribute::RoleCrit), 0.05f)));
    EXPECT_EQ(LobbyRoleManager::GetBattleAbilitysContiditionArry(&record).size(), 2u)
        << "the condition row of the star and the row of the placed skill";
    // Has to happen before the local row goes out of scope, or later tests would read a dangling
    // pointer.
    rows[1] = saved;
}

TEST_F(HeroesTest, OnlyTheTopReachedStepOfAnAdvanceChainCanBePlaced) {
    // SkillAdvanced holds a chain and the step in it. Lan has 3 stars: steps 1 and 2 of chain 9
    // ask for 1 and 2 stars and are reached, step 3 asks for 4 and is not, so 7102 stands for the
    // chain. 7104 and 7105 belong to no chain and are listed by themselves, ahead of the chained
    // ones.
    AddRows(Configs::HeroSkillConfig(), {{.ID = 7101, .HeroID = kLan, .HeroStar = 1, .SkillAdvanced = {9, 1}},
                                         {.ID = 7102, .HeroID = kLan, .HeroStar = 2, .SkillAdvanced = {9, 2}},
                                         {.ID = 7103, .HeroID = kLan, .HeroStar = 4, .SkillAdvanced = {9, 3}},
                                         {.ID = 7104, .HeroID = kLan, .HeroStar = 1},
                                         {.ID = 7105, .HeroID = kYan, .HeroStar = 1}});
    md::GetUserHeroDataRsp reply;
    *reply.mutable_data() = Record({Hero(kLan, 1, 3), Hero(kYan, 0, 1)});
    Heroes().ApplyDataReply(reply);
    // Lan's first guard step and Yan's first wall step come from the table's own chains.
    EXPECT_THAT(Heroes().GetNowOwnRoleSkills(), ElementsAre(7104, 7105, 901001, 902001, 7102))
        << "a hero in the map without copies still offers its skills";
}

TEST_F(HeroesTest, TheSkillSlotDotShowsWhileAnOpenSlotIsEmptyAndASkillWaits) {
    AddRows(Configs::HeroSkillConfig(),
            {{.ID = 7201, .HeroID = kLan, .HeroStar = 1}, {.ID = 7202, .HeroID = kLan, .HeroStar = 1}});
    Server().EditPlayer([](standin::Player& player) { player.Role().set_level(15); });
    // The level was changed on the server alone, so the client has to ask for its role and be
    // given time for the answer.
    SocketManager::SendPbMsg<md::CMD_GET_ROLE>();
    driver.Advance(0.5f);
    // Which slots are open depends on the player level, so the test stops here if the new one has
    // not arrived; the dot would then say nothing.
    ASSERT_EQ(LobbyPlayerDataManager::Instance().RoleInfo()->level(), 15);
    md::GetUserHeroDataRsp reply;
    *reply.mutable_data() = Record({Hero(kLan, 1, 1)});
    MapPut(reply.mutable_data()->mutable_equipskilllist(), 0, 7201);
    // Slot 0 is taken by 7201 and slot 1 is open and empty while 7202 waits, so the dot lights.
    // Placing 7202 in the second reply puts it out.
    Heroes().ApplyDataReply(reply);
    EXPECT_EQ(Dot(RedDotID::equipView_role_rest_skill_slot), 1);
    MapPut(reply.mutable_data()->mutable_equipskilllist(), 1, 7202);
    Heroes().ApplyDataReply(reply);
    EXPECT_EQ(Dot(RedDotID::equipView_role_rest_skill_slot), 0) << "every skill is placed; slot 2 opens at 30";
}

TEST_F(HeroesTest, FragmentsLightTheUnlockAndStarDotsAndAStarRaisesTheAttackValue) {
    OpenTheHeroFunction();
    Fetch();
    // The veteran holds fragments enough for Yan and a star of Lan, not for Sun.
    EXPECT_EQ(Dot(RedDotID::equipView_role_can_synthesis), 1);
    EXPECT_EQ(Dot(RedDotID::equipView_role_can_lv_up_star), 1);
    // Clears both kinds of fragments, so that each dot lit later comes from what the test itself
    // gives.
    TakeAll({kLanFragment, kYanFragment});
    EXPECT_EQ(Dot(RedDotID::equipView_role_can_synthesis), 0);
    EXPECT_EQ(Dot(RedDotID::equipView_role_can_lv_up_star), 0);

    Give(kYanFragment, 30);
    EXPECT_EQ(Heroes().GetOneCanUnlockId(), kYan);
    EXPECT_EQ(Dot(RedDotID::equipView_role_can_synthesis), 1);
    // The unlock spends the fragments, which is why the dot is out again once the answer is in.
    Heroes().UnlockRoleReq(kYan);
    driver.Advance(0.5f);
    EXPECT_TRUE(Heroes().IsOwn(kYan));
    EXPECT_EQ(Dot(RedDotID::equipView_role_can_synthesis), 0);

    // Read after Yan's unlock, so that Lan's new star is the one change between the two readings.
    const float before = LobbyChipManager::Instance().GetPlayerNowEquipAct();
    Give(kLanFragment, 10);
    EXPECT_EQ(Dot(RedDotID::equipView_role_can_lv_up_star), 1);
    // Starts as false, so a callback that does not come fails the test just as a refusal does.
    bool answered = false;
    Heroes().UpgradeRoleReq(kLan, false, [&](bool ok) { answered = ok; });
    driver.Advance(0.5f);
    EXPECT_TRUE(answered);
    EXPECT_EQ(Heroes().GetHeroLevel(kLan), 2);
    EXPECT_EQ(Dot(RedDotID::equipView_role_can_lv_up_star), 0);
    EXPECT_EQ(LobbyChipManager::Instance().GetPlayerNowEquipAct(), before + kLanSecondStarAttack);
}

TEST_F(HeroesTest, AnUnlockAnsweredBeforeTheHeroDataCelebratesTheHeroAndStoresNothing) {
    // The veteran holds enough of Yan's fragments.
    Heroes().data.reset();
    Heroes().UnlockRoleReq(kYan);
    driver.WaitFor(WindowModel::RoleLvUpSuccessView);
    EXPECT_EQ(Heroes().Data(), nullptr);
}

TEST_F(HeroesTest, ANewLoginStartsWithoutTheLastAccountsHeroes) {
    Fetch();
    // These two checks make sure there is something to forget; otherwise the empty state at the
    // end would prove nothing.
    ASSERT_NE(Heroes().Data(), nullptr);
    ASSERT_FALSE(Heroes().allRoleList.empty());
    // The quit reports this message as an error, so it has to be announced before the call.
    driver.ExpectError("退出到登陆界面");
    ServerManager::QuitGameToLogin("");
    driver.WaitFor(WindowModel::LoginView);
    EXPECT_EQ(Heroes().Data(), nullptr);
    EXPECT_TRUE(Heroes().allRoleList.empty());
    EXPECT_TRUE(Heroes().configData.empty());
}

}  // namespace
}  // namespace wk
