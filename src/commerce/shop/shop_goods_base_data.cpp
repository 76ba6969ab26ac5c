/*
 * Turns server goods records into the values that shop cells read: prices, names, limits, locks
 * and pack reset times. A record object comes from the factory by shop type and is filled by
 * UpdateGoodsInfoWithSrv, which copies the server's fields, then reads the config row, then the
 * prices, and last calls the subclass hook. The getters work on that stored state, so they mean
 * little before the first update. The pack group and layout helpers at the end stand apart from
 * it.
 */
#include "commerce/shop/shop_goods_base_data.h"

#include <map>

#include "config/tables/shop_config.h"
#include "core/format.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/text/language_manager.h"
#include "core/util/time_utils.h"

namespace wk {
namespace {

constexpr int kBackpackLevelCondition = 2;
constexpr int kBuyConditionText = 1093;

// Built on first use and never destroyed, so a Register call made during static initialisation
// finds the map ready, and nothing depends on destruction order at exit.
std::map<int, ShopGoodsDataFactory::Maker>& ShopGoodsDataMap() {
    static auto* const makers = new std::map<int, ShopGoodsDataFactory::Maker>();
    return *makers;
}

}  // namespace

// A discount below 1 is none: a negative one would be a price below nothing.
int PriceToPay(const md::ShopPrice& price) { return price.discountnum() >= 1 ? price.discountnum() : price.num(); }

void CurrencyData::UpdatePriceData(int itemId, int originNum, int currentNum) {
    // Advert and free prices name no item.
    m_PropData = itemId > 0 ? PropHelper::getPropDataByID(itemId, 0) : std::nullopt;
    // Both prices are stored even when there is no price item, so OriginPrice and CurrentPrice
    // still answer for advert and free prices.
    m_OriginPrice = originNum;
    m_CurrentPrice = currentNum;
}

std::string CurrencyData::GetCurrencyICON() const { return m_PropData ? m_PropData->propIcon : std::string(); }

int CurrencyData::GetCurrencyPropId() const { return m_PropData ? m_PropData->propID : 0; }

wk::PropData* CurrencyData::GetPropData(bool isCurrentPrice) {
    if (!m_PropData) return nullptr;
    // The count is written into the one stored item: with prices 100 and 80, asking for the
    // current price gives 80, and asking for the origin price next turns the first caller's
    // pointer to 100 as well. Read or copy the count before asking again.
    m_PropData->count = isCurrentPrice ? m_CurrentPrice : m_OriginPrice;
    return &*m_PropData;
}

void ShopGoodsBaseData::UpdateGoodsInfoWithSrv(const md::ShopGoods& goods) {
    m_GoodsId = goods.goodsid();
    m_SellItemId = goods.itemid();
    m_PageId = goods.shopidx();
    m_SellItemCount = goods.itemcount();
    m_BoughtNumber = goods.boughtnumber();
    m_SingleCount = goods.singlecount();
    m_LimitCount = goods.limititemamount();
    shopGoods = goods;
    if (!goods.extraitemreward().empty()) {
        m_extraRewardList = PropHelper::getPropDataByRewardList(goods.extraitemreward());
    }
    // Needs m_GoodsId from above for its lookup, and UpdateOthers has to stay last so that a
    // subclass sees the row and the prices already applied.
    ApplyConfig();
    ApplyPrices(goods);
    UpdateOthers(goods);
}

void ShopGoodsBaseData::ApplyConfig() {
    m_Cfg = Configs::ShopConfig().Find(m_GoodsId);
    if (!m_Cfg) {
        Log::EditorLogWarning("商品配置错误，找不到商品id:{0}", m_GoodsId);
        // The refresh type and buy condition of an earlier record stay as they were, while m_Cfg
        // is now null, which the name, tip and sort getters check for.
        return;
    }
    // A first entry without a number names no kind: the earlier one stays, as for a row without the column.
    if (!m_Cfg->RefreshTypeValue.empty() && !m_Cfg->RefreshTypeValue[0].empty()) {
        m_ShopRefreshType = static_cast<ShopEnum::ShopRefreshType>(m_Cfg->RefreshTypeValue[0][0]);
    }
    if (m_Cfg->BuyCondition != 0) m_BuyCondition = m_Cfg->BuyCondition;
    if (!m_Cfg->BuyConditionParam.empty()) {
        m_BuyConditionParam.assign(m_Cfg->BuyConditionParam.begin(), m_Cfg->BuyConditionParam.end());
    }
}

void ShopGoodsBaseData::ApplyPrices(const md::ShopGoods& goods) {
    if (goods.pricelist().empty()) return;
    // Clearing comes after the empty check so that a record without prices keeps the earlier ones.
    // It also ends the life of every CurrencyData handed out by GetCurrencyData, so don't hold
    // that pointer across an update.
    currencyList.clear();
    for (const md::ShopPrice& price : goods.pricelist()) {
        currencyList.emplace_back().UpdatePriceData(price.itemid(), price.num(), PriceToPay(price));
        m_BuyType = price.buytype();
    }
}

const std::optional<PropData>& ShopGoodsBaseData::GetItemData() {
    // The exchange returns the old flag, so the lookup runs on the first call only, with the id
    // and count held at that moment. A failed lookup is remembered too and not tried again.
    if (!std::exchange(m_ItemDataMade, true)) m_ItemData = PropHelper::getPropDataByID(m_SellItemId, m_SellItemCount);
    return m_ItemData;
}

std::vector<PropData> ShopGoodsBaseData::GetAllItemData() {
    std::vector<PropData> all;
    // Calling GetItemData here is what fills m_ItemData; reading the member directly could find it
    // not yet made.
    if (GetItemData()) all.push_back(*m_ItemData);
    all.insert(all.end(), m_extraRewardList.begin(), m_extraRewardList.end());
    return all;
}

std::string ShopGoodsBaseData::GetGoodsName() { return GetItemData() ? m_ItemData->propName : std::string(); }

std::string ShopGoodsBaseData::GetGoodsNameWithNameKey() const {
    if (!m_Cfg) return {};
    return m_Cfg->ProductKey < 1 ? m_Cfg->ItemName : LanguageManager::Instance().GetText(m_Cfg->ProductKey);
}

std::string ShopGoodsBaseData::GetRecommendationTip() const { return m_Cfg ? m_Cfg->Recommendation : std::string(); }

CurrencyData* ShopGoodsBaseData::GetCurrencyData() { return currencyList.empty() ? nullptr : &currencyList.front(); }

std::string ShopGoodsBaseData::GetGoodsLimiteStr() const {
    const std::string prefix = ShopEnum::LimiteTypeStr(m_ShopRefreshType);
    // A refresh type without a prefix reads as unlimited even when a limit count is set.
    if (m_LimitCount <= 0 || prefix.empty()) return "无限购";
    return Format("{0}{1}/{2}", prefix, m_BoughtNumber, m_LimitCount);
}

bool ShopGoodsBaseData::IsSpecialLimitBuy() const {
    // A condition without its level locks nothing.
    if (m_BuyCondition != kBackpackLevelCondition || m_BuyConditionParam.empty()) return false;
    // With a first parameter of 5, level 4 is locked and level 5 is open.
    return ports::BackpackModeLevel() < m_BuyConditionParam.front();
}

std::string ShopGoodsBaseData::GetBuyConditionTips() const {
    // Looks at the parameter alone, so a text comes back whether or not the goods is locked now;
    // IsSpecialLimitBuy answers that.
    if (m_BuyConditionParam.empty()) return {};
    return LanguageManager::Instance().GetText(kBuyConditionText, std::to_string(m_BuyConditionParam.front()));
}

int ShopGoodsBaseData::GetSortIndex() const { return m_Cfg ? m_Cfg->SortId : 1; }

// A second registration for the same shop type replaces the first.
void ShopGoodsDataFactory::Register(int shopType, Maker maker) { ShopGoodsDataMap()[shopType] = std::move(maker); }

ShopGoodsPtr ShopGoodsDataFactory::GetTaskShopGoodsDataByType(int shopType) {
    const auto found = ShopGoodsDataMap().find(shopType);
    return found != ShopGoodsDataMap().end() ? found->second() : std::make_shared<ShopGoodsBaseData>();
}

int64_t ShopPackBaseData::GetArriveTime() const {
    // The group type is first mapped to its pack kind, so gift groups share these cases with the
    // ordinary packs. The time is worked out at each call and not stored, so a caller asks again
    // after a reset.
    switch (static_cast<ShopEnum::ShopPackType>(ShopEnum::PackKindOfGiftGroup(m_shopPackType))) {
        case ShopEnum::ShopPackType::SelfSelectGift:
        case ShopEnum::ShopPackType::Week: return TimeUtils::GetEndOfWeek();
        case ShopEnum::ShopPackType::Daily: return TimeUtils::GetEndOfDay();
        case ShopEnum::ShopPackType::Month: return TimeUtils::GetEndOfMonth();
        default: return 0;
    }
}

bool ShopPackBaseData::CheckIsSelfSelectGift() const {
    return m_shopPackType == ToInt(ShopEnum::ShopPackType::SelectGift) ||
           m_shopPackType == ToInt(ShopEnum::ShopPackType::SelfSelectGift);
}

std::vector<ShopPackAdjustTool::Vector> ShopPackAdjustTool::GetPosList(int nowItemNum) {
    static const std::vector<std::vector<Vector>> ShopPackPosList{
        {{75, -61, 0}},
        {{87.5f, -6, 0}, {87.5f, -140, 0}},
        {{90, -9, 0}, {30, -143, 0}, {163, -143, 0}},
        {{17, -12, 0}, {153, -12, 0}, {18, -140, 0}, {154, -140, 0}},
    };
    // Row n - 1 holds n places: 3 items take the third row, with its three entries. The range
    // check keeps 0 or 5 from indexing outside the table.
    return nowItemNum >= 1 && nowItemNum <= 4 ? ShopPackPosList[nowItemNum - 1] : std::vector<Vector>();
}

std::vector<ShopPackAdjustTool::Vector> ShopPackAdjustTool::GetWHList(int nowItemNum) {
    static const std::vector<std::vector<Vector>> ShopPackWHList{
        {{1.25f, 1.25f, 0}},
        {{1.05f, 1.05f, 0}, {1.05f, 1.05f, 0}},
        {{1.08f, 1.08f, 0}, {0.91f, 0.91f, 0}, {0.91f, 0.91f, 0}},
        {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}},
    };
    // Entry i belongs to the same cell as entry i of GetPosList, so both tables need equal row
    // lengths. For 3 items the first cell gets 1.08 and the other two 0.91.
    return nowItemNum >= 1 && nowItemNum <= 4 ? ShopPackWHList[nowItemNum - 1] : std::vector<Vector>();
}

}  // namespace wk
