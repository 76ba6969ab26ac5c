#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/args.h"
#include "core/game_const.h"
#include "engine/base/engine_log.h"
#include "engine/scene/node.h"
#include "engine/task/task.h"
#include "standin/server.h"
#include "tools/drive/failure.h"
#include "ui/framework/view_ids.h"

namespace wk::drive {

/// 2025-06-11T04:00:00Z, a Wednesday noon in the game's zone: far from the turn of a day, a week or a month.
inline constexpr int64_t kDefaultClockStart = 1'749'614'400'000;

struct DriverOptions {
    /// A login service to use in place of the embedded stand-in.
    std::string server;
    /// Empty for a temporary folder.
    std::filesystem::path dataDir;
    uint64_t seed = 1;
    /// Where the calendar starts, in Unix milliseconds, when the stand-in is embedded: a run repeats from its seed and
    /// this whatever the hour at which it runs.
    int64_t clockStart = kDefaultClockStart;
    bool verbose = false;
    /// Pictures are this many pixels high, and as wide as the screen's shape makes them.
    int pictureHeight = 1170;
    /// The build's channel, a mini-game host among them; none keeps the content's.
    std::optional<EPlatformType> platform;
    /// The game's info log, which writes out every message sent and received. Warnings and errors are always kept.
    bool infoLog = true;
};

/// An instant as "2025-06-11T04:00:00Z" or "2025-06-11T12:00:00+08:00", in Unix milliseconds; none when malformed.
std::optional<int64_t> ParseClockStart(std::string_view text);
/// The instant in the first form above.
std::string ClockStartText(int64_t utcMilliseconds);
/// The options that repeat a run, for its findings: "--seed 469 --clock-start 2025-06-11T04:00:00Z", the "--server" in
/// place of the clock start when one was given, and the "--platform" when one was given.
std::string ReplayOptions(const DriverOptions& options);

/// The tests' hands and eyes: the real client and the stand-in in this process, on a virtual clock. Time passes only
/// inside its calls, and the same calls give the same run. Whatever goes wrong throws a `Failure`. One to a process.
class Driver : public Object {
public:
    static constexpr double kFrame = 1.0 / 30;
    /// How long a wait lasts unless it is told, in virtual seconds.
    static constexpr float kTimeout = 15;

    /// Starts the stand-in. The client starts with the first frame, so there is time to prepare the account.
    explicit Driver(const DriverOptions& options = {});
    ~Driver() override;

    /// Taps through the login screen, and returns once the scene that follows it has come to rest.
    void Login();
    /// The processor time that the frames have taken so far, the stand-in's included: what the driver spends looking
    /// at the screen between them is not in it.
    double FrameMilliseconds() const { return frameMilliseconds_; }
    /// Closes whatever the lobby has put over its main view, until nothing more comes.
    void CloseLobbyPopUps();
    /// Leaves the guild and signs out from the settings, which deletes the account: the next login makes a new one.
    void SignOutAndDeleteAccount();
    /// Waits until `shown` holds, closing every window but `kept` meanwhile. The server gives a login only a few of its
    /// pop-ups, so each time the lobby's series has ended, the series of another login is run.
    void WaitForLoginPopUps(std::string_view what, const std::function<bool()>& shown,
                            const std::vector<WindowModel>& kept);
    /// Runs the pop-up series of `logins` more logins to their end, closing what they open; `look` sees each first.
    void RunLoginPopUps(int logins, const std::function<void()>& look);

    // Time

    void Step();
    void Advance(float seconds);
    /// `what` ends the sentence "timed out waiting for ...".
    void WaitUntil(std::string_view what, const std::function<bool()>& condition, float timeout = kTimeout);
    /// Runs frames until the task has ended, and returns its result.
    template <class T>
    T Await(Task<T> task, float timeout = kTimeout) {
        WaitUntil("a task", [&task] { return task.IsCompleted(); }, timeout);
        return task.Result();
    }

    // Windows

    bool IsOpen(WindowModel window) const;
    /// Until it is shown. Returns its root node.
    Ref<Node> WaitFor(WindowModel window, float timeout = kTimeout);
    Ref<Node> WaitFor(PanelModel panel, float timeout = kTimeout);
    void WaitForClosed(WindowModel window, float timeout = kTimeout);
    /// The panels on screen, in every window.
    std::vector<PanelModel> ShownPanels() const;
    /// Opens it as game code would, and lets it come to rest.
    Ref<Node> Open(WindowModel window, const Args& args = {});
    /// Opens a panel in the lobby's panel area, in place of the tab shown there, as the lobby's own code would: for
    /// a panel that no tab leads to.
    Ref<Node> OpenLobbyPanel(PanelModel panel, const Args& args = {});

    // Hands: real pointer and key events. A target is a path or a label (see `FindTargets`); these wait for it to be
    // within reach, so one that stays covered or off screen is a failure.

    void Tap(std::string_view target) { Hold(target, 0); }
    void TapAt(Vec2 point) { Press(point, 0); }
    void Hold(std::string_view target, float seconds) { Press(Reach(target), seconds); }
    void Drag(std::string_view target, Vec2 travel) { DragFrom(Reach(target), travel); }
    void DragFrom(Vec2 point, Vec2 travel);
    /// Drags one target until it lies over another, and lets go there.
    void DragOnto(std::string_view target, std::string_view onto);
    void Type(std::string_view field, const std::string& text);
    void PressKey(std::string_view name);
    /// After a gesture the hands rest for a fixed reaction time or, settling, only until what is visible has stopped
    /// changing, and never longer than that time.
    void SettleAfterGestures(bool settle) { settles_ = settle; }
    /// In a fight, which plays out in time rather than in taps: a battle, or the demo's gunship flight, which the game
    /// counts among its fight scenes too.
    bool InAFight() const;

    // Eyes

    /// Whether a text on screen contains this one.
    bool Shows(std::string_view text) const;
    void WaitForText(std::string_view text, float timeout = kTimeout);
    /// The first visible node that the target names.
    Ref<Node> Find(std::string_view target) const;
    std::string TextOf(std::string_view target) const;
    /// The text of each label under the target that is switched on, in the tree's order, those out of view too.
    std::vector<std::string> TextsIn(std::string_view target) const;
    std::string Tree() const;
    /// `VisibleNodes`, found once a frame.
    const std::vector<Ref<Node>>& Visible();
    /// Fails on any of `LayoutFaults`, below `root` or anywhere.
    void CheckLayout(const Ref<Node>& root = {}) const;
    /// Saves a PNG. Nothing is drawn at any other time.
    void Screenshot(const std::filesystem::path& file);

    // The stand-in

    standin::Server& Server() const;
    void CutConnection() { Server().CutConnections(); }

    // The log. An error of client or stand-in is a failure unless it was announced, and so is a missing text.

    /// From now on errors containing `text` are in order, and at least one must come.
    void ExpectError(std::string text) { expectedErrors_.push_back({std::move(text)}); }
    void CheckLog();
    /// The unannounced errors so far, for a caller that judges them itself.
    Faults TakeLoggedErrors() { return std::exchange(errors_, {}); }
    /// The last check of a run: the log, and that each announced error came.
    void Finish();

private:
    struct ExpectedError {
        std::string text;
        bool seen = false;
    };

    /// Each error is reported once: it leaves the list with the failure that names it.
    std::string TakeErrors() const;
    bool RunUntil(const std::function<bool()>& condition, float timeout);
    [[noreturn]] void Fail(const std::string& problem) const;
    Vec2 Reach(std::string_view target);
    void Press(Vec2 point, float seconds);
    void Rest();
    void OnLog(const std::string& text, const std::string& stackTrace, LogType type);

    std::unique_ptr<standin::Server> server_;
    std::string serverUrl_;
    int pictureHeight_;
    bool infoLog_;
    bool started_ = false;
    bool settles_ = false;
    std::vector<Ref<Node>> visible_;
    int64_t visibleFrame_ = -1;
    double frameMilliseconds_ = 0;
    mutable Faults errors_;
    std::vector<ExpectedError> expectedErrors_;
};

}  // namespace wk::drive
