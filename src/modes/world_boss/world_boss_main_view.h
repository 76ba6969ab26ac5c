#pragma once

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Today's world boss: its picture, name and entries, the daily countdown, the server's best and the player's own
/// damage, the tries left, the fight and the sweep, and the ways to the board, tasks, shop, pass and tier rewards.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class WorldBossMainView : public UIWindowBase {
public:
    void UpdateAll();

private:
    /// One entry slot of the boss. The slot's node is its button.
    struct ConditionItem {
        Ref<Node> node;
        Ref<Image> imgCondition;
        Ref<Text> nameText;
    };

    void OnLoadComplete() override;
    void OnShow() override;

    Task<> ShowAsync();
    void UpdateData();
    void RefreshBoss();
    void StartCountdown();
    void RefreshCost();
    Task<> RefreshConditions();
    void ShowConditionDesc(size_t slot);
    /// The paid try's item and count; false when the player has none and the item has a name.
    bool TakePaidTry(const char* shortageText);
    void OnFireBtn();
    void OnSweep();

    std::vector<ConditionItem> conditionItems;
    int bossId = 3013;
    /// Whether the record's activity has a row, and `bossId` is its boss.
    bool bossFound = false;
    int activityId = 1;
    int64_t myDailyTotalDamage = 0;
    int64_t totalDamage = 0;
    int64_t myDailyHighDamage = 0;
    int freeChallengeNum = 0;
    bool isFinshDailyFirstChallenge = false;
    int costId = 0;
    int costNum = 0;
    int countdownId_ = 0;
};

}  // namespace wk
