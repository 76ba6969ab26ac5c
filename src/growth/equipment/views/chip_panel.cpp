#include "growth/equipment/views/chip_panel.h"

#include "config/tables/chip_config.h"
#include "config/tables/chip_type.h"
#include "config/tables/equip_base_config.h"
#include "config/tables/subscript_type.h"
#include "core/format.h"
#include "core/red_dot/red_dot_manager.h"
#include "growth/equipment/chip_enum.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/equipment/views/equip_level_up_view.h"
#include "growth/equipment/views/equip_slot_item.h"
#include "lobby/guide/guide_ids.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "net/session/socket_manager.h"
#include "proto/stash/ctl_stash.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/prop_desc_data.h"

namespace wk {
namespace {

constexpr int kTypeCount = 9;
constexpr const char* kAllChips = "全部";
constexpr const char* kLevelUpAllDot = "equipView_can_autoLvUpEquip";
constexpr const char* kComposeDot = "bottom/btns/btnCompose/RedDotItem";
constexpr const char* kLevelUpAllDotMarker = "bottom/btns/btnLvUp/RedDotItem";

LobbyChipManager& Chips() { return LobbyChipManager::Instance(); }

std::string TypePath(int index) { return "bottom/typeList/type" + std::to_string(index); }

/// A kind of chip is pictured by its chip of the lowest quality.
std::string KindPicture(int kind) {
    const Configs::ChipTypeItem* lowest = nullptr;
    for (const auto& row : Configs::ChipType()) {
        if (LobbyChipManager::ChipTypeToSuperChipIDPrefix(row.ChipType) != kind) continue;
        if (!lowest || row.Quality < lowest->Quality) lowest = &row;
    }
    return lowest ? lowest->Icon : "";
}

bool IsWornBy(const md::StashItemData& chip, int package) {
    if (ChipConditionHelper::IsSuperChip(chip.itemid())) return Chips().IsEquipUltimateChipById(chip.itemid(), package);
    return std::ranges::count(chip.packageid(), package) > 0;
}

/// Quality first, then ultimate chips, then slots in order, then lower ids.
double Order(const md::StashItemData& chip) {
    const auto* row = Configs::ChipConfig().Find(chip.itemid());
    const auto* type = row ? Configs::ChipType().Find(row->ChipType) : nullptr;
    if (!type) return 0;
    return type->Quality * 1e6 + (100 - Chips().ChipTypeToSlotPosIndex(row->ChipType)) * 1e5 + 9e4 -
           chip.itemid() / 1e8;
}

}  // namespace

void ChipPanelItem::OnInit() {
    BindClick("btn", &ChipPanelItem::OnClick);
    SetText("btn/count", "");
    SetActive("btn/corner", false);
}

void ChipPanelItem::SetData(const md::StashItemData& data, int package) {
    itemId_ = data.itemid();
    isViewed_ = data.isviewed();
    packageIndex = package;
    // Drawing a cell starts it afresh: a chip without a table row must not keep the last chip's corner mark.
    SetActive("btn/corner", false);
    const bool super = ChipConditionHelper::IsSuperChip(itemId_);
    bool elsewhere = false;
    for (int other = 1; other <= 3; ++other) {
        if (other != packageIndex && IsWornBy(data, other)) elsewhere = true;
    }
    SetText("btn/count", IsWornBy(data, packageIndex) ? data.num() - 1 : data.num());
    SetActive("btn/new", !data.isviewed() && !elsewhere);
    SetActive("btn/lock", data.islock());
    SetActive("btn/worn", elsewhere);
    const auto* row = Configs::ChipConfig().Find(itemId_);
    const auto* type = row ? Configs::ChipType().Find(row->ChipType) : nullptr;
    if (!type) return;
    SetSprite("btn/frame", Format(LobbyChipManager::framePicStr, type->Quality));
    if (const auto* corner = row->SubscriptType > 0 ? Configs::SubscriptType().Find(row->SubscriptType) : nullptr) {
        SetSprite("btn/corner", corner->Icon);
        SetActive("btn/corner", true);
    }
    SetSprite("btn/icon", type->Icon);
    const int slot = Chips().ChipTypeToSlotPos(row->ChipType);
    const auto* slotRow = Configs::EquipBaseConfig().Find(slot);
    // An ultimate chip has no slot row, and a reused cell must not keep the last chip's tag.
    SetActive("btn/tag", slotRow != nullptr);
    if (slotRow) SetSprite("btn/tag", slotRow->SelectIcon);
    const auto position = static_cast<md::EQUIP_SLOT_POS>(slot);
    const bool noBetter = super ? Chips().CheckEquipUltimateTypeIsSame(itemId_)
                                : Chips().CheckEquipTypeIsSame(itemId_, position, row->ChipType);
    SetActive("btn/grey", noBetter);
    SetActive("btn/up", Chips().CheckIsCanEquipUp(itemId_, position, row->ChipType));
}

void ChipPanelItem::OnClick() {
    if (itemId_ == 0) return;
    const Vec3 tip = Get("tipPos")->Position();
    if (const auto* row = Configs::ChipConfig().Find(itemId_)) {
        if (!LobbyChipManager::IsSuperChip(row->ChipType)) {
            UIManager::OpenWindow(WindowModel::ChipDetailView, {tip, packageIndex, itemId_});
        } else {
            UIManager::OpenWindow(
                WindowModel::SuperChipDetailView,
                {SuperChipDetailViewParam{.chipId = itemId_, .packageId = packageIndex, .tipPos = tip}});
        }
    }
    if (!isViewed_) {
        md::PreviewStashItem request;
        request.set_itemid(itemId_);
        SocketManager::SendPbMsg<md::CMD_PREVIEW_STASH_ITEM>(request);
    }
}

void ChipPanel::OnLoadComplete() {
    EquipTopInfoPanel::OnLoadComplete();
    for (auto& [slot, item] : slotDic) item->inViewName = "ChipPanel";
    ShowFilterStrip(false);
    for (int index = 1; index <= kTypeCount; ++index) {
        const auto* slot = Configs::EquipBaseConfig().Find(index);
        const std::string name = index <= 6 ? (slot ? slot->NameKey : "") : ChipEnum::superChipTypeToName(index);
        SetText(TypePath(index) + "/Text", name);
        // The template draws no kind pictures: each button shows its kind's chip, which the filter then copies.
        SetSprite(TypePath(index) + "/icon", KindPicture(index));
        BindClick(TypePath(index), [this, index, name] { OnTypeBtnClick(index, name); });
    }
    for (const char* button : {"bottom/btnSelect", "bottom/btnClose"}) {
        BindClick(button, [this] { OnTypeBtnClick(0, kAllChips); });
    }
    BindClick("bottom/btns/btnLvUp", &ChipPanel::OnLvUpBtnClick);
    BindClick("bottom/btns/btnCompose", &ChipPanel::OnComposeBtnClick);
    bindRedDot();
    GuideManager::Instance().RegistGuideNode(EGuideID::ClickAutoLvUpBtn_50020, Get("bottom/btns/btnLvUp"),
                                             Own([this] { OnLvUpBtnClick(); }));
    GuideManager::Instance().TryStartGuide();
}

/// The level-up-all button shows the sum of the slots' dots that the slot tiles keep.
void ChipPanel::bindRedDot() {
    BindRedDot(kComposeDot, "equipView_can_comPose");
    BindRedDot(kLevelUpAllDotMarker, kLevelUpAllDot);
    for (int slot = 0; slot < static_cast<int>(std::size(kEquipSlotNames)); ++slot)
        RedDotManager::registerWithChild(kLevelUpAllDot, EquipSlotRedDotKey(slot));
}

// No OnDestroy: its red dots end with the panel, as every element's do, and a panel closed before its template came
// (as a battle's start closes one still loading) has none to clear.

// Heard from each showing to its hiding, with which the listeners end: there is no `listend` flag to keep.
void ChipPanel::OnShow() {
    ListenToSlots();
    Listen(kEquipDataRefresh, &ChipPanel::OnGetUserStashData);
    for (const auto* event : {&kEquipDataSlotRefresh, &kEquipPackageSelectChange, &kEquipDataUltimateChipRefresh}) {
        Listen(*event, &ChipPanel::RefreshAll);
    }
    for (const auto* event : {&kEquipDataStashRefresh, &kStashItemLockStatusChange, &kPreviewStashItemStatusChange}) {
        Listen(*event, &ChipPanel::RefreshListView);
    }
    for (const auto* event : {&kOnGetUserDefenceDataRsp, &kUpgradeDefenceQualityRsp, &kOnEquipDefenceItemRsp,
                              &kOnDecomposeDefenceItemRsp, &kOnPurityDefenceItemRsp}) {
        Listen(*event, [this] {
            RefreshSlots();
            RefreshSuperChipSlot();
        });
    }
    Chips().GetUserStashReq();
    CombatEffectDetailManager::Instance().GetFightValueData();
    // Drawn at once from the stash at hand: the grid builds its cells a frame later, and the reply's refresh must
    // find the first one to point the guide at, or the guide waits for ever.
    OnGetUserStashData();
}

void ChipPanel::OnHide() {
    if (isTypeListOpen_) OnTypeBtnClick(0, kAllChips);
}

void ChipPanel::OnGetUserStashData() {
    EquipTopInfoPanel::OnGetUserStashData();
    RefreshAll();
}

void ChipPanel::ChangeSelectPage(int index) {
    EquipTopInfoPanel::ChangeSelectPage(index);
    RefreshListView();
}

void ChipPanel::RefreshAll() {
    Guarded([this] {
        RefreshAvatar();
        RefreshSlots();
        // RefreshListView ends with RefreshSuperChipSlot, so the ultimate slots are drawn once, after the list.
        RefreshListView();
        SetGuideNode();
    });
}

/// The first chip of the grid is where the guide has the player tap.
void ChipPanel::SetGuideNode() {
    const auto cells = grid_.Cells();
    const auto first = std::ranges::find(cells, 0, [](const Ref<ChipPanelItem>& cell) { return cell->Index(); });
    if (first != cells.end()) {
        const Ref<Node> button = (*first)->Get("btn");
        const Action press = Own([cell = *first] {
            // The grid may have recycled the cell away before the guide presses it.
            if (cell) cell->OnClick();
        });
        GuideManager::Instance().RegistGuideNode(EGuideID::ClickFirstChip_50040, button, press);
        GuideManager::Instance().RegistGuideNode(EGuideID::EParentGuideID_65020, button, press);
    }
    GuideManager::Instance().TryStartGuide();
}

void ChipPanel::RefreshListView() {
    RefreshPageListData();
    grid_.Show(static_cast<int>(nowPackageList.size()),
               [this](ChipPanelItem& cell, int index) { ListViewUpdateFunc(index, cell); });
    SetActive("bottom/empty", nowPackageList.empty());
    RefreshSuperChipSlot();
}

void ChipPanel::ListViewUpdateFunc(int index, ChipPanelItem& cell) {
    if (index < static_cast<int>(nowPackageList.size())) cell.SetData(*nowPackageList[index], curSelectPackage);
}

/// The chips with a copy not worn in the shown loadout, of the chosen kind, in the page's order. The list points into
/// the stash, so it empties with it at a return to login.
void ChipPanel::RefreshPageListData() {
    nowPackageList.clear();
    const auto& stash = Chips().equipData;
    if (!stash) return;
    for (const auto& entry : stash->stashitemmap()) {
        const md::StashItemData& chip = entry.value();
        if (IsWornBy(chip, curSelectPackage) && chip.num() < 2) continue;
        const auto* row = Configs::ChipConfig().Find(chip.itemid());
        if (curSelectSlotType != 0 &&
            (!row || (Chips().ChipTypeToSlotPos(row->ChipType) != curSelectSlotType &&
                      LobbyChipManager::ChipTypeToSuperChipIDPrefix(row->ChipType) != curSelectSlotType))) {
            continue;
        }
        nowPackageList.push_back(&chip);
    }
    std::ranges::stable_sort(nowPackageList, std::greater(), [](const auto* chip) { return Order(*chip); });
}

void ChipPanel::OnTypeBtnClick(int index, const std::string& typeName) {
    if (!isTypeListOpen_) {
        if (index != 0) return;
        isTypeListOpen_ = true;
        ShowFilterStrip(true);
        ShowFilterPicture("");
        SetText("bottom/btnSelect/Text", typeName);
        return;
    }
    isTypeListOpen_ = false;
    curSelectSlotType = std::min(index, kTypeCount);
    // The kind's picture, the one its button shows, so the pressed button need not be passed.
    ShowFilterPicture(curSelectSlotType > 0 ? KindPicture(curSelectSlotType) : "");
    SetText("bottom/btnSelect/Text", typeName);
    ShowFilterStrip(false);
    RefreshListView();
}

void ChipPanel::OnLvUpBtnClick() {
    std::vector<EquipLevelUpViewBeforeData> before;
    for (const auto& row : Configs::EquipBaseConfig()) before.push_back({row.ID, Chips().GetEquipSlotLv(row.ID)});
    const int attackBefore = Chips().GetPlayerNowAct();
    md::UpgradeEquipment request;
    request.set_isall(true);
    Chips().SendLevelUp(request, [attackBefore, before](const ReplyOf<md::CMD_UPGRADE_EQUIPMENT>& reply) {
        if (reply) UIManager::OpenWindow(WindowModel::EquipLevelUpView, {attackBefore, before});
    });
}

void ChipPanel::OnComposeBtnClick() {
    if (Chips().GetCanComposeList().empty()) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"暂无芯片可用于合成"});
        return;
    }
    UIManager::OpenWindow(WindowModel::EquipComposeView);
}

}  // namespace wk
