#include "tools/drive/driver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/client.h"
#include "core/game_const.h"
#include "core/log/log.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/base/error.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/io/io.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "engine/ui/input.h"
#include "engine/ui/text.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "lobby/profile/player_info_view.h"
#include "lobby/shell/ui_main_view.h"
#include "social/guild/guild_manager.h"
#include "tools/drive/sight.h"
#include "tools/drive/usage.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_table.h"

namespace wk::drive {
namespace {

constexpr int kZoneOffset = 8 * 3600;
/// The pause after a gesture. Longer than the least time that a button leaves between clicks.
constexpr float kReaction = 0.25f;
/// What is visible has settled when it stays the same over this many frames: a reply comes in the frame after its
/// request, and the window it opens a frame or two later.
constexpr int kQuietFrames = 3;
/// Long enough for a window to animate in and for its first requests to be answered.
constexpr float kRest = 0.5f;
/// How many logins' series a pop-up of the server's may wait for.
constexpr int kLoginsWaited = 4;
constexpr int kDragFrames = 8;
constexpr std::string_view kMissingTextWarning = "no LanguageID";

/// The root of a view that is on screen, or null.
Ref<Node> ShownRoot(const Ref<UIBase>& view) {
    return view && view->GetNode() && view->GetNode()->ActiveInHierarchy() ? view->GetNode() : nullptr;
}

// Searches depth first through panels within panels. A hidden panel is passed over with all it
// holds, so a panel is found only if the panels around it are shown as well.
Ref<Node> ShownPanelIn(const UIBase& owner, PanelModel wanted) {
    for (const PanelRow& row : PanelTable()) {
        const Ref<UIPanel> panel = owner.GetPanel(row.id);
        if (!ShownRoot(panel)) continue;
        if (const Ref<Node> root = row.id == wanted ? panel->GetNode() : ShownPanelIn(*panel, wanted)) return root;
    }
    return {};
}

// Lists a panel before the panels inside it, in the order of the table.
void CollectShownPanels(const UIBase& owner, std::vector<PanelModel>& shown) {
    for (const PanelRow& row : PanelTable()) {
        const Ref<UIPanel> panel = owner.GetPanel(row.id);
        if (!ShownRoot(panel)) continue;
        shown.push_back(row.id);
        CollectShownPanels(*panel, shown);
    }
}

Ref<Node> ShownPanel(PanelModel wanted) {
    for (const Ref<UIWindowBase>& window : UIManager::OpenWindows()) {
        if (const Ref<Node> root = ShownPanelIn(*window, wanted)) return root;
    }
    return {};
}

// Several nodes can answer to one target. The first with a reachable point is taken, so a covered
// node does not stand in the way of a free one of the same name.
std::optional<Vec2> FirstReachable(std::string_view target) {
    for (const Ref<Node>& node : FindTargets(target)) {
        if (const auto point = ReachablePoint(node)) return point;
    }
    return std::nullopt;
}

std::string Listed(const Faults& faults) { return fmt::format("\n  {}", fmt::join(faults, "\n  ")); }

}  // namespace

Driver::Driver(const DriverOptions& options)
    : pictureHeight_(options.pictureHeight), infoLog_(options.infoLog || options.verbose) {
    static bool exists = false;
    // The flag is never cleared, so a second driver is refused even after the first is gone.
    if (std::exchange(exists, true)) throw Failure("a process has room for one client: run each test in its own");

    EngineLog::OnMessage().Add({this, &Driver::OnLog});
    EngineLog::SetPrintLevel(options.verbose ? LogType::Info : LogType::Error);
    GameConst::overrides.keepLog = true;
    Random::Seed(options.seed);
    GameConst::overrides.platform = options.platform;
    if (!options.dataDir.empty()) Files::SetDataDir(options.dataDir);
    Io::SetLockstep(true);
    if (options.server.empty()) {
        Time::UseVirtualCalendar(options.clockStart, kZoneOffset);
        server_ = std::make_unique<standin::Server>(standin::Server::Options{.dataDir = options.dataDir});
    }
    serverUrl_ = server_ ? server_->Url() : options.server;
}

Driver::~Driver() {
    // A driver that never made a step has no client to stop. The log handler is removed only
    // afterwards, so it still hears what the stop logs.
    if (started_) Guarded(Client::Stop);
    EngineLog::OnMessage().RemoveOwner(this);
    // The client's nodes outlive it otherwise, and would cover and be found in whatever this process shows next.
    for (const Ref<Node>& root : Scene::Roots()) root->DestroyNow();
}

void Driver::Login() {
    const auto isLoggedIn = [this] {
        const std::string& scene = LogicSceneManager::Instance().CurSceneType();
        return scene != SceneType::None && scene != SceneType::Login && !IsOpen(WindowModel::LoginView);
    };
    // A new account logs in by itself, and consent is asked for on some builds only: so tap whatever turns up.
    WaitUntil("the login", [&] {
        for (const char* button :
             {"PrivacyMsgPopView/btnSure", "CommonSysNoticePopView/btnClose", "LoginView/btnLogin"}) {
            // Reachability is asked anew for each button, since the tap before it may have opened
            // or closed a view. The buttons can therefore turn up in any order, or not at all.
            if (const auto point = FirstReachable(button)) TapAt(*point);
        }
        return isLoggedIn();
    });
    Advance(kRest);
}

void Driver::SignOutAndDeleteAccount() {
    // The guild is left while the account can still ask for it, and a refusal ends the run before
    // anything is signed out.
    const std::string guild = LobbyPlayerDataManager::Instance().GetGuildUID();
    if (!guild.empty() && !Await(GuildManager::Instance().ReqQuitGuildAsync(guild)))
        Fail("the guild could not be left before signing out");
    GameConst::PlatformType = EPlatformType::Test;
    Open(WindowModel::PlayerInfoAndSettingView, {PlayerInfoAndSettingType::Setting});
    // Announced before the taps, because OnLog compares an error with the expectations at the
    // moment it is logged.
    ExpectError("退出到登陆界面");
    Tap("btnSignOut");
    Tap("确定");
    WaitFor(WindowModel::LoginView);
}

void Driver::CloseLobbyPopUps() {
    const std::vector<WindowModel> lobby = {WindowModel::UIMainView, WindowModel::MainTitleView};
    const auto isPopUp = [&](const Ref<UIWindowBase>& window) {
        return !std::ranges::count(lobby, window->windowModel);
    };
    // A pop-up may still be waiting on its data with none open; a guide that shows no window may go on.
    WaitUntil("the lobby's pop-ups to end", [&] {
        const bool noneOpen = std::ranges::none_of(UIManager::OpenWindows(), isPopUp);
        if (noneOpen && !PopPipelineSystem::Instance().IsChoosing()) return true;
        // The condition does the work itself: it closes what is open, lets half a second pass and
        // answers false, so the end is accepted only on a later look.
        UIManager::CloseAllWindow(lobby);
        Advance(kRest);
        return false;
    });
}

// Starts the login's pop-ups again and again until `shown` holds, and closes all but the lobby and
// `kept` between looks. As `shown` is asked before the closing, a window it looks for has to be in
// `kept` only if it must last longer than one round.
void Driver::WaitForLoginPopUps(std::string_view what, const std::function<bool()>& shown,
                                const std::vector<WindowModel>& kept) {
    std::vector<WindowModel> lobby = {WindowModel::UIMainView, WindowModel::MainTitleView};
    lobby.insert(lobby.end(), kept.begin(), kept.end());
    WaitUntil(
        what,
        [&] {
            if (shown()) return true;
            UIManager::CloseAllWindow(lobby);
            // A series still under way is left to go on; another is started only once it has
            // ended.
            if (!PopPipelineSystem::Instance().IsRunning())
                PopPipelineSystem::Instance().TriggerPopFlow(md::PUSH_REQ_LOGIN);
            Advance(kRest);
            return false;
        },
        kLoginsWaited * kTimeout);
}

// Calls `look` at least once for each login, and again after each half second while the series
// runs. It comes before the closing, so it sees the windows that are open at that moment.
void Driver::RunLoginPopUps(int logins, const std::function<void()>& look) {
    const std::vector<WindowModel> lobby = {WindowModel::UIMainView, WindowModel::MainTitleView};
    for (int login = 0; login < logins; ++login) {
        // Ends what an earlier login left over, so that it is not taken for part of this one.
        CloseLobbyPopUps();
        PopPipelineSystem::Instance().TriggerPopFlow(md::PUSH_REQ_LOGIN);
        WaitUntil("a login's pop-ups", [&] {
            look();
            UIManager::CloseAllWindow(lobby);
            Advance(kRest);
            return !PopPipelineSystem::Instance().IsRunning();
        });
    }
}

void Driver::Step() {
    // The flag is set before the start, so a start that throws is not tried a second time, and the
    // destructor still stops the client. Starting this late lets a caller change settings between
    // building the driver and its first frame.
    if (!std::exchange(started_, true)) {
        Client::Start({.serverUrl = serverUrl_, .dataDir = Files::DataDir()});
        // The shipped build silences the game's log, which would hide the very errors that must fail a run.
        Log::SetLogSwitcher(infoLog_, true, true);
    }
    // Only the engine's step is measured, in processor time, so the start of the client is not in
    // the sum.
    const double start = CpuMilliseconds();
    Engine::Step(kFrame);
    frameMilliseconds_ += CpuMilliseconds() - start;
    // Asked after each frame, so an error that shows up some frames after the start still ends the
    // run.
    if (const std::string error = Client::StartUpError(); !error.empty()) Fail("the client did not start: " + error);
}

// Rounds to whole frames, so a time of less than half a frame runs none.
void Driver::Advance(float seconds) {
    for (long frames = std::lround(seconds / kFrame); frames > 0; --frames) Step();
}

// The condition is asked before the clock, so one that already holds costs no frame, and one that
// comes true in the last frame still counts. With a timeout of zero it is asked once. The clock is
// the unscaled one, so a change of play speed does not stretch the wait.
bool Driver::RunUntil(const std::function<bool()>& condition, float timeout) {
    const double deadline = Time::UnscaledNow() + timeout;
    while (!condition()) {
        if (Time::UnscaledNow() >= deadline) return false;
        Step();
    }
    return true;
}

void Driver::WaitUntil(std::string_view what, const std::function<bool()>& condition, float timeout) {
    if (!RunUntil(condition, timeout)) Fail(fmt::format("timed out waiting for {}", what));
}

bool Driver::InAFight() const { return LogicSceneManager::Instance().CheckCurSceneIsFight(); }

bool Driver::IsOpen(WindowModel window) const { return ShownRoot(UIManager::GetWindow(window)) != nullptr; }

Ref<Node> Driver::WaitFor(WindowModel window, float timeout) {
    WaitUntil(EnumName(window), [&] { return IsOpen(window); }, timeout);
    return ShownRoot(UIManager::GetWindow(window));
}

Ref<Node> Driver::WaitFor(PanelModel panel, float timeout) {
    WaitUntil(EnumName(panel), [&] { return ShownPanel(panel) != nullptr; }, timeout);
    return ShownPanel(panel);
}

std::vector<PanelModel> Driver::ShownPanels() const {
    std::vector<PanelModel> shown;
    for (const Ref<UIWindowBase>& window : UIManager::OpenWindows()) {
        if (ShownRoot(window)) CollectShownPanels(*window, shown);
    }
    return shown;
}

void Driver::WaitForClosed(WindowModel window, float timeout) {
    WaitUntil(EnumName(window) + " to close", [&] { return !IsOpen(window); }, timeout);
}

Ref<Node> Driver::Open(WindowModel window, const Args& args) {
    if (!UIManager::IsRegistered(window)) Fail(EnumName(window) + " has no class, or the client has not started");
    Await(UIManager::OpenWindow(window, args));
    // That the call to open is done does not prove that the view is on screen, so this waits for
    // its root to be active.
    const Ref<Node> root = WaitFor(window);
    Advance(kReaction);
    return root;
}

Ref<Node> Driver::OpenLobbyPanel(PanelModel panel, const Args& args) {
    const Ref<UIWindowBase> lobby = UIManager::GetWindow(WindowModel::UIMainView);
    if (!lobby) Fail("the lobby is not open");
    if (!UIManager::IsRegistered(panel)) Fail(EnumName(panel) + " has no class, or the client has not started");
    // Through the bottom bar where it has a tab for the panel, so that the tab lit is the panel's.
    const auto main = dynamic_cast<UIMainView*>(&*lobby);
    if (main && UIMainView::FunctionOf(panel) != EFuncType::None) {
        Await(main->OnBottomFuncBtnsClick(UIMainView::FunctionOf(panel), args, panel));
    } else {
        // Opened directly, the panel goes into boxContent. The panels already shown are hidden
        // first, so that they do not stay up beside it.
        lobby->HideAllPanels();
        Await(lobby->OpenPanel(panel, args, lobby->Get("boxContent")));
    }
    const Ref<Node> root = WaitFor(panel);
    Advance(kReaction);
    return root;
}

// Waits until the target can be touched and returns the point to touch. When time runs out, Find
// fails by itself if nothing visible has that name; otherwise the failure tells why the node is
// out of reach.
Vec2 Driver::Reach(std::string_view target) {
    std::optional<Vec2> point;
    if (RunUntil([&] { return (point = FirstReachable(target)).has_value(); }, kTimeout)) return *point;
    Fail(WhyUnreachable(Find(target)));
}

// The pointer stays down for at least one frame, even when `seconds` is zero, so that the press
// and the release fall in different frames.
void Driver::Press(Vec2 point, float seconds) {
    Input::PointerMove(point);
    Input::PointerDown(point);
    Step();
    Advance(seconds);
    Input::PointerUp(point);
    Rest();
}

// With settles_ set, the pause ends early after three unchanged frames in a row, and any change
// starts the count again: a change in the second frame puts the end after the fifth. The reaction
// time remains the upper limit, so an endless animation does not hold it up.
void Driver::Rest() {
    if (!settles_) return Advance(kReaction);
    // A copy, since Visible returns a reference to a list that it replaces in the next frame.
    std::vector<Ref<Node>> visible = Visible();
    int quiet = 0;
    for (long frames = std::lround(kReaction / kFrame); frames > 0 && quiet < kQuietFrames; --frames) {
        Step();
        quiet = Visible() == visible ? quiet + 1 : 0;
        visible = Visible();
    }
}

void Driver::DragFrom(Vec2 point, Vec2 travel) {
    Input::PointerMove(point);
    Input::PointerDown(point);
    // Nine steps, as both ends count: the first stays at the start and the last is at the full
    // travel. A travel of 80 moves 10 a frame.
    for (int frame = 0; frame <= kDragFrames; ++frame) {
        Input::PointerMove(point + travel * (static_cast<float>(frame) / kDragFrames));
        Step();
    }
    Advance(kReaction);  // A finger that rests before it lifts leaves a list where it is.
    Input::PointerUp(point + travel);
    Rest();
}

// The travel runs from one node's position to the other's, so a finger that takes hold off the
// target's position ends as far off the other's. Neither node is waited for here: Find fails at
// once if one is not visible.
void Driver::DragOnto(std::string_view target, std::string_view onto) {
    const Vec3 travel = Find(onto)->Position() - Find(target)->Position();
    Drag(target, {travel.x, travel.y});
}

void Driver::Type(std::string_view field, const std::string& text) {
    Tap(field);
    // Typed text names no field and goes to whatever has the keyboard, so a tap that gave it to
    // nothing has to fail here.
    if (!Input::TypingArea()) Fail(fmt::format("{} does not take the keyboard", field));
    Input::Type(text);
    Step();
}

void Driver::PressKey(std::string_view name) {
    const auto key = ParseEnum<Key>(name);
    if (!key) Fail(fmt::format("there is no key called {}", name));
    // Down and up get a frame each, so that the client can see the key held.
    Input::KeyDown(*key);
    Step();
    Input::KeyUp(*key);
    Step();
}

bool Driver::Shows(std::string_view text) const {
    return std::ranges::any_of(VisibleNodes(), [text](const Ref<Node>& node) {
        // A label counts only if part of its node can be seen, not merely because it carries the
        // text.
        return LabelOf(*node).find(text) != std::string::npos && !VisibleArea(*node).Empty();
    });
}

void Driver::WaitForText(std::string_view text, float timeout) {
    WaitUntil(fmt::format("the text \"{}\"", text), [&] { return Shows(text); }, timeout);
}

Ref<Node> Driver::Find(std::string_view target) const {
    const auto nodes = FindTargets(target);
    if (nodes.empty()) Fail(fmt::format("nothing visible is called \"{}\"", target));
    return nodes.front();
}

// Joins the labels with nothing between them, so a text split over several nodes reads as one.
// TextsIn keeps them apart and asks only that a label is active.
std::string Driver::TextOf(std::string_view target) const {
    std::string text;
    for (const Ref<Node>& node : VisibleNodes(Find(target))) text += LabelOf(*node);
    return text;
}

std::vector<std::string> Driver::TextsIn(std::string_view target) const {
    std::vector<std::string> texts;
    for (const Ref<Text>& label : Find(target)->GetComponentsInChildren<Text>()) {
        if (label->GetNode()->ActiveInHierarchy()) texts.push_back(label->GetText());
    }
    return texts;
}

// Searches once a frame at most, so the repeated calls in Rest cost one search. A change made
// within a frame after the first call is not seen until the next.
const std::vector<Ref<Node>>& Driver::Visible() {
    if (std::exchange(visibleFrame_, Time::FrameCount()) != Time::FrameCount()) visible_ = VisibleNodes();
    return visible_;
}

std::string Driver::Tree() const { return DescribeTree(); }

void Driver::CheckLayout(const Ref<Node>& root) const {
    if (const Faults faults = LayoutFaults(root); !faults.empty()) Fail("the layout is faulty:" + Listed(faults));
}

void Driver::Screenshot(const std::filesystem::path& file) {
    // The device is let go again, so that the frames between two pictures cost nothing.
    const Window device({.height = pictureHeight_, .offscreen = true});
    Graphics::SaveScreenshot(file);
}

standin::Server& Driver::Server() const {
    if (!server_) Fail("the stand-in is not running: the client talks to --server");
    return *server_;
}

void Driver::OnLog(const std::string& text, const std::string& stackTrace, LogType type) {
    // Below an error, only the warning about a missing text is kept.
    if (type < LogType::Error && !(type == LogType::Warning && text.find(kMissingTextWarning) != text.npos)) return;
    bool announced = false;
    // Goes through all the expectations without stopping at a match, since one message can meet
    // several.
    for (ExpectedError& expected : expectedErrors_) {
        if (text.find(expected.text) != text.npos) announced = expected.seen = true;
    }
    const std::string error = stackTrace.empty() ? text : fmt::format("{} at {}", text, stackTrace);
    // An error that comes back every frame is kept once. The trace is part of the comparison, so
    // the same text from another place is kept as well.
    if (!announced && std::ranges::count(errors_, error) == 0) errors_.push_back(error);
}

// Empties the list as it hands it over, so that an error is reported by one failure and not again
// by the next.
std::string Driver::TakeErrors() const { return Listed(std::exchange(errors_, {})); }

void Driver::CheckLog() {
    if (!errors_.empty()) throw Failure("errors were logged:" + TakeErrors());
}

void Driver::Finish() {
    CheckLog();
    // An announced error that never came fails the run too, so an expectation is also a check that
    // the error is still logged.
    for (const ExpectedError& expected : expectedErrors_) {
        if (!expected.seen) Fail(fmt::format("no error containing \"{}\" was logged", expected.text));
    }
}

// Always throws, which is why callers such as Reach can end on it without returning a value. The
// errors logged so far go along, as they may be the cause.
void Driver::Fail(const std::string& problem) const {
    throw Failure(errors_.empty() ? problem : problem + ", after these errors:" + TakeErrors());
}

}  // namespace wk::drive
