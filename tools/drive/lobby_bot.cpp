#include "tools/drive/lobby_bot.h"

#include "core/ports.h"
#include "core/scene/logic_scene_manager.h"
#include "lobby/guide/guide_data.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

// In virtual seconds.
constexpr float kGlance = 0.5f;
constexpr float kLongestStay = 120;

/// The buttons that dismiss what is on top, whichever window that is.
// First, a message's 取消: the lobby's news pop-ups ask a question that a player may decline, over a lobby whose own
// masks would take the tap.
// Last, the backdrop of the start button's energy rate chooser, which the competition's tip opens instead of the
// battle: it keeps the rate that the tip chose.
constexpr const char* kDismissButtons[] = {"btnCancle", "btnNext",  "btnClose", "btnMask",
                                           "btnMark",   "BtnClose", "mask",     "btnChangePowerBlock"};

/// The guide's window covers the button that it points at, and takes the tap for it.
bool TapGuideTarget(Driver& driver) {
    const GuideStep& step = GuideManager::Instance().Data().CurrentSubGuide();
    if (!step || !step->m_GuideNode || !driver.IsOpen(WindowModel::GuideView)) return false;
    const Rect area = VisibleArea(*step->m_GuideNode);
    driver.TapAt((area.min + area.max) / 2.0f);
    return true;
}

bool AnswerPrompt(Driver& driver) {
    if (TapGuideTarget(driver)) return true;
    return std::ranges::any_of(kDismissButtons, [&](const char* button) { return TapIfReachable(driver, button); });
}

void MoveTowardsStart(Driver& driver) {
    if (GuideManager::Instance().IsGuiding() || PopPipelineSystem::Instance().IsRunning()) return;
    const int ahead = ports::PlayerPassLevel() - LobbyBattleLevelManager::curSelectLevelIndex;
    if (ahead != 0 && TapIfReachable(driver, ahead > 0 ? "SwitchR" : "SwitchL")) return;
    TapIfReachable(driver, "MainBattlePanel/btnStart");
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

void GoToNextBattle(Driver& driver) {
    const auto proceed = [&] {
        if (!AnswerPrompt(driver)) MoveTowardsStart(driver);
        driver.Advance(kGlance);
        return LogicSceneManager::Instance().CurIsBattleScene();
    };
    driver.WaitUntil("the next battle to start", proceed, kLongestStay);
}

}  // namespace wk::drive
