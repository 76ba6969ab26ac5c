/*
 * Shows the options as copies of a hidden toggle. `Show` fills the list, puts a blocker under it
 * and picks the side to open on; a click on a copy or on the blocker leads to `Hide`, which
 * destroys them. Changes of the value pass through `SetValueWithoutNotify`, which keeps it in
 * range and the caption in step.
 */
#include "engine/ui/dropdown.h"

#include <fmt/format.h>

#include "engine/render/screen.h"
#include "engine/ui/toggle.h"

namespace wk {
namespace {

/// Above any window of the dropdown's sorting layer.
constexpr int kListOrder = 30000;

/// Gives a node a turn of its own in the layer that it is drawn in.
void Raise(Node& node, int order) {
    Ref<Canvas> host = node.Parent()->GetComponentInParent<Canvas>();
    // A nested canvas without sorting of its own is drawn in the turn of one further up, so the
    // search goes on to the canvas whose layer counts.
    while (host && !host->overrideSorting && host->GetNode()->Parent()) {
        host = host->GetNode()->Parent()->GetComponentInParent<Canvas>();
    }
    const Ref<Canvas> canvas = node.GetOrAddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    if (host) canvas->sortingLayer = host->sortingLayer;
}

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
    // Open items hold indices into the old options.
    Hide();
    options_ = std::move(options);
    SetValueWithoutNotify(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    SetValueWithoutNotify(value_);
}

void Dropdown::SetValue(int value) {
    // Compared after clamping: with 3 options and 2 chosen, a value of 9 fires nothing.
    const int old = value_;
    SetValueWithoutNotify(value);
    if (value_ != old) onValueChanged.Fire(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = options_.empty() ? 0 : Clamp(value, 0, static_cast<int>(options_.size()) - 1);
    if (caption) caption->SetText(options_.empty() ? "" : options_[value_]);
}

bool Dropdown::IsExpanded() const { return !opened_.empty(); }

void Dropdown::Show() {
    if (IsExpanded() || !IsUsable() || options_.empty()) return;
    item->SetActive(false);
    for (int index = 0; index < std::ssize(options_); ++index) AddItem(index);
    AddBlocker();
    Raise(*list, kListOrder);
    list->SetActive(true);

    // It opens upwards if there is no room below.
    RectTransform& rect = RectTransform::Of(*list);
    // The height is known only once the new items are laid out. With 100 below the dropdown and a
    // list 240 high, `edge` is 1 and the list's bottom is pinned to its parent's top; otherwise
    // its top is pinned to the parent's bottom.
    rect.RebuildLayout();
    const float edge = GetRectTransform().ScreenBounds().min.y < rect.ScreenBounds().Height() ? 1 : 0;
    rect.SetAnchors({rect.AnchorMin().x, edge}, {rect.AnchorMax().x, edge});
    rect.SetPivot({rect.Pivot().x, 1 - edge});
}

void Dropdown::AddItem(int index) {
    const Ref<Node> copy = opened_.emplace_back(item->Clone(item->Parent()));
    copy->SetName(fmt::format("Item {}", index));
    copy->GetComponentInChildren<Text>()->SetText(options_[index]);
    const Ref<Toggle> toggle = copy->Get<Toggle>();
    const Ref<ToggleGroup> group = list->GetOrAddComponent<ToggleGroup>();
    group->allowSwitchOff = true;  // So that a click on the chosen one closes the list too.
    toggle->SetIsOnWithoutNotify(index == value_);
    toggle->onValueChanged.Add({this, [this, index, copy](bool isOn) {
                                    // Choosing one toggle switches the old one off, and that
                                    // report must be ignored; one that goes off while selected was
                                    // clicked itself.
                                    const bool clicked = isOn || EventSystem::Selected() == copy;
                                    if (!clicked) return;
                                    Hide();
                                    SetValue(index);
                                }});
    copy->SetActive(true);
}

void Dropdown::AddBlocker() {
    const Ref<Node> blocker = opened_.emplace_back(Node::Create("Blocker", GetNode()));
    RectTransform& rect = RectTransform::Of(*blocker);
    rect.SetRules({.floating = true});
    rect.SetSize(Screen::Size() * 4.0f);
    // One below the list, so clicks on the items reach them and those elsewhere close the list.
    Raise(*blocker, kListOrder - 1);
    blocker->AddComponent<Button>()->onClick.Add({this, &Dropdown::Hide});
}

void Dropdown::Hide() {
    // `opened_` is emptied first, so a `Hide` set off by these calls finds no nodes left to
    // destroy.
    for (const Ref<Node>& node : std::exchange(opened_, {})) {
        if (!node) continue;
        node->SetActive(false);
        node->Destroy();
    }
    if (list) list->SetActive(false);
}

void Dropdown::OnPointerClick(const PointerEvent& event) {
    if (event.button == PointerEvent::kLeftButton) Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

}  // namespace wk
