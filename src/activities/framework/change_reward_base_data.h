#pragma once

#include <span>

namespace md {
class ShopPrice;
class Reward;
}  // namespace md

namespace wk {

/// The kind of an entry of an exchange line: a cost before the equals sign, or something bought.
enum class ChangeShopRewardDataType { EqulsSign = 0, SinglePropData = 1 };

/// One item cell of an exchange line, which reads as costs = goods and extras.
class ChangeRewardBaseData {
public:
    int ItemId() const { return m_ItemId; }
    int ItemCount() const { return m_ItemCount; }
    ChangeShopRewardDataType DataType() const { return m_DataType; }
    void SetDataType(ChangeShopRewardDataType type) { m_DataType = type; }

    /// [item, count], or [kind, item, count]; anything shorter changes nothing.
    void InitItemDataWithCfg(std::span<const int> entry);
    void InitItemDataWithData(const md::ShopPrice& price);
    void InitItemDataWithData(const md::Reward& reward);

private:
    ChangeShopRewardDataType m_DataType = ChangeShopRewardDataType::EqulsSign;
    int m_ItemId = 0;
    int m_ItemCount = 0;
};

}  // namespace wk
