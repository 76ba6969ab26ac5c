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

const NoviceSevenActivitySignPanelData& Page() { return NoviceSevenActivityManager::Instance().GetSignPanelData(); }

/// The cell of one day.
class NoviceSevenSignItem : public UIResBase {
public:
    void UpdateView(const NoviceSevenActivitySignData& day) {
        SetText("dayText", day.GetDesc());
        const bool hasReward = !day.rewardList.empty();
        prop_.SetActive(hasReward);
        if (hasReward) prop_->SetItemData(day.rewardList.front());
        SetText("propName", hasReward ? day.rewardList.front().propName : "");

        SetActive("bg1", !day.HasCanGetReward());
        SetActive("bg2", day.HasCanGetReward());
        SetActive("canGetBtn", day.HasCanGetReward());
        SetActive("alreadyContent", day.IsAlreadyGet());
        SetActive("resignBtn", day.IsCanRemedy());

        const auto sign = [number = day.dayCount] { NoviceSevenActivityManager::Instance().UserSign(number); };
        BindClick("canGetBtn", sign);
        BindClick("resignBtn", [sign] { SignRequests::AfterAdvert(sign); });
    }

private:
    void OnInit() override { prop_->SetEffectScale(kEffectScale); }

    Child<PropItem> prop_{this, "PropItem"};
};

}  // namespace

void NoviceSevenSignView::OnLoadComplete() {
    for (const char* button : {"Win/btnClose", "btnMask"}) BindClick(button, &NoviceSevenSignView::CloseSelf);
    Listen(kGetNoviceSevenSignInfoSuccess, &NoviceSevenSignView::UpdateView);
    // Closed when the event's icon runs out of time, with the left time written every second by the shared countdown.
    CloseWhenOver(Page());
    ShowCountdown(*this, "Win/topContent/Image_2/leftTime", Page());
}

void NoviceSevenSignView::OnRefresh() { UpdateView(); }

void NoviceSevenSignView::UpdateView() {
    if (!Page().IsEffective()) return CloseSelf();
    UpdateItemList();
}

/// With fewer than seven days the cells keep what they showed.
void NoviceSevenSignView::UpdateItemList() {
    if (std::ssize(Page().days) < kDays) return;
    auto day = Page().days.begin();
    for (int cell = 1; cell <= kDays; ++cell, ++day) {
        const std::string path = Format("Win/content/content{0}/item{1}", cell <= kDaysInFirstRow ? 1 : 2, cell);
        GetWidget<NoviceSevenSignItem>(path)->UpdateView(day->second);
    }
}

}  // namespace wk
