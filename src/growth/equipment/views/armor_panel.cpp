#include "growth/equipment/views/armor_panel.h"

#include "config/tables/armor_item.h"
#include "config/tables/equip_base_config.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/log/log.h"
#include "engine/ui/image.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "net/session/socket_manager.h"
#include "proto/stash/ctl_stash.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {
namespace {

LobbyArmorManager& Armour() { return LobbyArmorManager::Instance(); }

/// The grid lays its cells out before the guide may point at one.
constexpr float kGuideNodeDelay = 0.5f;
constexpr int kSlotCount = 6;
constexpr const char* kAllSlots = "全部";
constexpr const char* kEnhanceDot = "bottom/btns/btnEnhance/RedDotItem";
constexpr const char* kFilterButton = "bottom/btnSelect";
constexpr const char* kFilterLabel = "bottom/btnSelect/Text";
constexpr const char* kTypeListClose = "bottom/btnClose";

std::string TypePath(int index) { return "bottom/typeList/type" + std::to_string(index); }

}  // namespace

// The cells have no Init of their own (nor has ArmorAttrisItem): the list binds a cell to its clone and the view's
// resource component, the template starts the marks hidden, and no name text is drawn. Nor an OnDestroy: a picture
// that comes after the cell has gone is dropped by the resource component, and the click action ends with the cell.
// Not virtual: each armour cell draws from its own record through a SetData of its own, which calls this one.
void ArmorItemBase::SetData(int itemId) {
    id = itemId;
    const auto* row = Configs::ArmorItem().Find(itemId);
    if (!row) {
        Log::LogError("未配置的id-{0}", itemId);
        return SetEmpty();
    }
    SetText("level", Format("{0}级", row->Level));
    // The icon and the quality name show once their pictures have come, so a reused cell never shows its last item.
    // Of two loads for one image the later wins, which stands for the list of pending loads (taskIds).
    SetSprite("icon", LobbyArmorManager::GetIconPath(itemId), {.hideUntilLoaded = true});
    const std::string qualityName = LobbyArmorManager::GetQualityNameIconPath(itemId);
    ResComp()->ClearSprite(Get<Image>("qualityName"));
    SetActive("qualityName", false);
    // An item without a quality name has no picture to wait for: its image stays hidden, as a failed load leaves it.
    if (showQualityName && !qualityName.empty())
        SetSprite("qualityName", qualityName, {.nativeSize = true, .hideUntilLoaded = true});
    RefreshFrame(LobbyArmorManager::GetShowQuality(itemId));
}

void ArmorItemBase::SetEmpty() {
    SetText("level", "");
    // The quality name goes with the icon, or a reused cell would keep its last item's.
    for (const char* image : {"icon", "qualityName"}) {
        ResComp()->ClearSprite(Get<Image>(image));
        SetActive(image, false);
    }
    RefreshFrame(1);
}

void ArmorItemBase::RefreshFrame(int showQuality) {
    SetSprite("frame", Format(LobbyChipManager::framePicStr, showQuality));
}

void EquipArmorItem::SetData(const md::DefenceData& piece) {
    uniqId = piece.uniqueid();
    ArmorItemBase::SetData(piece.itemid());
    RefreshStatus();
}

// No defenceData copy: the piece is read afresh by its unique id, so the marks follow the seen flag that the
// preview reply sets and a piece gone from the stash shows none.
void EquipArmorItem::RefreshStatus() {
    const md::DefenceData* piece = Armour().GetData(uniqId);
    const bool stronger = showStatus && piece && Armour().CheckHasAttriUp(uniqId);
    SetActive("up", stronger);
    SetActive("new", showStatus && piece && !stronger && !piece->isview());
}

void EquipArmorItem::SetSelectStatus(bool selected) { SetActive("select", selected); }

void EquipArmorItem::SetOnClick(std::function<void()> onClick) {
    onClick_ = std::move(onClick);
    BindClick("", &EquipArmorItem::OnClick);
}

void EquipArmorItem::OnClick() {
    if (!canClick) return;
    if (onClick_) onClick_();
    SendPreview();
}

void EquipArmorItem::SetShowStatus(bool show) {
    showStatus = show;
    RefreshStatus();
}

void EquipArmorItem::SendPreview() {
    const md::DefenceData* piece = Armour().GetData(uniqId);
    if (!piece || piece->isview()) return;
    md::PreviewDefenceItem request;
    request.set_uniqueid(uniqId);
    SocketManager::SendPbMsg<md::CMD_PREVIEW_DEFENCE_ITEM>(
        request, {this, [this](const ReplyOf<md::CMD_PREVIEW_DEFENCE_ITEM>&) { RefreshStatus(); }});
}

namespace {

/// A position that the next quality opens: its attribute and value are not known yet.
constexpr const char* kUnknownLine = "????";
constexpr const char* kUnknownValue = "??";

/// An ArmorAttrisItem's lines, each an AttriItem of a name and a value. The lines follow the entries, so a list longer
/// than the template's lines is shown, and totalled, whole.
void ShowLines(CellList<>& list, const std::vector<ArmorAttriLine>& lines) {
    list.Show(lines, [](ListItem& cell, const ArmorAttriLine& line) {
        cell.SetText("name", line.first);
        cell.SetText("value", line.first == kUnknownLine ? kUnknownValue : Format("+{0}", line.second));
    });
}

}  // namespace

void ArmorAttrisItem::SetData(const md::DefenceData* piece, int quality) {
    const int slot = piece ? LobbyArmorManager::GetSlot(piece->itemid()) : 0;
    SetData(piece, quality, LobbyChipManager::Instance().GetEquipSlotLv(slot));
}

void ArmorAttrisItem::SetData(const md::DefenceData* piece, int quality, int slotLevel) {
    // No piece (the slot is bare): both blocks empty, and so hidden.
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
    // No attack lines (no piece) hides the block rather than showing a bare total of +0.
    SetActive("act", !lines.empty());
    ShowLines(actAttrisItems, lines);
    int total = 0;
    for (const auto& [name, value] : lines) total += value;
    // The total line, its `allActItem`.
    SetText("act/total/value", Format("+{0}", total));
}

void ArmorAttrisItem::RefreshExtraAttris(const std::vector<ArmorAttriLine>& lines) {
    SetActive("extra", !lines.empty());
    ShowLines(extraAttrisItems, lines);
}

void ArmorPanel::OnLoadComplete() {
    EquipTopInfoPanel::OnLoadComplete();
    for (auto& [slot, item] : slotDic) item->inViewName = "ArmorPanel";
    ShowFilterStrip(false);
    for (int index = 1; index <= kSlotCount; ++index) {
        const auto* row = Configs::EquipBaseConfig().Find(index);
        // A slot without a row has no name to filter by, so its button is left as the template has it.
        if (!row) continue;
        SetText(TypePath(index) + "/Text", row->NameKey);
        // The template draws no slot pictures: each button shows its slot's, which the filter then copies.
        SetSprite(TypePath(index) + "/icon", row->Icon);
        BindClick(TypePath(index), [this, index, name = row->NameKey] { OnTypeBtnClick(index, name); });
    }
    for (const char* button : {kFilterButton, kTypeListClose}) {
        BindClick(button, [this] { OnTypeBtnClick(0, kAllSlots); });
    }
    BindClick("bottom/btns/btnEnhance", &ArmorPanel::OnLvUpBtnClick);
    BindClick("bottom/btns/btnResolve", &ArmorPanel::OnDecomposeBtnClick);
    BindRedDot();
    // AddEventListener: listened once, from here to the panel's end, with which the listeners end; so there is no
    // RemoveEventListener step and no `listend` flag to keep.
    ListenToSlots();
    for (const auto* event : {&kOnGetUserDefenceDataRsp, &kUpgradeDefenceQualityRsp, &kOnEquipDefenceItemRsp}) {
        Listen(*event, &ArmorPanel::OnGetUserStashData);
    }
    for (const auto* event : {&kOnDecomposeDefenceItemRsp, &kOnPurityDefenceItemRsp, &kEquipDataStashRefresh,
                              &kPreviewStashItemStatusChange}) {
        Listen(*event, &ArmorPanel::RefreshListView);
    }
    for (const auto* event : {&kEquipDataSlotRefresh, &kEquipPackageSelectChange}) {
        Listen(*event, &ArmorPanel::RefreshAll);
    }
    Listen(kOnItemCountChange, &ArmorPanel::OnItemCountChange);
}

void ArmorPanel::OnShow() {
    Armour().GetUserDefenceDataReq();
    // Drawn at once from the data at hand, so that the guide finds the grid's first piece when its step comes; the
    // reply draws the page again.
    OnGetUserStashData();
}

void ArmorPanel::OnHide() {
    if (isTypeListOpen_) OnTypeBtnClick(0, kAllSlots);
}

// Its red dot ends with the panel, as every element's does: a panel closed before its template came has none to clear.
void ArmorPanel::OnDestroy() { dataList.clear(); }

void ArmorPanel::BindRedDot() { BindRedDot(kEnhanceDot, "equipView_armor_can_up_quality"); }

/// The window starts from the first worn piece, or says that nothing is worn.
void ArmorPanel::OnLvUpBtnClick() { UIManager::OpenWindow(WindowModel::ArmorEnhanceView); }

void ArmorPanel::OnDecomposeBtnClick() {
    if (Armour().GetCanDecomposeList().empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"暂无可分解防具"});
        return;
    }
    UIManager::OpenWindow(WindowModel::ArmorResolveView);
}

// The compare window is given the piece's id rather than the cell, which the grid may hand to another piece meanwhile.
void ArmorPanel::OnItemClick(const EquipArmorItem& cell) {
    UIManager::OpenWindow(WindowModel::ArmorCompareView, {cell.UniqId()});
}

void ArmorPanel::OnItemCountChange(int itemId, int) {
    if (Configs::ArmorItem().Contains(itemId)) Armour().GetUserDefenceDataReq();
}

/// Once the grid has settled, its first piece is where the guide has the player tap.
void ArmorPanel::SetGuideNode() {
    StartTimer(kGuideNodeDelay, [this] {
        const auto cells = grid_.Cells();
        const auto first = std::ranges::find(cells, 0, [](const Ref<EquipArmorItem>& cell) { return cell->Index(); });
        if (first != cells.end()) {
            GuideManager::Instance().RegistGuideNode(EGuideID::ClickFirstArmorBtn_50070, (*first)->Get(""),
                                                     Own([cell = *first] {
                                                         if (cell) cell->OnClick();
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
    Guarded([this] {
        RefreshAvatar();
        RefreshSlots();
        // This page shows the loadout's ultimate slots too, which unfilled would stand empty beside the worn chips; for
        // that reason the base's OnEquipDataLvRefresh redraws them along with RefreshSlots.
        RefreshSuperChipSlot();
        RefreshListView();
    });
    SetGuideNode();
}

void ArmorPanel::RefreshListView() {
    RefreshPageListData();
    SetActive("bottom/empty", dataList.empty());
    columns_.Fit();
    grid_.Show(dataList, [this](EquipArmorItem& cell, const md::DefenceData* piece) {
        cell.SetData(*piece);
        cell.SetOnClick([this, &cell] { OnItemClick(cell); });
    });
}

void ArmorPanel::RefreshPageListData() {
    dataList.clear();
    if (!Armour().data) return;
    for (const auto& entry : Armour().data->defenceitemmap()) {
        const md::DefenceData& piece = entry.value();
        const auto* row = Configs::ArmorItem().Find(piece.itemid());
        const bool matches = curSelectSlotType == 0 || (row && row->EquipBaseID == curSelectSlotType);
        if (matches && !Armour().IsEquiped(piece.uniqueid())) dataList.push_back(&piece);
    }
    std::ranges::stable_sort(dataList, std::greater(), [](const md::DefenceData* piece) { return OrderKey(*piece); });
}

double ArmorPanel::OrderKey(const md::DefenceData& piece) {
    const auto* row = Configs::ArmorItem().Find(piece.itemid());
    if (!row) return 0;
    const int position = LobbyChipManager::Instance().ChipTypeToSlotPosIndex(row->EquipBaseID);
    return row->Level * 1e6 + row->Quality * 1e4 + (100 - position) * 100.0 + (90 - piece.itemid() / 1e7);
}

void ArmorPanel::OnTypeBtnClick(int index, const std::string& name) {
    if (!isTypeListOpen_) {
        if (index != 0) return;
        isTypeListOpen_ = true;
        SetText(kFilterLabel, name);
        ShowFilterPicture("");
        ShowFilterStrip(true);
        return;
    }
    isTypeListOpen_ = false;
    curSelectSlotType = std::min(index, kSlotCount);
    RefreshListView();
    // The slot's icon from its row, the one its button shows, so the pressed button need not be passed.
    const auto* slot = index > 0 ? Configs::EquipBaseConfig().Find(index) : nullptr;
    ShowFilterPicture(slot ? slot->Icon : "");
    SetText(kFilterLabel, name);
    ShowFilterStrip(false);
}

}  // namespace wk
