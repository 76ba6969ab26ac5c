#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "proto/ranking/ctl_leaderboard.pb.h"

namespace wk {
namespace Configs {
struct RankingItem;
struct DistrictConfigItem;
}  // namespace Configs

/// One row of a board, as a reply brought it; or a podium placeholder, which has place 1 and nothing else.
class LeaderBoardItemData {
public:
    LeaderBoardItemData(md::LB_TYPE type, const md::LeaderBoardItem& item);
    static LeaderBoardItemData Placeholder(md::LB_TYPE type);

    bool isNoInfo() const { return noInfo; }
    int getIndex() const { return index; }
    md::LB_TYPE getType() const { return LbType; }
    const std::string& getName() const { return getRoleInfo().rolename(); }
    int getDesignation() const { return getRoleInfo().currentequipdesignation(); }
    const md::RoleInfo& getRoleInfo() const { return record_->roleInfo; }
    /// Null when the row came without a public record.
    const md::RoleBaseInfo* getRoleBaseInfo() const {
        return record_->roleBaseInfo ? &*record_->roleBaseInfo : nullptr;
    }
    const md::Clan* GetClan() const { return record_->m_Clan ? &*record_->m_Clan : nullptr; }
    std::string GetUID() const { return record_->roleBaseInfo ? getRoleInfo().uid() : std::string(); }
    int getCurServerGroupId() const;
    int64_t getCurArenaBattleFightVal() const;
    int64_t getBattleVal() const { return info.score(); }
    int getBattleLevel() const { return static_cast<int32_t>(info.score()); }
    int getPassTime() const { return info.intparam(); }
    std::string getPassTimeStr() const;
    void SetBattleVal(int32_t value) { info.set_score(value); }
    /// The medal behind places 1 to 3; empty for the others.
    std::string GetTopBgUrl() const;

private:
    /// What the reply told of the player. A board copies each row into several lists, and each list shown is
    /// copied again, so the copies share it: a public record holds the player's whole outfit.
    struct Record {
        std::optional<md::RoleBaseInfo> roleBaseInfo;
        md::RoleInfo roleInfo;
        std::optional<md::Clan> m_Clan;
    };

    LeaderBoardItemData();

    md::LB_TYPE LbType = md::LB_TYPE_UNKNOWN;
    int index = 1;
    std::shared_ptr<const Record> record_;
    md::LeaderBoardDataItem info;
    bool noInfo = false;
};

using LeaderBoardRows = std::vector<LeaderBoardItemData>;

/// The rows of one board type, owned by `LeaderBoardManager`. A chain's first page replaces the rows that the board
/// held for its rank id and each later page adds to them, so a board asked for again shows each row once.
class LeaderBoardPanelBaseData {
public:
    LeaderBoardPanelBaseData(md::LB_TYPE type, const Configs::RankingItem* row) : LbType(type), cfg(row) {}
    virtual ~LeaderBoardPanelBaseData() = default;

    virtual void clearData();
    void clearDicData();
    /// `pageIndex` is the page that the reply answers; pages count from 1.
    virtual void updateWithInfo(const md::GetLeaderBoardDataRsp& reply, int rankID, int pageIndex);
    /// Asks for the board: the whole of it as the scope sees it.
    virtual void pullinitCurTypeData();
    /// The first three rows, padded with placeholders to three.
    virtual LeaderBoardRows getTop3Data() const { return getTop3DataHandle(itemDataList); }
    LeaderBoardRows getTop3Data(int rankID) const;
    /// The rows after the podium.
    virtual LeaderBoardRows getLeftListData() const { return AfterPodium(itemDataList); }
    LeaderBoardRows getLeftListData(int rankID) const;
    virtual const LeaderBoardItemData* getMineData() const { return mineItemData ? &*mineItemData : nullptr; }
    const LeaderBoardItemData* getMineData(int rankID) const;
    const LeaderBoardRows& GetAllListData() const { return itemDataList; }
    /// When the board is next settled, server Unix seconds; 0 for a board that is never settled.
    int64_t SummaryTime() const { return summaryTime; }

    md::LB_TYPE getLbType() const { return LbType; }
    const Configs::RankingItem* Row() const { return cfg; }
    int getUnlockLevel() const;
    bool isUnlock() const;
    std::string lockTip() const;
    bool isRegionOpen() const;
    std::string getName() const;
    int getSortIndex() const;
    int getShowRankServerId() const;
    LeaderBoardRows getTop3DataHandle(const LeaderBoardRows& rows) const;
    /// Shows the points played so far while the server's own row still has none.
    void SetMineItemInShortPoint();

    bool getIsSelected() const { return isSelected; }
    void setIsSelected(bool selected) { isSelected = selected; }
    bool getIsOpenRegionBox() const { return isOpenRegionBox; }
    void setIsOpenRegionBox(bool open) { isOpenRegionBox = open; }
    md::LB_REGION_TYPE getLbRegionType() const { return lbRegionType; }
    void setLbRegionType(md::LB_REGION_TYPE type) { lbRegionType = type; }

protected:
    LeaderBoardRows AfterPodium(const LeaderBoardRows& rows) const;
    static void SortByPlace(LeaderBoardRows& rows);
    /// Stores a page's rows under a rank id of `byRankId`: a first page in place of what it held, a later one beside
    /// it, each place once. An empty first page leaves the rank id without rows.
    static void StorePage(std::map<int, LeaderBoardRows>& byRankId, int rankID, int pageIndex, LeaderBoardRows rows);
    LeaderBoardRows RowsOf(const md::GetLeaderBoardDataRsp& reply) const;
    void Request(int rankID) const;

    const md::LB_TYPE LbType;
    const Configs::RankingItem* const cfg;

private:
    /// The rows of `receivedRows` together, sorted by place.
    LeaderBoardRows itemDataList;
    /// The rows of each rank id since the last `clearData`.
    std::map<int, LeaderBoardRows> receivedRows;
    std::map<int, LeaderBoardRows> itemDataDic;
    std::map<int, LeaderBoardItemData> mineItemDataDic;
    std::optional<LeaderBoardItemData> mineItemData;
    int64_t summaryTime = 0;
    md::LB_REGION_TYPE lbRegionType = md::LB_REGION_TYPE_UNKNOWN;
    bool isOpenRegionBox = false;
    bool isSelected = false;
};

/// A board shown one tier at a time: fight value, by `RankingCombatLevel` tier.
class LeaderBoardCombatPanelData : public LeaderBoardPanelBaseData {
public:
    using LeaderBoardPanelBaseData::getLeftListData;
    using LeaderBoardPanelBaseData::getMineData;
    using LeaderBoardPanelBaseData::getTop3Data;
    using LeaderBoardPanelBaseData::LeaderBoardPanelBaseData;

    void clearData() override;
    void updateWithInfo(const md::GetLeaderBoardDataRsp& reply, int rankID, int pageIndex) override;
    void pullinitCurTypeData() override;
    LeaderBoardRows getTop3Data() const override;
    LeaderBoardRows getLeftListData() const override;
    const LeaderBoardItemData* getMineData() const override;
    /// Whether the player's own row belongs to the tier shown.
    virtual bool mineInCurShowRank() const;

    bool hasDataForRankID(int rankID) const { return itemDataListDic.contains(rankID); }
    int getCurShowRankID() const { return curShowRankID; }
    void setCurShowRankID(int rankID) { curShowRankID = rankID; }
    void pullDataWithRankID(int rankID);
    /// The settlement time of the tier shown; 0 when none came.
    int64_t EndTime() const;
    std::string getLeftTimeStr() const;
    std::string getEndTimeStampStr() const;

private:
    const LeaderBoardRows& ShownRows() const;

    int curShowRankID = 1;
    std::map<int, LeaderBoardRows> itemDataListDic;
    std::map<int, LeaderBoardItemData> mineItemDataDic;
    std::map<int, int64_t> endTimeDic;
};

/// The plunder season's board, by season tier.
class LeaderBoardSeasonRankPanelData : public LeaderBoardCombatPanelData {
public:
    using LeaderBoardCombatPanelData::LeaderBoardCombatPanelData;
    bool mineInCurShowRank() const override;
};

/// A province or a city of the region picker.
struct SelectRegionItemData {
    const Configs::DistrictConfigItem* cfg = nullptr;
    const std::string& GetName() const;
    int GetID() const;
};

}  // namespace wk
