/*
 * Fills one item cell from a table entry, a shop price or a reward; its data type is left to
 * SetDataType.
 */
#include "activities/framework/change_reward_base_data.h"

#include "proto/commerce/ctl_shop.pb.h"
#include "proto/common/db_reward.pb.h"

namespace wk {

void ChangeRewardBaseData::InitItemDataWithCfg(std::span<const int> entry) {
    if (entry.size() < 2) return;
    // A leading kind is skipped, not stored: [1, 5, 100] starts at index 1 and gives item 5, count
    // 100.
    const std::size_t first = entry.size() == 2 ? 0 : 1;
    m_ItemId = entry[first];
    m_ItemCount = entry[first + 1];
}

void ChangeRewardBaseData::InitItemDataWithData(const md::ShopPrice& price) {
    m_ItemId = price.itemid();
    m_ItemCount = static_cast<int>(price.num());
}

void ChangeRewardBaseData::InitItemDataWithData(const md::Reward& reward) {
    m_ItemId = reward.itemid();
    m_ItemCount = static_cast<int>(reward.quantity());
}

}  // namespace wk
