#include "modes/backpack/battle_backpack_syn_skill_panel.h"

#include <optional>

#include "battle/actors/map_obj.h"
#include "battle/actors/player_mgr.h"
#include "battle/battle_events.h"
#include "battle/battle_round.h"
#include "battle/round/bag_round.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_comp.h"
#include "battle/skills/skill_data.h"
#include "battle/view/current_battle.h"
#include "config/tables/backpack_goods.h"
#include "config/tables/backpack_goods_level.h"
#include "core/format.h"
#include "core/util/time_utils.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/controls/ui_button.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {
namespace {

constexpr char rectContent[] = "rectScrollSkill/Scroll View/Viewport/Content";
constexpr char rectShieldContent[] = "rectScrollShield/Scroll View/Viewport/Content";
// An entry's children.
constexpr char imgSkillBg[] = "ImgSkillBg";
constexpr char imgSkill[] = "ImgSkillBg/ImgSkill";
constexpr char imgCD[] = "ImgCD";
constexpr char imgCastSkillDuration[] = "ImgCastSkillDuration";
constexpr char textSkillEnhanceNum[] = "TextSkillLv";
constexpr char btn[] = "ImgBg";
constexpr float kSkillRow = 80;
constexpr float kShieldRow = 120;

/// A share of a span that is 0 or less counts as full.
float Share(float part, float whole) { return whole > 0 ? part / whole : 1; }

std::string LevelText(int level) { return Format("Lv.{0}", level); }

/// Makes and reuses the entries of one column, hiding the spare ones.
template <class Item, class Create>
void MatchCount(std::vector<Ref<Item>>& items, size_t count, Create create) {
    while (items.size() < count) items.push_back(create());
    for (size_t i = count; i < items.size(); ++i) items[i]->SetActive(false);
}

/// What both kinds of entry share: the icon's socket shows once its picture has come. Without a picture, or while a
/// reused entry waits for its new one, it stays hidden, and a load for the entry's earlier skill that lands late is
/// dropped. A skill's icon also takes its scale.
class BagSkillEntry : public ViewItem {
protected:
    Task<> ShowIcon(std::string path, std::optional<float> scale) {
        const Ref<Image> icon = Get<Image>(imgSkill);
        SetActive(imgSkillBg, false);
        if (path.empty()) {
            ResComp()->ClearSprite(icon);
            co_return;
        }
        if (!co_await ResComp()->setImgResWithPath(icon, std::move(path))) co_return;
        SetActive(imgSkillBg, true);
        if (scale) icon->GetNode()->SetLocalScale({*scale, *scale, 1});
    }
};

}  // namespace

class BattleBackpackSynSkillPanel::CastSkillItem : public BagSkillEntry {
public:
    void Bind(SkillBase& skill, const Ref<MapObj>& map) {
        refSkill = &skill;
        SetActive(true);
        const int level = skill.skillData->enhanceNum + 1;
        const auto* row = Configs::BackpackGoodsLevel().FindIf(
            [&skill, level](const auto& each) { return each.SkillID == ToInt(skill.skillID) && each.Level == level; });
        const auto* goods = row ? Configs::BackpackGoods().Find(row->GoodsID) : nullptr;
        // The icon fills its socket (the skill icons are drawn at that size, not at four times it to be scaled by
        // 2.5 / 10); a goods row may scale it, though a scale of 0 or less would hide it and is not taken.
        const float scale = goods && goods->ScalingParameters > 0 ? goods->ScalingParameters : 1;
        ShowIcon(row ? row->Pic : std::string(), scale);
        // The level and the reach are the new skill's at once, not after its icon: a slow or failed load would else
        // leave the entry's earlier skill on its label and under its finger.
        SetActive(imgCD, true);
        SetText(textSkillEnhanceNum, LevelText(level));
        skillEnhanceNum = skill.skillData->enhanceNum;
        const Ref<SkillBase> held = &skill;
        const auto showRange = [held, map](bool show) {
            if (!held || !map) return;
            const SkillData& data = *held->skillData;
            if (data.attackType == SkillAttackType::Circle) {
                map->ShowCastSkillRangeCircle(show, data.attackRange.Value());
            } else {
                map->ShowCastSkillRangeRect(show, data.attackRange.Value());
            }
        };
        const auto button = Get<UIButton>(btn);
        button->onDown.Clear();
        button->onUp.Clear();
        button->onDown.Add({this, [showRange] { showRange(true); }});
        button->onUp.Add({this, [showRange] { showRange(false); }});
    }

    void Update(float now) {
        // A skill that the hero has let go of counts as absent: its entry's overlays stay as they last stood.
        if (!refSkill || refSkill->isDestroy) return;
        const SkillBase& skill = *refSkill;
        const float interval = skill.skillData->castSkillInterval.Value();
        const float r = Share(skill.nextCastTime - now, interval);
        Get<Image>(imgCD)->SetFillAmount(r);
        const float d = r > 1 && skill.castDuration > 0 ? interval * (r - 1) / skill.castDuration : 0;
        SetActive(imgCastSkillDuration, d > 0);
        if (d > 0) Get<Image>(imgCastSkillDuration)->SetFillAmount(d);
        // The level label stands shown from the template on, so no frame has to show it for a fresh skill.
        if (skill.skillData->enhanceNum != skillEnhanceNum) {
            skillEnhanceNum = skill.skillData->enhanceNum;
            SetText(textSkillEnhanceNum, LevelText(skillEnhanceNum + 1));
        }
    }

private:
    Ref<SkillBase> refSkill;
    int skillEnhanceNum = 0;
};

class BattleBackpackSynSkillPanel::ShiledSkillItem : public BagSkillEntry {
public:
    void Bind(const BagRound& round, const BagRound::BagShieldSkill& maker) {
        SetActive(true);
        SetActive(imgCD, true);
        SetText(textSkillEnhanceNum, LevelText(maker.item.level));
        const auto* row = round.FindRow(maker.item);
        ShowIcon(row ? row->Pic : std::string(), std::nullopt);
    }

    void Update(const BagRound::BagShieldSkill& maker, float now) const {
        // A maker without a cooldown casts every frame: its overlay stays full.
        Get<Image>(imgCD)->SetFillAmount(Share(maker.nextCastTime - now, maker.cd));
    }
};

void BattleBackpackSynSkillPanel::OnLoadComplete() {
    const bool isRaid = CurrentBattle::IsMode(BattleMode::SLGPVP, BattleMode::SLGPVPPlayBack);
    SetActive("btnHandbook", !isRaid);
    BindClick("btnHandbook", [this] { parentUIBase->OpenPanel(PanelModel::BattleHandBookPanel, {true}); });
    SetActive(std::string(rectContent) + "/SkillItem", false);
    // The shield entries' model sits in its column as the skills' does, and is no entry either.
    SetActive(std::string(rectShieldContent) + "/shieldSkillItem", false);
    Listen(kOnBagModelOneStageStart, &BattleBackpackSynSkillPanel::UpdateSkillPanel);
}

void BattleBackpackSynSkillPanel::OnShow() { mapObj = BattleRound::GetMapObj(PlayerMgr::MainUid()); }

void BattleBackpackSynSkillPanel::UpdateSkillPanel() {
    UpdateSkill();
    UpdateShiledSkill();
}

// The hero's skill map (`skillDic`) and the round's shield makers (`shiledData`) are read at each rebuild rather than
// held: a hero or round that has gone would leave the panel reading a map that is no more.
void BattleBackpackSynSkillPanel::UpdateSkill() {
    skilllist.clear();
    // Without a hero its skill map is gone with it, so the column empties instead of reading the old one.
    if (PlayerMgr::mainPlayer) {
        const auto& skills = dynamic_cast<const MultiSkillComp&>(*CurrentBattle::MainHero().skillComp);
        const auto& skillDic = skills.MultiSkillDic();
        for (const auto& [id, copies] : skillDic) {
            for (const auto& skill : copies) skilllist.emplace_back(skill.get());
        }
    }
    skillNum = 0;
    MatchCount(backpackSynSkillItems, skilllist.size(), [this] { return CreatSkillItem(); });
    for (const Ref<SkillBase>& skill : skilllist) OnHeroAddNormalSkill(*skill);
    RectTransform& content = RectTransform::Of(*Get(rectContent));
    content.SetHeight(kSkillRow * static_cast<float>(skilllist.size()));
}

void BattleBackpackSynSkillPanel::UpdateShiledSkill() {
    const BagRound* round = BattleRound::bagRound();
    const auto* shiledData = round ? &round->ShieldMakers() : nullptr;
    const size_t count = shiledData ? shiledData->size() : 0;
    shiledSkillNum = 0;
    MatchCount(shiledSkillItems, count, [this] { return CreatShiledSkillItem(); });
    // A wave without shield makers shows no empty column.
    SetActive("rectScrollShield", count > 0);
    for (size_t i = 0; i < count; ++i) RefreshShiledSkill(*round, (*shiledData)[i]);
    RectTransform::Of(*Get(rectShieldContent))
        .SetSize({RectTransform::Of(*Get(rectContent)).Width(), kShieldRow * static_cast<float>(count)});
}

Ref<BattleBackpackSynSkillPanel::CastSkillItem> BattleBackpackSynSkillPanel::CreatSkillItem() {
    return GetWidget<CastSkillItem>(Instantiate(std::string(rectContent) + "/SkillItem"));
}

Ref<BattleBackpackSynSkillPanel::ShiledSkillItem> BattleBackpackSynSkillPanel::CreatShiledSkillItem() {
    return GetWidget<ShiledSkillItem>(Instantiate(std::string(rectShieldContent) + "/shieldSkillItem"));
}

/// Each skill takes the next entry of the running rebuild.
void BattleBackpackSynSkillPanel::OnHeroAddNormalSkill(SkillBase& skill) {
    backpackSynSkillItems[static_cast<size_t>(skillNum++)]->Bind(skill, mapObj);
}

void BattleBackpackSynSkillPanel::RefreshShiledSkill(const BagRound& round, const BagRound::BagShieldSkill& maker) {
    shiledSkillItems[static_cast<size_t>(shiledSkillNum++)]->Bind(round, maker);
}

void BattleBackpackSynSkillPanel::OnUpdate() {
    const float now = TimeUtils::gameTime;
    for (size_t i = 0; i < skilllist.size() && i < backpackSynSkillItems.size(); ++i) {
        backpackSynSkillItems[i]->Update(now);
    }
    OnUpdateShiledSkill();
}

void BattleBackpackSynSkillPanel::OnUpdateShiledSkill() const {
    const BagRound* round = BattleRound::bagRound();
    if (!round) return;
    const auto& shiledData = round->ShieldMakers();
    // Only the makers of the last rebuild have entries: a bar opened during a wave has none until the next starts.
    for (size_t i = 0; i < shiledData.size() && i < static_cast<size_t>(shiledSkillNum); ++i) {
        shiledSkillItems[i]->Update(shiledData[i], TimeUtils::gameTime);
    }
}

}  // namespace wk
