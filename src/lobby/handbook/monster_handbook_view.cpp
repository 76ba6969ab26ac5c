#include "lobby/handbook/monster_handbook_view.h"

#include <algorithm>
#include <utility>

#include "config/tables/monster.h"
#include "lobby/handbook/lobby_monster_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kNormalTab = 1;
constexpr Color kInColour{1, 1, 1, 1};
constexpr Color kSilhouette{0, 0, 0, 1};

LobbyMonsterManager& Monsters() { return LobbyMonsterManager::Instance(); }

bool AnyReward(const std::vector<int>& ids) {
    return std::ranges::any_of(ids, [](int id) { return Monsters().HasRewardCanGet(id); });
}

}  // namespace

void MonsterGetRewardItem::OnInit() {
    MonsterItem::OnInit();
    BindClick("btnCanGetReward", [this] { Monsters().TakeMonsterRewardReq(ItemId()); });
}

void MonsterGetRewardItem::SetData(int monsterId, bool ignoreTimeScale) {
    const bool unlocked = Monsters().IsUnlocked(monsterId);
    showName = unlocked;
    MonsterItem::SetData(monsterId, ignoreTimeScale);
    SetColor("imgIcon", unlocked ? kInColour : kSilhouette);
    SetActive("rectMask", !unlocked);
    SetActive("btnCanGetReward", Monsters().HasRewardCanGet(monsterId));
}

void MonsterGetRewardItem::OnClick() {
    if (Monsters().IsUnlocked(ItemId())) return MonsterItem::OnClick();
    if (showDesc && Configs::Monster().Contains(ItemId())) {
        UIManager::OpenWindow(WindowModel::MonsterRewardTipView, {ItemId()});
    }
}

void MonsterHandbookPanel::OnInit(const Args&) {
    normalIds.clear();
    specialIds.clear();
    for (const auto& row : Configs::Monster()) {
        if (row.IsShow >= kNormalTab) (row.IsShow == kNormalTab ? normalIds : specialIds).push_back(row.ID);
    }
    for (std::vector<int>* ids : {&normalIds, &specialIds}) {
        std::ranges::stable_sort(*ids, {}, [](int id) { return Configs::Monster().At(id).Sort; });
    }
}

void MonsterHandbookPanel::OnLoadComplete() {
    for (const bool special : {false, true}) {
        BindToggle(special ? "Win/toggleSpecial" : "Win/toggleNormal", [this, special](bool isOn) {
            if (isOn) SelectTab(special);
        });
    }
    BindClick("Win/btnGetAll", [] { Monsters().TakeMonsterRewardReq(LobbyMonsterManager::kAllMonsters); });
    BindClick("Win/btnGetAllGray", [] { UIManager::OpenWindow(WindowModel::CommonMsgView, {"暂无奖励可以领取"}); });
}

// A listener added on show ends on hiding, so no `listend` flag guards against a second one.
void MonsterHandbookPanel::OnShow() {
    Listen(kOnTakeMonsterRewardRsp, &MonsterHandbookPanel::RefreshAll);
    // Read again, as after a take whose reply did not decode, the records may say that a reward was taken.
    Listen(kGetMonsterRewardDataRsp, &MonsterHandbookPanel::RefreshAll);
    scrollOnRefresh_ = true;
}

void MonsterHandbookPanel::RefreshAll() {
    RefreshListView();
    RefreshGetRewardBtns();
    RefreshToggleRedTips();
    // A show starts at the top of the grid; a taken reward leaves it where the player is.
    if (std::exchange(scrollOnRefresh_, false)) monsterListView.ScrollTo(1);
}

// The open tab, its `curType`, is the normal one (`Common`) or the special one (`Elite`).
void MonsterHandbookPanel::RefreshListView() { monsterListView.Show(isSpecialTab_ ? specialIds : normalIds); }

void MonsterHandbookPanel::RefreshGetRewardBtns() {
    // The whole table: a kind that no tab lists may still hold a reward that taking all collects.
    const bool any =
        std::ranges::any_of(Configs::Monster(), [](const auto& row) { return Monsters().HasRewardCanGet(row.ID); });
    SetActive("Win/btnGetAll", any);
    SetActive("Win/btnGetAllGray", !any);
}

void MonsterHandbookPanel::RefreshToggleRedTips() {
    // The tabs' markers, `normalCanRewardRed` and `specialCanRewardRed`.
    SetActive("Win/toggleNormal/RedDotItem", AnyReward(normalIds));
    SetActive("Win/toggleSpecial/RedDotItem", AnyReward(specialIds));
}

void MonsterHandbookPanel::SelectTab(bool special) {
    isSpecialTab_ = special;
    RefreshListView();
    monsterListView.ScrollTo(1);
}

// No OnDestroy: the shop listener ends with the window.
void MonsterHandbookView::OnLoadComplete() {
    BindClick("closeBtn", &MonsterHandbookView::CloseSelf);
    Listen(kOnShopPanelOpen, &MonsterHandbookView::CloseSelf);
}

void MonsterHandbookView::OnShow() { OpenPanel(PanelModel::MonsterHandbookPanel, {}, Get("content")); }

}  // namespace wk
