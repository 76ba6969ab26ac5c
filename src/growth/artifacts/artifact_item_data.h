#pragma once

#include <string>
#include <utility>
#include <vector>

#include "lobby/player/lobby_player_data_manager.h"
#include "proto/growth/db_artifactsystem.pb.h"

namespace wk::Configs {
struct ArtifactItem;
}  // namespace wk::Configs

namespace wk {

/// Why an artifact's record changed.
enum class EDataChangeReason { Unknown, LvUp, Merge, LvUpQuality, LvUpStar, Unlock, Transformation, SkillEquip };

/// The star-tier backgrounds of the artifact star strips.
class ArtifactEnum {
public:
    static constexpr int kTierCount = 7;
    /// Tiers 1 to 7; without the root folder each path begins with "Common/".
    static std::vector<std::string> GetStarPathList(bool containRootFolder);
    static std::string ArtifactStarBgDic(int tier);
};

/// One switched-on artifact: its row, the server's record copied into it, and what the player may do next.
class ArtifactItemData {
public:
    static constexpr int defaultStar = 0;
    static constexpr int defaultLevel = 1;
    using SkillMap = google::protobuf::RepeatedPtrField<md::Int32SkillInfoEntry>;

    void InitWithCfg(const Configs::ArtifactItem& cfg);
    void UpdateWithServerData(const md::ArtifactData* data);
    /// Back to the state of a player without a record.
    void Reset();

    /// The lock text of any artifact: its condition, then "解锁"; empty without one.
    static std::string GetArtifactUnlockStr(int id);
    void CheckIsUnlock();
    /// Unlocked but not yet activated.
    bool IsActive() const;
    std::string GetDesc() const;

    const Costs& GetActiveCosts() const;
    bool IsCanActive() const;
    /// The material of the next level, or empty. It comes as a list of one pair, the form the cost widgets and the
    /// shortage check take, as does the quick level-up's cost below.
    Costs GetLevelUpCosts() const;
    int GetLvUpToLvCostNum(int upToLv) const;
    /// What raising it to `upToLv` costs, owned or not; nothing for an artifact without a price.
    Costs GetLvUpToLvCosts(int upToLv) const;
    /// For a quick level-up: whether it is allowed and paid for, and its cost.
    std::pair<bool, Costs> GetLevelUpCosts(int upToLv) const;
    bool IsMaxLv() const { return m_Level >= m_MaxLevel; }
    bool IsCanLvUp() const;
    bool IsCanTransform() const;
    bool IsEnoughToUnlockLvUpStar() const;
    const Costs& GetUnlockLvUpStarCosts() const { return GetStarLevelUpCosts(-1); }
    /// What reaching `star` + 1 costs; empty at the top or without its row.
    const Costs& GetStarLevelUpCosts(int star) const;
    const Costs& GetStarLevelUpCosts() const { return GetStarLevelUpCosts(Star()); }
    bool IsMaxStar() const { return IsMaxStar(m_Star); }
    bool IsMaxStar(int star) const { return star >= m_MaxStar; }
    bool IsCanLvUpStar() const;

    int SlotCount() const;
    int GetSkillSlotUnlockStar(int slot) const;
    int GetStarLvCanUnlockSkillSlotIndex(int star) const;
    bool CheckSkillSlotIsUnlock(int slot) const { return m_Star >= GetSkillSlotUnlockStar(slot); }
    int GetEquipSkillBuffID(int slot) const;
    bool IsSkillBuffEquipped(int skillBuffId) const;
    int GetSkillBuffEquippedSotIndex(int skillBuffId) const;
    bool HasEmptySkillBuffSlot() const;
    bool HasRedDotNeedShow() const;

    /// The material count of reaching `level` from the level below.
    static int LevelStepCost(int level);

    int ID() const { return m_ID; }
    const std::string& NameKey() const { return m_NameKey; }
    int Star() const { return std::max(m_Star, defaultStar); }
    int Level() const { return std::max(m_Level, defaultLevel); }
    md::ARTIFACT_STATUS ArtifactStatus() const { return m_ArtifactStatus; }
    bool IsUnlock() const { return m_IsUnlock; }
    const Configs::ArtifactItem* Cfg() const { return m_Cfg; }
    int MaxStar() const { return m_MaxStar; }
    int MaxLv() const { return m_MaxLevel; }
    int UnlockLimitNum() const { return m_UnlockLimitNum; }

private:
    bool Owns(const Costs& costs) const { return LobbyPlayerDataManager::Instance().CheckIsEnough(costs); }
    int MaterialId() const;

    int m_ID = 0;
    std::string m_NameKey;
    int m_Star = 0;
    int m_Level = 0;
    md::ARTIFACT_STATUS m_ArtifactStatus = md::ARTIFACT_STATUS_LOCK;
    SkillMap equipSkillMap;
    bool m_IsUnlock = false;
    int m_UnlockLimitNum = 0;
    /// Null only before InitWithCfg; until then every query answers as for a row that configures nothing.
    const Configs::ArtifactItem* m_Cfg = nullptr;
    int m_MaxStar = 0;
    int m_MaxLevel = 0;
};

}  // namespace wk
