#include "tools/drive/gallery.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "battle/battle_main.h"
#include "core/game_const.h"
#include "engine/base/immortal.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/ui_main_view.h"
#include "standin/player.h"
#include "tools/drive/figures.h"
#include "tools/drive/in_view.h"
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

/// The account's name, under which the pictures file what they show of it.
std::string AccountName(Driver& driver) {
    std::string name;
    driver.Server().EditPlayer([&name](standin::Player& player) { name = player.Role().rolename(); });
    return name;
}

/// The view's figures, and those of the account's title bar when it shows beside the view.
std::vector<Figure> WorldFigures(const Ref<Node>& root, const std::string& feature, const std::string& account) {
    std::vector<Figure> figures = ReadFigures(root, feature, account);
    const Ref<UIBase> title = UIManager::GetWindow(WindowModel::MainTitleView);
    const Ref<Node> bar = title ? title->GetNode() : nullptr;
    if (bar && bar->ActiveInHierarchy() && bar != root && !root->IsChildOf(bar) && !bar->IsChildOf(root)) {
        std::ranges::move(ReadFigures(bar, {}, account), std::back_inserter(figures));
    }
    return figures;
}

/// The account's level and stock, as the stand-in keeps them.
std::string StockOf(Driver& driver) {
    std::string stock;
    driver.Server().EditPlayer([&stock](standin::Player& player) {
        stock = std::to_string(player.Read<standin::Profile>().role.level());
        for (const auto& [id, item] : player.Items()) stock += fmt::format(" {}:{}", id, item.num());
    });
    return stock;
}

Faults Inspect(Driver& driver, const GalleryEntry& entry) {
    try {
        GoToStart(driver, entry);
        const std::string staged = StockOf(driver);
        const Ref<Node> root = Show(driver, entry);
        driver.Advance(entry.settle);
        if (!root || VisibleNodes(root).empty()) return {"is gone by the time of its picture; shorten `settle`"};
        Faults faults = LayoutFaults(root);
        std::ranges::move(WorldTextFaults(), std::back_inserter(faults));
        std::ranges::move(TextsOverBossHuds(), std::back_inserter(faults));
        std::ranges::move(RankFaults(root), std::back_inserter(faults));
        // The veteran's pictures are one world, which the gallery compares across them; a battle's figures are its
        // own, and so are those of a picture after a purchase, a claim or a level up that its showing made. A
        // feature's bests and boards are measured against each other whatever its entries add to the account, and
        // the account's fight value and heroes whatever its edit stages beside them.
        const bool atRest = entry.start == Start::Lobby && StockOf(driver) == staged;
        const bool veterans = atRest && !entry.account;
        if (entry.start == Start::Lobby && BattleMain::curBattleMode == BattleMode::None) {
            const auto lobby = UIManager::GetWindow<UIMainView>(WindowModel::UIMainView);
            if (lobby && lobby->IsActive() && lobby->ShownFunction() != EFuncType::None &&
                lobby->ShownFunction() != lobby->NowFuncType()) {
                faults.push_back(fmt::format("the bottom bar lights {} while the panel of {} shows",
                                             EnumName(lobby->NowFuncType()), EnumName(lobby->ShownFunction())));
            }
            if (const md::RoleInfo* own = LobbyPlayerDataManager::Instance().RoleInfo()) {
                std::ranges::move(BorrowedFaces(root, own->rolename(), own->uid()), std::back_inserter(faults));
            }
            const std::string account = AccountName(driver);
            const std::vector<Figure> figures = WorldFigures(root, entry.feature, account);
            for (const Figure& figure : figures) {
                const bool compared =
                    veterans || RanksWithinItsFeature(figure) || (atRest && IsTheAccountsOwn(figure, account));
                if (compared) faults.push_back(EncodeFigure(figure));
            }
            // Whatever an entry stages or its showing wins, no picture of the world shows a bar past its cap.
            std::ranges::move(OverCaps(figures), std::back_inserter(faults));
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

GalleryEntries::GalleryEntries(std::initializer_list<GalleryEntry> entries, std::source_location where) {
    auto& all = Immortal<std::vector<GalleryEntry>>();
    const std::string feature = std::filesystem::path(where.file_name()).stem().string();
    for (GalleryEntry entry : entries) {
        if (entry.feature.empty()) entry.feature = feature;
        all.push_back(std::move(entry));
    }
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
