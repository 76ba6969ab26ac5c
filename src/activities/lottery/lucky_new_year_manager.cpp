/*
 * Asks the server which parts of the new-year koi activity are running, keeps the replies as
 * records and drives the lobby icon and the sign-in red dot from them. The listing request has to
 * come first: it fills and switches on the part records, and the requests for koi data, goods,
 * history and sign-in days return false without sending while the part they check is off. Each
 * reply is folded into the issue data or the sign-in data, which windows read when they redraw.
 * Returning to the login screen empties both and switches the parts off.
 */
#include "activities/lottery/lucky_new_year_manager.h"

#include <algorithm>

#include "config/tables/activity.h"
#include "core/app_events.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/session/socket_manager.h"
#include "proto/map.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// Matched against SpecificType in the activity table to choose the record that a listed
// sub-activity fills.
constexpr int kGamePlay = 999, kGiftShop = 4, kSignIn = 5;
constexpr int kPlainGoods = -1;

// Sort rank of a sign-in day: days that can be signed come first, then those not yet obtainable,
// then the rest.
int Order(const SignInItemData& day) {
    if (day.IsCanSignNormal()) return 0;
    if (day.IsNotGetSignNormal()) return 1;
    return 2;
}

}  // namespace

// --- Records -----------------------------------------------------------------------------------------------------

void NewYearLuckyDogItemData::UpdateInfoWithSrvMsg(const md::JoinNewYearKoiReward& reward) {
    // A round sent without winners keeps the winners already held, while its number below is taken
    // either way.
    if (!reward.koiplayerlist().empty()) {
        m_LuckyPlayerList.clear();
        for (const auto& player : reward.koiplayerlist()) m_LuckyPlayerList.emplace_back().InitWithRoleBaseInfo(player);
    }
    m_IssueID = reward.round();
}

// Compares by UID, since names need not be unique. An issue without winners gives false.
bool NewYearLuckyDogItemData::IsSelfWinThisIssue() const {
    const std::string& self = LobbyPlayerDataManager::Instance().Uid();
    return std::ranges::any_of(m_LuckyPlayerList, [&](const RoleBaseData& winner) { return winner.UID() == self; });
}

// The reply's activity is the game-play record's own, and its current koi are not kept: the winners shown are the
// history's, each past round with its own.
void LuckyNewYearData::UpdateInfoWithSrvMsg(const md::GetNewYearKoiDataRsp& reply) {
    m_joinPersonCnt = reply.currentjoinplayscount();
    m_CurIssues = reply.currentround();
    m_TotalIssues = reply.totalround();
    TotalKoiCnt = reply.currentshouldtakerewardplayercount();
    // The counts above are already replaced here; without current koi data the big rewards and the
    // end time keep their earlier values.
    if (!reply.has_currentkoidata()) return;
    m_CurBigRewardList = PropHelper::getPropDataByRewardList(reply.currentkoidata().rewardlist());
    EndTime = reply.currentkoidata().endtime();
}

// A list on the wire is never absent, only empty, and an empty one empties the goods.
void LuckyNewYearData::UpdateShopGoodsInfoWithSrvMsg(const md::ActivityLinkData& link) {
    m_ShopGoodsList.clear();
    // The server's order is kept, and it matters: GetShopGoods offers the first entry as the
    // issue's gift.
    for (const md::ShopGoods& goods : link.shopgoodslist()) {
        const ShopGoodsPtr record = ShopGoodsDataFactory::GetTaskShopGoodsDataByType(kPlainGoods);
        record->UpdateGoodsInfoWithSrv(goods);
        m_ShopGoodsList.push_back(record);
    }
}

// The list grows when the reply has more rounds than are held, and it does not shrink here. With 2
// records held and 3 rounds sent, indices 0 and 1 are updated and index 2 is appended before it is
// filled.
void LuckyNewYearData::UpdateHistroyLuckyDogInfoWithSrvMsg(const md::GetNewYearHistoryKoiRsp& reply) {
    for (int i = 0; i < reply.list_size(); ++i) {
        if (i >= std::ssize(m_LuckyDogList)) m_LuckyDogList.emplace_back();
        m_LuckyDogList[i].UpdateInfoWithSrvMsg(reply.list(i));
    }
    // Issues of one number keep the order they came in, so that the list reads the same every time.
    std::ranges::stable_sort(m_LuckyDogList, {}, &NewYearLuckyDogItemData::IssueID);
}

// Empty when there are no goods or the goods have no currency data, so callers must test it before
// showing a price or buying. The local goods pointer keeps the record alive while its price is
// read.
std::optional<PropData> LuckyNewYearData::GetConsumeProp() const {
    const ShopGoodsPtr goods = GetShopGoods();
    CurrencyData* price = goods ? goods->GetCurrencyData() : nullptr;
    if (!price) return std::nullopt;
    return PropData(price->GetCurrencyPropId(), price->CurrentPrice());
}

// Sold out stands for bought. With no goods loaded this is false, the same as not bought.
bool LuckyNewYearData::GetIsPurchaseThisIssueGift() const { return GetShopGoods() && GetShopGoods()->IsSoldOut(); }

std::string LuckyNewYearData::GetJoinPersonCntStr() const { return Format("参与人数：{0}", m_joinPersonCnt); }

// With current issue 2 of 5 this gives "第2期(共5期)".
std::string LuckyNewYearData::GetIssuesInfoStr() const {
    return Format("第{0}期(共{1}期)", m_CurIssues, m_TotalIssues);
}

/// A history that has not yet reached the current issue says nothing of it.
bool LuckyNewYearData::IsSummaryThisIssue() const {
    // Relies on one history entry per issue and on the sort by IssueID, which puts the newest
    // last. With current issue 3, two entries give false; three give true only if the last one has
    // winners.
    if (m_LuckyDogList.empty() || std::ssize(m_LuckyDogList) != m_CurIssues) return false;
    return !m_LuckyDogList.back().LuckyPlayerList().empty();
}

// Looks at the whole history, so it stays true while the current issue is still undrawn. The main
// window shows its winners button by it.
bool LuckyNewYearData::IsSummaryOneIssue() const {
    return std::ranges::any_of(m_LuckyDogList, [](const auto& issue) { return !issue.LuckyPlayerList().empty(); });
}

void LuckyNewYearSignData::UpdateSignItemList(const google::protobuf::RepeatedPtrField<md::DailySignItem>& items) {
    // An empty list counts as no news: the days already shown stay.
    if (items.empty()) return;
    // Made anew from each reply, each day with its NeedDay, so no kept entry needs SignInItemData::SetSignDay: a day
    // the server no longer lists must not keep a button it would refuse.
    m_SignItemDataList.clear();
    for (const md::DailySignItem& item : items) {
        m_SignItemDataList.push_back(std::make_shared<SignInItemData>(item.needday()));
        m_SignItemDataList.back()->updateWithInfo(item);
    }
    // Rank first, then day number. If day 1 is already signed (rank 2), day 2 can be signed (0)
    // and day 3 is not yet obtainable (1), the list reads 2, 3, 1.
    std::ranges::stable_sort(m_SignItemDataList, [](const auto& a, const auto& b) {
        return std::pair(Order(*a), a->getDay()) < std::pair(Order(*b), b->getDay());
    });
}

void LuckyNewYearSignData::UpdateInfoWithSrvMsg(const md::GetUserActivitySignListRsp* reply) {
    if (reply) UpdateSignItemList(reply->itemlist());
}

bool LuckyNewYearSignData::IsCanSignIn() const {
    return std::ranges::any_of(m_SignItemDataList, [](const auto& day) { return day->IsCanSignNormal(); });
}

// --- The manager -------------------------------------------------------------------------------------------------

void LuckyNewYearManager::Init() {
    EventDispatcher::Add(kLobbyIconTimeEnd, {this, &LuckyNewYearManager::OnIconTimeEnd});
    EventDispatcher::Add(kOnBackToLogIn, {this, &LuckyNewYearManager::Forget});
    // Kept past midnight, the sign-in days would be yesterday's.
    EventDispatcher::Add(kOnOvernight, {this, [this] { UpdateLuckyNewKoilData(); }});
    // Records are made once and afterwards only refilled or switched on and off, so the plain
    // pointers the getters hand out keep pointing at the same objects.
    if (!m_LuckyMainPlayActInfo) m_LuckyMainPlayActInfo = std::make_shared<SysActivityItemInfo>();
    if (!m_LuckyShopActInfo) m_LuckyShopActInfo = std::make_shared<SysActivityItemInfo>();
    if (!m_LuckySignActInfo) m_LuckySignActInfo = std::make_shared<SysActivityItemInfo>();
}

/// Another account starts with its own issues, winners and sign-in days.
void LuckyNewYearManager::Forget() {
    // The parts are switched off, not dropped; requests that check them then stop until a new
    // listing arrives.
    for (const auto& part : {m_LuckyMainPlayActInfo, m_LuckyShopActInfo, m_LuckySignActInfo}) {
        if (part) part->SetActEffective(false);
    }
    m_KoiData = {};
    m_SignData = {};
    LobbyIconListManager::Instance().setIsEffective(EFuncType::LuckyNewYear, false);
    RedDotManager::setRedDotCount(RedDotID::LuckyNewYearSign, 0);
}

void LuckyNewYearManager::OnIconTimeEnd(EFuncType function) {
    // Asks for the listing again; its answer either gives the icon a new end time or switches it
    // off.
    if (function == EFuncType::LuckyNewYear) ReqGetLuckyNewYearActInfoAsync();
}

Task<> LuckyNewYearManager::UpdateLuckyNewKoilData() {
    // The order matters: the sign-in request returns at once unless the listing has switched its
    // part on. The red dot comes last and is set even if a request failed, from the days held by
    // then.
    co_await ReqGetLuckyNewYearActInfoAsync();
    co_await ReqGetUserActivitySignListAsync();
    UpdateSignRedPoint();
}

Task<bool> LuckyNewYearManager::ReqGetLuckyNewYearActInfoAsync() {
    bool listed = false;
    md::GetActivityList request;
    request.set_functionid(ToInt(EFuncType::LuckyNewYear));
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_LIST>(request);
    // A failed or empty reply leaves the parts as they were, but the icon is still switched off
    // below because listed stays false.
    if (reply && !reply->activitylist().empty()) {
        // All parts go off before the new listing is applied, so one the server has dropped does
        // not stay live.
        for (const auto& part : {m_LuckyMainPlayActInfo, m_LuckyShopActInfo, m_LuckySignActInfo}) {
            part->SetActEffective(false);
        }
        // Only the first activity of the reply is read; its sub-activities are the parts.
        for (const auto& sub : reply->activitylist(0).subsysactivities()) {
            const auto* row = Configs::Activity().Find(sub.activityid());
            if (!row) continue;
            // A type of 4 picks the shop, 5 the sign-in and 999 the game play; any other gives
            // null and is skipped.
            std::shared_ptr<SysActivityItemInfo> part = row->SpecificType == kGiftShop   ? m_LuckyShopActInfo
                                                        : row->SpecificType == kSignIn   ? m_LuckySignActInfo
                                                        : row->SpecificType == kGamePlay ? m_LuckyMainPlayActInfo
                                                                                         : nullptr;
            if (!part) continue;
            part->initWithMsg(sub);
            part->SetActEffective(true);
            // Only a known part counts: a listing of unknown parts would light an icon onto an empty window.
            listed = true;
        }
    }
    auto& icons = LobbyIconListManager::Instance();
    if (listed) icons.setEndTime(EFuncType::LuckyNewYear, m_LuckyMainPlayActInfo->EndTime());
    // The icon needs a known part and an unlocked function. The return value tells only of the
    // listing, so it can be true while the icon is off.
    icons.setIsEffective(EFuncType::LuckyNewYear,
                         listed && FuncUnlockManager::Instance().IsUnlock(EFuncType::LuckyNewYear).open);
    co_return listed;
}

Task<bool> LuckyNewYearManager::ReqGetNewYearKoiData() {
    if (!IsLive(m_LuckyMainPlayActInfo)) co_return false;
    md::GetNewYearKoiData request;
    request.set_activityid(m_LuckyMainPlayActInfo->ActivityID());
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_NEW_YEAR_KOI_DATA>(request);
    // Without a reply the earlier issue data stays in place for the windows.
    if (!reply) co_return false;
    m_KoiData.UpdateInfoWithSrvMsg(*reply);
    co_return true;
}

Task<bool> LuckyNewYearManager::ReqGetNewYearShopGoodsInfoAsync() {
    if (!IsLive(m_LuckyMainPlayActInfo)) co_return false;
    md::GetActivityListAll request;
    request.set_functionid(ToInt(EFuncType::LuckyNewYear));
    request.set_datatype(md::ActivityDataTypeShop);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_ACTIVITY_LIST_ALL>(request);
    // The shop part is checked after the wait, since a new listing or a return to login may have
    // switched it off meanwhile.
    if (!reply || !IsLive(m_LuckyShopActInfo)) co_return false;
    // The reply is keyed by sub-activity id, so the shop's own entry is looked up; if there is
    // none, the goods held stay.
    const auto* link = MapFind(reply->subactivitylinkdata(), m_LuckyShopActInfo->ActivityID());
    if (!link) co_return false;
    m_KoiData.UpdateShopGoodsInfoWithSrvMsg(link->value());
    co_return true;
}

Task<bool> LuckyNewYearManager::ReqGetNewYearHistoryKoi() {
    if (!IsLive(m_LuckyMainPlayActInfo)) co_return false;
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_NEW_YEAR_HISTORY_KOI>({});
    if (!reply) co_return false;
    m_KoiData.UpdateHistroyLuckyDogInfoWithSrvMsg(*reply);
    co_return true;
}

Task<bool> LuckyNewYearManager::ReqGetUserActivitySignListAsync() {
    if (!IsLive(m_LuckySignActInfo)) co_return false;
    md::GetUserActivitySignList request;
    request.set_activityid(m_LuckySignActInfo->ActivityID());
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_USER_ACTIVITY_SIGN_LIST>(request);
    if (!reply) co_return false;
    m_SignData.UpdateSignItemList(reply->itemlist());
    co_return true;
}

Task<bool> LuckyNewYearManager::ReqTakeUserActivitySignReward(int signDay) {
    // The day stays offered until the answer, and a second sign of it would be refused as signed.
    const auto signing = signings_.Take(signDay);
    if (!signing) co_return false;
    md::TakeUserActivitySignReward request;
    // Sent even for a part not listed; before start-up has made the record, id 0, which the server refuses.
    request.set_activityid(m_LuckySignActInfo ? m_LuckySignActInfo->ActivityID() : 0);
    request.set_signday(signDay);
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_TAKE_USER_ACTIVITY_SIGN_REWARD>(request);
    if (!reply) co_return false;
    ViewHelper::showCommonRewardView(reply->rewarditemlist());
    m_SignData.UpdateSignItemList(reply->itemlist());
    UpdateSignRedPoint();
    // Fired last because the sign-in window redraws from the sign-in data on this event, so the
    // new days must already be in place. A failed request fires nothing.
    EventDispatcher::Fire(kOnTakeNewYearSignRewardMsg);
    co_return true;
}

void LuckyNewYearManager::UpdateSignRedPoint() const {
    // The dot is a flag, not a tally: three days ready to sign still give 1.
    RedDotManager::setRedDotCount(RedDotID::LuckyNewYearSign, m_SignData.IsCanSignIn() ? 1 : 0);
}

}  // namespace wk
