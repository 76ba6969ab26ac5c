#pragma once

#include <optional>

#include "battle/battle_mode.h"
#include "battle/view/raid/raid_summary.h"
#include "battle/view/widgets/skill_damage_list.h"
#include "core/analytics/ta_value.h"
#include "net/platform/platform_types.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/framework/ui_base.h"
#include "ui/reward_list.h"

namespace wk {

/// The result of a battle: outcome, stars, each skill's damage, rewards, and the video that doubles them.
/// Arguments: the `BattleMode`, whether the battle was won, and the server's reply to that mode's result request.
class BattleSummaryPanel : public UIPanel {
public:
    void ShowVideoAd();
    void OnGetBattleResultFreeReward(const md::GetBattleResultFreeAdRewardRsp& reply);
    void RefreshADbtnText();
    void RefreshToBuyNoAdCard();
    void TATrackSummary() const;
    void TATrackSummary2() const;

private:
    enum class Outcome { Fail, Win, NewRecord, Mvp };

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;

    /// Null when the reply is of another type. The one reply stands for whichever of _serverResult,
    /// _serverChallengeResult, _serverGuildBossResult, _serverWorldBossResult, _serverArenaResult, _serverSlgPvpResult
    /// and _updateInstanceResult the mode would set.
    template <class Message>
    const Message* ReplyAs() const {
        return args_.Find<Message>(2);
    }
    Outcome JudgeOutcome() const;
    void ShowOutcome();
    void ShowTeamMvp();
    void ShowRewards();
    void ShowArena();
    void ShowRaid();

    void SetUpVideo();
    Task<> ClaimVideoBonus();
    void RefreshVideoOffer();

    void OnSure();
    /// 1 won, 2 lost, 3 quit midway.
    int LevelState() const;

    Child<SkillDamageList> damage_{this, "ContentGroup/SkillDmgeGroup"};
    Child<RaidSummary> _slgWarGroup{this, "ContentGroup/SLGWarGroup"};
    Child<> btnAds_{this, "ContentGroup/BtnAds"};
    /// Of the team battle's _teamEliteData (its TeamEliteData): the MVP banner and its title.
    Child<> mvpTrans{this, "ContentGroup/MVPGroup"};
    Child<> textDmgeHigher{this, "ContentGroup/MVPGroup/TextTitle"};
    Args args_;
    BattleMode _curBattleMode = BattleMode::None;
    bool _isWin = false;
    Outcome _winCode = Outcome::Fail;
    int starResult = 0;
    bool isDoubleReward = false;
    /// A second confirm while the first is on its way would leave the battle twice.
    bool isLeaving_ = false;
    int freeRewardHadTakeNum = 0;
    int freeRewardMaxTakeNum = 0;
    PlayVideoParam curVideoParam_;
};

}  // namespace wk
