#include "base/home_base/handle_queue_content.h"

#include "base/home_base/main_home_base_panel_manager.h"
#include "core/format.h"
#include "core/util/time_utils.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "ui/framework/countdown.h"

namespace wk {
namespace {

constexpr float kSlideSeconds = 0.3f;
/// The strip hides this far past the map's left edge, its toggle still showing.
constexpr float kClosedShift = -600;

MainHomeBasePanelManager& Manager() { return MainHomeBasePanelManager::Instance(); }

}  // namespace

void HomeBaseHandleListItem::SetItemData(const HomeBaseHandleQueueItemData& job) {
    itemData = job;
    SetText("title", job.GetTitle());
    BindClick("", [this] {
        MainHomeBasePanelManager::OpenSpeedUpPop(itemData.GetHandleType(), itemData.GetEndTime(),
                                                 itemData.GetExtraParam().value_or(std::vector<int>()));
    });
    StopTimer(std::exchange(secondTimerId, -1));
    Tick();
}

// A job due this very second still gets its timer, so the tick after it asks for the list again; without one the cell
// would stay at "00:00:00" and never learn that the job ended.
void HomeBaseHandleListItem::Tick() {
    const auto ended = [this] {
        secondTimerId = -1;
        Manager().GetQuickBuildList();
    };
    secondTimerId = ShowCountdown(*this, "time", itemData.GetEndTime(), "{0}", TimeUtils::FormatSecondToHHMMSS,
                                  {.run = ended, .text = TimeUtils::FormatSecondToHHMMSS(0)});
}

void HomeBaseHandleQueueContent::OnInit() {
    RectTransform::Of(*GetNode()).RebuildLayout();
    openX_ = Get<RectTransform>()->AnchoredPosition().x;
    BindClick("toggleBtn", &HomeBaseHandleQueueContent::OnToggle);
    Listen(kGetQuickBuildListSuccess, &HomeBaseHandleQueueContent::UpdateView);
    Listen(kChangeQuickBuildViewStatus, [this](bool show) {
        SetViewStatus(show ? HomeBaseHandleQueueContentStatus::Open : HomeBaseHandleQueueContentStatus::Close);
    });
    UpdateView();
    SetViewStatus(HomeBaseHandleQueueContentStatus::Close);
}

void HomeBaseHandleQueueContent::UpdateView() {
    handleListData = Manager().data.GetHandleIngList();
    SetText("toggleBtn/count", Format("{0}/{1}", handleListData.size(), Manager().data.GetCanHandleMaxCount()));
    SetActive("body/freeText", handleListData.empty());
    SetActive("body/list", !handleListData.empty());
    list_.Show(handleListData);
}

void HomeBaseHandleQueueContent::SetViewStatus(HomeBaseHandleQueueContentStatus target) {
    curStatus = HomeBaseHandleQueueContentStatus::AniIng;
    const auto rect = Get<RectTransform>();
    const bool open = target == HomeBaseHandleQueueContentStatus::Open;
    // The list is put away while it is out of sight, and the toggle then stands at the edge by itself.
    if (!Get("body")->ActiveSelf()) {
        SetActive("body", true);
        rect->SetAnchoredPosition(Vec2(openX_ + kClosedShift, rect->AnchoredPosition().y));
    }
    MoveAnchoredTo(rect, Vec2(openX_ + (open ? 0 : kClosedShift), rect->AnchoredPosition().y), kSlideSeconds)
        .SetEase(Ease::InOutQuad)
        .SetTarget(GetNode())
        .OnComplete({this, [this, target, open, rect] {
                         curStatus = target;
                         Get("toggleBtn/arrow")->SetLocalScale(Vec3(open ? -1 : 1, 1, 1));
                         if (open) return;
                         SetActive("body", false);
                         rect->SetAnchoredPosition(Vec2(openX_, rect->AnchoredPosition().y));
                     }});
}

void HomeBaseHandleQueueContent::OnToggle() {
    if (curStatus == HomeBaseHandleQueueContentStatus::Close)
        return SetViewStatus(HomeBaseHandleQueueContentStatus::Open);
    if (curStatus == HomeBaseHandleQueueContentStatus::Open) SetViewStatus(HomeBaseHandleQueueContentStatus::Close);
}

}  // namespace wk
