/*
 * Answers lookups about skill cards and base skills by finding the table row for an id and reading
 * a column from it. Without a row the caller gets an empty string, zero or null, so ids from a
 * server reply can be passed unchecked. Picture columns are turned into asset addresses on the way
 * out. The one state kept here is a reverse prerequisite map, built from the card table on first
 * use.
 */
#include "base/skill_cards/skill_config_helper.h"

#include "config/tables/battle_skill_buff.h"
#include "config/tables/skill_base.h"
#include "config/tables/weapon_collection.h"

namespace wk {

namespace {

constexpr std::string_view kTextureFolder = "Assets/GameAssets/UI/Texture/";
constexpr std::string_view kAssetRoot = "Assets/";

const Configs::BattleSkillBuffItem* Card(int cardId) { return Configs::BattleSkillBuff().Find(cardId); }
const Configs::SkillBaseItem* BaseSkill(int baseSkillId) { return Configs::SkillBase().Find(baseSkillId); }

/// A column of the card's row, or its empty value without a row.
template <class Member>
auto CardField(int cardId, Member member) {
    // Deduced by value, so both branches give a copy: a text column comes back as a string of its
    // own, a number without a row as 0.
    const auto* row = Card(cardId);
    return row ? row->*member : std::remove_cvref_t<decltype(row->*member)>{};
}

}  // namespace

std::string SkillConfigHelper::TexturePath(std::string_view column) {
    // The tables hold whole addresses; a bare file name still finds its folder. An empty column names no picture, and
    // the folder alone would be an address that loads nothing.
    if (column.empty() || column.starts_with(kAssetRoot)) return std::string(column);
    // A column of "a.png" becomes "Assets/GameAssets/UI/Texture/a.png".
    return std::string(kTextureFolder) + std::string(column);
}

bool SkillConfigHelper::IsCard(const Configs::BattleSkillBuffItem& row) { return row.CardBlock != 1; }

std::string SkillConfigHelper::GetNameByBattleSkillId(int cardId) {
    return CardField(cardId, &Configs::BattleSkillBuffItem::BuffSkillName);
}

std::string SkillConfigHelper::GetDescByBattleSkillId(int cardId) {
    return CardField(cardId, &Configs::BattleSkillBuffItem::Desc);
}

std::string SkillConfigHelper::GetSkillIconByBattleSkillId(int cardId) {
    const auto* row = Card(cardId);
    return row ? TexturePath(row->CardIcon) : std::string();
}

int SkillConfigHelper::GetSkillCostByBattleSKillId(int cardId) {
    return CardField(cardId, &Configs::BattleSkillBuffItem::CardCost);
}

int SkillConfigHelper::GetSkillBuffEquipMaxCount(int cardId) {
    return CardField(cardId, &Configs::BattleSkillBuffItem::MaxSkillNumber);
}

// Points into the table row rather than copying it. Null means the card has no row; a card without
// prerequisites gives an empty array.
const Configs::Array<Configs::Array<int>>* SkillConfigHelper::GetPreSkillIDByBattleSkillID(int cardId) {
    const auto* row = Card(cardId);
    return row ? &row->PreBattleSkillID : nullptr;
}

const Configs::Array<int>* SkillConfigHelper::GetMutexSKillIdByBattleSkillId(int cardId) {
    const auto* row = Card(cardId);
    return row ? &row->MutexBattleSkillId : nullptr;
}

std::map<int, std::vector<int>>& SkillConfigHelper::_preSKillIDToBuffIDDic() {
    static std::map<int, std::vector<int>>* map = nullptr;
    if (!map) {
        // The pointer is set before the fill, because the fill calls this method again to reach
        // the map; still null there, it would recurse without end.
        map = new std::map<int, std::vector<int>>();
        InitPreSkillIDToBuffIDDic();
    }
    return *map;
}

void SkillConfigHelper::InitPreSkillIDToBuffIDDic() {
    auto& map = _preSKillIDToBuffIDDic();
    // Clearing drops the vectors that GetDependencyBuffIDByPreSkillId hands out, so no caller may
    // keep such a pointer across a rebuild.
    map.clear();
    // Blocked rows count too: a battle upgrade may still need a card.
    for (const auto& row : Configs::BattleSkillBuff()) {
        for (const auto& pair : row.PreBattleSkillID) {
            // An empty pair names no card to need.
            if (!pair.empty()) map[pair[0]].push_back(row.BattleSkillID);
        }
    }
}

const std::vector<int>* SkillConfigHelper::GetDependencyBuffIDByPreSkillId(int cardId) {
    const auto& map = _preSKillIDToBuffIDDic();
    // Searched with find, as indexing would add an empty entry for each card asked about and lose
    // the null answer.
    const auto found = map.find(cardId);
    return found == map.end() ? nullptr : &found->second;
}

std::string SkillConfigHelper::GetBaseSkillNameBySkillId(int baseSkillId) {
    const auto* row = BaseSkill(baseSkillId);
    return row ? row->NameKey : std::string();
}

std::string SkillConfigHelper::GetBaseSkillIconBySkillId(int baseSkillId) {
    const auto* row = BaseSkill(baseSkillId);
    return row ? TexturePath(row->Icon) : std::string();
}

float SkillConfigHelper::GetCollectionScoreByLevel(int level) {
    const auto* row = Configs::WeaponCollection().Find(level);
    return row ? row->CollectScore : 0.0f;
}

}  // namespace wk
