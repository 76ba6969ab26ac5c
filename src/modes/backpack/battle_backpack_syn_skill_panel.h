#pragma once

#include <vector>

#include "battle/battle_fwd.h"
#include "battle/round/bag_round.h"
#include "ui/framework/ui_base.h"

namespace wk {

class MapObj;

/// The bag battle's skill bar: a column of the wave's skills with their cooldown and active time, and one of its
/// shield makers. Holding a skill shows its reach.
/// Its listeners, timers and widgets end with it, so it has no destroy step of its own.
class BattleBackpackSynSkillPanel : public UIPanel {
public:
    class CastSkillItem;
    class ShiledSkillItem;
    void UpdateSkillPanel();
    void UpdateSkill();
    void UpdateShiledSkill();

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnUpdate() override;

    Ref<CastSkillItem> CreatSkillItem();
    Ref<ShiledSkillItem> CreatShiledSkillItem();
    void OnHeroAddNormalSkill(SkillBase& skill);
    void RefreshShiledSkill(const BagRound& round, const BagRound::BagShieldSkill& maker);
    void OnUpdateShiledSkill() const;

    std::vector<Ref<SkillBase>> skilllist;
    std::vector<Ref<CastSkillItem>> backpackSynSkillItems;
    /// Entries filled in the running rebuild.
    int skillNum = 0;
    std::vector<Ref<ShiledSkillItem>> shiledSkillItems;
    int shiledSkillNum = 0;
    Ref<MapObj> mapObj;
};

}  // namespace wk
