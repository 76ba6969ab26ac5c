#include "battle/round/slg_pvp_round.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "battle/actors/hero.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_launch_state.h"
#include "battle/battle_round.h"
#include "battle/skills/skill_base.h"
#include "core/log/log.h"
#include "core/util/time_utils.h"
#include "engine/base/error.h"
#include "engine/task/waits.h"
#include "net/session/socket_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"

namespace wk {
namespace {

constexpr int kReportVersion = 1;
constexpr float kCastRetrySeconds = 0.5f;

bool FitsAnInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return std::in_range<int>(value.get<uint64_t>());
    return value.is_number_integer() && std::in_range<int>(value.get<int64_t>());
}

/// A whole-number field of a frame that another player recorded: a fraction or a number beyond an int refuses the
/// frame, where converting it would be undefined.
int IntField(const nlohmann::json& json, const char* key, std::optional<int> fallback = std::nullopt) {
    const auto found = json.find(key);
    if (found == json.end() && fallback) return *fallback;
    if (found == json.end() || !FitsAnInt(*found))
        throw Error(fmt::format("a recorded frame's {} is not a whole number within range", key));
    return found->get<int>();
}

}  // namespace

SLGPlaybackReportData SLGPlaybackReportData::FromJson(std::string_view text) {
    const auto json = nlohmann::json::parse(text);
    return {static_cast<SLGPlaybackReportType>(IntField(json, "type")),
            static_cast<SkillID>(IntField(json, "skillID", ToInt(SkillID::None))), IntField(json, "buffSkillID", 0),
            json.value("roundTime", 0.0f)};
}

std::string SLGPlaybackReportData::ToJson() const {
    return fmt::format(R"({{"type":{},"skillID":{},"buffSkillID":{},"roundTime":{}}})", ToInt(type), ToInt(skillID),
                       buffSkillID, roundTime);
}

// No frame reports the end: the replay would take it for a defeat.
void SlgPvpRound::OnInit(const BattleStartData&) {
    SendBattleReportMsg(SLGPlaybackReportType::StartBattle);
    EventDispatcher::Add(kOnHeroUnlockSkill, {this, &SlgPvpRound::OnHeroAddSkill});
    EventDispatcher::Add(kOnHeroAddBuff, {this, &SlgPvpRound::OnHeroAddBuff});
    EventDispatcher::Add(kOnHeroCastCombatSkill, {this, &SlgPvpRound::OnHeroCastCombatSkill});
}

void SlgPvpRound::OnDestroy() {
    EventDispatcher::RemoveOwner(kOnHeroUnlockSkill, this);
    EventDispatcher::RemoveOwner(kOnHeroAddBuff, this);
    EventDispatcher::RemoveOwner(kOnHeroCastCombatSkill, this);
}

void SlgPvpRound::OnHeroAddSkill(SkillBase& skill) {
    if (std::ranges::count(PlayerMgr::mainPlayer->battleCharacterData->initialSkills, skill.skillID) > 0) return;
    SendBattleReportMsg(SLGPlaybackReportType::AddSkill, skill.skillID);
}

void SlgPvpRound::OnHeroAddBuff(SkillID skillID, int buffSkillID) {
    SendBattleReportMsg(SLGPlaybackReportType::AddBuffSkill, skillID, buffSkillID);
}

void SlgPvpRound::OnHeroCastCombatSkill(Player& player, SkillID skillID) {
    if (player.playerType == PlayerType::LocalHero)
        SendBattleReportMsg(SLGPlaybackReportType::CastCombatSkill, skillID);
}

Task<> SlgPvpRound::SendBattleReportMsg(SLGPlaybackReportType type, SkillID skillID, int buffSkillID) {
    const int serialNum = _curSendSerialNum++;
    md::ReportRankBattleFrame report;
    report.set_roundid(BattleRound::battleRoundId);
    report.set_version(kReportVersion);
    md::RankBattleFrame& frame = *report.add_frames();
    frame.set_serialnum(serialNum);
    frame.set_data(SLGPlaybackReportData{type, skillID, buffSkillID, BattleRound::curRoundTime()}.ToJson());

    const int generation = BattleRound::generation();
    // The first attempt goes out even when the battle is already over; only the resending stops with it, or once
    // another battle has begun, whose replay the frames of the one left are of no more use to.
    for (int attempt = 1;; ++attempt) {
        const bool isAcknowledged =
            static_cast<bool>(co_await SocketManager::SendPbMsgTask<md::CMD_REPORT_RANK_BATTLE_FRAME>(report));
        Log::LogInfo("[ReportRankBattleFrame] SerialNum:{0} type:{1} skillID:{2} buffSkillID:{3} isCompleteReport:{4}",
                     serialNum, EnumName(type), EnumName(skillID), buffSkillID, isAcknowledged);
        if (isAcknowledged) co_return;
        co_await Delay(attempt);
        if (BattleRound::isOver || generation != BattleRound::generation()) co_return;
    }
}

void SLGPvpPlayBackRound::OnInit(const BattleStartData&) {
    for (const md::RankBattleFrame& frame : BattleLaunchState::slgPlaybackFrameList) {
        // A recorded frame that does not parse is logged and skipped, so that one bad frame costs the replay only
        // that event, not the whole replay.
        Guarded([&] { _rankBattleFrameList.push_back(SLGPlaybackReportData::FromJson(frame.data())); });
    }
    std::ranges::stable_sort(_rankBattleFrameList, {}, &SLGPlaybackReportData::roundTime);
}

void SLGPvpPlayBackRound::OnUpdate() {
    BaseRound::OnUpdate();
    // Past the end a frame taken or a cast tried would act on a battle that is over.
    if (BattleRound::isOver) return;
    TakeDueFrame();
    _combatSkillCheckTimer += TimeUtils::deltaTime;
    if (_combatSkillCheckTimer < kCastRetrySeconds || _combatSkillFrameQueue.empty()) return;
    _combatSkillCheckTimer = 0;
    TryNextCast();
}

BaseRound::Frame SLGPvpPlayBackRound::OnPicksPending() {
    PendingPicks() = 0;
    return Frame::GoesOn;
}

void SLGPvpPlayBackRound::TakeDueFrame() {
    if (_rankBattleFrameList.empty() || _rankBattleFrameList.front().roundTime > BattleRound::curRoundTime()) return;
    const SLGPlaybackReportData frame = _rankBattleFrameList.front();
    _rankBattleFrameList.pop_front();
    if (frame.type == SLGPlaybackReportType::CastCombatSkill) _combatSkillFrameQueue.push_back(frame.skillID);
    if (frame.type == SLGPlaybackReportType::EndBattle) BattleRound::OverGame(false, false);
}

void SLGPvpPlayBackRound::TryNextCast() {
    const Hero& hero = *PlayerMgr::mainPlayer;
    const SkillID id = _combatSkillFrameQueue.front();
    if (!hero.skillComp->GetCombatSkill(id)) {
        // Kept at the head, a skill the hero lacks would hold back every later cast of the replay: it is dropped.
        _combatSkillFrameQueue.pop_front();
        return;
    }
    const auto cost = static_cast<float>(BattleSkillCfg::CombatSkillCfgs.At(ToInt(id)).ConsumeBattleSkillValue);
    if (hero.battleCharacterData->combatEnergy >= cost && hero.skillComp->CastCombatSkill(id, false))
        _combatSkillFrameQueue.pop_front();
}

}  // namespace wk
