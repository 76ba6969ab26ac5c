#include "tools/drive/gallery.h"

#include <algorithm>

#include "battle/battle_main.h"
#include "core/game_const.h"
#include "engine/base/immortal.h"
#include "tools/drive/figures.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_table.h"

namespace wk::drive {
namespace {

void GoToStart(Driver& driver, const GalleryEntry& entry) {
    if (entry.start == Start::Lobby) driver.Server().EditPlayer(MakeVeteran);
    if (entry.account) driver.Server().EditPlayer(entry.account);
    if (entry.start != Start::LoginScreen) {
        driver.Login();
        if (entry.start == Start::Lobby) driver.CloseLobbyPopUps();
        return;
    }
    GameConst::IsAutoLogin = false;
    driver.WaitFor(WindowModel::LoginView);
    driver.Advance(entry.settle);
}

/// Returns the view's root node.
Ref<Node> Show(Driver& driver, const GalleryEntry& entry) {
    if (entry.show) entry.show(driver);
    const auto* window = std::get_if<WindowModel>(&entry.view);
    if (!window) return driver.WaitFor(std::get<PanelModel>(entry.view));
    const bool isThere = entry.show || (entry.args.empty() && driver.IsOpen(*window));
    return isThere ? driver.WaitFor(*window) : driver.Open(*window, entry.args);
}

Faults Inspect(Driver& driver, const GalleryEntry& entry) {
    try {
        GoToStart(driver, entry);
        const Ref<Node> root = Show(driver, entry);
        driver.Advance(entry.settle);
        if (!root || VisibleNodes(root).empty()) return {"is gone by the time of its picture; shorten `settle`"};
        Faults faults = LayoutFaults(root);
        // The veteran's pictures are one world, which the gallery compares across them; a battle's figures are its own.
        if (entry.start == Start::Lobby && !entry.account && BattleMain::curBattleMode == BattleMode::None) {
            for (const Figure& figure : ReadFigures(root)) faults.push_back(EncodeFigure(figure));
        }
        return faults;
    } catch (const std::exception& error) {
        return {error.what()};
    }
}

}  // namespace

std::string GalleryEntry::ViewName() const {
    return std::visit([](auto id) { return EnumName(id); }, view);
}

bool GalleryEntry::Fits(std::string_view name) const {
    const bool anyStart = name.starts_with('*');
    const bool anyEnd = name.size() > 1 && name.ends_with('*');
    if (!anyStart && !anyEnd) return name == Name() || name == ViewName();
    const std::string_view part = name.substr(anyStart, name.size() - anyStart - anyEnd);
    const std::string full = Name();
    if (anyStart && anyEnd) return full.find(part) != std::string::npos;
    return anyStart ? full.ends_with(part) : full.starts_with(part);
}

GalleryEntries::GalleryEntries(std::initializer_list<GalleryEntry> entries) {
    auto& all = Immortal<std::vector<GalleryEntry>>();
    all.insert(all.end(), entries);
}

const std::vector<GalleryEntry>& GalleryEntries::All() { return Immortal<std::vector<GalleryEntry>>(); }

Faults ShowEntry(const GalleryEntry& entry, const DriverOptions& options, const std::filesystem::path& picture) {
    Driver driver(options);
    EngineLog::SetPrintLevel(options.verbose ? LogType::Info : LogType::Assert);
    Faults faults = Inspect(driver, entry);
    // A picture of a failure helps most of all.
    if (!picture.empty()) driver.Screenshot(picture);
    try {
        driver.Finish();
    } catch (const Failure& failure) {
        faults.emplace_back(failure.what());
    }
    return faults;
}

std::vector<std::string> ViewsWithoutEntry() {
    Driver driver;
    GameConst::IsAutoLogin = false;
    driver.WaitFor(WindowModel::LoginView);

    std::vector<std::string> missing;
    const auto check = [&missing](auto id) {
        const bool hasEntry = std::ranges::count(GalleryEntries::All(), ViewId(id), &GalleryEntry::view) > 0;
        if (UIManager::IsRegistered(id) && !hasEntry) missing.push_back(EnumName(id));
    };
    for (const WindowRow& row : WindowTable()) check(row.id);
    for (const PanelRow& row : PanelTable()) check(row.id);
    return missing;
}

}  // namespace wk::drive
