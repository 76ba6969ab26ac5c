#include "lobby/guide/guide_views.h"

#include <utility>

#include "core/log/log.h"
#include "core/text/typewriter.h"
#include "engine/render/draw_list.h"
#include "engine/template/registry.h"
#include "engine/ui/text.h"
#include "lobby/guide/guide_data.h"
#include "lobby/guide/guide_manager.h"
#include "ui/controls/event_permeate.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr float kForcedDim = 0.75f;
constexpr float kHoleStartScale = 3;
constexpr float kHoleSeconds = 0.8f;
constexpr float kForcedFingerDelay = 0.4f;

GuideData& Guide() { return GuideManager::Instance().Data(); }
void Skip() { Guide().SkipCurGuide(); }

}  // namespace

WK_TEMPLATE_WIDGET(GuideMask);

void GuideMask::Draw(DrawList& list, const Tint& tint) {
    if (color.a > 0) list.FillRectWithHole(GetRectTransform().GetRect(), center, radius, color * tint.color);
}

void GuideStepView::OnInit(const Args& args) { step_ = args.GetOr<GuideStep>(0); }

void GuideStepView::OnLoadComplete() {
    if (!step_) return Log::LogWarning("引导数据为空");
    // A view may have finished the step while the template was loading.
    if (step_->state == EGuideState::Complete) return CloseSelf();
    Listen(kGuideStateChange, [this] {
        if (step_->state == EGuideState::Complete) CloseSelf();
    });
    UIManager::CloseWindow(WindowModel::GuideMaskView);
    ShowStep();
}

void GuideStepView::OnDestroy() {
    if (step_ && !isAccepted_) Guide().SuspendStep(step_);
}

bool GuideStepView::IsStepCurrent() const { return Guide().CurrentSubGuide() == step_; }

// The window may close at any of these waits, and the step may be skipped or finished by its own action.
Task<> GuideStepView::Accept() {
    if (std::exchange(isAccepted_, true)) co_return;
    co_await GuideSingleData::CallGuideCallbackBefore();
    if (!IsStepCurrent()) co_return;
    if (step_->IsNeedGuideNode()) {
        Guarded([this] { step_->action(); });
        if (step_->row.DelayedEnd >= 1) CloseSelf();
        co_await step_->CallGuideCallbackAfter();
    }
    if (IsStepCurrent()) Guide().OnFinishCurGuide();
    CloseSelf();
}

void GuideView::ShowStep() {
    BindClick("content/skipButton", Skip);
    mask_.SetActive(step_->IsNeedShowGuideMask());
    mask_->color = {0, 0, 0, step_->GuideType() == EGuideType::Force ? kForcedDim : 0};
    if (step_->IsNeedGuideNode()) {
        EventPermeate::Get(GetNode())->onClick = {this, &GuideView::OnClickGuideMask};
        holeScale_ = kHoleStartScale;
        Tween::To(holeScale_, 1, kHoleSeconds, [this](float scale) { holeScale_ = scale; })
            .SetEase(Ease::InOutBack)
            .SetTarget(this);
    }
    StartTimer(step_->GuideType() == EGuideType::Force ? kForcedFingerDelay : 0, &GuideView::ShowFinger);
    if (step_->GuideType() == EGuideType::Camera) RunCameraAction();
}

// The hole follows its node, which may still be sliding or growing into place.
void GuideView::OnUpdate() {
    if (!step_ || !step_->IsNeedGuideNode() || IsAccepted()) return;
    if (!step_->node) return CloseSelf();
    const Rect bounds = step_->node->Get<RectTransform>()->ScreenBounds();
    const Vec2 corner = mask_->GetRectTransform().ScreenToLocal(bounds.max);
    mask_->center = mask_->GetRectTransform().ScreenToLocal((bounds.min + bounds.max) / 2.0f);
    mask_->radius = holeScale_ * glm::distance(mask_->center, corner);
    finger_->SetLocalPosition(Vec3(mask_->center, 0));
}

void GuideView::ShowFinger() {
    finger_->Get("effectContent")->SetLocalEulerAngles({0, 0, static_cast<float>(step_->row.Rotate)});
    finger_.SetActive(step_->row.IsShowFinger == 1);
}

Task<> GuideView::RunCameraAction() {
    co_await GuideSingleData::CallGuideCallbackBefore();
    if (Guide().CurrentSubGuide() == step_) step_->action();
}

void GuideView::OnClickGuideMask(const PointerEvent& event) {
    if (IsAccepted() || !step_->node) return;
    if (step_->node->Get<RectTransform>()->ContainsScreenPoint(event.position)) {
        Accept();
    } else if (step_->GuideType() == EGuideType::Weak) {
        OnClickNotGuideNode(event);
    }
}

void GuideView::OnClickNotGuideNode(const PointerEvent& event) {
    // The player has other plans: the tap goes to what lies under the mask.
    const std::vector<Ref<Node>> hits = EventSystem::RaycastAll(event.position);
    const auto beneath = std::ranges::find_if(hits, [this](const auto& hit) { return !hit->IsChildOf(GetNode()); });
    const Ref<Node> handler =
        beneath != hits.end() ? EventSystem::FindHandler(*beneath, PointerAction::Click) : nullptr;
    Skip();
    if (handler) EventSystem::Execute(handler, PointerAction::Click, event);
}

void GuideDialogueView::ShowStep() {
    BindClick("btnNext", &GuideDialogueView::OnClickNextBtn);
    BindClick("content/btnSkip", Skip);
    if (!step_->dialogue) return;
    const Configs::GuideDialogueItem& line = *step_->dialogue;
    if (!line.Name.empty()) {
        const bool isLeft = line.Position == 0;
        const Ref<Node> head = Get(isLeft ? "Bottom/rectL/headL" : "Bottom/rectR/headR");
        SetActive(isLeft ? "Bottom/rectL" : "Bottom/rectR", true);
        SetSprite(head, line.Pic);
        SetText(head->Get(isLeft ? "textNameL" : "textNameR"), line.Name);
    }
    Utils::Speak(Get<Text>("Bottom/bot/textContent"), line.Desc);
}

void GuideDialogueView::OnClickNextBtn() { Accept(); }

void GuideMaskView::OnLoadComplete() {
    BindClick("content/skipButton", [this] {
        Skip();
        CloseSelf();
    });
}

}  // namespace wk
