#include "growth/equipment/views/armor_enhance_view.h"

#include "config/tables/equip_base_config.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/text/language_manager.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/equipment/views/armor_panel.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/stash/ctl_stash.pb.h"
#include "proto/stash/db_stash.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"

namespace wk {
namespace {

constexpr int kTipsTitle = 1000003;
constexpr int kTipsText = 1000004;

LobbyArmorManager& Armour() { return LobbyArmorManager::Instance(); }

std::string Text(int id) { return LanguageManager::Instance().GetText(id); }

/// The worn pieces, in slot order.
std::vector<const md::DefenceData*> WornPieces() {
    std::vector<const md::DefenceData*> pieces;
    for (const auto& row : Configs::EquipBaseConfig()) {
        if (const auto* piece = Armour().GetDataBySlot(row.ID)) pieces.push_back(piece);
    }
    return pieces;
}

/// A piece's picture, name and level; a null piece shows the empty slot.
void ShowPiece(UIElement& view, const std::string& path, const md::DefenceData* piece, int quality) {
    view.SetActive(path + "/none", piece == nullptr);
    view.SetActive(path + "/item", piece != nullptr);
    if (!piece) return;
    const int shown = LobbyArmorManager::QualityToShowQuality(quality);
    view.SetSprite(path + "/item/frame", Format(LobbyChipManager::framePicStr, shown));
    view.SetSprite(path + "/item/icon", LobbyArmorManager::GetIconPath(piece->itemid()));
    view.SetText(path + "/name", Format(LobbyChipManager::GetQualityColorFormatStr(shown),
                                        Format("{0} {1}阶", LobbyChipManager::GetQualityNameStr(shown),
                                               LobbyArmorManager::GetLv(piece->itemid()))));
}

void ShowCosts(CellList<>& list, const Configs::Array<Configs::Array<int>>& costs) {
    list.Show(costs, [](ListItem& cell, const Configs::Array<int>& cost) {
        if (cost.Count() >= 2) cell.GetWidget<CostItem>("")->RefreshCost(cost);
    });
}

}  // namespace

void ArmorCompareView::OnInit(const Args& args) { uniqueId_ = args.Get<std::string>(0); }

void ArmorCompareView::OnLoadComplete() {
    BindClick("mask", &ArmorCompareView::CloseSelf);
    BindClick("win/btnClose", &ArmorCompareView::CloseSelf);
    BindClick("win/btns/btnEquip", &ArmorCompareView::OnBtnChange);
    BindClick("win/btns/btnEnhance", &ArmorCompareView::OnBtnEnhance);
    BindClick("win/btns/btnResolve", &ArmorCompareView::OnBtnResolve);
    SetGuideNode();
}

void ArmorCompareView::SetGuideNode() {
    GuideManager::Instance().RegistGuideNode(EGuideID::ClickReplaceBtn_50080, Get("win/btns/btnEquip"),
                                             Own([this] { OnBtnChange(); }));
    GuideManager::Instance().TryStartGuide();
}

void ArmorCompareView::OnBtnChange() { Armour().EquipDefenceItemReq(uniqueId_); }

void ArmorCompareView::OnBtnEnhance() {
    CloseSelf();
    UIManager::OpenWindow(WindowModel::ArmorEnhanceView, {uniqueId_});
}

void ArmorCompareView::OnBtnResolve() {
    const md::DefenceData* picked = Armour().GetData(uniqueId_);
    if (!picked) return;
    UIManager::OpenWindow(WindowModel::ArmorSingleResolveView, {*picked});
    CloseSelf();
}

void ArmorCompareView::OnRefresh() {
    const md::DefenceData* picked = Armour().GetData(uniqueId_);
    const md::DefenceData* worn =
        picked ? Armour().GetDataBySlot(LobbyArmorManager::GetSlot(picked->itemid())) : nullptr;
    ShowPiece(*this, "win/worn", worn, worn ? worn->quality() : 1);
    ShowPiece(*this, "win/picked", picked, picked ? picked->quality() : 1);
    GetWidget<ArmorAttrisItem>("win/worn/attris")->SetData(worn, worn ? worn->quality() : 1);
    GetWidget<ArmorAttrisItem>("win/picked/attris")->SetData(picked, picked ? picked->quality() : 1);
    SetActive("win/btns/btnEnhance", picked && Armour().IsEquiped(uniqueId_));
    SetActive("win/btns/btnEquip", picked && !Armour().IsEquiped(uniqueId_));
    SetActive("win/btns/btnResolve", picked && !Armour().IsEquiped(uniqueId_));
}

void ArmorEnhanceView::OnInit(const Args& args) { uniqueId_ = args.GetOr<std::string>(0, ""); }

void ArmorEnhanceView::OnLoadComplete() {
    BindClick("mask", &ArmorEnhanceView::CloseSelf);
    BindClick("win/btnClose", &ArmorEnhanceView::CloseSelf);
    BindClick("win/btnTips", &ArmorEnhanceView::OnBtnTips);
    BindClick("win/btnLeft", &ArmorEnhanceView::OnBtnLeft);
    BindClick("win/btnRight", &ArmorEnhanceView::OnBtnRight);
    BindClick("win/btns/btnEnhance", &ArmorEnhanceView::OnBtnEnhance);
    BindClick("win/btns/btnWash", &ArmorEnhanceView::OnBtnWashing);
}

void ArmorEnhanceView::OnBtnTips() { ViewHelper::ShowCommonDescPopView(Text(kTipsTitle), Text(kTipsText)); }

void ArmorEnhanceView::OnBtnLeft() { Step(-1); }

void ArmorEnhanceView::OnBtnRight() { Step(1); }

void ArmorEnhanceView::OnBtnWashing() { UIManager::OpenWindow(WindowModel::ArmorWashingView, {uniqueId_}); }

void ArmorEnhanceView::OnShow() {
    Listen(kUpgradeDefenceQualityRsp, &ArmorEnhanceView::UpdateView);
    Listen(kOnPurityDefenceItemRsp, &ArmorEnhanceView::UpdateView);
    Listen(kOnItemCountChange, &ArmorEnhanceView::UpdateView);
}

void ArmorEnhanceView::OnRefresh() { UpdateView(); }

void ArmorEnhanceView::UpdateView() {
    const md::DefenceData* piece = UpdateData();
    SetActive("win/empty", piece == nullptr);
    SetActive("win/body", piece != nullptr);
    UpdateArmorItemSlect();
    if (piece) UpdateUI(*piece);
    UpdateBtnStatus();
}

/// A piece that is not worn, or none at all, falls back to the first worn piece or to the empty state.
const md::DefenceData* ArmorEnhanceView::UpdateData() {
    const auto worn = WornPieces();
    const md::DefenceData* piece = Armour().IsEquiped(uniqueId_) ? Armour().GetData(uniqueId_) : nullptr;
    if (!piece && !worn.empty()) piece = worn.front();
    uniqueId_ = piece ? piece->uniqueid() : "";
    return piece;
}

/// The piece now and at the next quality, or alone at the maximum.
void ArmorEnhanceView::UpdateUI(const md::DefenceData& piece) {
    const bool isMax = LobbyArmorManager::GetStrengthenLevIsMax(piece.itemid());
    const int next = isMax ? piece.quality() : piece.quality() + 1;
    UpdateQuality(piece, next);
    UpdateAct(piece, next);
    SetActive("win/body/nextSide", !isMax);
    SetActive("win/body/max", isMax);
    // A piece without attributes has nothing to wash.
    SetActive("win/btns/btnWash", !Armour().GetAttrisShow(&piece, piece.quality()).empty());
    UpdateCost(piece, isMax);
}

void ArmorEnhanceView::UpdateQuality(const md::DefenceData& piece, int next) {
    ShowPiece(*this, "win/body/now", &piece, piece.quality());
    ShowPiece(*this, "win/body/nextSide/next", &piece, next);
}

/// The attack lines and their total, with the attributes, now and at the next quality.
void ArmorEnhanceView::UpdateAct(const md::DefenceData& piece, int next) {
    GetWidget<ArmorAttrisItem>("win/body/now/attris")->SetData(&piece, piece.quality());
    GetWidget<ArmorAttrisItem>("win/body/nextSide/next/attris")->SetData(&piece, next);
}

/// The arrows show only where there is a worn piece to step to.
void ArmorEnhanceView::UpdateBtnStatus() {
    const auto worn = WornPieces();
    const auto at = std::ranges::find(worn, uniqueId_, &md::DefenceData::uniqueid);
    const bool found = at != worn.end();
    SetActive("win/btnLeft", found && at != worn.begin());
    SetActive("win/btnRight", found && at + 1 != worn.end());
}

void ArmorEnhanceView::UpdateCost(const md::DefenceData& piece, bool isMax) {
    ShowCosts(costs_, isMax ? Configs::Array<Configs::Array<int>>{}
                            : LobbyArmorManager::GetStrengthenConsumption(piece.itemid()));
    SetActive("win/btns/btnEnhance", !isMax);
}

void ArmorEnhanceView::UpdateArmorItemSlect() {
    slots_.Show(static_cast<int>(Configs::EquipBaseConfig().size()), [this](ArmorEnhanceViewSlotItem& cell, int index) {
        cell.SetData(Armour().GetDataBySlot(Configs::EquipBaseConfig().begin()[index].ID));
        cell.SetSelect(!cell.UniqId().empty() && cell.UniqId() == uniqueId_);
        cell.onClick = [this](const std::string& id) { OnItemClick(id); };
    });
}

void ArmorEnhanceView::OnItemClick(const std::string& uniqueId) {
    uniqueId_ = uniqueId;
    UpdateView();
}

void ArmorEnhanceViewSlotItem::OnInit() { BindClick("", &ArmorEnhanceViewSlotItem::OnClick); }

void ArmorEnhanceViewSlotItem::SetData(const md::DefenceData* piece) {
    uniqId_ = piece ? piece->uniqueid() : "";
    SetActive("item", piece != nullptr);
    SetActive("RedDot", piece && LobbyArmorManager::CheckCanStrengthen(piece->itemid()));
    if (!piece) return;
    SetSprite("item/frame", Format(LobbyChipManager::framePicStr, LobbyArmorManager::GetShowQuality(piece->itemid())));
    SetSprite("item/icon", LobbyArmorManager::GetIconPath(piece->itemid()));
}

void ArmorEnhanceViewSlotItem::SetSelect(bool selected) { SetActive("Select", selected); }

/// An empty slot has nothing to show.
void ArmorEnhanceViewSlotItem::OnClick() {
    if (uniqId_.empty()) return;
    SetSelect(true);
    if (onClick) onClick(uniqId_);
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
    if (!piece) return;
    const auto costs = LobbyArmorManager::GetStrengthenConsumption(piece->itemid());
    if (!LobbyArmorManager::CheckCanStrengthen(piece->itemid())) {
        LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(costs);
        return;
    }
    Armour().UpgradeDefenceQualityReq(uniqueId_, piece->itemid());
}

void ArmorWashingView::OnInit(const Args& args) {
    uniqueId_ = args.Get<std::string>(0);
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

void ArmorWashingView::OnBtnWashing() {
    const md::DefenceData* piece = Armour().GetData(uniqueId_);
    if (!piece) return;
    const auto costs = LobbyArmorManager::GetWashingConsumption(piece->itemid());
    if (!LobbyPlayerDataManager::Instance().CheckIsEnough(costs)) {
        LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(costs);
        ViewHelper::RecastStoneNoEnoughHandle();
    }
    // The server has the last word on the cost.
    Armour().PurityDefenceItemReq(uniqueId_, false,
                                  Delegate<const md::PurityDefenceItemRsp&>(
                                      this, [this](const md::PurityDefenceItemRsp& reply) { UpdateAttrs(reply); }));
}

/// Keeps the last roll; without one there is nothing to keep.
void ArmorWashingView::OnBtChange() {
    if (!isWashing) return ViewHelper::showTipView("请先进行洗练！");
    Armour().PurityDefenceItemReq(uniqueId_, true,
                                  Delegate<const md::PurityDefenceItemRsp&>(this, [this] { UpdateAttrs(); }));
}

void ArmorWashingView::OnClickCloseBtn() {
    if (!isWashing) return CloseSelf();
    UIManager::OpenWindow(WindowModel::CommonMsgPopView, {std::string("洗练属性未替换，是否确认关闭该弹窗？"),
                                                          Action(Own(&ArmorWashingView::CloseSelf)), Action([] {})});
}

void ArmorWashingView::UpdateAttrs() {
    rolled_.clear();
    isWashing = false;
    ShowColumns();
}

void ArmorWashingView::UpdateAttrs(const md::PurityDefenceItemRsp& reply) {
    rolled_ = LobbyArmorManager::GetAttrisShow(reply.data().itemid(), reply.randomattributemap(),
                                               reply.randomattributevaluemap());
    isWashing = true;
    ShowColumns();
    UpdateCost();
}

void ArmorWashingView::ShowColumns() {
    const md::DefenceData* piece = Armour().GetData(uniqueId_);
    ShowPiece(*this, "win/piece", piece, piece ? piece->quality() : 1);
    SetActive("win/piece/attris", false);
    const std::vector<ArmorAttriLine> current =
        piece ? Armour().GetAttrisShow(piece, piece->quality()) : std::vector<ArmorAttriLine>{};
    // The wash concerns the attributes alone.
    const Ref<ArmorAttrisItem> now = GetWidget<ArmorAttrisItem>("win/now");
    now->RefreshActAttris({});
    now->RefreshExtraAttris(current);
    const Ref<ArmorAttrisItem> rolled = GetWidget<ArmorAttrisItem>("win/rolled");
    rolled->RefreshActAttris({});
    rolled->RefreshExtraAttris(rolled_);
    placeholders_.Show(isWashing ? 0 : static_cast<int>(current.size()), [](ListItem&, int) {});
    SetGrey("win/btns/btnKeep", !isWashing);
}

void ArmorWashingView::UpdateCost() {
    const md::DefenceData* piece = Armour().GetData(uniqueId_);
    ShowCosts(costs_, piece ? LobbyArmorManager::GetWashingConsumption(piece->itemid())
                            : Configs::Array<Configs::Array<int>>{});
}

}  // namespace wk
