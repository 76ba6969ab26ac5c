#pragma once

#include <map>
#include <vector>

#include "battle/round/base_round.h"
#include "battle/skills/skill_id.h"
#include "core/event.h"

namespace md {
class BackpackData;
}  // namespace md

namespace wk::Configs {
struct BackpackGoodsLevelItem;
}  // namespace wk::Configs

namespace wk {

/// The bag battle is being torn down: whatever lasted for it goes.
inline const Event<> kOnBagRoundDestroy{"OnBagRoundDestroy"};

/// The backpack mode: between stages the player buys and merges items, and they become the hero's skills.
class BagRound : public BaseRound {
public:
    /// What one item on the grid gives.
    struct ItemSkill {
        int skillId = 0;
        int level = 0;

        auto operator<=>(const ItemSkill&) const = default;
    };
    /// A bag item that casts by itself, on the battle clock. Its `skillID` and `lv` are the item's; it is whole once
    /// made and always casts by itself, so it needs no `inited` or `isAutoCastSkill`, and nothing reads a
    /// `lstCastTime`.
    struct BagSkillBase {
        ItemSkill item;
        float cd = 0;
        float nextCastTime = 0;
    };
    /// A shield maker adds a share of the wall's HP to its shield, again and again.
    struct BagShieldSkill : BagSkillBase {
        float skillParam = 0;  ///< The share.
    };

    void OnInit(const BattleStartData& startData) override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Pauses for the grid and pays the stage's coins. Does nothing while the grid is already open.
    void NextStage();
    /// Replaces the hero's skills with those of the grid, and reports the stage.
    void StartOneStage(std::vector<ItemSkill> skills);
    /// A negative amount spends; the purse stops at 0.
    void AddCoin(int amount);
    float Coin() const { return nowCoin; }
    /// Null when the table has none for that level.
    const Configs::BackpackGoodsLevelItem* FindRow(ItemSkill item) const;
    /// The run as both wave reports give it: the purse, the stage, and the items of `lastSetSkills` by goods level.
    md::BackpackData WaveRecord() const;
    /// The upgrades that come with an item of that level.
    std::vector<int> GetSkillOwnSkillBuff(int skillId, int level) const;
    /// The skills that bag items carry, each once, in the table's key order.
    std::vector<int> ItemSkillIds() const;
    /// The shield makers of the wave in play.
    const std::vector<BagShieldSkill>& ShieldMakers() const { return mShiledMakers; }

    std::vector<ItemSkill> lastSetSkills;
    int nowStage = 0;
    bool inPlay = false;
    float roundTime = 0;  ///< Seconds played, without those on the grid.

private:
    /// Keeps copies of one item from firing in step.
    struct Stagger {
        float slowDown = 0;
        float delay = 0;
    };

    /// The purse that a new run starts with, and the pay of a stage and of its coin makers.
    void StartFirstStage();
    void FinishOneStage();
    void Equip(ItemSkill item, Stagger stagger);
    void ReportStage() const;

    std::map<ItemSkill, const Configs::BackpackGoodsLevelItem*> skillLevelDic_;
    std::vector<BagShieldSkill> mShiledMakers;
    /// What each coin maker pays when the stage ends; the amount is all that a `BagCoinSkill` would hold, and its
    /// CastSkill is the payment in `FinishOneStage`.
    std::vector<int> mCoinMakers;
    float nowCoin = 0;
};

}  // namespace wk
