#include "growth/equipment/views/equip_detail_view.h"

#include "config/tables/chip_config.h"
#include "config/tables/chip_type.h"
#include "config/tables/equip_base_config.h"
#include "config/tables/equip_level_config.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/read_arg.h"
#include "engine/ui/rect_transform.h"
#include "growth/equipment/lobby_armor_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "growth/equipment/views/armor_panel.h"
#include "lobby/player/func_unlock_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/stash/ctl_stash.pb.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/cost_item.h"

namespace wk {
namespace {

constexpr float kOtherWindowHeight = 1356;

LobbyChipManager& Chips() { return LobbyChipManager::Instance(); }

/// Holds the dialog's frame at a height, or with none lets it fit its content again. The frame stands stretched in its
/// box, so a size set on it directly would follow the box as the box follows the frame.
void HoldFrameHeight(UIElement& view, std::optional<float> height) {
    const Ref<RectTransform> frame = view.Get<RectTransform>("win");
    LayoutRules rules = frame->Rules();
    rules.height.min = height.value_or(SizeRule{}.min);
    rules.height.max = height.value_or(SizeRule{}.max);
    frame->SetRules(rules);
}

/// A whole number, given as one or as its text.
int RequiredInt(const Args& args, size_t index) {
    if (const auto* text = args.Find<std::string>(index)) {
        if (const auto value = ParseInt(*text)) return *value;
    }
    return args.Get<int>(index);
}

}  // namespace

void EquipDetailViewItem::SetData(int chipId) {
    chipId_ = chipId;
    SetActive("empty", chipId < 1);
    SetActive("chip", chipId >= 1);
    const auto* row = chipId >= 1 ? Configs::ChipConfig().Find(chipId) : nullptr;
    if (!row) return;
    SetText("chip/desc", LobbyChipManager::GetChipDesc(row));
    const auto* type = Configs::ChipType().Find(row->ChipType);
    if (!type) return;
    // The three pictures load side by side rather than one after another; the icon stays hidden until it has come.
    SetSprite("chip/icon", type->Icon, {.hideUntilLoaded = true});
    SetSprite("chip/frame", Format(LobbyChipManager::framePicStr, type->Quality));
    SetSprite("bg", ChipConditionHelper::GetChipConditionBgByQuailty(type->Quality));
}

void EquipDetailView::OnInit(const Args& args) {
    group = WindowGroup::Pop;
    // A wrong argument ends the reading there: it and those after it keep what they held.
    try {
        curPackageIndex = RequiredInt(args, 0);
        equipSlotPos_ = RequiredInt(args, 1);
        showLvUpBtns = args.Get<bool>(2);
        openJumpTab = args.GetOr(3, static_cast<int>(None));
    } catch (const std::exception& error) {
        Log::LogException(error);
    }
}

void EquipDetailView::OnLoadComplete() {
    BindClick("mask", &EquipDetailView::CloseSelf);
    BindClick("win/tabs/tabChip", [this] { SelectTab(Chip); });
    BindClick("win/tabs/tabArmor", [this] { SelectTab(Armor); });
    BindClick("win/level/btnLvUp", &EquipDetailView::OnBtnLvUpClick);
    BindClick("win/chipTab/btnTakeOff", &EquipDetailView::OnBtnTakeOffClick);
    BindClick("win/armorTab/btnEnhance", &EquipDetailView::OnBtnQualityClick);
    const Ref<EquipSlotItem> equipSlotItem = GetWidget<EquipSlotItem>("win/slot");
    equipSlotItem->canClickOpenDetail = false;
    equipSlotItem->canLvUp = false;
}

/// Enhancing goes on in its own window; without a worn piece there is nothing to enhance.
void EquipDetailView::OnBtnQualityClick() {
    const auto* armour = LobbyArmorManager::Instance().GetDataBySlot(equipSlotPos_);
    if (!armour) return;
    // The enhance window takes the piece by its id and shows whatever is worn in that piece's slot.
    UIManager::OpenWindow(WindowModel::ArmorEnhanceView, {armour->uniqueid()});
    CloseSelf();
}

void EquipDetailView::OnShow() {
    nowTab = openJumpTab == None ? Chip : openJumpTab;
    // Heard while shown rather than from loading: the other player's window shares the load step and must not follow
    // the player's own stash.
    // Each change redraws the whole window, which finds the slot's entry afresh: a full stash reply replaces the
    // loadouts that an entry kept from an earlier drawing would point into, and may bring the slot a level that a lost
    // reply raised it to, whose price the button must ask.
    for (const auto* event : {&kEquipDataRefresh, &kEquipDataLvRefresh, &kEquipDataSlotRefresh})
        Listen(*event, &EquipDetailView::OnRefresh);
    Listen(kOnItemCountChange, &EquipDetailView::RefreshLevel);
}

void EquipDetailView::OnRefresh() {
    // A re-opened window shows the asked slot, never the one shown before.
    slotData_ = nullptr;
    if (const auto& stash = Chips().equipData) {
        if (const auto* loadout = MapFind(stash->packagemaplist(), curPackageIndex)) {
            const auto& list = loadout->value().list();
            const auto found = std::ranges::find(list, equipSlotPos_, &md::EquipSlotItem::slot);
            if (found != list.end()) slotData_ = &*found;
        }
    }
    const Ref<EquipSlotItem> equipSlotItem = GetWidget<EquipSlotItem>("win/slot");
    // Its level is drawn by SetData just below, so setting the slot need not draw it first.
    equipSlotItem->SetSlot(equipSlotPos_, false);
    // The tile is given the shown loadout rather than the first: it opens no detail here, and so stays true to it.
    equipSlotItem->SetData(slotData_, curPackageIndex, nullptr);
    defenceData = LobbyArmorManager::Instance().GetDataBySlot(equipSlotPos_);
    equipSlotItem->SetArmorData(defenceData);
    RefreshLevel();
    ShowChipRows(slotData_, showLvUpBtns);
    // The piece's lines count the slot's own level as the stash holds it: 0 for a slot without an entry.
    ShowArmour(defenceData, Chips().GetEquipSlotLv(equipSlotPos_));
    SetActive("win/armorTab/btnEnhance",
              showLvUpBtns && static_cast<bool>(FuncUnlockManager::Instance().IsUnlock(EFuncType::Armor)));
    SelectTab(nowTab);
}

void EquipDetailView::ShowSlot(int level) {
    const auto* slot = Configs::EquipBaseConfig().Find(equipSlotPos_);
    SetText("win/textTitle", slot ? slot->NameKey : "");
    SetText("win/level/textLv", level);
}

/// The slot's level, its `nowLv`, read afresh from the stash at each use. A slot without an entry counts as level 1;
/// before the stash it reads 0.
int EquipDetailView::NowLv() const {
    if (!Chips().equipData) return 0;
    const auto* entry = Chips().GetEquipItemData(equipSlotPos_);
    return entry ? entry->level() : 1;
}

void EquipDetailView::RefreshLevel() {
    const int level = NowLv();
    const int maxLevel = Chips().GetEquipSlotMaxLv(equipSlotPos_);
    const bool isMax = level >= maxLevel;
    ShowSlot(level);
    // Without its controls the window is shorter; a re-open with them lets it take its full height again.
    HoldFrameHeight(*this, showLvUpBtns ? std::nullopt : std::optional<float>(kOtherWindowHeight));
    const auto* row = Chips().GetEquipLevelCfg(equipSlotPos_, level);
    const bool offered = showLvUpBtns && !isMax;
    // The next level's price, while the button is offered. A level without a row has no price, so none from an
    // earlier level is left standing.
    costData = offered && row ? row->ConsumeItems : Configs::Array<Configs::Array<int>>{};
    costs_.Show(costData, [](ListItem& cell, const Configs::Array<int>& cost) {
        cell.GetWidget<CostItem>("")->RefreshCost(cost);
    });
    SetActive("win/level/btnLvUp", offered);
    SetActive("win/level/max", showLvUpBtns && isMax);
}

void EquipDetailView::ShowChipRows(const md::EquipSlotItem* slotData, bool openCards) {
    std::vector<int> positions(LobbyChipManager::slotNums, 0);
    for (int i = 0; slotData && i < LobbyChipManager::slotNums && i < slotData->equipitemlist_size(); ++i) {
        positions[i] = slotData->equipitemlist(i);
    }
    mItems.Show(static_cast<int>(positions.size()), [this, positions, openCards](EquipDetailViewItem& cell, int index) {
        const int chip = positions[index];
        cell.SetData(chip);
        cell.BindClick("", [this, &cell, chip, index, openCards] {
            if (!openCards || !Configs::ChipConfig().Contains(chip)) return;
            UIManager::OpenWindow(WindowModel::SlotChipDetailView,
                                  {cell.Get("tipPos")->Position(), curPackageIndex, chip, index});
        });
    });
}

/// Without a piece the own window counts quality 0 and level 1; another player's reads an unlisted piece.
void EquipDetailView::ShowArmour(const md::DefenceData* worn, int slotLevel) {
    const int quality = worn ? worn->quality() : isMine_ ? 0 : LobbyArmorManager::GetQuality(0);
    const int armourLevel = worn || !isMine_ ? LobbyArmorManager::GetLv(worn ? worn->itemid() : 0) : 1;
    SetText("win/armorTab/stats/quality", quality);
    SetText("win/armorTab/stats/level", armourLevel);
    // A bare slot says so above its own lines, as the kit's empty states do, rather than show a block of bare numbers.
    SetActive("win/armorTab/none", worn == nullptr);
    const Ref<ArmorAttrisItem> armorAttrisItem = GetWidget<ArmorAttrisItem>("win/armorTab/attris");
    if (worn) {
        armorAttrisItem->SetData(worn, worn->quality(), slotLevel);
    } else {
        armorAttrisItem->SetData(equipSlotPos_, slotLevel);
    }
}

// Each tab carries its own action: taking the chips out stands with the chips, enhancing and the piece's quality and
// level with the armour.
void EquipDetailView::SelectTab(int tab) {
    nowTab = tab;
    SetActive("win/chipTab", tab == Chip);
    SetActive("win/armorTab", tab == Armor);
    SetActive("win/tabs/tabChip/Select", tab == Chip);
    SetActive("win/tabs/tabArmor/Select", tab == Armor);
}

void EquipDetailView::OnBtnLvUpClick() {
    if (!LobbyPlayerDataManager::Instance().CheckEnoughTip(costData).empty()) {
        LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(costData, Own(&EquipDetailView::CloseSelf));
        return;
    }
    // The slot shown is the one asked for, whatever the loadout holds.
    md::UpgradeEquipment request;
    request.set_equipid(equipSlotPos_);
    Chips().SendLevelUp(request);
}

void EquipDetailView::OnBtnTakeOffClick() {
    Chips().SendUnEquipAllReq(static_cast<md::EQUIP_SLOT_POS>(equipSlotPos_), curPackageIndex);
}

void EquipOtherDetailView::OnInit(const Args& args) {
    group = WindowGroup::Pop;
    isMine_ = false;
    // A missing or empty entry leaves its part empty; one of another type is logged.
    ReadArg(args, 0, equipSlotPos_, true);
    ReadArg(args, 1, slotData);
    ReadArg(args, 2, equipItemDatas);
    ReadArg(args, 3, defenceData);
}

void EquipOtherDetailView::OnLoadComplete() {
    EquipDetailView::OnLoadComplete();
    for (const char* action : {"win/level/costs", "win/level/btnLvUp", "win/level/max", "win/armorTab/btnEnhance",
                               "win/chipTab/btnTakeOff"}) {
        SetActive(action, false);
    }
    // Without its controls the window is shorter.
    HoldFrameHeight(*this, kOtherWindowHeight);
}

// Heard while shown, as the own window's events are: both windows share its load step.
void EquipOtherDetailView::OnShow() { Listen(kEquipDataSlotRefresh, &EquipOtherDetailView::RefreshSlot); }

void EquipOtherDetailView::OnRefresh() {
    nowTab = Chip;
    RefreshSlot();
    SelectTab(nowTab);
}

/// Drawn from what the window was opened with; nothing here is the player's own. The stash event redraws the level
/// block with the rest: drawn from the same snapshot, it shows the same.
void EquipOtherDetailView::RefreshSlot() {
    const auto* level = equipItemDatas ? MapFind(*equipItemDatas, equipSlotPos_) : nullptr;
    nowLv = level ? level->value().level() : 0;
    ShowSlot(nowLv);
    const md::EquipSlotItem* entry = slotData ? &*slotData : nullptr;
    const md::DefenceData* piece = defenceData ? &*defenceData : nullptr;
    ShowChipRows(entry, false);
    ShowArmour(piece, nowLv);
    const Ref<EquipSlotItem> equipSlotItem = GetWidget<EquipSlotItem>("win/slot");
    equipSlotItem->isMine = false;
    equipSlotItem->SetSlot(equipSlotPos_, true);
    equipSlotItem->SetData(entry, 1, equipItemDatas ? &*equipItemDatas : nullptr);
    equipSlotItem->SetArmorData(piece);
}

}  // namespace wk
