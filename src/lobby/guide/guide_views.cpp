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

void GuideStepView::OnInit(const Args& args) { guideData = args.GetOr<GuideStep>(0); }

void GuideStepView::OnLoadComplete() {
    // The dialogue window stops here too: without a step its buttons would have nothing to finish or skip, and the
    // guide's end closes the mask it leaves open.
    if (!guideData) return Log::LogWarning("引导数据为空");
    // A view may have finished the step while the template was loading.
    if (guideData->m_GuideState == EGuideState::Complete) return CloseSelf();
    Listen(kGuideStateChange, [this] {
        if (guideData->m_GuideState == EGuideState::Complete) CloseSelf();
    });
    UIManager::CloseWindow(WindowModel::GuideMaskView);
    ShowStep();
}

// A step whose window went without its tap would stay running, and so never be shown again.
void GuideStepView::OnDestroy() {
    if (guideData && !isClickGuideNode) Guide().SuspendStep(guideData);
}

Task<> GuideStepView::Accept() {
    if (std::exchange(isClickGuideNode, true)) return {};
    return RunAccepted(guideData, this);
}

// The window may close at any of these waits, and the step may be skipped or finished by its own action. The step
// goes on without its window, so this is no member: a member would end with it.
Task<> GuideStepView::RunAccepted(GuideStep step, Ref<GuideStepView> view) {
    const auto isCurrent = [&step] { return Guide().CurrentSubGuide() == step; };
    co_await GuideSingleData::CallGuideCallbackBefore();
    if (!isCurrent()) co_return;
    // A dialogue's next button has no action and no end delay of its own.
    if (step->IsNeedGuideNode()) {
        Guarded([&step] { step->CallGuideCallback(); });
        if (step->EndDelayNum() >= 1 && view) view->CloseSelf();
        co_await step->CallGuideCallbackAfter();
    }
    if (isCurrent()) Guide().OnFinishCurGuide();
    if (view) view->CloseSelf();
}

void GuideView::ShowStep() {
    BindClick("content/skipButton", &GuideView::OnClickSkipBtn);
    mask_.SetActive(guideData->IsNeedShowGuideMask());
    // The mask has no colour of its own in its template: it dims in black, and only a forced step darkens at all.
    mask_->color = {0, 0, 0, guideData->GuideType() == EGuideType::Force ? kForcedDim : 0};
    if (guideData->IsNeedGuideNode()) {
        EventPermeate::Get(GetNode())->OnClick = {this, &GuideView::OnClickGuideMask};
        holeScale_ = kHoleStartScale;
        Tween::To(holeScale_, 1, kHoleSeconds, [this](float scale) { holeScale_ = scale; })
            .SetEase(Ease::InOutBack)
            .SetTarget(this);
    }
    StartTimer(guideData->GuideType() == EGuideType::Force ? kForcedFingerDelay : 0, &GuideView::ShowFinger);
    if (guideData->GuideType() == EGuideType::Camera) RunCameraAction(guideData);
}

// The hole follows its node, which may still be sliding or growing into place: its screen bounds stand for the
// guideNodeCorners. A rectangle converts screen points into its own space, so the window takes no `canvas` for it.
void GuideView::OnUpdate() {
    if (!guideData || !guideData->IsNeedGuideNode() || IsAccepted()) return;
    // The node's screen went away under the guide: nothing is left to point at, so the window goes and its step
    // waits to be shown again.
    if (!guideData->m_GuideNode) return CloseSelf();
    const Rect bounds = guideData->m_GuideNode->Get<RectTransform>()->ScreenBounds();
    const Vec2 corner = mask_->GetRectTransform().ScreenToLocal(bounds.max);
    mask_->center = mask_->GetRectTransform().ScreenToLocal((bounds.min + bounds.max) / 2.0f);
    mask_->radius = holeScale_ * glm::distance(mask_->center, corner);
    finger_->SetLocalPosition(Vec3(mask_->center, 0));
}

void GuideView::ShowFinger() {
    finger_->Get("effectContent")->SetLocalEulerAngles({0, 0, static_cast<float>(guideData->FingerRotationZ())});
    finger_.SetActive(guideData->IsShowGuideFinger());
}

// No member: the step's action is the guide's, and goes on if the window closes meanwhile. Nothing here follows the
// action, so the step's end delay (CallGuideCallbackAfter) is not waited out.
Task<> GuideView::RunCameraAction(GuideStep step) {
    co_await GuideSingleData::CallGuideCallbackBefore();
    // A skip while the mask was loading has ended the step: its action must not move the camera after all.
    if (Guide().CurrentSubGuide() == step) step->CallGuideCallback();
}

void GuideView::OnClickGuideMask(const PointerEvent& event) {
    // The node's screen may have closed since the last update, which closes this window.
    if (IsAccepted() || !guideData->m_GuideNode) return;
    // Tested in screen space by the rectangle itself, with no camera (CameraMgr::UICamera) of its own.
    if (guideData->m_GuideNode->Get<RectTransform>()->ContainsScreenPoint(event.position)) {
        OnClickGuideNode();
    } else if (guideData->GuideType() == EGuideType::Weak) {
        OnClickNotGuideNode(event);
    }
}

void GuideView::OnClickSkipBtn() {
    Skip();
    // The skip closes every guide window already.
    if (!IsDestroy()) CloseSelf();
}

void GuideView::OnClickNotGuideNode(const PointerEvent& event) {
    // The player has other plans: the tap goes to what lies under the mask, the first hit outside this window rather
    // than the second of all, which a finger or a hole's edge over the button would take. The skip ends the step, so
    // no end delay (CallGuideCallbackAfter) follows.
    const std::vector<Ref<Node>> hits = EventSystem::RaycastAll(event.position);
    const auto beneath = std::ranges::find_if(hits, [this](const auto& hit) { return !hit->IsChildOf(GetNode()); });
    const Ref<Node> handler =
        beneath != hits.end() ? EventSystem::FindHandler(*beneath, PointerAction::Click) : nullptr;
    Skip();
    if (handler) EventSystem::Execute(handler, PointerAction::Click, event);
}

void GuideDialogueView::ShowStep() {
    BindClick("btnNext", &GuideDialogueView::OnClickNextBtn);
    BindClick("content/btnSkip", &GuideDialogueView::OnClickSkipBtn);
    if (!guideData->m_GuideDialogue) return;
    const GuideDialogueData& dialogueData = *guideData->m_GuideDialogue;
    if (!dialogueData.GetDialogueName().empty()) {
        const bool isLeft = dialogueData.GetDialoguePosition() == 0;
        const Ref<Node> head = Get(isLeft ? "Bottom/rectL/headL" : "Bottom/rectR/headR");
        SetActive(isLeft ? "Bottom/rectL" : "Bottom/rectR", true);
        SetSprite(head, dialogueData.GetDialogueHeadUrl());
        SetText(head->Get(isLeft ? "textNameL" : "textNameR"), dialogueData.GetDialogueName());
    }
    // Typed with Utils::DOText at the speaking pace.
    Utils::Speak(Get<Text>("Bottom/bot/textContent"), dialogueData.GetDialogueContent());
}

void GuideDialogueView::OnClickNextBtn() { Accept(); }

void GuideDialogueView::OnClickSkipBtn() {
    CloseSelf();
    Skip();
}

void GuideMaskView::OnLoadComplete() { BindClick("content/skipButton", &GuideMaskView::OnClickSkipBtn); }

void GuideMaskView::OnClickSkipBtn() {
    Skip();
    // The skip closes every guide window already.
    if (!IsDestroy()) CloseSelf();
}

}  // namespace wk
