#include "lobby/timed_events/novice_seven_sign_view.h"

#include "core/format.h"
#include "lobby/tasks/sign_requests.h"
#include "lobby/timed_events/novice_seven_activity_manager.h"
#include "ui/widgets/prop_item.h"

namespace wk {
namespace {

constexpr int kDays = 7;
constexpr int kDaysInFirstRow = 4;
constexpr float kEffectScale = 1.25f;

/// The manager's sign page (the view's signPanelData), read afresh rather than kept.
const NoviceSevenActivitySignPanelData& Page() { return NoviceSevenActivityManager::Instance().GetSignPanelData(); }

}  // namespace

/// The cell of one day.
class NoviceSevenSignItem : public UIResBase {
public:
    void UpdateView(const NoviceSevenActivitySignData& day) {
        SetText("dayText", day.GetDesc());
        // A day that a short table row gives no reward shows no item, rather than the one a reused cell held.
        const bool hasReward = !day.rewardList.empty();
        prop_.SetActive(hasReward);
        if (hasReward) prop_->SetItemData(day.rewardList.front());
        SetText("propName", hasReward ? day.rewardList.front().propName : "");

        SetActive("bg1", !day.HasCanGetReward());
        SetActive("bg2", day.HasCanGetReward());
        SetActive("canGetBtn", day.HasCanGetReward());
        SetActive("alreadyContent", day.IsAlreadyGet());
        SetActive("resignBtn", day.IsCanRemedy());

        // Each button shows only in the state it serves, so neither looks at the status again.
        const auto sign = [number = day.dayCount] { NoviceSevenActivityManager::Instance().UserSign(number); };
        BindClick("canGetBtn", sign);
        BindClick("resignBtn", [sign] { SignRequests::AfterAdvert(sign); });
    }

private:
    void OnInit() override { prop_->SetEffectScale(kEffectScale); }

    /// Its propItemView.
    Child<PropItem> prop_{this, "PropItem"};
};

void NoviceSevenSignView::OnLoadComplete() {
    for (const char* button : {"Win/btnClose", "btnMask"}) BindClick(button, &NoviceSevenSignView::CloseSelf);
    Listen(kGetNoviceSevenSignInfoSuccess, &NoviceSevenSignView::UpdateView);
    // Closed when the event's icon runs out of time (its OnIconTimeEnd), with the left time written every second by the
    // shared countdown (its OnSecondTimer and secondTimerId).
    CloseWhenOver(Page());
    ShowCountdown(*this, "Win/topContent/Image_2/leftTime", Page());
}

void NoviceSevenSignView::OnRefresh() { InitView(); }

void NoviceSevenSignView::InitView() {
    InitItemList();
    UpdateView();
}

/// Wraps the cells once: days 1 to 4 in the first row, 5 to 7 in the second.
void NoviceSevenSignView::InitItemList() {
    if (!itemList.empty()) return;
    for (int cell = 1; cell <= kDays; ++cell)
        itemList.push_back(GetWidget<NoviceSevenSignItem>(
            Format("Win/content/content{0}/item{1}", cell <= kDaysInFirstRow ? 1 : 2, cell)));
}

// The left-time text is not written here: the countdown set up at load writes it at once and every second after.
void NoviceSevenSignView::UpdateView() {
    if (!Page().IsEffective()) return CloseSelf();
    UpdateItemList();
}

/// With fewer than seven days the cells keep what they showed.
void NoviceSevenSignView::UpdateItemList() {
    if (std::ssize(Page().days) < kDays) return;
    auto day = Page().days.begin();
    for (const Ref<NoviceSevenSignItem>& cell : itemList) cell->UpdateView((day++)->second);
}

}  // namespace wk
