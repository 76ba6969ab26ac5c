#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <ctime>
#include <fstream>

#include "engine/base/time.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "standin/player.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/gallery.h"
#include "tools/drive/subcommand.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

constexpr int kIdleFrames = 600;
constexpr int kSettledBattle = 5;
constexpr int kEnergyForABattle = 5;

/// The processor time of this process so far, the stand-in's included.
double CpuMilliseconds() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double ResidentMegabytes() {
    long size = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void DrawFrame(Driver& driver) {
    driver.Step();
    Graphics::Render();
}

void MeasureStart(Driver& driver) {
    const double start = Time::UnscaledNow();
    driver.Server().EditPlayer(MakeVeteran);
    driver.Login();
    DrawFrame(driver);
    fmt::print("start to lobby: {:.0f} ms of processor time, {:.1f} s of frames\n", CpuMilliseconds(),
               Time::UnscaledNow() - start);
    driver.CloseLobbyPopUps();
}

void MeasureIdleLobby(Driver& driver) {
    const double start = CpuMilliseconds();
    for (int frame = 0; frame < kIdleFrames; ++frame) DrawFrame(driver);
    fmt::print("idle lobby frame: {:.3f} ms\n", (CpuMilliseconds() - start) / kIdleFrames);
}

/// From the call to the first frame that shows the window.
double TimeOpening(Driver& driver, WindowModel window, const Args& args) {
    const double start = CpuMilliseconds();
    driver.Await(UIManager::OpenWindow(window, args));
    DrawFrame(driver);
    const double spent = CpuMilliseconds() - start;
    driver.CloseLobbyPopUps();
    return spent;
}

void MeasureWindows(Driver& driver) {
    std::vector<std::pair<double, std::string>> times;
    for (const GalleryEntry& entry : GalleryEntries::All()) {
        const auto* window = std::get_if<WindowModel>(&entry.view);
        if (!window || entry.show || entry.start != Start::Lobby || UIManager::IsOpen(*window)) continue;
        TimeOpening(driver, *window, entry.args);
        times.emplace_back(TimeOpening(driver, *window, entry.args), entry.Name());
    }
    const auto [slowest, name] = std::ranges::max(times);
    fmt::print("slowest of {} windows to open again: {:.1f} ms ({})\n", times.size(), slowest, name);
}

void MeasureBattles(Driver& driver, int battles) {
    for (int battle = 1; battle <= battles; ++battle) {
        driver.Server().EditPlayer(
            [](standin::Player& player) { player.Grant(standin::items::kPower, kEnergyForABattle); });
        driver.Advance(1);
        LobbyBattleLevelManager::StartBattleLevel(5);
        PlayBattle(driver);
        driver.CloseLobbyPopUps();
        if (battle != kSettledBattle && battle != battles) continue;
        driver.Advance(30);  // Until the pools have let go.
        fmt::print("after battle {}: {:.1f} MB resident, {} nodes\n", battle, ResidentMegabytes(), Scene::NodeCount());
    }
}

Subcommand::Action Declare(CLI::App& parser) {
    const auto* battles = parser.add_option("--battles", "How many to play while watching the memory")->default_val(50);
    return [battles](const DriverOptions& options) {
        Driver driver(options);
        MeasureStart(driver);
        MeasureIdleLobby(driver);
        MeasureWindows(driver);
        MeasureBattles(driver, battles->as<int>());
        driver.Finish();
        return EXIT_SUCCESS;
    };
}

const Subcommand kMeasure("measure",
                          "Time the start, the lobby and the windows, and watch the memory over many battles", Declare);

}  // namespace
}  // namespace wk::drive
