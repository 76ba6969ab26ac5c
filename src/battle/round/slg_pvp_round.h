#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "battle/battle_fwd.h"
#include "battle/round/base_round.h"
#include "battle/skills/skill_id.h"
#include "engine/base/enum.h"
#include "engine/task/task.h"

namespace wk {

WK_ENUM(SLGPlaybackReportType, None, StartBattle, AddSkill, AddBuffSkill, CastCombatSkill, EndBattle);

/// One thing that the attacker did in a raid.
struct SLGPlaybackReportData {
    /// Throws on anything but such a record.
    static SLGPlaybackReportData FromJson(std::string_view text);
    std::string ToJson() const;

    SLGPlaybackReportType type{};
    SkillID skillID{};
    int buffSkillID = 0;
    float roundTime = 0;
};

/// A raid on another player's base. What the attacker does goes to the server, to be replayed.
class SlgPvpRound : public BaseRound {
public:
    void OnInit(const BattleStartData& startData) override;
    void OnDestroy() override;

    // The listeners of the skill container's events, each reporting one frame.
    /// Not for the hero's initial skills, which the replay gives it anyway.
    void OnHeroAddSkill(SkillBase& skill);
    void OnHeroAddBuff(SkillID skillID, int buffSkillID);
    /// Only the local hero's casts.
    void OnHeroCastCombatSkill(Player& player, SkillID skillID);
    /// Retries, ever more slowly, until the frame is acknowledged or the battle is over.
    Task<> SendBattleReportMsg(SLGPlaybackReportType type, SkillID skillID = SkillID::None, int buffSkillID = 0);

private:
    int _curSendSerialNum = 0;
};

/// The replay of a raid: the same defence, and the attacker's combat skills at their recorded times.
class SLGPvpPlayBackRound : public BaseRound {
public:
    void OnInit(const BattleStartData& startData) override;
    void OnUpdate() override;

private:
    Frame OnPicksPending() override;
    void TakeDueFrame();
    void TryNextCast();

    std::deque<SLGPlaybackReportData> _rankBattleFrameList;  ///< Earliest first.
    /// Only the skill of a due cast is read, so that is all that is queued of its frame.
    std::deque<SkillID> _combatSkillFrameQueue;
    float _combatSkillCheckTimer = 0;
};

}  // namespace wk
