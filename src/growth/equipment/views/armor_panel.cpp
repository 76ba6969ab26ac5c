#include "growth/equipment/views/armor_panel.h"

#include "config/tables/armor_item.h"
#include "config/tables/equip_base_config.h"
#include "core/format.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "net/session/socket_manager.h"
#include "proto/stash/ctl_stash.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

LobbyArmorManager& Armour() { return LobbyArmorManager::Instance(); }

/// The grid lays its cells out before the guide may point at one.
constexpr float kGuideNodeDelay = 0.5f;

}  // namespace

void EquipArmorItem::SetData(const md::DefenceData& piece) {
    uniqId_ = piece.uniqueid();
    SetSprite("icon", LobbyArmorManager::GetIconPath(piece.itemid()));
    SetText("level", Format("{0}阶", LobbyArmorManager::GetLv(piece.itemid())));
    RefreshFrame(LobbyArmorManager::GetShowQuality(piece.itemid()));
    RefreshStatus();
}

void EquipArmorItem::RefreshFrame(int showQuality) {
    SetSprite("frame", Format(LobbyChipManager::framePicStr, showQuality));
}

void EquipArmorItem::RefreshStatus() {
    const md::DefenceData* piece = Armour().GetData(uniqId_);
    const bool stronger = showStatus_ && piece && Armour().CheckHasAttriUp(uniqId_);
    SetActive("up", stronger);
    SetActive("new", showStatus_ && piece && !stronger && !piece->isview());
}

void EquipArmorItem::SetSelectStatus(bool selected) { SetActive("select", selected); }

void EquipArmorItem::SetOnClick(std::function<void()> onClick) {
    onClick_ = std::move(onClick);
    BindClick("", &EquipArmorItem::Press);
}

void EquipArmorItem::Press() {
    if (onClick_) onClick_();
    OnClick();
}

void EquipArmorItem::OnClick() {
    const md::DefenceData* piece = Armour().GetData(uniqId_);
    if (!piece || piece->isview()) return;
    md::PreviewDefenceItem request;
    request.set_uniqueid(uniqId_);
    SocketManager::SendPbMsg<md::CMD_PREVIEW_DEFENCE_ITEM>(
        request, {this, [this](const ReplyOf<md::CMD_PREVIEW_DEFENCE_ITEM>&) { RefreshStatus(); }});
}

namespace {

void ShowLines(CellList<>& list, const std::vector<ArmorAttriLine>& lines) {
    list.Show(lines, [](ListItem& cell, const ArmorAttriLine& line) {
        cell.SetText("name", line.first);
        cell.SetText("value", line.first == "????" ? "????" : Format("+{0}", line.second));
    });
}

}  // namespace

void ArmorAttrisItem::SetData(const md::DefenceData* piece, int quality) {
    const int slot = piece ? LobbyArmorManager::GetSlot(piece->itemid()) : 0;
    SetData(piece, quality, LobbyChipManager::Instance().GetEquipSlotLv(slot));
}

void ArmorAttrisItem::SetData(const md::DefenceData* piece, int quality, int slotLevel) {
    if (!piece) {
        RefreshActAttris({});
        RefreshExtraAttris({});
        return;
    }
    RefreshActAttris(LobbyArmorManager::GetActDetailShow(piece->itemid(), quality, slotLevel));
    RefreshExtraAttris(Armour().GetAttrisShow(piece, quality));
}

void ArmorAttrisItem::SetData(int slot, int slotLevel) {
    // The enhancement line of a slot without armour shows what the first enhancement gives.
    constexpr int kEnhanceStart = 10;
    RefreshActAttris(
        {{LobbyArmorManager::kEnhanceLine, kEnhanceStart},
         {LobbyArmorManager::kSlotLevelLine, LobbyChipManager::Instance().GetEquipSlotAct(slotLevel, slot)}});
    RefreshExtraAttris({});
}

void ArmorAttrisItem::RefreshActAttris(const std::vector<ArmorAttriLine>& lines) {
    SetActive("act", !lines.empty());
    ShowLines(actAttrisItems_, lines);
    int total = 0;
    for (const auto& [name, value] : lines) total += value;
    SetText("act/total/value", Format("+{0}", total));
}

void ArmorAttrisItem::RefreshExtraAttris(const std::vector<ArmorAttriLine>& lines) {
    SetActive("extra", !lines.empty());
    ShowLines(extraAttrisItems_, lines);
}

void ArmorPanel::OnLoadComplete() {
    EquipTopInfoPanel::OnLoadComplete();
    for (auto& [slot, item] : slotDic) item->inViewName = "ArmorPanel";
    BindClick("bottom/btns/btnEnhance", &ArmorPanel::OnLvUpBtnClick);
    BindRedDot("bottom/btns/btnEnhance/RedDotItem", "equipView_armor_can_up_quality");
    BindClick("bottom/btns/btnResolve", &ArmorPanel::OnDecomposeBtnClick);
}

/// Enhancement starts from the first worn piece.
void ArmorPanel::OnLvUpBtnClick() {
    const md::DefenceData* first = nullptr;
    for (const auto& row : Configs::EquipBaseConfig()) {
        if (!first) first = Armour().GetDataBySlot(row.ID);
    }
    if (!first) return ViewHelper::showTipView("暂无已穿戴的护甲");
    UIManager::OpenWindow(WindowModel::ArmorEnhanceView, {first->uniqueid()});
}

void ArmorPanel::OnDecomposeBtnClick() {
    if (Armour().GetCanDecomposeList().empty()) return ViewHelper::showTipView("暂无可分解防具");
    UIManager::OpenWindow(WindowModel::ArmorResolveView);
}

void ArmorPanel::OnShow() {
    ListenToSlots();
    for (const auto* event : {&kOnGetUserDefenceDataRsp, &kUpgradeDefenceQualityRsp, &kOnEquipDefenceItemRsp,
                              &kEquipDataSlotRefresh, &kEquipPackageSelectChange}) {
        Listen(*event, &ArmorPanel::OnGetUserStashData);
    }
    for (const auto* event : {&kOnDecomposeDefenceItemRsp, &kOnPurityDefenceItemRsp, &kEquipDataStashRefresh}) {
        Listen(*event, &ArmorPanel::RefreshList);
    }
    Armour().GetUserDefenceDataReq();
    OnGetUserStashData();
    SetGuideNode();
}

/// Once the grid has settled, its first piece is where the guide has the player tap.
void ArmorPanel::SetGuideNode() {
    StartTimer(kGuideNodeDelay, [this] {
        const auto cells = grid_.Cells();
        const auto first = std::ranges::find(cells, 0, [](const Ref<EquipArmorItem>& cell) { return cell->Index(); });
        if (first != cells.end()) {
            GuideManager::Instance().RegistGuideNode(EGuideID::ClickFirstArmorBtn_50070, (*first)->Get(""),
                                                     Own([cell = *first] {
                                                         if (cell) cell->Press();
                                                     }));
        }
        GuideManager::Instance().TryStartGuide(true);
    });
}

void ArmorPanel::OnGetUserStashData() {
    EquipTopInfoPanel::OnGetUserStashData();
    RefreshAll();
}

void ArmorPanel::RefreshAll() {
    RefreshAvatar();
    RefreshSlots();
    RefreshSuperChipSlot();
    RefreshList();
}

void ArmorPanel::RefreshList() {
    std::vector<int> slots{0};
    for (const auto& row : Configs::EquipBaseConfig()) slots.push_back(row.ID);
    filters_.Show(slots, [this](ListItem& cell, int slot) {
        const auto* row = Configs::EquipBaseConfig().Find(slot);
        cell.SetText("Text", row ? row->NameKey : "全部");
        cell.SetActive("Select", slot == curSelectSlotType);
        cell.BindClick("", [this, slot] {
            curSelectSlotType = slot;
            RefreshList();
        });
    });
    ArmorPieces pieces = Armour().GetCanDecomposeList();
    std::erase_if(pieces, [this](const md::DefenceData* piece) {
        return curSelectSlotType != 0 && LobbyArmorManager::GetSlot(piece->itemid()) != curSelectSlotType;
    });
    // Stronger first: quality, then level.
    std::ranges::stable_sort(pieces, std::greater(),
                             [](const md::DefenceData* piece) { return LobbyArmorManager::GetAct(piece); });
    grid_.Show(pieces, [](EquipArmorItem& cell, const md::DefenceData* piece) {
        cell.SetData(*piece);
        cell.SetOnClick(
            [uniqueId = piece->uniqueid()] { UIManager::OpenWindow(WindowModel::ArmorCompareView, {uniqueId}); });
    });
    SetActive("bottom/empty", pieces.empty());
}

}  // namespace wk
