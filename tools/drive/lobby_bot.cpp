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

/// The tabs of the lobby where what the levels and the days paid waits to be claimed: the battle tab's icons (sign-in,
/// tasks, goals, mail, patrol, chests) and the shop's free goods.
constexpr const char* kClaimTabs[] = {"战斗", "商店"};
/// The tabs of the lobby where the account grows, by their labels.
constexpr const char* kGrowthTabs[] = {"装备", "技能", "基地"};
/// The labels by which a window that a lit button opened asks to be taken up, with no dot of their own.
constexpr std::string_view kPointedLabels[] = {"升级", "一键升级", "领取", "一键领取", "免费", "免费领取", "签到"};
/// Lit buttons that lead into another battle than the campaign's next level, or switch its levels to the elite ones.
constexpr std::string_view kOtherBattles[] = {"MainBattlePanel/btnChallenge", "btnRuinTrail", "btnGuild", "toggleElite",
                                              "btnShortPoint"};
constexpr char kTabRow[] = "Bottom/horBtns";
/// The title bar, whose dots lead to the profile and whose currencies lead to the shop.
constexpr char kTitleBar[] = "MainTitlePanel";
/// The stand-in's refusals of a tap that the client sends whatever the account holds.
constexpr std::string_view kTold[] = {"道具不足", "材料不足", "没有可领取的奖励", "没有可以升级的藏品"};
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

/// Buttons of the dismissing kind that a tap left where they were, such as a backdrop that closes nothing: the lobby
/// is left by another.
std::vector<Ref<Node>> staying;
Ref<Node> lastDismissedNode;

bool Dismiss(Driver& driver) {
    for (const char* button : kDismissButtons) {
        for (const Ref<Node>& node : FindTargets(button)) {
            const auto point = ReachablePoint(node);
            if (!point || std::ranges::count(staying, node) > 0) continue;
            lastDismissed = node->Path();
            lastDismissedNode = node;
            driver.TapAt(*point);
            return true;
        }
    }
    return false;
}

bool AnswerPrompt(Driver& driver) { return TapGuideTarget(driver) || Dismiss(driver); }

/// A window that shows what a draw brought closes by its 确定, and its backdrop takes a tap without closing it. A
/// question's 取消 still comes first.
constexpr const char* kLeaveButtons[] = {"btnCancle", "btnSure"};

/// Dismisses what is on top, or takes what a claim brought and closes it, passing over a button that a tap has left in
/// place.
bool Leave(Driver& driver) {
    if (lastDismissedNode && ReachablePoint(lastDismissedNode)) staying.push_back(std::exchange(lastDismissedNode, {}));
    return std::ranges::any_of(kLeaveButtons,
                               [&driver](const char* button) { return TapIfReachable(driver, button); }) ||
           Dismiss(driver);
}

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

int Count(const Holdings& holdings, int item) {
    const auto held = holdings.find(item);
    return held == holdings.end() ? 0 : held->second;
}

/// Whether the account holds more or less of something now: a tap that grew it paid, and a claim brought something.
bool Changed(const Holdings& before, const Holdings& now) {
    const auto differs = [](const Holdings& one, const Holdings& other) {
        return std::ranges::any_of(one, [&other](const auto& item) { return Count(other, item.first) != item.second; });
    };
    return differs(before, now) || differs(now, before);
}

/// Follows the red dots of one tab of the lobby: taps a lit button, and whatever it opens, until no lit button is left
/// that has not been tried since the account last changed, then goes back to the lobby. Counts the taps that changed
/// the account, by their names.
class DotFollower {
public:
    DotFollower(Driver& driver, std::string tab, Ref<Node> tabTarget)
        : driver_(driver), tab_(std::move(tab)), tabTarget_(std::move(tabTarget)) {}

    void Run(Growth& growth) {
        // A tip that a tap puts up may cover everything for a moment.
        for (int taps = 0, idle = 0; taps < kMostTapsInATab && idle < kQuietGlances; ++taps) {
            idle = Step(growth) ? 0 : idle + 1;
            driver_.Advance(kGlance);
        }
        // Back to the lobby, to reach the next tab.
        for (int taps = 0; taps < kMostTapsInATab && !ReachablePoint(tabTarget_) && Leave(driver_); ++taps)
            driver_.Advance(kGlance);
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
        } else if (!Leave(driver_)) {
            return false;
        }
        driver_.Advance(kGlance);
        if (!name.empty() && Changed(before, Held())) ++growth[tab_ + " " + name];
        ExpectRefusals();
        return true;
    }

    /// An upgrade window sends its request even when the shortage check has just said no (as the skills' and the
    /// chips' level-up-all do), a pass's 一键领取 sends its claim with nothing to claim, and the collection's 一键升级
    /// with nothing to level; the stand-in refuses them: the player has been told, and this is no fault.
    void ExpectRefusals() {
        Faults errors = driver_.TakeLoggedErrors();
        std::erase_if(errors, [](const std::string& error) {
            return std::ranges::any_of(kTold,
                                       [&error](std::string_view told) { return error.find(told) != error.npos; });
        });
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
        if (std::ranges::any_of(kOtherBattles, [&path](std::string_view way) { return path.find(way) != path.npos; }))
            return false;
        return IsRedDot(node) || (&node == button.Get() && std::ranges::count(kPointedLabels, NameOf(button)) > 0);
    }

    Driver& driver_;
    std::string tab_;
    Ref<Node> tabTarget_;
    /// What the account held at the last tap of each button, by its path.
    std::map<std::string, Holdings> tried_;
};

/// Answers what the lobby puts up, a claim's rewards included, until it has put nothing up for a while.
void ComeToRest(Driver& driver) {
    int quiet = 0;
    const auto settle = [&] {
        quiet = Leave(driver) || TapGuideTarget(driver) ? 0 : quiet + 1;
        driver.Advance(kGlance);
        return quiet >= kQuietGlances;
    };
    driver.WaitUntil("the lobby to come to rest", settle, kLongestStay);
}

/// Opens a tab of the lobby by its label; returns its button, or nothing when it is out of reach.
Ref<Node> TapTab(Driver& driver, std::string_view tab) {
    for (const Ref<Node>& node : FindTargets(tab)) {
        if (node->Path().find(kTabRow) == std::string::npos || !ReachablePoint(node)) continue;
        driver.TapAt(*ReachablePoint(node));
        driver.Advance(kGlance);
        return node;
    }
    return {};
}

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

AfterALoss GrowWhereTheLobbyPoints(Driver& driver) {
    staying.clear();
    lastDismissedNode = {};
    AfterALoss taken;
    for (const char* tab : kClaimTabs) {
        ComeToRest(driver);
        if (const Ref<Node> button = TapTab(driver, tab)) DotFollower(driver, tab, button).Run(taken.claimed);
    }
    for (const char* tab : kGrowthTabs) {
        ComeToRest(driver);
        const auto lit = [tab](const Ref<Node>& node) {
            return IsRedDot(*node) && node->Path().find(kTabRow) != std::string::npos && node->Parent() &&
                   NameOf(node->Parent()) == tab;
        };
        if (std::ranges::none_of(driver.Visible(), lit)) continue;
        if (const Ref<Node> button = TapTab(driver, tab)) DotFollower(driver, tab, button).Run(taken.grown);
    }
    return taken;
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
