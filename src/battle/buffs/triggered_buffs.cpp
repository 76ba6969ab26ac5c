#include "battle/buffs/triggered_buffs.h"

#include <algorithm>

#include "battle/actors/monster.h"
#include "battle/actors/monster_mgr.h"
#include "battle/level/level_mgr.h"
#include "core/util/time_utils.h"
#include "engine/base/random.h"

namespace wk {
namespace {

constexpr float kUnseenAlpha = 0.45f;

/// `behind` further from the wall than the monster, but no higher than its side's spawn line, where a knock-back stops
/// too: a spawn above the line stood under the battle window's top bar, and its numbers rose behind the buttons there.
/// A monster above the line already has its spawns level with it.
float BehindOnTheField(const Monster& mons, float behind) {
    const float line = LevelMgr::GetMonsSpawnPosY(mons.ownPlayerUid);
    return std::min(mons.pos.y + behind, std::max(line, mons.pos.y));
}

/// Within a unit of the monster, on the field, and no nearer to the wall.
Vec3 ScatterBehind(const Monster& mons) {
    const Vec2 offset = Random::Global().InsideUnitCircle();
    return {Clamp(mons.pos.x + offset.x, LevelMgr::minMonsSpawnMapX, LevelMgr::maxMonsSpawnMapX),
            BehindOnTheField(mons, std::abs(offset.y)), 0};
}

}  // namespace

void BuffSnap::Merge(const SnapData& data) {
    _curData = data;
    _lstMonsPos = mons->pos;
}

void BuffSnap::OnUpdate() {
    if (!_speedUpEndTime) Walk();
    _lstMonsPos = mons->pos;
    if (!_speedUpEndTime) return;
    if (*_speedUpEndTime > Now()) {
        mons->moveSpeedFactor *= _curData.speedDelta;
    } else {
        _speedUpEndTime.reset();
        UnloadEffectObj();
    }
}

void BuffSnap::Walk() {
    _curMoveDist += glm::distance(mons->pos, _lstMonsPos);
    if (_curMoveDist < _curData.needMoveDist) return;
    _curMoveDist = 0;
    if (_curData.speedUpProbability <= Random::Global().Range(0, 100)) return;
    _speedUpEndTime = Now() + _curData.duration;
    LoadEffectObj();
}

void BuffHpReply::Merge(const HpReplyData& data) {
    if (hpToGo_ > 0) return;
    if (data.replyHpRate >= _data.replyHpRate) _data = data;
    _remainHpReplyNum = _data.maxNum;
}

void BuffHpReply::OnUpdate() {
    if (hpToGo_ <= 0) {
        if (mons->hpRate <= _data.hpThresholdRate && _remainHpReplyNum > 0) Begin();
        return;
    }
    // A heal's listener may end the buff, and with it `mons`.
    for (_timer += TimeUtils::deltaTime; _timer >= 1 && hpToGo_ > 0 && mons; _timer -= 1) {
        hpToGo_ -= _hpReplyPerSec;
        mons->AddHp(_hpReplyPerSec);
    }
    if (hpToGo_ > 0 || !mons) return;
    LetGo();
    // Put away as the heal ends, rather than on the next frame that finds the monster above its threshold.
    UnloadEffectObj();
    isOver = _remainHpReplyNum <= 0;
}

void BuffHpReply::Begin() {
    --_remainHpReplyNum;
    _timer = 0;
    hpToGo_ = Saturate<int64_t>(std::ceil(_data.replyHpRate * mons->maxHp));
    // A heal of nothing is over before it starts, so the monster does not stop for it; a heal given no time takes
    // one second.
    if (hpToGo_ <= 0) return;
    _hpReplyPerSec = (hpToGo_ - 1) / std::max(_data.duration, 1) + 1;
    LoadEffectObj();
    Hold();
}

void BuffRage::OnUpdate() {
    bool& isActive = mons->buffComp.isRageActive;
    if (!isActive) {
        isActive = mons->hpRate <= _data.hpThreshold;
        _endTime = Now() + _data.duration;
        if (isActive) LoadEffectObj();
    } else if (_endTime >= Now()) {
        mons->moveSpeedFactor *= _data.speedUpRate;
    } else {
        isActive = false;
        isOver = true;
    }
}

void BuffRage::OnDetach() { mons->buffComp.isRageActive = false; }

void BuffIceBlock::Merge(const IceBlockData& data) {
    if (!mons->buffComp.isIceBlockActive && data.duration > _data.duration) _data = data;
}

void BuffIceBlock::OnDamaged() {
    if (mons->buffComp.isIceBlockActive || !(mons->hpRate <= _data.hpThresholdRate)) return;
    mons->buffComp.isIceBlockActive = true;
    _remainTime = static_cast<float>(_data.duration);
    LoadEffectObj();
    Hold();
}

void BuffIceBlock::OnUpdate() {
    isOver = mons->buffComp.isIceBlockActive && (_remainTime -= TimeUtils::deltaTime) <= 0;
    if (isOver) LetGo();
}

void BuffIceBlock::OnDetach() { mons->buffComp.isIceBlockActive = false; }

void BuffRampage::Merge(const RampageData& data) {
    if (data.speedUpRate > _data.speedUpRate) _data = data;
}

void BuffRampage::OnDamaged() {
    _isActive |= mons->hpRate <= _data.hpThresholdRate;
    if (_isActive) LoadEffectObj();
}

void BuffRampage::OnUpdate() {
    if (_isActive) mons->moveSpeedFactor *= 1 + _data.speedUpRate;
}

void BuffFast::OnUpdate() { mons->moveSpeedFactor *= 1 + speedUpRate_; }

void BuffBeDmgeReplyHp::Merge(const BuffBeDmgeReplyHpData& data) {
    if (data.replyHpRate > _data.replyHpRate) _data = data;
}

void BuffBeDmgeReplyHp::OnDamaged() {
    if (mons->hpRate < 1 && Random::Global().Value() <= _data.probability) {
        mons->AddHp(Saturate<int64_t>(_data.replyHpRate * mons->attackVal));
    }
}

void BuffIgnoreByHero::OnAttach() { mons->onMoveAct.Add({this, &BuffIgnoreByHero::Evaluate}); }

void BuffIgnoreByHero::Merge(const BuffIgnoreByHeroData& data) {
    wallDist_ = data.wallDist;
    Evaluate();
}

void BuffIgnoreByHero::Evaluate() {
    mons->isIgnoredByHero = mons->wallDist > wallDist_;
    mons->avatar.SetAlpha(mons->isIgnoredByHero ? kUnseenAlpha : 1);
}

void BuffDeathSplit::Merge(const DeathSplitData& data) {
    _data = data;
    mons->onDeathAct.Add({this, &BuffDeathSplit::Split});
}

void BuffDeathSplit::Split() {
    LoadEffectObj();
    for (int i = 0; i < _data.monsCount; ++i) {
        LevelMgr::SpawnExtraMonster(_data.monsID, ScatterBehind(*mons), mons->ownPlayerUid);
    }
}

bool BroodBuff::CanSpawn() const {
    return !IsBroodFull() && std::ssize(MonsterMgr::GetMonsterList(mons->ownPlayerUid)) <= brood.roundMaxNumThresold;
}

void BroodBuff::Spawn(Vec3 position) {
    LoadEffectObj();
    const MonsterPtr spawn = LevelMgr::SpawnExtraMonster(brood.monsID, position, mons->ownPlayerUid);
    if (!spawn) return;
    ++livingNum_;
    spawn->onDeathAct.Add({this, [this] { --livingNum_; }});
}

void BuffHatch::Merge(const BuffHatchData& data) {
    brood = data.brood;
    interval_ = data.interval;
}

void BuffHatch::OnUpdate() {
    if ((_timer += TimeUtils::deltaTime) < interval_) return;
    _timer = 0;
    if (!CanSpawn()) return;
    for (int i = 0; i < brood.monsCount && !IsBroodFull(); ++i) Spawn(ScatterBehind(*mons));
}

void BuffBeDmgeSpawnMons::Merge(const BeDmgeSpawnMonsData& data) {
    brood = data.brood;
    beDmgeNum_ = data.beDmgeNum;
}

void BuffBeDmgeSpawnMons::OnDamaged() {
    if (++_curBeDmgeCount < beDmgeNum_) return;
    _curBeDmgeCount = 0;
    if (!CanSpawn()) return;
    for (int i = 0; i < brood.monsCount; ++i) Spawn({mons->pos.x, BehindOnTheField(*mons, 1), 0});
}

void BuffBeDmgeSpawnShield::OnDamaged() {
    if (++_curBeDmgeCount >= _data.beDmgeNum) mons->buffComp.TryAddBuff(ShieldData{_data.protectNum});
}

}  // namespace wk
