#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/array.h"
#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "config/enums/system_function.h"
#include "core/item/prop_data.h"
#include "engine/task/task.h"
#include "lobby/player/user_data.h"
#include "modes/leaderboard/leader_board_data.h"
#include "proto/ranking/ctl_arena.pb.h"

namespace wk {
namespace Configs {
struct ArenaRankingConfigItem;
struct ArenaRewardConfigItem;
}  // namespace Configs

class ShopGoodsBaseData;
class PassLevelData;
class SinglePassGearData;

inline constexpr int kArenaFunction = Configs::SYSTEM_FUNCTION_ARENA;
inline constexpr int kArenaTicket = ToInt(EItemType::ArenaTicket);
inline constexpr int kArenaShopType = ToInt(ShopEnum::ShopType::ArenaShop);
inline constexpr int kArenaPassType = 11;  // the pass store's BATTLE_PASS_TYPE_ARENA

/// The player's standing this season, and the arena's board.
class ArenaRankData {
public:
    void UpdateInfoWithSrvMsg(const md::GetArenaDataRsp& reply);

    int RankId() const { return m_RankId; }
    int EndRankId() const { return m_EndRankId; }
    int ChallengeItemCnt() const { return m_ChallenItemCnt; }
    int FreeCount() const { return m_FreeCount; }
    int RankIndex() const { return m_RankIndex; }
    int64_t EndTime() const { return m_EndTime; }

    static LeaderBoardPanelBaseData& leaderBoardPanelBaseData();
    const LeaderBoardRows& GetAllRankListData() const { return leaderBoardPanelBaseData().GetAllListData(); }
    void ClearRankList() const { leaderBoardPanelBaseData().clearData(); }
    const LeaderBoardItemData* GetMineRankData() const { return leaderBoardPanelBaseData().getMineData(); }
    /// Twenty rivals, repeats allowed, for the versus roll; empty when there is nobody but the player.
    std::vector<LeaderBoardItemData> GetRandom20RankListData() const;
    /// Where today's settlement takes the player; empty when the tier stays.
    std::string GetRankPreStr() const;

private:
    std::string m_SeaSonId;
    int m_RankId = 0;
    int m_EndRankId = 0;
    int m_ChallenItemCnt = 0;
    int m_FreeCount = 0;
    int m_RankIndex = 0;
    int64_t m_EndTime = 0;
};

/// The opponent of the coming duel.
struct ArenaMatchData {
    void UpdateInfoWithSrvMsg(const md::ArenaMatchEnemyRsp& reply);
    std::string GetMyPanitingUrl() const;
    std::string GetEnemyPanitingUrl() const;

    RoleBaseData MySelfInfo;
    RoleBaseData EnemyInfo;
    int MySelfRoleId = 0;
    int EnemyRoleId = 0;
    int AiParam = 0;
};

/// One duel of the player's, as attacker or defender.
class ArenaRecordSingleData {
public:
    void UpdateWithSrvMsg(const md::ArenaBattleRecord& record);
    bool IsWin() const { return m_IsWin; }
    const RoleBaseData* GetChallengeInfo() const { return m_EnemyBaseData ? &*m_EnemyBaseData : nullptr; }
    std::string GetChallengeName() const;
    int64_t GetChallengeFightVal() const;
    std::string GetTimeStr() const;
    std::string GetScoreStr() const;
    bool IsChanllenge = false;

private:
    std::string RoundID;
    std::optional<RoleBaseData> m_EnemyBaseData;
    bool m_IsWin = false;
    int64_t BattleStartTime = 0;
    int ChangeScore = 0;
    int AfterScore = 0;
};

/// The player's latest duels, newest first.
class ArenaRecordData {
public:
    static constexpr int PageSize = 21;
    static constexpr int PageCount = 1;

    /// False at once while a load runs.
    Task<bool> InitRecordListAsync();
    void UpdateListWithSrvMsg(const google::protobuf::RepeatedPtrField<md::ArenaBattleRecord>& records);
    const std::vector<const ArenaRecordSingleData*>& GetRecordList() const { return m_RecordList; }
    void Clear() { m_RecordList.clear(); }

private:
    int m_pageIndex = 1;
    bool m_IsReq = false;
    /// The records' objects, kept across loads: slot k of page p is k + PageSize * (p - 1).
    std::deque<ArenaRecordSingleData> m_SingleDataPool;
    /// Those of the last load, in the server's order.
    std::vector<const ArenaRecordSingleData*> m_RecordList;
};

enum class ArenaRewardType { Daily = 1, Season = 2 };

/// A range of places of a tier, and what it pays each day and at the season's end.
class ArenaRewardItemData {
public:
    /// Filled from its row here (UpdateInfoWithCfg): `Order` (one place, or the first and last), `DailyReward`,
    /// `SeasonReward`.
    template <class Row>
    explicit ArenaRewardItemData(const Row& row) : ArenaRewardItemData(row.Order, row.DailyReward, row.SeasonReward) {}
    ArenaRewardItemData(const Configs::Array<int>& order, const Configs::Array<Configs::Array<int>>& daily,
                        const Configs::Array<Configs::Array<int>>& season);
    int StartRankIndex() const { return m_StartRankIndex; }
    /// -1 for a single place.
    int EndRankIndex() const { return m_EndRankIndex; }
    bool Holds(int place) const;
    const std::vector<PropData>& GetRewardListByRewardType(ArenaRewardType type) const;
    std::string GetTipStr() const;
    std::string GetTopBgUrl() const;
    bool IsTop3() const { return m_StartRankIndex >= 1 && m_StartRankIndex <= 3; }

private:
    int m_StartRankIndex = 0;
    int m_EndRankIndex = -1;
    std::vector<PropData> m_DailyRewardList;
    std::vector<PropData> m_SeasonRewardList;
};

/// The bands of places of every tier, built on first use from a reward table: the arena's, or another with the same
/// columns (`RankID`, `Order`, `DailyReward`, `SeasonReward`).
class ArenaRewardData {
public:
    using Bands = std::map<int, std::vector<ArenaRewardItemData>>;

    template <class Table>
    static Bands BandsOf(const Table& table) {
        Bands bands;
        for (const auto& row : table) bands[row.RankID].emplace_back(row);
        return bands;
    }

    explicit ArenaRewardData(std::function<Bands()> build = ArenaBands) : build_(std::move(build)) {}

    /// Builds the bands of every tier from the reward table; the first lookup does it when nobody has.
    void InitRewardListDic() { m_RewardListDic = build_(); }
    /// Empty for a tier without rows.
    const std::vector<ArenaRewardItemData>& GetRewardListByRankID(int rankId);
    /// The first band of the tier that holds the place.
    const ArenaRewardItemData* GetRewardDataByRankIndex(int rankId, int place);

private:
    static Bands ArenaBands();

    std::function<Bands()> build_;
    std::optional<Bands> m_RewardListDic;
};

/// One tier of the arena, made from its row and the row's `ID` (InitWithCfg).
struct ArenaRankTabData {
    int RankId = 0;
    const Configs::ArenaRankingConfigItem* m_cfg = nullptr;
    std::string GetRankName() const;
    std::string GetRankIconUrl() const;
    bool IsMyRank() const;
};

/// The goods of the arena's shop.
struct ArenaShopData {
    std::vector<std::shared_ptr<ShopGoodsBaseData>> GetShopGoodsList() const;
};

/// The arena's pass, as the pass service keeps it.
struct ArenaBattlePassData {
    const std::vector<PassLevelData>* GetAllPassLevelData() const;
    const std::vector<SinglePassGearData>* GetAllPassGearDataByPassType() const;
    int GetCurProgress() const;
    int GetNeedProgress() const;
    float GetPassProgressPercent() const;
};

/// All that the arena's windows read. Its parts are made with it, which is all that an `Init` of its would do.
struct ArenaData {
    const std::vector<ArenaRankTabData>& GetArenaRankTabData();

    ArenaRankData RankData;
    ArenaRewardData RewardData;
    ArenaBattlePassData BattlePassData;
    ArenaRecordData RecordData;
    ArenaShopData ShopData;
    ArenaMatchData MatchData;
    /// One tab per tier, in table order.
    void InitArenaRankTabData();

private:
    std::vector<ArenaRankTabData> m_RankTabDataList;
};

}  // namespace wk
