#include <fmt/format.h>
#include <fmt/ranges.h>

#include <CLI/CLI.hpp>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/ports.h"
#include "engine/assets/asset_store.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/input.h"
#include "standin/player.h"
#include "tools/drive/accounts.h"
#include "tools/drive/campaign.h"
#include "tools/drive/refusal_census.h"
#include "tools/drive/sight.h"
#include "tools/drive/subcommand.h"
#include "tools/drive/usage.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

constexpr double kStuckSeconds = 60;
constexpr int kTapsBetweenFaults = 25;
/// One fault in so many takes the stand-in away: for longer than the reconnect tries, or for a restart.
constexpr int kFaultsBetweenOutages = 40;
constexpr double kOutageSeconds = 60;
constexpr int kTapsBetweenRefills = 200;
constexpr int kRefilledEnergy = 30;
constexpr int kTapsBetweenReports = 10000;

/// How a refused request of a kind off the list is reported.
constexpr char kUnlistedRefusal[] = "a refusal not on the list of those that stay: ";

constexpr const char* kTexts[] = {"守望者", "a", " ", "0", "-1", "99999999999", "<color=red>", "{0}%s'\"\\", "😀\t"};

/// The client logs these as errors although nothing is wrong with it: a jump was refused, the player left, or the
/// game came back to the front with the line up (the connection logs its check at error level). A refused request
/// is in order only when its kind is on the list of refusals that stay.
constexpr std::string_view kOrdinaryErrors[] = {"退出到登陆界面", "没有客服功能", "后台校验不通过", "后台创建订单失败",
                                                "[断线重连] 回到前台，网络连接是否可用：True"};
/// And these when the connection misbehaves (a request awaited while the line is down, a login service that nobody
/// answers for), or a reply that went astray leaves a window without its record (a workshop's level-up window opened
/// before the workshops' data came).
constexpr std::string_view kConnectionErrors[] = {
    "Socket Closed",         "Socket Error",     "onSocketError", "重连",         "解析失败",
    "socket is not connect", "登陆流程出现错误", "没有数据",      "ErrorCode:0--"};

/// Where a run begins.
struct MonkeyStart {
    /// Grow a new account by playing the campaign through so many levels, and tap on from there; none to begin as the
    /// seed says.
    int grownLevels = 0;
};

/// Taps, drags and types at random on whatever is on screen.
class Monkey {
    struct Control {
        Ref<Node> node;
        std::string path;
        int taps = 0;
    };

public:
    Monkey(const DriverOptions& options, MonkeyStart start, int taps, bool withFaults, bool listWindows,
           int reportEvery)
        : driver_(options),
          random_(options.seed),
          replay_(fmt::format("{} monkey{} --taps {}{}", ReplayOptions(options), StartOptions(start), taps,
                              withFaults ? " --faults" : "")),
          start_(start),
          tapsToMake_(taps),
          withFaults_(withFaults),
          census_(AllowedRefusals::Load(), withFaults),
          listWindows_(listWindows),
          reportEvery_(reportEvery) {
        // Odd seeds roam a veteran's lobby; even ones begin with the story and the guide, as a grown account does.
        if (options.server.empty() && options.seed % 2 == 1 && start.grownLevels == 0) {
            driver_.Server().EditPlayer(MakeVeteran);
        }
        hasStandin_ = options.server.empty();
        if (hasStandin_) census_.Watch(driver_.Server());
    }

    int Run() {
        int done = 0;
        try {
            if (start_.grownLevels > 0) {
                Grow();
            } else {
                driver_.Login();
            }
            const Usage start = UsageNow();
            Usage last = start;
            for (; done < tapsToMake_; ++done) {
                Turn(done);
                if ((done + 1) % reportEvery_ == 0) last = ReportUsage(done + 1, start, last);
            }
        } catch (const Failure& failure) {
            Report(done, failure.what());
        }
        if (listWindows_) {
            fmt::print("windows seen: {}\n", fmt::join(windowsSeen_, " "));
            fmt::print("panels seen: {}\n", fmt::join(panelsSeen_, " "));
        }
        if (withFaults_) fmt::print("faults: {} replies, {} outages, {} restarts\n", faults_, outages_, restarts_);
        fmt::print("{}\n", fmt::join(census_.Table(), "\n"));
        fmt::print("monkey: {} taps in {} frames, {} windows and {} panels seen, {} errors\n", done, Time::FrameCount(),
                   windowsSeen_.size(), panelsSeen_.size(), errors_.size());
        return errors_.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
    }

private:
    /// Where the run stands, for a long one to show whether memory or speed drift.
    struct Usage {
        int64_t frame = 0;
        double cpu = 0;
        /// Of which the game's frames took this much, and the stand-in this much of theirs.
        double frames = 0;
        double standIn = 0;

        /// "1.466 ms, 0.912 in the game's frames and 0.096 the stand-in's" a tap, over the taps since `from`.
        std::string PerTap(const Usage& from, int taps) const {
            return fmt::format("{:.3f} ms, {:.3f} in the game's frames and {:.3f} the stand-in's",
                               (cpu - from.cpu) / taps, (frames - from.frames) / taps, (standIn - from.standIn) / taps);
        }
    };

    Usage UsageNow() const {
        return {.frame = Time::FrameCount(),
                .cpu = CpuMilliseconds(),
                .frames = driver_.FrameMilliseconds(),
                .standIn = StandInMilliseconds()};
    }

    /// The stand-in's processor time over all its runs: a stopped one has none to tell, and a restarted one counts
    /// afresh.
    double StandInMilliseconds() const {
        if (!hasStandin_) return 0;
        return standInBeforeOutages_ + (outageEnds_ ? 0 : driver_.Server().ProcessorMilliseconds());
    }

    /// Peak and current resident memory, the heap, the live nodes, what the asset store keeps, and the processor time a
    /// tap since the login and over the last `reportEvery_` taps. The game's frames leave out the driver's looking at
    /// the screen to choose.
    Usage ReportUsage(int tap, const Usage& start, const Usage& last) const {
        const Usage now = UsageNow();
        const AssetStore::Usage assets = AssetStore::Measure();
        fmt::print(
            "tap {}, frame {}: peak {:.1f} MB resident ({:.1f} now, heap {:.1f}), {} nodes, {:.1f} MB of assets kept "
            "({:.1f} idle); a tap {} since the login; {} over the last {} taps\n",
            tap, now.frame, PeakResidentMegabytes(), ResidentMegabytes(), HeapMegabytes(), Scene::NodeCount(),
            Megabytes(assets.bytes), Megabytes(assets.idleBytes), now.PerTap(start, tap),
            now.PerTap(last, reportEvery_), reportEvery_);
        std::fflush(stdout);  // A long run shows how far it has come, also into a pipe or a file.
        return now;
    }

    /// " --grown-levels 20", as the command line gives it.
    static std::string StartOptions(const MonkeyStart& start) {
        return start.grownLevels > 0 ? fmt::format(" --grown-levels {}", start.grownLevels) : "";
    }

    /// Plays a new account through the campaign's first levels, as an honest player grows it, so that the taps reach
    /// what only a grown account is offered. An error of the campaign is the run's.
    void Grow() {
        RequireCampaignLevels("--grown-levels", start_.grownLevels);
        Campaign campaign(driver_, {.levels = start_.grownLevels});
        try {
            campaign.Play();
            driver_.CheckLog();
        } catch (const Failure&) {
            fmt::print("{}\n", campaign.Summary(1));
            throw;
        }
        fmt::print("{}\n", campaign.Summary(0));
        // A campaign that loses a level for good is no fault of the game, as in the campaign's own runs: the taps go on
        // from the account as far as it grew.
        fmt::print("start: an account past level {}, grown by the campaign{}\n", ports::PlayerPassLevel(),
                   campaign.WonAll() ? "" : fmt::format(", which stopped short of {}", start_.grownLevels));
    }

    bool OneIn(int count) { return random_.Range(0, count) == 0; }
    template <class Items>
    auto Pick(const Items& items) {
        return items[random_.Range(0, static_cast<int>(std::size(items)))];
    }
    Vec2 AnyPoint() { return {random_.Range(0.0f, Screen::Size().x), random_.Range(0.0f, Screen::Size().y)}; }

    void Turn(int number) {
        if (outageEnds_ && Time::UnscaledNow() >= *outageEnds_) EndOutage();
        if (withFaults_ && !outageEnds_ && OneIn(kTapsBetweenFaults)) InjectFault();
        if (hasStandin_ && OneIn(kTapsBetweenRefills)) RefillEnergy();
        // A fight plays out in time, and so does a wait on the server: hurried hands would spend their taps on them.
        driver_.SettleAfterGestures(!driver_.InAFight() && !driver_.IsOpen(WindowModel::CommonWattingView));
        const std::vector<Ref<Node>> visible = driver_.Visible();
        WatchForDeadEnd(visible);
        ForgetCovered(visible);
        lastVisible_ = visible;
        Act(visible);
        for (const Ref<UIWindowBase>& window : UIManager::OpenWindows()) windowsSeen_.insert(window->windowModel);
        std::ranges::copy(driver_.ShownPanels(), std::inserter(panelsSeen_, panelsSeen_.end()));
        for (const std::string& error : driver_.TakeLoggedErrors()) {
            if (RefusalCensus::IsRefusal(error)) {
                if (!census_.Allows(error)) Report(number, kUnlistedRefusal + RefusalCensus::KindOf(error));
            } else if (!IsExplained(error)) {
                Report(number, error);
            }
        }
    }

    void Act(const std::vector<Ref<Node>>& visible) {
        if (Input::TypingArea() && OneIn(2)) {
            Input::Type(Pick(kTexts));
            return driver_.Step();
        }
        if (OneIn(300)) return driver_.PressKey("Escape");
        if (OneIn(12)) return driver_.DragFrom(AnyPoint(), random_.InsideUnitCircle() * Screen::Size().x);
        // Or it would leave every battle long before its end; in the demo's flight the whole screen aims and fires.
        if (driver_.InAFight() && !OneIn(4)) return driver_.TapAt(AnyPoint());
        const Vec2 point = OneIn(8) ? AnyPoint() : AnyControl(visible).value_or(AnyPoint());
        OneIn(10) ? TapInHaste(point) : driver_.TapAt(point);
    }

    /// Leaves no time for the tap's request to be answered before the next.
    void TapInHaste(Vec2 point) {
        Input::PointerMove(point);
        Input::PointerDown(point);
        Input::PointerUp(point);
        driver_.Step();
    }

    /// The least tapped control within reach, so that each of a window's controls is tried before any is tried again.
    std::optional<Vec2> AnyControl(const std::vector<Ref<Node>>& visible) {
        std::vector<Control> controls;
        for (const Ref<Node>& node : visible) {
            if (node->TryGet<PointerHandler>() && !covered_.contains(node) && !unreachable_.contains(node)) {
                controls.push_back({.node = node, .path = node->Path()});
            }
        }
        random_.Shuffle(controls);
        for (Control& control : controls) control.taps = taps_[control.path];
        std::ranges::stable_sort(controls, {}, &Control::taps);
        for (const Control& control : controls) {
            Cover cover = CoverOf(control.node);
            if (const Ref<Node> modal = ModalOver(control.node, cover)) {
                covered_.emplace(control.node, modal);
            } else if (const auto known = outOfReach_.find(control.node);
                       known != outOfReach_.end() && known->second == cover) {
                unreachable_.insert(control.node);
            } else if (const auto point = ReachablePoint(control.node)) {
                if (known != outOfReach_.end()) outOfReach_.erase(known);
                ++taps_[control.path];
                return point;
            } else {
                unreachable_.insert(control.node);
                outOfReach_.insert_or_assign(control.node, std::move(cover));
            }
        }
        return std::nullopt;
    }

    /// A control stays under a modal backdrop while that is shown, and out of reach until the screen changes; what
    /// was out of reach is remembered while it is shown, for as long as the same nodes lie over its middle.
    void ForgetCovered(const std::vector<Ref<Node>>& visible) {
        if (visible != lastVisible_) unreachable_.clear();
        const std::unordered_set<Ref<Node>> shown(visible.begin(), visible.end());
        std::erase_if(covered_, [&shown](const auto& entry) { return !entry.first || !shown.contains(entry.second); });
        std::erase_if(outOfReach_,
                      [&shown](const auto& entry) { return !entry.first || !shown.contains(entry.first); });
    }

    /// A dead end is a screen on which nothing appears or disappears, whatever is tapped.
    void WatchForDeadEnd(const std::vector<Ref<Node>>& visible) {
        if (visible != lastVisible_) lastChange_ = Time::UnscaledNow();
        if (Time::UnscaledNow() - lastChange_ > kStuckSeconds) throw Failure("no way on from here:\n" + driver_.Tree());
    }

    void InjectFault() {
        if (OneIn(kFaultsBetweenOutages)) return StartOutage(OneIn(2) ? kOutageSeconds : 0);
        ++faults_;
        using enum standin::Fault::Kind;
        constexpr standin::Fault::Kind kKinds[] = {Delay, Refuse, Garble, CutBefore, CutAfter};
        driver_.Server().Inject({.kind = Pick(kKinds), .seconds = random_.Range(0.2f, 6.0f), .text = "服务器繁忙"});
    }

    /// The stand-in stops as a crash would, keeping its accounts, and listens again once the time has passed: at the
    /// next turn for a restart.
    void StartOutage(double seconds) {
        standInBeforeOutages_ += driver_.Server().ProcessorMilliseconds();
        driver_.Server().Stop();
        outageEnds_ = Time::UnscaledNow() + seconds;
        ++(seconds > 0 ? outages_ : restarts_);
    }

    void EndOutage() {
        driver_.Server().Start();
        outageEnds_.reset();
    }

    void RefillEnergy() {
        driver_.Server().EditPlayer(
            [](standin::Player& player) { player.Grant(ToInt(EItemType::Power), kRefilledEnergy); });
    }

    bool IsExplained(const std::string& error) const {
        const auto says = [&error](std::string_view text) { return error.find(text) != std::string::npos; };
        return std::ranges::any_of(kOrdinaryErrors, says) ||
               (withFaults_ && std::ranges::any_of(kConnectionErrors, says));
    }

    void Report(int tap, const std::string& error) {
        if (errors_.insert(error).second) fmt::print("tap {} ({}): {}\n", tap, replay_, error);
    }

    Driver driver_;
    Random random_;
    /// The driver's options and the monkey's, after the program's name.
    std::string replay_;
    MonkeyStart start_;
    int tapsToMake_;
    bool withFaults_;
    RefusalCensus census_;
    bool listWindows_;
    int reportEvery_;
    bool hasStandin_;
    std::set<WindowModel> windowsSeen_;
    std::set<PanelModel> panelsSeen_;
    std::set<std::string> errors_;
    std::vector<Ref<Node>> lastVisible_;
    double lastChange_ = 0;
    /// While the stand-in is away, when it comes back.
    std::optional<double> outageEnds_;
    double standInBeforeOutages_ = 0;
    int faults_ = 0;
    int outages_ = 0;
    int restarts_ = 0;
    /// By path, which is the same for a control wherever it reappears.
    std::unordered_map<std::string, int> taps_;
    /// Each control with the backdrop over it.
    std::unordered_map<Ref<Node>, Ref<Node>> covered_;
    std::unordered_set<Ref<Node>> unreachable_;
    /// Controls found out of reach, with what lay over them then: a screen that changes elsewhere needs no new look.
    std::unordered_map<Ref<Node>, Cover> outOfReach_;
};

Subcommand::Action Declare(CLI::App& parser) {
    const auto* taps =
        parser.add_option("--taps", "How many gestures to make")->default_val(2000)->check(CLI::PositiveNumber);
    const auto* faults =
        parser.add_flag("--faults")->description("Have the stand-in cut, delay, refuse and garble as well");
    const auto* windows = parser.add_flag("--windows")->description("Name every window seen, not only count them");
    const auto start = std::make_shared<MonkeyStart>();
    parser
        .add_option("--grown-levels", start->grownLevels,
                    "Grow a new account by playing the campaign through so many levels first, and tap on from there")
        ->check(CLI::PositiveNumber);
    const auto* reportEvery =
        parser
            .add_option("--report-every",
                        "Print the peak resident memory, the live nodes and the time a tap after every so many taps")
            ->default_val(kTapsBetweenReports)
            ->check(CLI::PositiveNumber);
    return [=](const DriverOptions& options) {
        return Monkey(options, *start, taps->as<int>(), faults->count() > 0, windows->count() > 0,
                      reportEvery->as<int>())
            .Run();
    };
}

const Subcommand kMonkey("monkey", "Tap, drag and type at random, and report errors and dead ends", Declare);

}  // namespace
}  // namespace wk::drive
