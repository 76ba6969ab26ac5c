// From a participant's growth, as the server sends it, to its combat and wall records.

#include "battle/battle_scene_data.h"
#include "battle/data/battle_character_data.h"
#include "battle/data/battle_condition_parser.h"
#include "battle/data/wall_data.h"
#include "battle/round/normal_round.h"
#include "battle/skills/battle_skill_cfg.h"
#include "config/enums/month_card.h"
#include "config/tables/battle_config.h"
#include "config/tables/clan_boss_level.h"
#include "config/tables/mercenary_config.h"
#include "config/tables/mercenary_star_config.h"
#include "config/tables/month_card_privilege.h"
#include "config/tables/world_boss_level.h"
#include "core/game_const.h"
#include "core/log/log.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "lobby/launch/battle_contributors.h"
#include "lobby/launch/battle_setup.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "proto/map.h"

namespace wk {
namespace {

using Launcher = LobbyBattleLevelManager;
using Record = BattleCharacterData;

constexpr int kBaseCritRow = 1001;
constexpr int kBaseCritDamageRow = 1003;
constexpr int kCombatEnergyRow = 3001;
constexpr float kLowestDamageFactor = 0.8f;

constexpr int kChallengePicks = 5;
constexpr int kTrialPicks = 10;
constexpr int kDefaultRuinsCardPicks = 2;

/// Conditions that have no effect in a raid.
constexpr int kNotInRaids[] = {10009, 40004};
/// The first value of a mercenary's skill entry, for a skill that it starts with.
constexpr int kInitialSkill = 1;

double Widen(float value) { return value; }

template <class List>
float SumOf(const List& contributions, const auto&... arguments) {
    float sum = 0;
    for (const auto& [rank, share] : contributions) sum += share(arguments...);
    return sum;
}

/// Who the participant is, and its attack value before any mode's bonus.
Record& OpenRecord(const BattleEntrant& entrant) {
    const md::CommonPlayerBattleLinkData& link = entrant.link;
    // No record is kept under an empty uid, which the battle reads as the player's own.
    if (link.uid().empty()) throw Error("a battle's participant has no uid");
    const LobbyPlayerDataManager& player = LobbyPlayerDataManager::Instance();
    const std::string& bestWall = link.bestfortressfightvalueplayerid();
    Launcher::bestWallFightValUid = bestWall.empty() ? player.Uid() : bestWall;

    Record& record = *BattleCharacterDataMgr::GetBattleCharacterData(link.uid());
    if (link.uid() == player.Uid()) {
        Launcher::RefreshSelfBattleLinkData(link);
        record.name = player.Name();
    }
    record.isHavePrivilegeMonthCard = MapContains(link.ownsupermonthcard(), Configs::MONTH_CARD_SWEEP);
    record.curLevel = link.level();
    record.curPassBattleLevel = link.battlelevel();
    record.attackVal = RoundToInt(SumOf(BattleContributors::baseAttack, entrant));
    return record;
}

// The heroes' star-up crit (attribute 2005) and the lobby skills' crit damage are shares of the crit and crit-damage
// totals at index 0, so each sum below already holds them.
void SetCommonAttributes(const BattleEntrant& entrant, Record& record) {
    using enum EChipSkillType;
    const auto total = [&](EChipSkillType kind, int index = 0) { return GetCommonAttriAdd(entrant, kind, index); };
    const auto base = [](int row) { return Configs::BattleConfig().At(row).ParamInt; };

    // The sums stay floats, as each share is; their products are taken in double, where a float product would round
    // a share such as 0.165 (16.5000007 points) to 16.5 and then to 16.
    record.criticalRate = RoundToInt(Widen(total(Crit) + total(CritAndCrtiDamage)) * 100) + base(kBaseCritRow);
    const int critDamage = RoundToInt(Widen(total(CritDamage) + total(CritAndCrtiDamage, 1)) * 100);
    record.criticalDmgeRatio = static_cast<float>(critDamage + base(kBaseCritDamageRow)) / 100;
    record.chipDmgeDelta = total(SkillDamage);
    record.chipSkillCDDelta = total(CD);
    record.chipSkillMoveSpeedDelta = total(SkillSpeed);
    record.chipSkillPierceDelta = RoundToInt(total(Penetrate));
    if (const float spread = total(DamageFloat); spread != 0) record.dmageWave = {kLowestDamageFactor, 1 + spread};
    record.hitRate = total(HitRate);
    for (const auto& [rank, rate] : BattleContributors::totalDamageRate) record.AddTotalDmageRate(rate(entrant));
}

void SetSkillLevels(const BattleEntrant& entrant, Record& record) {
    const md::CommonPlayerBattleLinkData& link = entrant.link;
    for (const SkillBaseCfg& row : BattleSkillCfg::SkillBaseCfgs) {
        const auto skill = static_cast<SkillID>(row.ID);
        const bool isGun = skill == SkillID::BraveShoot;
        const int level = isGun ? BattleContributors::gunSkillLevel(entrant) : MapGet(link.skillmap(), row.ID).level();
        record.SetSkillLv(link.uid(), skill, level);
    }
    for (const int id : link.battleskillequiplist()) {
        const auto* entry = MapFind(link.battleskillmap(), id);
        record.SetCombatSkillLv(link.uid(), static_cast<SkillID>(id), entry ? entry->value().level() : 1);
    }
    if (entrant.mode == BattleMode::Normal && NormalRoundNewBieMgr::IsCanGetLevelWelfare()) {
        NormalRoundNewBieMgr::HandleSkillLv(record, entrant.level);
    }
}

void AddAttackAttributes(const BattleEntrant& entrant, Record& record) {
    BattleContributors::AttackAttributes bonuses;
    for (const auto& [rank, share] : BattleContributors::attackAttributes) {
        LobbyChipManager::MergeDmgAttriDic(bonuses, share(entrant));
    }
    for (const auto& [attribute, rate] : bonuses) record.AddAttriDamage(ToInt(attribute), rate);
}

/// The launcher keeps the rows, since a save must apply them again.
void ApplyConditions(const BattleEntrant& entrant) {
    const bool fortressOnly = entrant.mode == BattleMode::Bag;
    auto& bySkill = Launcher::skillAttriAdds.emplace();
    if (!fortressOnly) bySkill = BattleContributors::skillConditionRows(entrant);
    ConditionMap& merged = Launcher::conditionAddsVals.emplace();
    for (const auto& [source, rows] : BattleContributors::conditionRows) {
        if (fortressOnly && source != ConditionSource::Fortress) continue;
        LobbyChipManager::MergeConditionDic(merged, rows(entrant));
    }

    const auto skipped = IsRaid(entrant.mode) ? std::span(kNotInRaids) : std::span<const int>();
    for (const auto& [skill, rows] : bySkill) BattleConditionParser::Parser(entrant.link.uid(), rows);
    for (const auto& [id, rows] : merged) BattleConditionParser::Parser(entrant.link.uid(), rows, skipped);
}

void FillLoadout(const BattleEntrant& entrant, Record& record) {
    // The wall, the chips' attack split and the names come after the conditions, which neither read nor write them.
    for (const auto& [rank, fill] : BattleContributors::fillRecord) fill(entrant, record);
    record.combatEnergy = static_cast<float>(Configs::BattleConfig().At(kCombatEnergyRow).ParamInt1[0]);

    if (GameConst::ClientType != EBuildType::Master) {
        Log::LogWarning(
            "{0}带入局内的人物基础通用属性:@Lv-{1},@PassLv-{2},@chipAttack-{3},@attackVal-{4},@criticalrate-{5},"
            "@criticalDmgeRatio-{6},@chipDmgeDelta-{7},@chipSkillCDDelta-{8},@chipSkillMoveSpeedDelta-{9},"
            "@chipSkillPierceDelta-{10},@dmageWave-{11},@weaponId-{12},@characterId-{13},@guardId-{14}",
            record.name, record.curLevel, record.curPassBattleLevel, record.chipOriginalAttack, record.attackVal,
            record.criticalRate, record.criticalDmgeRatio, record.chipDmgeDelta, record.chipSkillCDDelta,
            record.chipSkillMoveSpeedDelta, record.chipSkillPierceDelta,
            fmt::format("({}, {})", record.dmageWave.min, record.dmageWave.max), record.weaponId, record.characterId,
            record.guardId);
    }
    Log::LogInfo("各加成赋值完成");
}

int RuinsCardPicks(const md::CommonPlayerBattleLinkData& link) {
    if (!MapContains(link.ownsupermonthcard(), Configs::MONTH_CARD_RUIN)) return 0;
    const auto* card = Configs::MonthCardPrivilege().Find(Configs::MONTH_CARD_RUIN);
    return card ? card->VipTicketAddSkillRound : kDefaultRuinsCardPicks;
}

/// The skill picks before the first monster. `granted` is what the conditions have given.
int OpeningPicks(const BattleEntrant& entrant, int granted) {
    const auto ofBoss = [granted](const auto* row) { return row ? row->SkillNum : granted; };
    using enum BattleMode;
    switch (entrant.mode) {
        case Challenge: return kChallengePicks;
        case GuildBoss: return ofBoss(Configs::ClanBossLevel().Find(entrant.level));
        case WorldBoss: return ofBoss(Configs::WorldBossLevel().Find(entrant.level));
        case HeroTrial:
        case WeaponTrial:
        case GuildPVP:
        case CollectionTrial: return kTrialPicks;
        case Ruins: return kTrialPicks + RuinsCardPicks(entrant.link);
        default: return granted;
    }
}

}  // namespace

// The launcher's GetCommonAttriAdd, over the participant alone: its stash (equipData) is the one its link carries, so
// the entrant stands for both, and each growth system adds its share through its contributor.
float GetCommonAttriAdd(const BattleEntrant& entrant, EChipSkillType kind, int index) {
    return SumOf(BattleContributors::commonAttribute, entrant, kind, index);
}

void AddMercenaryRecord(const BattleCharacterData& owner, int mercenaryId, int quality) {
    const float share = Configs::MercenaryStarConfig().At(quality).InheritAttackValue;
    const auto& skills = Configs::MercenaryConfig().At(mercenaryId).SkillConfig;
    // Filed under the participant's uid rather than the mercenary record's `Uid`: both name the same player, and a
    // resumed battle has only the participant's.
    Record& record = *BattleCharacterDataMgr::AddMercenaryBattleCharacterData(owner.uid, mercenaryId);
    record.attackVal = Truncate(share * static_cast<float>(owner.GetTotalAttackVal(0, SkillID::None)));
    record.criticalRate = 0;
    record.defaultSkill = SkillID::None;
    record.mercenaryId = mercenaryId;
    record.mercenaryQuality = quality;
    for (const Configs::Array<int>& entry : skills) {
        if (entry[0] != kInitialSkill) continue;
        const SkillID skill = record.initialSkills.emplace_back(static_cast<SkillID>(entry[1]));
        if (skill == SkillID::BraveShoot) record.weaponId = entry[2];
    }
}

void Launcher::SetAllBattleNeedAttributes(BattleMode battleMode, const md::CommonPlayerBattleLinkData& linkData) {
    const BattleEntrant entrant{linkData, battleMode, BattleSceneData::curLevelNum};
    Record& record = OpenRecord(entrant);
    const int unbuffed = record.attackVal;
    float rates = 0;
    for (const auto& [rank, share] : BattleContributors::attackRate) {
        const float rate = share(entrant);
        rates += rate;
        record.attackVal = RoundToInt((1 + Widen(rate)) * record.attackVal);
    }
    // The guild boss's buff is the one rate of its mode.
    if (battleMode == BattleMode::GuildBoss) {
        Log::LogInfo("原攻击力{0},加BOSS战BUFF后攻击力{1}--rate:{2} --count: {3}", unbuffed, record.attackVal, rates,
                     linkData.bossenhancementnum());
    }
    SetCommonAttributes(entrant, record);
    SetSkillLevels(entrant, record);
    AddAttackAttributes(entrant, record);
    ApplyConditions(entrant);
    FillLoadout(entrant, record);
    record.roundStartRemainSelectBuffSKillNum = OpeningPicks(entrant, record.roundStartRemainSelectBuffSKillNum);
    if (battleMode == BattleMode::SLGPVPPlayBack) slgPlayBackUid = linkData.uid();

    const md::UserMercenaryData& mercenaries = linkData.mercenarydata();
    for (const int id : mercenaries.equipidlist()) {
        const auto* entry = MapFind(mercenaries.mercenarydatamap(), id);
        // By the listed id, which is the entry's key and its `Id` alike: a resumed battle has only the id.
        if (entry) AddMercenaryRecord(record, id, entry->value().quality());
    }
}

void Launcher::SetBagBattleNeedAttributes(const md::CommonPlayerBattleLinkData& linkData) {
    const BattleEntrant entrant{linkData, BattleMode::Bag, BattleSceneData::curLevelNum};
    Record& record = OpenRecord(entrant);
    record.criticalRate = 0;
    for (const SkillBaseCfg& row : BattleSkillCfg::SkillBaseCfgs) {
        record.SetSkillLv(linkData.uid(), static_cast<SkillID>(row.ID), 0);
    }
    ApplyConditions(entrant);
    FillLoadout(entrant, record);
    record.roundStartRemainSelectBuffSKillNum = 1;
}

void Launcher::RefreshSelfBattleLinkData(const md::CommonPlayerBattleLinkData& linkData) {
    for (const auto& [rank, adopt] : BattleContributors::adoptOwnData) adopt(linkData);
}

}  // namespace wk
