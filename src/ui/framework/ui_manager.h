#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ui/framework/ui_base.h"
#include "ui/framework/view_table.h"

namespace wk {

/// A window has been closed.
inline const Event<WindowModel> kOnViewClose{"OnViewClose"};

/// Opens windows by id on their layers, and owns, sorts, updates and closes them.
class UIManager {
public:
    /// Builds one canvas for each layer below the main canvas, once.
    static void OnInit(const Ref<Node>& mainCanvas);
    static void OnUpdate();

    /// Gives an id its class, its template, its layer and its flags; the id's number is in view_ids.h. There is no
    /// central RegisterUI or RegisterPanels: each feature registers its own rows, and RegisterFeatures() runs them all.
    template <std::derived_from<UIWindowBase> T>
    static void RegisterView(const WindowRow& row) {
        RegisterView(row, []() -> std::shared_ptr<UIWindowBase> { return std::make_shared<T>(); });
    }
    template <std::derived_from<UIPanel> T>
    static void RegisterPanel(const PanelRow& row) {
        RegisterPanel(row, []() -> std::shared_ptr<UIPanel> { return std::make_shared<T>(); });
    }
    /// Gives a registered panel id another class, as a test does to stand a failing view in.
    template <std::derived_from<UIPanel> T>
    static void ReplacePanel(PanelModel id) {
        ReplacePanel(id, []() -> std::shared_ptr<UIPanel> { return std::make_shared<T>(); });
    }
    /// Whether the id has a class, and so can be opened.
    static bool IsRegistered(WindowModel id);
    static bool IsRegistered(PanelModel id);
    /// Null for an id that is not registered.
    static const UIBaseInfo* GetUIBaseInfo(WindowModel id);

    /// Completes once the window is shown. Opening a single-instance window again hands it the new arguments.
    static Task<> OpenWindow(WindowModel id, Args args = {});
    /// Closes the newest window of that id, if there is one.
    static void CloseWindow(WindowModel id);
    static void CloseWindow(int windowId);
    /// Newest first.
    static void CloseAllWindow(const std::vector<WindowModel>& exceptWins = {});

    /// The newest window of that id, loaded or not; null when there is none or it is not a `T`.
    template <class T = UIWindowBase>
    static Ref<T> GetWindow(WindowModel id) {
        return FindWindow(id).template As<T>();
    }
    static bool IsOpen(WindowModel id) { return static_cast<bool>(FindWindow(id)); }
    /// Oldest first.
    static std::vector<Ref<UIWindowBase>> OpenWindows();

    static Ref<Node> UIRootCanvasTrans();
    static Ref<Node> LayerRoot(WindowSortingLayer layer);
    /// Applies the window's layer and sorting order to its canvas.
    static void RefreshWindowSLayer(UIWindowBase& window);

private:
    friend class UIBase;

    static void RegisterView(const WindowRow& row, std::shared_ptr<UIWindowBase> (*make)());
    static void RegisterPanel(const PanelRow& row, std::shared_ptr<UIPanel> (*make)());
    static void ReplacePanel(PanelModel id, std::shared_ptr<UIPanel> (*make)());
    /// Null for an id that is not registered.
    static std::shared_ptr<UIPanel> MakePanel(PanelModel id);
    /// A window of the id's class, not opened on a layer.
    static std::shared_ptr<UIWindowBase> MakeWindow(WindowModel id);
    static Ref<UIWindowBase> FindWindow(WindowModel id);
    static Task<> CreateWindow(WindowModel id, Args args);
    static Task<> ReopenWindow(std::shared_ptr<UIWindowBase> window, Args args);
    static void HandleMutexWindows(const UIWindowBase& window);
    /// The closing window's hide step, then the news that it closed.
    static void OnHideWindow(UIWindowBase& window);
    static void OnDestroyWindow(UIWindowBase& window);
};

}  // namespace wk
