#include "battle/round/bag_round.h"

#include "battle/actors/hero.h"
#include "battle/actors/map_obj.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_round.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_data.h"
#include "config/tables/backpack_basic.h"
#include "config/tables/backpack_goods_level.h"
#include "core/log/log.h"
#include "core/util/time_utils.h"
#include "engine/base/random.h"
#include "net/session/socket_manager.h"
#include "proto/instance/ctl_instance.pb.h"
#include "proto/map.h"

namespace wk {
namespace {

constexpr int kStageCoinsRow = 1;
constexpr int kStartCoinsRow = 2;

int Coins(int row) { return RoundToInt(Configs::BackpackBasic().At(row).BattleIntParam[0]); }

float RollStagger() { return Random::Global().Range(0.05f, 0.1f); }

}  // namespace

void BagRound::OnInit(const BattleStartData&) {
    inPlay = true;
    // `skillLevelDic` is one map keyed by (skill id, level) rather than a map of maps: every lookup has both.
    for (const auto& row : Configs::BackpackGoodsLevel()) skillLevelDic_.try_emplace({row.SkillID, row.Level}, &row);
}

void BagRound::OnUpdate() {
    BaseRound::OnUpdate();
    if (inPlay) roundTime += TimeUtils::deltaTime;

    MapObj* map = BattleRound::GetMapObj();
    // Each shield maker's CastSkill, when its time has come; without the hero's map there is no wall to shield.
    for (BagShieldSkill& maker : mShiledMakers) {
        if (!map || maker.nextCastTime > TimeUtils::gameTime) continue;
        map->AddSheild(FloorToInt(maker.skillParam * static_cast<float>(map->wallData.maxWallHp)));
        maker.nextCastTime = TimeUtils::gameTime + maker.cd;
    }
}

void BagRound::OnDestroy() {
    nowCoin = roundTime = 0;
    nowStage = 0;
    inPlay = false;
    // The battle core cannot see the bag grid: the backpack mode clears it (`BackpackPlayMgr::ClearData`) on this
    // event.
    EventDispatcher::Fire(kOnBagRoundDestroy);
}

void BagRound::NextStage() {
    if (!std::exchange(inPlay, false)) return;
    BattleRound::PauseGame();
    if (nowStage > 0) {
        FinishOneStage();
    } else {
        StartFirstStage();
    }
    ++nowStage;
}

void BagRound::StartFirstStage() {
    if (nowCoin == 0) AddCoin(Coins(kStartCoinsRow));
}

void BagRound::FinishOneStage() {
    AddCoin(Coins(kStageCoinsRow));
    for (const int coins : mCoinMakers) AddCoin(coins);
}

void BagRound::StartOneStage(std::vector<ItemSkill> skills) {
    // The panel's start may come after the battle has ended, when there is no hero left to equip.
    if (!PlayerMgr::mainPlayer) return;
    Hero& hero = *PlayerMgr::mainPlayer;
    lastSetSkills = std::move(skills);
    inPlay = true;
    hero.skillComp->ClearAllNowSkills();
    hero.OnClearSkill();
    mShiledMakers.clear();
    mCoinMakers.clear();

    std::map<int, int> copies;
    for (const ItemSkill item : lastSetSkills) {
        const int earlier = copies[item.skillId]++;
        const Stagger stagger =
            earlier == 0 ? Stagger() : Stagger{RollStagger(), RollStagger() * static_cast<float>(earlier)};
        // An item that fails to equip is logged and leaves the rest of the grid in play, and the stage still reported.
        Guarded([&] { Equip(item, stagger); });
    }
    hero.battleCharacterData->totalDmge = 0;
    EventDispatcher::Fire(kOnBagModelOneStageStart);
    ReportStage();
}

void BagRound::AddCoin(int amount) {
    nowCoin = std::max(nowCoin + static_cast<float>(amount), 0.0f);
    EventDispatcher::Fire(kBackpackItemCountChange);
}

std::vector<int> BagRound::GetSkillOwnSkillBuff(int skillId, int level) const {
    std::vector<int> ids;
    if (const auto* row = FindRow({skillId, level})) {
        for (const float id : row->SkillBuffID) ids.push_back(RoundToInt(id));
    }
    return ids;
}

std::vector<int> BagRound::ItemSkillIds() const {
    std::vector<int> ids;
    for (const auto& [item, row] : skillLevelDic_) {
        if (ids.empty() || ids.back() != item.skillId) ids.push_back(item.skillId);
    }
    return ids;
}

const Configs::BackpackGoodsLevelItem* BagRound::FindRow(ItemSkill item) const { return ValueOr(skillLevelDic_, item); }

void BagRound::Equip(ItemSkill item, Stagger stagger) {
    const auto id = static_cast<SkillID>(item.skillId);
    const auto* row = FindRow(item);
    // The makers' Init: without a row they never cast.
    if (id == SkillID::BagShieldMaker) {
        if (!row) return;
        const float cd = row->SkillParam[1];
        mShiledMakers.push_back(
            {{item, cd * (1 + stagger.slowDown), TimeUtils::gameTime + cd + stagger.delay}, row->SkillParam[0] / 100});
    } else if (id == SkillID::BagCoinMaker) {
        if (row) mCoinMakers.push_back(FloorToInt(row->SkillParam[0]));
    } else if (SkillBase* skill = PlayerMgr::mainPlayer->AddSKill(id, true, false)) {
        auto& skills = dynamic_cast<MultiSkillComp&>(*PlayerMgr::mainPlayer->skillComp);
        for (const int upgrade : GetSkillOwnSkillBuff(item.skillId, item.level))
            skills.AddBuffSkill(*skill, upgrade, false);
        // A new skill's cast time lies in the past, where a delay would change nothing.
        skill->nextCastTime = std::max(skill->nextCastTime, TimeUtils::gameTime) + stagger.delay;
        skill->skillData->castSkillInterval.AddDeltaPercent(stagger.slowDown);
    }
}

md::BackpackData BagRound::WaveRecord() const {
    md::BackpackData data;
    data.set_coin(RoundToInt(nowCoin));
    data.set_wave(nowStage);
    for (const ItemSkill item : lastSetSkills) {
        if (const auto* row = FindRow(item)) {
            MapPut(data.mutable_itemmap(), row->GoodsLevelID, MapGet(data.itemmap(), row->GoodsLevelID) + 1);
        } else {
            Log::LogError("skillLevelDic未包含{0}--{1}", item.skillId, item.level);
        }
    }
    return data;
}

void BagRound::ReportStage() const {
    md::BattleBackpackWave report;
    *report.mutable_battlebackpackdata() = WaveRecord();
    SocketManager::SendPbMsg<md::CMD_BATTLE_BACKPACK_WAVE>(report);
}

}  // namespace wk
