// Gift codes, the gifts offered for passing a level, the piggy bank, and the tasks that a channel reports as done.

#include <set>

#include "config/enums/interstitial_pop_behavior.h"
#include "config/enums/item_type.h"
#include "config/enums/task_behavior.h"
#include "config/tables/pass_gift.h"
#include "config/tables/piggy_bank.h"
#include "proto/lobby/ctl_cdkey.pb.h"
#include "proto/lobby/ctl_lobbypush.pb.h"
#include "proto/map.h"
#include "proto/system/ctl_system.pb.h"
#include "proto/task/ctl_task.pb.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

using enum Configs::ErrorCodeEnum;

// Each reward here is guarded by a record in one saved state: codes used, gifts listed or bought,
// and savings by bank. Listing the pass gifts is what starts their clocks, so a gift can be bought
// only after it has been listed; the pop-up check reads the same records without starting any. Won
// battles fill the piggy banks, and breaking a full one pays it out for a price. Channel reports
// are passed on as deeds for the tasks to tally.
const std::map<std::string, ItemRows> kGiftCodes = {
    {"WALLKEEP", {{ToInt(EItemType::Diamond), 200}, {ToInt(EItemType::Coin), 5000}}},
    {"HOLDTHELINE", {{ToInt(EItemType::Power), 60}}},
};

struct SmallGifts {
    std::set<std::string> usedCodes;
    std::map<int, md::BattleGift> passGifts;
    /// By piggy bank.
    std::map<int, int> savings;
    WK_STATE(SmallGifts, usedCodes, passGifts, savings)
};

void UseGiftCode(Player& player, const md::UseCdKey& request, md::UseCdKeyRsp& response) {
    // The lookup is exact, case included. It comes first so that an unknown code is refused before
    // it can enter `usedCodes`, and so that the later `at` finds its row.
    Require(kGiftCodes.contains(request.cdkey()), "礼包码无效", ERROR_CODE_CDKEY_INVALID);
    ClaimOnce(player.State<SmallGifts>().usedCodes, request.cdkey(), "该礼包码已经使用过了", ERROR_CODE_CDKEY_USED);
    *response.mutable_rewardlist() = player.Grant(kGiftCodes.at(request.cdkey()));
}

bool HasEnded(Player& player, const md::BattleGift& gift) {
    // An end of 0 means no time limit. The end moment itself already counts as over: with an end
    // of 1000, the gift is on offer at 999 and gone at 1000.
    return gift.endtime() > 0 && gift.endtime() <= player.Now();
}

/// A gift's time starts when it is first listed.
void GetPassGifts(Player& player, const md::GetBattleGiftData&, md::GetBattleGiftDataRsp& response) {
    for (const auto& row : Configs::PassGift()) {
        if (player.Role().battlelevel() < row.UnlockConditions) continue;
        // The index creates an empty record on first sight, and its id of 0 marks it as new. Later
        // listings find the id set and keep the first times, so asking again does not extend the
        // offer.
        md::BattleGift& gift = player.State<SmallGifts>().passGifts[row.Id];
        if (gift.id() == 0) {
            gift.set_id(row.Id);
            gift.set_createtime(player.Now());
            // Listed at 1000 with a ShowTime of 3600, the gift ends at 4600.
            gift.set_endtime(row.ShowTime > 0 ? player.Now() + row.ShowTime : 0);
        }
        // An ended gift is left out of the answer but its record stays; erasing it would start the
        // time afresh at the next listing. A bought gift is still sent until it ends, with its
        // bought mark.
        if (!HasEnded(player, gift)) MapPut(response.mutable_battlegiftmap(), row.Id, gift);
    }
}

void BuyPassGift(Player& player, const md::BuyBattleGift& request, md::BuyBattleGiftRsp& response) {
    auto& offered = player.State<SmallGifts>().passGifts;
    // Records are made only by GetPassGifts, which checks the level, so having one also proves
    // that the level was reached.
    Require(offered.contains(request.id()), "礼包尚未开放", ERROR_CODE_BUY_BATTLE_GIFT_DISABLE);
    md::BattleGift& gift = offered.at(request.id());
    Require(!gift.isbuy(), "礼包已经购买过了", ERROR_CODE_BUY_BATTLE_GIFT_HAD_BUY);
    Require(!HasEnded(player, gift), "礼包已过期", ERROR_CODE_BUY_BATTLE_GIFT_END);
    const auto& row = Configs::PassGift().At(request.id());
    // The player picks one award row by its first number. An id outside the gift is refused below,
    // before the price is taken and before `chosen` is dereferenced.
    const auto chosen =
        std::ranges::find(row.Award, request.selectrewardid(), [](const auto& award) { return award[0]; });
    Require(chosen != row.Award.end(), "请选择礼包中的奖励");
    player.Take(row.Consume);
    gift.set_isbuy(true);
    response.set_id(row.Id);
    *response.mutable_rewardlist() = player.Grant(ItemRows{*chosen});
}

/// The pop-up of the level-pass gifts waits for one that can still be bought; one not listed yet has not started.
void OfferPassGift(Player& player, const LobbyPushWanted& wanted) {
    if (wanted.push->id() != Configs::INTERSTITIAL_POP_BEHAVIOR_PASSGIFT) return;
    const auto& listed = player.State<SmallGifts>().passGifts;
    const bool onOffer = std::ranges::any_of(Configs::PassGift(), [&](const Configs::PassGiftItem& row) {
        if (player.Role().battlelevel() < row.UnlockConditions) return false;
        // Uses `find` rather than the index, because an empty record made here would pass for a
        // listed gift and let BuyPassGift accept it.
        const auto gift = listed.find(row.Id);
        return gift == listed.end() || (!gift->second.isbuy() && !HasEnded(player, gift->second));
    });
    // Only ever sets the flag and never clears it, so a hold placed by another listener survives.
    if (!onOffer) *wanted.withheld = true;
}

void SaveUp(Player& player, const BattleEnded& battle) {
    if (!battle.won) return;
    for (const auto& row : Configs::PiggyBank()) {
        int& saved = player.State<SmallGifts>().savings[row.Id];
        // Capped at the limit, which is also the amount BreakPiggyBank asks for: 90 saved plus 20
        // with a limit of 100 gives 100, and the excess is lost.
        saved = std::min(saved + row.AddReserves, row.ReservesLimit);
    }
}

// Shows only the first row of the award and of the price, whereas BreakPiggyBank takes and grants
// all rows. Both lists therefore need at least one row.
void GetPiggyBank(Player& player, const md::GetPiggyBankData& request, md::GetPiggyBankDataRsp& response) {
    const auto& row = Found(Configs::PiggyBank().Find(request.piggybankid()));
    response.set_piggyid(row.Id);
    response.set_isopen(true);
    response.set_depotitemnum(player.State<SmallGifts>().savings[row.Id]);
    response.set_maxdepotnum(row.ReservesLimit);
    *response.mutable_rewarditem() = ToRewards(row.ReservesAward).at(0);
    *response.mutable_costitem() = ToRewards(row.Consume).at(0);
}

void BreakPiggyBank(Player& player, const md::TakePiggyBankReward& request, md::TakePiggyBankRewardRsp& response) {
    const auto& row = Found(Configs::PiggyBank().Find(request.piggybankid()));
    Require(std::exchange(player.State<SmallGifts>().savings[row.Id], 0) >= row.ReservesLimit, "存钱罐还没有存满",
            ERROR_CODE_PIGGY_BANK_TAKE_REAWRD_DEPOT_ITEM_LESS);
    player.Take(row.Consume);
    *response.mutable_rewardlist() = player.Grant(row.ReservesAward);
}

void ReportChannelTask(Player& player, const md::ReportChannelTask& request, md::ReportChannelTaskRsp&) {
    // The reward type goes in as the deed's subject, so Tally in tasks.cpp counts it both under
    // the behaviour alone and under "behaviour:type".
    player.Publish(Did{Configs::TASK_BEHAVIOR_CHANNEL_REAWRD_TYPE, 1, request.channelrewardtype()});
}

}  // namespace

WK_STANDIN_FEATURE(SmallGiftRoutes) {
    routes.Handle<md::CMD_USE_CDKEY>(UseGiftCode);
    routes.Handle<md::CMD_GET_BATTLE_GIFT_DATA>(GetPassGifts);
    routes.Handle<md::CMD_BUY_BATTLE_GIFT>(BuyPassGift);
    routes.Handle<md::CMD_GET_PIGGY_BANK_DATA>(GetPiggyBank);
    routes.Handle<md::CMD_TAKE_PIGGY_BANK_REWARD>(BreakPiggyBank);
    routes.Handle<md::CMD_REPORT_CHANNEL_TASK>(ReportChannelTask);
    routes.On<BattleEnded>(SaveUp);
    routes.On<LobbyPushWanted>(OfferPassGift);
}

}  // namespace wk::standin
