#pragma once

#include <functional>
#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/drive/accounts.h"
#include "tools/drive/driver.h"

namespace wk::drive {

using ViewId = std::variant<WindowModel, PanelModel>;

/// Where the client stands when an entry begins.
enum class Start {
    Lobby,        ///< Logged in as the veteran, with the login's pop-ups closed.
    NewPlayer,    ///< Logged in with a new account.
    LoginScreen,  ///< Not logged in.
};

/// One picture of the gallery. Each entry has a client and a stand-in of its own.
struct GalleryEntry {
    ViewId view;
    /// What the window is opened with, unless there is a `show`.
    Args args = {};
    /// Brings the view on screen. Panels need one, and so do arguments that come from tables or managers.
    std::function<void(Driver&)> show = {};
    /// Changes the account before the login.
    AccountEdit account = {};
    /// Tells further pictures of one view apart: "Empty" makes TaskView-Empty.png.
    std::string variant = {};
    Start start = Start::Lobby;
    /// Seconds between showing the view and taking its picture.
    float settle = 0.6f;
    /// The feature that lists the entry, whose pictures show one thing on its boards and beside them.
    std::string feature = {};

    std::string ViewName() const;
    std::string Name() const { return variant.empty() ? ViewName() : ViewName() + "-" + variant; }
    /// Whether `name` asks for this entry: its name or its view's; a `*` at either end stands for any text there.
    bool Fits(std::string_view name) const;
};

/// A feature's entries. Define one at namespace scope, in gallery/<feature>.cpp; see docs/DRIVER.md.
struct GalleryEntries {
    GalleryEntries(std::initializer_list<GalleryEntry> entries,
                   std::source_location where = std::source_location::current());

    static const std::vector<GalleryEntry>& All();
};

/// Starts a client, shows the view and returns what is wrong with it. An empty `picture` saves none.
Faults ShowEntry(const GalleryEntry& entry, const DriverOptions& options, const std::filesystem::path& picture);

/// The windows and panels that have a class and no entry. Needs a process of its own, as `ShowEntry` does.
std::vector<std::string> ViewsWithoutEntry();

}  // namespace wk::drive
