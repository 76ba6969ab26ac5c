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

namespace wk {

/// Any button of the bar. Holding it shows the skill's reach on the field.
class BattleCastSkillPanel::SkillButton : public ViewItem {
public:
    bool HasSkill() const { return static_cast<bool>(refSkill); }
    void Update() {
        // A skill ended with its hero leaves its button as it last stood.
        if (refSkill && !refSkill->isDestroy) Draw();
    }

protected:
    virtual void Draw() = 0;

    const SkillData& Data() const { return *refSkill->skillData; }
    void WireRange() {
        Get<UIButton>()->onDown.Add({this, [this] { ShowRange(true); }});
        Get<UIButton>()->onUp.Add({this, [this] { ShowRange(false); }});
    }
    void SetLevel() {
        skillEnhanceNum = Data().enhanceNum;
        SetText(textSkillEnhanceNum, Format("Lv.{0}", skillEnhanceNum + 1));
    }
    void DrawLevel() {
        if (skillEnhanceNum == Data().enhanceNum) return;
        SetLevel();
        // The level pops as it rises, so that the player sees which skill has grown.
        Get<Animator>(textSkillEnhanceNum)->Play("Show");
    }

    Ref<SkillBase> refSkill;
    Child<Image> imgCD_{this, "ImgCD"};
    /// Only the gun and the skills that cast by themselves show it.
    static constexpr char textSkillEnhanceNum[] = "TextSkillLv";
    int skillEnhanceNum = 0;

private:
    void ShowRange(bool show) const {
        // The markers are on the main player's map (the bar's mapObj), torn down with the battle's end.
        if (!refSkill || BattleRound::isOver) return;
        if (Data().attackType == SkillAttackType::Circle) {
            CurrentBattle::Map().ShowCastSkillRangeCircle(show, Data().attackRange.Value());
        } else {
            CurrentBattle::Map().ShowCastSkillRangeRect(show, Data().attackRange.Value());
        }
    }
};

namespace {

using CurrentBattle::IsMode;

constexpr int kTeamChatRow = 650;

/// A skill without a cast interval or a cast duration shows that ring empty rather than divide by zero.
float Share(float part, float whole) { return whole > 0 ? part / whole : 0; }

}  // namespace

/// The gun: its picture (imgGun) and quality frame (imgFrame, which carries the button) with its starsItem, its
/// magazine, and its reload.
class BattleCastSkillPanel::BraveShootItem : public SkillButton {
public:
    void Bind(SkillBase& skill) {
        refSkill = &skill;
        // The gun's picture shows once it has loaded.
        SetActive(true);
        SetLevel();
        ShowAmmo();
        WireRange();
    }

    void LoadGunIcon() {
        const BattleCharacterData& record = CurrentBattle::Record();
        const int qualityType = WeaponConfigHepler::GetWeaponQualityTypeByLevel(record.weaponQuality);
        // The star row (starsItem) stands in the button's corner rather than on the gun's picture, whose native size
        // differs from gun to gun; its quality is known at once, so it shows without waiting for the picture.
        GetWidget<GunStarsItem>("StarsItem")->SetData(record.weaponQuality);
        // Both pictures load by their full path (LoadSpriteAsyncByAtlas); one that comes after the bar has gone is
        // given back with the bar's other sprites (ResHelper::UnloadAsset) rather than shown.
        SetSprite(imgGun, Configs::NewWeapon().At(record.weaponId).WeaponIcon,
                  {.nativeSize = true, .hideUntilLoaded = true});
        // The quality frame loads beside the gun's picture rather than after it: it stands behind the picture and needs
        // nothing of it, and the button is hidden until the gun is bound.
        SetSprite("ImgFrame", UITexture(Format("GunWuqidi/wuqi_{0:00}_di.png", qualityType)));
    }

private:
    void Draw() override {
        const SkillData::BraveShoot& gun = *Data().braveShoot;
        DrawLevel();
        if (ammo_.Update({gun.curAmmo, gun.maxAmmo})) ShowAmmo();
        const float reloadLeft = gun.isReloading ? gun.reloadCompleteTime - TimeUtils::gameTime : 0;
        imgCD_->SetFillAmount(Share(reloadLeft, gun.curReloadCDTime));
        _rectInCrazy.SetActive(gun.isInCrazy);
    }

    void ShowAmmo() {
        const SkillData::BraveShoot& gun = *Data().braveShoot;
        ammo_.Update({gun.curAmmo, gun.maxAmmo});
        SetText(textAmmo, Format("{0}/{1}", gun.curAmmo, gun.maxAmmo));
    }

    Child<> imgGun{this, "ImgGun"};
    Child<> textAmmo{this, "TextAmmo"};
    Child<> _rectInCrazy{this, "InCrazy"};
    /// The pair last shown: curAmmoNum, maxAmmoNum.
    Shown<std::pair<int, int>> ammo_;
};

/// A skill with a cooldown, which starts to run once the cast's duration has. Its slot shows once its icon (imgSkill)
/// is there.
class BattleCastSkillPanel::TimedSkillItem : public SkillButton {
public:
    /// False when the bar has gone before the icon came.
    Task<bool> Take(Ref<SkillBase> skill) {
        refSkill = skill;
        // A missing icon still gives the skill its slot: a combat skill would otherwise be out of reach. One load for
        // both rows: `IconAddress` takes a normal skill's path below the texture folder (`LoadUISpriteAsync`) and a
        // combat skill's full path (`LoadSpriteAsyncByAtlas`) alike.
        co_await ResComp()->setImgResWithPath(Get<Image>("ImgSkillBg/ImgSkill"),
                                              IconAddress(skill->skillIconAssetPath));
        if (IsDestroy() || !refSkill) co_return false;
        SetActive(imgSkillBg_, true);
        SetActive(imgCD_, true);
        WireRange();
        OnIconLoaded();
        SetActive(true);
        co_return true;
    }

protected:
    virtual void OnIconLoaded() = 0;

    float SecondsToWait() const { return refSkill->nextCastTime - TimeUtils::gameTime; }
    void DrawRings() const {
        const float interval = Data().castSkillInterval.Value();
        imgCD_->SetFillAmount(Share(SecondsToWait(), interval));
        // An empty ring draws nothing, so outside the cast's duration it is emptied rather than hidden.
        imgCastSkillDuration_->SetFillAmount(Share(SecondsToWait() - interval, refSkill->castDuration));
    }

private:
    Child<> imgSkillBg_{this, "ImgSkillBg"};
    Child<Image> imgCastSkillDuration_{this, "ImgCastSkillDuration"};
};

namespace {

/// A skill that casts by itself.
class CastSkillItem : public BattleCastSkillPanel::TimedSkillItem {
    void OnIconLoaded() override {
        SetLevel();
        if (skillEnhanceNum > 0) SetActive(textSkillEnhanceNum, true);
    }

    void Draw() override {
        DrawRings();
        DrawLevel();
        // A first level shows from the first refresh on.
        if (skillEnhanceNum == 0 && !Get(textSkillEnhanceNum)->ActiveSelf()) {
            SetLevel();
            SetActive(textSkillEnhanceNum, true);
        }
    }
};

/// A skill that the player casts, for energy.
class CombatSkillItem : public BattleCastSkillPanel::TimedSkillItem {
    void OnIconLoaded() override {
        needEnergy = refSkill->skillCfgItem.ConsumeBattleSkillValue;
        // The cost's text, textNeed.
        SetText("Hor/TextNeed", needEnergy);
        BindClick("", &CombatSkillItem::Cast);
    }

    void Draw() override {
        DrawRings();
        if (PlayerMgr::mainPlayer && isAffordable_.Update(IsAffordable()))
            SetColor("Hor/TextNeed", IsAffordable() ? Color::kGreen : Color::kRed);
    }

    void Cast() {
        // A cast after the end would spend energy, and sync a cast, in a battle that is over.
        if (IsMode(BattleMode::SLGPVPPlayBack) || BattleRound::isOver) return;
        if (SecondsToWait() > 0) {
            UIManager::OpenWindow(WindowModel::CommonMsgView, {"技能正在冷却"});
        } else if (!IsAffordable()) {
            UIManager::OpenWindow(WindowModel::CommonMsgView, {"战技值不足"});
        } else {
            refSkill->owner->skillComp->CastCombatSkill(refSkill->skillID, true);
        }
    }

    bool IsAffordable() const { return CurrentBattle::Record().combatEnergy >= static_cast<float>(needEnergy); }

    int needEnergy = 0;
    Shown<bool> isAffordable_;
};

bool HasTeamChat() {
    const auto* row = Configs::GlobalBaseConfig().Find(kTeamChatRow);
    return IsMode(BattleMode::TeamElite) && row && row->IntPara == 1;
}

}  // namespace

void BattleCastSkillPanel::OnLoadComplete() {
    // The gun's button stands apart from the skill slots ("BraveShoot"), so every child of "Group" is a slot.
    _braveShootItem = GetWidget<BraveShootItem>("BraveShoot");
    _braveShootItem->SetActive(false);
    _braveShootItem->LoadGunIcon();
    for (const Ref<Node>& slot : Get("Group")->Children()) _castSkillItems.push_back(GetWidget<CastSkillItem>(slot));
    for (const Ref<Node>& slot : Get("GroupCombatSkill")->Children()) {
        _combatSkillItems.push_back(GetWidget<CombatSkillItem>(slot));
        slot->SetActive(false);
    }
    for (const auto& skill : CurrentBattle::Skills().skillList) {
        if (skill->isUnlock) OnHeroAddSkill(*skill);
    }
    for (const auto& [id, skill] : CurrentBattle::Skills().combatSkillDict) OnHeroAddSkill(*skill);

    SetActive(_btnHandbook, !IsRaid(CurrentBattle::Mode()));
    BindClick(_btnHandbook, [this] { parentUIBase->OpenPanel(PanelModel::BattleHandBookPanel, {true}); });
    // Opening a window that no feature has registered would throw.
    SetActive(_btnMonthCard, UIManager::IsRegistered(WindowModel::MonthCardView));
    BindClick(_btnMonthCard, [] { UIManager::OpenWindow(WindowModel::MonthCardView); });
    InitTeamEliteChat();

    Listen(kOnHeroUnlockSkill, &BattleCastSkillPanel::OnHeroAddSkill);
    Listen(kOnCombatSkillEnergyChange, &BattleCastSkillPanel::OnCombatSkillEnergyChange);
}

// No destroy step of its own: the listeners, the gun's star row and the chat with its send time end with the panel.
void BattleCastSkillPanel::OnShow() { OnCombatSkillEnergyChange(); }

void BattleCastSkillPanel::InitTeamEliteChat() {
    if (HasTeamChat()) GetWidget<TeamChat>(chatData)->SetActive(true);
}

void BattleCastSkillPanel::OnUpdate() {
    // Once the battle is over its hero may be gone, and every read of the hero's record would throw.
    if (BattleRound::isOver) return;
    if (_braveShootItem->HasSkill()) _braveShootItem->Update();
    for (int i = 0; i < _loadedSkillNum; ++i) _castSkillItems[i]->Update();
    for (int i = 0; i < _loadedCombatSkillNum; ++i) _combatSkillItems[i]->Update();
}

Ref<BattleCastSkillPanel::TimedSkillItem> BattleCastSkillPanel::TakeSlot(const std::vector<Ref<TimedSkillItem>>& slots,
                                                                         int& taken) {
    return taken < std::ssize(slots) ? slots[taken++] : nullptr;
}

void BattleCastSkillPanel::OnHeroAddSkill(SkillBase& skill) {
    if (skill.skillID == SkillID::BraveShoot) {
        OnHeroAddNormalSkillBraveShoot(skill);
    } else if (skill.skillID < SkillID::Max) {
        OnHeroAddNormalSkill(&skill);
    } else if (SkillComp::CheckIsCombatSkill(skill.skillID)) {  // 116 is the marker `Max`, which no skill has
        OnHeroAddCombatSkill(&skill);
    }
}

void BattleCastSkillPanel::OnHeroAddNormalSkillBraveShoot(SkillBase& skill) { _braveShootItem->Bind(skill); }

Task<> BattleCastSkillPanel::OnHeroAddNormalSkill(Ref<SkillBase> skill) {
    const Ref<TimedSkillItem> slot = TakeSlot(_castSkillItems, _skillNum);
    if (slot && co_await slot->Take(skill)) ++_loadedSkillNum;
}

Task<> BattleCastSkillPanel::OnHeroAddCombatSkill(Ref<SkillBase> skill) {
    const Ref<TimedSkillItem> slot = TakeSlot(_combatSkillItems, _combatSkillNum);
    if (!slot || !co_await slot->Take(skill)) co_return;
    ++_loadedCombatSkillNum;
    OnCombatSkillEnergyChange();
}

void BattleCastSkillPanel::OnCombatSkillEnergyChange() {
    const bool hasCombatSkills = PlayerMgr::mainPlayer && !CurrentBattle::Record().combatSkillList.empty();
    SetActive(_rectCombatSkillEnergy, hasCombatSkills);
    if (!hasCombatSkills) return;
    const int energy = FloorToInt(CurrentBattle::Record().combatEnergy);
    const int limit = BattleCharacterData::CombatSkillEnergyMaxLimit();
    SetText(_textCombatSkillEnergy, Format("{0}/{1}", energy, limit));
    // The counter's bar shows the share that its text gives.
    SetFill("CombatSkillEnergy/Fill", energy, limit);
}

}  // namespace wk
