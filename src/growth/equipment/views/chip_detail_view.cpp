#include "growth/equipment/views/chip_detail_view.h"

#include <algorithm>

#include "config/tables/chip_config.h"
#include "config/tables/chip_type.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/sound/sound_manager.h"
#include "engine/render/screen.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/guide/guide_manager.h"
#include "net/session/socket_manager.h"
#include "proto/stash/ctl_stash.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kEquipSound = 20004;

/// The card's ClickEventPenetration: a tap on the backdrop closes the card and then reaches everything that lay beneath
/// it, topmost first, such as another chip of the page. The shared control looks beneath only after its action, when
/// the closed card's backdrop no longer answers the hit test, so what is beneath is found here before the card goes.
class ClosingBackdrop final : public Widget, public ClickHandler {
public:
    void OnPointerClick(const PointerEvent& event) override {
        std::vector<Ref<Node>> beneath;
        for (const Ref<Node>& hit : EventSystem::RaycastAll(event.position)) {
            if (!hit || hit->IsChildOf(card)) continue;
            const Ref<Node> handler = EventSystem::FindHandler(hit, PointerAction::Click);
            if (handler && std::ranges::count(beneath, handler) == 0) beneath.push_back(handler);
        }
        onClick();
        for (const Ref<Node>& handler : beneath) {
            if (handler) EventSystem::Execute(handler, PointerAction::Click, event);
        }
    }

    Ref<Node> card;
    Action onClick;
};
constexpr int kLowestWashQuality = 5;

LobbyChipManager& Chips() { return LobbyChipManager::Instance(); }

void SendLock(int chipId, bool lock) {
    md::ChangeStashItemLockStatus request;
    request.set_itemid(chipId);
    request.set_islock(lock);
    SocketManager::SendPbMsg<md::CMD_CHANGE_STASH_ITEM_LOCK_STATUS>(request);
}

}  // namespace

// The card's `stashItemData`, read afresh at each use rather than kept, so that a lock change shows at once.
const md::StashItemData* ChipCard::StashItem() const { return Chips().GetStashItem(chipId); }

void ChipCard::BindLockButtons(const std::string& prefix) {
    BindClick(prefix + "btnLock", &ChipCard::OnBtnLockClick);
    BindClick(prefix + "btnUnLock", &ChipCard::OnBtnUnLockClick);
}

void ChipCard::RefreshLockButtons(const std::string& prefix, bool shown) const {
    const md::StashItemData* held = StashItem();
    // Neither shows for a chip not held: a reused card would keep the last chip's lock, and a tap would lock nothing.
    SetActive(prefix + "btnLock", shown && held && held->islock());
    SetActive(prefix + "btnUnLock", shown && held && !held->islock());
}

void ChipCard::OnBtnLockClick() { SendLock(chipId, false); }

void ChipCard::OnBtnUnLockClick() { SendLock(chipId, true); }

void ChipCard::PlaceCard(const std::string& path, Vec3 tipPos) {
    const Ref<RectTransform> card = Get<RectTransform>(path);
    card->GetNode()->SetPosition(tipPos);
    card->RebuildLayout();
    // Kept on the screen: a card hung below a tap near the bottom edge would otherwise lose its buttons.
    const float half = Screen::height / 2.0f;
    const float belowPivot = card->Pivot().y * card->Height();
    const float abovePivot = card->Height() - belowPivot;
    const float y = std::clamp(card->AnchoredPosition().y, belowPivot - half, half - abovePivot);
    card->SetAnchoredPosition({0, y});
}

void ChipCard::InitChipSkillNode(CellList<ChipSkillItem>& skills, const std::string& row) {
    const std::vector<int> effectiveSkillIdList = LobbyChipManager::GetChipEffectiveSkillList(chipId);
    SetActive(row, !effectiveSkillIdList.empty());
    // A cell needs only its skill: its index is its place in the row, which the list keeps.
    skills.Show(effectiveSkillIdList, [](ChipSkillItem& cell, int skill) { cell.SetData(skill); });
}

void ChipDetailView::OnInit(const Args& args) {
    group = WindowGroup::Pop;
    ReadArgsInOrder([&] {
        tipPos_ = args.Get<Vec3>(0);
        curPackageIndex_ = args.Get<int>(1);
        chipId = args.Get<int>(2);
    });
}

void ChipDetailView::OnLoadComplete() {
    const Ref<ClosingBackdrop> backdrop = Get("mask")->AddComponent<ClosingBackdrop>();
    backdrop->card = GetNode();
    backdrop->onClick = Own(&ChipDetailView::CloseSelf);
    BindClick("win/btns/btnEquip", &ChipDetailView::OnBtnEquipClick);
    BindClick("win/btns/btnWash", &ChipDetailView::OnBtnWashClick);
    BindLockButtons("win/");
    for (const EGuideID step : {EGuideID::ClickMosaicBtn_50050, EGuideID::EParentGuideID_65030}) {
        GuideManager::Instance().RegistGuideNode(step, Get("win/btns/btnEquip"), Own([this] { OnBtnEquipClick(); }));
    }
    GuideManager::Instance().TryStartGuide();
}

void ChipDetailView::OnShow() {
    // Its AddListener; the hiding that ends the listener is its RemoveListener.
    Listen(kStashItemLockStatusChange, &ChipDetailView::StashItemLockStatusChange);
    // A card shown again starts without the replace prompt of its last showing.
    SetActive("win/tip", false);
    PlaceCard("win", tipPos_);
}

void ChipDetailView::OnRefresh() { RefreshUI(); }

void ChipDetailView::RefreshUI() {
    if (!RefreshData()) return Log::LogError("芯片{0}没有配置", chipId);
    RefreshItemList();
    RefreshSelectUI();
    RefreshEffectiveSkill();
}

/// The chip's rows and the slot it goes into; false for a chip without a row.
bool ChipDetailView::RefreshData() {
    selectCfg = Configs::ChipConfig().Find(chipId);
    selectTypeCfg = selectCfg ? Configs::ChipType().Find(selectCfg->ChipType) : nullptr;
    if (!selectCfg) return false;
    // The slot comes from the slots' chip-type lists, so it needs no row of the type itself.
    selectSlotPos_ = Chips().ChipTypeToSlotPos(selectCfg->ChipType);
    return true;
}

/// The five positions of the slot in the shown loadout; a position past the list is empty.
void ChipDetailView::RefreshItemList() {
    const md::EquipSlotItem* slotData = SlotData();
    std::vector<int> rows(LobbyChipManager::slotNums, 0);
    for (int i = 0; slotData && i < LobbyChipManager::slotNums && i < slotData->equipitemlist_size(); ++i)
        rows[i] = slotData->equipitemlist(i);
    mItems.Show(LobbyChipManager::slotNums, [this, rows](EquipDetailViewItem& cell, int index) {
        cell.SetData(rows[index]);
        cell.BindClick("", [this, index] { OnEquipDetailViewItemClick(index); });
    });
}

void ChipDetailView::RefreshSelectUI() {
    const std::vector<std::string> lines = LobbyChipManager::GetChipDescs(selectCfg);
    SetText("win/desc", lines.empty() ? "" : lines[0]);
    SetActive("win/attack", lines.size() > 1);
    if (lines.size() > 1) SetText("win/attack", lines[1]);
    if (selectTypeCfg) {
        SetText("win/name", selectTypeCfg->Name);
        SetSprite("win/item/icon", selectTypeCfg->Icon);
        // The picture stands in a frame of its quality, as the chip's cells draw it.
        SetSprite("win/item/frame", Format(LobbyChipManager::framePicStr, selectTypeCfg->Quality));
    }
    SetActive("win/btns/btnWash", selectTypeCfg && selectTypeCfg->Quality >= kLowestWashQuality);
    if (!StashItem()) Log::LogError("stashItemData 为空");
    RefreshLockButtons("win/", true);
}

/// Rebuilt on every refresh: a card opened again for another chip shows that chip's skills.
void ChipDetailView::RefreshEffectiveSkill() { InitChipSkillNode(chipSkillItems, "win/skills"); }

void ChipDetailView::StashItemLockStatusChange() { RefreshSelectUI(); }

// Its slotData, read afresh at each use: every equip reply replaces the loadouts that a kept entry would point into.
const md::EquipSlotItem* ChipDetailView::SlotData() const {
    return Chips().GetEquipSlotItemData(selectSlotPos_, curPackageIndex_);
}

/// A free position, or a weaker chip of the same kind to replace, lets the server choose; a full slot asks which.
void ChipDetailView::OnBtnEquipClick() {
    const auto* chip = Configs::ChipConfig().Find(chipId);
    const md::EquipSlotItem* slotData = SlotData();
    // A chip the table does not know, or a loadout without the chip's slot, has nowhere to go.
    if (!chip || !slotData) return;
    bool weakerOfTheKind = false;
    const int filled =
        static_cast<int>(std::ranges::count_if(slotData->equipitemlist(), [](int id) { return id > 0; }));
    for (const int worn : slotData->equipitemlist()) {
        const auto* row = Configs::ChipConfig().Find(worn);
        if (row && row->ChipSkillType == chip->ChipSkillType && row->ChipType < chip->ChipType) weakerOfTheKind = true;
    }
    SoundManager::Instance().PlaySound(kEquipSound);
    if (filled < LobbyChipManager::slotNums || weakerOfTheKind) {
        SendEquipSelect(-1);
        return;
    }
    SetActive("win/tip", true);
}

void ChipDetailView::SendEquipSelect(int slot) {
    md::EquipItem request;
    request.set_equipid(selectSlotPos_);
    request.set_itemid(chipId);
    request.set_packageid(curPackageIndex_);
    request.set_slot(slot);
    // The card may be gone by the time the server answers; the player is told all the same.
    Chips().SendEquip(request, [close = Own(&ChipDetailView::CloseSelf)](const ReplyOf<md::CMD_EQUIP_ITEM>& reply) {
        if (!reply) return;
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"芯片镶嵌成功!"});
        close();
    });
}

void ChipDetailView::OnEquipDetailViewItemClick(int slot) { SendEquipSelect(slot); }

void ChipDetailView::OnBtnWashClick() {
    // The worn mark that the checks below read is not known while the chip's putting on is on its way; its answer
    // closes this card. Washed meanwhile, a chip just put on would be refused as worn.
    if (Chips().IsEquipping(chipId)) return;
    if (const md::StashItemData* held = Chips().GetStashItem(chipId)) {
        if (held->islock()) {
            UIManager::OpenWindow(WindowModel::CommonMsgView, {"锁定状态无法重铸!"});
            return;
        }
        if (held->num() == 1 && !held->packageid().empty()) {
            UIManager::OpenWindow(WindowModel::CommonMsgView, {"装备中无法重铸!"});
            return;
        }
    }
    const auto* chip = Configs::ChipConfig().Find(chipId);
    const auto* type = chip ? Configs::ChipType().Find(chip->ChipType) : nullptr;
    if (!type || type->Quality < kLowestWashQuality) return;
    CloseSelf();
    UIManager::OpenWindow(WindowModel::ChipWashAttributeView, {chipId});
}

}  // namespace wk
