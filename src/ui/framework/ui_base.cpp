#include "ui/framework/ui_base.h"

#include "core/res/res_helper.h"
#include "engine/base/scope_exit.h"
#include "engine/tween/tween.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr float kScaleAnimSeconds = 0.2f;

}  // namespace

// Made with the view rather than in a first `OnInit`: there is no base step to call, and a sprite or timer asked for
// before the arguments are read finds its companion all the same.
UIBase::UIBase() { CheckInitResComp(); }

void UIBase::CheckInitResComp() {
    if (!resComp_) resComp_ = std::make_shared<UIResComp>();
    resComp_->mWin = this;
}

Task<std::shared_ptr<Sprite>> UIBase::LoadUISpriteAsync(const std::string& path, UIResComp::SpriteCallback callBack) {
    CheckInitResComp();
    return resComp_->LoadSpriteAsyncByAtlas(UITexture(path), std::move(callBack));
}

Task<> UIBase::FinishStep() { return awaited_.empty() ? Task<>() : WhenAll(std::exchange(awaited_, {})); }

Task<> UIBase::Initialise(Args args) {
    Guarded([&] { OnInit(args); });
    co_await GuardedTask(FinishStep());
}

Task<> UIBase::LoadAndShow(Ref<Node> parent) {
    // Closed during its `OnInit`: nothing is loaded, so nothing has to be given back.
    if (IsDestroy()) co_return;
    // A view closed during the load is unwound at this wait, and the root that comes after it is given back.
    const Ref<Node> root = co_await ResHelper::LoadGameObjectFor(this, assetPath, parent, false);
    if (!root) {
        // A failed load holds the address too, and the view has no root by which to give it back later.
        ResHelper::UnloadAsset(assetPath);
        throw Error("Cannot load the template " + assetPath);
    }
    co_await Ready(root);
}

Task<> UIBase::Ready(Ref<Node> root) {
    // A template that lacks a child stays hidden, instead of covering the screen with buttons that do nothing.
    const ScopeExit hideIfBroken([this, root] {
        if (!isReady_ && root) root->SetActive(false);
    });
    Attach(root);  // the loaded `obj` becomes the `uiWindow`
    _isLoadComplete = true;
    ApplySorting();
    OnLoadComplete();
    co_await FinishStep();
    if (IsDestroy()) co_return;

    resComp_->RegistAllEffctOnLoadComplete(root);
    isReady_ = true;
    co_await HandleUpdateActive(_isActive);
}

Task<> UIBase::ShowAgain() {
    // A re-open gives the window a higher order, and its effects would stay drawn below it if not sorted again. It
    // draws the new arguments now: kept for the next show, a shown confirmation would ask one thing and do another.
    if (_lstIsShow && !IsDestroy()) {
        ReSortAllEffect(nowSortOrder, EnumName(sortingLayer));
        Guarded([this] { OnRefresh(); });
    }
    return HandleUpdateActive(true);
}

Task<> UIBase::HandleUpdateActive(bool active) {
    _isActive = active;
    // Until `OnLoadComplete` has run through only the wish is kept; the load acts on it.
    if (!isReady_ || IsDestroy()) co_return;
    node_->SetActive(active);
    // A show under way answers the calls that come meanwhile: a second `OnShow` would subscribe everything twice, and
    // the wish that stands when it ends is acted on below.
    if (active == _lstIsShow || showing_) co_return;
    if (!active) {
        Hide();
        _lstIsShow = false;
        co_return;
    }

    {
        showing_ = true;
        const ScopeExit done([this] { showing_ = false; });
        co_await Show();
    }
    // A view destroyed during its own show has no widgets left to sort or to update.
    if (IsDestroy()) co_return;
    ReSortAllEffect(nowSortOrder, EnumName(sortingLayer));
    // A hide asked for during the show is done now, or the view would stay shown inside with its root hidden.
    _lstIsShow = _isActive;
    if (_isActive) {
        Update();
    } else {
        Hide();
    }
}

Task<> UIBase::Show() {
    isShow_ = true;
    // A panel still loading shows itself when its load ends; an ended one has nothing to show.
    for (const auto& panel : std::vector(_panels)) {
        if (!panel->isShow_ && panel->isReady_ && !panel->IsDestroy()) co_await panel->Show();
    }
    // A panel's show may have closed this view.
    if (IsDestroy()) co_return;
    PlayBaseAnim(true);

    EndShowScope();
    {
        // What `OnShow` subscribes to is kept apart, to be undone on hiding.
        const size_t lasting = undos_.size();
        const ScopeExit setApart([this, lasting] {
            if (undos_.size() <= lasting) return;
            showUndos_.assign(undos_.begin() + lasting, undos_.end());
            undos_.resize(lasting);
        });
        // A failing step is logged and the show completes: left half open, the window would close none of its group,
        // miss its first update, and be closed later without its hide.
        Guarded([this] { OnShow(); });
    }
    co_await GuardedTask(FinishStep());
    if (!IsDestroy()) Guarded([this] { OnRefresh(); });
}

void UIBase::Hide() {
    isShow_ = false;
    // Only a shown panel has been loaded; one that has ended has nothing left to hide.
    for (const auto& panel : std::vector(_panels)) {
        if (panel->isShow_ && !panel->IsDestroy()) panel->Hide();
    }
    PlayBaseAnim(false);
    EndShowScope();
    OnHide();
}

void UIBase::EndShowScope() {
    for (const auto& undo : std::exchange(showUndos_, {})) Guarded(undo);
}

void UIBase::Update() {
    // A panel is updated with its owner even before its template is there; its steps need their widgets.
    if (!isReady_) return;
    // By position, since an update may open or close panels. A panel that fails costs no other view its update.
    for (size_t i = _panels.size(); i-- > 0;) {
        if (i < _panels.size()) Guarded([panel = std::shared_ptr(_panels[i])] { panel->Update(); });
    }
    for (const auto& view : std::vector(embedded_)) Guarded([&view] { view->Update(); });
    // A panel's update may have closed this view, whose widgets are then gone.
    if (!IsDestroy()) OnUpdate();
}

void UIBase::Destroy() {
    // A view ends once, whichever of its closers comes first.
    if (!BeginDestroy()) return;
    ClearAllEffect();
    CloseAllChildPanels();
    for (const auto& view : std::exchange(embedded_, {})) view->Destroy();
    EndShowScope();
    FinishDestroy();
    // Templates of views have no pool, where giving the root back (`RecycleGameObject`) would destroy it all the same.
    if (node_) {
        node_->SetActive(false);
        node_->Destroy();
    }
    // An embedded view's nodes belong to its host's template.
    if (node_.WasSet() && !assetPath.empty()) ResHelper::UnloadAsset(assetPath);
    // The `ClearAll` step, here rather than a virtual one: no view releases more than its companion and red dots.
    resComp_->ClearAll();
    resComp_->OnDestroy();
}

void UIBase::PlayBaseAnim(bool open) {
    const Ref<Node> frame = baseInfo.anim == UIBaseAnim::Scale ? node_->Find("Win") : nullptr;
    if (!frame) return;
    if (open) frame->SetLocalScale(0);
    Tween::Scale(frame, Vec3(open ? 1 : 0), kScaleAnimSeconds);
}

// The arguments come before the parent and the group: many openers pass arguments, and hardly any a parent or a
// group.
Task<> UIBase::OpenPanel(PanelModel id, Args args, Ref<Node> panelParent, PanelGroup panelGroup) {
    // A destroyed view has no root to hold the panel, and nothing would ever close it.
    if (IsDestroy()) co_return;
    if (const Ref<UIPanel> open = GetPanel(id)) {
        const std::shared_ptr<UIPanel> panel = Shared(open.Get());
        co_await panel->Initialise(std::move(args));
        co_await panel->ShowAgain();
        // The owner's end stops it, and so does the panel's own close during its show.
        if (IsDestroy() || panel->IsDestroy()) co_return;
        panel->Update();
        if (panel->node_) panel->node_->SetAsLastSibling();
        co_return;
    }

    const std::shared_ptr<UIPanel> panel = UIManager::MakePanel(id);
    if (!panel) co_return;
    if (!panelParent) panelParent = Get();
    panel->group = panelGroup;
    panel->parent = panelParent;
    panel->parentUIBase = this;
    panel->sortingLayer = sortingLayer;
    panel->nowSortOrder = nowSortOrder;
    _panels.push_back(panel);
    co_await panel->Initialise(std::move(args));
    co_await panel->LoadAndShow(panelParent);
    if (IsDestroy()) co_return;
    panel->Update();
}

Task<std::shared_ptr<UIWindowBase>> UIBase::EmbedWindow(WindowModel id, Ref<Node> node) {
    const std::shared_ptr<UIWindowBase> embedded = UIManager::MakeWindow(id);
    if (!embedded || IsDestroy()) co_return nullptr;
    embedded->windowModel = id;
    embedded->sortingLayer = sortingLayer;
    embedded->nowSortOrder = nowSortOrder;
    embedded->_isActive = false;
    embedded_.push_back(embedded);
    co_await embedded->Initialise({});
    if (!embedded->IsDestroy()) co_await embedded->Ready(std::move(node));
    co_return embedded;
}

Ref<UIPanel> UIBase::GetPanel(PanelModel id) const {
    const auto found = std::ranges::find(_panels, id, &UIPanel::MyPanelModel);
    return found == _panels.end() ? nullptr : found->get();
}

void UIBase::HidePanel(PanelModel id) { HidePanel(GetPanel(id)); }

void UIBase::HidePanel(const Ref<UIPanel>& panel) {
    if (panel) panel->HandleUpdateActive(false);
}

void UIBase::HideAllPanels() {
    for (const auto& panel : std::vector(_panels)) panel->HandleUpdateActive(false);
}

void UIBase::ClosePanel(PanelModel id) { ClosePanel(GetPanel(id)); }

void UIBase::ClosePanel(const Ref<UIPanel>& panel) {
    if (!panel) return;
    const std::shared_ptr<UIPanel> held = Shared(panel.Get());
    std::erase(_panels, held);
    DestroyPanel(*held);
}

void UIBase::CloseAllChildPanels() {
    for (const auto& panel : std::exchange(_panels, {})) DestroyPanel(*panel);
}

// Private, as `PlayBaseAnim` and `ResortAllPanelEffect` are: views close panels with `ClosePanel`, and the animation
// and the panels' sorting belong to the show.
void UIBase::DestroyPanel(UIPanel& panel) { panel.Destroy(); }

void UIBase::ReSortAllEffect(int baseSort, const std::string& layerName) {
    resComp_->ReSortAllEffect(baseSort, layerName);
    ResortAllPanelEffect();
}

void UIBase::ResortAllPanelEffect() {
    for (const auto& panel : _panels) {
        panel->nowSortOrder = nowSortOrder;
        panel->ReSortAllEffect(nowSortOrder, EnumName(sortingLayer));
    }
}

// By its own id even without `IsMul`: a window closed already must not close the next window of its id.
void UIWindowBase::CloseSelf() { UIManager::CloseWindow(nWinId); }

// An embedded window has no id of its own, and is drawn in its host's place.
void UIWindowBase::ApplySorting() {
    if (nWinId != 0) UIManager::RefreshWindowSLayer(*this);
}

// A panel that has ended already was taken from its owner's list when it was closed.
void UIPanel::CloseSelf() {
    if (parentUIBase && !IsDestroy()) parentUIBase->ClosePanel(this);
}

void UIPanel::HideSelf() {
    if (parentUIBase) parentUIBase->HidePanel(this);
}

}  // namespace wk
