#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/rank.h"
#include "core/item/prop_data.h"
#include "core/singleton.h"
#include "proto/ranking/ctl_season.pb.h"
#include "proto/ranking/db_season.pb.h"

namespace wk {

/// One rank of the season ladder, from its `Rank` row.
class SeasonRankInfoItemData {
public:
    explicit SeasonRankInfoItemData(const Configs::RankItem& row);

    int GetRankID() const { return rankID; }
    const Configs::RankItem& Cfg() const { return *cfg; }
    /// Empty when the row names no text.
    std::string GetName() const;
    std::string GetIconPath() const;
    std::string GetIconText() const;
    int GetSortIndex() const;
    /// Built on the first call and kept.
    const std::vector<PropData>& GetRewardList();
    int64_t RankMinScore() const;
    /// The next rank's lowest score; -1 for the top rank.
    int64_t RankMaxScore() const;
    /// "low-high", or "low+" for the top rank.
    std::string GetRankScoreStr() const;
    /// Both ends included; the top rank has no ceiling.
    bool isLocalInterval(int64_t score) const;
    /// The player's own rank.
    bool playerIsLocal() const;
    bool getIsRankPanelSelected() const { return isRankPanelSelected; }
    void setIsRankPanelSelected(bool selected) { isRankPanelSelected = selected; }

private:
    int rankID = 0;
    const Configs::RankItem* cfg = nullptr;
    std::optional<std::vector<PropData>> rewardList;
    bool isRankPanelSelected = false;
};

/// The player's own season record.
class SeasonPlayerData {
public:
    void UpdateInfoWithInfo(const md::PlayerSeason& record);
    const md::PlayerSeason& Info() const { return info; }
    int GetRankID() const { return rankID; }
    int GetCurRankScore() const { return rankScore; }
    /// Null when the rank has no row.
    const SeasonRankInfoItemData* GetCurRankInfoData() const;
    std::string GetRankName() const;

private:
    md::PlayerSeason info;
    int rankID = 0;
    int rankScore = 0;
};

/// The running season, the player's record in it, and the ladder of ranks.
class SeasonData {
public:
    SeasonData();

    void UpdateInfoWithInfo(const md::SeasonCfg* cfg);
    void UpdateMineInfo(const md::PlayerSeason* record);
    /// Null until the season's configuration arrived.
    const md::SeasonCfg* CfgInfo() const { return cfgInfo ? &*cfgInfo : nullptr; }
    const SeasonPlayerData* GetMineSeasonInfo() const { return mineSeasonInfo ? &*mineSeasonInfo : nullptr; }
    /// 1 without an own record.
    int GetMineRankID() const;

    /// By `Sequency`, highest first.
    std::vector<SeasonRankInfoItemData>& GetRankInfoList() { return rankInfoList; }
    const std::vector<SeasonRankInfoItemData>& GetRankInfoList() const { return rankInfoList; }
    /// Null for an id without a row.
    SeasonRankInfoItemData* GetRankInfo(int rankId);
    const SeasonRankInfoItemData* GetRankInfo(int rankId) const;

    /// The season is suspended: before its open span, after it, or without a configuration.
    bool IsBenned() const;
    /// "start-end" of the open span; empty without a configuration.
    std::string GetSeasonShowTimeStr() const;
    /// The first rank in list order whose interval holds the score; null for none.
    const SeasonRankInfoItemData* GetItemDataDataByScore(int64_t score) const;
    /// -1 for none.
    int GetRankIDByScore(int64_t score) const;

    // The rank selected in a rank list.
    void setItemDataRankSelected(int rankId);
    void initSelectRankID();
    void clearSelectRankID() { selectRankID = -1; }
    int getSelectRankID() const { return selectRankID; }
    int getIndexByRankID(int rankId) const;

    /// A return to login: the next account has no record and no selection.
    void Forget();

private:
    std::optional<md::SeasonCfg> cfgInfo;
    std::optional<SeasonPlayerData> mineSeasonInfo;
    /// Highest first; a rank is found by id with a walk of these few, so there is no rankInfoDic beside it.
    std::vector<SeasonRankInfoItemData> rankInfoList;
    int selectRankID = -1;
};

}  // namespace wk
