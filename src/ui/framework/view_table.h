#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ui/framework/view_ids.h"

namespace wk {

/// Where a window's template is and how the window is shown. Its class is bound by the feature that owns it.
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

std::span<const WindowRow> WindowTable();
std::span<const PanelRow> PanelTable();

/// The asset address of a template path such as "Login/LoginView".
std::string ViewAddress(std::string_view path);

}  // namespace wk
