#include "growth/equipment/views/armor_enhance_view.h"

#include "config/tables/equip_base_config.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/text/language_manager.h"
#include "engine/ui/selectable.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/equipment/views/armor_panel.h"
#include "growth/equipment/views/equip_slot_item.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "proto/stash/ctl_stash.pb.h"
#include "proto/stash/db_stash.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"

namespace wk {
namespace {

constexpr int kTipsTitle = 1000003;
constexpr int kTipsText = 1000004;
constexpr int kAttrsRows = 3;
constexpr float kDimmedShade = 0.5f;
/// Both windows have two cost widgets: the first pair of a cost goes in the first, the second in the second.
constexpr size_t kCostSlots = 2;
/// The quality names of this window are drawn at twice their pictures' own size.
constexpr float kQualityNameScale = 2;
constexpr const char* kEnhanceLabel = "强化";
constexpr const char* kEnhanceMaxLabel = "已满级";
constexpr const char* kActLine = "攻击+{0}";
constexpr const char* kAttriLine = "{0} +{1}";
constexpr const char* kUnknownAttri = "????";
constexpr const char* kUnknownAttriLine = "???? +??";

LobbyArmorManager& Armour() { return LobbyArmorManager::Instance(); }

std::string Text(int id) { return LanguageManager::Instance().GetText(id); }

/// The slots in the order of their sequence.
const std::vector<const Configs::EquipBaseConfigItem*>& SlotsInOrder() {
    return LobbyChipManager::Instance().sortedEquipSlotsCfgs();
}

/// The worn pieces, in slot order.
std::vector<const md::DefenceData*> WornPieces() {
    std::vector<const md::DefenceData*> pieces;
    for (const auto* row : SlotsInOrder()) {
        if (const auto* piece = Armour().GetDataBySlot(row->ID)) pieces.push_back(piece);
    }
    return pieces;
}

void ShowCosts(CellList<>& list, Configs::Array<Configs::Array<int>> costs) {
    // Any further pair is not shown.
    if (costs.size() > kCostSlots) costs.resize(kCostSlots);
    list.Show(costs, [](ListItem& cell, const Configs::Array<int>& cost) {
        // A cost without its count names nothing to hold, so its cell keeps the template's look.
        if (cost.Count() >= 2) cell.GetWidget<CostItem>("")->RefreshCost(cost);
    });
}

}  // namespace

void ArmorCompareView::OnInit(const Args& args) { uniqueId = args.Get<std::string>(0); }

void ArmorCompareView::OnLoadComplete() {
    BindClick("mask", &ArmorCompareView::CloseSelf);
    BindClick("win/btnEquip", &ArmorCompareView::OnBtnChange);
    BindClick("win/btnEnhance", &ArmorCompareView::OnBtnEnhance);
    BindClick("win/btnResolve", &ArmorCompareView::OnBtnResolve);
    // The armour read again, after a change whose reply was lost, may show the picked piece worn.
    Listen(kOnGetUserDefenceDataRsp, &ArmorCompareView::OnRefresh);
    // A putting on that was refused or lost offers the piece for breaking down again.
    Listen(kOnEquipDefenceItemEnded, &ArmorCompareView::OnRefresh);
    // Both tiles only show the slot: neither opens it nor levels it up.
    for (const char* side : {"win/worn", "win/picked"}) {
        const Ref<EquipSlotItem> tile = GetWidget<EquipSlotItem>(std::string(side) + "/EquipSlotItem");
        tile->canClickOpenDetail = false;
        tile->canLvUp = false;
    }
    SetGuideNode();
}

void ArmorCompareView::SetGuideNode() {
    GuideManager::Instance().RegistGuideNode(EGuideID::ClickReplaceBtn_50080, Get("win/btnEquip"),
                                             Own([this] { OnBtnChange(); }));
    GuideManager::Instance().TryStartGuide();
}

void ArmorCompareView::OnBtnChange() {
    Armour().EquipDefenceItemReq(uniqueId);
    OnRefresh();
}

/// Enhancing concerns the piece worn in the slot, never the picked one.
void ArmorCompareView::OnBtnEnhance() {
    const md::DefenceData* worn = WornPiece();
    // A bare slot has nothing to enhance.
    if (!worn) return;
    // The enhance window takes the piece by its id and reads it afresh from the store.
    const std::string wornId = worn->uniqueid();
    CloseSelf();
    UIManager::OpenWindow(WindowModel::ArmorEnhanceView, {wornId});
}

void ArmorCompareView::OnBtnResolve() {
    const md::DefenceData* picked = Armour().GetData(uniqueId);
    // A piece broken down or replaced meanwhile is no longer there to break down, and a worn one, or one whose putting
    // on is on its way, is not broken down.
    if (!picked || Armour().IsEquiped(uniqueId) || Armour().IsPuttingOn(uniqueId)) return;
    UIManager::OpenWindow(WindowModel::ArmorSingleResolveView, {*picked});
    CloseSelf();
}

int ArmorCompareView::Slot() const {
    const md::DefenceData* picked = Armour().GetData(uniqueId);
    return picked ? LobbyArmorManager::GetSlot(picked->itemid()) : 0;
}

const md::DefenceData* ArmorCompareView::WornPiece() const { return Armour().GetDataBySlot(Slot()); }

/// The same slot, its level and chips on both sides: the worn piece on the left, the picked one on the right. Drawn at
/// each refresh rather than once at load, since the window opened again is given another piece.
void ArmorCompareView::OnRefresh() {
    const int slot = Slot();
    const md::DefenceData* worn = WornPiece();
    const md::DefenceData* picked = Armour().GetData(uniqueId);
    ShowSide("win/worn", slot, worn);
    ShowSide("win/picked", slot, picked);
    // An empty slot has no piece to enhance, so it offers no enhancing.
    SetActive("win/btnEnhance", worn != nullptr);
    // A piece that is gone or worn already can be neither put on nor broken down from here, nor one whose putting on
    // is on its way, which the server would find worn.
    SetActive("win/btnEquip", picked && !Armour().IsEquiped(uniqueId));
    SetActive("win/btnResolve", picked && !Armour().IsEquiped(uniqueId) && !Armour().IsPuttingOn(uniqueId));
}

void ArmorCompareView::ShowSide(const std::string& side, int slot, const md::DefenceData* piece) {
    // A slot that the table lacks keeps the template's title.
    if (const auto* row = Configs::EquipBaseConfig().Find(slot)) SetText(side + "/title", row->NameKey);
    const Ref<EquipSlotItem> tile = GetWidget<EquipSlotItem>(side + "/EquipSlotItem");
    tile->SetSlot(slot, true);
    tile->SetData(LobbyChipManager::Instance().GetEquipSlotItemData(slot), 1, nullptr);
    tile->SetArmorData(piece);
    const Ref<ArmorAttrisItem> attris = GetWidget<ArmorAttrisItem>(side + "/attris");
    // An empty slot shows what its level gives and where enhancing starts.
    if (piece) {
        attris->SetData(piece, piece->quality());
    } else {
        attris->SetData(slot, LobbyChipManager::Instance().GetEquipSlotLv(slot));
    }
}

// Given the piece's id rather than the piece: a copy would go stale once an answer changes the piece, which is read
// afresh from the store instead.
void ArmorEnhanceView::OnInit(const Args& args) { uniqueId_ = args.GetOr<std::string>(0, ""); }

void ArmorEnhanceView::OnLoadComplete() {
    BindClick("win/btnClose", &ArmorEnhanceView::CloseSelf);
    BindClick("win/btnTips", &ArmorEnhanceView::OnBtnTips);
    BindClick("win/btnLeft", &ArmorEnhanceView::OnBtnLeft);
    BindClick("win/btnRight", &ArmorEnhanceView::OnBtnRight);
    BindClick("win/btns/btnEnhance", &ArmorEnhanceView::OnBtnEnhance);
    BindClick("win/btns/btnWash", &ArmorEnhanceView::OnBtnWashing);
    for (int i = 0; i < kAttrsRows; ++i) {
        compareAttrs_.emplace_back(*this, Format("win/compare/attrs/attr{0}", i));
        maxAttrs_.emplace_back(*this, Format("win/max/attrs/attr{0}", i));
    }
}

void ArmorEnhanceView::OnBtnTips() { ViewHelper::ShowCommonDescPopView(Text(kTipsTitle), Text(kTipsText)); }

void ArmorEnhanceView::OnBtnLeft() { Step(-1); }

void ArmorEnhanceView::OnBtnRight() { Step(1); }

void ArmorEnhanceView::OnBtnWashing() {
    // With nothing worn there is no piece to wash.
    if (const md::DefenceData* piece = Armour().GetData(uniqueId_)) {
        UIManager::OpenWindow(WindowModel::ArmorWashingView, {*piece});
    }
}

// Heard from each showing to its hiding, so that a window shown again still follows the answers.
void ArmorEnhanceView::OnShow() {
    Listen(kUpgradeDefenceQualityRsp, &ArmorEnhanceView::UpdateView);
    Listen(kOnGetUserDefenceDataRsp, &ArmorEnhanceView::UpdateView);
    Listen(kOnPurityDefenceItemRsp, &ArmorEnhanceView::UpdateView);
    Listen(kOnItemCountChange, &ArmorEnhanceView::UpdateView);
    Listen(kOnShopPanelOpen, &ArmorEnhanceView::CloseSelf);
}

void ArmorEnhanceView::OnRefresh() { UpdateView(); }

void ArmorEnhanceView::UpdateView() {
    const md::DefenceData* piece = UpdateData();
    // With no piece worn the window would stand blank; it says what it waits for instead.
    SetActive("win/empty", piece == nullptr);
    SetActive("win/item", piece != nullptr);
    if (!piece) {
        SetActive("win/compare", false);
        SetActive("win/max", false);
    }
    SetActive("win/slotName", piece != nullptr);
    UpdateArmorItemSlect();
    if (piece) UpdateUI(*piece);
    UpdateBtnStatus();
}

/// The id only picks the slot: the piece worn there is shown. Without one, the first worn piece or the empty state.
const md::DefenceData* ArmorEnhanceView::UpdateData() {
    const auto worn = WornPieces();
    const md::DefenceData* given = Armour().GetData(uniqueId_);
    const md::DefenceData* piece =
        given ? Armour().GetDataBySlot(LobbyArmorManager::GetSlot(given->itemid())) : nullptr;
    if (!piece && !worn.empty()) piece = worn.front();
    uniqueId_ = piece ? piece->uniqueid() : "";
    return piece;
}

/// The piece now and at the next quality, or alone at the maximum.
void ArmorEnhanceView::UpdateUI(const md::DefenceData& piece) {
    const bool isMax = Armour().GetStrengthenLevIsMax(uniqueId_);
    const std::vector<ArmorAttriLine> current = Armour().GetAttrisShow(&piece, piece.quality());
    SetActive("win/compare", !isMax);
    SetActive("win/max", isMax);
    if (isMax) {
        for (size_t i = 0; i < maxAttrs_.size(); ++i) maxAttrs_[i].SetMax(i < current.size() ? &current[i] : nullptr);
    } else {
        const std::vector<ArmorAttriLine> next = Armour().GetAttrisShow(&piece, piece.quality() + 1);
        for (size_t i = 0; i < compareAttrs_.size(); ++i) {
            compareAttrs_[i].SetCompare(i < current.size() ? &current[i] : nullptr,
                                        i < next.size() ? &next[i] : nullptr);
        }
    }
    // A piece without attributes has nothing to wash.
    SetActive("win/btns/btnWash", !current.empty());
    SetIcon(piece);
    UpdateQuality(piece, isMax);
    UpdateAct(piece, isMax);
    UpdateCost(piece);
    SetText("win/btns/btnEnhance/Text", isMax ? kEnhanceMaxLabel : kEnhanceLabel);
}

ArmorEnhanceView::AttrsItem::AttrsItem(UIElement& view, std::string path) : view_(view), path_(std::move(path)) {}

std::string ArmorEnhanceView::AttrsItem::Line(const std::pair<std::string, int>& line) {
    // A position the next quality opens has neither name nor value yet.
    if (line.first == kUnknownAttri) return kUnknownAttriLine;
    return Format(kAttriLine, line.first, line.second);
}

void ArmorEnhanceView::AttrsItem::SetCompare(const std::pair<std::string, int>* now,
                                             const std::pair<std::string, int>* next) {
    view_.SetActive(path_, next != nullptr);
    if (!next) return;
    view_.SetText(path_ + "/cur", now ? Line(*now) : "");
    view_.SetText(path_ + "/next", Line(*next));
}

void ArmorEnhanceView::AttrsItem::SetMax(const std::pair<std::string, int>* line) {
    view_.SetActive(path_, line != nullptr);
    if (line) view_.SetText(path_ + "/max", Line(*line));
}

/// The slot's picture and name.
void ArmorEnhanceView::SetIcon(const md::DefenceData& piece) {
    const auto* row = Configs::EquipBaseConfig().Find(LobbyArmorManager::GetSlot(piece.itemid()));
    // A slot the table lacks shows no name rather than the last piece's.
    SetText("win/slotName", row ? row->NameKey : "");
    // Framed in the colour of its quality, as the armour cells are, so the rise shows on the picture as well.
    SetSprite("win/item/frame",
              Format(LobbyChipManager::framePicStr, LobbyArmorManager::QualityToShowQuality(piece.quality())));
    SetSprite("win/item/icon", LobbyArmorManager::GetIconPath(piece.itemid()), {.hideUntilLoaded = true});
}

void ArmorEnhanceView::UpdateQuality(const md::DefenceData& piece, bool isMax) {
    const auto show = [this](const std::string& image, int itemId) {
        const std::string path = LobbyArmorManager::GetQualityNameIconPath(itemId);
        // A quality without a name picture hides its image rather than keep the last piece's.
        SetActive(image, !path.empty());
        if (path.empty()) return;
        SetSprite(image, path, {.nativeSize = true, .hideUntilLoaded = true});
        Get(image)->SetLocalScale(kQualityNameScale);
    };
    if (isMax) return show("win/max/qualityName", piece.itemid());
    show("win/compare/now/qualityName", piece.itemid());
    show("win/compare/next/qualityName", piece.itemid() + 1);
}

/// The attack now and at the next quality; 0 when the table has no next row.
void ArmorEnhanceView::UpdateAct(const md::DefenceData& piece, bool isMax) {
    const std::string now = Format(kActLine, Armour().GetAct(uniqueId_));
    if (isMax) return SetText("win/max/act", now);
    SetText("win/compare/now/act", now);
    SetText("win/compare/next/act", Format(kActLine, LobbyArmorManager::GetAct(piece.itemid(), piece.quality() + 1)));
}

/// The arrows show only where there is a worn piece to step to.
void ArmorEnhanceView::UpdateBtnStatus() {
    const auto worn = WornPieces();
    const auto at = std::ranges::find(worn, uniqueId_, &md::DefenceData::uniqueid);
    const bool found = at != worn.end();
    SetActive("win/btnLeft", found && at != worn.begin());
    SetActive("win/btnRight", found && at + 1 != worn.end());
}

// The top is judged by the item here, as the price is the item's.
void ArmorEnhanceView::UpdateCost(const md::DefenceData& piece) {
    const bool isMax = LobbyArmorManager::GetStrengthenLevIsMax(piece.itemid());
    ShowCosts(costs_, isMax ? Configs::Array<Configs::Array<int>>{}
                            : LobbyArmorManager::GetStrengthenConsumption(piece.itemid()));
}

// Also fills the six slot cells (the fill of UpdateData's worn list), one a slot in sequence, so that a bare slot keeps
// its place in the strip.
void ArmorEnhanceView::UpdateArmorItemSlect() {
    slots_.Show(static_cast<int>(SlotsInOrder().size()), [this](ArmorEnhanceViewSlotItem& cell, int index) {
        const int slot = SlotsInOrder()[index]->ID;
        cell.SetData(slot, Armour().GetDataBySlot(slot));
        cell.SetSelect(!cell.UniqId().empty() && cell.UniqId() == uniqueId_);
        cell.onClick = [this](const std::string& id) { OnItemClick(id); };
    });
}

void ArmorEnhanceView::OnItemClick(const std::string& uniqueId) {
    uniqueId_ = uniqueId;
    UpdateView();
}

/// The tile only shows the slot here: a tap picks the piece instead of opening the slot or levelling it up.
void ArmorEnhanceViewSlotItem::OnInit() {
    slotItem_ = GetWidget<EquipSlotItem>("EquipSlotItem");
    slotItem_->canClickOpenDetail = false;
    slotItem_->canLvUp = false;
    BindClick("EquipSlotItem/btn", &ArmorEnhanceViewSlotItem::OnClick);
}

void ArmorEnhanceViewSlotItem::SetData(int slot, const md::DefenceData* piece) {
    uniqId = piece ? piece->uniqueid() : "";
    slotItem_->SetSlot(slot, true);
    slotItem_->SetData(LobbyChipManager::Instance().GetEquipSlotItemData(slot), 1, nullptr);
    slotItem_->SetArmorData(piece);
    SetActive("RedDot", piece && LobbyArmorManager::CheckCanStrengthen(piece->itemid()));
}

void ArmorEnhanceViewSlotItem::SetSelect(bool selected) { SetActive("Select", selected); }

/// An empty slot has nothing to show.
void ArmorEnhanceViewSlotItem::OnClick() {
    if (uniqId.empty()) return;
    SetSelect(true);
    if (onClick) onClick(uniqId);
}

void ArmorEnhanceView::Step(int by) {
    const auto worn = WornPieces();
    if (worn.empty()) return;
    const auto at = std::ranges::find(worn, uniqueId_, &md::DefenceData::uniqueid);
    const int index = at == worn.end() ? 0 : static_cast<int>(at - worn.begin());
    // The arrows stop at the first and the last worn piece.
    const int next = index + by;
    if (next < 0 || next >= static_cast<int>(worn.size())) return;
    uniqueId_ = worn[next]->uniqueid();
    UpdateView();
}

void ArmorEnhanceView::OnBtnEnhance() {
    const md::DefenceData* piece = Armour().GetData(uniqueId_);
    // Nothing worn, or a piece at the top quality, has no enhancement to pay for; its button is hidden then too.
    if (!piece || Armour().GetStrengthenLevIsMax(uniqueId_)) return;
    if (LobbyArmorManager::CheckCanStrengthen(piece->itemid())) {
        return Armour().UpgradeDefenceQualityReq(uniqueId_, piece->itemid());
    }
    LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(
        LobbyArmorManager::GetStrengthenConsumption(piece->itemid()), Own(&ArmorEnhanceView::CloseSelf));
}

// The piece's `UniqueId` is all that is kept of the argument; the piece itself is read afresh (Piece).
void ArmorWashingView::OnInit(const Args& args) {
    uniqueId_ = args.Get<md::DefenceData>(0).uniqueid();
    rolled_.clear();
    isWashing = false;
}

void ArmorWashingView::OnLoadComplete() {
    BindClick("mask", &ArmorWashingView::OnClickCloseBtn);
    BindClick("win/btnClose", &ArmorWashingView::OnClickCloseBtn);
    BindClick("win/btns/btnWash", &ArmorWashingView::OnBtnWashing);
    BindClick("win/btns/btnKeep", &ArmorWashingView::OnBtChange);
    // A wash or a replace answer first resets the result column; a wash's own answer then shows its roll.
    Listen(kOnPurityDefenceItemRsp, [this] { UpdateAttrs(); });
}

void ArmorWashingView::OnRefresh() {
    UpdateAttrs();
    UpdateCost();
}

void ArmorWashingView::OnHide() { isWashing = false; }

/// The `defenceData`: read afresh by its id at every step, so each shows what the last answer stored.
const md::DefenceData* ArmorWashingView::Piece() const { return Armour().GetData(uniqueId_); }

void ArmorWashingView::OnBtnWashing() {
    const md::DefenceData* piece = Piece();
    // A piece gone from the store (broken down meanwhile) has nothing left to wash.
    if (!piece) return;
    // A jump to a source of the short material leaves through this window's close; the server has the last word on
    // the cost, so the request goes out either way.
    LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(
        LobbyArmorManager::GetWashingConsumption(piece->itemid()), Own(&ArmorWashingView::CloseSelf));
    Armour().PurityDefenceItemReq(uniqueId_, false,
                                  Delegate<const md::PurityDefenceItemRsp&>(
                                      this, [this](const md::PurityDefenceItemRsp& reply) { UpdateAttrs(reply); }));
}

/// Keeps the last roll; without one there is nothing to keep.
void ArmorWashingView::OnBtChange() {
    if (!isWashing) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"请先进行洗练！"});
        return;
    }
    Armour().PurityDefenceItemReq(uniqueId_, true,
                                  Delegate<const md::PurityDefenceItemRsp&>(this, [this] { UpdateAttrs(); }));
}

void ArmorWashingView::OnClickCloseBtn() {
    if (!isWashing) return CloseSelf();
    // Cancelling needs no action of its own: the pop-up closes itself on either answer, leaving this window open.
    UIManager::OpenWindow(WindowModel::CommonMsgPopView, {std::string("洗练属性未替换，是否确认关闭该弹窗？"),
                                                          Action(Own(&ArmorWashingView::CloseSelf)), Action([] {})});
}

void ArmorWashingView::UpdateAttrs() {
    rolled_.clear();
    isWashing = false;
    ShowColumns();
}

void ArmorWashingView::UpdateAttrs(const md::PurityDefenceItemRsp& reply) {
    const md::DefenceData* piece = Piece();
    // As for a wash: a roll for a piece no longer held is not shown.
    if (!piece) return;
    rolled_ =
        LobbyArmorManager::GetAttrisShow(piece->itemid(), reply.randomattributemap(), reply.randomattributevaluemap());
    isWashing = true;
    ShowColumns();
    UpdateCost();
}

void ArmorWashingView::ShowColumns() {
    const md::DefenceData* piece = Piece();
    const std::vector<ArmorAttriLine> current =
        piece ? Armour().GetAttrisShow(piece, piece->quality()) : std::vector<ArmorAttriLine>{};
    // The wash concerns the attributes alone. The blocks' lines are the columns' `ArmorWashingView::AttrsShowItem`
    // rows.
    const Ref<ArmorAttrisItem> now = GetWidget<ArmorAttrisItem>("win/now");
    now->RefreshActAttris({});
    now->RefreshExtraAttris(current);
    const Ref<ArmorAttrisItem> rolled = GetWidget<ArmorAttrisItem>("win/rolled");
    rolled->RefreshActAttris({});
    rolled->RefreshExtraAttris(rolled_);
    placeholders_.Show(isWashing ? 0 : static_cast<int>(current.size()), [](ListItem&, int) {});
    // Dimmed while there is no roll to keep.
    const float shade = isWashing ? 1.0f : kDimmedShade;
    Get<Button>("win/btns/btnKeep")->TargetGraphic()->color = Color(shade, shade, shade, 1);
}

void ArmorWashingView::UpdateCost() {
    const md::DefenceData* piece = Piece();
    ShowCosts(costs_, piece ? LobbyArmorManager::GetWashingConsumption(piece->itemid())
                            : Configs::Array<Configs::Array<int>>{});
}

}  // namespace wk
