#include "net/loading/loading_views.h"

#include <algorithm>

#include "core/log/log.h"
#include "core/res/res_helper.h"
#include "engine/base/time.h"
#include "engine/ui/image.h"
#include "net/ports.h"

namespace wk {

/// The bar (`_imgProgress`) is set at each change rather than each frame, and goes with its window, so nothing resets
/// it when the window is destroyed.
void LoadingViewBase::SetProgress(float progress, bool required) {
    constexpr std::string_view kBar = "Loading/ImgProgress";
    _curShowDownloadProgress = progress;
    if (required || FindComponent<Image>(kBar)) SetFill(kBar, progress);
}

void LoadingViewBase::Creep(float speed, float limit) {
    SetProgress(std::min(_curShowDownloadProgress + speed * Time::DeltaTime(), limit));
}

void UILoadingView::OnLoadComplete() {
    // The way into a battle leaves the game's name off its picture; the other loading screens keep it.
    SetActive("ImgName", false);  // `_imgName`
    // The battle waits for the preload, not for its bar: a template without one still starts the battle.
    ResHelper::LoadBattleRes(Own<float>([this](float progress) { SetProgress(progress, false); }));
}

void UILoadingView::OnUpdate() {
    if (!IsFull() || !ports::IsBattleSetUp()) return;
    ports::SetBattleResLoadComplete();
    CloseSelf();
    Log::LogInfo("loading界面关闭");
}

void UICommonLoadingView::OnUpdate() {
    loadingComplete ? Creep(1, 1) : Creep(0.1f, 0.99f);
    if (IsFull()) CloseSelf();
}

}  // namespace wk
