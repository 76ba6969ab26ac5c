#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ui/framework/view_ids.h"

namespace wk {

/// Where a window's template is and how the window is shown. The feature that owns the window registers it with its
/// class, from its own `RegisterXxxFeature()`.
struct WindowRow {
    WindowModel id;
    std::string_view path;
    WindowSortingLayer layer = WindowSortingLayer::Popup;
    UIBaseInfo info = {};
};

/// Where a panel's template is.
struct PanelRow {
    PanelModel id;
    std::string_view path;
    UIBaseInfo info = {};
};

/// The flags of a row: several windows of the id at once, and a closed window kept to open again.
inline constexpr UIBaseInfo kMultipleWindows{.IsMul = true};
inline constexpr UIBaseInfo kReusedWindow{.IsReuse = true};
inline constexpr UIBaseInfo kMultipleReusedWindows{.IsMul = true, .IsReuse = true};

/// The rows that the features have registered, in the order they did.
std::span<const WindowRow> WindowTable();
std::span<const PanelRow> PanelTable();
/// Called by `UIManager` as a feature registers a view.
void AddViewRow(const WindowRow& row);
void AddViewRow(const PanelRow& row);

/// The asset address of a template path such as "Login/LoginView".
std::string ViewAddress(std::string_view path);

}  // namespace wk
