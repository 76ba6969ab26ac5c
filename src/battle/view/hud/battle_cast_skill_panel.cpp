#include "battle/view/hud/battle_cast_skill_panel.h"

#include "battle/actors/map_obj.h"
#include "battle/battle_events.h"
#include "battle/skills/catalog/brave_shoot_data.h"
#include "battle/skills/skill_base.h"
#include "battle/view/current_battle.h"
#include "battle/view/hud/team_chat.h"
#include "battle/view/widgets/shown.h"
#include "battle/view/widgets/skill_card.h"
#include "config/tables/global_base_config.h"
#include "config/tables/new_weapon.h"
#include "core/format.h"
#include "core/util/time_utils.h"
#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "growth/guns/gun_stars_item.h"
#include "growth/guns/weapon_config_hepler.h"
#include "ui/controls/ui_button.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {

/// Any button of the bar. Holding it shows the skill's reach on the field.
class BattleCastSkillPanel::SkillButton : public ViewItem {
public:
    void Bind(SkillBase& skill) {
        skill_ = &skill;
        SetActive(true);
        Get<UIButton>()->onDown.Add({this, [this] { ShowRange(true); }});
        Get<UIButton>()->onUp.Add({this, [this] { ShowRange(false); }});
        OnBind();
        Update();
    }
    void Update() {
        if (skill_ && !skill_->isDestroy) Draw();
    }

protected:
    virtual void OnBind() = 0;
    virtual void Draw() = 0;

    const SkillData& Data() const { return *skill_->skillData; }
    void DrawLevel() {
        if (!enhanceNum_.Update(Data().enhanceNum)) return;
        SetText("TextSkillLv", Format("Lv.{0}", Data().enhanceNum + 1));
        Get<Animator>("TextSkillLv")->Play("Show");
    }

    Ref<SkillBase> skill_;
    Child<Image> imgCD_{this, "ImgCD"};

private:
    void ShowRange(bool show) const {
        // The field's markers are torn down with the battle's end.
        if (!skill_ || BattleRound::isOver) return;
        if (Data().attackType == SkillAttackType::Circle) {
            CurrentBattle::Map().ShowCastSkillRangeCircle(show, Data().attackRange.Value());
        } else {
            CurrentBattle::Map().ShowCastSkillRangeRect(show, Data().attackRange.Value());
        }
    }

    Shown<int> enhanceNum_;
};

namespace {

using CurrentBattle::IsMode;

constexpr int kTeamChatRow = 650;

float Share(float part, float whole) { return whole > 0 ? part / whole : 0; }

/// The gun: its picture and quality, its magazine, and its reload.
class BraveShootItem : public BattleCastSkillPanel::SkillButton {
    void OnBind() override { LoadGunIcon(); }

    void LoadGunIcon() {
        const BattleCharacterData& record = CurrentBattle::Record();
        const int qualityType = WeaponConfigHepler::GetWeaponQualityTypeByLevel(record.weaponQuality);
        GetWidget<GunStarsItem>("StarsItem")->SetData(record.weaponQuality);
        SetSprite("ImgGun", Configs::NewWeapon().At(record.weaponId).WeaponIcon,
                  {.nativeSize = true, .hideUntilLoaded = true});
        SetSprite("ImgFrame", UITexture(Format("GunWuqidi/wuqi_{0:00}_di.png", qualityType)));
    }

    void Draw() override {
        const SkillData::BraveShoot& gun = *Data().braveShoot;
        DrawLevel();
        if (ammo_.Update({gun.curAmmo, gun.maxAmmo})) SetText(textAmmo, Format("{0}/{1}", gun.curAmmo, gun.maxAmmo));
        const float reloadLeft = gun.isReloading ? gun.reloadCompleteTime - TimeUtils::gameTime : 0;
        imgCD_->SetFillAmount(Share(reloadLeft, gun.curReloadCDTime));
        inCrazy_.SetActive(gun.isInCrazy);
    }

    Child<> textAmmo{this, "TextAmmo"};
    Child<> inCrazy_{this, "InCrazy"};
    Shown<std::pair<int, int>> ammo_;
};

/// A skill with a cooldown, which starts to run once the cast's duration has.
class TimedSkillItem : public BattleCastSkillPanel::SkillButton {
protected:
    void OnBind() override {
        SetActive("ImgSkillBg", true);
        SetSprite("ImgSkillBg/ImgSkill", IconAddress(skill_->skillIconAssetPath));
    }

    float SecondsToWait() const { return skill_->nextCastTime - TimeUtils::gameTime; }
    void DrawRings() const {
        const float interval = Data().castSkillInterval.Value();
        imgCD_->SetFillAmount(Share(SecondsToWait(), interval));
        imgCastSkillDuration_->SetFillAmount(Share(SecondsToWait() - interval, skill_->castDuration));
    }

private:
    Child<Image> imgCastSkillDuration_{this, "ImgCastSkillDuration"};
};

/// A skill that casts by itself.
class CastSkillItem : public TimedSkillItem {
    void Draw() override {
        DrawRings();
        DrawLevel();
    }
};

/// A skill that the player casts, for energy.
class CombatSkillItem : public TimedSkillItem {
    void OnBind() override {
        TimedSkillItem::OnBind();
        SetText("Hor/TextNeed", NeedEnergy());
        BindClick("", &CombatSkillItem::Cast);
    }

    void Draw() override {
        DrawRings();
        if (isAffordable_.Update(IsAffordable()))
            SetColor("Hor/TextNeed", IsAffordable() ? Color::kGreen : Color::kRed);
    }

    void Cast() {
        // A cast after the end would spend energy, and sync a cast, in a battle that is over.
        if (IsMode(BattleMode::SLGPVPPlayBack) || BattleRound::isOver) return;
        if (SecondsToWait() > 0) {
            ViewHelper::showTipView("技能正在冷却");
        } else if (!IsAffordable()) {
            ViewHelper::showTipView("战技值不足");
        } else {
            skill_->owner->skillComp->CastCombatSkill(skill_->skillID, true);
        }
    }

    int NeedEnergy() const { return skill_->skillCfgItem.ConsumeBattleSkillValue; }
    bool IsAffordable() const { return CurrentBattle::Record().combatEnergy >= static_cast<float>(NeedEnergy()); }

    Shown<bool> isAffordable_;
};

bool HasTeamChat() {
    const auto* row = Configs::GlobalBaseConfig().Find(kTeamChatRow);
    return IsMode(BattleMode::TeamElite) && row && row->IntPara == 1;
}

}  // namespace

void BattleCastSkillPanel::OnLoadComplete() {
    for (const auto& skill : CurrentBattle::Skills().skillList) {
        if (skill->isUnlock) OnHeroAddSkill(*skill);
    }
    for (const auto& [id, skill] : CurrentBattle::Skills().combatSkillDict) OnHeroAddSkill(*skill);
    OnCombatSkillEnergyChange();

    SetActive("btnHandbook", !IsRaid(CurrentBattle::Mode()));
    BindClick("btnHandbook", [this] { parentUIBase->OpenPanel(PanelModel::BattleHandBookPanel, {true}); });
    // Opening a window that no feature has registered would throw.
    SetActive("btnMonthCard", UIManager::IsRegistered(WindowModel::MonthCardView));
    BindClick("btnMonthCard", [] { UIManager::OpenWindow(WindowModel::MonthCardView); });
    InitTeamEliteChat();

    Listen(kOnHeroUnlockSkill, &BattleCastSkillPanel::OnHeroAddSkill);
    Listen(kOnCombatSkillEnergyChange, &BattleCastSkillPanel::OnCombatSkillEnergyChange);
}

void BattleCastSkillPanel::InitTeamEliteChat() {
    if (HasTeamChat()) GetWidget<TeamChat>("TeamChat")->SetActive(true);
}

void BattleCastSkillPanel::OnUpdate() {
    // Once the battle is over its hero may be gone, and every read of the hero's record would throw.
    if (BattleRound::isOver) return;
    for (const Ref<SkillButton>& button : buttons_) button->Update();
}

template <class Button>
void BattleCastSkillPanel::TakeSlot(const char* row, int& taken, SkillBase& skill) {
    if (taken == Get(row)->ChildCount()) return;
    buttons_.emplace_back(GetWidget<Button>(Get(row)->GetChild(taken++)))->Bind(skill);
}

void BattleCastSkillPanel::OnHeroAddSkill(SkillBase& skill) {
    if (skill.skillID == SkillID::BraveShoot) {
        OnHeroAddNormalSkillBraveShoot(skill);
    } else if (skill.skillID < SkillID::Max) {
        OnHeroAddNormalSkill(skill);
    } else if (SkillComp::CheckIsCombatSkill(skill.skillID)) {
        OnHeroAddCombatSkill(skill);
    }
}

void BattleCastSkillPanel::OnHeroAddNormalSkillBraveShoot(SkillBase& skill) {
    buttons_.emplace_back(GetWidget<BraveShootItem>("BraveShoot"))->Bind(skill);
}

void BattleCastSkillPanel::OnHeroAddNormalSkill(SkillBase& skill) {
    TakeSlot<CastSkillItem>("Group", _skillNum, skill);
}

void BattleCastSkillPanel::OnHeroAddCombatSkill(SkillBase& skill) {
    TakeSlot<CombatSkillItem>("GroupCombatSkill", _combatSkillNum, skill);
    OnCombatSkillEnergyChange();
}

void BattleCastSkillPanel::OnCombatSkillEnergyChange() {
    const bool hasCombatSkills = PlayerMgr::mainPlayer && !CurrentBattle::Record().combatSkillList.empty();
    SetActive("CombatSkillEnergy", hasCombatSkills);
    if (!hasCombatSkills) return;
    const int energy = FloorToInt(CurrentBattle::Record().combatEnergy);
    const int limit = BattleCharacterData::CombatSkillEnergyMaxLimit();
    SetText("CombatSkillEnergy/TextCombatSkillEnergy", Format("{0}/{1}", energy, limit));
    SetFill("CombatSkillEnergy/Fill", energy, limit);
}

}  // namespace wk
