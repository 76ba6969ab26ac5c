#include "commerce/shop/level_pass_pack_box.h"

#include <algorithm>
#include <cmath>

#include "commerce/limit_packs/limit_pack_manager.h"
#include "commerce/limit_packs/limit_pack_purchase.h"
#include "commerce/shop/lobby_shop_manager.h"
#include "config/tables/recharge_activity.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/res/res_helper.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/purchase_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

/// Under the UI texture folder, `ResHelper::GetUIResRootFolder`; the table names each picture without its extension.
constexpr const char* kPictures = "Shop/{0}.png";
/// Below this speed a released list settles on the card nearest the middle.
constexpr float kLeastFlingSpeed = 50;

LimitPackManager& Packs() { return LimitPackManager::Instance(); }

}  // namespace

bool LevelPassPackBox::RefreshItemList() {
    const auto packs = Packs().getPackListData(LobbyShopManager::LevelShopFunctionId(), false);
    if (!packs || packs->empty()) {
        itemScrollView.Show(0, [](ShopLevelPassPack&, int) {});
        return false;
    }
    std::vector<int> ids;
    for (const LimitPackDataCell& pack : *packs) ids.push_back(pack.getPackID());
    itemScrollView.Show(static_cast<int>(ids.size()),
                        [ids](ShopLevelPassPack& card, int index) { card.SetItemData(ids.at(index), index); });
    itemScrollView.ScrollTo(std::clamp(Packs().GetLastBuyLevelShopPackIndex(), 0, static_cast<int>(ids.size()) - 1));
    return true;
}

void LevelPassPackBox::InitItemList() {
    const Ref<RecyclingList> list = Get<RecyclingList>("itemScrollView");
    list->snap = true;
    list->onEndDrag.Add(Own<const PointerEvent&>(&LevelPassPackBox::OnDragEng));
}

void LevelPassPackBox::OnDragEng(const PointerEvent&) { OnMoveToNear(); }

void LevelPassPackBox::OnMoveToNear() {
    const Ref<RecyclingList> list = Get<RecyclingList>("itemScrollView");
    const int nearest = list->CenterIndex();
    const Ref<ListCell> cell = nearest >= 0 ? list->ShownItem(nearest) : nullptr;
    // Without the card in view the list settles by itself.
    if (!cell) return;
    // The snap point is the viewport's middle, so the card's offset is measured centre to centre rather than from its
    // top-left corner.
    const float offset = cell->GetRectTransform().ScreenBounds().Center().x - list->viewport->ScreenBounds().Center().x;
    // A fling past the first or the last card settles on that card: there is none beyond it to snap to.
    list->SnapTo(std::clamp(NearTarget(nearest, list->velocity.x, offset), 0, list->ItemCount() - 1));
}

int LevelPassPackBox::NearTarget(int nearest, float speed, float offset) {
    if (std::abs(speed) < kLeastFlingSpeed) return nearest;
    if (speed > 0) return offset >= 0 ? nearest - 1 : nearest;
    return offset <= 0 ? nearest + 1 : nearest;
}

void ShopLevelPassPack::OnInit() {
    BindClick("buyBtn", &ShopLevelPassPack::onBuyBtn);
    costItem1->SetActive(false);
}

void ShopLevelPassPack::SetItemData(int id, int index) {
    if (id < 1) return;
    packId = id;
    nowIndex = index;
    const LimitPackDataCell* pack = Packs().getPackData(LobbyShopManager::LevelShopFunctionId(), id);  // its packData
    if (!pack) return;
    SetText("buyBtn/textName", pack->getName());
    SetText("buyBtn/imgLabel/labelText", Format("{0}%", pack->getDiscount()));
    const std::vector<std::string> pictures = pack->getShopBg();
    const std::string root = ResHelper::GetUIResRootFolder();
    SetBgImg(pictures.empty() ? "" : root + Format(kPictures, pictures[0]));
    SetIconImg(pictures.size() > 1 ? root + Format(kPictures, pictures[1]) : "");
    UpdateRewardListView(*pack);
    UpdatePrice();
}

void ShopLevelPassPack::UpdateRewardListView(const LimitPackDataCell& pack) {
    // A reward whose item has no row gets no cell, as a cell for it would have nothing to show.
    std::vector<PropData> rewards;
    for (const auto& [itemId, count] : pack.getRewardList()) {
        if (auto prop = PropHelper::getPropDataByID(itemId, count)) rewards.push_back(std::move(*prop));
    }
    // The strip spaces its cells about 130 apart and centres them itself; sized to 130 a reward up to 840, it would
    // overrun the 700-wide card.
    listScroll->Show(rewards);
}

/// A later sprite overtakes one still loading, as the load ids of taskIds2 and taskIds would tell.
void ShopLevelPassPack::SetBgImg(const std::string& path) {
    if (!path.empty()) SetSprite("buyBtn/bg", path);
}

void ShopLevelPassPack::SetIconImg(const std::string& path) {
    if (!path.empty()) SetSprite("buyBtn/imgIcon", path);
}

void ShopLevelPassPack::UpdatePrice() {
    const LimitPackDataCell* pack = Packs().getPackData(LobbyShopManager::LevelShopFunctionId(), packId);
    if (!pack) return;
    std::tie(priceId, priceNum, priceKind) = std::tuple_cat(pack->getConsume());
    const bool isMoney = priceKind == LimitPackDataCell::kMoneyPrice;
    SetActive("buyBtn/textPrice", isMoney);
    // A pack for items shows its price where a money pack shows its own.
    costItem1->SetActive(!isMoney);
    if (!isMoney) return costItem1->SetItemAndText(priceId, priceNum, "", true);
    if (!LimitPackPurchase::IsKnownRecharge(priceId)) return SetText("buyBtn/textPrice", "");
    const float fontSize = Get<Text>("buyBtn/textPrice")->FontSize();
    SetText("buyBtn/textPrice", LobbyShopManager::Instance().GetRechargePriceStr(priceId, fontSize));
}

void ShopLevelPassPack::onBuyBtn() {
    // The purchase holds the pack and its price while a money purchase is confirmed (savePackId, savePriceId).
    const LimitPackDataCell* pack = Packs().getPackData(LobbyShopManager::LevelShopFunctionId(), packId);
    if (pack) LimitPackPurchase::Buy(*pack, nowIndex);
}

}  // namespace wk
