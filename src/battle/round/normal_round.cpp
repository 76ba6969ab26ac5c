#include "battle/round/normal_round.h"

#include "battle/actors/hero.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_round.h"
#include "battle/battle_scene_data.h"
#include "config/tables/rookie_episode_config.h"
#include "core/text/language_manager.h"

namespace wk {
namespace {

/// The table, keyed by level, is the `welfareLevelCfgDict`: there is no copy of it to fill in an `OnInit`.
const Configs::RookieEpisodeConfigItem* WelfareOf(int levelId) {
    const auto* row = Configs::RookieEpisodeConfig().Find(levelId);
    return row && row->IsOpen == 1 ? row : nullptr;
}

/// [skill, level] pairs.
std::span<const Configs::Array<int>> LentSkills(int levelId) {
    const auto* row = WelfareOf(levelId);
    return row ? row->TemporarySkills : std::span<const Configs::Array<int>>();
}

}  // namespace

bool NormalRoundNewBieMgr::IsCanGetLevelWelfare() { return WelfareOf(BattleSceneData::curLevelNum) != nullptr; }

void NormalRoundNewBieMgr::HandleSkillLv(BattleCharacterData& data, int levelId) {
    for (const auto& skill : LentSkills(levelId)) data.SetSkillLv(data.uid, static_cast<SkillID>(skill[0]), skill[1]);
}

void NormalRoundNewBieMgr::HandleSkill(int levelId) {
    for (const auto& skill : LentSkills(levelId))
        PlayerMgr::mainPlayer->AddSKill(static_cast<SkillID>(skill[0]), true, false);
}

std::string NormalRoundNewBieMgr::GetLevelWelfareText(int levelId) {
    const auto* row = WelfareOf(levelId);
    return row ? LanguageManager::Instance().GetText(row->Tips) : std::string();
}

void NormalRound::OnInit(const BattleStartData& startData) { _isShowWelfare = startData.saveData != nullptr; }

void NormalRound::OnUpdate() {
    // A level's welfare row stays as it is for its battle, so the first frame's look decides it once.
    if (std::exchange(_isShowWelfare, true) || !NormalRoundNewBieMgr::IsCanGetLevelWelfare()) {
        BaseRound::OnUpdate();
        return;
    }
    NormalRoundNewBieMgr::HandleSkill(BattleSceneData::curLevelNum);
    EventDispatcher::Fire(kOnBattleOpenNormalRoundNewBiePanel);
    BattleRound::PauseGame();
}

void NormalRound::OnDestroy() {
    BaseRound::OnDestroy();
    _isShowWelfare = false;
}

}  // namespace wk
