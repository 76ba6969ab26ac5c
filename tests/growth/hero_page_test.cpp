#include <gmock/gmock.h>

#include <algorithm>

#include "commerce/limit_packs/limit_pack_manager.h"
#include "commerce/shop/shop_events.h"
#include "config/enums/default_ids.h"
#include "config/tables/hero_config.h"
#include "config/tables/hero_levelconfig.h"
#include "config/tables/hero_skill_config.h"
#include "config/tables/window_text.h"
#include "core/format.h"
#include "core/sound/sound_manager.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "growth/heroes/lobby_role_manager.h"
#include "proto/map.h"
#include "standin/player.h"
#include "tests/support/client_test.h"
#include "tests/support/table_rows.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kLan = kDefaultHeroId;
constexpr int kYan = 90100201;
constexpr int kSun = 90100301;
/// A hero met on the task board: its button follows `GoTo` row 4.
constexpr int kScout = 90100401;
constexpr int kTaskBoardJump = 4;
/// The skills that Yan and Sun bring when first gained.
constexpr int kYanFirstSkill = 902001;
constexpr int kSunFirstSkill = 903001;
/// The sound of the page's two tabs.
constexpr int kTabSound = 13;
constexpr int kTabSoundWindowMs = 500;

class HeroPageTest : public LobbyTest {
protected:
    /// With the starter alone, whose roster the tests grow.
    void SetUp() override { EnterLobby(drive::KeepTheStarter); }
    static LobbyRoleManager& Heroes() { return LobbyRoleManager::Instance(); }
    void OpenHeroPage() {
        ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {"103004"});
        driver.WaitFor(PanelModel::RolePanel);
        driver.Advance(0.5f);
    }
    static bool Shown(std::string_view target) { return !drive::FindTargets(target).empty(); }
    /// A fourth hero, made from Yan's row, who stands on the grid's second row.
    static Configs::HeroConfigItem FourthHero(std::string name) {
        Configs::HeroConfigItem hero = *Configs::HeroConfig().Find(kYan);
        hero.ID = kScout;
        hero.NameKey = std::move(name);
        hero.Order = 4;
        return hero;
    }
    /// Has the server list the fourth hero's obtain type as `listed`.
    static md::HeroConfigData& ListFourthHeroAs(std::initializer_list<int> listed) {
        md::HeroConfigData& server = Heroes().configData[kScout];
        server.clear_obtaintype();
        for (const int value : listed) server.add_obtaintype(value);
        return server;
    }
    /// Scrolls the grid to its second row and taps the hero of that name there.
    void TapOnSecondRow(std::string_view name) {
        driver.Drag("RolePanel/roleScrollView", {0, 400});
        driver.Advance(0.2f);
        driver.Tap(name);
    }
    static Color ColorOf(std::string_view target) { return drive::FindTargets(target).at(0)->Get<Text>()->color; }
};

TEST_F(HeroPageTest, TheHeroInUseIsStarredUpAndAnotherUnlockedAndTakenIntoUse) {
    OpenHeroPage();
    // The veteran holds Lan at one star and fragments enough for a star and for Yan, not for Sun.
    EXPECT_EQ(driver.TextOf("RolePanel/textName"), "守城人岚");
    EXPECT_TRUE(Shown("RolePanel/rectBuyBtns/rectInUse"));
    driver.Tap("RolePanel/btnLvUp");
    driver.WaitFor(WindowModel::RoleLvUpSuccessView);
    EXPECT_EQ(Heroes().GetHeroLevel(kLan), 2);
    driver.Tap("确定");

    driver.Tap("铁卫岩");
    EXPECT_EQ(driver.TextOf("RolePanel/textName"), "铁卫岩");
    EXPECT_TRUE(Shown("RolePanel/btnSythesis"));
    EXPECT_FALSE(Shown("RolePanel/btnLvUp"));
    driver.Tap("RolePanel/btnSythesis");
    driver.WaitFor(WindowModel::RoleLvUpSuccessView);
    ASSERT_TRUE(Heroes().IsOwn(kYan));
    EXPECT_TRUE(Shown("rectImgTitle/title1"));
    driver.Tap("确定");
    // The selection stays on Yan after the page redraws.
    EXPECT_EQ(driver.TextOf("RolePanel/textName"), "铁卫岩");
    driver.Tap("RolePanel/btnUseRole");
    driver.Advance(0.5f);
    EXPECT_EQ(Heroes().GetCurUseRoleId(), kYan);
    EXPECT_TRUE(Shown("RolePanel/rectBuyBtns/rectInUse"));
}

TEST_F(HeroPageTest, AFragmentGainedUnderAnotherTabLeavesThatTabsCurrencies) {
    OpenHeroPage();
    driver.Tap("btnLevel");
    driver.Advance(0.5f);
    const int fragment = Configs::HeroConfig().At(kLan).CommonChipId;
    Server().EditPlayer([fragment](standin::Player& player) { player.Grant(fragment, 1); });
    driver.Advance(0.5f);
    EXPECT_EQ(driver.TextOf("CoinBarItem1/textNum"), "30/30");
}

TEST_F(HeroPageTest, ALimitedPackAsksForTheHeroesAgainOnlyWhileThePageShows) {
    OpenHeroPage();
    const auto asks = [this] { return Server().TimesHandled(md::CMD_GET_USER_HERO_DATA); };
    const int shown = asks();
    EventDispatcher::Fire(kBuyLimitGiftPackSuccess);
    driver.Advance(0.2f);
    EXPECT_EQ(asks(), shown + 1);
    driver.Tap("btnLevel");
    driver.Advance(0.5f);
    const int hidden = asks();
    EventDispatcher::Fire(kBuyLimitGiftPackSuccess);
    driver.Advance(0.2f);
    EXPECT_EQ(asks(), hidden);
}

TEST_F(HeroPageTest, TheSkillAHeroBringsShowsItsIconOnceTheIconHasLoaded) {
    OpenHeroPage();
    driver.Tap("铁卫岩");
    const Ref<Node> icon = driver.Find("RolePanel/Top/rectUnlockFirstGet")->Get("imgUnlockFirstGet");
    ASSERT_TRUE(icon->ActiveSelf());
    // The skill takes a picture that nothing has loaded yet, and the page redraws.
    Configs::HeroSkillConfigItem skill = Configs::HeroSkillConfig().At(kYanFirstSkill);
    skill.Icon = Configs::HeroSkillConfig().At(kSunFirstSkill).Icon;
    const SwappedRows swapped(Configs::HeroSkillConfig(), {skill});
    EventDispatcher::Fire(kOnUserShoppingRsp, 0);
    EXPECT_FALSE(icon->ActiveSelf());
    driver.Advance(0.2f);
    EXPECT_TRUE(icon->ActiveInHierarchy());
}

TEST_F(HeroPageTest, AHeroWithoutEnoughFragmentsOffersOnlyTheGreyUnlock) {
    OpenHeroPage();
    driver.Tap("赤隼");
    EXPECT_TRUE(Shown("RolePanel/btnSythesisGray"));
    EXPECT_FALSE(Shown("RolePanel/btnSythesis"));
    EXPECT_FALSE(Shown("RolePanel/rectBuyBtns/rectInUse"));
    EXPECT_FALSE(Shown("RolePanel/btnUseRole"));
}

TEST_F(HeroPageTest, AHeroFoundElsewhereJumpsToItsOwnSourceNotTheLastHerosFragments) {
    Configs::HeroConfigItem scout = FourthHero("斥候");
    scout.ObtainType = {3, kTaskBoardJump};
    AddRows(Configs::HeroConfig(), {scout});
    OpenHeroPage();
    // Lan's star cost is selected first, and stays in the page's cost pair. The fourth hero is on the grid's second
    // row.
    TapOnSecondRow("斥候");
    ASSERT_TRUE(Shown("RolePanel/btnJumpBuy"));
    EXPECT_EQ(driver.TextOf("RolePanel/textJumpDesc"), "任务");
    driver.Tap("RolePanel/btnJumpBuy");
    driver.Advance(0.5f);
    EXPECT_FALSE(driver.IsOpen(WindowModel::CommonSourceView));
    EXPECT_TRUE(driver.IsOpen(WindowModel::TaskMainView));
}

TEST_F(HeroPageTest, AHeroForMoneyKeepsTheTablesPackWhenTheServerNamesAnotherWithoutItsPrice) {
    constexpr int kTablePack = 6161101;  // ￥6
    constexpr int kOtherPack = 6161102;  // ￥30
    Configs::HeroConfigItem merchant = FourthHero("商人");
    merchant.ObtainType = {1, kTablePack};
    AddRows(Configs::HeroConfig(), {merchant});
    OpenHeroPage();
    ListFourthHeroAs({1, kOtherPack}).clear_rechargeinfo();
    TapOnSecondRow("商人");
    ASSERT_TRUE(Shown("RolePanel/btnPurchaseBuy"));
    EXPECT_EQ(driver.TextOf("RolePanel/btnPurchaseBuy/textPurchaseBuy"), "￥6");
}

TEST_F(HeroPageTest, AHeroOfALevelRewardNamesTheTablesLevelWhateverTheServerLists) {
    Configs::HeroConfigItem recruit = FourthHero("新兵");
    recruit.ObtainType = {4, 30};
    AddRows(Configs::HeroConfig(), {recruit});
    OpenHeroPage();
    // The server's list overrides the price, the item pair and the fragments' jump only.
    ListFourthHeroAs({4, 99});
    TapOnSecondRow("新兵");
    ASSERT_TRUE(Shown("RolePanel/btnUserLvUnlock"));
    EXPECT_EQ(driver.TextOf("RolePanel/btnUserLvUnlock/textUserLvUnlock"), "通关第30关解锁");
}

TEST_F(HeroPageTest, TheTipsButtonExplainsFromTheWindowTextTable) {
    OpenHeroPage();
    driver.Tap("RolePanel/btnTips");
    driver.WaitFor(WindowModel::CommonDescPopView);
    EXPECT_TRUE(driver.Shows(Configs::WindowText().At(7).Title));
}

TEST_F(HeroPageTest, TurningToTheDescriptionSoundsTheTab) {
    OpenHeroPage();
    const auto soundedLately = [] { return !SoundManager::Instance().checkSound(kTabSound, kTabSoundWindowMs); };
    driver.Advance(1);
    ASSERT_FALSE(soundedLately());
    driver.Tap("RolePanel/toggleDesc");
    EXPECT_TRUE(Shown("RolePanel/descScrollView/textDesc"));
    EXPECT_TRUE(soundedLately());
}

TEST_F(HeroPageTest, ARedrawThatKeepsTheOrderTakesTheGridBackToItsStart) {
    // Yan first in the table too, and a plain fourth hero last: the page's sort leaves the table's order as it is.
    Configs::HeroConfigItem yan = Configs::HeroConfig().At(kYan);
    yan.Order = 0;
    const SwappedRows yanFirst(Configs::HeroConfig(), {yan});
    Configs::HeroConfigItem scout = FourthHero("斥候");
    scout.Quailty = 1;
    scout.ObtainType = {3, kTaskBoardJump};
    AddRows(Configs::HeroConfig(), {scout});
    OpenHeroPage();
    const Ref<RecyclingList> grid = driver.Find("RolePanel/roleScrollView")->Get<RecyclingList>();
    const float start = grid->VerticalNormalizedPosition();
    driver.Drag("RolePanel/roleScrollView", {0, 400});
    driver.Advance(0.2f);
    ASSERT_NE(grid->VerticalNormalizedPosition(), start);
    EventDispatcher::Fire(kOnUserShoppingRsp, 0);
    driver.Advance(0.2f);
    EXPECT_FLOAT_EQ(grid->VerticalNormalizedPosition(), start);
}

TEST_F(HeroPageTest, StarRowsTellWhatEachStarBringsLightOnceReachedAndOfferTheirSkill) {
    // No hero of the table has a passive row; these give two their own, at the head of their rows.
    const Configs::HeroLevelconfigItem lanPassive{
        .ID = 9001, .Stars = 0, .HeroID = kLan, .StarValueDesc = "守城时攻击+{0}"};
    const Configs::HeroLevelconfigItem sunPassive{
        .ID = 9002, .Stars = 0, .HeroID = kSun, .StarValueDesc = "守城时攻击+{0}"};
    const auto saved = Heroes().heroLevelDic;
    const auto restore = std::shared_ptr<void>(nullptr, [&saved](void*) { Heroes().heroLevelDic = saved; });
    auto& rows = Heroes().heroLevelDic;
    rows[kLan].insert(rows[kLan].begin(), &lanPassive);
    rows[kSun].insert(rows[kSun].begin(), &sunPassive);
    OpenHeroPage();
    driver.Tap("RolePanel/btnLvUp");
    driver.WaitFor(WindowModel::RoleLvUpSuccessView);
    driver.Tap("确定");
    driver.Advance(0.5f);

    const Color gold = Color::Rgb(0xFFC200);
    struct Row {
        int item;
        std::string title, attri;
        bool isReached;
    };
    const auto expectRows = [&](std::initializer_list<Row> expected) {
        for (const Row& row : expected) {
            const std::string item = Format("rectUnlcockAttris/Item_{0}/", row.item);
            EXPECT_EQ(driver.TextOf(item + "title"), row.title) << row.item;
            EXPECT_EQ(driver.TextOf(item + "attri"), row.attri) << row.item;
            EXPECT_EQ(ColorOf(item + "attri"), row.isReached ? gold : Color::kWhite) << row.item;
        }
    };
    // Lan, now at two stars: the passive counts the attack of the stars reached.
    expectRows({{0, "被动", "守城时攻击+30", true},
                {1, "星1", "出战守城，与城墙共进退", true},
                {2, "星2", "攻击+30，解锁技能", true},
                {3, "星3", "攻击+30，暴击率+1%", false}});
    EXPECT_FALSE(Shown("rectUnlcockAttris/Item_1/skillIcon"));
    driver.Tap("rectUnlcockAttris/Item_2/skillIcon");
    // The tip is the skill's card, and a tap anywhere puts it away.
    EXPECT_EQ(driver.TextOf("rectSkillDesc/textSkillName"), "坚守");
    EXPECT_EQ(driver.TextOf("rectSkillDesc/skillDescItem/textDesc"), "守城人越战越稳，全体伤害提高5%。");
    EXPECT_TRUE(Shown("rectSkillDesc/skillDescItem/imgIcon"));
    driver.TapAt({540, 300});
    EXPECT_FALSE(Shown("RolePanel/rectSkillDesc"));

    // Sun, of whom the player has no record: the passive tells of full stars, behind a red tag (read without its
    // colour).
    ASSERT_EQ(MapFind(Heroes().Data()->herodatamap(), kSun), nullptr);
    driver.Tap("赤隼");
    expectRows({{0, "被动", " (满星)守城时攻击+240", false}, {1, "星1", "出战守城，解锁技能", false}});
}

TEST_F(HeroPageTest, EachCellShowsItsStarsAndWhatItsFragmentsBuy) {
    OpenHeroPage();
    const auto cell = [](std::string_view name) {
        for (const Ref<Node>& label : drive::FindTargets("Item/textName")) {
            if (drive::LabelOf(*label) == name) return label->Parent();
        }
        throw Error("no cell of " + std::string(name));
    };
    const auto isShown = [](const Ref<Node>& node) {
        if (!node || !node->ActiveInHierarchy()) return false;
        // The star row hides its stars, not itself.
        if (node->Name() != "StarsItem") return true;
        return std::ranges::any_of(node->Children(), [](const Ref<Node>& child) { return child->ActiveInHierarchy(); });
    };
    const auto shows = [&](std::string_view name, std::string_view part) { return isShown(cell(name)->Find(part)); };
    struct Case {
        std::string_view hero;
        bool stars, cost, dot;
        std::string_view why;
    };
    // The veteran holds Lan at one star and fragments enough for Yan, who unlocks at 30, not for Sun at 50.
    for (const Case& c :
         {Case{"守城人岚", false, false, false, "quality 1 has no star row; Lan needs no fragments"},
          Case{"铁卫岩", false, true, true, "not held: the unlock's cost, and the dot once it suffices"},
          Case{"赤隼", false, true, false, "not held, and short of its fragments"}}) {
        EXPECT_EQ(shows(c.hero, "StarsItem"), c.stars) << c.why;
        EXPECT_EQ(shows(c.hero, "CostItemHor"), c.cost) << c.why;
        EXPECT_EQ(shows(c.hero, "RedDotItem"), c.dot) << c.why;
    }
    driver.Tap("铁卫岩");
    driver.Tap("RolePanel/btnSythesis");
    driver.WaitFor(WindowModel::RoleLvUpSuccessView);
    driver.Tap("确定");
    driver.Advance(0.5f);
    // Held at one star: its star row shows, its cost does not, and the dot tells that 10 of the 18 left raise a star.
    EXPECT_TRUE(shows("铁卫岩", "StarsItem"));
    EXPECT_FALSE(shows("铁卫岩", "CostItemHor"));
    EXPECT_TRUE(shows("铁卫岩", "RedDotItem"));
    EXPECT_FALSE(shows("铁卫岩", "rectLock"));
}

}  // namespace
}  // namespace wk
