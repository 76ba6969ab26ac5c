#include "commerce/shop/shop_box_rate_view.h"

#include <algorithm>

#include "config/tables/item_config.h"
#include "config/tables/new_gun_quality.h"
#include "config/tables/reward.h"
#include "config/tables/reward_index.h"
#include "config/tables/reward_items.h"
#include "core/format.h"
#include "core/item/item_rules.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "engine/base/error.h"
#include "engine/base/ordered_map.h"
#include "growth/collections/collect_enum.h"
#include "growth/guns/weapon_config_hepler.h"

namespace wk {
namespace {

using PropItemData = ShopBoxRateView::ShopBoxRatePropItemData;
using ScrollItemData = ShopBoxRateView::ShopBoxRateScrollItemData;

enum DropType { kEveryIndexTakesTheWeight = 0, kIndexTakesItsOwnWeight = 1 };

/// [reward id, weight] pairs of the box; nothing for a box without drop tables.
std::vector<std::pair<int, int>> RewardGroups(int boxItemId) {
    std::vector<std::pair<int, int>> groups;
    const auto* box = Configs::ItemConfig().Find(boxItemId);
    if (!box) return groups;
    // A pair that does not read as two numbers is left out; the box's other groups still count.
    for (const auto& pair : box->SpecialParams) {
        const auto rewardId = pair.Count() > 1 ? ParseInt(pair[0]) : std::nullopt;
        const auto weight = pair.Count() > 1 ? ParseInt(pair[1]) : std::nullopt;
        if (rewardId && weight) groups.emplace_back(*rewardId, *weight);
    }
    return groups;
}

/// Each reward index's share of all draws.
OrderedMap<int, float> IndexShares(const std::vector<std::pair<int, int>>& groups) {
    float weightSum = 0;
    for (const auto& [rewardId, weight] : groups) {
        weightSum += static_cast<float>(weight);
        Log::LogInfo("{0} -- {1}", rewardId, weight);
    }
    OrderedMap<int, float> shares;
    // Weights adding up to nothing would make every share a division by zero.
    if (weightSum <= 0) return shares;
    for (const auto& [rewardId, weight] : groups) {
        const auto* reward = Configs::Reward().Find(rewardId);
        if (!reward || (reward->DropType != kEveryIndexTakesTheWeight && reward->DropType != kIndexTakesItsOwnWeight)) {
            continue;
        }
        for (int j = reward->StartRewardIndex; j <= reward->EndRewardIndex; ++j) {
            const auto* index = Configs::RewardIndex().Find(j);
            if (!index) continue;
            const float part = reward->DropType == kIndexTakesItsOwnWeight ? static_cast<float>(index->DrawProbability)
                                                                           : static_cast<float>(weight);
            shares[j] += part / weightSum;
        }
    }
    return shares;
}

/// Calls `visit(row)` for every `RewardItems` row of an index.
template <class F>
void ForEachItem(int indexId, F visit) {
    const auto* index = Configs::RewardIndex().Find(indexId);
    if (!index) return;
    for (int i = index->StartItem; i <= index->EndItem; ++i) {
        if (const auto* item = Configs::RewardItems().Find(i)) visit(*item);
    }
}

std::vector<PropItemData> ItemChances(const OrderedMap<int, float>& shares) {
    std::vector<PropItemData> chances;
    for (const auto& [indexId, share] : shares) {
        int total = 0;
        ForEachItem(indexId, [&](const auto& item) { total += item.SelectRatio; });
        // A group whose weights add up to nothing gives nothing rather than a division by zero.
        if (total < 1) continue;
        ForEachItem(indexId, [&](const auto& item) {
            chances.emplace_back(item.ItemId,
                                 share * (static_cast<float>(item.SelectRatio) / static_cast<float>(total)));
        });
    }
    return chances;
}

std::vector<ScrollItemData> GroupByQuality(std::vector<PropItemData> chances) {
    OrderedMap<int, std::vector<PropItemData>> groups[2];
    for (PropItemData& chance : chances) {
        auto& list = groups[chance.isSWeapon ? 1 : 0][chance.propData.quality];
        const auto same = std::ranges::find(list, chance.itemId, &PropItemData::itemId);
        if (same != list.end()) {
            same->rate += chance.rate;
        } else {
            list.push_back(std::move(chance));
        }
    }
    std::vector<ScrollItemData> rows;
    for (const bool sWeapon : {true, false}) {
        for (const auto& [quality, list] : groups[sWeapon ? 1 : 0]) {
            rows.push_back({.quality = quality, .isSWeaponItem = sWeapon, .propItemDatas = list});
        }
    }
    std::ranges::stable_sort(rows, [](const ScrollItemData& a, const ScrollItemData& b) {
        if (a.isSWeaponItem != b.isSWeaponItem) return a.isSWeaponItem;
        return a.quality > b.quality;
    });
    return rows;
}

}  // namespace

// An item without item data still gets its cell and its chance, drawn from its id alone and of quality 0 ("未知").
ShopBoxRateView::ShopBoxRatePropItemData::ShopBoxRatePropItemData(int itemId, float rate)
    : itemId(itemId), rate(rate), propData(PropHelper::getPropDataByID(itemId).value_or(PropData(itemId, 0))) {
    const auto* gun = Configs::NewGunQuality().Find(itemId);
    isSWeapon = gun && WeaponConfigHepler::IsSWeapon(gun->WeaponID);
}

std::vector<ShopBoxRateView::ShopBoxRateScrollItemData> ShopBoxRateView::GetScrollItemDatas(int boxItemId) {
    const auto groups = RewardGroups(boxItemId);
    if (groups.empty()) return {};
    return GroupByQuality(ItemChances(IndexShares(groups)));
}

std::string ShopBoxRateView::RateText(float rate) { return ToText(rate * 100, "0.##") + "%"; }

void ShopBoxRateView::ShopBoxRatePropItem::SetItemData(const ShopBoxRatePropItemData& data) {
    propItem_->SetData(data.itemId);
    SetText("textRate", RateText(data.rate));
}

void ShopBoxRateView::ShopBoxRateScrollItem::SetItemData(const ShopBoxRateScrollItemData& data) {
    const std::string name = GetQualityNameStr(data.quality) + "武器";
    SetText("imgTitleBg/imgTitle/textTitleName", data.isSWeaponItem ? "S " + name : name);
    float sum = 0;
    for (const auto& item : data.propItemDatas) sum += item.rate;
    SetText("imgTitleBg/imgTitle/textTitleRate", "不含保底综合概率" + RateText(sum));
    propItems.Show(data.propItemDatas);
    SetTitleImg(data.quality);
}

void ShopBoxRateView::ShopBoxRateScrollItem::SetTitleImg(int quality) {
    // A quality without a banner of its own keeps the template's.
    if (const std::string path = CollectEnum::CollectSuitTitleBgDic(quality); !path.empty())
        SetSprite("imgTitleBg/imgTitle", path);
}

void ShopBoxRateView::OnInit(const Args& args) {
    if (args.empty()) return;
    // An id of another type is logged, and the view keeps the box it had.
    try {
        boxItemId_ = args.Get<int>(0);
    } catch (const Error& error) {
        Log::LogError("{0}", error.what());
    }
}

// textDesc keeps the template's text.
void ShopBoxRateView::OnLoadComplete() {
    BindClick("btnMask", &ShopBoxRateView::CloseSelf);  // its OnBtnMaskClick
}

void ShopBoxRateView::OnShow() {
    RefreshTitle();
    RefreshScrollView();
}

void ShopBoxRateView::RefreshAll() {
    RefreshTitle();
    RefreshScrollView();
}

void ShopBoxRateView::RefreshTitle() {
    const auto prop = PropHelper::getPropDataByID(boxItemId_);
    // A box without item data has no name to show, and its banner stays the template's.
    SetText("Win/imgNameBg/textName", prop ? prop->propName : "");
    if (prop) SetSprite("Win/imgNameBg", CollectEnum::CollectTitleBgDic(prop->quality));
}

// The list is shown afresh, so showing the view again never doubles its rows.
void ShopBoxRateView::RefreshScrollView() { scrollItems.Show(GetScrollItemDatas(boxItemId_)); }

}  // namespace wk
