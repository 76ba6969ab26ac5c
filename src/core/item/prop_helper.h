#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/array.h"
#include "core/item/prop_data.h"

namespace md {
class Reward;
}

namespace wk {

/// Makes `PropData` from item ids, server rewards and the tables' [id, count, expiry?] entries.
class PropHelper {
public:
    using Entry = Configs::Array<int>;

    static PropType GetItemType(int itemId);
    /// The key of the item's `ItemIndex` row.
    static int GetItemHeadIndex(int itemId);

    /// False for guns and fortress skins, which their own windows describe: `getPropDataByID` builds them none.
    static bool HasViewModel(PropType type) { return type != PropType::Gun && type != PropType::FortressSkin; }
    /// None for guns and fortress skins; none and an error for most items that their table lacks.
    static std::optional<PropData> getPropDataByID(int id, int count = 0, int64_t ttlNum = 0);
    /// The same without a count, and without the error.
    static std::optional<PropData> FindPropData(int id);
    static std::optional<PropData> getPropDataByReward(const md::Reward& reward);
    /// Takes any list of `md::Reward`, and leaves out unknown items and counts below 1.
    template <class Rewards>
    static std::vector<PropData> getPropDataByRewardList(const Rewards& rewards) {
        std::vector<PropData> list;
        for (const md::Reward& reward : rewards) {
            std::optional<PropData> data = getPropDataByReward(reward);
            if (data && data->propID > 0 && data->count > 0) list.push_back(std::move(*data));
        }
        return list;
    }

    /// One element for each id, known or not.
    static std::vector<std::optional<PropData>> GetPropDataListWithCfg(std::span<const int> itemIds);
    static std::optional<PropData> GetPropDataWithCfg(const Entry& entry);
    static std::vector<PropData> GetPropDatasWithCfgs(std::span<const Entry> entries);
    static std::vector<PropDataBase> GetPropBaseDatasWithCfgs(std::span<const Entry> entries);

    /// "owned/needed", with the first part red when the player is short.
    static std::string GetConsumePropTipStr(int propID, int consumeCount);
    static std::string GetConsumePropTipStr(const std::optional<PropData>& cost);
    // A view declares its `CostItem` widget itself (`Child<CostItem>`), so there is no `getCostItem` to make one.

    // Table look-ups that both item cells and the equipment screens need.
    /// Empty for an unknown chip.
    static std::string GetChipDesc(int chipId);
    /// An armour item's equipment slot, or -1.
    static int GetSlot(int armorItemId);
    /// The frame colour of an armour quality, or 1.
    static int QualityToShowQuality(int armorQuality);
    /// The frame colour of a weapon's quality level, or 1.
    static int GetWeaponBGQuality(int qualityLevel);
};

}  // namespace wk
