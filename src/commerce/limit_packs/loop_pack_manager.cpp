/*
 * Keeps the endless gifts as the server last reported them, grouped by function, then gift, then
 * tier, and handles reading and claiming them. A read replaces the tiers of every gift in its
 * reply, drops gifts the server no longer lists, then pushes the result to the lobby icons and red
 * dots before events tell the window. A claim holds its gift, then starts a fresh read and the
 * reward view side by side; the window's step forward is fired once both have ended. Each function
 * owns its gifts in one list and exposes raw pointers to them in a second, which must be rebuilt
 * after every change to the first.
 */
#include "commerce/limit_packs/loop_pack_manager.h"

#include <algorithm>

#include "config/tables/activity_gift.h"
#include "config/tables/activity_gift_son.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "net/events.h"
#include "net/login/server_manager.h"
#include "net/session/socket_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr const char* kTierTextures = "Assets/GameAssets/UI/Texture/LoopPack/";
constexpr int kDiscountText = 13001;

// A function outside these three gets an empty id, which BindChildReddot takes to mean that there
// is no parent to register under.
std::string ParentRedDotOf(int functionID) {
    switch (static_cast<EFuncType>(functionID)) {
        case EFuncType::EndlessGift: return RedDotID::mainView_loopPack;
        case EFuncType::EndlessGift2: return RedDotID::mainView_loopPack2;
        case EFuncType::EndlessGift3: return RedDotID::mainView_loopPack3;
        default: return {};
    }
}

}  // namespace

// A tier.

void LoopPackDataCell::updateWithInfo(const md::EndlessGiftPackData& info, int giftID) {
    this->giftID = giftID;
    subPackID = info.curgiftid();
    // Cleared first so that a tier sent without a price has none. Such a tier never shows a red
    // dot, and its row is not drawn. Of several prices only the first counts.
    priceData.reset();
    if (!info.pricelist().empty()) priceData = info.pricelist(0);
    rewardList.assign(info.rewardlist().begin(), info.rewardlist().end());
    isUnlock = info.unlock();
}

// The dot marks a tier that can be taken now without paying items. It also depends on the gift
// before this one, which may belong to another function, so it is only right once a whole reply
// has been merged.
bool LoopPackDataCell::hasRedDot() const {
    if (!isUnlock || !priceData) return false;
    const auto type = priceData->buytype();
    const bool costsNothing = type == md::ENDLESS_GIFT_BUY_TYPE_AD || type == md::ENDLESS_GIFT_BUY_TYPE_FREE;
    return costsNothing && LoopPackManager::Instance().CheckLastGearIsUnlock(giftID);
}

std::vector<PropData> LoopPackDataCell::getRewardList() const {
    // A reward without a display record (an unknown item, a gun or a skin) is left out rather than shown empty.
    std::vector<PropData> props;
    for (const md::Reward& reward : rewardList) {
        if (auto prop = PropHelper::getPropDataByReward(reward)) props.push_back(std::move(*prop));
    }
    return props;
}

std::string LoopPackDataCell::getBGPath() const {
    const auto* row = subPackID > 0 ? Configs::ActivityGiftSon().Find(subPackID) : nullptr;
    const std::string name = row ? row->GiftBG.ValueOr(0, std::string()) : std::string();
    // A row without a background names no file: the bare folder would be asked for as a picture.
    return name.empty() ? std::string() : kTierTextures + name;
}

// Empty when the tier has no table row or its discount is zero or less; the row hides its discount
// label on an empty text.
std::string LoopPackDataCell::GetDisCountStr() const {
    const auto* row = subPackID > 0 ? Configs::ActivityGiftSon().Find(subPackID) : nullptr;
    if (!row || row->Discount <= 0) return {};
    return LanguageManager::Instance().GetText(kDiscountText, std::to_string(row->Discount));
}

int LoopPackDataCell::GetPackBuyType() const { return priceData ? static_cast<int>(priceData->buytype()) : 0; }

// A gift.

void LoopPackPanelData::UpdateWithInfo(const md::EndlessGiftPackStruct& info) {
    // The tiers are rebuilt from scratch on every reply, so a pointer or reference to one does not
    // survive a read. The window's rows keep copies for that reason.
    showPackDataList.clear();
    giftID = info.activitygiftid();
    functionID = info.functionid();
    endTime = info.endtime();
    isForever = info.isforever();
    buyNum = info.buynums();
    // Looked up once, since a panel is found by its gift id and so keeps the same one for life. A
    // gift missing from the table is looked for again at the next reply, and until then its name
    // and pictures are empty.
    if (!cfg) cfg = Configs::ActivityGift().Find(giftID);
    for (const md::EndlessGiftPackData& tier : info.subendlessgift())
        showPackDataList.emplace_back().updateWithInfo(tier, giftID);
}

// The dot's count is kept under the gift's id outside this object, so it has to be zeroed before
// the panel goes, or the parent entry could stay lit for a gift that is gone.
void LoopPackPanelData::OnDestroy() {
    RedDotManager::setRedDotCount(GetRedDotID(), 0);
    endTime = 0;
}

// In full 64 bits: cut to 32, an end time far ahead would wrap to a past one and hide the gift.
int64_t LoopPackPanelData::GetLeftTime() const { return ServerManager::TimeLeft(endTime); }

std::string LoopPackPanelData::GetLeftTimeStr() const {
    if (isForever) return {};
    // A gift whose end has passed reads zero until the next reply removes it, never a negative count.
    return "剩余时间：" + TimeUtils::FormatSecondToDDHHMMSS(std::max<int64_t>(GetLeftTime(), 0));
}

// One second left is still effective and zero is not, which matches IsExpire. The two are not
// opposites, though: a gift with time left but no tiers is neither effective nor expired.
bool LoopPackPanelData::IsEffective() const { return (isForever || GetLeftTime() > 0) && !showPackDataList.empty(); }

bool LoopPackPanelData::IsExpire() const { return !isForever && GetLeftTime() < 1; }

bool LoopPackPanelData::HasRedDot() const {
    return std::ranges::any_of(showPackDataList, &LoopPackDataCell::hasRedDot);
}

// The count is a flag, not a tally: three claimable tiers still give 1.
void LoopPackPanelData::UpdateRedDot() const { RedDotManager::setRedDotCount(GetRedDotID(), HasRedDot() ? 1 : 0); }

// The tab, the parent's registration and the clearing in OnDestroy all go through this id, so its
// form must stay the same for all of them. Gift 12 gets the tab prefix followed by 12.
std::string LoopPackPanelData::GetRedDotID() const {
    return Format("{0}{1}", RedDotID::mainView_loopPack_tab_, giftID);
}

// Counts the tiers the table configures for this gift, however many the server has sent, by
// scanning the whole table.
int LoopPackPanelData::GetTotalPackNum() const {
    return static_cast<int>(
        std::ranges::count(Configs::ActivityGiftSon(), giftID, &Configs::ActivityGiftSonItem::ActivityGiftID));
}

std::string LoopPackPanelData::GetName() const { return cfg ? cfg->Name : std::string(); }

std::string LoopPackPanelData::GetTabPath() const { return cfg ? cfg->PagePic : std::string(); }

std::string LoopPackPanelData::GetDescPath() const { return cfg ? cfg->Pic : std::string(); }

// A function's gifts.

void LoopPackData::UpdateWithInfo(const md::EndlessGiftPackStruct& info) {
    // An existing panel is updated in place, so its selected state outlasts the reply. A new one
    // stays invisible to the functions that walk panelDataList until UpdateDataList runs.
    LoopPackPanelData* panel = GetPanelData(info.activitygiftid());
    if (!panel) panel = panels.emplace_back(std::make_unique<LoopPackPanelData>()).get();
    panel->UpdateWithInfo(info);
}

// Leaves panelDataList pointing at the destroyed panels, so UpdateDataList must follow before
// anything reads that list. An empty id list removes every gift.
void LoopPackData::FilterUnableDatas(const std::vector<int>& liveGiftIds) {
    std::erase_if(panels, [&liveGiftIds](const std::unique_ptr<LoopPackPanelData>& panel) {
        if (std::ranges::find(liveGiftIds, panel->GetGiftID()) != liveGiftIds.end()) return false;
        panel->OnDestroy();
        return true;
    });
}

// The order is that in which the gifts first arrived; the tabs and the choice of the first
// effective gift follow it.
void LoopPackData::UpdateDataList() {
    panelDataList.clear();
    for (const auto& panel : panels) panelDataList.push_back(panel.get());
}

LoopPackPanelData* LoopPackData::GetPanelData(int giftID) {
    const auto panel = std::ranges::find(panels, giftID, &LoopPackPanelData::GetGiftID);
    return panel != panels.end() ? panel->get() : nullptr;
}

const LoopPackPanelData* LoopPackData::GetPanelData(int giftID) const {
    return const_cast<LoopPackData*>(this)->GetPanelData(giftID);
}

// An id that matches no gift leaves all of them unselected.
void LoopPackData::SetPanelIsSelected(int giftID) {
    for (const auto& panel : panels) panel->SetIsSelected(panel->GetGiftID() == giftID);
}

bool LoopPackData::IsEffective() const { return std::ranges::any_of(panelDataList, &LoopPackPanelData::IsEffective); }

bool LoopPackData::GetIsForever() const { return std::ranges::any_of(panelDataList, &LoopPackPanelData::GetIsForever); }

// Zero means there is no end to count down to: some gift lasts forever, or none has time left.
// Otherwise it is the nearest end still ahead. With gifts ending in 0, 100 and 300 seconds, the
// first is skipped and the second one's end time is returned.
int64_t LoopPackData::GetEndTime() const {
    if (GetIsForever()) return 0;
    int64_t soonest = 0;
    for (const LoopPackPanelData* panel : panelDataList) {
        if (panel->GetEndTime() < 1 || panel->GetLeftTime() <= 0) continue;
        if (soonest == 0 || panel->GetEndTime() < soonest) soonest = panel->GetEndTime();
    }
    return soonest;
}

void LoopPackData::UpdatePackEffective() const {
    auto& icons = LobbyIconListManager::Instance();
    icons.setEndTime(static_cast<EFuncType>(functionID), GetEndTime());
    icons.setIsEffective(static_cast<EFuncType>(functionID), IsEffective());
}

// Registration is repeated on each reply because a reply can bring gifts that were not there
// before.
void LoopPackData::UpdateRedDot() const {
    BindReddotID();
    for (const LoopPackPanelData* panel : panelDataList) panel->UpdateRedDot();
}

void LoopPackData::BindReddotID() const { BindChildReddot(ParentRedDotOf(functionID)); }

void LoopPackData::BindChildReddot(const std::string& parentId) const {
    if (parentId.empty()) return;
    for (const LoopPackPanelData* panel : panelDataList)
        RedDotManager::registerWithChild(parentId, panel->GetRedDotID());
}

// Gives -1 when no gift is effective; the window treats anything below 1 as a reason to close.
int LoopPackData::GetFirstEffectGiftID() const {
    const auto panel = std::ranges::find_if(panelDataList, &LoopPackPanelData::IsEffective);
    return panel != panelDataList.end() ? (*panel)->GetGiftID() : -1;
}

int LoopPackData::GetFirstHasReddotGiftID() const {
    const auto panel = std::ranges::find_if(panelDataList, &LoopPackPanelData::HasRedDot);
    return panel != panelDataList.end() ? (*panel)->GetGiftID() : -1;
}

// The manager.

// There is nothing to prepare before the first reply (`initData`): every gift comes with it.
void LoopPackManager::Init() {
    EventDispatcher::Add(kLobbyIconTimeEnd, {this, &LoopPackManager::onIconTimeEnd});
    EventDispatcher::Add(kOnOvernight, {this, &LoopPackManager::OnOvernight});
    // Another account may log in next, in this same process.
    EventDispatcher::Add(kOnBackToLogIn, {this, &LoopPackManager::Forget});
}

void LoopPackManager::Forget() {
    for (auto& [function, data] : packDataDic) {
        // The emptied functions must still report to their icons before the dictionary is cleared;
        // afterwards nothing would be left to switch those icons off.
        data.FilterUnableDatas({});
        data.UpdateDataList();
        data.UpdatePackEffective();
    }
    packDataDic.clear();
    isForBuyGetEndlessGiftPackEnd = false;
    endlessGiftPackGetRewardEnd = false;
    unreadClaims.Clear();
}

void LoopPackManager::OnOvernight() { GetEndlessGiftPack(0); }

// Function 0 asks for every function at once. The isForBuy flag marks the read that follows a
// successful claim, whose reply is one half of the animation's handshake. On failure the old data
// stays, no event fires, and the callback gets false.
void LoopPackManager::GetEndlessGiftPack(int functionID, std::function<void(bool)> callback, bool isForBuy) {
    if (isForBuy) isForBuyGetEndlessGiftPackEnd = false;
    // Taken before the request leaves and given back only when a reply succeeds, so a failed read
    // leaves the claims parked.
    const auto reading = functionID == 0 ? unreadClaims.ReadingAll() : unreadClaims.Reading(functionID);
    md::GetEndlessGiftPack request;
    request.set_functionid(functionID);
    SocketManager::SendPbMsg<md::CMD_GET_ENDLESS_GIFT_PACK>(
        request,
        {this, [this, functionID, callback, isForBuy, reading](const ReplyOf<md::CMD_GET_ENDLESS_GIFT_PACK>& reply) {
             if (!reply) {
                 if (callback) callback(false);
                 return;
             }
             unreadClaims.Came(reading);
             // Merging comes first, since the icons, the dots and the window's animation all read
             // the merged gifts.
             updatePackDatas(functionID, *reply);
             UpdatePackEffective();
             UpdateRedDotDatas();
             if (isForBuy) {
                 isForBuyGetEndlessGiftPackEnd = true;
                 TryTriggerEndlessGiftPackAni();
             }
             EventDispatcher::Fire(kGetEndlessGiftPackInfoSuccess, isForBuy);
             if (callback) callback(true);
         }});
}

void LoopPackManager::updatePackDatas(int askedFunction, const md::GetEndlessGiftPackRsp& reply) {
    std::vector<int> liveGiftIds;
    for (const md::EndlessGiftPackStruct& gift : reply.endlesspackstructlist())
        liveGiftIds.push_back(gift.activitygiftid());
    for (const md::EndlessGiftPackStruct& gift : reply.endlesspackstructlist())
        packDataDic.try_emplace(gift.functionid(), gift.functionid()).first->second.UpdateWithInfo(gift);
    // A reply for one function says nothing of the others' gifts, which stay as they were.
    for (auto& [function, data] : packDataDic) {
        // The entry of a function whose gifts have all gone is kept with an empty list, so that
        // UpdatePackEffective can still turn its icon off.
        if (askedFunction == 0 || function == askedFunction) data.FilterUnableDatas(liveGiftIds);
        data.UpdateDataList();
    }
}

void LoopPackManager::UpdatePackEffective() const {
    for (const auto& [function, data] : packDataDic) data.UpdatePackEffective();
}

void LoopPackManager::UpdateRedDotDatas() const {
    for (const auto& [function, data] : packDataDic) data.UpdateRedDot();
}

void LoopPackManager::BuyEndlessGiftPack(int giftID, int subPackID) {
    // The window offers the claimed tier until the gift is read again: a claim tapped again before then would name a
    // tier already taken and be refused, so the gift is held until a read of it comes, however many fail first.
    InFlight<int>::Hold hold = claims.Take(giftID);
    const int functionID = getFuncIDByPackID(giftID);
    if (!hold) {
        // Tapped while held for a read that failed, the gift reads its function again rather than do nothing.
        if (unreadClaims.IsParked(functionID)) GetEndlessGiftPack(functionID);
        return;
    }
    // Each claim starts its own handshake, whatever became of the last one.
    isForBuyGetEndlessGiftPackEnd = false;
    endlessGiftPackGetRewardEnd = false;
    md::BuyEndlessGiftPack request;
    request.set_functionid(functionID);
    request.set_activitygiftid(giftID);
    request.set_curgiftid(subPackID);
    SocketManager::SendPbMsg<md::CMD_BUY_ENDLESS_GIFT_PACK>(
        request, {this, [this, functionID, hold](const ReplyOf<md::CMD_BUY_ENDLESS_GIFT_PACK>& reply) {
                      // Parked before either read below begins, so that the read covers this
                      // claim. The hold travels in the reply handler until then, which keeps the
                      // gift taken while the request is on its way.
                      unreadClaims.Park(functionID, hold);
                      if (!reply) {
                          // Read again however the claim failed: one whose answer was garbled may still have been made.
                          GetEndlessGiftPack(functionID);
                          return;
                      }
                      // The read and the reward view run at the same time and may end in either
                      // order.
                      GetEndlessGiftPack(functionID, {}, true);
                      ViewHelper::showCommonRewardView(reply->endlessgiftrewardlist(),
                                                       {this, [this] {
                                                            endlessGiftPackGetRewardEnd = true;
                                                            TryTriggerEndlessGiftPackAni();
                                                        }});
                  }});
}

LoopPackData* LoopPackManager::GetLoopPackData(int functionID) {
    const auto data = packDataDic.find(functionID);
    return data != packDataDic.end() ? &data->second : nullptr;
}

// Gifts of one large group form a chain by consecutive ids, each waiting for the one before. If 11
// and 12 share a group and 10 does not, 11 is open at once and 12 waits until 11 is bought out.
// Once the earlier gift's function has data, a gift missing from it counts as finished; without
// that data the answer is no.
bool LoopPackManager::CheckLastGearIsUnlock(int giftId) const {
    const auto* current = Configs::ActivityGift().Find(giftId);
    if (!current) return false;
    const auto* previous = Configs::ActivityGift().Find(giftId - 1);
    if (!previous || previous->LargeGroupID != current->LargeGroupID) return true;
    const auto data = packDataDic.find(previous->FunctionID);
    if (data == packDataDic.end()) return false;
    const LoopPackPanelData* panel = data->second.GetPanelData(previous->ID);
    return !panel || panel->IsBuyAll();
}

// Zero for a gift without a table row; a read with that value asks for all functions.
int LoopPackManager::getFuncIDByPackID(int giftID) {
    const auto* row = Configs::ActivityGift().Find(giftID);
    return row ? row->FunctionID : 0;
}

// Called from both ends of a claim, and only the later call passes. If the read arrives first, its
// flag is set and this returns; closing the reward view then sets the other and fires. Both are
// reset before firing, so one claim moves the window one step.
void LoopPackManager::TryTriggerEndlessGiftPackAni() {
    if (!isForBuyGetEndlessGiftPackEnd || !endlessGiftPackGetRewardEnd) return;
    isForBuyGetEndlessGiftPackEnd = false;
    endlessGiftPackGetRewardEnd = false;
    EventDispatcher::Fire(kTryTriggerEndlessGiftPackAni);
}

void LoopPackManager::onIconTimeEnd(EFuncType type) {
    const int function = static_cast<int>(type);
    // An icon whose function has no gifts here is ignored; for the rest, the server decides what
    // remains after the end time.
    if (packDataDic.contains(function)) GetEndlessGiftPack(function);
}

}  // namespace wk
