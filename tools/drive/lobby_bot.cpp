#include "tools/drive/lobby_bot.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/ui/input.h"
#include "lobby/guide/guide_data.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

// In virtual seconds.
constexpr float kGlance = 0.5f;
constexpr float kLongestStay = 120;
/// The lobby is at rest once it has put nothing up for this many glances.
constexpr int kQuietGlances = 4;
constexpr char kStart[] = "MainBattlePanel/btnStart";
constexpr char kBattleTab[] = "Bottom/horBtns/btnLevel";

/// The buttons that dismiss what is on top, whichever window that is.
// First, a message's 取消: the lobby's news pop-ups ask a question that a player may decline, over a lobby whose own
// masks would take the tap.
// Then the backdrop of the start button's energy rate chooser, which the competition's tip opens instead of the
// battle: it keeps the rate that the tip chose. Last, the way back from a view that fills the screen.
constexpr const char* kDismissButtons[] = {
    "btnCancle",           "btnNext",  "btnClose", "btnMask", "btnMark", "BtnClose", "mask", "maskBg",
    "btnChangePowerBlock", "btnReturn"};

/// The tabs of the lobby where the account grows, by their labels.
constexpr const char* kGrowthTabs[] = {"装备", "技能", "基地"};
constexpr char kTabRow[] = "Bottom/horBtns";
/// The title bar, whose dots lead to the profile and whose currencies lead to the shop.
constexpr char kTitleBar[] = "MainTitlePanel";
constexpr char kUpgrade[] = "升级";
constexpr char kShortage[] = "道具不足";
/// However much a tab offers, a player stops somewhere.
constexpr int kMostTapsInATab = 80;

/// The guide's window covers the button that it points at, and takes the tap for it.
bool TapGuideTarget(Driver& driver) {
    const GuideStep& step = GuideManager::Instance().Data().CurrentSubGuide();
    if (!step || !step->m_GuideNode || !driver.IsOpen(WindowModel::GuideView)) return false;
    const Rect area = VisibleArea(*step->m_GuideNode);
    driver.TapAt((area.min + area.max) / 2.0f);
    return true;
}

/// The last button that `Dismiss` tapped, which says what the lobby put up last.
std::string lastDismissed;

bool Dismiss(Driver& driver) {
    for (const char* button : kDismissButtons) {
        for (const Ref<Node>& node : FindTargets(button)) {
            const auto point = ReachablePoint(node);
            if (!point) continue;
            lastDismissed = node->Path();
            driver.TapAt(*point);
            return true;
        }
    }
    return false;
}

bool AnswerPrompt(Driver& driver) { return TapGuideTarget(driver) || Dismiss(driver); }

bool IsRedDot(const Node& node) {
    std::string name = node.Name();
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("reddot") != name.npos || name.find("redpoint") != name.npos;
}

/// The first text on or inside a button, which names it.
std::string NameOf(const Ref<Node>& button) {
    for (const Ref<Node>& node : VisibleNodes(button)) {
        if (std::string label = LabelOf(*node); !label.empty()) return label;
    }
    return button->Name();
}

/// What the account holds, currencies included, by item.
using Holdings = std::unordered_map<int, int>;
Holdings Held() { return LobbyPlayerDataManager::Instance().Items(); }

/// Whether something of `before` is less now: a tap that grew the account paid for it.
bool Spent(const Holdings& before, const Holdings& now) {
    return std::ranges::any_of(before, [&now](const auto& item) {
        const auto held = now.find(item.first);
        return (held == now.end() ? 0 : held->second) < item.second;
    });
}

/// Follows the red dots of one tab of the lobby: taps a lit button, and whatever it opens, until no lit button is left
/// that has not been tried since the account last changed. Counts the taps that paid for something, by their names.
class DotFollower {
public:
    DotFollower(Driver& driver, std::string tab) : driver_(driver), tab_(std::move(tab)) {}

    void Run(Growth& growth) {
        // A tip that a tap puts up may cover everything for a moment.
        for (int taps = 0, idle = 0; taps < kMostTapsInATab && idle < kQuietGlances; ++taps) {
            idle = Step(growth) ? 0 : idle + 1;
            driver_.Advance(kGlance);
        }
    }

private:
    bool Step(Growth& growth) {
        const Holdings before = Held();
        std::string name;
        if (TapGuideTarget(driver_)) {
            name = "引导";
        } else if (const Ref<Node> button = NextButton(before)) {
            name = NameOf(button);
            tried_[button->Path()] = before;
            driver_.TapAt(*ReachablePoint(button));
        } else if (!Dismiss(driver_)) {
            return false;
        }
        driver_.Advance(kGlance);
        if (!name.empty() && Spent(before, Held())) ++growth[tab_ + " " + name];
        ExpectShortage();
        return true;
    }

    /// An upgrade window sends its request even when the shortage check has just said no (as the skills' does), and
    /// the stand-in refuses it: the player has been told, and this is no fault.
    void ExpectShortage() {
        Faults errors = driver_.TakeLoggedErrors();
        std::erase_if(errors, [](const std::string& error) { return error.find(kShortage) != error.npos; });
        if (!errors.empty()) throw Failure(fmt::format("errors were logged:\n  {}", fmt::join(errors, "\n  ")));
    }

    /// The last button within reach that is lit or offers an upgrade, as the one on top lies last in the tree, and
    /// that the account has changed since it was last tapped. The title bar and the tabs' row lead elsewhere.
    Ref<Node> NextButton(const Holdings& held) const {
        Ref<Node> next;
        for (const Ref<Node>& node : driver_.Visible()) {
            const Ref<Node> button = IsRedDot(*node) ? node->Parent() : node;
            if (!button || !button->TryGet<ClickHandler>() || !IsPointedAt(*node, button)) continue;
            const auto tried = tried_.find(button->Path());
            if ((tried == tried_.end() || tried->second != held) && ReachablePoint(button)) next = button;
        }
        return next;
    }

    /// A window that a lit button opened asks for its upgrade by the button's label alone.
    static bool IsPointedAt(const Node& node, const Ref<Node>& button) {
        const std::string path = button->Path();
        if (path.find(kTabRow) != path.npos || path.find(kTitleBar) != path.npos) return false;
        return IsRedDot(node) || (&node == button.Get() && NameOf(button) == kUpgrade);
    }

    Driver& driver_;
    std::string tab_;
    /// What the account held at the last tap of each button, by its path.
    std::map<std::string, Holdings> tried_;
};

void MoveTowardsStart(Driver& driver) {
    if (GuideManager::Instance().IsGuiding() || PopPipelineSystem::Instance().IsRunning()) return;
    const int ahead = ports::PlayerPassLevel() - LobbyBattleLevelManager::curSelectLevelIndex;
    if (ahead != 0 && TapIfReachable(driver, ahead > 0 ? "SwitchR" : "SwitchL")) return;
    if (!TapIfReachable(driver, kStart) && FindTargets(kStart).empty()) TapIfReachable(driver, kBattleTab);
}

/// What a player would see keep the level from starting.
std::string WhyNoStart() {
    const std::vector<Ref<Node>> starts = FindTargets(kStart);
    if (starts.empty()) return "the level's start button is not shown";
    if (!ReachablePoint(starts.front())) return WhyUnreachable(starts.front());
    return lastDismissed.empty() ? "its start button does nothing"
                                 : "the lobby answers its start with " + lastDismissed;
}

}  // namespace

bool TapIfReachable(Driver& driver, std::string_view target) {
    for (const Ref<Node>& node : FindTargets(target)) {
        const auto point = ReachablePoint(node);
        if (!point) continue;
        driver.TapAt(*point);
        return true;
    }
    return false;
}

void FollowPrompt(Driver& driver) {
    AnswerPrompt(driver);
    driver.Advance(kGlance);
}

Growth GrowWhereTheLobbyPoints(Driver& driver) {
    int quiet = 0;
    const auto settle = [&] {
        quiet = AnswerPrompt(driver) ? 0 : quiet + 1;
        driver.Advance(kGlance);
        return quiet >= kQuietGlances;
    };
    driver.WaitUntil("the lobby to come to rest", settle, kLongestStay);
    Growth growth;
    for (const char* tab : kGrowthTabs) {
        const auto lit = [tab](const Ref<Node>& node) {
            return IsRedDot(*node) && node->Path().find(kTabRow) != std::string::npos && node->Parent() &&
                   NameOf(node->Parent()) == tab;
        };
        if (std::ranges::none_of(driver.Visible(), lit) || !TapIfReachable(driver, tab)) continue;
        driver.Advance(kGlance);
        DotFollower(driver, tab).Run(growth);
    }
    return growth;
}

void GoToNextBattle(Driver& driver) {
    const auto proceed = [&] {
        if (!AnswerPrompt(driver)) MoveTowardsStart(driver);
        driver.Advance(kGlance);
        return LogicSceneManager::Instance().CurIsBattleScene();
    };
    lastDismissed.clear();
    try {
        driver.WaitUntil("the next battle to start", proceed, kLongestStay);
    } catch (const Failure& failure) {
        throw Failure(fmt::format("{}: {}", failure.what(), WhyNoStart()));
    }
}

}  // namespace wk::drive
