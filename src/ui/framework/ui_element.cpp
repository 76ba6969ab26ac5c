#include "ui/framework/ui_element.h"

#include "core/red_dot/red_dot_manager.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui/controls/ui_button.h"

namespace wk {

Binding::Binding(UIElement* owner, std::string path) : owner_(*owner), path_(std::move(path)) {
    owner->bindings_.push_back(this);
}

void UIElement::SetText(const NodeArg& label, std::string text) const { Get<Text>(label)->SetText(std::move(text)); }

void UIElement::SetSprite(const NodeArg& image, std::string path, SpriteOptions options) const {
    resComp_->setImgResWithPath(Get<Image>(image), std::move(path), options, this);
}

void UIElement::SetColor(const NodeArg& graphic, Color color) const {
    // A label may stand on a plate of its own, which comes first among the node's graphics.
    const Ref<Node> node = Get(graphic);
    const Ref<Graphic> label = node->GetComponent<Text>();
    (label ? label : node->Get<Graphic>())->color = color;
}

void UIElement::SetFill(const NodeArg& image, double value, double total) const {
    Get<Image>(image)->SetFillAmount(total > 0 ? static_cast<float>(value / total) : 1);
}

void UIElement::SetGrey(const NodeArg& target, bool grey) const {
    for (const Ref<Graphic>& graphic : Get(target)->GetComponentsInChildren<Graphic>()) graphic->grey = grey;
}

void UIElement::SetInteractable(const NodeArg& control, bool interactable) const {
    // A node without a control is a template fault, so it throws like a missing node rather than doing nothing.
    Get<Selectable>(control)->SetInteractable(interactable);
}

void UIElement::SetClickHandler(const Ref<Node>& button, Action handler) {
    Signal<>& onClick = button->Get<Button>()->onClick;
    onClick.Clear();
    onClick.Add(std::move(handler));
}

void UIElement::SetToggleHandler(const Ref<Node>& toggle, Delegate<bool> handler) {
    Signal<bool>& onValueChanged = toggle->Get<Toggle>()->onValueChanged;
    onValueChanged.Clear();
    onValueChanged.Add(std::move(handler));
}

void UIElement::BindRedDot(const NodeArg& marker, std::string_view redDotId) {
    const Ref<Node> node = Get(marker);
    UnbindRedDot(node);
    node->SetActive(!redDotId.empty());
    if (redDotId.empty()) return;
    RedDotManager::bindObj(redDots_[node] = redDotId, node);
}

void UIElement::ClearRedDots() {
    while (!redDots_.empty()) UnbindRedDot(redDots_.begin()->first);
}

void UIElement::clearListItemsDics() {
    for (const auto& [node, widget] : std::exchange(widgets_, {})) widget->Destroy();
}

void UIElement::UnbindRedDot(const Ref<Node>& marker) {
    if (const auto bound = redDots_.extract(marker)) RedDotManager::unBindObj(bound.mapped(), bound.key());
}

void UIElement::StopTimer(int timerId) {
    resComp_->StopTimer(timerId);
    std::erase(timers_, timerId);
}

Ref<Node> UIElement::Instantiate(const NodeArg& original, const Ref<Node>& parent) const {
    const Ref<Node> source = Get(original);
    const Ref<Node> copy = source->Clone(parent ? parent : source->Parent());
    copy->SetActive(true);
    return copy;
}

UIResBase* UIElement::FindWidget(const Ref<Node>& node) const {
    for (const auto& [widgetNode, widget] : widgets_) {
        if (widgetNode == node && !widget->IsDestroy()) return widget.get();
    }
    return nullptr;
}

void UIElement::Adopt(const Ref<Node>& node, std::shared_ptr<UIResBase> widget) {
    // Widgets whose nodes have been destroyed are let go here, so that rebuilding a list does not pile them up.
    for (const auto& [widgetNode, old] : std::exchange(widgets_, {})) {
        if (!widgetNode) old->Destroy();
        if (!old->IsDestroy()) widgets_.emplace_back(widgetNode, old);
    }
    widgets_.emplace_back(node, widget);
    widget->Init(node, resComp_);
}

void UIElement::Attach(Ref<Node> node) {
    node_ = std::move(node);
    for (Binding* binding : bindings_) {
        binding->node_ = node_->Get(binding->path_);
        binding->Resolve();
    }
}

bool UIElement::BeginDestroy() {
    if (std::exchange(isDestroy_, true)) return false;
    // The element may be ending inside one of its own functions.
    Engine::ReleaseAtEndOfFrame(weak_from_this().lock());
    Guarded([this] { OnDestroy(); });
    return true;
}

void UIElement::FinishDestroy() {
    clearListItemsDics();
    for (const auto& undo : std::exchange(undos_, {})) Guarded(undo);
    ClearRedDots();
    for (const int timerId : std::exchange(timers_, {})) resComp_->StopTimer(timerId);
    MarkDead();
}

// Every widget is bound to a node of its template, whether its view makes it or the template names it, so the scene
// components `ViewMonoItem` and `UIResMonoBase` (a `MonoPropItem` among them) are this same base too, with
// UIElement's FindComponent (the overloads from another component or node are MyUtils::FindComponent), and their
// `isDestory` is `IsDestroy()`.
void UIResBase::Init(Ref<Node> node, std::shared_ptr<UIResComp> resComp) {
    ownsResComp_ = !resComp;
    resComp_ = resComp ? std::move(resComp) : std::make_shared<UIResComp>();
    Attach(std::move(node));
    OnInit();
}

void UIResBase::Destroy() {
    if (!BeginDestroy()) return;
    FinishDestroy();
    if (!ownsResComp_) return;
    resComp_->ClearAll();
    resComp_->OnDestroy();
}

}  // namespace wk
