/*
 * Turns the collection's enums, qualities and filter numbers into the names and picture paths its
 * screens show, and works out which level row a suit has reached. The display lookups keep no
 * state: a key passes a range check or a switch first, so an unknown one ends as an empty string,
 * not as a read outside a table. The UI resource root is put in front of a path last, and only
 * when there is a path.
 */
#include "growth/collections/collect_enum.h"

#include <array>

#include "config/tables/collectibles_set.h"
#include "config/tables/collectibles_set_level.h"
#include "core/res/res_helper.h"
#include "lobby/launch/battle_contributors.h"

namespace wk {
namespace {

constexpr int kStarCondition = 1;
constexpr char kTitleTypeBg[] = "HomeBase/CollectionCommon/shoucang_tzbt02_di.png";
constexpr std::array<const char*, CollectEnum::kQualityCount> kQualityNames = {"普通", "精良", "稀有",
                                                                               "史诗", "传奇", "绝世"};
constexpr std::array<const char*, CollectEnum::kQualityCount> kStarBgs = {
    "Common/wuqi_xingjie_di.png",    "Common/wuqi_xingjie03_img.png", "Common/wuqi_xingjie04_img.png",
    "Common/wuqi_xingjie05_img.png", "Common/wuqi_xingjie06_img.png", "Common/wuqi_xingjie07_img.png"};

/// Entry N − 1 of a table by quality or tier, or empty.
template <class Table>
std::string Pick(const Table& table, int n) {
    // Keys count from 1 and entries from 0: in a table of six, key 6 reads entry 5, while 0 and 7
    // give the empty string.
    if (n < 1 || n > std::ssize(table)) return "";
    return table[n - 1];
}

// An empty path stays empty; with the root added, a failed lookup would look like a real path.
std::string InRoot(const std::string& path) { return path.empty() ? path : ResHelper::GetUIResRootFolder() + path; }

/// The path of a quality: `prefix`, its number, then `suffix`.
std::string Numbered(const char* prefix, int quality, const char* suffix = ".png") {
    if (quality < 1 || quality > CollectEnum::kQualityCount) return "";
    return InRoot(std::string(prefix) + std::to_string(quality) + suffix);
}

}  // namespace

std::string CollectEnum::CollectConditionTypeDic(CollectConditionType type) {
    switch (type) {
        case CollectConditionType::Base: return "基础加成";
        case CollectConditionType::Extra: return "光环加成";
        case CollectConditionType::Suit: return "套装加成";
        default: return "";
    }
}

std::string CollectEnum::CollectQualityNameDic(int quality) { return Pick(kQualityNames, quality); }

std::string CollectEnum::CollectQualityBgDic(int quality) { return Numbered("Common/pingzhidi_common_", quality); }

std::string CollectEnum::CollectStarBgDic(int tier) { return InRoot(Pick(kStarBgs, tier)); }

// The number follows the prefix's own 0, so quality 3 ends in `shoucang_tzbt03_di.png`.
std::string CollectEnum::CollectTitleBgDic(int quality) {
    return Numbered("HomeBase/CollectionCommon/shoucang_tzbt0", quality, "_di.png");
}

std::string CollectEnum::CollectSuitTitleBgDic(int quality) {
    return Numbered("GunWuqidi/wuqi_pinzhi0", quality, "_di.png");
}

std::string CollectEnum::CollectTitleTypeBgDic(CollectTitleType type) {
    return type == CollectTitleType::Quality ? "" : InRoot(kTitleTypeBg);
}

std::string CollectEnum::CollectTypeNameDic(int filter) {
    constexpr std::array<const char*, 3> kNames = {"全部", "攻击", "血量"};
    return filter >= 0 && filter < std::ssize(kNames) ? kNames[filter] : "";
}

// An unknown filter falls to 0 too, and so keeps everything.
int CollectEnum::CollectTypeDic(int filter) {
    if (filter == 1) return ToInt(EChipSkillType::Act);
    if (filter == 2) return ToInt(EChipSkillType::FortressAddHp);
    return 0;
}

std::string CollectEnum::CollectTiteTypeNameDic(CollectTitleType type) {
    switch (type) {
        case CollectTitleType::Unlock: return "可解锁";
        case CollectTitleType::canLvUp: return "可升级";
        case CollectTitleType::canLvUpStar: return "可升星";
        default: return "";
    }
}

int ColletionCfgHelper::GetCollectionSuitLevelID(int suitID, int minStarNum) {
    // Suit and level share one key: level 2 of suit 3 is row 302.
    const int base = suitID * 100;
    const auto* suit = Configs::CollectiblesSet().Find(suitID);
    if (!suit) return base + 1;
    int reached = 0;
    for (int level = 1; level <= suit->MaxLevel; ++level) {
        const auto* row = Configs::CollectiblesSetLevel().Find(base + level);
        if (!row || row->UnlockConditions.ValueOr(0, 0) != kStarCondition) continue;
        // The needed stars are taken to rise with the level, so the first row out of reach ends
        // the count. With needs of 1, 3 and 5 and a least star of 4, two rows count and suit 3
        // gives 302.
        if (row->UnlockConditions.ValueOr(1, 0) > minStarNum) break;
        ++reached;
    }
    // A suit whose first need is not met yet still answers with its level 1 row.
    return base + std::max(reached, 1);
}

}  // namespace wk
