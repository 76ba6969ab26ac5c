/*
 * Keeps the client's copy of the three-day packs, rebuilt from server replies and read by the
 * window, the lobby icon, the red dot and the pop-ups. Every refresh goes through one request,
 * whose reply updates the map of packs, then the sorted list derived from it, then the icon and
 * dot, and last fires the event the window listens to. Claims and purchases never edit a pack
 * here: on success they request the whole state again. A purchase is recognised by the recharge id
 * the window sets just before paying.
 */
#include "commerce/recharge/first_recharge_three_day_gift_bag_manager.h"

#include <algorithm>

#include "config/tables/first_purchase_gift.h"
#include "config/tables/recharge_activity.h"
#include "core/app_events.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/text/language_manager.h"
#include "lobby/guide/guide_events.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "net/events.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using PackStatus = FirstRechargeThreeDayGiftStatus;
using DayStatus = FirstRechargeThreeDayGiftDayStatus;

// Compared with the first number of a `Consume` entry; on a match the second number is read as a
// recharge id.
constexpr int kPaidWithMoney = 2;
/// The pack whose claim the novice guide waits on.
constexpr int kGuidedPack = 502;

// Any status other than these two, one added to the protocol later included, counts as not
// claimable.
DayStatus DayStatusOf(md::SIGN_STATUS status) {
    if (status == md::SIGN_STATUS_CAN_SIGN) return DayStatus::CanGet;
    if (status == md::SIGN_STATUS_ALREADY_SIGN) return DayStatus::AlreadyGet;
    return DayStatus::NoCanGet;
}

bool IsRecharge(int id) { return Configs::RechargeActivity().Find(id) != nullptr; }

}  // namespace

// A day.

// The reply is gone once its callback ends, so the day keeps its own copy of the rewards.
FirstRechargeThreeDayGiftBagDayData::FirstRechargeThreeDayGiftBagDayData(const md::DailySignItem& item)
    : curDay(item.needday()), curStatus(DayStatusOf(item.status())), rewardList(item.rewardlist()) {}

// Builds a new list on each call, so a caller may keep it after a refresh has replaced the day.
std::vector<PropDataBase> FirstRechargeThreeDayGiftBagDayData::getRewardPropBaseDataList() const {
    std::vector<PropDataBase> rewards;
    for (const md::Reward& reward : rewardList)
        rewards.emplace_back(static_cast<int>(reward.itemid()), reward.quantity());
    return rewards;
}

// A pack.

FirstRechargeThreeDayGiftBagPackData::FirstRechargeThreeDayGiftBagPackData(int id)
    : packID(id), cfg(Configs::FirstPurchaseGift().Find(id)) {}

// Overwrites the pack in place, so its selection and pointers to it survive a refresh, while
// references to its old days do not. The days are sorted because the window fills its day slots by
// position. The status comes last, since it is worked out from `isBuy` and the new days.
void FirstRechargeThreeDayGiftBagPackData::updateWithInfo(const md::FirstPurchaseSignData& info) {
    isOpen = info.isopen();
    isBuy = info.isunlock();
    priceData = info.costitem();
    dayDataList.clear();
    for (const md::DailySignItem& item : info.itemlist()) dayDataList.emplace_back(item);
    std::ranges::sort(dayDataList, {}, &FirstRechargeThreeDayGiftBagDayData::GetCurDay);
    UpdateCurStatus();
}

/// Only the server knows which day is due: a bought pack is claimable when it marks a day so.
void FirstRechargeThreeDayGiftBagPackData::UpdateCurStatus() {
    // Tested before the days: a pack not yet bought stays `NoBuy`, and so without a red dot, even
    // if a day is marked claimable.
    if (!isBuy) {
        curPackStatus = PackStatus::NoBuy;
        return;
    }
    const auto is = [](DayStatus status) {
        return [status](const FirstRechargeThreeDayGiftBagDayData& day) { return day.GetStatus() == status; };
    };
    if (std::ranges::any_of(dayDataList, is(DayStatus::CanGet))) {
        curPackStatus = PackStatus::CanGet;
    } else if (std::ranges::all_of(dayDataList, is(DayStatus::AlreadyGet))) {
        // A bought pack with no days also ends here, since `all_of` holds for an empty list, and
        // is then no longer on offer.
        curPackStatus = PackStatus::AllGet;
    } else {
        // For example, day 1 taken and days 2 and 3 not yet due: the pack stays on offer but has
        // no dot.
        curPackStatus = PackStatus::NoCanGet;
    }
}

// `cfg` is null when the table has no row for the pack's id, so each getter that reads the row has
// a neutral fallback.
std::string FirstRechargeThreeDayGiftBagPackData::GetPackName() const {
    return cfg ? LanguageManager::Instance().GetText(cfg->Name) : "";
}

std::string FirstRechargeThreeDayGiftBagPackData::getDescText() const {
    return cfg ? LanguageManager::Instance().GetText(cfg->Desc) : "";
}

std::string FirstRechargeThreeDayGiftBagPackData::GetBigRewardName() const { return cfg ? cfg->ShowItemName : ""; }

std::string FirstRechargeThreeDayGiftBagPackData::GetBigRewardQualityFrame() const {
    return cfg ? cfg->ShowItemBottom : "";
}

std::string FirstRechargeThreeDayGiftBagPackData::getDescPicPath() const { return cfg ? cfg->Pic : ""; }

std::string FirstRechargeThreeDayGiftBagPackData::getDescPicEffectPath() const { return cfg ? cfg->PicEffect : ""; }

// One number scales both axes: {0.8} gives (0.8, 0.8, 1), while {0.8, 1.2} gives (0.8, 1.2, 1).
Vec3 FirstRechargeThreeDayGiftBagPackData::GetShowIconScale() const {
    if (!cfg || cfg->ShowScale.empty()) return {1, 1, 1};
    const float x = cfg->ShowScale.ValueOr(0, 1.f);
    return {x, cfg->ShowScale.ValueOr(1, x), 1};
}

// An offset, which the window adds to the picture's position in the template; a missing number
// moves nothing.
Vec2 FirstRechargeThreeDayGiftBagPackData::getShowIconRatios() const {
    if (!cfg) return {0, 0};
    return {cfg->ShowPosition.ValueOr(0, 0.f), cfg->ShowPosition.ValueOr(1, 0.f)};
}

int FirstRechargeThreeDayGiftBagPackData::GetPackJumpId() const { return cfg ? cfg->JumpID : 0; }

std::string FirstRechargeThreeDayGiftBagPackData::GetDiscountTip() const { return cfg ? cfg->DiscountInformation : ""; }

std::string FirstRechargeThreeDayGiftBagPackData::GetStringParam() const { return cfg ? cfg->StringParam : ""; }

int FirstRechargeThreeDayGiftBagPackData::getSortIndex() const { return cfg ? cfg->Sort : 0; }

bool FirstRechargeThreeDayGiftBagPackData::IsPackGift() const { return cfg && cfg->IsPackGift == 1; }

// The server's price wins over the table's, and either counts only if the recharge table has that
// id. With no such server price and a first `Consume` entry of {2, 30}, the result is 30 if
// recharge row 30 exists, else −1.
int FirstRechargeThreeDayGiftBagPackData::GetRechargeId() const {
    if (IsRecharge(static_cast<int>(priceData.itemid()))) return static_cast<int>(priceData.itemid());
    if (cfg && !cfg->Consume.empty() && cfg->Consume[0].ValueOr(0, 0) == kPaidWithMoney &&
        IsRecharge(cfg->Consume[0].ValueOr(1, 0)))
        return cfg->Consume[0].ValueOr(1, 0);
    return -1;
}

// The manager.

void FirstRechargeThreeDayGiftBagManager::Init() {
    EventDispatcher::Add(kOnPurchaseSuccess, {this, &FirstRechargeThreeDayGiftBagManager::OnPurchaseSuccessHandle});
    // Kept, the next account would see this one's packs and red dot until its own reply came.
    EventDispatcher::Add(kOnBackToLogIn, {this, &FirstRechargeThreeDayGiftBagManager::Forget});
    // Kept past midnight, the day that is due would be yesterday's.
    EventDispatcher::Add(kOnOvernight, {this, [this] { GetUserFirstPurchaseSignData(); }});
}

void FirstRechargeThreeDayGiftBagManager::Forget() {
    packDataDic.clear();
    packDataList.clear();
    // A purchase notice that comes after the return to login then matches nothing and starts no
    // request.
    curRechargeId = -1;
    RedDotManager::setRedDotCount(RedDotID::firstRechargeBtn, 0);
}

void FirstRechargeThreeDayGiftBagManager::GetUserFirstPurchaseSignData(Callback callback) {
    SocketManager::SendPbMsg<md::CMD_GET_USER_FIRST_PURCHASE_SIGN_DATA>(
        {}, {this, [this, callback](const ReplyOf<md::CMD_GET_USER_FIRST_PURCHASE_SIGN_DATA>& reply) {
                 // The callback gets false both for a failed request and for a reply without
                 // packs; on success it runs after the listeners of the refresh event.
                 const bool isApplied = reply && Apply(*reply);
                 if (callback) callback(isApplied);
             }});
}

bool FirstRechargeThreeDayGiftBagManager::Apply(const md::GetUserFirstPurchaseSignDataRsp& reply) {
    // An empty map is an absent one on the wire.
    if (reply.datamap().empty()) return false;
    std::vector<int> listed;
    for (const auto& entry : reply.datamap()) {
        // `[]` inserts a null pointer for a new id, which the next line must fill, as the loops
        // over the map dereference every entry.
        PackPtr& pack = packDataDic[entry.key()];
        if (!pack) pack = std::make_shared<FirstRechargeThreeDayGiftBagPackData>(entry.key());
        pack->updateWithInfo(entry.value());
        listed.push_back(entry.key());
    }
    // Must precede the list, icon and dot, or they would still count packs the reply no longer
    // names. A pointer from `getPackData` to a dropped pack dangles once the list is rebuilt.
    filterUnavailableData(listed);
    UpdatePackListData();
    updateIconEffective();
    updateRedDotDatas();
    // Fired last, since listeners read the list at once and look their pack up again.
    EventDispatcher::Fire(kGetFirstRechargeThreeDayGiftInfoSuccess);
    return true;
}

void FirstRechargeThreeDayGiftBagManager::UserSignFirstPurchase(int packID, int signDay) {
    md::UserSignFirstPurchase request;
    request.set_id(packID);
    request.set_signday(signDay);
    signs_.Send<md::CMD_USER_SIGN_FIRST_PURCHASE>(
        packID, request, {this, [this, packID](const ReplyOf<md::CMD_USER_SIGN_FIRST_PURCHASE>& reply) {
                              // A failed claim shows no rewards and requests no refresh; the pack
                              // stays as it was.
                              if (!reply) return;
                              const int claimed = reply->id();
                              ViewHelper::showCommonRewardView(
                                  reply->rewardlist(),
                                  Action{this, [packID, claimed] {
                                             Log::LogInfo("领取首充奖励:{0}---{1}", packID, claimed);
                                             // Tests the pack asked for, not the id in the reply.
                                             if (packID == kGuidedPack)
                                                 EventDispatcher::Fire(kGuideRefViewChange, "FirstRechargeTDGBView");
                                         }});
                              // This refresh is what turns the day to taken and clears the dot.
                              GetUserFirstPurchaseSignData();
                          }});
}

// Uses `find`, since `[]` would insert a null pack for an unknown id.
FirstRechargeThreeDayGiftBagPackData* FirstRechargeThreeDayGiftBagManager::getPackData(int packID) const {
    const auto found = packDataDic.find(packID);
    return found == packDataDic.end() ? nullptr : found->second.get();
}

// Leaves at most one pack selected; an unknown id clears them all.
void FirstRechargeThreeDayGiftBagManager::setPackSelected(int packID) {
    for (const auto& [id, pack] : packDataDic) pack->setSelectStatus(id == packID);
}

bool FirstRechargeThreeDayGiftBagManager::isEffective() const {
    return std::ranges::any_of(packDataDic, [](const auto& entry) { return entry.second->IsEffective(); });
}

bool FirstRechargeThreeDayGiftBagManager::ShouldPop() const {
    return std::ranges::any_of(packDataDic, [](const auto& entry) { return entry.second->ShouldPop(); });
}

// Claimable packs get a full pass first: with 501 not bought and 502 open and claimable, the
// answer is 502, not 501.
int FirstRechargeThreeDayGiftBagManager::ShouldCurPopPackID() const {
    // The map is kept by pack id.
    for (const auto& [id, pack] : packDataDic) {
        if (pack->IsOpen() && pack->IsCanGetReward()) return id;
    }
    for (const auto& [id, pack] : packDataDic) {
        if (!pack->IsBuy()) return id;
    }
    return -1;
}

void FirstRechargeThreeDayGiftBagManager::filterUnavailableData(const std::vector<int>& listed) {
    std::erase_if(packDataDic,
                  [&listed](const auto& entry) { return std::ranges::find(listed, entry.first) == listed.end(); });
}

void FirstRechargeThreeDayGiftBagManager::UpdatePackListData() {
    packDataList.clear();
    for (const auto& [id, pack] : packDataDic) {
        if (pack->IsEffective()) packDataList.push_back(pack);
    }
    // Packs of equal `Sort` keep the map's id order: 501, 502 and 503 with `Sort` 2, 1 and 1
    // become 502, 503, 501. The order matters beyond looks, as the window offers a bundle through
    // its buy-all button only from the last tab.
    std::ranges::stable_sort(packDataList, {}, &FirstRechargeThreeDayGiftBagPackData::getSortIndex);
}

void FirstRechargeThreeDayGiftBagManager::updateIconEffective() {
    LobbyIconListManager::Instance().setIsEffective(EFuncType::FirstPurchaseSign, isEffective());
}

void FirstRechargeThreeDayGiftBagManager::updateRedDotDatas() {
    const bool claimable =
        std::ranges::any_of(packDataDic, [](const auto& entry) { return entry.second->HasRedDot(); });
    // The count is a flag: three claimable packs still give 1.
    RedDotManager::setRedDotCount(RedDotID::firstRechargeBtn, claimable ? 1 : 0);
}

void FirstRechargeThreeDayGiftBagManager::OnPurchaseSuccessHandle(const md::NoticePurchaseSuccess& notice) {
    // The first test keeps an id of −1 from matching the −1 that means no purchase is awaited.
    if (notice.goodsid() <= 0 || notice.goodsid() != curRechargeId) return;
    // Cleared before the request, so a repeated notice for the same goods does not ask again.
    curRechargeId = -1;
    GetUserFirstPurchaseSignData();
}

}  // namespace wk
