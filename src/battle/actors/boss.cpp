#include "battle/actors/boss.h"

#include "battle/actors/battle_prop.h"
#include "battle/actors/hero.h"
#include "battle/actors/map_obj.h"
#include "battle/actors/monster_mgr.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_main.h"
#include "battle/battle_round.h"
#include "battle/level/level_mgr.h"
#include "battle/options/battle_skill_options_mgr.h"
#include "config/tables/monster.h"
#include "core/res/res_helper.h"
#include "core/util/time_utils.h"
#include "engine/base/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/template/registry.h"
#include "engine/tween/tween.h"

namespace wk {
namespace {

constexpr char kHudPath[] = "Assets/GameAssets/Prefabs/Items/Monster/BossHp.prefab";
constexpr char kAwardPath[] = "Assets/GameAssets/Prefabs/Items/Monster/BossAwardObj.prefab";
constexpr Vec3 kHudOffset{0, 1, 0};
constexpr float kAwardFlightSeconds = 1;
/// A text of the world has a hundred design units to a world unit.
constexpr float kDesignUnitsPerUnit = 100;
/// Above the map's centre, as the spawn line is: a boss standing there is wholly below the shade of the battle window's
/// top bar.
constexpr float kStandLineHeight = 14.6f;
/// Bosses come in to the middle of the field, in front of the hero, and keep to it when they jump: a picture up to 4.2
/// wide stays well inside the narrowest screen, which shows 10.8 of the field's width.
constexpr float kStageHalfWidth = 2;
/// Just longer than the warning across the field: a boss from further up, as the challenge's last one, strides faster.
constexpr float kEntranceSeconds = 2.8f;

bool GivesAwards(BattleMode mode) {
    using enum BattleMode;
    constexpr BattleMode kModes[] = {None, Normal, Elite, TeamElite, Arena, GoldRush, HeroTrial, WeaponTrial};
    return std::ranges::find(kModes, mode) != std::end(kModes);
}

/// Asked at the death and again when the chest has loaded: a battle that has ended gives no chest.
bool CanTakeAward() {
    const auto& hero = PlayerMgr::mainPlayer;
    return !BattleRound::isOver && hero && hero->BattleLv < hero->MaxBattleLv();
}

/// The chest that a boss leaves. It flies to the hero and opens a choice of upgrades.
class BossAwardObj final : public BattleProp {
public:
    /// Loads a chest where the boss fell and starts its flight, which is all of its OnInit.
    static Task<> Drop(Vec3 position) {
        const int battle = BattleRound::generation();
        const Ref<Node> chest = co_await ResHelper::LoadGameObjectAsync(kAwardPath, {});
        // Nor does one that loads after its battle was left for another.
        if (!chest || battle != BattleRound::generation() || !CanTakeAward()) {
            PooledInstance::GiveBack(kAwardPath, chest);
            co_return;
        }
        chest->SetPosition(position);
        Tween::Move(chest, PlayerMgr::mainPlayer->GetCastSkillPoint(SkillID::None), kAwardFlightSeconds)
            .OnComplete({chest->Get<BossAwardObj>().Get(), &BossAwardObj::OnArrive});
    }

private:
    void OnArrive() {
        // Given back before the choice is offered, so that whatever the choice sets off cannot meet the chest again.
        OnRecycle();
        if (BattleSkillOptionsMgr::GetCanOptionalBuffSkills().ids.empty()) return;
        EventDispatcher::Fire(kNeedOpenBattleBossSkillOptionPanel);
    }

    /// On arrival, and from the base's OnOverGame when the battle ends first. The chest goes back to its pool rather
    /// than being destroyed, so that the next boss's chest needs no load.
    void OnRecycle() override {
        Tween::KillAll(GetNode());
        PooledInstance::GiveBack(kAwardPath, GetNode());
    }
};

}  // namespace

WK_TEMPLATE_COMPONENT(BossAwardObj);

void Boss::OnUpdate() {
    if (isEntering && obj()) StepIn();
    Monster::OnUpdate();
    if (_hudObj) RefreshHud();
}

void Boss::OnDestroy() {
    Monster::OnDestroy();
    _hudObj.Release();
}

// With two maps on one screen a map has no top of its own to come in from, and a boss that appears further down, as a
// world boss back from the dead or one that a skill calls up, is in the fight already.
void Boss::OnSpawned() {
    const float standY = mapObj->ToWorld({0, kStandLineHeight, 0}).y;
    if (BattleMain::IsMultiMapMode() || planePos.y <= standY) return;
    startPos = {Clamp(planePos.x, -kStageHalfWidth, kStageHalfWidth), planePos.y, 0};
    PlaceAt(startPos);
    entranceLength_ = planePos.y - standY;
    isEntering = true;
    avatar.SetAlpha(0);
}

void Boss::StepIn() {
    const float standY = startPos.y - entranceLength_;
    const float y = std::max(planePos.y - entranceLength_ / kEntranceSeconds * TimeUtils::deltaTime, standY);
    PlaceAt({planePos.x, y, 0});
    avatar.SetAlpha((startPos.y - y) / entranceLength_);
    if (y > standY) return;
    isEntering = false;
    if (_hudObj) _hudObj->SetActive(true);
}

// Drawn as far out as a common may stand, half the boss's picture would be off the screen's side, and its bar with it.
void Boss::RandomXPosMove() { PlaceAt({Random::Global().Range(-kStageHalfWidth, kStageHalfWidth), pos.y, pos.z}); }

// The rest of `Boss::OnInit`: once the monster's own set-up has loaded its body, the bar and the death listener.
void Boss::OnBodyLoaded() {
    LoadHud();
    onDeathAct.Add({this, &Boss::OnDeath});
    isListening_ = true;
}

void Boss::AfterDeathListeners() {
    // A boss killed before its body arrived does not listen yet: the player still earns the award of a kill.
    if (!isListening_) OnDeath(*this);
}

void Boss::OnDeath(Monster&) {
    if (BattleMain::curBattleMode == BattleMode::WorldBoss && IsBoss()) {
        ++LevelMgr::curLevelData->monsTotalNum;
        MonsterMgr::SpawnMonster(monsterId, planePos, false, ownPlayerUid);
    } else if (GivesAwards(BattleMain::curBattleMode) && CanTakeAward()) {
        BossAwardObj::Drop(planePos);
    }
}

// The bar and the name come up as the boss reaches the stand line.
Task<> Boss::LoadHud() {
    if (!co_await _hudObj.Load(kHudPath)) co_return;
    hpBar_ = _hudObj->Get<SpriteRenderer>("HudHp");
    name_ = _hudObj->Get<TextRenderer>("TextName");
    name_->text = monsterCfgItem->Name;
    _hudObj->SetActive(!isEntering);
    RefreshHud();
}

Rect Boss::HudArea() const {
    // Hidden while the boss walks in, the bar follows it all the same, to where it comes up.
    const Ref<Node>& hud = _hudObj.Get();
    if (!hud) return {};
    const Vec2 nameSize = TextLayout::Measure(name_->text, name_->style) / kDesignUnitsPerUnit;
    const Vec2 nameAt(name_->GetNode()->LocalPosition());
    const Rect local =
        hud->TryGet<SpriteRenderer>()->LocalBounds().Union({nameAt - nameSize / 2.f, nameAt + nameSize / 2.f});
    const Vec2 at(hud->Position());
    return {at + local.min, at + local.max};
}

float Boss::HudDescent() const { return isEntering ? entranceLength_ / kEntranceSeconds : moveSpeed * moveSpeedFactor; }

void Boss::RefreshHud() {
    _hudObj->SetPosition(planePos + kHudOffset);
    // A row with no HP would divide by zero: its bar stays full.
    hpBar_->width = maxHp > 0 ? static_cast<float>(hpRate) : 1;
}

}  // namespace wk
