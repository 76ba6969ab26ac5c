// Thunderstrike: bolts from the sky, each followed by a splash and later by a blast, a ring of sparks and a field.

#include "battle/skills/catalog/lightning.h"

namespace wk {
namespace {

using Item = SkillItemID;

/// What follows a main strike at its foot, and after how long.
constexpr std::pair<Item, float> kFollowUps[] = {
    {Item::ThunderstrikeSplash, 0.3f}, {Item::ThunderstrikeExplode, 0.6f}, {Item::ThunderstrikeMagneticField, 1}};
constexpr float kEnergyBallDelay = 0.1f;
constexpr float kEnergyBallStep = 60;
constexpr float kExplodeFadeTime = 0.8f;
/// The parameter in which a strike and its splash carry the strike's number.
constexpr int kStrikeId = 0;

int _thunderId = 0;
/// The strikes whose kill has already called down another.
std::set<int> _thunderIdCache;

class ThunderstrikeCaster final : public SkillCasterBase {
public:
    void OnInit(Monster*, bool) override {
        _thunderIdCache.clear();
        // Mends a caster that never ends: each strike is counted as it comes, not once more for every salvo shot.
        Volley([this](int i) {
            if (const MonsterPtr mons = FindVolleyTarget(*skillData, skillData->attackRange.Value(), i))
                SpawnThunder(*mons);
        });
    }

    /// At most one for each strike. It is counted like any item: uncounted, its end would cut the caster's field short.
    void SpawnSingleThunderStrike(Monster& mons, int strikeId) {
        if (!_thunderIdCache.insert(strikeId).second) return;
        Record(Item::Thunderstrike).Param(kStrikeId) = static_cast<float>(strikeId);
        SpawnQuicken(mons, Record(Item::Thunderstrike));
    }

    void SpawnNoEnhanceThunder(Monster& mons) { SpawnQuicken(mons, Record(Item::ThunderstrikeNoEnhance)); }

    /// A main strike on the monster, and what follows it.
    void SpawnThunder(Monster& mons) {
        const bool isAdvanced = skillData->HaveSkillItemData(Item::ThunderstrikeAdvanced);
        NewSkillItemData strike = Record(isAdvanced ? Item::ThunderstrikeAdvanced : Item::Thunderstrike);
        strike.Param(kStrikeId) = static_cast<float>(++_thunderId);
        strike.isAutoCast = true;
        SpawnQuicken(mons, strike);

        for (const auto& [id, delay] : kFollowUps) {
            if (!skillData->HaveSkillItemData(id)) continue;
            After(delay, [this, record = Record(id), pos = mons.planePos] {
                // Only the splash carries the strike's number: the blast and the field call down no further strike.
                if (record.skillItemID == Item::ThunderstrikeSplash)
                    record.Param(kStrikeId) = static_cast<float>(_thunderId);
                SpawnArea(pos, record);
            });
        }
        if (!skillData->HaveSkillItemData(Item::ThunderstrikeEnergyBall)) return;
        NewSkillItemData ball = Record(Item::ThunderstrikeEnergyBall);
        ball.lockMonsInsID = mons.monsterInstanceId;
        After(kEnergyBallDelay, [this, ball, pos = mons.planePos] { SpawnEnergyBalls(pos, ball); });
    }

private:
    /// One sound for the whole ring, as for a salvo: the balls leave together.
    void SpawnEnergyBalls(Vec3 pos, const NewSkillItemData& ball) {
        std::vector<Vec2> directions;
        for (int i = 0; i < ball.salvoShotCount; ++i) {
            const float stray = Random::Global().Range(-ball.Param(0), ball.Param(0));
            directions.push_back(Rotate(kRight, stray + static_cast<float>(i) * kEnergyBallStep));
        }
        SpawnShots(pos, ball, directions);
    }
};

namespace ballistic {
/// The energy balls: the lightning skills' plain spark.
using ThunderStrikeHandler = SparkHandler;
}  // namespace ballistic

class SkillThunderstrike final : public SkillBase {
public:
    WK_SKILL_HANDLER(Ballistic, ballistic::ThunderStrikeHandler)
    std::unique_ptr<AOESkillItemHandlerBase> NewAOEHandler() const override;
    std::unique_ptr<QuickenSkillItemHandlerBase> NewQuickenHandler() const override;

    void HandleAddSkillItemData(Item id, const ConditionRow& vals) override {
        if (id != Item::ThunderstrikeNoEnhance) return;
        const NewSkillItemData& sideStrike = skillData->AddSkillItemData(id, true);
        sideStrike.Param(0) = vals[2];
        sideStrike.Param(1) = vals[3];
    }

    /// A first hit that the conditions reward casts a whole volley, wherever it is.
    bool OnCastSkillItem(const ConditionCast&) override { return HandleCastSkill(std::numeric_limits<float>::max()); }

    /// The search goes by the skill's own range, whatever range is asked for.
    bool HandleCastSkill(float /*range*/) { return CastAt<ThunderstrikeCaster>(skillData->FindTarget()); }

    /// Whether a kill calls down one more strike, and the radius in which it falls (its SkillData::Thunderstrike).
    /// Nothing resets them at the end (the data's OnDestroy), as a skill is not used again once destroyed.
    bool isAddThunderstrike = false;
    float extraLightningRange = 0;

    bool OnCastSkill() override { return HandleCastSkill(skillData->attackRange.Value()); }

    void OnAddBuffSkill(const BuffSkillBase& upgrade) override {
        SkillData& data = *skillData;
        const auto& p = upgrade.skillCfgParam;
        // A zero damage step is no upgrade; 10413 alone adds its own even then.
        const auto addDmge = [&data](float percent) {
            if (percent == 0) return;
            data.AddDmgePercent({Item::Thunderstrike, Item::ThunderstrikeSplash, Item::ThunderstrikeAdvanced}, percent);
        };
        const auto strengthen = [&p](NewSkillItemData& item) { item.dmgeDelta += p[0] / 100; };

        switch (upgrade.buffSkillID) {
            case 10401:  // Damage
            case 10508: return addDmge(p[0]);
            case 10402:  // More strikes
                data.AddMultishot(Truncate(p[0]), p[2]);
                return addDmge(p[1]);
            case 10415: data.AddMultishot(RoundToInt(p[0]), p[2]); return addDmge(p[1]);
            case 10403:  // Longer paralysis
                data.ModifyItems({Item::Thunderstrike, Item::ThunderstrikeSplash},
                                 [&p](NewSkillItemData& item) { item.paralysisData.duration.AddDelta(p[1]); });
                return addDmge(p[0]);
            case 10404: return data.Unlock(Item::ThunderstrikeExplode);
            case 10405: return data.Unlock(Item::ThunderstrikeMagneticField);
            case 10406: return data.ModifyItem(Item::ThunderstrikeExplode, strengthen);
            case 10407:  // Wider blast and field
                return data.ModifyItems({Item::ThunderstrikeExplode, Item::ThunderstrikeMagneticField},
                                        [&p](NewSkillItemData& item) { item.dmgeRange.AddDeltaPercent(p[0] / 100); });
            case 10408: return data.ModifyItem(Item::ThunderstrikeMagneticField, strengthen);
            case 10409:  // The field lasts longer
                return data.ModifyItem(Item::ThunderstrikeMagneticField, [&](NewSkillItemData& field) {
                    strengthen(field);
                    field.dmgeCountDelta += Truncate(p[1] / field.dmgeInterval);
                });
            case 10410: return data.Unlock(Item::ThunderstrikeEnergyBall);
            case 10411:  // The sparks paralyse
                return data.ModifyItem(Item::ThunderstrikeEnergyBall, [&](NewSkillItemData& ball) {
                    strengthen(ball);
                    ball.SetParalysis(ball.skillItemID, p[1]);
                });
            case 10412:  // A kill calls down another strike
                isAddThunderstrike = true;
                extraLightningRange = p[2];
                return data.ModifyItem(Item::Thunderstrike, strengthen);
            case 10413:
                data.Unlock(Item::ThunderstrikeAdvanced);
                return data.AddDmgePercent({Item::ThunderstrikeAdvanced}, p[0]);
            case 10414:  // Shorter cooldown
                return data.castSkillInterval.AddDeltaPercent(p[0] / 100);
            default: return;
        }
    }
};

/// Lets a kill by a strike or its splash call down one more nearby.
template <class Handler>
class StrikesAgain : public Handler {
protected:
    void StrikeAgainIfKilled(const Monster& mons) const {
        const SkillThunderstrike& skill = this->template Skill<SkillThunderstrike>();
        // The search keeps its candidates (the handler's `_tmpMonsList`) to itself.
        const MonsterPtr next = skill.isAddThunderstrike && mons.isDeath
                                    ? this->skillData->RandomMonsterNear(mons.planePos, skill.extraLightningRange)
                                    : nullptr;
        if (!next) return;
        const int strikeId = Truncate(this->curSkillItemData.Param(kStrikeId));
        this->template Caster<ThunderstrikeCaster>().SpawnSingleThunderStrike(*next, strikeId);
    }
};

namespace quicken {

class ThunderStrikeHandler final : public StrikesAgain<StrikeHandler> {
public:
    void OnSetInitData() override {
        StrikeHandler::OnSetInitData();
        for (const ConditionRow& row : skillData->Conditions(Condition::kAmmoOnCast)) {
            if (SkillAt(row, 1) == SkillID::Thunderstrike &&
                SkillItemUtils::IsMatchSkillItemID(skillItemID, ItemAt(row, 2))) {
                skillData->baseData->OnCastSkillItem(skillItemID);
            }
        }
    }

    // The scorch mark stays 2 s for every strike: this skill spawns no quicken item but 104001, 104006 and 104007, so
    // the shorter stay of other ids never comes.
    void OnHitResult(const MonsHitResult& result, Monster& mons) override {
        ReportHit(mons);
        StrikeHandler::OnHitResult(result, mons);
        if (!Is(Item::Thunderstrike, Item::ThunderstrikeAdvanced)) return;
        MaybeStrikeBeside(mons);
        StrikeAgainIfKilled(mons);
    }

private:
    /// The side strike's parameters are [chance in percent, radius].
    void MaybeStrikeBeside(const Monster& mons) const {
        const NewSkillItemData* side = FindValue(skillData->skillItemDict, Item::ThunderstrikeNoEnhance);
        if (!side || side->Param(0) < static_cast<float>(Random::Global().Range(0, 100))) return;
        if (const MonsterPtr next = skillData->RandomMonsterNear(mons.planePos, side->Param(1)))
            Caster<ThunderstrikeCaster>().SpawnNoEnhanceThunder(*next);
    }
};

}  // namespace quicken

namespace aoe {

/// The splash, the blast and the field. Their hits set off no conditions.
class ThunderStrikeHandler final : public StrikesAgain<AOESkillItemHandlerBase> {
public:
    /// Each hit counts as one more trigger of the item.
    void OnHitResult(const MonsHitResult& result, Monster& mons) override {
        ++curSkillItem->curTriggerNum;
        if (Is(Item::ThunderstrikeSplash)) StrikeAgainIfKilled(mons);
        AddDebuffs(result, mons);
    }

    void OnComplete() override {
        if (Is(Item::ThunderstrikeExplode)) curSkillItem->overTimeDelta = kExplodeFadeTime;
    }
};

}  // namespace aoe

std::unique_ptr<AOESkillItemHandlerBase> SkillThunderstrike::NewAOEHandler() const {
    return std::make_unique<aoe::ThunderStrikeHandler>();
}

std::unique_ptr<QuickenSkillItemHandlerBase> SkillThunderstrike::NewQuickenHandler() const {
    return std::make_unique<quicken::ThunderStrikeHandler>();
}

WK_SKILL(SkillID::Thunderstrike, SkillThunderstrike);

}  // namespace
}  // namespace wk
