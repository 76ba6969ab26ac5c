#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/event.h"
#include "engine/scene/node.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {

class UIElement;
class UIResBase;

/// A member of a view or widget that finds its node as soon as the template is there.
class Binding {
public:
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;
    virtual ~Binding() = default;

    const Ref<Node>& GetNode() const { return node_; }
    void SetActive(bool active) const { node_->SetActive(active); }

protected:
    Binding(UIElement* owner, std::string path);
    virtual void Resolve() = 0;

    UIElement& owner_;

private:
    friend class UIElement;

    std::string path_;
    Ref<Node> node_;
};

/// A node, given as a path from the view's or widget's root, or as the node, one of its components or a `Child`.
class NodeArg {
public:
    NodeArg(const char* path) : path_(path) {}
    NodeArg(std::string_view path) : path_(path) {}
    NodeArg(const std::string& path) : path_(path) {}
    NodeArg(Ref<Node> node) : node_(std::move(node)), isPath_(false) {}
    NodeArg(const Binding& child) : NodeArg(child.GetNode()) {}
    template <std::derived_from<Component> T>
    NodeArg(const Ref<T>& component) : NodeArg(component->GetNode()) {}

    Ref<Node> From(const Ref<Node>& root) const { return isPath_ ? root->Get(path_) : node_; }

private:
    std::string_view path_;
    Ref<Node> node_;
    bool isPath_ = true;
};

/// What views and widgets share: a node, and one-line ways to fill it and to hear from it and from the game.
/// Handlers are member functions or lambdas. They, and all else bound or started here, end with the element.
class UIElement : public Object {
public:
    /// The template's root, a view's `uiWindow` (its rectangle is the `windRect`) or a widget's `tran`; null until the
    /// template is there.
    const Ref<Node>& GetNode() const { return node_; }
    bool IsDestroy() const { return isDestroy_; }
    const std::shared_ptr<UIResComp>& ResComp() const { return resComp_; }

    /// A node, or one of its components (the `_FindComponent` of views and widgets); throws an error that names what
    /// is missing.
    template <class T = Node>
    Ref<T> Get(const NodeArg& target = "") const {
        if constexpr (std::is_same_v<T, Node>) {
            return target.From(node_);
        } else {
            return target.From(node_)->template Get<T>();
        }
    }
    /// The same for what a template may leave out: null when it is missing. A widget's one-argument `FindComponent`,
    /// whose child must be there, is `Get<T>`.
    template <class T = Node>
    Ref<T> FindComponent(std::string_view path) const {
        const Ref<Node> node = node_->Find(path);
        if constexpr (std::is_same_v<T, Node>) {
            return node;
        } else {
            return node ? node->GetComponent<T>() : nullptr;
        }
    }

    void SetText(const NodeArg& label, std::string text) const;
    void SetText(const NodeArg& label, int64_t number) const { SetText(label, std::to_string(number)); }
    void SetActive(const NodeArg& target, bool active) const { Get(target)->SetActive(active); }
    /// An asset address or a web address; an empty one changes nothing.
    void SetSprite(const NodeArg& image, std::string path, SpriteOptions options = {}) const;
    void SetColor(const NodeArg& graphic, Color color) const;
    /// Fills a bar to `value / total`; a total of zero counts as full.
    void SetFill(const NodeArg& image, double value, double total = 1) const;
    /// Greys a node and all below it.
    void SetGrey(const NodeArg& target, bool grey) const;
    /// Of any control, buttons too (the views' `setButtonInteractable`).
    void SetInteractable(const NodeArg& control, bool interactable) const;

    /// Replaces the click handler of either kind of button.
    template <class F>
    void BindClick(const NodeArg& button, F handler) {
        SetClickHandler(Get(button), Own<>(std::move(handler)));
    }
    /// Replaces the handler of a toggle's new state.
    template <class F>
    void BindToggle(const NodeArg& toggle, F handler) {
        SetToggleHandler(Get(toggle), Own<bool>(std::move(handler)));
    }
    /// Hears an event until the element ends or, when it is called in a view's `OnShow`, until the view is hidden. So
    /// no view keeps a `listend` flag to pair its subscriptions with their removal, and a view's `AddEvent` or
    /// `AddEventListener` step is its `Listen` calls, with no `RemoveEvent` or `RemoveEventListener` to match.
    template <class... A, class F>
    void Listen(const Event<A...>& event, F handler) {
        const auto listener = Own<const A&...>(std::move(handler));
        EventDispatcher::Add(event, listener);
        OnRelease([&event, listener] { EventDispatcher::Remove(event, listener); });
    }
    /// Shows a marker while a red dot is lit. Binding the marker again replaces its id; an empty id hides it.
    void BindRedDot(const NodeArg& marker, std::string_view redDotId);
    /// Lets go of every marker bound here.
    void ClearRedDots();

    /// The handler may take the timer's id.
    template <class F>
    int StartTimer(float delay, F handler, bool loop = false, float interval = 0, bool ignoreTimeScale = false) {
        return timers_.emplace_back(
            resComp_->StartTimer(delay, Own<int>(std::move(handler)), loop, interval, ignoreTimeScale));
    }
    /// Calls the handler every `interval` real seconds: for countdowns.
    template <class F>
    int Every(float interval, F handler) {
        return StartTimer(interval, std::move(handler), true, interval, true);
    }
    void StopTimer(int timerId);

    /// The widget on a node. It is made on first use, and destroyed with this element.
    template <class T>
    Ref<T> GetWidget(const NodeArg& target) {
        const Ref<Node> node = Get(target);
        if (UIResBase* known = FindWidget(node)) return &dynamic_cast<T&>(*known);
        const auto widget = std::make_shared<T>();
        Adopt(node, widget);
        return widget;
    }
    /// The widget of a cell, for a list that is driven by hand. `CellList` is the short way. Widgets are kept by node,
    /// so one cache serves every list: no `listItemsDics` keyed by a list's `scrollViewGO`.
    template <class T>
    Ref<T> getListItem(const NodeArg& cell) {
        return GetWidget<T>(cell);
    }
    /// Destroys every widget and cell wrapper made here; the next `GetWidget` makes new ones.
    void clearListItemsDics();
    /// An active copy of a hidden template node, beside it or below `parent`.
    Ref<Node> Instantiate(const NodeArg& original, const Ref<Node>& parent = {}) const;

    /// A handler as a callback that is skipped once this element has ended.
    template <class... A, class F>
    Delegate<A...> Own(F handler) {
        if constexpr (std::is_member_function_pointer_v<F>) {
            return {As(handler), handler};
        } else {
            return {this, std::move(handler)};
        }
    }

protected:
    /// Runs while the nodes still stand, before anything is released.
    virtual void OnDestroy() {}

    /// Has something undone when the element ends or, when it is called in a view's `OnShow`, when the view is hidden.
    void OnRelease(std::function<void()> undo) { undos_.push_back(std::move(undo)); }

private:
    friend class Binding;
    friend class UIBase;
    friend class UIResBase;

    template <class Member, class Class>
    Class* As(Member Class::*) {
        return &dynamic_cast<Class&>(*this);
    }
    static void SetClickHandler(const Ref<Node>& button, Action handler);
    static void SetToggleHandler(const Ref<Node>& toggle, Delegate<bool> handler);
    UIResBase* FindWidget(const Ref<Node>& node) const;
    void Adopt(const Ref<Node>& node, std::shared_ptr<UIResBase> widget);
    void UnbindRedDot(const Ref<Node>& marker);

    void Attach(Ref<Node> node);
    /// Runs `OnDestroy`; false if that has happened before.
    bool BeginDestroy();
    void FinishDestroy();

    Ref<Node> node_;
    std::shared_ptr<UIResComp> resComp_;
    std::vector<Binding*> bindings_;
    std::vector<std::pair<Ref<Node>, std::shared_ptr<UIResBase>>> widgets_;
    std::vector<std::function<void()>> undos_;
    /// Marker to dot id: the one table that the red-dot dictionaries of views come to (`_redDotDict`,
    /// `_dynamicRedDotDict`, `_redDotCallBackDict`, `_dynamicRedDotCallBackDict`), with no pools of inner maps
    /// (`_DynamicChildRedDotDictPool`, `_DynamicChildRedDotCallBackDictPool`).
    std::unordered_map<Ref<Node>, std::string> redDots_;
    std::vector<int> timers_;
    bool isDestroy_ = false;
};

/// The base of widgets: a part of a view's template, such as a cell or a cost label, with a class of its own.
/// Its owner makes it with `Child`, `CellList` or `GetWidget`.
class UIResBase : public UIElement {
public:
    /// Binds it to its node. Without a companion, it gets one of its own. The widget must be held by a `shared_ptr`.
    void Init(Ref<Node> node, std::shared_ptr<UIResComp> resComp = {});
    /// Ends it ahead of its owner. The node stays.
    void Destroy();

    using UIElement::SetActive;
    void SetActive(bool active) const { GetNode()->SetActive(active); }

protected:
    /// The node and every `Child` are there: bind clicks and events.
    virtual void OnInit() {}

private:
    bool ownsResComp_ = false;
};

/// A widget that is a sub-view of a screen. Its `transform`, `gameObject` and `rectTransform` are the one node of
/// `GetNode()`, and its `resComp` is `ResComp()`.
using ViewItem = UIResBase;

/// A list cell. Give it a `SetItemData(const Row&)` or `SetItemData(const Row&, int index)` for `CellList` to call.
class ListItem : public UIResBase {
public:
    /// The position that the cell shows now.
    int Index() const { return index_; }

private:
    friend class CellListBase;

    int index_ = -1;
};

/// A node, component or widget of the template, declared in one line: `Child<Text> title_{this, "Win/textTitle"};`
/// Declared members are bound as the view loads, which is the job of a view's `initViewVar` or `InitComp` step.
template <class T = Node>
class Child : public Binding {
public:
    Child(UIElement* owner, std::string path) : Binding(owner, std::move(path)) {}

    T* operator->() const { return target_.operator->(); }
    T& operator*() const { return *target_; }
    const Ref<T>& Get() const { return target_; }
    /// False until the template is there.
    explicit operator bool() const { return static_cast<bool>(target_); }

private:
    void Resolve() override {
        if constexpr (std::derived_from<T, UIResBase>) {
            target_ = owner_.GetWidget<T>(GetNode());
        } else {
            target_ = owner_.Get<T>(GetNode());
        }
    }

    Ref<T> target_;
};

}  // namespace wk
