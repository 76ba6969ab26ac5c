#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "core/log/log.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/base/time.h"
#include "engine/engine.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "standin/player.h"
#include "tools/drive/accounts.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/gallery.h"
#include "tools/drive/subcommand.h"
#include "tools/drive/usage.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

constexpr int kIdleFrames = 600;
constexpr int kSettledBattle = 5;
constexpr int kReportEvery = 50;
constexpr int kEnergyForABattle = 5;

void DrawFrame(Driver& driver) {
    driver.Step();
    Graphics::Render();
}

/// Usable once its main view is up and nothing that waits for the game covers it. Pop-ups may be over it.
bool IsLobbyUsable(const Driver& driver) {
    return LogicSceneManager::Instance().CurIsLobbyScene() && driver.IsOpen(WindowModel::UIMainView) &&
           !UIManager::IsOpen(WindowModel::CommonWattingView) && !UIManager::IsOpen(WindowModel::UILoadingView);
}

/// The shipped build writes no log, and the driver turns it on at its first frame. Unless `keepInfo`, the info lines
/// go off again at the end of that frame, so that the figures leave out writing every message to the log; warnings
/// and errors stay on, so that an error still fails the run.
void SilenceInfoLog(bool keepInfo) {
    if (keepInfo) return;
    static bool silenced = false;
    static const Action silence([] {
        if (!std::exchange(silenced, true)) Log::SetLogSwitcher(false, true, true);
    });
    Engine::On(FramePhase::Render).Add(silence);
}

/// Up to the first frame of a usable lobby. The login's taps are in the figure, the pause that the driver takes after
/// them is not. With a window, as on a device, it is made first and every frame is painted and drawn.
void MeasureStart(Driver& driver, bool withWindow, int windowHeight) {
    driver.Server().EditPlayer(MakeVeteran);
    std::optional<Window> device;
    if (withWindow) device.emplace(WindowOptions{.height = windowHeight, .offscreen = true});
    Graphics::DrawEveryFrame(withWindow);
    const double start = Time::UnscaledNow();
    int64_t frames = 0;
    double seconds = 0, processor = 0, gameThread = 0;
    const Action watch([&] {
        if (frames > 0 || !IsLobbyUsable(driver)) return;
        frames = Time::FrameCount();
        seconds = Time::UnscaledNow() - start;
        processor = CpuMilliseconds();
        gameThread = ThreadCpuMilliseconds();
    });
    Engine::On(FramePhase::Render).Add(watch);
    driver.Login();
    Engine::On(FramePhase::Render).Remove(watch);
    Graphics::DrawEveryFrame(false);
    if (frames == 0) throw Failure("the lobby never became usable");
    // Frames that wait and frames that work overlap on a device; here they are added.
    fmt::print(
        "start to lobby: {} frames at {:.0f} Hz ({:.2f} s) and {:.0f} ms of the game thread's time: at most {:.2f} s\n",
        frames, 1 / Driver::kFrame, seconds, gameThread, seconds + gameThread / 1000);
    if (withWindow) fmt::print("  {:.0f} ms of processor time with the threads that draw in software\n", processor);
    driver.CloseLobbyPopUps();
}

void MeasureIdleLobby(Driver& driver) {
    const double start = CpuMilliseconds();
    for (int frame = 0; frame < kIdleFrames; ++frame) DrawFrame(driver);
    fmt::print("idle lobby frame: {:.3f} ms\n", (CpuMilliseconds() - start) / kIdleFrames);
}

/// The processor time of an opening, and the stand-in's part of it, which a device does not spend.
struct Opening {
    double total = 0;
    double standIn = 0;

    double Game() const { return total - standIn; }
};

/// From the call to the first frame that shows the window. Out of line, so that a profiler can collect it alone:
/// valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimeOpening*' ... measure --only NAME
[[gnu::noinline]] Opening TimeOpening(Driver& driver, WindowModel window, const Args& args) {
    const double start = CpuMilliseconds();
    const double served = driver.Server().ProcessorMilliseconds();
    driver.Await(UIManager::OpenWindow(window, args));
    DrawFrame(driver);
    return {CpuMilliseconds() - start, driver.Server().ProcessorMilliseconds() - served};
}

/// Which windows are timed, and how.
struct WindowTiming {
    /// Only the gallery entries that these names ask for; all without any.
    std::vector<std::string> names;
    /// Each window is opened again this many times after its first opening; its figures are their medians.
    int reopenings = 1;
    /// How many of the slowest are listed.
    int listed = 1;

    bool Wants(const GalleryEntry& entry) const {
        return names.empty() ||
               std::ranges::any_of(names, [&entry](const std::string& name) { return entry.Fits(name); });
    }
};

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Opening MedianOf(const std::vector<Opening>& openings) {
    std::vector<double> totals, standIns;
    for (const Opening& opening : openings) {
        totals.push_back(opening.total);
        standIns.push_back(opening.standIn);
    }
    return {Median(std::move(totals)), Median(std::move(standIns))};
}

void MeasureWindows(Driver& driver, const WindowTiming& timing) {
    std::vector<std::pair<Opening, std::string>> times;
    for (const GalleryEntry& entry : GalleryEntries::All()) {
        const auto* window = std::get_if<WindowModel>(&entry.view);
        if (!window || entry.show || entry.start != Start::Lobby || UIManager::IsOpen(*window)) continue;
        if (!timing.Wants(entry)) continue;
        std::vector<Opening> reopened;
        for (int i = 0; i <= timing.reopenings; ++i) {
            const Opening opening = TimeOpening(driver, *window, entry.args);
            if (i > 0) reopened.push_back(opening);
            driver.CloseLobbyPopUps();
        }
        times.emplace_back(MedianOf(reopened), entry.Name());
    }
    if (times.empty()) throw Failure("no window to time");
    const auto print = [](std::string_view lead, const std::pair<Opening, std::string>& time) {
        fmt::print("{}{:.1f} ms, {:.1f} of them the stand-in's ({})\n", lead, time.first.total, time.first.standIn,
                   time.second);
    };
    std::ranges::sort(times, std::greater{}, [](const auto& time) { return time.first.total; });
    print(fmt::format("slowest of {} windows to open again: ", times.size()), times[0]);
    for (int i = 1; i < std::min<int>(timing.listed, std::ssize(times)); ++i) print("  then ", times[i]);
    const auto& slowestGame = std::ranges::max(times, {}, [](const auto& time) { return time.first.Game(); });
    fmt::print("slowest without the stand-in: {:.1f} ms ({})\n", slowestGame.first.Game(), slowestGame.second);
}

/// The live nodes by path. Nodes that are alive but in no scene count only in the total.
std::map<std::string, int> NodesByPath() {
    std::map<std::string, int> counts;
    for (const Ref<Node>& root : Scene::Roots()) root->Visit([&counts](const Node& node) { ++counts[node.Path()]; });
    return counts;
}

void PrintNodeChanges(const std::map<std::string, int>& before, const std::map<std::string, int>& after) {
    std::map<std::string, int> changes;
    int inScenes = 0;
    for (const auto& [path, count] : after) {
        changes[path] += count;
        inScenes += count;
    }
    for (const auto& [path, count] : before) changes[path] -= count;
    for (const auto& [path, change] : changes) {
        if (change != 0) fmt::print("  {:+d} {}\n", change, path);
    }
    fmt::print("  {} of the nodes are in no scene\n", Scene::NodeCount() - inScenes);
}

void MeasureBattles(Driver& driver, int battles, bool listNodes) {
    std::map<std::string, int> settledNodes;
    for (int battle = 1; battle <= battles; ++battle) {
        driver.Server().EditPlayer(
            [](standin::Player& player) { player.Grant(ToInt(EItemType::Power), kEnergyForABattle); });
        driver.Advance(1);
        LobbyBattleLevelManager::StartBattleLevel(5);
        PlayBattle(driver);
        driver.CloseLobbyPopUps();
        if (battle != kSettledBattle && battle % kReportEvery != 0 && battle != battles) continue;
        driver.Advance(30);  // Until the pools have let go.
        fmt::print("after battle {}: {:.1f} MB resident, {:.1f} MB of heap in use, {} nodes\n", battle,
                   ResidentMegabytes(), HeapMegabytes(), Scene::NodeCount());
        std::fflush(stdout);  // A long run shows how far it has come, also into a pipe or a file.
        if (!listNodes) continue;
        if (battle == kSettledBattle) {
            settledNodes = NodesByPath();
        } else if (battle == battles) {
            PrintNodeChanges(settledNodes, NodesByPath());
        }
    }
}

Subcommand::Action Declare(CLI::App& parser) {
    const auto* battles = parser.add_option("--battles", "How many to play while watching the memory")->default_val(50);
    const auto* withWindow = parser.add_flag("--window")
                                 ->description(
                                     "Draw every frame of the start in a window, as a device does; the memory then "
                                     "includes the graphics driver's");
    const auto* listNodes =
        parser.add_flag("--nodes")->description("List the nodes that came or went from the 5th battle to the last");
    const auto timing = std::make_shared<WindowTiming>();
    parser.add_option("--only", timing->names,
                      "Time only these windows' openings; Task* is all that begin so, *Rank* all that hold it");
    parser
        .add_option("--reopenings", timing->reopenings,
                    "Openings after the first, of which each window's median counts")
        ->check(CLI::PositiveNumber)
        ->default_val(1);
    parser.add_option("--slowest", timing->listed, "How many of the slowest windows to list")
        ->check(CLI::PositiveNumber)
        ->default_val(1);
    const auto* keepInfo =
        parser.add_flag("--log")->description("Keep the game's info log on, as the driver's other commands do");
    return [battles, withWindow, listNodes, timing, keepInfo](const DriverOptions& options) {
        Driver driver(options);
        SilenceInfoLog(keepInfo->as<bool>());
        MeasureStart(driver, withWindow->as<bool>(), options.pictureHeight);
        MeasureIdleLobby(driver);
        MeasureWindows(driver, *timing);
        MeasureBattles(driver, battles->as<int>(), listNodes->as<bool>());
        driver.Finish();
        return EXIT_SUCCESS;
    };
}

const Subcommand kMeasure("measure",
                          "Time the start, the lobby and the windows, and watch the memory over many battles", Declare);

}  // namespace
}  // namespace wk::drive
