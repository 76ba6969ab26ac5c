#include "activities/story/story_play_view.h"

#include "activities/story/lobby_story_manager.h"
#include "config/tables/story.h"
#include "config/tables/story_son.h"
#include "core/analytics/ta_manager.h"
#include "core/ports.h"
#include "core/text/typewriter.h"
#include "core/util/screen_adaptation.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "net/platform/data_dot_manager.h"

namespace wk {
namespace {

constexpr float kFadeSeconds = 1;
constexpr float kPauseAfterFade = 0.5f;
constexpr float kSlideSeconds = 0.15f;
constexpr float kSlideDistance = 658;
constexpr float kPauseAfterText = 2;
constexpr int kUnskippableSteps = 3;

constexpr float kOverlayHeight = 320;
constexpr float kOverlayDim = 0.15f;
constexpr Color kOpaque{1, 1, 1, 1};

/// These play over another scene, which stays in sight.
bool IsOverlayStory(int storyId) { return storyId == 2 || storyId == 4; }

}  // namespace

void StoryPlayViewItem::Open(const Configs::StorySonItem& line) {
    SetActive(true);
    ShowText("");
    headIcon.SetActive(!line.Name.empty());
    if (line.Name.empty()) return;
    SetText("head/textName", line.Name);
    MoveHeadTo(0);
    // The last speaker's face goes at once and this one's is drawn when it has loaded.
    ResComp()->ClearSprite(headIcon.Get());
    // A speaker without a portrait keeps the frame empty rather than asking for a picture that is not there.
    if (!line.Pic.empty()) SetSprite(headIcon, UITexture(line.Pic));
}

Tween StoryPlayViewItem::SlideIn(float fromX) {
    MoveHeadTo(fromX);
    return Tween::To(fromX, 0, kSlideSeconds, [this](float x) { MoveHeadTo(x); }).SetTarget(this);
}

Tween StoryPlayViewItem::Type(const std::string& text) { return Utils::Speak(Get<Text>("bot/textContent"), text); }

void StoryPlayViewItem::MoveHeadTo(float x) {
    RectTransform& rect = headIcon->GetRectTransform();
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}

void StoryPlayView::OnInit(const Args& args) {
    storyId = args.Get<int>(0);
    // Fewer than two elements leave no callback; an element 1 of another type throws, and the window's init logs it.
    if (args.size() > 1) onClose = args.GetNullable<Action>(1);
}

void StoryPlayView::OnLoadComplete() {
    BindClick("btnNext", &StoryPlayView::OnClickNext);
    BindClick("btnSkip", [this] { OnStoryOver(true); });
    // Every background is drawn at the design size that the template gives the image, so it is fitted to the screen
    // once here rather than sized to each sprite as it loads.
    Utils::AdaptScreenByOptiamalRate(bgImage->GetRectTransform());
    if (!IsOverlayStory(storyId)) return;
    bgImage.SetActive(false);
    // The bottom area (rectBottom) already spans the width with no offset; only its height changes.
    Get<RectTransform>("Bottom")->SetHeight(kOverlayHeight);
    Get<Image>("bg_di")->color.a = kOverlayDim;  // its bg_diImage
}

void StoryPlayView::OnShow() {
    nowStepId = 0;
    nowAnimProcess = Process::Idle;
    mCfg = Configs::Story().Find(storyId);
    if (!mCfg) return OnStoryOver(false);
    ShowNowStep();
}

StoryPlayViewItem& StoryPlayView::Box() const {
    return *items[nowStepCfg->Name.empty() || nowStepCfg->Position == 0 ? 0 : 1];
}

void StoryPlayView::ShowNowStep() {
    startTime = ports::ServerTime();
    TAManager::track(TAEvent::the_plot_start);
    SetActive("btnSkip", nowStepIndex >= kUnskippableSteps);
    nowStepId = mCfg->StorySonList.ValueOr(nowStepIndex, -1);
    nowStepCfg = Configs::StorySon().Find(nowStepId);
    if (!nowStepCfg) return OnStoryOver(false);

    for (auto& box : items) box.SetActive(false);
    nowAnimProcess = Process::Entering;
    if (!nowStepCfg->Frame.empty() && nowStepCfg->Frame != lastShowFrame) return FadeInBackground();
    bgImage->color = kOpaque;
    OnBgAnimComplete();
}

void StoryPlayView::FadeInBackground() {
    lastShowFrame = nowStepCfg->Frame;
    // The last picture goes at once, so an old frame never shows while the new one loads; a load that arrives
    // after a later frame was asked for, or after the window has gone, is dropped by the resource holder.
    ResComp()->ClearSprite(bgImage.Get());
    SetSprite(bgImage, UITexture(nowStepCfg->Frame));
    bgImage->color.a = 0;
    tweens = Tween::Sequence()
                 .Append(FadeTo(bgImage.Get(), 1, kFadeSeconds).SetEase(Ease::Linear))
                 .AppendInterval(kPauseAfterFade)
                 .OnComplete({this, &StoryPlayView::OnBgAnimComplete});
}

void StoryPlayView::OnBgAnimComplete() {
    if (nowStepCfg->Name.empty() && nowStepCfg->Content.empty()) return GoNextStep();
    Box().Open(*nowStepCfg);
    Box().ShowArrow(false);
    if (nowStepCfg->Name.empty()) return OnShowRoleComplete();
    tweens = Box().SlideIn(nowStepCfg->Position == 0 ? -kSlideDistance : kSlideDistance);
    tweens.OnComplete({this, &StoryPlayView::OnShowRoleComplete});
}

void StoryPlayView::OnShowRoleComplete() {
    nowAnimProcess = Process::Typing;
    // The typing is the step's tween (textTween), killed with the others.
    tweens = Box().Type(nowStepCfg->Content).OnComplete({this, [this] {
                                                             Box().ShowArrow(true);
                                                             OnShowTextComplete();
                                                         }});
}

void StoryPlayView::OnShowTextComplete() {
    nowAnimProcess = Process::Waiting;
    tweens = Tween::DelayedCall(kPauseAfterText, {this, &StoryPlayView::GoNextStep});
}

void StoryPlayView::GoNextStep() {
    ClearAllAnim();
    nowAnimProcess = Process::Idle;
    if (++nowStepIndex >= mCfg->StorySonList.Count()) return OnStoryOver(false);
    ShowNowStep();
}

void StoryPlayView::OnClickNext() {
    switch (nowAnimProcess) {
        case Process::Idle: return;
        case Process::Entering: return ShowComplete();
        case Process::Typing: return Tween(tweens).Kill(true);  // A copy, since completing replaces the member.
        case Process::Waiting: return GoNextStep();
    }
}

/// The boxes were hidden when the step began, and only this step's box can have opened since.
void StoryPlayView::ShowComplete() {
    ClearAllAnim();
    bgImage->color = kOpaque;
    if (!nowStepCfg->Name.empty() || !nowStepCfg->Content.empty()) {
        Box().Open(*nowStepCfg);
        Box().ShowText(nowStepCfg->Content);
    }
    OnShowTextComplete();
}

void StoryPlayView::ClearAllAnim() { tweens.Kill(); }

void StoryPlayView::OnStoryOver(bool isSkipped) {
    ClearAllAnim();
    CloseSelf();
    onClose();
    if (storyId < 1) return;
    DataDotManager::customTrack(DataDotEventName::comeToOneLevel);
    LobbyStoryManager::UpdateRoleStoryIdReq(storyId);
    if (isSkipped) {
        TAManager::track(TAEvent::the_plot_skip, {{"view_duration", ports::ServerTime() - startTime}});
    } else {
        TAManager::track(TAEvent::the_plot_end);
    }
}

}  // namespace wk
