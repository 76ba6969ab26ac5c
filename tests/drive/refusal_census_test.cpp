/*
 * Checks how refusals in the log are counted, matched against a list of allowed ones, and excused
 * when an earlier reply was lost. The early tests parse the list and read messages back. The later
 * ones play requests to a census: each is reported as handled, its refusal is logged, and then it
 * is reported as ended, which lets the census tie a log line to a request's body. A request that
 * went through without its answer arriving may excuse a later refusal, within one account and only
 * in a run with faults. Builders serialize the bodies that decide whether two requests concern the
 * same thing.
 */
#include "tools/drive/refusal_census.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "proto/city/ctl_city_manage.pb.h"
#include "proto/commerce/ctl_purchase.pb.h"
#include "proto/growth/ctl_making.pb.h"
#include "proto/growth/ctl_skill.pb.h"
#include "proto/session/cmd.pb.h"
#include "proto/system/ctl_system.pb.h"
#include "proto/task/ctl_task.pb.h"
#include "tools/drive/failure.h"

namespace wk::drive {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kList[] = R"(# request | status | text | reason | why
UserShopping | 60002 | 已达到购买上限 | race    | the day's limit filled on another device
UpdateRole   | 10007 | *              | input   | the name is taken
*            | 600   | 服务器繁忙      | faults  | told to
OperateBuild | 98003 |                | regardless | sent with a full queue
)";

standin::RefusalNote Note(std::string request, int status, std::string text) {
    return {.request = std::move(request), .status = status, .text = std::move(text)};
}

// The whole line as the log holds it. The prefix is what sets a refusal apart from other errors,
// so a message without it would not be counted.
std::string Logged(int command, int status, std::string_view text) {
    return std::string(RefusalCensus::kLogPrefix) + standin::RefusalMessage(command, status, text);
}

TEST(RefusalCensusTest, TheStandInsMessageReadsBack) {
    // The text has a space in it, so everything after the status must be read as text and not just
    // the next word.
    EXPECT_EQ(standin::ReadRefusalMessage(standin::RefusalMessage(md::CMD_USER_SHOPPING, 60002, "已达到 上限")),
              Note("UserShopping", 60002, "已达到 上限"));
    EXPECT_EQ(standin::ReadRefusalMessage(standin::RefusalMessage(md::CMD_OPERATE_BUILD, 98003, "")),
              Note("OperateBuild", 98003, ""));
    // In turn: no request before the words, no status after them, a status with a letter in it,
    // and a sentence of another kind.
    for (const char* other :
         {"refused with 8000 x", "UserShopping refused with", "UserShopping refused with 80x y", "服务器开小差了"}) {
        EXPECT_EQ(standin::ReadRefusalMessage(other), std::nullopt) << other;
    }
}

TEST(RefusalCensusTest, AKindIsFoundByRequestStatusAndTextWhereTheListNamesOne) {
    const AllowedRefusals list = AllowedRefusals::Parse(kList, "list");
    // The near misses change one thing at a time. Another text or status finds nothing for
    // UserShopping, any text will do for UpdateRole, and the 600 under * fits TakeMail with faults
    // but not without.
    const struct {
        standin::RefusalNote note;
        bool withFaults;
        int line;  // 0 for none
    } cases[] = {
        {Note("UserShopping", 60002, "已达到购买上限"), false, 2},
        {Note("UserShopping", 60002, "物品不足"), false, 0},
        {Note("UserShopping", 60003, "已达到购买上限"), false, 0},
        {Note("UpdateRole", 10007, "名字太长"), false, 3},
        {Note("TakeMail", 600, "服务器繁忙"), true, 4},
        {Note("TakeMail", 600, "服务器繁忙"), false, 0},
        {Note("OperateBuild", 98003, ""), false, 5},
        {Note("OperateBuild", 98003, "队列已满"), false, 0},
    };
    for (const auto& [note, withFaults, line] : cases) {
        const AllowedRefusal* found = list.Find(note, withFaults);
        // No match is a null pointer, written as 0; lines count from 1, so 0 cannot be mistaken
        // for an entry.
        EXPECT_EQ(found ? found->line : 0, line) << note.request << " " << note.status << " " << note.text;
    }
}

TEST(RefusalCensusTest, AMalformedOrRepeatedEntryIsRefusedWithItsLine) {
    const struct {
        const char* entry;
        const char* problem;
    } cases[] = {
        {"UserShopping | 60002 | 已达到购买上限 | race", "4 columns"},
        {"User Shopping | 60002 | x | race | why", "not a request's name"},
        {"UserShopping | 6000x | x | race | why", "not a status code: \"6000x\""},
        {"UserShopping | 60002 | x | luck | why", "not a reason"},
        {"UserShopping | 60002 | x | race |  ", "no word on why"},
        {"UserShopping | 60002 | 已达到购买上限 | input | again", "listed already, on line 2"},
        {"* | 60002 | * | input | covers line 2", "listed already, on line 2"},
        {"UpdateRole | 10007 | 该昵称已被使用 | input | covered by line 3", "listed already, on line 3"},
    };
    for (const auto& [entry, problem] : cases) {
        try {
            AllowedRefusals::Parse(std::string(kList) + entry + "\n", "refusals.txt");
            ADD_FAILURE() << entry;
        } catch (const Failure& failure) {
            EXPECT_THAT(failure.what(), HasSubstr("refusals.txt:6: ")) << entry;
            EXPECT_THAT(failure.what(), HasSubstr(problem)) << entry;
        }
    }
}

// Reads the list kept for real runs, so an edit that breaks its format shows up here and not in
// the middle of a run.
TEST(RefusalCensusTest, TheListBesideTheMonkeyReads) { EXPECT_NO_THROW(AllowedRefusals::Load()); }

TEST(RefusalCensusTest, CountsEveryLoggedRefusalByKindAndMarksThoseOffTheList) {
    // The census must exist before the errors are logged: nobody hands them to it, it hears them
    // from the log.
    RefusalCensus census(AllowedRefusals::Parse(kList, "list"), false);
    const std::string full = Logged(md::CMD_USER_SHOPPING, 60002, "已达到购买上限");
    const std::string silent = Logged(md::CMD_OPERATE_BUILD, 98003, "");
    const std::string unlisted = Logged(md::CMD_USER_SHOPPING, 60002, "物品不足");
    for (const std::string& error : {full, full, silent, unlisted, full}) EngineLog::Error(error);
    // Neither this warning nor the error after it may count. One has a refusal's text but is no
    // error, the other is an error without the prefix, and the total stays at the five logged
    // above.
    EngineLog::Warning(full);
    EngineLog::Error("Socket Closed: StatusCode: going away");

    EXPECT_TRUE(census.Allows(full));
    EXPECT_FALSE(census.Allows(unlisted));
    EXPECT_EQ(RefusalCensus::KindOf(silent), "OperateBuild 98003 (no text)");
    // Three of one kind and one each of two others make five of three kinds. The kind off the list
    // is marked in its own row as well as in the heading.
    EXPECT_THAT(
        census.Table(),
        ElementsAre("refusals: 5 of 3 kinds, 1 of them not on the list", "refusal: 3 UserShopping 60002 已达到购买上限",
                    "refusal: 1 OperateBuild 98003 (no text)", "unlisted refusal: 1 UserShopping 60002 物品不足"));
}

/// What the stand-in and the client tell of one request.
struct Exchange {
    int command;
    // Pairs the report that a request was handled with the report that it ended.
    uint32_t serial;
    // The request as serialized; a log line does not hold it, so the census can learn what was
    // asked for only from here.
    std::string body;
    bool wentThrough;
    bool answered;
};

/// The stand-in answers; a refusal is logged as the client hears it, before the request ends.
void Play(RefusalCensus& census, const Exchange& exchange, const std::string& refusal = {}) {
    census.OnHandled({exchange.command, exchange.serial, exchange.body, exchange.wentThrough});
    if (!refusal.empty()) EngineLog::Error(refusal);
    census.OnEnded(exchange.command, exchange.serial, exchange.answered);
}

TEST(RefusalCensusTest, ARefusalOfARequestHandledBeforeWhoseResponseNeverCameIsAFaultsConsequence) {
    RefusalCensus census(AllowedRefusals::Parse(kList, "list"), true);
    // The list has no entry for this request, so nothing but a lost reply can allow it.
    const std::string claimed = Logged(md::CMD_GET_TASK_REWARD, 8000, "奖励已领取");
    Play(census, {md::CMD_GET_TASK_REWARD, 7, "task A", true, false});  // garbled, or cleared at a return to login
    Play(census, {md::CMD_GET_TASK_REWARD, 8, "task B", true, true});   // another task's claim forgives nothing
    Play(census, {md::CMD_GET_TASK_REWARD, 9, "task A", false, false}, claimed);
    Play(census, {md::CMD_GET_TASK_REWARD, 10, "task B", false, false}, claimed);
    Play(census, {md::CMD_GET_TASK_REWARD, 11, "task A", true, true});  // answered whole: the excuse ends
    Play(census, {md::CMD_GET_TASK_REWARD, 12, "task A", false, false}, claimed);

    // Allows answers for the logged refusals of one text in their order, so two calls with the
    // same argument differ: the first speaks for serial 9, excused by the lost reply to serial 7,
    // the second for serial 10, whose task was answered. Swapping the two expectations would fail.
    EXPECT_TRUE(census.Allows(claimed)) << "the first claim of task A again";
    EXPECT_FALSE(census.Allows(claimed));
    // One request, status and text make two kinds here, split by whether the refusal was excused:
    // serial 9 on one side, serials 10 and 12 on the other.
    EXPECT_THAT(census.Table(), ElementsAre("refusals: 3 of 2 kinds, 1 of them not on the list, 1 after a lost reply",
                                            "unlisted refusal: 2 GetTaskReward 8000 奖励已领取",
                                            "refusal after a lost reply: 1 GetTaskReward 8000 奖励已领取"));
}

TEST(RefusalCensusTest, ALostReplyExcusesItsAccountsRepeatsAcrossALoginButNoOtherAccounts) {
    RefusalCensus census(AllowedRefusals::Parse(kList, "list"), true);
    const std::string claimed = Logged(md::CMD_GET_TASK_REWARD, 8000, "奖励已领取");
    census.OnLogin("1001");
    Play(census, {md::CMD_GET_TASK_REWARD, 7, "task A", true, false});  // cleared at a return to login
    census.OnLogin("1001");
    Play(census, {md::CMD_GET_TASK_REWARD, 8, "task A", false, false}, claimed);
    Play(census, {md::CMD_GET_TASK_REWARD, 9, "task B", true, false});
    // The lost claim of task B belongs to 1001, so the same body sent by 2002 is not excused. The
    // second login of 1001 above kept the excuse for task A.
    census.OnLogin("2002");
    Play(census, {md::CMD_GET_TASK_REWARD, 10, "task B", false, false}, claimed);

    EXPECT_TRUE(census.Allows(claimed)) << "the same account's claim again";
    EXPECT_FALSE(census.Allows(claimed)) << "another account's claim";
    EXPECT_THAT(census.Table(), ElementsAre("refusals: 2 of 2 kinds, 1 of them not on the list, 1 after a lost reply",
                                            "refusal after a lost reply: 1 GetTaskReward 8000 奖励已领取",
                                            "unlisted refusal: 1 GetTaskReward 8000 奖励已领取"));
}

TEST(RefusalCensusTest, ALostReplyExcusesNothingInARunWithoutFaults) {
    // The pattern that is excused in the tests above, the same body sent again after a lost reply,
    // but with the flag for faults off.
    RefusalCensus census(AllowedRefusals::Parse(kList, "list"), false);
    const std::string making = Logged(md::CMD_UPGRADE_MAKING, 80001, "通关关卡不足");
    Play(census, {md::CMD_UPGRADE_MAKING, 7, "", true, false});
    Play(census, {md::CMD_UPGRADE_MAKING, 8, "", false, false}, making);
    EXPECT_FALSE(census.Allows(making));
}

/// An order of goods, with the fresh id that each press gives it.
std::string Order(int64_t goodsId, std::string_view pressedAt) {
    md::CreatePurchaseOrder order;
    // The id changes with each press, so two orders of the same goods differ in their bytes. To
    // see them as the same thing, the census must compare the goods and not the whole body.
    order.set_gamerequestid(fmt::format("uid_{}", pressedAt));
    order.set_goodsid(goodsId);
    order.set_goodsquantity(1);
    return order.SerializeAsString();
}

// An id of 0 takes from all monsters at once; the item take below has the same rule for goods.
std::string MonsterTake(int monsterId) {
    md::TakeMonsterReward take;
    take.set_monsterid(monsterId);
    return take.SerializeAsString();
}

std::string ItemTake(int itemId) {
    md::TakeItemReward take;
    take.set_itemid(itemId);
    return take.SerializeAsString();
}

std::string FactoryRead(int building) {
    md::GetBuildSkillCardData read;
    read.set_buildposition(building);
    return read.SerializeAsString();
}

std::string FortressSkillPlaced(int skillId, int slot) {
    // The slot is part of the request but not of what it is about: placing skill 402 in slot 1
    // repeats placing it in slot 0.
    md::EquipFortressSkill equip;
    equip.set_skillid(skillId);
    equip.set_slot(slot);
    return equip.SerializeAsString();
}

std::string TaskClaims(std::initializer_list<int64_t> taskIds) {
    md::GetTaskRewardList claims;
    for (const int64_t id : taskIds) claims.add_taskidlist(id);
    return claims.SerializeAsString();
}

std::string TaskClaim(int64_t taskId) {
    md::GetTaskReward claim;
    claim.set_taskid(taskId);
    return claim.SerializeAsString();
}

std::string FactoryCancel(int building) {
    md::CancelSkillCardFromProductQueue cancel;
    cancel.set_buildposition(building);
    cancel.set_count(1);
    return cancel.SerializeAsString();
}

std::string FactoryFinish(int building, bool priceOnly) {
    // With priceOnly the request just asks the cost and changes nothing, so losing its reply
    // excuses nothing.
    md::QuickUpgradeProductSkillCard finish;
    finish.set_buildposition(building);
    finish.set_checkcost(priceOnly);
    return finish.SerializeAsString();
}

std::string WorkshopTake(int makingId, bool withAdvert) {
    // The advert flag matters in one direction: a lost take with the advert excuses a plain take
    // of the same workshop, but a lost plain take does not excuse one with the advert.
    md::TakeMakingSlotReward take;
    take.set_makingid(makingId);
    take.set_isadreward(withAdvert);
    return take.SerializeAsString();
}

TEST(RefusalCensusTest, ARefusalIsExcusedByALostRequestForTheSameThingOrOneThatCouldHaveTakenIt) {
    // Each case loses the reply to one request and then has another refused. The excuse holds if
    // the lost one was about the same thing or could have used it up. A take of all excuses a take
    // of one, and the reverse, since the one may have been the last. A list of tasks needs all of
    // them accounted for: after a lost claim of 12, the list of 12 alone is excused, while 11, 12
    // and 13 are not. Reads change nothing and excuse nothing.
    const struct {
        const char* what;
        int lostCommand;
        std::string lost;
        int refusedCommand;
        std::string refused;
        bool excused;
        // The lost request again, answered whole before the refusal: then nothing excuses it.
        bool answeredSince = false;
    } cases[] = {
        {"the same goods ordered by another press", md::CMD_CREATE_PURCHASE_ORDER, Order(20201001, "1000"),
         md::CMD_CREATE_PURCHASE_ORDER, Order(20201001, "2000"), true},
        {"other goods", md::CMD_CREATE_PURCHASE_ORDER, Order(20201001, "1000"), md::CMD_CREATE_PURCHASE_ORDER,
         Order(20201002, "2000"), false},
        {"a monster's take after taking all", md::CMD_TAKE_MONSTER_REWARD, MonsterTake(0), md::CMD_TAKE_MONSTER_REWARD,
         MonsterTake(1003), true},
        {"a monster's take after another monster's", md::CMD_TAKE_MONSTER_REWARD, MonsterTake(1002),
         md::CMD_TAKE_MONSTER_REWARD, MonsterTake(1003), false},
        {"taking all monsters' after a take that may have taken the last", md::CMD_TAKE_MONSTER_REWARD,
         MonsterTake(1002), md::CMD_TAKE_MONSTER_REWARD, MonsterTake(0), true},
        {"taking all goods' after a take that may have taken the last", md::CMD_TAKE_ITEM_REWARD, ItemTake(7),
         md::CMD_TAKE_ITEM_REWARD, ItemTake(0), true},
        {"taking all goods' after a monster's take", md::CMD_TAKE_MONSTER_REWARD, MonsterTake(1002),
         md::CMD_TAKE_ITEM_REWARD, ItemTake(0), false},
        {"a task claimed after a claim of a list that holds it", md::CMD_GET_TASK_REWARD_LIST, TaskClaims({11, 12}),
         md::CMD_GET_TASK_REWARD, TaskClaim(12), true},
        {"a task claimed after a claim of a list without it", md::CMD_GET_TASK_REWARD_LIST, TaskClaims({11, 12}),
         md::CMD_GET_TASK_REWARD, TaskClaim(13), false},
        {"a list of one task claimed after a claim of that task", md::CMD_GET_TASK_REWARD, TaskClaim(12),
         md::CMD_GET_TASK_REWARD_LIST, TaskClaims({12}), true},
        {"a list claimed after a claim of one of its tasks, the others still to be claimed", md::CMD_GET_TASK_REWARD,
         TaskClaim(12), md::CMD_GET_TASK_REWARD_LIST, TaskClaims({11, 12, 13}), false},
        {"a list claimed after a claim of a task not on it", md::CMD_GET_TASK_REWARD, TaskClaim(14),
         md::CMD_GET_TASK_REWARD_LIST, TaskClaims({11, 12}), false},
        {"a monster's take after taking all, answered whole since", md::CMD_TAKE_MONSTER_REWARD, MonsterTake(0),
         md::CMD_TAKE_MONSTER_REWARD, MonsterTake(1003), false, true},
        {"a list claimed after a claim of one of its tasks, answered whole since", md::CMD_GET_TASK_REWARD,
         TaskClaim(12), md::CMD_GET_TASK_REWARD_LIST, TaskClaims({11, 12}), false, true},
        {"a list claimed after a read of the tasks", md::CMD_GET_TASK_LIST_DATA, "", md::CMD_GET_TASK_REWARD_LIST,
         TaskClaims({11, 12}), false},
        {"a workshop's take after its advert's", md::CMD_TAKE_MAKING_SLOT_REWARD, WorkshopTake(3, true),
         md::CMD_TAKE_MAKING_SLOT_REWARD, WorkshopTake(3, false), true},
        {"a workshop's take after another's advert", md::CMD_TAKE_MAKING_SLOT_REWARD, WorkshopTake(4, true),
         md::CMD_TAKE_MAKING_SLOT_REWARD, WorkshopTake(3, false), false},
        {"an advert's take after a plain take", md::CMD_TAKE_MAKING_SLOT_REWARD, WorkshopTake(3, false),
         md::CMD_TAKE_MAKING_SLOT_REWARD, WorkshopTake(3, true), false},
        {"a fortress skill placed in another slot", md::CMD_EQUIP_FORTRESS_SKILL, FortressSkillPlaced(402, 0),
         md::CMD_EQUIP_FORTRESS_SKILL, FortressSkillPlaced(402, 1), true},
        {"another fortress skill placed", md::CMD_EQUIP_FORTRESS_SKILL, FortressSkillPlaced(402, 0),
         md::CMD_EQUIP_FORTRESS_SKILL, FortressSkillPlaced(403, 1), false},
        {"a factory's finish after a cancel", md::CMD_CANCEL_SKILL_CARD_FROM_PRODUCT_QUEUE, FactoryCancel(13),
         md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD, FactoryFinish(13, false), true},
        {"a factory's finish after another's cancel", md::CMD_CANCEL_SKILL_CARD_FROM_PRODUCT_QUEUE, FactoryCancel(14),
         md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD, FactoryFinish(13, false), false},
        {"a factory's finish after its price", md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD, FactoryFinish(13, true),
         md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD, FactoryFinish(13, false), false},
        {"a factory's finish again", md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD, FactoryFinish(13, false),
         md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD, FactoryFinish(13, false), true},
        {"a price asked again, which the first ask changed nothing for", md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD,
         FactoryFinish(13, true), md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD, FactoryFinish(13, true), false},
        {"a read again", md::CMD_GET_BUILD_SKILL_CARD_DATA, FactoryRead(13), md::CMD_GET_BUILD_SKILL_CARD_DATA,
         FactoryRead(13), false},
        {"a read whose request the census cannot decode, again", md::CMD_GET_USER_SKILL_DATA, "",
         md::CMD_GET_USER_SKILL_DATA, "", false},
    };
    for (const auto& [what, lostCommand, lost, refusedCommand, refused, excused, answeredSince] : cases) {
        // A new census for each case, so that no lost reply carries over into the next.
        RefusalCensus census(AllowedRefusals::Parse(kList, "list"), true);
        // No entry of the list fits this status, so the answer rests on the excuse alone.
        const std::string refusal = Logged(refusedCommand, 8000, "已领取");
        Play(census, {lostCommand, 7, lost, true, false});
        // The same body again, this time with its answer received. The client now knows the
        // outcome, so a later refusal can no longer be put down to the lost reply.
        if (answeredSince) Play(census, {lostCommand, 8, lost, true, true});
        Play(census, {refusedCommand, 9, refused, false, false}, refusal);
        EXPECT_EQ(census.Allows(refusal), excused) << what;
    }
}

TEST(RefusalCensusTest, AListIsExcusedWhenLostClaimsMayHaveTakenEachOfItsTasks) {
    const std::string refusal = Logged(md::CMD_GET_TASK_REWARD_LIST, 8000, "没有可领取的奖励");
    // The claims of several lost requests add up. Task 11 is lost by itself, 12 and 13 in a list,
    // so 11, 12 and 13 together are excused though neither request held them all; 14 is in
    // neither, and one such task is enough to end the excuse for its list.
    const struct {
        const char* what;
        std::string list;
        bool excused;
    } cases[] = {{"each task claimed by one or the other", TaskClaims({11, 12, 13}), true},
                 {"a task of each", TaskClaims({11, 13}), true},
                 {"one task that neither claimed", TaskClaims({11, 12, 14}), false}};
    for (const auto& [what, list, excused] : cases) {
        RefusalCensus census(AllowedRefusals::Parse(kList, "list"), true);
        Play(census, {md::CMD_GET_TASK_REWARD, 7, TaskClaim(11), true, false});
        Play(census, {md::CMD_GET_TASK_REWARD_LIST, 8, TaskClaims({12, 13}), true, false});
        Play(census, {md::CMD_GET_TASK_REWARD_LIST, 9, list, false, false}, refusal);
        EXPECT_EQ(census.Allows(refusal), excused) << what;
    }
}

TEST(RefusalCensusTest, EachBodyOfARequestInFlightIsJudgedByItself) {
    // Takes of one slot are the same request whether or not with the advert, and only the advert's finishes the slot.
    const NamingFields naming[] = {{md::CMD_TAKE_MAKING_SLOT_REWARD, {"MakingId"}}};
    // Reads from left to right: a lost take whose advert flag is true excuses a refused upgrade,
    // on which the empty braces set no condition, provided that both carry the same workshop id.
    const Covering covers[] = {
        {md::CMD_TAKE_MAKING_SLOT_REWARD, {"IsAdReward", "true"}, md::CMD_UPGRADE_MAKING, {}, "MakingId", "MakingId"}};
    const LostReplyRules rules{.naming = naming, .covers = covers};
    RefusalCensus census(AllowedRefusals::Parse(kList, "list"), true, rules);
    const std::string busy = Logged(md::CMD_UPGRADE_MAKING, 8000, "正在制作");
    md::UpgradeMaking upgrade;
    upgrade.set_makingid(3);
    Play(census, {md::CMD_TAKE_MAKING_SLOT_REWARD, 7, WorkshopTake(3, true), true, false});
    // Under the naming rule this is the same request as the one before, but its body does not meet
    // the covering rule. If the census kept just the latest body, the advert's take would be
    // forgotten and the upgrade's refusal would not be excused.
    Play(census, {md::CMD_TAKE_MAKING_SLOT_REWARD, 8, WorkshopTake(3, false), true, false});
    Play(census, {md::CMD_UPGRADE_MAKING, 9, upgrade.SerializeAsString(), false, false}, busy);
    EXPECT_TRUE(census.Allows(busy)) << "the advert's take, though a plain take came after it";

    // Here the shared name works the other way: the plain take is answered, and that clears the
    // lost advert's take too, as both go by workshop 3.
    Play(census, {md::CMD_TAKE_MAKING_SLOT_REWARD, 10, WorkshopTake(3, false), true, true});
    Play(census, {md::CMD_UPGRADE_MAKING, 11, upgrade.SerializeAsString(), false, false}, busy);
    EXPECT_FALSE(census.Allows(busy)) << "a take of the slot answered whole ends the excuse of both";
}

TEST(RefusalCensusTest, RulesThatNameAFieldTheRequestLacksAreRefused) {
    // The field exists on another request, the factory's finish, but not on this read. The mistake
    // must surface when the census is built, with the message and field named, and not as a rule
    // that silently fails to match.
    const Check checks[] = {{md::CMD_GET_BUILD_SKILL_CARD_DATA, {"CheckCost", "true"}}};
    const LostReplyRules rules{.checks = checks};
    EXPECT_THAT([&] { RefusalCensus(AllowedRefusals::Parse(kList, "list"), true, rules); },
                testing::ThrowsMessage<Failure>(HasSubstr("md.GetBuildSkillCardData lacks: CheckCost")));
}

}  // namespace
}  // namespace wk::drive
