#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace md {
class GetUserSeasonBattlePassDataRsp;
}

namespace wk {

class BattlePassData;
class PassLevelData;
class SinglePassGearData;

/// The running season's facts on top of its pass, which lives in the store's activity half under `GroupId()`.
class SeasonBattlePassData {
public:
    explicit SeasonBattlePassData(const BattlePassData& store) : store_(store) {}

    void UpdateInfoWithSrvMsg(const md::GetUserSeasonBattlePassDataRsp& response);
    void Clear();

    const std::vector<PassLevelData>* GetAllPassLevelData() const;
    const std::vector<SinglePassGearData>* GetAllPassGearDataByPassType() const;
    int GetCurLevel() const;
    /// Progress inside the first unreached level.
    int GetCurProgress() const;
    int GetNeedProgress() const;
    float GetPassProgressPercent() const;
    std::string GetSeasonIdxTitleStr() const;
    std::string GetExtraRewardTakeCntStr() const;
    bool IsMaxTakeExtraCnt() const { return _takeExtraRewardCnt >= _takeExtraMaxRewardCnt; }
    bool IsCanTakeExtraReward() const {
        return _extraCurProgress >= _extraNeedProgress && _takeExtraRewardCnt < _takeExtraMaxRewardCnt;
    }
    void UpdateBattlePassRedPoint() const;
    /// Shows the season's currencies in the title bar.
    void ChangeCostCurrency() const;

    bool IsOpen() const { return _isOpen; }
    int ExtraCurProgress() const { return _extraCurProgress; }
    int ExtraNeedProgress() const { return _extraNeedProgress; }
    int GroupId() const { return _groupId; }

    int _currentSeaonIdx = 0;
    bool _isOpen = false;
    int _takeExtraRewardCnt = 0;
    int _takeExtraMaxRewardCnt = 0;
    int _extraCurProgress = 0;
    int _extraNeedProgress = 0;
    int _groupId = 0;
    int64_t EndTime = 0;

private:
    const BattlePassData& store_;
};

}  // namespace wk
