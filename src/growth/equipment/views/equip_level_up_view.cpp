#include "growth/equipment/views/equip_level_up_view.h"

#include "core/format.h"
#include "core/log/log.h"
#include "core/read_arg.h"
#include "core/sound/sound_manager.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/guide/guide_manager.h"
#include "proto/stash/db_stash.pb.h"

namespace wk {
namespace {

constexpr float kRowStep = 0.25f;
constexpr float kTitleAfterRows = 0.15f;
constexpr int kRevealSound = 20003;

LobbyChipManager& Chips() { return LobbyChipManager::Instance(); }

}  // namespace

// The row's Init: its two tiles are widgets of the row's template, made with it and told here that they open no card
// and level nothing. The row has no effect of its own to bind; the reveal is the row being shown.
void EquipLevelUpViewItem::OnInit() {
    for (const char* tile : {"before", "after"}) {
        const Ref<EquipSlotItem> item = GetWidget<EquipSlotItem>(tile);
        item->canClickOpenDetail = false;
        item->canLvUp = false;
    }
}

void EquipLevelUpViewItem::SetData(const EquipLevelUpViewBeforeData& before) {
    GetNode()->SetName(EquipSlotName(before.slot));
    const Ref<EquipSlotItem> was = GetWidget<EquipSlotItem>("before");
    was->SetSlot(before.slot, false);
    was->SetText("textLv", Format("Lv.{0}", before.lv));
    was->SetFrameQuality(0);
    const Ref<EquipSlotItem> now = GetWidget<EquipSlotItem>("after");
    now->SetSlot(before.slot, true);
    now->SetFrameQuality(0);
}

void EquipLevelUpView::OnInit(const Args& args) {
    group = WindowGroup::Pop;
    ReadArg(args, 0, beforeAct, true);
    // A missing or null list of levels leaves none; one of another type is logged.
    try {
        if (args.size() > 1) befores = args.GetNullable<std::vector<EquipLevelUpViewBeforeData>>(1);
    } catch (const std::exception& error) {
        Log::LogException(error);
    }
}

void EquipLevelUpView::OnLoadComplete() {
    BindClick("mask", &EquipLevelUpView::CloseSelf);
    // The guide's close step points its finger at a node; without one it would wait on this window for ever.
    GuideManager::Instance().RegistGuideNode(EGuideID::CloseLvUpPopView_50030, Get("mask"),
                                             Own(&EquipLevelUpView::CloseSelf));
    GuideManager::Instance().TryStartGuide();
}

/// The rows come one after another, a quarter of a second apart, and the attack value last.
void EquipLevelUpView::OnRefresh() {
    // Shown again while open, the window starts afresh: the last showing's timers would reveal rows now hidden.
    for (const int timer : animTimers) StopTimer(timer);
    animTimers.clear();
    std::vector<EquipLevelUpViewBeforeData> changed;
    for (const EquipLevelUpViewBeforeData& before : befores) {
        const auto* now = Chips().GetEquipItemData(before.slot);
        if (now && now->level() != before.lv) changed.push_back(before);
    }
    slotItems.Show(changed, [](EquipLevelUpViewItem& row, const EquipLevelUpViewBeforeData& before) {
        row.SetData(before);
        row.SetActive(false);
    });
    const auto reveal = [](const Ref<Node>& node) {
        node->SetActive(true);
        SoundManager::Instance().PlaySound(kRevealSound);
    };
    const std::vector<Ref<EquipLevelUpViewItem>> rows = slotItems.Cells();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        animTimers.push_back(StartTimer(kRowStep * i, [reveal, row = rows[i]] {
            if (row) reveal(row->GetNode());
        }));
    }
    SetActive("win/title", false);
    SetText("win/attack/before", beforeAct);
    SetText("win/attack/after", Chips().GetPlayerNowAct());
    animTimers.push_back(
        StartTimer(kRowStep * changed.size() + kTitleAfterRows, [this, reveal] { reveal(Get("win/title")); }));
}

/// Closing the window is the guide's step only while that step is current: the guide may have finished it already
/// and moved on, or be on another step that passes through this pop-up, and that step must not be cut short. The rows'
/// tiles are widgets of the window and go with it.
void EquipLevelUpView::OnDestroy() {
    if (GuideManager::Instance().CurrentSubGuideID() == EGuideID::CloseLvUpPopView_50030) {
        GuideManager::Instance().FinishCurGuide();
    }
}

}  // namespace wk
