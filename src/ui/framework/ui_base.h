#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/args.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_element.h"
#include "ui/framework/view_ids.h"

namespace wk {

class UIPanel;
class UIWindowBase;

/// The base of windows and panels. A view overrides the steps it needs; none of them has a base to call.
/// Templates carry no marker components for it: nothing would read a `UIBaseComp` (its `OnShow` of `nowOrder`) or a
/// `UIWindowEditor`.
class UIBase : public UIElement {
public:
    UIBase();

    /// Whether it is meant to be visible, which it becomes once its template is there.
    bool IsActive() const { return _isActive; }
    /// True from `OnShow` until `OnHide`.
    bool IsShow() const { return isShow_; }
    bool IsLoadComplete() const { return _isLoadComplete; }

    virtual void CloseSelf() = 0;
    /// Shows or hides the view, running its steps if that changes anything.
    Task<> HandleUpdateActive(bool active);

    /// Opens a panel below `panelParent`, or below this view's root. A panel that is open gets the arguments and is
    /// shown.
    Task<> OpenPanel(PanelModel id, Args args = {}, Ref<Node> panelParent = {},
                     PanelGroup panelGroup = PanelGroup::One);
    Ref<UIPanel> GetPanel(PanelModel id) const;
    /// Null unless that panel is open and is a `T`.
    template <class T>
    Ref<T> GetPanel(PanelModel id) const;
    /// Hides the panel, which stays open for a later `OpenPanel`. Nothing for none.
    void HidePanel(PanelModel id);
    void HidePanel(const Ref<UIPanel>& panel);
    void HideAllPanels();
    /// Destroys the panel without running its `OnHide`. Nothing for none.
    void ClosePanel(PanelModel id);
    void ClosePanel(const Ref<UIPanel>& panel);
    void CloseAllChildPanels();

    /// Runs the class of a window on a node of this view's template, as a page of this view: it loads there hidden,
    /// its steps run when this view shows or hides it (`HandleUpdateActive`), and it ends with this view. Null when
    /// the id has no class.
    Task<std::shared_ptr<UIWindowBase>> EmbedWindow(WindowModel id, Ref<Node> node);

    /// Draws the effects of this view and of its panels just above a place in the drawing order.
    void ReSortAllEffect(int baseSort, const std::string& layerName = {});
    void ClearAllEffect() { resComp_->ClearAllEffect(); }

    /// Makes the companion that holds the view's sprites, timers and effects, unless it has one.
    void CheckInitResComp();
    /// A sprite below the interface's texture folder, held until `UnLoadUISprite` of the same path or the view's end.
    Task<std::shared_ptr<Sprite>> LoadUISpriteAsync(const std::string& path, UIResComp::SpriteCallback callBack = {});
    void UnLoadUISprite(const std::string& path) { resComp_->UnloadSprite(UITexture(path)); }

    std::string assetPath;
    UIBaseInfo baseInfo;
    WindowSortingLayer sortingLayer = WindowSortingLayer::Content;
    int nowSortOrder = 0;

protected:
    /// Reads the arguments (`argvs`): before the template is there, and again on every re-open. A failure is only
    /// logged.
    virtual void OnInit(const Args& /*args*/) {}
    /// Once, when the template and every `Child` are there: binds clicks and events.
    virtual void OnLoadComplete() {}
    /// Each time the view goes from hidden to shown.
    virtual void OnShow() {}
    /// Puts the view's state on screen: after `OnShow`, and on a re-open while it is shown.
    virtual void OnRefresh() {}
    /// Every frame. A panel's runs whenever its owner's does, even while the panel is hidden.
    virtual void OnUpdate() {}
    virtual void OnHide() {}

    /// Called in `OnInit`, `OnLoadComplete` or `OnShow`: the opening goes on only when the task has ended.
    void WaitFor(Task<> task) { awaited_.push_back(std::move(task)); }

private:
    friend class UIManager;

    Task<> Initialise(Args args);
    /// Loads the template below `parent` and shows it if that is wanted, unless the view is closed on the way.
    Task<> LoadAndShow(Ref<Node> parent);
    /// The second half of `LoadAndShow`, on the root that is there.
    Task<> Ready(Ref<Node> root);
    /// The second half of a re-open.
    Task<> ShowAgain();
    virtual void ApplySorting() {}
    Task<> Show();
    void Hide();
    void Update();
    void Destroy();
    static void DestroyPanel(UIPanel& panel);
    /// Puts each panel's effects at this view's place in the drawing order, all the way down.
    void ResortAllPanelEffect();

    Task<> FinishStep();
    void EndShowScope();
    void PlayBaseAnim(bool open);

    std::vector<std::shared_ptr<UIPanel>> _panels;
    std::vector<std::shared_ptr<UIWindowBase>> embedded_;
    std::vector<Task<>> awaited_;
    std::vector<std::function<void()>> showUndos_;
    bool _isActive = true;
    bool isShow_ = false;
    bool _isLoadComplete = false;
    /// `OnLoadComplete` has run through, so the other steps find their widgets.
    bool isReady_ = false;
    /// What `HandleUpdateActive` last acted on, and whether it is still at it.
    bool _lstIsShow = false;
    bool showing_ = false;
};

/// A view that `UIManager` opens on a layer.
class UIWindowBase : public UIBase {
public:
    void CloseSelf() override;
    /// A window is closed, not hidden.
    void HideSelf() { CloseSelf(); }

    int nWinId = 0;
    WindowModel windowModel = WindowModel::None;
    /// A window that excludes others sets this in its `OnInit`.
    WindowGroup group = WindowGroup::None;

private:
    void ApplySorting() override;
};

/// A view that another view opens inside itself.
class UIPanel : public UIBase {
public:
    void CloseSelf() override;
    void HideSelf();

    PanelModel MyPanelModel = PanelModel::None;
    PanelGroup group = PanelGroup::One;
    /// The node the panel's template was placed below.
    Ref<Node> parent;
    Ref<UIBase> parentUIBase;
};

template <class T>
Ref<T> UIBase::GetPanel(PanelModel id) const {
    return GetPanel(id).template As<T>();
}

}  // namespace wk
