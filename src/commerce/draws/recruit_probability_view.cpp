#include "commerce/draws/recruit_probability_view.h"

#include "commerce/shop/lobby_shop_manager.h"
#include "config/tables/description.h"
#include "config/tables/item_config.h"
#include "config/tables/shop_config.h"
#include "core/format.h"
#include "core/item/item_rules.h"
#include "core/log/log.h"
#include "core/text/text_codecs.h"
#include "engine/base/math.h"
#include "lobby/player/lobby_player_data_manager.h"

namespace wk {
namespace {

constexpr int kTenDraws = 10;
/// Entries below this are the table's own markers, not descriptions.
constexpr int kFirstDropEntry = 100;
constexpr int kCountColumn = 2;

}  // namespace

void ShopBuyChipBoxViewItem::SetData(const ShopBuyChipBoxViewItemData& record) {
    data = record;
    propItem->SetData(data.itemId, data.itemNum);
    const std::string colour = GetQualityColorFormatStr(data.quality);
    SetText("textName", Format(colour, data.showTextName));
    SetText("textRate", Format(colour, ToText(data.rate) + "%"));
}

std::vector<ShopBuyChipBoxViewItemData> RecruitProbabilityView::RefreshDataList(int boxItemId) {
    std::vector<ShopBuyChipBoxViewItemData> rows;
    const auto* box = Configs::ItemConfig().Find(boxItemId);
    if (!box) return rows;
    for (const auto& entry : box->ProbalityShow) {
        // Mends a read past the entry: one without a rate is skipped.
        if (entry.Count() < 2) continue;
        const int id = Truncate(entry[0]);
        const auto* row = id >= kFirstDropEntry ? Configs::Description().Find(id) : nullptr;
        if (!row) continue;
        rows.push_back({.rate = entry[1],
                        .itemId = row->ItemId,
                        .itemNum = entry.Count() > kCountColumn ? Truncate(entry[kCountColumn]) : 0,
                        .quality = row->Quality,
                        .showTextName = row->Name});
    }
    return rows;
}

void RecruitProbabilityView::OnInit(const Args& args) {
    group = WindowGroup::Info;
    // A missing or ill-typed argument throws here; the framework logs it and the later fields stay unset.
    goodsId = args.Get<int>(0);
    priceId = args.Get<int>(1);
    priceCount = args.Get<int>(2);
    keyId = args.Get<int>(3);
    endTip = args.GetOr<std::string>(4);
}

void RecruitProbabilityView::OnLoadComplete() {
    BindClick("btnMask", &RecruitProbabilityView::CloseSelf);
    BindClick("Win/btnOne", [this] { OnClickBuy(1); });
    BindClick("Win/btnTen", [this] { OnClickBuy(kTenDraws); });
    const auto* goods = Configs::ShopConfig().Find(goodsId);
    dataList = goods ? RefreshDataList(goods->ItemID) : std::vector<ShopBuyChipBoxViewItemData>{};
}

void RecruitProbabilityView::OnRefresh() {
    // A header that fails to fill is logged, and the window still shows and closes.
    try {
        RefreshHeader();
    } catch (const std::exception& error) {
        Log::LogException(error);
    }
}

void RecruitProbabilityView::RefreshHeader() {
    const auto* row = Configs::ShopConfig().Find(goodsId);
    if (!row) return;
    SetText("Win/textName", row->ItemName);
    SetText("Win/textDesc", endTip);
    const bool oneByKey = costOne->SetItemAndText(priceId, priceCount, keyId, 1, false);
    onePriceId = oneByKey ? keyId : priceId;
    OnePriceCount = oneByKey ? 1 : priceCount;
    const bool tenByKey = costTen->SetItemAndText(priceId, priceCount * kTenDraws, keyId, kTenDraws, false);
    tenPriceId = tenByKey ? keyId : priceId;
    TenPriceCount = tenByKey ? kTenDraws : priceCount * kTenDraws;
    loopView.Show(dataList);
    // Each showing starts the list of rates from its top.
    loopView.ScrollTo(0);
}

// The two cost widgets end with the window; the rows' cells are let go here with it.
void RecruitProbabilityView::OnDestroy() { loopView.Clear(); }

void RecruitProbabilityView::OnClickBuy(int count) {
    const bool ten = count == kTenDraws;
    // Mends a wrong price: a button's cost stored as the unit price would multiply again at the next show.
    const int costId = ten ? tenPriceId : onePriceId;
    const int costCount = ten ? TenPriceCount : OnePriceCount;
    const Action close = Own([this] { CloseSelf(); });
    if (!LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(costId, costCount, {}, close)) return;
    LobbyShopManager::Instance().GetUserShoppingReq(
        goodsId, md::SHOP_BUY_TYPE_ITEM, count, std::nullopt,
        Own<const ReplyOf<md::CMD_USER_SHOPPING>&>([this](const ReplyOf<md::CMD_USER_SHOPPING>& reply) {
            if (reply) CloseSelf();
        }));
}

}  // namespace wk
