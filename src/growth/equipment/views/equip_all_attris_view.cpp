#include "growth/equipment/views/equip_all_attris_view.h"

#include <cmath>
#include <optional>

#include "config/tables/chip_config.h"
#include "config/tables/chip_skill_type.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/read_arg.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "proto/stash/db_stash.pb.h"

namespace wk {
namespace {

/// Only the first chip of this kind counts.
constexpr int kFirstOnlyKind = 304;
constexpr int kMostPlaceholders = 5;
/// A value of this display kind is a share, shown in hundredths.
constexpr int kShareKind = 2;
/// Values are shown to two decimals, halves to the even neighbour.
constexpr double kHundredths = 100;

using Values = std::optional<std::vector<float>>;
using KindTable = std::vector<std::pair<int, Values>>;

Values ValuesOf(const Configs::Array<float>* ratios) {
    if (!ratios) return std::nullopt;
    return std::vector<float>(ratios->begin(), ratios->end());
}

/// A kind met for the first time keeps a copy of the values; a later chip adds over the stored positions.
void AddKind(KindTable& table, int kind, const Values& values) {
    const auto found = std::ranges::find(table, kind, &KindTable::value_type::first);
    if (found == table.end()) return table.emplace_back(kind, values), void();
    if (kind == kFirstOnlyKind || !found->second || !values) return;
    for (size_t i = 0; i < found->second->size() && i < values->size(); ++i) (*found->second)[i] += (*values)[i];
}

/// The highest placeholder index of a text, plus one.
int PlaceholderCount(const std::string& text) {
    int count = 0;
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        if (at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9')
            count = std::max(count, text[at + 1] - '0' + 1);
    }
    return count;
}

std::string LineOf(int kind, const Values& values, const Configs::ChipSkillTypeItem& row) {
    std::vector<FormatArg> numbers;
    for (const auto& pair : row.ShowType) {
        const int index = pair.ValueOr(0, -1);
        if (values && index >= 0 && index < static_cast<int>(values->size())) {
            const double value = (*values)[index] * (pair.ValueOr(1, 0) == kShareKind ? 100.0 : 1.0);
            numbers.emplace_back(std::nearbyint(value * kHundredths) / kHundredths);
        } else {
            Log::LogError("芯片类型:{0}的ShowType参数个数与实际参数个数不符，第{1}个", kind, index);
        }
    }
    if (numbers.empty() || numbers.size() > kMostPlaceholders) return row.SkillName;
    // Counted before formatting, so no format fails and the mismatch line is the one error logged.
    if (PlaceholderCount(row.SkillName) > static_cast<int>(numbers.size())) {
        Log::LogError("芯片类型:{0}的ShowType参数个数与实际参数个数不符，实际只有{1}个", kind, numbers.size());
        return row.SkillName;
    }
    return FormatList(row.SkillName, numbers);
}

}  // namespace

std::vector<std::string> EquipAllAttrisView::BuildAttrisList(const md::PackageMapList& loadout) {
    KindTable table;
    for (const md::EquipSlotItem& slot : loadout.list()) {
        for (const int chipId : slot.equipitemlist()) {
            const auto* chip = chipId >= 1 ? Configs::ChipConfig().Find(chipId) : nullptr;
            if (chip) AddKind(table, chip->ChipSkillType, ValuesOf(&chip->SkillRatio));
        }
    }
    for (const md::UltimateSlotData& slot : loadout.equipultimatechiplist()) {
        const auto* chip = slot.chipid() >= 1 ? Configs::ChipConfig().Find(slot.chipid()) : nullptr;
        if (!chip) continue;
        for (int j = 0; j < static_cast<int>(chip->SuperChipSkillType.Count()); ++j) {
            const bool hasValues = j < static_cast<int>(chip->SuperSkillRatio.Count());
            AddKind(table, chip->SuperChipSkillType[j], hasValues ? ValuesOf(&chip->SuperSkillRatio[j]) : std::nullopt);
        }
    }
    std::vector<std::string> lines;
    for (const auto& [kind, values] : table) {
        if (const auto* row = Configs::ChipSkillType().Find(kind)) lines.push_back(LineOf(kind, values, *row));
    }
    return lines;
}

void EquipAllAttrisView::OnInit(const Args& args) {
    group = WindowGroup::Pop;
    ReadArg(args, 0, packageIndex, true);
}

void EquipAllAttrisView::OnLoadComplete() { BindClick("mask", &EquipAllAttrisView::CloseSelf); }

// The build of its OnShow, here so that a re-open while shown with another loadout number shows that loadout.
void EquipAllAttrisView::OnRefresh() {
    attrisList.clear();
    const auto& stash = LobbyChipManager::Instance().equipData;
    const auto* loadout = stash ? MapFind(stash->packagemaplist(), packageIndex) : nullptr;
    if (!loadout) {
        Log::LogError("没有方案{0}", packageIndex);
    } else {
        attrisList = BuildAttrisList(loadout->value());
        // The flat attack line reads the loadout in use, whichever is shown.
        if (const float attack = LobbyChipManager::Instance().GetPlayerNowChipInitActAdd(); attack > 0) {
            attrisList.insert(attrisList.begin(), Format("攻击力+{0}", attack));
        }
    }
    list_.Show(attrisList, [](ListItem& cell, const std::string& line) { cell.SetText("Text", line); });
}

}  // namespace wk
