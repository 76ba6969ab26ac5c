/*
 * Holds the plain values of the last season reply and passes its group id to the store for levels,
 * gears and progress. A reply has to be taken in first, since the group id is 0 until then. Store
 * results are not cached, so each call sees the store as it is.
 */
#include "commerce/pass/season_battle_pass_data.h"

#include "commerce/pass/battle_pass_data.h"
#include "config/tables/function.h"
#include "core/event.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/red_dot/red_dot_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/shell/lobby_events.h"

namespace wk {

// Overwrites each field, so nothing of the previous season survives. It neither recounts the red
// dot nor fires an event; that is left to the caller.
void SeasonBattlePassData::UpdateInfoWithSrvMsg(const md::GetUserSeasonBattlePassDataRsp& response) {
    _currentSeaonIdx = response.currentseason();
    _isOpen = response.isopen();
    _takeExtraRewardCnt = response.takeextrarewardcount();
    _takeExtraMaxRewardCnt = response.maxextrarewardcount();
    _extraCurProgress = response.extrarewardcurrentprogress();
    _extraNeedProgress = response.extrarewardmaxprogress();
    _groupId = response.currentgroupid();
    EndTime = response.endtime();
}

// The default message reads as zeros and false: the season is closed, and with 0 of 0 takes the
// extra reward counts as used up, though its progress test, 0 >= 0, passes.
void SeasonBattlePassData::Clear() { UpdateInfoWithSrvMsg(md::GetUserSeasonBattlePassDataRsp::default_instance()); }

const std::vector<PassLevelData>* SeasonBattlePassData::GetAllPassLevelData() const {
    return store_.GetAllPassLevelDataByPassType_Act(_groupId);
}

const std::vector<SinglePassGearData>* SeasonBattlePassData::GetAllPassGearDataByPassType() const {
    return store_.GetAllPassGearDataByPassType_Act(_groupId);
}

int SeasonBattlePassData::GetCurLevel() const { return store_.GetCurLevel_Act(_groupId); }

// The group's GetCurProgress_Act less GetDiffProgress_Act below its GetCurLevelDataByType_Act level, worked out for
// every kind of pass alike by GetPassProgress.
int SeasonBattlePassData::GetCurProgress() const {
    return GetPassProgress(store_.GetSinglePassData_Act(_groupId)).current;
}

// The views show a need below 1 as the full level, not as a fraction.
int SeasonBattlePassData::GetNeedProgress() const { return store_.GetCurNeedConsumeCnt_Act(_groupId); }

// Comes from the same GetPassProgress result as GetCurProgress, which keeps bar and label in step.
float SeasonBattlePassData::GetPassProgressPercent() const {
    return GetPassProgress(store_.GetSinglePassData_Act(_groupId)).percent;
}

std::string SeasonBattlePassData::GetSeasonIdxTitleStr() const { return Format("第{0}赛季", _currentSeaonIdx); }

std::string SeasonBattlePassData::GetExtraRewardTakeCntStr() const {
    return Format("({0}/{1})", _takeExtraRewardCnt, _takeExtraMaxRewardCnt);
}

void SeasonBattlePassData::UpdateBattlePassRedPoint() const {
    // The extra reward adds one at most, however many takes remain: 3 claimable rewards with 2 of
    // 5 extra takes used and the progress full give 4.
    const int count = store_.GetCanReceiveRewardCnt_Act(_groupId) + (IsCanTakeExtraReward() ? 1 : 0);
    RedDotManager::setRedDotCount(RedDotID::SeasonBattlePassRed, count);
}

// The currencies come from the function table, so this needs no season reply.
void SeasonBattlePassData::ChangeCostCurrency() const {
    const auto* row = Configs::Function().Find(static_cast<int>(EFuncType::CompetitionSeasonBattlePass));
    // An empty list would leave the title bar's currencies as they are, so it is not sent.
    if (!row || row->Currency.empty()) return;
    CurrencyList currencies;
    // A short entry reads 0 for what it lacks rather than past its end.
    for (const auto& entry : row->Currency) currencies.push_back({entry.ValueOr(0, 0), entry.ValueOr(1, 0)});
    EventDispatcher::Fire(kRefreshCoinBar, currencies);
}

}  // namespace wk
