#include "ui/framework/ui_manager.h"

#include <algorithm>
#include <map>
#include <ranges>

#include "core/log/log.h"
#include "engine/base/engine_log.h"
#include "engine/base/ordered_map.h"
#include "engine/ui/canvas.h"
#include "ui/framework/view_table.h"

namespace wk {
// The manager's state and the internal steps that use nothing else (`InitWindowLayerNodes`, `CountWindowIndex`,
// `GetNowLayerMaxNum`) are file-local, so that the header names only what other code calls.
namespace {

/// The room between two windows of a layer, in which their effects are drawn.
constexpr int kOrdersPerWindow = 100;

template <class Row, class View>
struct Registration {
    Row row;
    std::shared_ptr<View> (*make)();
};

struct State {
    std::map<WindowModel, Registration<WindowRow, UIWindowBase>> windowRegisterDict;
    std::map<PanelModel, Registration<PanelRow, UIPanel>> panelsRegisterDict;
    Ref<Node> mainCanvas;
    std::map<WindowSortingLayer, Ref<Node>> layerRootsDic;
    /// Per layer, the place of each id that has a window open there.
    std::map<WindowSortingLayer, std::map<WindowModel, int>> layerIndxCountDic;
    /// In the order their creation began.
    std::vector<std::shared_ptr<UIWindowBase>> _windows;
    /// The id the next window gets, never reused.
    int windowId = 1;
};

State& state() {
    static auto* const instance = new State;
    return *instance;
}

/// The highest place on the window's layer, leaving out its own id's unless it can have several windows. Takes the
/// window, which carries the layer, the id and the id's flags.
int GetNowLayerMaxNum(const UIWindowBase& window) {
    int highest = 0;
    for (const auto& [id, index] : state().layerIndxCountDic[window.sortingLayer]) {
        if (id != window.windowModel || window.baseInfo.IsMul) highest = std::max(highest, index);
    }
    return highest;
}

/// Frees the id's place on a layer once no window of it is open there.
void ForgetSortIndex(WindowModel id, WindowSortingLayer layer) {
    const auto isThere = [&](const auto& window) { return window->windowModel == id && window->sortingLayer == layer; };
    if (std::ranges::none_of(state()._windows, isThere)) state().layerIndxCountDic[layer].erase(id);
}

/// Opening puts the window's id above every other of its layer, and above its own earlier windows if it can have
/// several; closing frees the id's place once its last window there has gone.
void CountWindowIndex(const UIWindowBase& window, bool opening) {
    if (!opening) return ForgetSortIndex(window.windowModel, window.sortingLayer);
    state().layerIndxCountDic[window.sortingLayer][window.windowModel] = GetNowLayerMaxNum(window) + 1;
}

void SortCanvas(Node& node, WindowSortingLayer layer, int order) {
    const Ref<Canvas> canvas = node.GetOrAddComponent<Canvas>();
    // Also for a canvas that a template brings: without its own sorting a window would not be drawn at its order.
    canvas->overrideSorting = true;
    canvas->sortingLayer = EnumName(layer);
    canvas->sortingOrder = order;
}

/// One canvas for each layer, bottom first, named after it. Made here rather than copied from a layer template of the
/// main canvas, and with no raycaster (nor do window canvases get one): the event system tests the nodes of every
/// canvas under the pointer, in drawing order.
void InitWindowLayerNodes(const Ref<Node>& mainCanvas) {
    for (const WindowSortingLayer layer : EnumValues<WindowSortingLayer>()) {
        const Ref<Node> root = Node::Create(EnumName(layer), mainCanvas);
        root->SetLayer(mainCanvas->Layer());
        RectTransform::Of(*root).Stretch();
        SortCanvas(*root, layer, 0);
        state().layerRootsDic[layer] = root;
    }
}

}  // namespace

// The start-up finds the main canvas ("MainCanvas" under the UI root) and hands it in, so that the manager needs no
// scene of its own and a test can give it any canvas.
void UIManager::OnInit(const Ref<Node>& mainCanvas) {
    if (state().mainCanvas) return;
    state().mainCanvas = mainCanvas;
    InitWindowLayerNodes(mainCanvas);
}

void UIManager::OnUpdate() {
    // By position, since an update may open or close windows. A failing window costs only its own update: ending
    // the pass there would freeze every later window for as long as that one keeps failing.
    const auto& windows = state()._windows;
    for (size_t i = 0; i < windows.size(); ++i) {
        UIWindowBase& window = *windows[i];
        if (window.GetNode() && window.GetNode()->ActiveSelf()) Guarded([&] { window.Update(); });
    }
}

void UIManager::RegisterView(const WindowRow& row, std::shared_ptr<UIWindowBase> (*make)()) {
    if (!state().windowRegisterDict.try_emplace(row.id, row, make).second) {
        return Log::LogError("请勿重复注册window，WindowModel为{0}", EnumName(row.id));
    }
    AddViewRow(row);
}

void UIManager::RegisterPanel(const PanelRow& row, std::shared_ptr<UIPanel> (*make)()) {
    if (!state().panelsRegisterDict.try_emplace(row.id, row, make).second) {
        return Log::LogError("请勿重复注册panel，panelModel为{0}", EnumName(row.id));
    }
    AddViewRow(row);
}

void UIManager::ReplacePanel(PanelModel id, std::shared_ptr<UIPanel> (*make)()) {
    state().panelsRegisterDict.at(id).make = make;
}

bool UIManager::IsRegistered(WindowModel id) { return state().windowRegisterDict.contains(id); }

bool UIManager::IsRegistered(PanelModel id) { return state().panelsRegisterDict.contains(id); }

const UIBaseInfo* UIManager::GetUIBaseInfo(WindowModel id) {
    const auto* registration = FindValue(state().windowRegisterDict, id);
    return registration ? &registration->row.info : nullptr;
}

std::shared_ptr<UIPanel> UIManager::MakePanel(PanelModel id) {
    const auto* registration = FindValue(state().panelsRegisterDict, id);
    if (!registration) return nullptr;
    std::shared_ptr<UIPanel> panel = registration->make();
    panel->MyPanelModel = id;
    panel->assetPath = ViewAddress(registration->row.path);
    panel->baseInfo = registration->row.info;
    return panel;
}

std::shared_ptr<UIWindowBase> UIManager::MakeWindow(WindowModel id) {
    const auto* registration = FindValue(state().windowRegisterDict, id);
    return registration ? registration->make() : nullptr;
}

Task<> UIManager::OpenWindow(WindowModel id, Args args) {
    EngineLog::Info("[OpenWindow] WindowModel = " + EnumName(id));
    const UIBaseInfo* info = GetUIBaseInfo(id);
    // The failure is the log line, unless an awaiting caller takes it.
    if (!info) throw Error("未定义path windowModel :" + EnumName(id));

    if (const Ref<UIWindowBase> open = info->IsMul ? nullptr : FindWindow(id)) {
        co_await ReopenWindow(Shared(open.Get()), std::move(args));
    } else {
        co_await GuardedTask(CreateWindow(id, std::move(args)));
    }
}

Task<> UIManager::CreateWindow(WindowModel id, Args args) {
    const auto [row, make] = state().windowRegisterDict.at(id);
    Ref<Node> layerRoot = LayerRoot(row.layer);
    const std::shared_ptr<UIWindowBase> window = make();
    window->assetPath = ViewAddress(row.path);
    window->baseInfo = row.info;
    window->sortingLayer = row.layer;
    window->windowModel = id;
    window->nWinId = state().windowId++;
    state()._windows.push_back(window);
    CountWindowIndex(*window, true);

    co_await window->Initialise(std::move(args));
    if (window->sortingLayer != row.layer) {  // Its OnInit has chosen another.
        ForgetSortIndex(id, row.layer);
        // Closed during its `OnInit`: no place to take and no template to load.
        if (window->IsDestroy()) co_return;
        layerRoot = LayerRoot(window->sortingLayer);
        CountWindowIndex(*window, true);
    }
    co_await window->LoadAndShow(layerRoot);
    if (window->IsDestroy()) co_return;
    HandleMutexWindows(*window);
    window->Update();
    Log::LogInfo("{0}实例化完成", EnumName(id));
}

Task<> UIManager::ReopenWindow(std::shared_ptr<UIWindowBase> window, Args args) {
    co_await window->Initialise(std::move(args));
    // A window its own `OnInit` closed is not shown again: that would run the steps of a destroyed view.
    if (window->IsDestroy()) co_return;
    CountWindowIndex(*window, true);
    // The creation that is still under way does the rest.
    if (!window->GetNode()) co_return;
    RefreshWindowSLayer(*window);
    co_await window->ShowAgain();
    // Closed while it was shown again: it must not close the others of its group.
    if (window->IsDestroy()) co_return;
    HandleMutexWindows(*window);
    window->Update();
}

void UIManager::HandleMutexWindows(const UIWindowBase& window) {
    if (window.group == WindowGroup::None || !window.IsActive()) return;
    for (const auto& other : std::vector(state()._windows)) {
        if (other.get() != &window && other->IsActive() && other->group == window.group) CloseWindow(other->nWinId);
    }
}

void UIManager::CloseWindow(WindowModel id) {
    if (const Ref<UIWindowBase> window = FindWindow(id)) CloseWindow(window->nWinId);
}

void UIManager::CloseWindow(int windowId) {
    auto& windows = state()._windows;
    const auto found = std::ranges::find(windows, windowId, &UIWindowBase::nWinId);
    if (found == windows.end()) return;
    const std::shared_ptr<UIWindowBase> window = *found;
    windows.erase(found);

    OnHideWindow(*window);
    OnDestroyWindow(*window);
    CountWindowIndex(*window, false);
}

void UIManager::OnHideWindow(UIWindowBase& window) {
    window.HandleUpdateActive(false);
    EventDispatcher::Fire(kOnViewClose, window.windowModel);
}

void UIManager::OnDestroyWindow(UIWindowBase& window) { window.Destroy(); }

void UIManager::CloseAllWindow(const std::vector<WindowModel>& exceptWins) {
    const auto open = state()._windows;
    for (const auto& window : open | std::views::reverse) {
        if (std::ranges::find(exceptWins, window->windowModel) == exceptWins.end()) CloseWindow(window->nWinId);
    }
}

Ref<UIWindowBase> UIManager::FindWindow(WindowModel id) {
    for (const auto& window : state()._windows | std::views::reverse) {
        if (window->windowModel == id) return window;
    }
    return {};
}

std::vector<Ref<UIWindowBase>> UIManager::OpenWindows() { return {state()._windows.begin(), state()._windows.end()}; }

Ref<Node> UIManager::UIRootCanvasTrans() { return state().mainCanvas; }

Ref<Node> UIManager::LayerRoot(WindowSortingLayer layer) {
    if (!state().mainCanvas) throw Error("The window layers have not been built");
    return state().layerRootsDic[layer];
}

void UIManager::RefreshWindowSLayer(UIWindowBase& window) {
    const int* index = FindValue(state().layerIndxCountDic[window.sortingLayer], window.windowModel);
    // A window still loading has no root to sort yet; its load applies the order when it ends.
    if (!index || window.IsDestroy() || !window.GetNode()) return;
    window.nowSortOrder = *index * kOrdersPerWindow;
    SortCanvas(*window.GetNode(), window.sortingLayer, window.nowSortOrder);
}

}  // namespace wk
