/*
 * Shows the pass gifts the player has not bought, lets them pick one reward of the selected gift
 * and buys it, and registers the pop that opens the window. Each fetch drops bought gifts, sorts
 * the rest and selects the first; a selection then redraws the reward slots, the gift list and the
 * price from the gift's table row. Two indices, into the gift list and into that gift's rewards,
 * hold the whole choice, so the reward index must be cleared whenever the gift changes. A
 * successful purchase fetches again, which also closes the window once nothing is left.
 */
#include "commerce/pass/pass_gift_view.h"

#include <algorithm>

#include "commerce/shop/lobby_shop_manager.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "core/item/prop_helper.h"
#include "core/log/log.h"
#include "core/util/time_utils.h"
#include "lobby/player/func_common_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_base_ctrl.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "net/login/server_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// Marks a row without a countdown. It must stay below 1, since updatePassTime skips such values.
constexpr int64_t kNoEnd = -999;
// updatePassTime takes one second off per call, so this period and that decrement must change
// together.
constexpr float kTick = 1;

/// Pops while a pass gift waits to be bought.
struct PopPipelinePassGiftCtrl : PopPipelineBaseCtrl {
    Task<bool> onCondition() override {
        if (GetFunctionID() < 1) co_return false;
        TaskSource<bool> answered;
        // A null reply answers false, so a failed request skips the pop instead of leaving the
        // await below unanswered.
        FuncCommonManager::RequetPassGiftData([answered](const md::GetBattleGiftDataRsp* reply) {
            // Gifts that are all bought would open a window with nothing in it after every battle.
            answered.SetResult(reply && std::ranges::any_of(reply->battlegiftmap(),
                                                            [](const auto& entry) { return !entry.value().isbuy(); }));
        });
        co_return co_await answered.GetTask();
    }
    /// The window reports its own end.
    Task<> onStart() override {
        UIManager::OpenWindow(WindowModel::PassGift);
        return UntilReported();
    }
};

// Null when the table has no row for the gift's id, so callers check before reading it.
const Configs::PassGiftItem* RowOf(const md::BattleGift& gift) { return Configs::PassGift().Find(gift.id()); }

}  // namespace

void PassGiftView::OnLoadComplete() {
    BindClick("btnMask", &PassGiftView::CloseSelf);
    BindClick("Win/boxContent/btnGet", &PassGiftView::on_btnGet);
    BindClick("Win/boxContent/btnSelect", &PassGiftView::on_btnSelect);
    SetActive("Win/boxContent/txtDesc", false);
    propItem->SetClickData(false, {this, [this](PropItem&) { on_propItemClick(); }});
    initPassList();
    initChipList();
    // Runs after initChipList has cleared the choice, so the window starts with the select button
    // and no reward.
    refreshSelectProp();
}

void PassGiftView::initPassList() {
    // No gift rows until the list comes.
    passItems.Clear();
}

/// The six slots, found by name, stand for chipItemList and its PassGiftView::ChipRenderItem records.
void PassGiftView::initChipList() {
    for (int slot = 0; slot < kChipSlots; ++slot) {
        const auto item = GetWidget<PropItem>(Format("Win/boxChip/boxChipList/Chip{0}", slot));
        // The slot is captured by value because the tap comes long after the loop has ended.
        item->SetClickData(true, {this, [this, slot](PropItem&) { chooseChip(slot); }});
    }
    clearSelectChip();
    BindClick("Win/boxChip/btnChipConfirm", &PassGiftView::on_btnChipConfirm);
    SetActive("Win/boxChip/btnChipConfirm", false);
    SetActive("Win/boxChip", false);
}

// −1 fails the range check in getSelectChip, which then reports no reward chosen.
void PassGiftView::clearSelectChip() { chipSelectIndex = -1; }

void PassGiftView::on_btnSelect() { showBoxChip(); }

void PassGiftView::on_propItemClick() { showBoxChip(); }

void PassGiftView::OnShow() {
    // The timer may tick before the first reply; remainSecond is still empty then, so the tick
    // does nothing.
    StartTimer(0, &PassGiftView::updatePassTime, true, kTick);
    refreshViewData();
}

void PassGiftView::OnDestroy() {
    // Ends the wait that onStart returned. It sits in OnDestroy so that every way of closing
    // reports, including the window closing itself on an empty list.
    PopPipelineSystem::Instance().onCtrlComplete(Configs::INTERSTITIAL_POP_BEHAVIOR_PASSGIFT, false);
}

void PassGiftView::refreshViewData() {
    FuncCommonManager::RequetPassGiftData({this, &PassGiftView::onRequetPassGiftData});
}

// A reply that comes while the window is not shown is dropped. A null one counts as an empty list
// and closes the window.
void PassGiftView::onRequetPassGiftData(const md::GetBattleGiftDataRsp* reply) {
    if (!IsShow()) return;
    passListData.clear();
    if (reply) {
        for (const auto& entry : reply->battlegiftmap()) {
            if (!entry.value().isbuy()) passListData.push_back(entry.value());
        }
    }
    // With nothing left to buy, the window has nothing to show.
    if (passListData.empty()) return CloseSelf();
    // Selection goes by index, so the order must be settled first. Gifts 7, 2 and 5 with 2 already
    // bought become 5 and 7, and gift 5 is selected.
    std::ranges::sort(passListData, {}, &md::BattleGift::id);
    changePassSelect(0);
}

void PassGiftView::changePassSelect(int index) {
    passSelectIndex = index;
    // The old index would point at a different reward in the new gift's list, so it goes before
    // anything is redrawn.
    clearSelectChip();
    refreshSelectProp();
    const md::BattleGift* gift = getSelectGift();
    const auto* row = gift ? RowOf(*gift) : nullptr;
    if (!row) return;
    refreshChipList(*row);
    refreshPassList();
    refrehsSelectGift();
}

void PassGiftView::refreshChipList(const Configs::PassGiftItem& row) {
    chipListData.clear();
    // Each award is an item id followed by a count, with 0 for a missing part: {501, 20} gives 20
    // of item 501, and {502} gives a count of 0.
    for (const auto& award : row.Award) chipListData.push_back({award.ValueOr(0, 0), award.ValueOr(1, 0)});
    SetActive("Win/boxChip/btnChipConfirm", false);
    refreshChipListRender();
}

void PassGiftView::refreshChipListRender() {
    // Rewards beyond the number of slots are not offered; with fewer, say four, slots 0 to 3 show
    // and the rest are hidden.
    const int shown = std::min(static_cast<int>(chipListData.size()), kChipSlots);
    for (int slot = 0; slot < kChipSlots; ++slot) {
        const std::string path = Format("Win/boxChip/boxChipList/Chip{0}", slot);
        // A slot the gift has no choice for is hidden, so that another gift's choice is never offered here.
        SetActive(path, slot < shown);
        if (slot >= shown) continue;
        GetWidget<PropItem>(path)->SetData(chipListData[slot].itemId, chipListData[slot].count);
        SetActive(path + "/imgSelect", slot == chipSelectIndex);
    }
}

void PassGiftView::refreshPassList() {
    // Sized before the cells are drawn, because the callback writes to it by index. Rows that
    // return early keep kNoEnd.
    remainSecond.assign(passListData.size(), kNoEnd);
    passItems.Show(static_cast<int>(passListData.size()), [this](ListItem& cell, int index) {
        const md::BattleGift& gift = passListData[index];
        const auto* row = RowOf(gift);
        if (!row) return;
        cell.SetText("txtDesc", row->Name);
        cell.SetActive("imgSelect", index == passSelectIndex);
        cell.BindClick("", [this, index] { changePassSelect(index); });
        cell.SetActive("txtTime", gift.endtime() != 0);
        if (gift.endtime() == 0) return;
        // With an end time of 10000 and a server time of 6400, 3600 seconds remain. Later ticks
        // count down locally, and each redraw of the list reads the server time again.
        remainSecond[index] = gift.endtime() - ServerManager::ServerTime();
        cell.SetText("txtTime", TimeUtils::FormatSecondToHHMMSS(remainSecond[index]));
    });
}

void PassGiftView::updatePassTime(int /*timerId*/) {
    const auto cells = passItems.Cells();
    // Both lengths bound the loop, so a difference between them cannot cause a read past either.
    for (size_t index = 0; index < cells.size() && index < remainSecond.size(); ++index) {
        int64_t& left = remainSecond[index];
        // Skips rows without an end and those already at zero, so a row is hidden just once: 2
        // becomes 1 and is written, 1 becomes 0 and hides the row, and the next tick passes it by.
        if (left < 1) continue;
        // A gift that has run out is hidden but stays in the list.
        if (--left == 0) {
            cells[index]->SetActive(false);
        } else {
            cells[index]->SetText("txtTime", TimeUtils::FormatSecondToHHMMSS(left));
        }
    }
}

void PassGiftView::refrehsSelectGift() {
    // Hidden first, so a gift without a table row does not keep the previous gift's description.
    SetActive("Win/boxContent/txtDesc", false);
    const md::BattleGift* gift = getSelectGift();
    const auto* row = gift ? RowOf(*gift) : nullptr;
    if (!row) return;
    SetActive("Win/boxContent/txtDesc", true);
    SetText("Win/boxContent/txtDesc", row->Des);
    refresBtnGet(row->Consume);
}

void PassGiftView::refresBtnGet(const Configs::Array<Configs::Array<int32_t>>& costs) {
    // A gift row without a cost leaves the price as the template shows it.
    if (!costs.empty()) costItem->SetItemAndText(costs[0].ValueOr(0, 0), costs[0].ValueOr(1, 0), "", false);
}

void PassGiftView::refreshSelectProp() {
    const ChipDataItem* chip = getSelectChip();
    // The select button and the reward cell replace each other; tapping either one opens the
    // reward box.
    SetActive("Win/boxContent/btnSelect", !chip);
    propItem->SetActive(chip != nullptr);
    SetActive("Win/boxContent/boxChipDesc", chip != nullptr);
    if (!chip) return;
    propItem->SetData(chip->itemId, chip->count);
    // A reward that is no chip clears the description, which would otherwise still describe the last chip chosen. The
    // text is `LobbyChipManager::GetChipDesc`'s, which forwards to the core's copy that this window can reach.
    SetText("Win/boxContent/boxChipDesc/txtChipDesc", PropHelper::GetChipDesc(chip->itemId));
}

// The index changes on the tap itself; confirming only closes the box and draws the reward.
// Tapping the slot already chosen skips the redraw but must still bring back the confirm button,
// which showBoxChip hides at every opening.
void PassGiftView::chooseChip(int index) {
    if (chipSelectIndex != index) {
        chipSelectIndex = index;
        refreshChipListRender();
    }
    SetActive("Win/boxChip/btnChipConfirm", true);
}

void PassGiftView::showBoxChip() {
    SetActive("Win/boxChip", true);
    SetActive("Win/boxChip/btnChipConfirm", false);
}

void PassGiftView::on_btnChipConfirm() {
    SetActive("Win/boxChip", false);
    refreshSelectProp();
}

void PassGiftView::on_btnGet() {
    const md::BattleGift* gift = getSelectGift();
    const ChipDataItem* chip = getSelectChip();
    // Also covers an empty gift list, for which getSelectGift returns null.
    if (!gift || !chip) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {"请先选择奖励"});
        return;
    }
    const auto* row = RowOf(*gift);
    if (!row) return Log::LogError("PassGift配置错误: {0}", gift->id());
    // A gift row without a cost asks for nothing rather than read past the list.
    const auto& cost = row->Consume.empty() ? Configs::Array<int>() : row->Consume[0];
    if (!LobbyPlayerDataManager::Instance().CheckIsEnough(cost.ValueOr(0, 0), cost.ValueOr(1, 0))) {
        return LobbyShopManager::CheckShowQuickRechargePop();
    }
    // The confirmation lists every cost entry of the row, not just the first one drawn on the
    // button.
    std::vector<PropDataBase> costs;
    for (const auto& entry : row->Consume) costs.emplace_back(entry.ValueOr(0, 0), entry.ValueOr(1, 0));
    // The price is held until the answer, so that another spend of it meanwhile is priced on what this leaves.
    ViewHelper::ShowConsumeSure(
        costs, "打开礼包", {this, [this, giftId = gift->id(), rewardId = chip->itemId, row] {
                                // Taken only once the player confirms. The reply callback captures
                                // it, which keeps the hold alive after this lambda returns.
                                const auto spend = LobbyPlayerDataManager::Instance().HoldSpend(row->Consume);
                                // Both ids were copied when the dialog opened, since a refresh can
                                // refill the lists that gift and chip point into.
                                FuncCommonManager::RequetBuyPassGift(
                                    giftId, rewardId,
                                    Own<const md::BuyBattleGiftRsp*>([this, spend](const md::BuyBattleGiftRsp* reply) {
                                        onRequetBuyPassGift(reply);
                                    }));
                            }});
}

void PassGiftView::onRequetBuyPassGift(const md::BuyBattleGiftRsp* reply) {
    if (!reply || !IsShow()) return;
    ViewHelper::showCommonRewardView(reply->rewardlist());
    // The new list no longer holds the bought gift, so the selection returns to the first one
    // left.
    refreshViewData();
}

// The pointer goes into passListData and is good only until the next reply refills it.
const md::BattleGift* PassGiftView::getSelectGift() const {
    const bool inList = passSelectIndex >= 0 && passSelectIndex < static_cast<int>(passListData.size());
    return inList ? &passListData[passSelectIndex] : nullptr;
}

const PassGiftView::ChipDataItem* PassGiftView::getSelectChip() const {
    const bool inList = chipSelectIndex >= 0 && chipSelectIndex < static_cast<int>(chipListData.size());
    return inList ? &chipListData[chipSelectIndex] : nullptr;
}

void RegisterPassGiftPop() {
    // The key must match the one OnDestroy reports under, or the pipeline would not learn that
    // this pop has ended.
    PopPipelineCtrlFactory::Register<PopPipelinePassGiftCtrl>(Configs::INTERSTITIAL_POP_BEHAVIOR_PASSGIFT);
}

}  // namespace wk
