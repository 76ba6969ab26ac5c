#include "modes/backpack/backpack_grid_views.h"

#include "commerce/shop/lobby_shop_manager.h"
#include "config/enums/shop_type.h"
#include "config/tables/backpack_goods.h"
#include "core/format.h"
#include "core/log/log.h"
#include "engine/base/ordered_map.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "modes/backpack/backpack_play_mgr.h"
#include "ui/controls/particles_helper.h"
#include "ui/controls/ui_event_listener.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"

namespace wk {
namespace {

using E = BackpackSynEnum;
using MatchSate = E::MatchSate;

constexpr int kSkillGoods = 1;
constexpr int kSpecialGoods = 2;
constexpr int kPieceGoods = 3;
constexpr int kBackpackShop = ToInt(ShopEnum::ShopType::BackpackShop);
constexpr int kBuyTicket = 2101002;
constexpr Color kLockedTint{0.188f, 0.173f, 0.173f, 1};
constexpr Color kFreeTint{1, 1, 1, 1};
constexpr char kBadge[] = "Assets/GameAssets/UI/Texture/BackpackSyn/hecheng_duanwei0{0}_di";
constexpr char kLevelBadge[] = "icon/levelBg";
constexpr char kPrice[] = "icon/consume";

/// The views' `backpackPlayMgr`: the one bag in play.
BackpackPlayMgr& Play() { return BackpackPlayMgr::Instance(); }

void ShowOne(const UIElement& view, std::initializer_list<std::pair<const char*, bool>> children) {
    for (const auto& [path, on] : children) view.SetActive(path, on);
}

}  // namespace

void QuickBuyInBackpackShop(int goodsId) {
    const auto& pages = LobbyShopManager::Instance().data;
    const auto* goods = pages ? FindValue(*pages, kBackpackShop) : nullptr;
    // An empty page has no good to offer: the quick buy would open on nothing.
    if (!goods || goods->empty()) return;
    UIManager::OpenWindow(WindowModel::ShopQuickBuyPopView, {kBackpackShop, std::vector<int>{goodsId}});
}

void BackpackBaseCellView::SetColorSate(MatchSate state) const {
    ShowOne(*this, {{"matchColor", state == MatchSate::Match}, {"unMatchColor", state == MatchSate::NotMatch}});
}

void BackpackBaseCellView::SetBgColorAlpha(float alpha) const { Get<Image>(bgColor)->color.a = alpha; }

void BackPackItemCellView::OnInit() { Listen(kWholeItemCellMovingMsg, &BackPackItemCellView::OnWholeItemCellMoving); }

void BackPackItemCellView::SetItemData(const BackpackItemCell* cell) {
    if (!cell) Log::LogError("BackpackItemCell is null");
    _itemData = cell;
}

void BackPackItemCellView::SetColorSate(MatchSate state) const {
    ShowOne(*this, {{"MatchColor", state == MatchSate::Match},
                    {"halfMatchColor", state == MatchSate::HalfMatch},
                    {"unMatchColor", state == MatchSate::NotMatch}});
}

// The square finds the place under its own position, so neither step of the whole-bag drag takes the pointer. A place
// has no view where the template lacks its grid row, so lighting and measuring skip it; a square gone while its move
// was announced is not moved.
void BackPackItemCellView::OnDrag() {
    BackpackBaseCellLogic* place = Play().BaseCellMgr()->GetBackPackCellLogicByWorldPos(GetNode()->Position());
    if (!place) return ResetCurrentBaseCellLogic();
    if (!Play().ItemCellMgr()->TryHighlightCell(place->EntityID())) return;
    if (_lastBaseCellLogic && _lastBaseCellLogic != place) ResetCurrentBaseCellLogic();
    _lastBaseCellLogic = place;
    if (place->View()) place->View()->SetColorSate(MatchSate::Match);
}

void BackPackItemCellView::OnEndDrag() const {
    if (!_lastBaseCellLogic || !_lastBaseCellLogic->View()) return;
    Play().ItemCellMgr()->SetOffsetDrag(GetNode()->Position() - _lastBaseCellLogic->View()->GetNode()->Position());
}

void BackPackItemCellView::OnWholeItemCellMoving(bool isOk) {
    if (isOk && _lastBaseCellLogic) {
        if (auto* square = Play().ItemCellMgr()->GetBackpackItemCellLogicByID(_ownEntityId)) {
            square->ResetBaseCell(_lastBaseCellLogic->EntityID());
        }
    }
    _lastBaseCellLogic = nullptr;
}

void BackPackItemCellView::ResetCurrentBaseCellLogic() {
    if (!_lastBaseCellLogic) return;
    if (_lastBaseCellLogic->View()) _lastBaseCellLogic->View()->SetColorSate(MatchSate::None);
    Play().ItemCellMgr()->UnHighlightCell(_lastBaseCellLogic->EntityID());
    _lastBaseCellLogic = nullptr;
}

// The button on the cell's own node is its `infoBtn`.
void BackpackItemCheckCell::OnInit() {
    BindClick("", [this] {
        if (parentView) parentView->OnInfoBtn();
    });
}

// A drag's start claims nothing for a check cell, so it has no OnBeginDrag step.
void BackpackItemCheckCell::OnDrag() {
    if (!_itemData) return;
    if (_itemData->IsCanComposite()) {
        OnDragItem();
    } else {
        OnDragCell();
    }
}

void BackpackItemCheckCell::OnDragItem() {
    const auto* place = Play().BaseCellMgr()->GetBackPackCellLogicByWorldPos(GetNode()->Position());
    auto* square = place && place->Data()
                       ? Play().ItemCellMgr()->GetBackpackItemCellLogicByID(place->Data()->ItemCellEntityId())
                       : nullptr;
    if (!square || !square->View()) return ResetCurrentItemCellLogic();
    if (!_itemData->TryHighlightCell(square->EntityID())) return;
    if (_lastItemCellLogic && _lastItemCellLogic != square) ResetCurrentItemCellLogic();
    _lastItemCellLogic = square;
}

void BackpackItemCheckCell::OnDragCell() {
    BackpackBaseCellLogic* place = Play().BaseCellMgr()->GetBackPackCellLogicByWorldPos(GetNode()->Position());
    if (!place) return ResetCurrentBaseCellLogic();
    if (!_itemData->TryHighlightCell(place->EntityID())) return;
    if (_lastBaseCellLogic && _lastBaseCellLogic != place) ResetCurrentBaseCellLogic();
    _lastBaseCellLogic = place;
}

// A claimed place without a view (its grid row missing from the template) has no position to measure the offset from.
void BackpackItemCheckCell::OnEndDrag() {
    if (_lastItemCellLogic && _lastItemCellLogic->View()) {
        _itemData->SetOffsetDrag(GetNode()->Position() - _lastItemCellLogic->View()->GetNode()->Position());
    }
    _lastItemCellLogic = nullptr;
    if (_lastBaseCellLogic && _lastBaseCellLogic->View()) {
        _itemData->SetOffsetDrag(GetNode()->Position() - _lastBaseCellLogic->View()->GetNode()->Position());
    }
    _lastBaseCellLogic = nullptr;
}

// A claim is made only through the item, so whoever holds one has an item to release it from.
void BackpackItemCheckCell::ResetCurrentItemCellLogic() {
    if (!_lastItemCellLogic) return;
    if (_lastItemCellLogic->View()) _lastItemCellLogic->View()->SetColorSate(MatchSate::None);
    _itemData->UnHighlightCell(_lastItemCellLogic->EntityID());
    _lastItemCellLogic = nullptr;
}

void BackpackItemCheckCell::ResetCurrentBaseCellLogic() {
    if (!_lastBaseCellLogic) return;
    if (_lastBaseCellLogic->View()) _lastBaseCellLogic->View()->SetColorSate(MatchSate::None);
    _itemData->UnHighlightCell(_lastBaseCellLogic->EntityID());
    _lastBaseCellLogic = nullptr;
}

BackpackItemMgr& BackpackItemView::Items() const { return *Play().ItemMgr(); }

// Its `InitCompAndRegistEvent` comes first.
void BackpackItemView::OnInit() {
    RegistDragEvent();
    Listen(kBackpackDragTypeChangeMsg, &BackpackItemView::OnDragTypeChange);
    Listen(kBackpackItemCellPlaceMsg, &BackpackItemView::OnItemCellPlace);
    Listen(kBackpackItemPlaceMsg, &BackpackItemView::OnItemPlace);
    Listen(kBackpackItemComposeInBagMsg, &BackpackItemView::OnItemCompose);
    levelBgPosition = RectTransform::Of(*Get(kLevelBadge)).AnchoredPosition();
    BindClick(kPrice, &BackpackItemView::OnInfoBtn);
    // The merge effect lives on "icon/effect" (the `uifxBackpackSynItem`).
    particleEffect = FindComponent<ParticlesHelper>("icon/effect");
    if (particleEffect) {
        particleEffect->SetUnscaledTime(true);
        particleEffect->SetAutoHide(true);
        particleEffect->Hide();
    }
}

void BackpackItemView::OnDestroy() {
    for (const auto& cell : _backpackItemCheckCells) cell->Destroy();
    _backpackItemCheckCells.clear();
    UnRegistDragEvent();
    StopConsumeParticle();
    GetNode()->Destroy();
    _data = nullptr;
}

void BackpackItemView::SetItemData(BackpackItem* item) {
    _data = item;
    if (!_data) return;
    InitCheckCells();
    RefreshItemIcon();
    RefreshItemLevel();
    RefreshConsumeItem();
}

void BackpackItemView::InitCheckCells() {
    const auto* shape = _data->GetCheckCellPos();
    if (checkCellsMade_ || !shape || shape->empty()) return;
    checkCellsMade_ = true;
    const int rows = static_cast<int>(shape->size());
    const int cols = static_cast<int>((*shape)[0].size());
    const auto span = [](int count) {
        return static_cast<float>(E::MAX_CELL_WIDTH * count + 2 * E::CELL_PADDING * (count - 1));
    };
    RectTransform::Of(*GetNode()).SetSize({span(cols), span(rows)});
    const float half = E::MAX_CELL_WIDTH / 2.0f;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < static_cast<int>((*shape)[i].size()); ++j) {
            if ((*shape)[i][j] == 0) continue;
            const Ref<Node> copy = Instantiate("grid/checkCell", Get("grid"));
            copy->SetLocalPosition(
                {half + static_cast<float>(E::CELL_STEP * j), -static_cast<float>(E::CELL_STEP * i) - half, 0});
            auto cell = std::make_shared<BackpackItemCheckCell>();
            cell->SetItemData(_data);
            cell->SetParentView(this);
            cell->Init(copy, ResComp());
            _backpackItemCheckCells.push_back(std::move(cell));
        }
    }
}

void BackpackItemView::FitWithin(Vec2 room) {
    const Vec2 size = RectTransform::Of(*GetNode()).Size();
    ScaleTo(std::min({1.0f, room.x / size.x, room.y / size.y}));
}

void BackpackItemView::ScaleTo(float scale) {
    GetNode()->SetLocalScale(Vec3(scale));
    // The level and the price are read rather than measured against the squares, so they keep their size.
    for (const char* label : {kLevelBadge, kPrice}) Get(label)->SetLocalScale(Vec3(1 / scale));
}

void BackpackItemView::RefreshItemIcon() const {
    SetSprite("icon", _data->GetItemIconUrl(), {.hideUntilLoaded = true});
}

void BackpackItemView::RefreshItemLevel() const {
    const int type = _data->GetItemGoodsType();
    const bool hasBadge = type == kSkillGoods || type == kSpecialGoods;
    SetActive(kLevelBadge, hasBadge);
    if (!hasBadge) return;
    // A goods level without a badge offset keeps the badge where the template has it.
    const auto* offset = _data->GetItemGoodsLevelPosition();
    const Vec2 shift = offset ? Vec2(offset->ValueOr(0, 0), offset->ValueOr(1, 0)) : Vec2(0);
    RectTransform::Of(*Get(kLevelBadge)).SetAnchoredPosition(levelBgPosition + shift);
    SetText("icon/levelBg/levelText", Format("Lv.{0}", _data->Level()));
    SetSprite(kLevelBadge, Format(kBadge, _data->Level()), {.hideUntilLoaded = true});
}

void BackpackItemView::RefreshConsumeItem() const {
    const bool locked = _data->IsLock();
    SetActive(kPrice, locked);
    SetColor("icon", locked ? kLockedTint : kFreeTint);
    if (!locked) return;
    // An item is locked only while its goods level has a price; without one there is no price to show.
    if (const auto cost = _data->GetUseComsume()) {
        SetSprite("icon/consume/consumeIcon", cost->propIcon);
        SetText("icon/consume/consumeNum", cost->count);
    }
}

void BackpackItemView::OnItemCompose(int entityId) {
    if (entityId != _ownEntityId || !_data) return;
    RefreshItemIcon();
    RefreshItemLevel();
}

void BackpackItemView::PlayConsumeParticle() const {
    if (!particleEffect) return;
    particleEffect->GetNode()->SetActive(true);
    particleEffect->Play();
}

void BackpackItemView::StopConsumeParticle() const {
    if (particleEffect) particleEffect->Hide();
}

/// The pointer on the plane of the view: the UI is drawn flat, so its screen point keeps the view's depth.
Vec3 BackpackItemView::GetWorldPositionWithDrag(const PointerEvent& pointer) const {
    return {pointer.position, GetNode()->Position().z};
}

bool BackpackItemView::IsCurrent() const { return _data && Items().CurDragItemEntityID == _ownEntityId; }

// A view is made before its item is given (SetItemData); until then its drags, taps and merges do nothing.
void BackpackItemView::OnBeginDrag(const PointerEvent&) {
    if (!_data) return;
    if (_data->IsLock()) return OnInfoBtn();
    if (Items().IsDragging) return;
    Items().IsDragging = true;
    Items().CurDragItemEntityID = _ownEntityId;
    GetNode()->SetAsLastSibling();
    Items().OnBeginDragItem();
}

void BackpackItemView::OnDrag(const PointerEvent& pointer) {
    if (!_data || _data->IsLock() || !IsCurrent()) return;
    GetNode()->SetPosition(GetWorldPositionWithDrag(pointer));
    for (const auto& cell : _backpackItemCheckCells) cell->OnDrag();
    Items().OnDragItem();
}

void BackpackItemView::OnEndDrag(const PointerEvent&) {
    if (!_data || _data->IsLock() || !IsCurrent()) return;
    Items().IsDragging = false;
    for (const auto& cell : _backpackItemCheckCells) cell->OnEndDrag();
    Items().OnEndDragItem();
}

void BackpackItemView::OnItemPlace(bool isOk) {
    if (!IsCurrent()) return;
    if (!isOk) {
        GetNode()->SetParent(Items().itemSpawnNode, true);
        return;
    }
    GetNode()->SetParent(_data->IsCanComposite() ? Items().itemPlaceNode : Items().itemSpawnNode, true);
    GetNode()->SetPosition(GetNode()->Position() - _data->OffSetDrag());
}

void BackpackItemView::OnItemCellPlace(bool isOk) {
    if (isOk || !IsCurrent()) return;
    GetNode()->SetParent(Items().itemSpawnNode, true);
    GetNode()->SetPosition(_data->StartPos());
}

void BackpackItemView::OnDragTypeChange() {
    if (Items().IsDragCell()) {
        if (!IsCurrent()) UnRegistDragEvent();
    } else if (!_eventListener) {
        RegistDragEvent();
    }
}

void BackpackItemView::RegistDragEvent() {
    _eventListener = UIEventListener::Get(GetNode());
    if (!_eventListener) return Log::LogError("UIEventListener is null");
    _eventListener->onBeginDrag.Add(Own<const PointerEvent&>(&BackpackItemView::OnBeginDrag));
    _eventListener->onDrag.Add(Own<const PointerEvent&>(&BackpackItemView::OnDrag));
    _eventListener->onEndDrag.Add(Own<const PointerEvent&>(&BackpackItemView::OnEndDrag));
}

// The emptied listener stays on the node: with no drag handler it hands drags on, as a node without one does, and the
// next RegistDragEvent fills it again.
void BackpackItemView::UnRegistDragEvent() {
    if (!_eventListener) return;
    _eventListener->onBeginDrag.RemoveOwner(this);
    _eventListener->onDrag.RemoveOwner(this);
    _eventListener->onEndDrag.RemoveOwner(this);
    _eventListener = nullptr;
}

void BackpackItemView::OnInfoBtn() {
    if (!_data) return;
    if (_data->IsLock()) return PopConsumeTipWindow();
    const auto* goods = _data->Goods();
    if (!goods || goods->GoodsType == kPieceGoods) return;
    UIManager::OpenWindow(WindowModel::BackpackSynHandBookSingleInfo, {goods, _data->Level()});
}

void BackpackItemView::PopConsumeTipWindow() {
    const auto cost = _data->GetUseComsume();
    // An item is locked only while its goods level has a price, so without one there is nothing to confirm.
    if (!cost) return;
    const int type = _data->GetItemGoodsType();
    const char* text = type == kSkillGoods || type == kSpecialGoods ? "获得该物品?"
                       : type == kPieceGoods                        ? "获得该格子?"
                                                                    : "";
    const CostEntries costs{{cost->propID, cost->count}};
    const int goodsLevelId = _data->GetBackpackGoodLevelID();
    const Action sure{this, [this, cost = *cost, goodsLevelId] {
                          if (!LobbyPlayerDataManager::Instance().CheckIsEnough(cost.propID, cost.count)) {
                              return QuickBuyInBackpackShop(kBuyTicket);
                          }
                          Unlock(goodsLevelId);
                      }};
    UIManager::OpenWindow(WindowModel::CommonConsumSureView, {costs, std::string(text), sure});
}

Task<> BackpackItemView::Unlock(int goodsLevelId) {
    if (!co_await Play().ReqUnlockBackpackItem(goodsLevelId) || IsDestroy() || !_data) co_return;
    _data->SetLockStatu(false);
    RefreshConsumeItem();
}

}  // namespace wk
