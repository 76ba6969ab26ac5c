#pragma once

#include <functional>
#include <string>

#include "lobby/guide/guide_data.h"
#include "lobby/guide/guide_manager.h"
#include "standin/features/user_setting.h"
#include "standin/player.h"
#include "tools/drive/driver.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk {

/// A player still in the novice guide who has done the guides listed (a JSON list of guide ids).
inline void InTheNoviceGuide(standin::Player& player, const std::string& guidesDone) {
    constexpr int kNoviceBattleLevel = 5;
    player.Role().set_battlelevel(kNoviceBattleLevel);
    auto& setting = player.State<standin::UserSetting>();
    setting.isGuideOpen = true;
    setting.data = R"({"GuideSaveInfo":{"m_HadFinishParentGuideID":)" + guidesDone + "}}";
}

/// Reads on through every line of a guide and taps wherever its finger points, until the guide has been saved as done
/// and none of its steps is left to show. `otherwise` is what the player does while no guide window asks for a tap.
inline void FollowGuide(drive::Driver& driver, EParentGuideID guide, const std::function<void()>& otherwise = {}) {
    GuideManager& guides = GuideManager::Instance();
    const auto isShowing = [&guides, guide] {
        const GuideStep& step = guides.Data().CurrentSubGuide();
        return guides.IsGuiding() && (!step || step->ParentGuideID() == guide);
    };
    driver.WaitUntil("the guide to point", [&guides] { return guides.IsGuiding(); });
    // Clearing the lobby's pop-ups may have closed a step's window; the next view to show would start it again.
    guides.TryStartGuide(true);
    driver.WaitUntil("the guide to finish", [&] {
        if (guides.HasFinished(guide) && !isShowing()) return true;
        if (driver.IsOpen(WindowModel::GuideDialogueView)) {
            driver.Tap("GuideDialogueView/btnNext");
        } else if (const GuideStep& step = guides.Data().CurrentSubGuide();
                   step && step->m_GuideNode && driver.IsOpen(WindowModel::GuideView)) {
            const Rect area = drive::VisibleArea(*step->m_GuideNode);
            driver.TapAt((area.min + area.max) / 2.0f);
        } else if (otherwise) {
            otherwise();
        }
        driver.Advance(0.3f);
        return false;
    });
}

}  // namespace wk
