/*
 * Turns the server's open list into turntable data that windows look up, and keeps the lobby icons
 * and red dots of the tabbed functions in step with it. GetOpenLuckyList asks for the list,
 * ApplyOpenList drops the old tabs and files the entries, then sets the entrances and fires the
 * event that listeners wait for. Tabbed functions are held by turntable id in one map, the rest by
 * function and by id in two others. Init must run before a list is applied, because the entrances
 * it registers decide where an entry goes. The reward lookups read the config tables alone.
 */
#include "activities/lottery/lucky_turntable_manager.h"

#include <algorithm>
#include <limits>

#include "activities/lottery/lucky_turntable_exchange_view.h"
#include "commerce/shop/shop_enum.h"
#include "config/tables/turntable.h"
#include "config/tables/turntable_reward_content.h"
#include "core/app_events.h"
#include "core/log/log.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/icons/lobby_icon_list_manager.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

/// Alternatives to the big reward that are not the default one stay off the wheel until chosen.
bool IsSlot(const TurntableRow& row) {
    // With GrandPrize 1 and ChangeGrandPrize 1, a row with DefaultGrandPrize 0 is left out and one
    // with 1 stays. An ordinary prize, GrandPrize 0, stays whatever the other two say.
    return !(row.GrandPrize == 1 && row.ChangeGrandPrize == 1 && row.DefaultGrandPrize == 0);
}

/// An unknown turntable gives an empty list, not a null one: every caller reads the two alike.
template <class Keep>
std::vector<const TurntableRow*> RowsOf(int turntableId, Keep keep) {
    // The pointers lead into the config table itself, so they hold only as long as its rows stay
    // where they are.
    std::vector<const TurntableRow*> rows;
    if (turntableId < 1) return rows;
    for (const auto& row : Configs::TurntableRewardContent()) {
        if (row.TurntableID == turntableId && keep(row)) rows.push_back(&row);
    }
    return rows;
}

}  // namespace

void LuckyTurntableManager::Init() {
    // The entrances must exist before Forget can run, since it walks them to switch off icons and
    // dots.
    initData();
    EventDispatcher::Add(kOnBackToLogIn, {this, &LuckyTurntableManager::Forget});
}

void LuckyTurntableManager::initData() {
    needManyViewDic.clear();
    // The two flags are loop and red: the first entrance carries an end time, the second does not,
    // and both start with their dot lit.
    needManyViewDic.emplace(EFuncType::DoomTreasure, manyViewData(RedDotID::mainView_DoomTreasure, false, true));
    needManyViewDic.emplace(EFuncType::DoomTreasure2, manyViewData(RedDotID::mainView_DoomTreasure2, true, true));
    EventDispatcher::Add(kOnOvernight, {this, &LuckyTurntableManager::ForceToGetOpenListData});
}

/// Another account starts with no turntables, no entrances and no dots.
void LuckyTurntableManager::Forget() {
    ClearIDViewDataDic();
    for (auto& [function, data] : functionTypeViewDataDic) {
        // Windows may still share these objects, so each is told to end before the map lets go of
        // it.
        data->OnDestroyData();
        // The icon is switched off inside the loop because the map's keys are the list of icons to
        // switch off; after the clear they would be lost.
        LobbyIconListManager::Instance().setIsEffective(function, false);
        data->ClearRedDot();
    }
    functionTypeViewDataDic.clear();
    for (auto& [id, data] : turnTableDataDic) data->OnDestroyData();
    turnTableDataDic.clear();
    for (const auto& [function, entrance] : needManyViewDic) {
        LobbyIconListManager::Instance().setIsEffective(function, false);
        RedDotManager::setRedDotCount(entrance._redID, 0);
        // The next account has not seen the entrance yet.
        needManyViewDic.at(function)._isRed = true;
    }
}

void LuckyTurntableManager::ForceToGetOpenListData() {
    // A refresh ends the function's tab objects and builds new ones, so none is started while the
    // window that shows them is open.
    if (UIManager::GetWindow(WindowModel::DoomTreasureView)) return;
    GetOpenLuckyList({}, false, EFuncType::DoomTreasure);
    Log::LogInfo("刷新末日探索数据");
}

void LuckyTurntableManager::GetOpenLuckyList(Action callback, bool allRefresh, EFuncType needRefreshFuncID) {
    SocketManager::SendPbMsg<md::CMD_GET_OPEN_LUCKY_LIST>(
        {}, {this, [this, callback, allRefresh, needRefreshFuncID](const Reply<md::GetOpenLuckyListRsp>& reply) {
                 // A failed reply changes nothing: the old data stays and no event is fired. The
                 // callback still runs, so it must not take being called as a sign of fresh data.
                 if (reply) ApplyOpenList(*reply, allRefresh, needRefreshFuncID);
                 callback();
             }});
}

void LuckyTurntableManager::ApplyOpenList(const md::GetOpenLuckyListRsp& reply, bool allRefresh,
                                          EFuncType needRefreshFuncID) {
    // A refresh of one function rebuilds only that function's tabs: the others' icons stay as they are.
    if (allRefresh) {
        ClearIDViewDataDic();
    } else {
        // The ids are gathered first because erasing from the map while walking it would upset the
        // walk.
        std::vector<int> dropped;
        for (const auto& [id, data] : turntableIDViewDataDic) {
            if (data->getCurFunctionID() == needRefreshFuncID) dropped.push_back(id);
        }
        for (const int id : dropped) {
            turntableIDViewDataDic.at(id)->OnDestroyData();
            turntableIDViewDataDic.erase(id);
        }
    }
    // Filing has to come after the drop: the other way round, the drop would also remove the tabs
    // just filed.
    FiltrateNeedRefreshList(reply, allRefresh, needRefreshFuncID);
    // Every entrance is worked out again, even after a refresh of one function; the others come
    // out the same because their tabs were not touched.
    for (const auto& [function, entrance] : needManyViewDic) {
        if (entrance._isLoop) {
            SetManyListEntranceLoop(function);
        } else {
            SetManyListEntrance(function);
        }
        SetRed(function);
    }
    // Fired last, so that listeners find data, icons and dots already up to date.
    EventDispatcher::Fire(kGetOpenLuckyListRspMsg);
}

void LuckyTurntableManager::FiltrateNeedRefreshList(const md::GetOpenLuckyListRsp& reply, bool allRefresh,
                                                    EFuncType needRefreshFuncID) {
    for (const auto& entry : reply.openlist()) {
        // With allRefresh the function id is not looked at, so its default of None does no harm
        // there.
        if (allRefresh || static_cast<EFuncType>(entry.funcid()) == needRefreshFuncID) updateViewDataWithInfo(entry);
    }
}

void LuckyTurntableManager::updateViewDataWithInfo(const md::OpenLuckyData& info) {
    const auto function = static_cast<EFuncType>(info.funcid());
    // For example, a DoomTreasure entry with id 5 goes to the tab map alone, a LuckyTurntable
    // entry with id 7 goes to both other maps, and an entry of function None goes to the id map
    // alone.
    if (function != EFuncType::None && IsManyViewFunction(function)) {
        auto& data = turntableIDViewDataDic[info.id()];
        if (!data) data = std::make_shared<LuckyTurntableData>();
        data->updateWithInfo(info);
        return;
    }
    if (function != EFuncType::None) {
        // The object is reused, so a window that holds it sees the new values without another
        // lookup. Two entries of one function share it, the later applied over the earlier.
        auto& data = functionTypeViewDataDic[function];
        if (!data) data = std::make_shared<LuckyTurntableData>();
        data->updateWithInfo(info);
    }
    auto& byId = turnTableDataDic[info.id()];
    // Unlike the function's object, this one is replaced on each update. A pointer kept from
    // before refers to ended data, and state set on one of the two objects does not reach the
    // other.
    if (byId) byId->OnDestroyData();
    byId = std::make_shared<LuckyTurntableData>();
    byId->updateWithInfo(info);
}

void LuckyTurntableManager::ClearIDViewDataDic() {
    for (auto& [id, data] : turntableIDViewDataDic) data->OnDestroyData();
    turntableIDViewDataDic.clear();
}

// Takes away the function's object only; the one held by id and the lobby icon are left alone.
void LuckyTurntableManager::RemoveViewDataDic(EFuncType function) {
    const auto found = functionTypeViewDataDic.find(function);
    if (found == functionTypeViewDataDic.end()) return;
    found->second->OnDestroyData();
    functionTypeViewDataDic.erase(found);
}

LuckyTurntableDataPtr LuckyTurntableManager::getViewDataByFuncType(EFuncType function) const {
    const auto found = functionTypeViewDataDic.find(function);
    return found == functionTypeViewDataDic.end() ? nullptr : found->second;
}

LuckyTurntableDataPtr LuckyTurntableManager::getViewDataByTurntableID(int turntableId) const {
    // Searches the data held by function, so the id of a tabbed turntable gives null here;
    // GetOpenManyViewDataByTurntableID finds those.
    for (const auto& [function, data] : functionTypeViewDataDic) {
        if (data->getCurTurntableID() == turntableId) return data;
    }
    return nullptr;
}

LuckyTurntableDataPtr LuckyTurntableManager::GetTurntableDataByTurntableId(int turntableId) const {
    const auto found = turnTableDataDic.find(turntableId);
    return found == turnTableDataDic.end() ? nullptr : found->second;
}

LuckyTurntableDataPtr LuckyTurntableManager::GetOpenManyViewDataByTurntableID(int turntableId) const {
    const auto found = turntableIDViewDataDic.find(turntableId);
    return found == turntableIDViewDataDic.end() ? nullptr : found->second;
}

std::vector<LuckyTurntableDataPtr> LuckyTurntableManager::GetOpenManyListByFunctionID(EFuncType function) const {
    std::vector<LuckyTurntableDataPtr> list;
    for (const auto& [id, data] : turntableIDViewDataDic) {
        if (data->getCurFunctionID() == function) list.push_back(data);
    }
    return list;
}

int LuckyTurntableManager::GetOpenListFirstIDByFunctionID(EFuncType function) const {
    const auto list = GetOpenManyListByFunctionID(function);
    // Zero stands for no open turntable, and the reward lookups answer it with an empty list.
    return list.empty() ? 0 : list.front()->getCurTurntableID();
}

int64_t LuckyTurntableManager::GetOpenListRecentlyTime(EFuncType function) const {
    int64_t earliest = std::numeric_limits<int64_t>::max();
    for (const auto& data : GetOpenManyListByFunctionID(function)) earliest = std::min(earliest, data->GetEndTime());
    // The maximum means that no tab was found and becomes 0. End times of 500 and 300 give 300.
    return earliest == std::numeric_limits<int64_t>::max() ? 0 : earliest;
}

void LuckyTurntableManager::setLuckyTurnableSelected(int turntableId) {
    // Sets the mark on one tab and clears it on the others in the same pass; an id that matches no
    // tab clears them all.
    for (const auto& [id, data] : turntableIDViewDataDic) data->IsSelect = data->getCurTurntableID() == turntableId;
}

void LuckyTurntableManager::SetManyListEntrance(EFuncType function) const {
    auto& icons = LobbyIconListManager::Instance();
    if (turntableIDViewDataDic.empty()) return icons.setIsEffective(function, false);
    int64_t earliest = 0;
    for (const auto& data : GetOpenManyListByFunctionID(function)) {
        // Zero means nothing found yet, so the first tab's time is always taken: 500 and then 300
        // leaves 300, and the entrance ends with the tab that closes first.
        if (earliest == 0 || data->GetEndTime() < earliest) earliest = data->GetEndTime();
    }
    icons.setEndTime(function, earliest);
    // When the only tabs open belong to other functions, the time is still 0 and the icon goes
    // off.
    icons.setIsEffective(function, earliest != 0);
}

void LuckyTurntableManager::SetManyListEntranceLoop(EFuncType function) const {
    LobbyIconListManager::Instance().setIsEffective(function, !GetOpenManyListByFunctionID(function).empty());
}

void LuckyTurntableManager::SetRed(EFuncType function) const {
    const auto found = needManyViewDic.find(function);
    if (found == needManyViewDic.end()) return;
    // The flag outlives a refresh, so applying a new list does not light a dot that has already
    // been seen.
    RedDotManager::setRedDotCount(found->second._redID, found->second._isRed ? 1 : 0);
}

void LuckyTurntableManager::ClearEntranceRed(EFuncType function) {
    const auto found = needManyViewDic.find(function);
    if (found == needManyViewDic.end() || !found->second._isRed) return;
    // The flag must fall along with the dot, or SetRed would light it again at the next open list.
    needManyViewDic.at(function)._isRed = false;
    RedDotManager::setRedDotCount(found->second._redID, 0);
}

bool LuckyTurntableManager::OffersGrandPrize(const LuckyTurntableData& data, int itemId) {
    // Goes through the wheel's slots, so an alternative big reward that is not the default one
    // does not count as offered.
    return std::ranges::any_of(getRewardCfgByTurntableID(data.getCurTurntableID()),
                               [itemId](const auto* row) { return row->RewardID == itemId && row->GrandPrize == 1; });
}

bool LuckyTurntableManager::CheckHasDataByItemId(int itemId) const {
    for (const auto& turntable : Configs::Turntable()) {
        // The config row supplies just the keys; the prizes tested are those of the turntable the
        // found data holds now. Tabbed functions have no data by function and are met by the id
        // lookup below.
        const auto byFunction = getViewDataByFuncType(static_cast<EFuncType>(turntable.FunctionID));
        if (byFunction && OffersGrandPrize(*byFunction, itemId)) return true;
        const auto byId = GetOpenManyViewDataByTurntableID(turntable.TurntableID);
        if (byId && OffersGrandPrize(*byId, itemId)) return true;
    }
    return false;
}

LuckyTurntableExchangeData& LuckyTurntableManager::GetExchangeData() {
    if (!m_ExchangeData)
        m_ExchangeData = std::make_shared<LuckyTurntableExchangeData>(ShopEnum::ShopType::LuckyTurntable);
    return *m_ExchangeData;
}

std::vector<const TurntableRow*> LuckyTurntableManager::getRewardCfgByTurntableID(int turntableId) {
    return RowsOf(turntableId, IsSlot);
}

const TurntableRow* LuckyTurntableManager::getDefaultRewardCfgByTurntableID(int turntableId) {
    // Nothing is filtered out, so the first row in table order is returned even if it is an
    // alternative that has no slot on the wheel.
    const auto rows = RowsOf(turntableId, [](const TurntableRow&) { return true; });
    return rows.empty() ? nullptr : rows.front();
}

std::map<int, const TurntableRow*> LuckyTurntableManager::getRewardCfgDicByTurntableID(int turntableId) {
    std::map<int, const TurntableRow*> tiers;
    for (const auto* row :
         RowsOf(turntableId, [](const auto& row) { return !row.GrandPrizeType.empty() && row.Guaranteed > 0; })) {
        // The filter has made sure that element 0 exists. The first row of a tier wins: tiers 1,
        // 2, 1 in table order give two entries, and the third row is ignored.
        tiers.emplace(row->GrandPrizeType[0], row);
    }
    return tiers;
}

std::vector<const TurntableRow*> LuckyTurntableManager::getReplaceRewardByTurntableID(int turntableId, int NowMulti) {
    // A wheel of 0 asks for the choices of every wheel.
    return RowsOf(turntableId, [NowMulti](const auto& row) {
        // The default choice is listed too, unlike the slots' filter, which drops the other
        // choices. With NowMulti 2, a choice of wheel 2 is kept and one of wheel 1 is not.
        return row.GrandPrize == 1 && row.ChangeGrandPrize == 1 && (NowMulti == 0 || row.MultiWheel == NowMulti);
    });
}

}  // namespace wk
