// Requests that a hand-made client can send: pages far out, counts that wrap, one thing named twice, claims made
// again. Each is refused and changes nothing, or is answered within the rules, and the server answers on.

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/enums/advertise_id.h"
#include "config/enums/base_build_type.h"
#include "config/enums/item_id_range.h"
#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/enums/task_behavior.h"
#include "config/tables/activity.h"
#include "config/tables/clan_boss.h"
#include "config/tables/clan_flag.h"
#include "config/tables/function.h"
#include "config/tables/global_base_config.h"
#include "config/tables/interstitial_pop.h"
#include "config/tables/monster.h"
#include "config/tables/task_list.h"
#include "config/tables/world_boss.h"
#include "proto/activity/ctl_activity.pb.h"
#include "proto/activity/ctl_airdrop.pb.h"
#include "proto/activity/ctl_monopoly.pb.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/city/ctl_city_manage.pb.h"
#include "proto/city/ctl_match.pb.h"
#include "proto/clan/ctl_clan.pb.h"
#include "proto/commerce/ctl_battlepass.pb.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "proto/growth/ctl_artifactsystem.pb.h"
#include "proto/growth/ctl_newweapon.pb.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/instance/ctl_world_boss.pb.h"
#include "proto/lobby/ctl_ad.pb.h"
#include "proto/lobby/ctl_lobbypush.pb.h"
#include "proto/map.h"
#include "proto/ranking/ctl_arena.pb.h"
#include "proto/ranking/ctl_competition.pb.h"
#include "proto/session/ctl_gm.pb.h"
#include "proto/social/ctl_relationship.pb.h"
#include "proto/stash/ctl_stash.pb.h"
#include "proto/system/ctl_system.pb.h"
#include "proto/task/ctl_task.pb.h"
#include "standin/features/ads.h"
#include "standin/features/battle_monsters.h"
#include "standin/features/battles.h"
#include "standin/features/home_base.h"
#include "standin/features/instance_battles.h"
#include "tests/standin/standin_fixture.h"
#include "tests/support/table_rows.h"

namespace wk::standin {
namespace {

// With two entries a page, the entries before this page number 2^30 × 2 = 2^31, one more than
// INT_MAX, so a 32-bit offset would turn negative.
constexpr int kFarPage = (1 << 30) + 1;
/// Seconds: as long as a win of the first level takes.
constexpr int kLevelOneWin = 99;
constexpr int kDiamond = ToInt(EItemType::Diamond);

// Pages count from 1: PageOf(1, 2) asks for the first two entries. Nothing is clamped here, so a
// test can pass any pair of ints.
md::Paginate PageOf(int page, int size) {
    md::Paginate paginate;
    paginate.set_page(page);
    paginate.set_pagesize(size);
    return paginate;
}

// Shared steps for the tests below. The outcome of a Call is read from client.status, where 0
// means answered, and from client.refusal, which holds the words of a refusal. The next Call
// replaces both, so a test has to read them before it makes another request, and that includes
// requests made inside these helpers.
class HostileRequestTest : public StandinTest {
protected:
    /// The server still answers this client.
    void ExpectAnswering() {
        // This is a request of its own and replaces the status of the one before it, so check that
        // status first.
        Call<md::CMD_GET_ROLE>();
        EXPECT_EQ(client.status, 0);
    }
    void SetCount(int itemId, int count) {
        // Overwrites the count instead of adding to it, and asks for no price or source. Tests
        // rely on this to fix a balance to the unit, such as the 104 coins that a wrapped price
        // would come to.
        server.EditPlayer([&](Player& player) { player.Item(itemId).set_num(count); });
    }
    /// Plays level 1 to three stars with these kills and competition statistics; gives the status.
    int EndLevelOne(std::initializer_list<std::pair<int, int>> kills, const md::CompetitionStatData& stats = {}) {
        // Each run gets its power here, so a test may call this several times in a row without the
        // earlier runs using up what the next one needs.
        Give(ToInt(EItemType::Power), 10);
        md::StartBattleLevel start;
        start.set_level(1);
        start.set_battleleveltype(md::BATTLE_LEVEL_TYPE_SIMPLE);
        start.add_players(client.login.uid());
        start.set_teamleader(client.login.uid());
        // The status of the start is not looked at. What the method returns is the status of the
        // result sent below.
        Call<md::CMD_START_BATTLE_LEVEL>(start);
        md::UpdateBattleLevelResult result;
        result.set_level(1);
        result.set_battleleveltype(md::BATTLE_LEVEL_TYPE_SIMPLE);
        result.set_result(md::BATTLE_RESULT_THREE_STAR);
        // The share of the wall left, from 0 to 1. Three stars are accepted only with the whole
        // wall, so anything below 1 here would be refused before the kills could decide the
        // outcome.
        result.set_blood(1);
        result.set_battletime(kLevelOneWin);
        for (const auto& [monster, count] : kills) MapPut(result.mutable_killmonstermap(), monster, count);
        *result.mutable_competitionstat() = stats;
        Call<md::CMD_UPDATE_BATTLE_LEVEL_RESULT>(result);
        return client.status;
    }
    /// The standing in each running points competition, by its type.
    std::map<int, int64_t> CompetitionScores() {
        std::map<int, int64_t> scores;
        // Read from the server anew at each call, so a map taken before a report can be compared
        // with one taken after it.
        const auto data = Call<md::CMD_GET_COMPETITION_DATA>();
        for (const auto& each : data.list()) scores[each.type()] = each.score();
        return scores;
    }
    /// Skips a task by a view of the guild tasks' advert; the refusal, empty when answered.
    std::string SkipByAdvert(int task, md::TASK_SYSTEM_TYPE system = md::TASK_SYSTEM_TYPE_CLAN) {
        md::GetAdTaskReward request;
        request.set_taskid(task);
        request.set_tasksystemtype(system);
        // The advert stays that of the guild tasks whatever system is passed, which lets a test
        // offer it for a task of another system and see that refused.
        request.set_adid(Configs::ADVERTISE_ID_CLANMISSION);
        Call<md::CMD_GET_AD_TASK_REWARD>(request);
        return client.refusal;
    }
    std::string CreateGuild() {
        // Sets the diamonds instead of adding to them. A test that compares diamonds before and
        // after must take its first count once the guild exists.
        SetCount(kDiamond, 10'000);
        md::CreateClan create;
        create.set_clanname("守夜人");
        // The icon is the index of the first row of the flag table, so it names a flag that exists
        // whatever the table holds.
        create.set_icon(std::to_string(Configs::ClanFlag().begin()->GetIndex()));
        const auto created = Call<md::CMD_CREATE_CLAN>(create);
        EXPECT_EQ(client.status, 0);
        return created.clan().id();
    }
};

TEST_F(HostileRequestTest, APageFarOutOfAnyListIsReadAsEmpty) {
    // The entries to skip are (page - 1) × size. For page 3 of INT_MAX that is 2^32 - 2, which 32
    // bits read as -2; for INT_MAX pages of INT_MAX it is close to 2^62, which still fits 64 bits.
    // A negative offset could otherwise read before the start of the list.
    for (const md::Paginate& page : {PageOf(kFarPage, 2), PageOf(3, INT_MAX), PageOf(INT_MAX, INT_MAX)}) {
        SCOPED_TRACE(page.ShortDebugString());
        md::ArenaAttackEnemyRecord records;
        *records.mutable_paginate() = page;
        EXPECT_EQ(Call<md::CMD_ARENA_ATTACK_ENEMY_RECORD>(records).battlerecord_size(), 0);

        md::GetRelationInterestList search;
        search.set_relationlisttype(md::RELATION_LIST_ROUND);
        search.set_keyword("北境");
        *search.mutable_paginate() = page;
        EXPECT_EQ(Call<md::CMD_GET_RELATION_INTEREST_LIST>(search).list_size(), 0);
        ExpectAnswering();
    }
    // The same search with an ordinary page is the control: it shows that the empty answers above
    // came from the page and not from a keyword that matches nobody.
    md::GetRelationInterestList search;
    search.set_relationlisttype(md::RELATION_LIST_ROUND);
    search.set_keyword("北境");
    *search.mutable_paginate() = PageOf(1, 2);
    EXPECT_GT(Call<md::CMD_GET_RELATION_INTEREST_LIST>(search).list_size(), 0) << "the seeded mentors are found";
}

TEST_F(HostileRequestTest, AGuildPageFarOutIsReadAsEmpty) {
    // The player founds this guild and nobody joins it, hence the single member expected below.
    const std::string guild = CreateGuild();
    md::GetClanRank ranks;
    ranks.set_ranktype(static_cast<md::CLAN_RANK_TYPE>(1));
    *ranks.mutable_paginate() = PageOf(1, 5);
    // Both lists are first read with an ordinary page. Without entries to find, the empty answers
    // in the loop would prove nothing.
    EXPECT_GT(Call<md::CMD_GET_CLAN_RANK>(ranks).list_size(), 0) << "the seeded guilds have damage today";
    md::GetClanMemberList members;
    members.set_clanid(guild);
    *members.mutable_paginate() = PageOf(1, 15);
    EXPECT_EQ(Call<md::CMD_GET_CLAN_MEMBER_LIST>(members).memberlist_size(), 1);

    for (const md::Paginate& page : {PageOf(3, INT_MAX), PageOf(kFarPage, 2), PageOf(INT_MAX, INT_MAX)}) {
        SCOPED_TRACE(page.ShortDebugString());
        *ranks.mutable_paginate() = page;
        EXPECT_EQ(Call<md::CMD_GET_CLAN_RANK>(ranks).list_size(), 0);
        // Checked straight after its own call, since the member list requested next replaces the
        // status. A far page counts as a valid question with an empty answer, not as a refusal.
        EXPECT_EQ(client.status, 0);
        *members.mutable_paginate() = page;
        EXPECT_EQ(Call<md::CMD_GET_CLAN_MEMBER_LIST>(members).memberlist_size(), 0);
        EXPECT_EQ(client.status, 0);
    }
    ExpectAnswering();
}

// ---- Shops and orders

constexpr int kArenaCoin = 10201029;
constexpr int kBook = ToInt(EItemType::InheritBook);
constexpr int kBookGoods = 19010008;   // 900 arena coins, no limit
constexpr int kChipBoxGoods = 301001;  // 60 diamonds, no limit
constexpr int kFireCoin = ToInt(EItemType::FireCoin);
constexpr int kFireCoinRecharge = 511103;      // 680 fire coins, or 700 diamonds
constexpr int kDailyPackRecharge = 202010021;  // links to goods bought once a day
constexpr int kPickPackRecharge = 202040011;   // links to goods whose three slots the player fills

// Adds two ways to pay besides the shop. BuyWithItem pays with a substitute item in one request. A
// paid order takes three steps: Order opens it, a Post to the callback address that it returns
// plays the payment channel, and Report is the word of the client, after which the tests look for
// the goods.
class HostilePurchaseTest : public HostileRequestTest {
protected:
    // The number of units travels only inside the JSON link, next to a second copy of the recharge
    // id. The request itself has no field set for it.
    int BuyWithItem(int rechargeId, int count) {
        md::BuyItemReplacePurchase request;
        request.set_rechargeid(rechargeId);
        request.set_linkfunctionparam(
            nlohmann::json{{"ID", rechargeId}, {"ShopBuyType", md::SHOP_BUY_TYPE_RECHARGE}, {"Count", count}}.dump());
        Call<md::CMD_BUY_ITEM_REPLACE_PURCHASE>(request);
        return client.status;
    }
    // The reply carries the order id, which Report needs, and the callback address, which stands
    // for the payment. When the order is refused, check client.status before using either.
    md::CreatePurchaseOrderRsp Order(int rechargeId, const std::string& link = "") {
        md::CreatePurchaseOrder request;
        request.set_goodsid(rechargeId);
        request.set_goodsquantity(1);
        request.set_linkfunctionparam(link);
        return Call<md::CMD_CREATE_PURCHASE_ORDER>(request);
    }
    // Returns nothing; a test that cares whether the report was accepted reads client.status
    // afterwards.
    void Report(const std::string& orderId, md::PURCHASE_ORDER_STATUS status) {
        md::PaidPurchaseOrder report;
        report.set_orderid(orderId);
        report.set_orderstatus(status);
        Call<md::CMD_PAID_PURCHASE_ORDER>(report);
    }
};

TEST_F(HostileRequestTest, AListOfMoreIdsThanAnyViewAsksAboutIsRefused) {
    // The page is the goods id without its last three digits: 301001 / 1000 = 301.
    const int page = kChipBoxGoods / 1000;
    // The ids come from the first rows of the tables, so a list at the limit names things that
    // exist and can be refused for its length alone.
    const int task = Configs::TaskList().begin()->GetIndex();
    const int activity = Configs::Activity().begin()->GetIndex();
    const int monster = Configs::Monster().begin()->GetIndex();
    const int pop = Configs::InterstitialPop().begin()->GetIndex();
    // Each sends a list of `count` ids, the same one repeated.
    const std::map<std::string, std::function<void(int count)>> lists = {
        {"shop pages",
         [&](int count) {
             md::GetShopGoodsList request;
             for (int i = 0; i < count; ++i) request.add_pageidx(page);
             Call<md::CMD_GET_SHOP_GOODS_LIST>(request);
         }},
        {"tasks",
         [&](int count) {
             md::GetTaskListData request;
             for (int i = 0; i < count; ++i) request.add_tasklistid(task);
             Call<md::CMD_GET_TASK_LIST_DATA>(request);
         }},
        {"activities' tasks",
         [&](int count) {
             md::GetActivityTask request;
             for (int i = 0; i < count; ++i) request.add_activityid(activity);
             Call<md::CMD_GET_ACTIVITY_TASK>(request);
         }},
        {"first kills",
         [&](int count) {
             md::ReportMonsterFirstKill request;
             for (int i = 0; i < count; ++i) request.add_monsterid(monster);
             Call<md::CMD_REPORT_MONSTER_FIRST_KILL>(request);
         }},
        {"pop-ups shown",
         [&](int count) {
             md::AddLobbyPushCount request;
             for (int i = 0; i < count; ++i) request.add_popidlist(pop);
             Call<md::CMD_ADD_LOBBY_PUSH_COUNT>(request);
         }},
        {"guns seen",
         [&](int count) {
             md::PreviewNewWeapon request;
             // A plain string that matches no gun set up in this test. The list at the limit must
             // still be answered with status 0.
             for (int i = 0; i < count; ++i) request.add_idlist("copy");
             Call<md::CMD_PREVIEW_NEW_WEAPON>(request);
         }},
        {"plunder records seen",
         [&](int count) {
             md::ViewRankBattleRecord request;
             for (int i = 0; i < count; ++i) request.add_roundids("round");
             Call<md::CMD_VIEW_RANK_BATTLE_RECORD>(request);
         }},
        {"items counted",
         [&](int count) {
             md::GetItemList request;
             for (int i = 0; i < count; ++i) request.add_itemlist(kArenaCoin);
             Call<md::CMD_GET_ITEM_LIST>(request);
         }},
    };
    for (const auto& [name, send] : lists) {
        SCOPED_TRACE(name);
        // The limit itself is allowed and one more is refused. Since the id is the same
        // throughout, this also shows that the length is measured before repeats are dropped:
        // otherwise the longer list would shrink to a single id and pass.
        send(kMostLookedUpAtOnce);
        EXPECT_EQ(client.status, 0);
        send(kMostLookedUpAtOnce + 1);
        EXPECT_NE(client.status, 0);
    }
    ExpectAnswering();
}

TEST_F(HostileRequestTest, AShopPageNamedTwiceIsListedOnce) {
    md::GetShopGoodsList once;
    once.add_pageidx(kChipBoxGoods / 1000);
    const int goods = Call<md::CMD_GET_SHOP_GOODS_LIST>(once).shopgoodslist_size();
    // With an empty page the comparison below would hold at 0 = 0 and show nothing.
    ASSERT_GT(goods, 0);
    md::GetShopGoodsList twice = once;
    twice.add_pageidx(kChipBoxGoods / 1000);
    EXPECT_EQ(Call<md::CMD_GET_SHOP_GOODS_LIST>(twice).shopgoodslist_size(), goods);
}

// The player holds exactly what the wrapped price would come to. A price worked out in 32 bits
// would therefore pass the check of the balance and hand out millions of books for 104 coins, so
// the product has to be taken in a wider type before it is compared.
TEST_F(HostilePurchaseTest, APriceTimesACountIsNeverWrapped) {
    // 900 × 4 772 186 is 104 in 32 bits; 60 × 71 582 789 is 44.
    SetCount(kArenaCoin, 104);
    EXPECT_NE(Shop(kBookGoods, 4'772'186), 0);
    EXPECT_EQ(Count(kArenaCoin), 104);
    EXPECT_EQ(Count(kBook), 0);
    SetCount(kDiamond, 44);
    EXPECT_NE(Shop(kChipBoxGoods, 71'582'789), 0);
    EXPECT_EQ(Count(kDiamond), 44);

    // The honest purchase as a control: 2 × 900 = 1800, which takes the last coin and gives two
    // books.
    SetCount(kArenaCoin, 1800);
    EXPECT_EQ(Shop(kBookGoods, 2), 0);
    EXPECT_EQ(Count(kArenaCoin), 0);
    EXPECT_EQ(Count(kBook), 2);
    ExpectAnswering();
}

TEST_F(HostilePurchaseTest, ASubstituteItemIsChargedForEveryUnit) {
    // Enough for one unit, while 99 are asked for at 99 × 700 = 69 300 diamonds. Charging the
    // price once and delivering by the count would let this through.
    SetCount(kDiamond, 700);
    EXPECT_NE(BuyWithItem(kFireCoinRecharge, 99), 0);
    EXPECT_EQ(Count(kDiamond), 700);
    EXPECT_EQ(Count(kFireCoin), 0);

    // Two units at 700 each use up the balance exactly, so a charge for any other number of units
    // would show as a remainder or a refusal.
    SetCount(kDiamond, 1400);
    EXPECT_EQ(BuyWithItem(kFireCoinRecharge, 2), 0);
    EXPECT_EQ(Count(kDiamond), 0);
    EXPECT_EQ(Count(kFireCoin), 2 * 680);
}

// The daily limit has to count open orders as well as delivered ones. If it looked at deliveries
// alone, two orders could be opened side by side and both be paid.
TEST_F(HostilePurchaseTest, APaidPackOfADailyLimitIsOrderedAndDeliveredOnceADay) {
    const int diamonds = Count(kDiamond);
    const auto first = Order(kDailyPackRecharge);
    ASSERT_EQ(client.status, 0);
    Order(kDailyPackRecharge);
    EXPECT_EQ(client.status, Configs::ERROR_CODE_ORDER_BUY_LIMIT) << "one is open already";

    // The post to the callback address plays the payment channel; the report after it is the
    // client's, and the goods are counted once both are in.
    EXPECT_EQ(Post(first.purchasecallbackurl(), "").status, 200);
    Report(first.orderid(), md::PURCHASE_ORDER_PAID);
    EXPECT_EQ(Count(kDiamond), diamonds + 60);
    Order(kDailyPackRecharge);
    EXPECT_EQ(client.status, Configs::ERROR_CODE_ORDER_BUY_LIMIT) << "bought today";
    // The limit belongs to the goods, not to the way of paying: the substitute item cannot get
    // round it either.
    EXPECT_NE(BuyWithItem(kDailyPackRecharge, 1), 0);

    // One hour into the next day, so that the limit of the day before no longer holds.
    server.GetClock().Set(server.GetClock().NextMidnight() + 3600);
    Order(kDailyPackRecharge);
    EXPECT_EQ(client.status, 0);
}

TEST_F(HostilePurchaseTest, AnOrderEndsByTheChannelsWordOrItsTimeNeverByTheClients) {
    const int diamonds = Count(kDiamond);
    const auto order = Order(kDailyPackRecharge);
    // The client says that payment failed while the order is still open. The order must survive
    // this, because the callback below brings the money for it.
    Report(order.orderid(), md::PURCHASE_ORDER_PAY_FAILED);
    EXPECT_EQ(Post(order.purchasecallbackurl(), "").status, 200) << "the channel took the money after all";
    Report(order.orderid(), md::PURCHASE_ORDER_PAID);
    // Delivered once at 60 diamonds, although the client had reported both a failure and a success
    // for the same order.
    EXPECT_EQ(Count(kDiamond), diamonds + 60);

    // The pack was bought today, so a further order needs a new day before its expiry can be
    // tested.
    server.GetClock().Set(server.GetClock().NextMidnight() + 3600);
    const auto lapsed = Order(kDailyPackRecharge);
    // After 31 minutes without payment the order has run out. Its callback address then answers
    // 404, and a new order for the same daily pack is accepted on the same day.
    server.GetClock().Advance(31 * 60);
    EXPECT_EQ(Post(lapsed.purchasecallbackurl(), "").status, 404);
    Order(kDailyPackRecharge);
    EXPECT_EQ(client.status, 0) << "a lapsed order holds no purchase back";
}

// ---- Growth

constexpr int kArmourPiece = 51100101;  // decomposes into 3 of 10201021
constexpr int kArmourMaterial = 10201021;

// Picks are checked when the order is made: once paid, an order whose picks no slot offers could never be delivered,
// and would hold back every paid order after it.
TEST_F(HostilePurchaseTest, PicksThatThePackDoesNotOfferAreRefusedWithTheOrder) {
    // Builds the link that carries the picks of the player, one entry of one unit for each item,
    // in the order given. The pack has three slots, so a complete choice has three entries.
    const auto link = [](std::vector<int> items) {
        nlohmann::json picks = nlohmann::json::array();
        for (const int item : items) picks.push_back({{"ItemId", item}, {"Num", 1}});
        return nlohmann::json{{"ID", kPickPackRecharge}, {"Count", 1}, {"ShopBuyType", 3}, {"SelectedItems", picks}}
            .dump();
    };
    // Two ways to fall short: three picks of which the middle one is offered nowhere, and a single
    // pick where three slots are to be filled.
    for (const auto& picks : {std::vector<int>{10201012, 999, 10201011}, std::vector<int>{10201012}}) {
        Order(kPickPackRecharge, link(picks));
        EXPECT_NE(client.status, 0) << picks.size() << " picks";
    }
    // Written out by hand because the lambda above can only produce numbers. Malformed input from
    // the client has to end in a refusal, not in an exception that stops the server.
    Order(kPickPackRecharge, R"({"ID":202040011,"Count":1,"ShopBuyType":3,"SelectedItems":[{"ItemId":"x"}]})");
    EXPECT_NE(client.status, 0) << "an item that is no number";

    const int diamonds = Count(kDiamond);
    const auto fair = Order(kPickPackRecharge, link({10201013, kBook, 10201008}));
    ASSERT_EQ(client.status, 0);
    // Opened while the first order is still unpaid, so that two paid orders stand in line when the
    // report comes.
    const auto daily = Order(kDailyPackRecharge);
    EXPECT_EQ(Post(fair.purchasecallbackurl(), "").status, 200);
    EXPECT_EQ(Post(daily.purchasecallbackurl(), "").status, 200);
    // One report, for the first order, is enough for both deliveries: the diamonds of the daily
    // pack are in the sum below though its own report is never sent.
    Report(fair.orderid(), md::PURCHASE_ORDER_PAID);
    EXPECT_EQ(client.status, 0);
    // The pick asked for the book with a Num of 1, yet five arrive, so the amount is not taken
    // from the number that the client wrote.
    EXPECT_EQ(Count(kBook), 5);
    EXPECT_EQ(Count(kDiamond), diamonds + 1280 + 60) << "both orders delivered";
}

TEST_F(HostileRequestTest, APieceNamedTwiceIsRefusedAndNamedOnceDecomposedOnce) {
    server.EditPlayer([](Player& player) { player.Grant(kArmourPiece, 1); });
    const auto armour = Call<md::CMD_GET_USER_DEFENCE_DATA>();
    // The test reads entry 0 next, so it stops here unless there is exactly one piece.
    ASSERT_EQ(armour.defenceitemmap_size(), 1);
    // The key is the id of this one piece, not of its kind. Decomposing names pieces by it.
    const std::string piece = armour.defenceitemmap(0).key();

    md::DecomposeDefenceItem decompose;
    // If the list were worked through without looking for repeats, one piece would yield 50 × 3 =
    // 150 of the material.
    for (int i = 0; i < 50; ++i) decompose.add_uniqueid(piece);
    Call<md::CMD_DECOMPOSE_DEFENCE_ITEM>(decompose);
    EXPECT_NE(client.status, 0);
    // The whole request is refused: the piece is not decomposed even once, and the call below
    // still finds it.
    EXPECT_EQ(Count(kArmourMaterial), 0);
    EXPECT_EQ(Call<md::CMD_GET_USER_DEFENCE_DATA>().defenceitemmap_size(), 1);

    // The same request is used again, so the fifty names must be cleared before the single one is
    // added.
    decompose.clear_uniqueid();
    decompose.add_uniqueid(piece);
    Call<md::CMD_DECOMPOSE_DEFENCE_ITEM>(decompose);
    EXPECT_EQ(client.status, 0);
    EXPECT_EQ(Count(kArmourMaterial), 3);
    EXPECT_EQ(Call<md::CMD_GET_USER_DEFENCE_DATA>().defenceitemmap_size(), 0);
}

constexpr int kArtifact = 12300001;  // open to all; activated for 20 level coins
constexpr int kArtifactMaterial = ToInt(EItemType::ArtifactUpLevCoin);

TEST_F(HostileRequestTest, AnArtifactIsNotRaisedPastItsLastLevelByAWrappingStep) {
    // Exactly the price of the activation, after which the artifact stands at level 1.
    SetCount(kArtifactMaterial, 20);
    md::ActiveArtifact activate;
    activate.set_id(kArtifact);
    Call<md::CMD_ACTIVE_ARTIFACT>(activate);
    ASSERT_EQ(client.status, 0);

    md::UpgradeArtifactLevel upgrade;
    upgrade.set_id(kArtifact);
    // Level 1 plus INT_MAX is 2^31, which 32 bits read as INT_MIN. Such a target would lie below
    // any last level and pass a plain comparison with it.
    upgrade.set_upgradelevel(INT_MAX);
    Call<md::CMD_UPGRADE_ARTIFACT_LEVEL>(upgrade);
    EXPECT_NE(client.status, 0);
    const auto data = Call<md::CMD_GET_USER_ARTIFACT_DATA>();
    for (const auto& entry : data.data().datamap()) {
        if (entry.key() == kArtifact) EXPECT_EQ(entry.value().level(), 1);
    }
}

TEST_F(HostileRequestTest, APassLevelBelowOneIsRefusedAndNotRecorded) {
    // Zero is the first value below the range. INT_MIN is the extreme one: taking 1 from it, as an
    // index counted from 0 would need, overflows.
    for (const int level : {0, -1, INT_MIN}) {
        md::TakeBattlePassReward take;
        take.set_battlepassid(1);
        take.set_level(level);
        Call<md::CMD_TAKE_BATTLE_PASS_REWARD>(take);
        EXPECT_NE(client.status, 0) << level;
    }
}

TEST_F(HostileRequestTest, AStaffsForcedStepWalksAtMostTwoLapsAndLeavesThePieceOnTheBoard) {
    constexpr int kBoard = 4401;
    server.EditPlayer([](Player& player) {
        // The tag marks the player as staff, which the forced step below requires according to
        // what this test sets up; the dice are there for the two rolls.
        player.User().set_gamemangertag(1);
        player.Grant(ToInt(EItemType::MonopolyDice), 10);
    });
    md::GetMonopolyInfo info;
    info.set_mapid(kBoard);
    // The number of cells is read from the server, so the expected distance follows the board in
    // the tables.
    const int cells = Call<md::CMD_GET_MONOPOLY_INFO>(info).monopolygrids_size();
    ASSERT_EQ(client.status, 0) << client.refusal;
    md::RollMonopolyDice roll;
    roll.set_mapid(kBoard);
    roll.set_count(1);
    roll.set_rate(1);
    // The first roll of 3 moves the piece off the start. The second then shows that whole laps
    // bring it back to where it stood and not merely to the first cell.
    for (const int steps : {3, INT_MAX}) {
        roll.set_gmstep(steps);
        const auto rolled = Call<md::CMD_ROLL_MONOPOLY_DICE>(roll);
        ASSERT_EQ(client.status, 0) << client.refusal;
        // A step of 3 is walked as it is; INT_MAX is cut to two laps, or 2 × cells. Without the
        // cut, position plus step would overflow, and a walk cell by cell would take two thousand
        // million steps.
        EXPECT_EQ(rolled.results(0).points(), std::min(steps, 2 * cells));
    }
    const auto board = Call<md::CMD_GET_MONOPOLY_INFO>(info);
    EXPECT_EQ(board.curposition(), 3) << "whole laps come back to the same cell";
    // From cell 3, a walk of 2 × cells passes the start twice, while the first roll passed it not
    // at all.
    EXPECT_EQ(board.laps(), 2);
}

// ---- The home base

constexpr int kFactory = ToId(BaseBuildTypeEnum::SlgEnergyFactory);
constexpr int kFactoryPlot = 901;
constexpr int kCard = 10501;  // open from the start, 2 of the capacity each
constexpr int kCommandCentre = ToId(BaseBuildTypeEnum::CommandCenter);
constexpr int kBarracks = ToId(BaseBuildTypeEnum::ZombiesBrrack);
constexpr int kCentrePlot = 902;
constexpr int kBarracksPlot = 903;
constexpr int kUnit = 3;  // costs 2 of a wave's budget

// Puts buildings straight into the player's state and then speaks to them by requests. A test has
// to call Build for a plot before it orders cards or deploys units there.
class HostileBaseTest : public HostileRequestTest {
protected:
    void Build(int plot, int buildId, int level) {
        server.EditPlayer([&](Player& player) {
            // Replaces the whole plot. The fields not named here fall back to their defaults, so
            // building again on a plot drops what was stored in them.
            home_base::Of(player).plots[plot] = {
                .buildId = buildId, .state = md::CITY_BUILD_STATE_BUILD, .level = level};
        });
    }
    int OrderCards(int count) {
        md::PutSkillCardInProductQueue order;
        order.set_buildposition(kFactoryPlot);
        // Each call sends one line for the same card. A second order therefore meets the line of
        // the first in the queue, which is what the test of a growing line needs.
        auto& line = *order.add_productlist();
        line.set_id(kCard);
        line.set_count(count);
        Call<md::CMD_PUT_SKILL_CARD_IN_PRODUCT_QUEUE>(order);
        return client.status;
    }
    int FinishFromGuide() {
        md::QuickUpgradeProductSkillCard finish;
        finish.set_buildposition(kFactoryPlot);
        // The claim to come from the guide is made by the client and can be sent at any time, so
        // the server has to keep count of it.
        finish.set_fromguide(true);
        Call<md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD>(finish);
        return client.status;
    }
    int Deploy(int count) {
        md::SetCommandPostSlotMonster deploy;
        deploy.set_buildposition(kCentrePlot);
        deploy.set_waveid(1);
        deploy.set_slotid(1);
        deploy.set_monsterid(kUnit);
        // The number is sent as given, with no limit on this side. One unit costs 2, so a count of
        // 1 uses 2 of the budget.
        deploy.set_selectnum(count);
        Call<md::CMD_SET_COMMAND_POST_SLOT_MONSTER>(deploy);
        return client.status;
    }
};

TEST_F(HostileBaseTest, AHugeCardOrderIsRefusedWithoutWrappingTheCapacity) {
    Build(kFactoryPlot, kFactory, 1);
    // At 2 of the capacity for each card, INT_MAX cards need 2^32 - 2, which 32 bits read as -2.
    // That would seem to fit into any queue.
    EXPECT_NE(OrderCards(INT_MAX), 0);
    EXPECT_EQ(OrderCards(1), 0);
    // Here the sum is at risk and not only the product: 1 + INT_MAX becomes INT_MIN.
    EXPECT_NE(OrderCards(INT_MAX), 0) << "a line of one grown by INT_MAX";
    md::GetBuildSkillCardData data;
    data.set_buildposition(kFactoryPlot);
    const auto factory = Call<md::CMD_GET_BUILD_SKILL_CARD_DATA>(data);
    // Both ends are checked, because a wrapped total shows as a negative number and one that
    // slipped past the limit as a number above the maximum.
    EXPECT_GE(factory.currentproductcaps(), 0);
    EXPECT_LE(factory.currentproductcaps(), factory.productmaxcaps());
}

TEST_F(HostileBaseTest, TheGuideFinishesTheCardQueueForFreeOnce) {
    Build(kFactoryPlot, kFactory, 1);
    // With no diamonds at all, a finishing that succeeds must have been free.
    SetCount(kDiamond, 0);
    ASSERT_EQ(OrderCards(1), 0);
    EXPECT_EQ(FinishFromGuide(), 0);
    // The free finishing emptied the queue, so another card has to be ordered before there is
    // something to finish a second time.
    ASSERT_EQ(OrderCards(1), 0);
    EXPECT_NE(FinishFromGuide(), 0) << "the second finishing costs diamonds";
    SetCount(kDiamond, 1000);
    // The request still claims to come from the guide. Having used up the free turn does not block
    // it; it is charged like any other, as the lower balance shows.
    EXPECT_EQ(FinishFromGuide(), 0);
    EXPECT_LT(Count(kDiamond), 1000);
}

TEST_F(HostileBaseTest, AHugeDefenceIsRefusedWithoutWrappingTheWaveBudget) {
    Build(kCentrePlot, kCommandCentre, 1);
    Build(kBarracksPlot, kBarracks, 2);
    // A valid deployment comes first, so that the refused ones have something they could have
    // overwritten.
    ASSERT_EQ(Deploy(1), 0);
    EXPECT_NE(Deploy(INT_MAX), 0);
    // INT_MAX / 2 + 1 is 2^30 units. At 2 each they cost 2^31, one past INT_MAX, which 32 bits
    // read as the lowest negative number.
    EXPECT_NE(Deploy(INT_MAX / 2 + 1), 0) << "its cost wraps 32 bits exactly";
    md::GetCommandPostBuild post;
    post.set_buildposition(kCentrePlot);
    const auto waves = Call<md::CMD_GET_COMMAND_POST_BUILD>(post);
    for (const auto& wave : waves.detaildata().wavedatamap()) {
        // Still the cost of the single unit from the first deployment: a refused one must leave
        // the slot as it was.
        if (wave.key() == 1) EXPECT_EQ(wave.value().hadusecostnum(), 2);
    }
}

// ---- Reports

TEST_F(HostileRequestTest, WorldBossDamageIsBoundedAsTheGuildBossIs) {
    // The mode is entered once, before the loop; each report then follows a start of its own.
    Call<md::CMD_ENTER_WORLD_BOSS>();
    // The largest value, a negative one, and 2^62, which fits 64 bits by itself but reaches 2^63
    // when two of them are added up, past what a signed total holds.
    for (const int64_t damage : {INT64_MAX, int64_t{-1}, int64_t{1} << 62}) {
        md::StartBattleWorldBoss start;
        start.set_bossid(Configs::WorldBoss().begin()->BossID);
        Call<md::CMD_START_BATTLE_WORLD_BOSS>(start);
        md::UpdateBattleWorldBossResult result;
        result.set_bossid(start.bossid());
        result.set_damage(damage);
        Call<md::CMD_UPDATE_BATTLE_WORLD_BOSS_RESULT>(result);
        EXPECT_NE(client.status, 0) << damage;
    }
    // None of the three refused reports may have reached the running total.
    EXPECT_EQ(Call<md::CMD_GET_WORLD_BOSS_DATA>().mydailytotaldamage(), 0);
}

/// The guild boss of the day: the open bosses take turns, a day each.
const Configs::ClanBossItem& GuildBossOfDay(int64_t day) {
    // Pointers to the rows of the table and not copies, so the reference returned stays valid
    // after this vector is gone.
    std::vector<const Configs::ClanBossItem*> open;
    for (const auto& row : Configs::ClanBoss()) {
        if (row.IsOpen != 0) open.push_back(&row);
    }
    // With three open bosses, day 7 gives 7 % 3 = 1, the second of them in table order. At least
    // one boss must be open, since a remainder by zero is undefined.
    return *open.at(day % open.size());
}

TEST_F(HostileRequestTest, GuildBossDamageIsBoundedByTheHealthOfTheBoss) {
    CreateGuild();
    const Configs::ClanBossItem& boss = GuildBossOfDay(server.GetClock().Today());
    // The bound is worked out from the level of the boss by the same function that the server code
    // offers, so the test follows the tables when they change.
    const int64_t most = YieldOf(BattleKind::GuildBoss, boss.LevelID).MostDamageToBoss();
    // The real client dealt 211 596 to the first level's boss in a battle that it lost.
    ASSERT_GT(most, 211'596);
    // Begins a fresh battle directly in the state each time, because a result needs a battle of
    // this kind running. This passes over whatever the request to start one would check.
    const auto fight = [&](int64_t damage) {
        server.EditPlayer([&](Player& player) { BeginBattle(player, BattleKind::GuildBoss, boss.LevelID); });
        md::UpdateBattleBossResult result;
        result.set_damage(damage);
        Call<md::CMD_UPDATE_BATTLE_BOSS_RESULT>(result);
        return client.status;
    };
    // One percent above the bound. As the bound is over 211 596, the integer division adds at
    // least 2115, so the sum is truly larger.
    EXPECT_NE(fight(most + most / 100), 0);
    EXPECT_EQ(client.refusal, "伤害数据异常");
    // The bound itself is still accepted, so the comparison must not be strict.
    EXPECT_EQ(fight(most), 0);
}

// A fight begun just before midnight ends after it against the boss it began with, though the new day has another.
TEST_F(HostileRequestTest, AGuildBossFightAcrossMidnightEndsAgainstItsOwnBoss) {
    CreateGuild();
    Clock& clock = server.GetClock();
    // Begun 12 seconds before midnight and moved on by 60, the fight ends 48 seconds into the next
    // day.
    clock.Set(clock.NextMidnight() - 12);
    // Chosen before the clock moves. It refers to a row of the table and does not change with the
    // day.
    const Configs::ClanBossItem& boss = GuildBossOfDay(clock.Today());
    // If both days had the same boss, the test would pass without showing anything, so it stops
    // here in that case.
    ASSERT_NE(GuildBossOfDay(clock.Today() + 1).LevelID, boss.LevelID);
    server.EditPlayer([&](Player& player) { BeginBattle(player, BattleKind::GuildBoss, boss.LevelID); });
    clock.Advance(60);
    md::UpdateBattleBossResult result;
    // The highest damage allowed for the boss it began with. Checked against another boss, the
    // same number might be over the bound.
    result.set_damage(YieldOf(BattleKind::GuildBoss, boss.LevelID).MostDamageToBoss());
    const auto reply = Call<md::CMD_UPDATE_BATTLE_BOSS_RESULT>(result);
    ASSERT_EQ(client.status, 0) << client.refusal;
    EXPECT_EQ(reply.damage(), result.damage());
    // The identical result once more: the battle was closed by the first one, so there is nothing
    // left to pay.
    Call<md::CMD_UPDATE_BATTLE_BOSS_RESULT>(result);
    EXPECT_EQ(client.refusal, "这场战斗已经结束") << "a fight pays once";
}

// A result for a battle that never began is told so and leaves the running one; one sent again is told it ended.
TEST_F(HostileRequestTest, AResultTellsABattleNeverBegunFromOneEnded) {
    CreateGuild();
    const Configs::ClanBossItem& boss = GuildBossOfDay(server.GetClock().Today());
    md::UpdateBattleBossResult bossResult;
    bossResult.set_damage(1);
    // Sent before anything was begun, so the refusal must speak of a battle not yet started and
    // not of one that ended.
    Call<md::CMD_UPDATE_BATTLE_BOSS_RESULT>(bossResult);
    EXPECT_EQ(client.refusal, "这场战斗尚未开始");

    // Now a guild boss fight is running, and the level result sent next is for another kind of
    // battle. It must be refused without closing this one.
    server.EditPlayer([&](Player& player) { BeginBattle(player, BattleKind::GuildBoss, boss.LevelID); });
    md::UpdateBattleLevelResult levelResult;
    levelResult.set_level(1);
    levelResult.set_battleleveltype(md::BATTLE_LEVEL_TYPE_SIMPLE);
    levelResult.set_result(md::BATTLE_RESULT_THREE_STAR);
    levelResult.set_blood(1);
    Call<md::CMD_UPDATE_BATTLE_LEVEL_RESULT>(levelResult);
    EXPECT_EQ(client.refusal, "这场战斗尚未开始");

    // Accepted, which proves that the stray level result left the boss fight running.
    Call<md::CMD_UPDATE_BATTLE_BOSS_RESULT>(bossResult);
    ASSERT_EQ(client.status, 0) << client.refusal;
    Call<md::CMD_UPDATE_BATTLE_BOSS_RESULT>(bossResult);
    EXPECT_EQ(client.refusal, "这场战斗已经结束");
}

TEST_F(HostileRequestTest, ABattleEndsOnlyWithKillsThatALevelCanHave) {
    // Three limits in turn: the count of one kind, its sign, and the total over all kinds. In the
    // last, the two counts of 60 000 make 120 000 together.
    EXPECT_NE(EndLevelOne({{1001, INT_MAX}}), 0);
    EXPECT_NE(EndLevelOne({{1001, -5}}), 0);
    EXPECT_NE(EndLevelOne({{1001, 60'000}, {1002, 60'000}}), 0) << "more in all than any level holds";
    EXPECT_EQ(EndLevelOne({{1001, 12}, {1002, 30}}), 0);
}

TEST_F(HostileRequestTest, AWinsStarsAreThoseOfTheWallItKept) {
    // A start and a result like those of EndLevelOne, but with stars, wall and time open, as these
    // are what the test varies.
    const auto end = [&](md::BATTLE_RESULT stars, float wall, int seconds) {
        Give(ToInt(EItemType::Power), 10);
        md::StartBattleLevel start;
        start.set_level(1);
        start.set_battleleveltype(md::BATTLE_LEVEL_TYPE_SIMPLE);
        start.add_players(client.login.uid());
        Call<md::CMD_START_BATTLE_LEVEL>(start);
        md::UpdateBattleLevelResult result;
        result.set_level(1);
        result.set_battleleveltype(md::BATTLE_LEVEL_TYPE_SIMPLE);
        result.set_result(stars);
        result.set_blood(wall);
        result.set_battletime(seconds);
        Call<md::CMD_UPDATE_BATTLE_LEVEL_RESULT>(result);
        return client.status;
    };
    EXPECT_NE(end(md::BATTLE_RESULT_THREE_STAR, 0.99f, kLevelOneWin), 0) << "three stars with the wall hit";
    EXPECT_NE(end(md::BATTLE_RESULT_TWO_STAR, 0.4f, kLevelOneWin), 0) << "two stars below half the wall";
    // Checked between the refused results and the accepted ones; after the next line there would
    // be a record.
    EXPECT_EQ(Call<md::CMD_GET_USER_BATTLE_LEVEL_DATA>().data().battleleveldatamap_size(), 0) << "nothing recorded";
    // Exactly half is enough for two stars. 0.5 has an exact form as a float, so the comparison at
    // the edge is not blurred by rounding.
    EXPECT_EQ(end(md::BATTLE_RESULT_TWO_STAR, 0.5f, kLevelOneWin), 0);
    EXPECT_EQ(end(md::BATTLE_RESULT_ONE_STAR, 0.49f, kLevelOneWin), 0);
    // A lost battle may end after 3 seconds with no wall left. The time and wall that a win must
    // show are not asked of it.
    EXPECT_EQ(end(md::BATTLE_RESULT_FAIL, 0, 3), 0) << "a loss at any time";
}

TEST_F(HostileRequestTest, KillsThatTheLevelNeverBroughtFinishNoTask) {
    // No task may have moved by the time the claims below are made, and the refused result is the
    // only battle so far.
    EXPECT_NE(EndLevelOne({{1001, 100'000}}), 0);
    EXPECT_EQ(client.refusal, "战斗数据异常");
    // The pairs hold a task and the system it belongs to, since a claim has to name both.
    const std::pair<int, md::TASK_SYSTEM_TYPE> killTasks[] = {
        {700040, md::TASK_SYSTEM_TYPE(7)},  {710040, md::TASK_SYSTEM_TYPE(7)},  {740110, md::TASK_SYSTEM_TYPE(7)},
        {740120, md::TASK_SYSTEM_TYPE(7)},  {740130, md::TASK_SYSTEM_TYPE(7)},  {1101003, md::TASK_SYSTEM_TYPE(4)},
        {1501004, md::TASK_SYSTEM_TYPE(4)}, {1501005, md::TASK_SYSTEM_TYPE(4)}, {810020, md::TASK_SYSTEM_TYPE(0)}};
    for (const auto& [task, system] : killTasks) {
        md::GetTaskReward claim;
        claim.set_taskid(task);
        claim.set_tasksystemtype(system);
        Call<md::CMD_GET_TASK_REWARD>(claim);
        EXPECT_NE(client.status, 0) << task;
    }
    // An honest battle comes first, so that the report below is refused for its number and not for
    // want of a battle to report on.
    ASSERT_EQ(EndLevelOne({{1001, 218}}), 0);
    md::ReportTask report;
    auto& deed = *report.add_reportlist();
    deed.set_behaviorid(Configs::TASK_BEHAVIOR_TOTAL_DEFEAT_MONSTER);
    // Far above the 218 kills just accepted. A report by itself is no proof of a deed.
    deed.set_process(100'000);
    Call<md::CMD_REPORT_TASK>(report);
    EXPECT_NE(client.status, 0) << "nor does a report of them after an honest battle";
}

/// A mode opens with the campaign level that its function asks: before it, its start or sign-up is refused with the
/// words of its entrance, and a result sent anyway pays nothing.
TEST_F(HostileRequestTest, AModeIsStartedOnlyOnceItsFunctionIsOpen) {
    // With the tickets full, a refusal below can come only from the mode being closed, not from a
    // missing ticket.
    server.EditPlayer([](Player& player) { trials::FillAllTickets(player); });
    const auto trial = [&](md::InstanceType type) {
        // The type is captured by value, because the returned function runs long after the
        // parameter of the outer one is gone.
        return [this, type] {
            md::ChallengeInstance start;
            start.set_gametype(type);
            start.set_level(1);
            Call<md::CMD_CHALLENGE_INSTANCE>(start);
        };
    };
    const struct {
        const char* what;
        std::function<void()> start;
        int opensAt;  ///< The campaign level, as the function table gives it.
    } modes[] = {
        {"gold rush", trial(md::InstanceTypeCoin), 5},
        {"hero trial", trial(md::InstanceTypeHero), 6},
        {"weapon trial", trial(md::InstanceTypeWeapon), 7},
        {"collection trial", trial(md::InstanceTypeCollectSystem), 8},
        {"ruins", trial(md::InstanceTypeRuinsSystem), 8},
        {"bag", trial(md::InstanceTypeBackpack), 5},
        {"world boss", [this] { Call<md::CMD_ENTER_WORLD_BOSS>(); }, 6},
        {"arena", [this] { Call<md::CMD_ENTER_ARENA>(); }, 3},
        {"plunder", [this] { Call<md::CMD_MATCH_ENEMY>(); }, 3},
    };
    const int diamonds = Count(kDiamond);
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.what);
        // One level short of what the mode asks. The figures in the table go up and down, so
        // PassLevels has to set the progress and not add to it: the bag needs 4 passed levels
        // after the ruins had 7.
        PassLevels(mode.opensAt - 1);
        mode.start();
        EXPECT_EQ(client.status, Configs::ERROR_CODE_FUNCTION_NOT_OPEN_BATTLE_LV_NO_ENOUGH);
        // For the gold rush, with 4 levels passed, the words name level 5: the one still to be
        // passed, not the one reached.
        EXPECT_EQ(client.refusal, "通关第" + std::to_string(mode.opensAt) + "关后解锁");
    }
    md::GetInstanceData data;
    data.set_gametype(md::InstanceTypeHero);
    md::GameDataCoin hero;
    // The data of a mode travels as a serialised message inside a string field, so it is parsed
    // here into the message type of this mode.
    hero.ParseFromString(Call<md::CMD_GET_INSTANCE_DATA>(data).gamedata());
    EXPECT_FALSE(hero.isopen());
    // Sent without any start having been accepted. The refusal has to come from the missing
    // battle, whatever the result claims.
    md::UpdateInstanceResult win;
    win.set_gametype(md::InstanceTypeHero);
    win.set_level(1);
    win.set_battleoutcome(md::BATTLE_OUTCOME_VICTORY);
    win.set_battleresult(md::BATTLE_RESULT_TWO_STAR);
    Call<md::CMD_UPDATE_INSTANCE_RESULT>(win);
    EXPECT_NE(client.status, 0) << "the win of a trial never started";
    EXPECT_EQ(Count(kDiamond), diamonds);

    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.what);
        // The same modes again with exactly the level they ask for, which shows that the condition
        // is met at the level itself and not one later.
        PassLevels(mode.opensAt);
        mode.start();
        EXPECT_EQ(client.status, 0);
    }
    PassLevels(kEveryModeOpen);
    hero.ParseFromString(Call<md::CMD_GET_INSTANCE_DATA>(data).gamedata());
    EXPECT_TRUE(hero.isopen());
}

/// A mode's function may ask for the role's level or the days played as well, or be switched off: its start is refused
/// with the words of its first unmet condition, as the entrance shows them. A condition of a kind that the client skips
/// asks nothing.
TEST_F(HostileRequestTest, AClosedModeIsRefusedWithTheWordsOfItsFirstUnmetCondition) {
    // All campaign levels that modes ask for are passed, so a refusal comes from the row set up
    // for the case.
    PassLevels(kEveryModeOpen);
    server.EditPlayer([](Player& player) { trials::FillAllTickets(player); });
    using Conditions = Configs::Array<Configs::Array<int32_t>>;
    // A condition is a pair of kind and value, tested in the order written. In the second case {1,
    // 6} is met by the levels passed and {2, 50} is not, so the words are about role level 50. For
    // days, a value of 3 on the first day leaves 3 - 1 = 2 to wait.
    const struct {
        int isOpen;
        Conditions conditions;
        int status;
        const char* refusal;
    } cases[] = {
        {0, {}, Configs::ERROR_CODE_FUNCTION_NOT_OPEN, "暂未开放"},
        {1, {{1, 6}, {2, 50}}, Configs::ERROR_CODE_FUNCTION_NOT_OPEN_LV_NO_ENOUGH, "玩家等级达到50级后解锁"},
        {1, {{4, 3}}, Configs::ERROR_CODE_FUNCTION_NOT_OPEN, "2天后解锁"},  // a new role plays its first day
        {1, {{6, 2}}, Configs::ERROR_CODE_FUNCTION_NOT_OPEN, "1天后解锁"},
        {1, {{3, 99}, {5, 99}, {1, 1}}, 0, ""},  // last, as it starts the battle
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.refusal);
        // A copy of the row, so that only the two fields below differ from the real function and
        // the table's own row is not written to.
        Configs::FunctionItem row = Configs::Function().At(Configs::SYSTEM_FUNCTION_HERODUNGEON);
        row.IsOpen = each.isOpen;
        row.UnlockParameter = each.conditions;
        // Must have a name: a temporary would be destroyed at the end of this statement, before
        // the request is made.
        const SwappedRows closed(Configs::Function(), {row});
        md::ChallengeInstance start;
        start.set_gametype(md::InstanceTypeHero);
        start.set_level(1);
        Call<md::CMD_CHALLENGE_INSTANCE>(start);
        EXPECT_EQ(client.status, each.status);
        EXPECT_EQ(client.refusal, each.refusal);
    }
}

/// Each mode's level brings its own monsters: a report of as many as it brings ends the battle, one more of that
/// kind, however the report splits it, or one of a kind that it never brings is refused.
TEST_F(HostileRequestTest, EachModesBattleEndsOnlyWithTheKillsThatItsLevelBrings) {
    PassLevels(kEveryModeOpen);
    // Works on the battle functions directly and not by requests, so one loop can cover modes
    // whose messages differ. Each call begins a new battle, which keeps one case from affecting
    // the next.
    const auto ends = [&](BattleKind kind, int level, std::vector<std::pair<int, int>> kills) {
        bool refused = false;
        server.EditPlayer([&](Player& player) {
            // The stage is set on the running battle to the same number as the level, for the
            // modes whose monsters depend on it.
            BeginBattle(player, kind, level).stage = level;
            KillCounts counts;
            for (const auto& [monster, count] : kills) {
                // A list of entries and not a map, so the same monster can appear twice. The split
                // report below depends on that.
                md::Int32Int32Entry& entry = *counts.Add();
                entry.set_key(monster);
                entry.set_value(count);
            }
            // The refusal is caught inside the edit, so that it becomes a plain result and does
            // not leave through EditPlayer and end the test.
            try {
                EndBattle(player, kind, level, true, counts);
            } catch (const Refusal&) {
                refused = true;
            }
        });
        return !refused;
    };
    // A row speaks of one monster, so a mode may have several. Worked out, the sums are 2 × 108 +
    // 500 = 716 splits and brood for level 2, 720 hatchlings for level 10, 3 × 15 = 45 in the hero
    // trial and 3 × 18 = 54 against the guild boss.
    const struct {
        BattleKind kind;
        int level;
        int monster;
        int most;  ///< Of that monster, from the level's waves, bosses and broods.
        int absent;
    } cases[] = {
        {BattleKind::Normal, 1, 1001, 218, 3001},
        {BattleKind::Normal, 2, 1004, 2 * (105 + 3) + 500, 3001},  // splits of 1003, and a boss's brood
        {BattleKind::Normal, 10, 1012, 3 * (1'200 / 5), 3001},     // boss 3002 hatches three every 5 s of its life
        {BattleKind::Elite, 1, 1009, 146, 1003},
        {BattleKind::TeamElite, 1, 1006, 35, 1003},
        {BattleKind::GoldRush, 1, 1011, 5, 1003},
        {BattleKind::HeroTrial, 1, 1005, 21, 1002},
        {BattleKind::HeroTrial, 1, 1012, 3 * (75 / 5), 1002},  // boss 3002's hatchlings, until the trial's 75 s are up
        {BattleKind::GuildBoss, 2, 1012, 3 * (90 / 5), 1005},  // and until the guild boss's 90 s
        {BattleKind::WeaponTrial, 1, 1002, 84, 1003},
        {BattleKind::CollectionTrial, 1, 1008, 15 + 500, 1002},  // and the brood of boss 3003
        {BattleKind::Ruins, 1, 1010, 29, 1002},
        {BattleKind::Bag, 1, 1004, 2 * 12, 2001},
        {BattleKind::Challenge, 1, 3008, 2, 3001},  // the special monster, once on each floor of a run of two
        {BattleKind::GuildBoss, 1, 1006, 18, 1005},
        {BattleKind::GuildWar, 1, 1013, 144, 1002},  // as any war map
        {BattleKind::WorldBoss, 1, 1005, 26, 1001},
        {BattleKind::WorldBoss, 1, 3003, kMostKillsInABattle, 1001},  // the boss comes back each time it dies
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(each.kind) << ", monster " << each.monster);
        EXPECT_TRUE(ends(each.kind, each.level, {{each.monster, each.most}}));
        // For the first row, 218 is accepted and 219 refused.
        EXPECT_FALSE(ends(each.kind, each.level, {{each.monster, each.most + 1}}));
        // Here neither entry is over the limit alone, 218 and 1, but together they make 219. The
        // counts have to be added up by monster before they are compared.
        EXPECT_FALSE(ends(each.kind, each.level, {{each.monster, each.most}, {each.monster, 1}}));
        EXPECT_FALSE(ends(each.kind, each.level, {{each.absent, 1}}));
        EXPECT_FALSE(ends(each.kind, each.level, {{each.absent, 0}})) << "not even none of a kind it never brings";
        EXPECT_FALSE(ends(each.kind, each.level, {{99'999, 1}})) << "no monster of the table";
    }
}

TEST_F(HostileRequestTest, ACompetitionCountsOnlyTheKillsAndDamageThatTheLevelCanHold) {
    constexpr int kBoss = 3001, kCommon = 1001, kOtherCommon = 1002, kLevelOneBoss = 2001;
    // The damage competition counts ice (2), electricity (3) and laser (4), not physical (8) or ballistic (9) damage.
    constexpr int kIce = 2, kElectricity = 3, kLaser = 4, kPhysic = 8, kBallistic = 9;
    // The bound for a whole battle of any level. The tighter one of the single level is tested
    // further down.
    constexpr int64_t kMost = kMostDamageInABattle;
    // Builds the two maps of a competition report: kills by monster and damage by attribute.
    // Either list may be left empty, so a case can break one rule alone.
    const auto stats = [](std::initializer_list<std::pair<int, int>> kills,
                          std::initializer_list<std::pair<int, int64_t>> damage) {
        md::CompetitionStatData stat;
        for (const auto& [monster, count] : kills) MapPut(stat.mutable_killmonstermap(), monster, count);
        for (const auto& [attribute, amount] : damage) MapPut(stat.mutable_attributedamagestatmap(), attribute, amount);
        return stat;
    };
    // Each row breaks a limit that holds for any level. In the row with two halves, each attribute
    // is within the bound, but the sum is kMost + 1 or kMost + 2, depending on whether kMost is
    // odd or even.
    const struct {
        const char* what;
        md::CompetitionStatData stat;
    } refused[] = {
        {"kills of a kind past any level", stats({{kBoss, INT_MAX}}, {})},
        {"kills past any level in all", stats({{kCommon, 60'000}, {kOtherCommon, 60'000}}, {})},
        {"negative kills", stats({{kCommon, -1}}, {})},
        {"damage past any battle", stats({}, {{kIce, INT64_MAX}})},
        {"damage past any battle in all", stats({}, {{kIce, kMost / 2 + 1}, {kPhysic, kMost / 2 + 1}})},
        {"negative damage", stats({}, {{kElectricity, -100}})},
    };
    // The battle itself reports no kills, so the refusal can be due only to the competition
    // figures.
    for (const auto& each : refused) EXPECT_NE(EndLevelOne({}, each.stat), 0) << each.what;
    EXPECT_THAT(CompetitionScores(), testing::Each(testing::Pair(testing::_, 0))) << "no refused report counted";

    // What the real client reported for the first level, played by a strong account: every monster killed (a boss of
    // 10 points), and damage many times their health, for a hit counts in full on the monster it kills and under each
    // of its attributes. It counts in full.
    const auto real = stats({{kCommon, 218}, {kOtherCommon, 259}, {kLevelOneBoss, 1}},
                            {{kPhysic, 2'252'001}, {kBallistic, 2'071'596}, {kLaser, 749'011}, {kIce, 868'721}});
    ASSERT_EQ(EndLevelOne({{kCommon, 218}, {kOtherCommon, 259}, {kLevelOneBoss, 1}}, real), 0);
    std::map<int, int64_t> scores = CompetitionScores();
    EXPECT_EQ(scores.at(md::COMPETITION_TYPE_SCORE), 218 + 259 + 3);
    // Ice and laser make 1 617 732, which gives 16 177 points after the integer division by 100.
    // The physical and ballistic damage is accepted but adds nothing.
    EXPECT_EQ(scores.at(md::COMPETITION_TYPE_DAMAGE), (868'721 + 749'011) / 100);

    // Past what the level holds, a result is refused and counts nothing: more kills of a kind than it brings, a kind
    // that it does not bring, damage of an attribute past the bound of its monsters' health.
    const struct {
        const char* what;
        md::CompetitionStatData stat;
    } pastTheLevel[] = {
        {"more of a kind than the level brings", stats({{kCommon, 219}}, {})},
        {"a boss that the level does not bring", stats({{kBoss, 1}}, {})},
        {"damage past the level's monsters", stats({}, {{kIce, kMost / 40}})},
    };
    for (const auto& each : pastTheLevel) EXPECT_NE(EndLevelOne({}, each.stat), 0) << each.what;
    // The whole map is compared with the one taken after the honest battle, so a refused result
    // may not move any competition, even by one point.
    EXPECT_EQ(CompetitionScores(), scores);
}

// Ids for rows that the tests add to the task table themselves.
constexpr int kKillsTask = 990'001;
constexpr int kAdvertTask = 990'002;

TEST_F(HostileRequestTest, ReportedKillsAreOneBattlesOnceAndAnAdvertCountsOnlyAfterAViewThatPaid) {
    PassLevels(kEveryModeOpen);
    // The goal of a million is far above what the test reports, so the progress read back is never
    // cut off at the goal.
    AddRows(Configs::TaskList(), {{.Id = kKillsTask, .NumberOfTask = {1'000'000}, .TaskBehaviorExp = "1025"},
                                  {.Id = kAdvertTask, .NumberOfTask = {1}, .TaskBehaviorExp = "1017"}});
    const auto progress = [&](int task) {
        md::GetTaskListData request;
        request.add_tasklistid(task);
        return Call<md::CMD_GET_TASK_LIST_DATA>(request).tasklistdata(0).processcnt();
    };
    // One request with a deed for each number, which allows the kills of a single battle to be
    // split over several entries.
    const auto reportAll = [&](int behavior, std::vector<int> processes) {
        md::ReportTask request;
        for (const int process : processes) {
            auto& deed = *request.add_reportlist();
            deed.set_behaviorid(behavior);
            deed.set_process(process);
        }
        Call<md::CMD_REPORT_TASK>(request);
        return client.status;
    };
    const auto report = [&](int behavior, int process) { return reportAll(behavior, {process}); };
    // A battle won from start to end within the state, without kills of its own. It serves to give
    // the next report a battle to belong to.
    const auto fight = [&] {
        server.EditPlayer([](Player& player) {
            BeginBattle(player, BattleKind::Normal, 1);
            EndBattle(player, BattleKind::Normal, 1, true);
        });
    };
    fight();
    // Both refusals come after a fight and before the accepted report. They must not use up that
    // battle's one report, or the 120 below would not count.
    EXPECT_NE(report(1025, INT_MAX), 0);
    // Each entry is at the limit and so allowed alone; the sum of the two is double what a battle
    // can hold.
    EXPECT_NE(reportAll(1025, {kMostKillsInABattle, kMostKillsInABattle}), 0) << "one battle's kills in all";
    EXPECT_EQ(report(1025, 120), 0);
    EXPECT_EQ(progress(kKillsTask), 120);
    // Answered with success but without effect. A repeated report is no error to the client, so
    // the progress has to be checked and not only the status.
    EXPECT_EQ(report(1025, 120), 0);
    EXPECT_EQ(progress(kKillsTask), 120) << "a battle's kills are reported once";
    // A new battle opens the way for one more report: 120 + 30 = 150.
    fight();
    EXPECT_EQ(report(1025, 30), 0);
    EXPECT_EQ(progress(kKillsTask), 150);

    // Like the repeated kills, this is answered and counts nothing, as no view has paid for
    // anything yet.
    EXPECT_EQ(report(1017, 1), 0);
    EXPECT_EQ(progress(kAdvertTask), 0) << "no advert paid for anything";
    SetCount(kDiamond, 100);
    // Despite the name of the command, this redraw is paid in diamonds, so the advert task stays
    // at 0.
    Call<md::CMD_BATTLE_RANDOM_SKILL_WITH_AD>();
    ASSERT_EQ(client.status, 0);
    EXPECT_EQ(report(1017, 1), 0);
    EXPECT_EQ(progress(kAdvertTask), 0) << "a redraw for diamonds is no advert";
    md::InstanceWatchAd advert;
    advert.set_gametype(md::InstanceTypeHero);
    Call<md::CMD_INSTANCE_WATCH_AD>(advert);
    ASSERT_EQ(client.status, 0);
    // One view has paid by now. The report claims five, and the task stands at 1.
    EXPECT_EQ(report(1017, 5), 0);
    EXPECT_EQ(progress(kAdvertTask), 1);
}

// ---- Adverts: each allowance is a placement's or a mode's own, and naming another is refused

constexpr int kGuildTask = 990'003;
constexpr int kGoldRushTicket = ToInt(EItemType::GoldRushTicket);

TEST_F(HostileRequestTest, AnAdvertIsCountedOnlyForThePlacementOrModeThatOffersIt) {
    PassLevels(kEveryModeOpen);
    CreateGuild();
    AddRows(
        Configs::TaskList(),
        {{.Id = kGuildTask, .TaskSystem = md::TASK_SYSTEM_TYPE_CLAN, .NumberOfTask = {5}, .TaskBehaviorExp = "1025"}});
    // The task stays the same and valid in each call, so a refusal is due to the placement named.
    const auto skip = [&](int adId) {
        md::GetAdTaskReward request;
        request.set_taskid(kGuildTask);
        request.set_tasksystemtype(md::TASK_SYSTEM_TYPE_CLAN);
        request.set_adid(adId);
        Call<md::CMD_GET_AD_TASK_REWARD>(request);
        return client.status;
    };
    const auto watch = [&](int type) {
        md::InstanceWatchAd request;
        // The cast lets the test send numbers that the enum has no name for, as a client can.
        request.set_gametype(static_cast<md::InstanceType>(type));
        Call<md::CMD_INSTANCE_WATCH_AD>(request);
        return client.status;
    };
    const int tickets = Count(kGoldRushTicket);
    // The same numbers are tried as a placement and as a mode, because both are plain integers in
    // a request and must be looked up, not used as they come.
    for (const int other : {0, -1, 1001, 99'999, INT_MAX}) {
        SCOPED_TRACE(other);
        EXPECT_NE(skip(other), 0) << "a placement the guild tasks do not offer";
        EXPECT_NE(watch(other), 0) << "a mode without adverts";
    }
    EXPECT_NE(watch(md::InstanceTypeBackpack), 0);
    // Compared before the valid requests, so that a ticket given by a refused one would show here.
    EXPECT_EQ(Count(kGoldRushTicket), tickets);

    EXPECT_EQ(skip(Configs::ADVERTISE_ID_CLANMISSION), 0);
    EXPECT_EQ(watch(md::InstanceTypeCoin), 0);
    // One advert of the gold rush gives one ticket. The guild task skip before it gives none.
    EXPECT_EQ(Count(kGoldRushTicket), tickets + 1);

    md::GetAdViewedCount views;
    // The comparison with <= makes this one id more than the limit, so the first request is
    // refused; removing the last id brings the list to exactly the limit.
    for (int i = 0; i <= kMostLookedUpAtOnce; ++i) views.add_ids(i);
    Call<md::CMD_GET_AD_VIEWED_COUNT>(views);
    EXPECT_NE(client.status, 0);
    views.mutable_ids()->RemoveLast();
    EXPECT_EQ(Call<md::CMD_GET_AD_VIEWED_COUNT>(views).ads_size(), kMostLookedUpAtOnce);
}

// A guild task's advert skip is for an open task that is not yet done: a chain's closed step, done or not, is
// refused before any view is spent, and counts nothing towards the open step.
TEST_F(HostileRequestTest, AnAdvertSkipsOnlyAnOpenGuildTaskStillToDo) {
    // Both later steps wait for the first task. They differ in that one still has its goal ahead
    // and the other will be met at once.
    constexpr int kClosedStep = kGuildTask + 1;
    constexpr int kClosedDoneStep = kGuildTask + 2;
    CreateGuild();
    const auto guildTask = [](int id, int before, int goal, const char* deed) {
        // The second argument names the task that must come before; 0 stands for none, which
        // leaves the first step open.
        return Configs::TaskListItem{.Id = id,
                                     .PreId = before,
                                     .TaskSystem = md::TASK_SYSTEM_TYPE_CLAN,
                                     .NumberOfTask = {goal},
                                     .TaskBehaviorExp = deed};
    };
    AddRows(Configs::TaskList(), {guildTask(kGuildTask, 0, 5, "1025"), guildTask(kClosedStep, kGuildTask, 5, "1025"),
                                  guildTask(kClosedDoneStep, kGuildTask, 1, "1026")});
    // Meets the goal of 1 of the third step while it is still closed. This gives the case of a
    // step that is done but not yet open.
    server.EditPlayer([](Player& player) { player.Publish(Did{1026}); });
    const auto views = [&] {
        md::GetAdViewedCount request;
        request.set_id(Configs::ADVERTISE_ID_CLANMISSION);
        return Call<md::CMD_GET_AD_VIEWED_COUNT>(request).ads(0).viewcount();
    };
    for (const int closed : {kClosedStep, kClosedDoneStep}) {
        SCOPED_TRACE(closed);
        EXPECT_EQ(SkipByAdvert(closed), "任务尚未开启");
    }
    // Read before the valid skip: a refusal that came after spending the view would show as 1
    // here.
    EXPECT_EQ(views(), 0);
    // The second step counts the same deed as this one, so a skip that was credited by deed would
    // have moved it.
    EXPECT_EQ(TaskData(kGuildTask).processcnt(), 0);

    EXPECT_EQ(SkipByAdvert(kGuildTask), "");
    // A skip fills the task to its goal of 5 in one go, not by a single count.
    EXPECT_EQ(TaskData(kGuildTask).processcnt(), 5);
    EXPECT_EQ(SkipByAdvert(kGuildTask), "任务已完成");
    // The second skip was refused, so there is still one view. Done tasks have to be recognised
    // before the advert is spent.
    EXPECT_EQ(views(), 1);
}

// A skip is the skipped task's alone: the tasks counting the same deed, a guild-boss task among them (never
// skippable, and its boss still closed in a new guild), stay where they were and cannot be claimed.
TEST_F(HostileRequestTest, AnAdvertSkipFinishesOnlyItsOwnTask) {
    constexpr int kBigBossDamage = 500'005, kSmallBossDamage = 500'004, kBossTask = 510'001;
    constexpr int kThreeDonations = 500'002, kOneDonation = 500'001;
    constexpr int kGuildCoin = 10'201'060;
    CreateGuild();
    const auto status = [&](int task) { return TaskData(task).taskstatus(); };
    const auto claim = [&](int task) {
        md::GetTaskReward request;
        request.set_taskid(task);
        Call<md::CMD_GET_TASK_REWARD>(request);
        return client.status;
    };
    EXPECT_EQ(SkipByAdvert(kBigBossDamage), "");
    EXPECT_EQ(SkipByAdvert(kThreeDonations), "");
    // The boss task names its own system here, so the refusal is about the kind of task and not
    // about a mismatch of the two.
    EXPECT_EQ(SkipByAdvert(kBossTask, md::TASK_SYSTEM_TYPE_CLAN_BOSS), "该任务不能跳过");
    for (const int skipped : {kBigBossDamage, kThreeDonations}) EXPECT_EQ(status(skipped), md::TASK_STATUS_FINISH);
    // Taken after the skips and before the claims, so the comparison below covers exactly the
    // refused claims.
    const int guildCoins = Count(kGuildCoin);
    for (const int other : {kSmallBossDamage, kBossTask, kOneDonation}) {
        SCOPED_TRACE(other);
        EXPECT_NE(status(other), md::TASK_STATUS_FINISH);
        EXPECT_NE(claim(other), 0);
    }
    EXPECT_EQ(Count(kGuildCoin), guildCoins);
    // Claimed last, so that its own reward cannot disturb the comparison of the guild coins above.
    EXPECT_EQ(claim(kBigBossDamage), 0);
}

// A staff's finish is that task's alone, as a skip is: the task counting the same deed stays where it was, and a task
// counted from what the server keeps (the levels passed) is finished all the same.
TEST_F(HostileRequestTest, AStaffsFinishFinishesOnlyThatTask) {
    constexpr int kFirstLevel = 900'010, kThreeDonations = 500'002, kOneDonation = 500'001;
    CreateGuild();
    // The staff tag is set before the commands are sent, as in the test of the forced step.
    server.EditPlayer([](Player& player) { player.User().set_gamemangertag(1); });
    for (const int task : {kFirstLevel, kThreeDonations}) {
        md::GM finish;
        finish.set_id(md::GM_COMMAND_FINISH_TASK);
        // The command carries the task id as text.
        finish.set_args(std::to_string(task));
        Call<md::CMD_GM>(finish);
        ASSERT_EQ(client.status, 0) << client.refusal;
        EXPECT_EQ(TaskData(task).taskstatus(), md::TASK_STATUS_FINISH) << task;
    }
    // This task counts the same deed as the one with three donations. Had the command worked by
    // publishing donations, it would have moved too.
    EXPECT_EQ(TaskData(kOneDonation).processcnt(), 0);
    EXPECT_NE(TaskData(kOneDonation).taskstatus(), md::TASK_STATUS_FINISH);
}

// The crate's claim is paid by the airdrop's advert: it spends a view of that placement, and one past the day's
// views is refused with the crate still there to give up.
TEST_F(HostileRequestTest, AnAirdropIsClaimedByAViewOfItsOwnPlacement) {
    const auto drop = [&] {
        // Publishes the end of a won battle, which is what brings a crate in this test. No battle
        // is actually fought.
        server.EditPlayer([](Player& player) { player.Publish(BattleEnded{.mode = 1, .levelId = 1, .won = true}); });
    };
    const auto take = [&](bool giveUp) {
        md::TakeAirDropReward request;
        request.set_isgiveup(giveUp);
        // Returns the number of rewards. As 0 can mean a refusal as well as a crate given up, the
        // tests also look at client.status.
        return Call<md::CMD_TAKE_AIR_DROP_REWARD>(request).rewardlist_size();
    };
    const auto views = [&] {
        md::GetAdViewedCount request;
        request.set_id(Configs::ADVERTISE_ID_AIRDROP);
        return Call<md::CMD_GET_AD_VIEWED_COUNT>(request).ads(0).viewcount();
    };
    drop();
    EXPECT_GT(take(false), 0);
    EXPECT_EQ(views(), 1);
    // The crate is gone after the first claim. The status is read before views() is called again,
    // since that is a request too.
    EXPECT_EQ(take(false), 0);
    EXPECT_NE(client.status, 0) << "a crate is claimed once";

    // A full day later the views of the placement start from zero again, so the loop below can
    // spend exactly the daily limit.
    server.GetClock().Advance(kSecondsPerDay);
    server.EditPlayer([](Player& player) {
        for (int i = 0; i < ads::kDailyLimit; ++i) ads::SpendView(player, Configs::ADVERTISE_ID_AIRDROP);
    });
    drop();
    // A crate is there, but no view is left to pay for it. The order matters: the view must be
    // checked before the crate is taken, or the player would lose it for nothing.
    EXPECT_EQ(take(false), 0);
    EXPECT_NE(client.status, 0);
    EXPECT_TRUE(Call<md::CMD_GET_AIR_DROP_DATA>().isopen()) << "the refused claim took nothing";
    take(true);
    EXPECT_EQ(client.status, 0);
    // Still the number spent in the loop: neither the refused claim nor the giving up added a
    // view.
    EXPECT_EQ(views(), ads::kDailyLimit) << "giving up watches nothing";
}

TEST_F(HostileRequestTest, ABagRefreshNamesAStageOfTheLevelBeingFought) {
    server.EditPlayer([](Player& player) {
        // The running battle is written in place, so the refresh finds a bag battle at level 1
        // without one being started by request.
        player.State<RunningBattle>() = {.kind = BattleKind::Bag, .level = 1, .roundId = "round-bag"};
    });
    const auto refresh = [&](int wave) {
        md::RefreshBackpackItem request;
        request.set_refreshtype(md::BACKPACK_REFRESH_TYPE_FREE);
        request.set_level(1);
        request.set_wave(wave);
        Call<md::CMD_REFRESH_BACKPACK_ITEM>(request);
        return client.status;
    };
    // The stage comes from the client and would be used to look up a row, so values below zero and
    // beyond the last stage must be caught before that.
    for (const int wave : {-1, 1'000, INT_MAX, INT_MIN}) EXPECT_NE(refresh(wave), 0) << wave;
    // Zero is a valid stage here, unlike in the pass levels above, so the lower limit must not be
    // moved to 1.
    EXPECT_EQ(refresh(0), 0) << "the bag before its first wave";
    EXPECT_EQ(refresh(1), 0);
}

// ---- Chips

// The id block of the helmet slot's chips: 3010Q000N is quality Q.
constexpr int kHelmetChips = kChipIds.first / kChipKindBlock;
constexpr int kFirstHelmetChip = 301'010'001;
constexpr int kSecondHelmetChip = 301'010'002;
constexpr int kTopHelmetQuality = 6;

// Looks at the helmet chips as a group by quality, because a product may come out as any of
// several chips of its quality and a test cannot name one in advance.
class HostileChipTest : public HostileRequestTest {
protected:
    static bool IsHelmetChip(int itemId) { return itemId / kChipKindBlock == kHelmetChips; }
    // The two digits before the last four hold the quality: 301'050'001 gives 5.
    static int QualityOf(int itemId) { return itemId / kChipQualityDigit % 100; }

    void ClearHelmetChips() {
        server.EditPlayer([](Player& player) {
            for (const auto& [id, item] : player.Items()) {
                // The count is set to zero and the entry stays, so the items being walked through
                // keep their places. Chips that the player already had would otherwise join the
                // groups being tested.
                if (IsHelmetChip(id)) player.Item(id).set_num(0);
            }
        });
    }
    std::map<int, int64_t> HelmetChipsByQuality() {
        std::map<int, int64_t> counts;
        server.EditPlayer([&](Player& player) {
            for (const auto& [id, item] : player.Items()) {
                // Zero counts are left out so that cleared chips make no entries; the expected map
                // has none either, and the two are compared as wholes. The sums are 64 bits wide
                // because several full chips of one quality pass INT_MAX.
                if (IsHelmetChip(id) && item.num() > 0) counts[QualityOf(id)] += item.num();
            }
        });
        return counts;
    }
};

TEST_F(HostileChipTest, AStaffGrantedHeapOfChipsComposesWholeAtOnce) {
    // The size of a group is read from the configuration, so the expected results follow it when
    // it changes.
    const int need = Configs::GlobalBaseConfig().Find(101)->IntPara;
    // One product; the most one chip holds; a group past what 32 bits hold.
    for (const auto& [first, second] : {std::pair{need, 0}, {INT_MAX, 0}, {INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(testing::Message() << first << " + " << second);
        ClearHelmetChips();
        SetCount(kFirstHelmetChip, first);
        SetCount(kSecondHelmetChip, second);
        // Each quality keeps what is left over from groups of `need`; the top one, which composes into nothing, keeps
        // all.
        std::map<int, int64_t> expected;
        // Widened before the addition: INT_MAX twice is 4 294 967 294, more than a signed 32-bit
        // sum can hold.
        int64_t count = int64_t{first} + second;
        // With a group of 3 and 10 chips, quality 1 would keep 1 and pass on 3; quality 2 would
        // keep none, so it gets no entry, and pass on 1, which stays at quality 3.
        for (int quality = 1; quality < kTopHelmetQuality; ++quality) {
            if (count % need > 0) expected[quality] = count % need;
            count /= need;
        }
        if (count > 0) expected[kTopHelmetQuality] = count;

        const auto reply = Call<md::CMD_COMPOSE_ITEM>({});
        ASSERT_EQ(client.status, 0);
        EXPECT_EQ(HelmetChipsByQuality(), expected);
        int64_t rewarded = 0;
        for (const md::Reward& reward : reply.rewardlist()) rewarded += reward.quantity();
        // What is left at quality 1 was granted and not made. The helmet chips were cleared first,
        // so all that remains at the higher qualities is product.
        expected.erase(1);
        int64_t made = 0;
        for (const auto& entry : expected) made += entry.second;
        // Products that were used up again on the way to a higher quality are not in the reward
        // list; it adds up to what the player ends with.
        EXPECT_EQ(rewarded, made) << "the products of the last quality each group reached";
    }
}

TEST_F(HostileChipTest, ProductsThatAPlayerCouldNotHoldAreRefusedWithNothingTaken) {
    const int need = Configs::GlobalBaseConfig().Find(101)->IntPara;
    constexpr int kQualityFive = 301'050'001;
    constexpr int kTopQualityHelmetChips[] = {301'060'001, 301'060'002, 301'060'003, 301'060'004, 301'060'005};
    ClearHelmetChips();
    // Every chip that a product could be drawn as is full.
    for (const int chip : kTopQualityHelmetChips) SetCount(chip, INT_MAX);
    // Exactly one group, which would make a single chip of the top quality, and each of those
    // chips is already at INT_MAX.
    SetCount(kQualityFive, need);
    Call<md::CMD_COMPOSE_ITEM>({});
    EXPECT_NE(client.status, 0);
    // The group is still complete. Room for the product has to be settled before the chips are
    // taken, or they would be lost without anything in return.
    EXPECT_EQ(Count(kQualityFive), need);
    ExpectAnswering();
}

}  // namespace
}  // namespace wk::standin
