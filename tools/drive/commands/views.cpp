/*
 * Checks the window and panel ids for a registered class, a template and gallery entries, and
 * prints those that lack something, with totals at the end. The count needs a started client, so
 * the command hands it to RunIsolated and prints the lines that come back.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>

#include "core/game_const.h"
#include "engine/template/template.h"
#include "tools/drive/gallery.h"
#include "tools/drive/isolated.h"
#include "tools/drive/subcommand.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_table.h"

namespace wk::drive {
namespace {

constexpr std::chrono::seconds kCensusLimit{120};

/// What one window or panel id has of the three things a finished view needs.
struct Census {
    int ids = 0;
    int withClass = 0;
    int withTemplate = 0;
    int withEntry = 0;
    std::vector<std::string> lines;

    // Adds one id to the totals, and to the lines if it lacks something or all are wanted. An id
    // with a class and a template but no gallery entry raises three of the four totals and gets a
    // line that ends in "0 entries". The totals take in the ids without a line too.
    template <class Id, class Row>
    void Count(Id id, std::span<const Row> table, bool all) {
        const auto row = std::ranges::find(table, id, &Row::id);
        const bool hasClass = UIManager::IsRegistered(id);
        // An id without a table row has no path to look up, so the end of the table is ruled out
        // first.
        const bool hasTemplate = row != table.end() && Template::Exists(ViewAddress(row->path));
        const auto entries = std::ranges::count(GalleryEntries::All(), ViewId(id), &GalleryEntry::view);
        ++ids;
        withClass += hasClass;
        withTemplate += hasTemplate;
        withEntry += entries > 0;
        if (!all && hasClass && hasTemplate && entries > 0) return;
        lines.push_back(fmt::format("{:<6} {:>3} {:<36} {:<8} {:<11} {} {}",
                                    std::is_same_v<Id, WindowModel> ? "window" : "panel", ToInt(id), EnumName(id),
                                    hasClass ? "class" : "no class", hasTemplate ? "template" : "no template", entries,
                                    entries == 1 ? "entry" : "entries"));
    }
};

/// Runs in a process of its own, since it needs a client to have registered the views.
Faults TakeCensus(bool all) {
    Driver driver;
    // The client starts with the first frame of the wait below, so this is set before it runs.
    GameConst::IsAutoLogin = false;
    driver.WaitFor(WindowModel::LoginView);

    Census census;
    for (const WindowModel id : EnumValues<WindowModel>()) {
        // None names no view and would only be counted as lacking everything.
        if (id != WindowModel::None) census.Count(id, WindowTable(), all);
    }
    for (const PanelModel id : EnumValues<PanelModel>()) {
        if (id != PanelModel::None) census.Count(id, PanelTable(), all);
    }
    census.lines.push_back(fmt::format("ids: {}, with a class {}, with a template {}, with a gallery entry {}",
                                       census.ids, census.withClass, census.withTemplate, census.withEntry));
    return census.lines;
}

Subcommand::Action Declare(CLI::App& parser) {
    // The parser fills the flag in after this function has returned, so the flag is shared with
    // the action to keep it alive.
    const auto all = std::make_shared<bool>(false);
    parser.add_flag("--all", *all, "List every id, not only those that lack a class, a template or a gallery entry");
    return [all](const DriverOptions&) {
        const bool everyId = *all;
        // One job goes in, so the first result is the only one.
        const Faults lines = RunIsolated({[everyId] { return TakeCensus(everyId); }}, 1, kCensusLimit).front();
        for (const std::string& line : lines) fmt::print("{}\n", line);
        return EXIT_SUCCESS;
    };
}

const Subcommand kViews("views", "List the window and panel ids that lack a class, a template or a gallery entry",
                        Declare);

}  // namespace
}  // namespace wk::drive
