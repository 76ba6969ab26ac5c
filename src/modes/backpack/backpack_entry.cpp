#include "modes/backpack/backpack_entry.h"

#include "config/tables/window_text.h"
#include "core/format.h"
#include "core/red_dot/red_dot_id.h"
#include "core/util/time_utils.h"
#include "lobby/player/func_unlock_manager.h"
#include "modes/backpack/backpack_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kRulesText = 111;

BackpackManager& Manager() { return BackpackManager::Instance(); }

}  // namespace

void BackpackEntry::OnInit() {
    const auto& rules = Configs::WindowText().At(kRulesText);
    SetBtnInfoStr(rules.Title, rules.Des);
    BindClick(btnGo, [] { UIManager::OpenWindow(WindowModel::BackpackSynMainView); });
    BindRedDot(redDotItem, RedDotID::BackPackEntrance);
    BindClick(btnLeaderBoard, [] { UIManager::OpenWindow(WindowModel::BackpackRankView); });
    // The mode spends no tickets, so the card's ticket count is hidden.
    SetActive(imgNumBg, false);
    ListenWhileShown(kOnGetInstanceDataRsp, [this] { RefreshBackpackSynUI(); });
}

void BackpackEntry::OnHostShow() {
    RefreshBackpackSynUI();
    Manager().ReqGetInstanceData(BackpackManager::kFunction, md::InstanceTypeBackpack);
}

void BackpackEntry::RefreshBackpackSynUI() {
    const auto& record = Manager().backpackSynData;
    const bool open =
        FuncUnlockManager::Instance().IsUnlock(BackpackManager::kFunction).open && record && record->isopen();
    SetActive(open);
    // Without a record there is no end to count to; the record's reply draws the card again.
    if (!record) return StopCountdown();
    if (open) {
        const int last = BackpackManager::MaxLevel();
        if (record->level() >= last) {
            SetText(textCanChallenge, Format("第 {0} 关", last));
        } else {
            SetText(textCanChallenge, record->curlevel() > 0 ? Format("第 {0} 关", record->curlevel()) : "");
        }
        ShowRank(record->rankidx());
    }
    RefreshBackpackEndTime(record->endtime());
}

// As on the other cards, a run that has ended clears its line rather than leaving the last count on it.
void BackpackEntry::RefreshBackpackEndTime(int64_t endTime) {
    StartCountdown(endTime,
                   [](int64_t left) { return Format("剩余时间：{0}", TimeUtils::FormatSecondToDDHHMMSSS(left)); });
}

}  // namespace wk
