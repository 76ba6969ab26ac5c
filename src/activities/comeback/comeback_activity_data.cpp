/*
 * Turns server replies for the returning-player activity into panels of rows, with their display
 * order and red dots. The reply handled by ComebackActivityData sets the end time, the open flag
 * and the coin, and routes each listed activity by id to a panel created on first demand. Rows
 * arrive separately through each panel's own UpdateWithInfo and are merged by id into a map and a
 * list that share the same objects. No update touches the red dots, so UpdateRedDot has to be
 * called afterwards for them to match the new rows.
 */
#include "activities/comeback/comeback_activity_data.h"

#include <algorithm>
#include <charconv>
#include <ranges>

#include "activities/comeback/comeback_activity_manager.h"
#include "config/tables/activity.h"
#include "config/tables/global_base_config.h"
#include "config/tables/task_list.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/storage_key.h"
#include "core/util/time_utils.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/login/server_manager.h"
#include "proto/player/db_user.pb.h"

namespace wk {
namespace {

using PanelType = ComebackActivityPanelType;

/// The days of absence from which a return is reported to the host.
constexpr int kReActiveDaysRow = 1000;

// Activity ids outside this table are ignored when the server's list is read, so a new panel needs
// an entry here as well as a case in GetPanelData.
constexpr std::pair<int, PanelType> kPanelOfActivity[] = {
    {1201, PanelType::Login}, {1202, PanelType::Task}, {1203, PanelType::Shop}, {1204, PanelType::Preferential}};

/// Claimable first, then the rest in the given order of kinds; each group keeps its order.
template <class Rows, class Status>
Rows GroupByStatus(const Rows& rows, std::initializer_list<Status> order) {
    // One pass per status, so a row whose status is missing from `order` is dropped from the
    // result. Both callers therefore name every value of their enum.
    Rows grouped;
    for (const Status status : order) {
        std::ranges::copy_if(rows, std::back_inserter(grouped),
                             [status](const auto& row) { return row->GetTaskStatus() == status; });
    }
    return grouped;
}

}  // namespace

void ComebackActivityPanelBaseData::UpdateWithActivityData(const md::SysActivityItem& info) {
    const auto* row = Configs::Activity().Find(info.activityid());
    // A listed activity without its table row is a table fault: the panel keeps what it had rather than stopping.
    if (!row) {
        Log::LogWarning("回归活动{0}没有活动配置", info.activityid());
        return;
    }
    // Only a pointer is kept, so the table row must outlive the panel or be looked up again by
    // another update.
    cfg = row;
    activityID = info.activityid();
    descTip = row->TipsText;
    sortIndex = row->Sequence;
}

// The id and the lit state come from the derived panel. The base's empty id means there is no dot
// to set.
void ComebackActivityPanelBaseData::UpdateRedDot() const {
    const std::string id = GetRedPointId();
    if (!id.empty()) RedDotManager::setRedDotCount(id, HasRedDot() ? 1 : 0);
}

// Reads 0 until an update has found the activity's table row.
int ComebackActivityPanelBaseData::GetShopIndex() const { return cfg ? cfg->ShopIdex : 0; }

void ComebackActivityLoginData::updateWithInfo(const md::DailySignItem& info) {
    dayCount = info.needday();
    rewardList = PropHelper::getPropDataByRewardList(info.rewardlist());
    switch (info.status()) {
        case md::SIGN_STATUS_CAN_SIGN: taskStatus = ComebackActivitySignStatus::CanGetReward; break;
        case md::SIGN_STATUS_ALREADY_SIGN: taskStatus = ComebackActivitySignStatus::AlreadyGet; break;
        case md::SIGN_STATUS_NOT_ALLOW: taskStatus = ComebackActivitySignStatus::Lock; break;
        // An unknown status keeps the row's previous one, which for a new row is Lock.
        default: break;
    }
}

std::string ComebackActivityLoginData::GetDesc() const { return Format("第{0}天", dayCount); }
std::string ComebackActivityLoginData::GetLockTip() const { return Format("第{0}天登录领取", dayCount); }

void ComebackActivityTaskData::updateWithInfo(const md::TaskData& data) {
    switch (data.rewardgetstatus()) {
        case md::REWARD_STATUS_UNCLAIMED: return UpdateRecord(data, ComebackActivityTaskStatus::CanGetReward);
        case md::REWARD_STATUS_RECEIVED: return UpdateRecord(data, ComebackActivityTaskStatus::AlreadyGet);
        // Unlike the sign-in days, a task with any other status falls back to OnProgress instead
        // of keeping its old one.
        default: return UpdateRecord(data, ComebackActivityTaskStatus::OnProgress);
    }
}

int ComebackActivityTaskData::GetGroupID() const { return Row() ? Row()->GroupId : 0; }

bool ComebackActivityGoodsData::HasRedDot() const {
    return !shopGoodsData->IsSoldOut() && (shopGoodsData->IsADFreeBuyType() || shopGoodsData->IsFreeBuyType());
}

std::string ComebackActivityLoginPanelData::GetRedPointId() const { return RedDotID::ComebackActivity_Login; }

bool ComebackActivityLoginPanelData::HasRedDot() const {
    return std::ranges::any_of(dataList, &ComebackActivityLoginData::HasCanGetReward);
}

void ComebackActivityLoginPanelData::UpdateWithInfo(
    const google::protobuf::RepeatedPtrField<md::DailySignItem>& items) {
    // An empty reply leaves the known days and their order as they were.
    if (items.empty()) return;
    for (const md::DailySignItem& item : items) RowOf(item.needday()).updateWithInfo(item);
    SortDataList();
}

// Sorting by day comes first because the grouping keeps the order inside each group. With day 1
// taken, day 2 claimable and days 3 and 4 locked, the list becomes 2, 3, 4, 1. The map still
// points to the same rows, so later updates reach them wherever they stand.
void ComebackActivityLoginPanelData::SortDataList() {
    std::ranges::stable_sort(dataList, {}, &ComebackActivityLoginData::GetDayCount);
    using S = ComebackActivitySignStatus;
    dataList = GroupByStatus(dataList, {S::CanGetReward, S::Lock, S::AlreadyGet});
}

std::string ComebackActivityTaskPanelData::GetRedPointId() const { return RedDotID::ComebackActivity_Task; }

bool ComebackActivityTaskPanelData::HasRedDot() const {
    return std::ranges::any_of(dataList, &ComebackActivityTaskData::HasCanGetReward);
}

void ComebackActivityTaskPanelData::UpdateWithInfo(const google::protobuf::RepeatedPtrField<md::TaskData>& items) {
    // Rows stay in order of first arrival here; chains and statuses are sorted out only when
    // GetDataList is called.
    for (const md::TaskData& item : items) RowOf(static_cast<int>(item.taskid())).updateWithInfo(item);
}

std::vector<std::shared_ptr<ComebackActivityTaskData>> ComebackActivityTaskPanelData::GetDataList() const {
    // The front row alone decides whether chains apply: if it has no group, the whole list goes
    // back in arrival order, without grouping by status.
    if (dataList.empty() || dataList.front()->GetGroupID() < 1) return dataList;
    // Chains in the order their first task arrived; a task of no chain (no row, or group 0) stands alone, as group 0
    // names no chain whose tasks could take each other's place.
    std::vector<std::vector<std::shared_ptr<ComebackActivityTaskData>>> chains;
    // Holds positions in `chains` rather than pointers, because growing the vector may move its
    // elements.
    std::map<int, size_t> chainOfGroup;
    for (const auto& task : dataList) {
        const int group = task->GetGroupID();
        if (group < 1) {
            chains.push_back({task});
            continue;
        }
        // The size before the append is the index the new chain will get. Groups 5, 7, 5 give
        // indexes 0, 1, 0, so the third task joins the first chain.
        const auto [at, added] = chainOfGroup.try_emplace(group, chains.size());
        if (added) chains.emplace_back();
        chains[at->second].push_back(task);
    }
    std::vector<std::shared_ptr<ComebackActivityTaskData>> shown;
    for (auto& chain : chains) {
        // Sorts a local list of pointers, so the panel's own order is untouched.
        std::ranges::stable_sort(chain, {}, &ComebackActivityTaskData::GetTaskID);
        auto pick = std::ranges::find_if(chain, &ComebackActivityTaskData::HasCanGetReward);
        if (pick == chain.end()) pick = std::ranges::find_if(chain, &ComebackActivityTaskData::IsOnProgress);
        // No chain is empty, so back() is valid; it is reached when every task of the chain has
        // been taken. In a chain of 11 taken, 12 and 13 under way, the pick is 12.
        shown.push_back(pick == chain.end() ? chain.back() : *pick);
    }
    using S = ComebackActivityTaskStatus;
    return GroupByStatus(shown, {S::CanGetReward, S::OnProgress, S::AlreadyGet});
}

std::vector<int64_t> ComebackActivityTaskPanelData::GetCanGetRewardTaskID() const {
    std::vector<int64_t> ids;
    // Walks all rows rather than the one shown per chain, so a claimable task hidden behind
    // another of its chain is included.
    for (const auto& task : dataList) {
        if (task->HasCanGetReward()) ids.push_back(task->GetTaskID());
    }
    return ids;
}

void ComebackActivityTaskPanelData::GetTaskRewardList() const {
    ComebackActivityManager::Instance().GetTaskRewardList(GetCanGetRewardTaskID());
}

bool ComebackActivityGoodsPanelData::HasRedDot() const {
    return std::ranges::any_of(dataList, &ComebackActivityGoodsData::HasRedDot);
}

void ComebackActivityGoodsPanelData::UpdateWithInfo(const google::protobuf::RepeatedPtrField<md::ShopGoods>& goods) {
    if (goods.empty()) return;
    for (const md::ShopGoods& entry : goods) RowOf(entry.goodsid()).updateWithInfo(entry);
    // Sorted after every update, since a reply may change the sort index of a row already held.
    // Equal indexes keep their current order.
    std::ranges::stable_sort(dataList, {}, [](const auto& row) { return row->GetShopGoodsData()->GetSortIndex(); });
}

ComebackActivityShopPanelData::ComebackActivityShopPanelData()
    : ComebackActivityGoodsPanelData(PanelType::Shop, "回归商店", RedDotID::ComebackActivity_Shop) {}
ComebackActivityPreferentialPanelData::ComebackActivityPreferentialPanelData()
    : ComebackActivityGoodsPanelData(PanelType::Preferential, "限时特惠", RedDotID::ComebackActivity_Preferential) {}

ComebackActivityData::ComebackActivityData()
    : activityIDAndPanelDic(std::begin(kPanelOfActivity), std::end(kPanelOfActivity)) {}

void ComebackActivityData::UpdateWithInfo(const md::GetComeBackDataRsp& info) {
    // Without the state block the whole reply is ignored, its activity list included.
    if (!info.has_comebackinfo()) return;
    const md::ComeBackData& state = info.comebackinfo();
    endTime = state.endtime();
    isOpen = state.isopen();
    comeBackCoinID = state.comebackcoin();
    UpdateWithActivityDatas(info.comebackactivitylist());
    // Must follow the activity update, which appends new panels at the end and may change the sort
    // index of old ones.
    std::ranges::stable_sort(panelList, {}, &ComebackActivityPanelBaseData::GetSortIndex);
    ReportReturn(state.starttime());
}

void ComebackActivityData::UpdateWithActivityDatas(
    const google::protobuf::RepeatedPtrField<md::SysActivityItem>& items) {
    for (const md::SysActivityItem& item : items) {
        TryUpdateWithActivityData(item);
        // Only one level of nesting is read: the children of a listed activity, not their
        // children.
        for (const md::SysActivityItem& sub : item.subsysactivities()) TryUpdateWithActivityData(sub);
    }
}

void ComebackActivityData::TryUpdateWithActivityData(const md::SysActivityItem& info) {
    if (const auto found = activityIDAndPanelDic.find(info.activityid()); found != activityIDAndPanelDic.end()) {
        GetPanelData(found->second).UpdateWithActivityData(info);
    }
}

ComebackActivityPanelBaseData& ComebackActivityData::GetPanelData(ComebackActivityPanelType type) {
    // A reference into the map, so filling it below also stores the panel there. The class chosen
    // for each type must match what callers of Panel name, as that cast is unchecked.
    auto& panel = panelDataDic[type];
    if (panel) return *panel;
    switch (type) {
        case PanelType::Login: panel = std::make_shared<ComebackActivityLoginPanelData>(); break;
        case PanelType::Task: panel = std::make_shared<ComebackActivityTaskPanelData>(); break;
        case PanelType::Shop: panel = std::make_shared<ComebackActivityShopPanelData>(); break;
        default: panel = std::make_shared<ComebackActivityPreferentialPanelData>(); break;
    }
    panelList.push_back(panel);
    return *panel;
}

void ComebackActivityData::SetPanelIsSelected(ComebackActivityPanelType type) {
    // Clears the mark on every other panel; a type that has no panel yet leaves none selected and
    // creates none.
    for (const auto& panel : panelList) panel->SetIsSelected(panel->GetPanelType() == type);
}

// In full 64 bits: cut to 32, an end far ahead would read as passed and hide the icon.
int64_t ComebackActivityData::GetLeftTime() const { return ServerManager::TimeLeft(endTime); }

std::string ComebackActivityData::GetLeftTimeStr() const {
    // An ended activity still listed reads as nothing left, not as a negative time.
    return "活动剩余时间：" + TimeUtils::FormatSecondToDDHHMMSS(std::max<int64_t>(GetLeftTime(), 0));
}

// The flag stays as last reported, so the time check is what ends the activity when no new reply
// comes.
bool ComebackActivityData::IsEffective() const { return isOpen && GetLeftTime() > 0; }

void ComebackActivityData::UpdateRedDot() const {
    for (const auto& panel : panelList) panel->UpdateRedDot();
}

void ComebackActivityData::Forget() {
    // The dots are put out before the lists are cleared, because their ids can only be asked of
    // the panels.
    for (const auto& panel : panelList) RedDotManager::setRedDotCount(panel->GetRedPointId(), 0);
    panelDataDic.clear();
    panelList.clear();
    endTime = 0;
    isOpen = false;
    comeBackCoinID = kDefaultCoinID;
}

/// Once per return period: a later reply of the same period measures no gap.
void ComebackActivityData::ReportReturn(int64_t startTime) const {
    const std::string stored = ports::GetLocalStorage(StorageKey::RAVO_RETURN_OF_OLD_PLAYERS, "0", true);
    const md::UserInfo* user = LobbyPlayerDataManager::Instance().UserInfo();
    // Before the player's record has come there is no logout time: the gap is then measured from 0.
    int64_t reference = user ? user->lastloginouttime() : 0;
    // A value that does not read as a time counts as never reported.
    if (stored != "0") std::from_chars(stored.data(), stored.data() + stored.size(), reference);
    // The gap runs from the last reported start if one is stored, otherwise from the last logout.
    // A repeated reply with the same start gives 0 and stops at the next line.
    const int gap = static_cast<int32_t>(startTime - reference);
    if (gap < kSecondsPerDay) return;
    const auto* row = Configs::GlobalBaseConfig().Find(kReActiveDaysRow);
    // Whole days are compared, so a gap of two and a half days counts as 2 and fails a threshold
    // of 3. Returning here leaves the stored start unchanged.
    if (!row || gap / kSecondsPerDay < row->IntPara) return;
    // The publishing partner's mini-game SDK would be told of the return here (`PublisherWXSdkMgr::onReActive`); no
    // host of ours has it.
    ports::SetLocalStorage(StorageKey::RAVO_RETURN_OF_OLD_PLAYERS, std::to_string(startTime), true);
}

}  // namespace wk
