#include "growth/heroes/role_lv_up_success_view.h"

#include "config/tables/hero_config.h"
#include "config/tables/hero_levelconfig.h"
#include "config/tables/hero_skill_config.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/read_arg.h"
#include "core/sound/sound_manager.h"
#include "engine/base/error.h"
#include "engine/ui/input.h"
#include "growth/heroes/hero_name_plate.h"
#include "growth/heroes/lobby_role_manager.h"
#include "lobby/guide/guide_manager.h"
#include "proto/map.h"

namespace wk {
namespace {

constexpr int kSuccessSound = 20003;
constexpr int kTitleVariants = 2;

LobbyRoleManager& Heroes() { return LobbyRoleManager::Instance(); }

}  // namespace

// The star-up windows' `AttriItem::SetData`; its `Init` is the cell's own binding, as the row is a list cell that
// the list fills through `SetItemData`, with the row's index, which the row does not need.
void RoleLvUpAttriItem::SetItemData(const Configs::Array<std::string>& texts, int /*index*/) {
    SetActive(!texts.empty());
    if (texts.empty()) return;
    SetText("textTitle", texts.ValueOr(0, ""));
    SetText("textA", texts.ValueOr(1, ""));
    SetText("textB", texts.ValueOr(2, ""));
}

void StarUpSuccessView::OnInit(const Args& args) {
    ReadArg(args, 0, Id, true);
    titleIndex = 0;  // an absent title means the star-up one, also on a re-open over an unlock
    ReadArg(args, 1, titleIndex);
}

void StarUpSuccessView::OnLoadComplete() {
    BindClick("btnMask", &StarUpSuccessView::OnBtnMaskClick);
    BindClick("Win/btnClose", &StarUpSuccessView::OnBtnCloseClick);
    BindClick("Win/rectChanges/rectSkill/skillItem/imgIcon", [this] { SetActive(SkillTip(), true); });
    SetActive(SkillTip(), false);
}

void StarUpSuccessView::OnShow() {
    RefreshTitle();
    RefreshAll();
    SoundManager::Instance().PlaySound(kSuccessSound);
}

void StarUpSuccessView::OnRefresh() {
    Guarded([this] {
        RefreshTitle();
        RefreshAll();
    });
}

void StarUpSuccessView::OnUpdate() {
    // A tap anywhere puts the skill tip away.
    if (Get(SkillTip())->ActiveSelf() && Input::WasPointerPressed()) SetActive(SkillTip(), false);
}

void StarUpSuccessView::RefreshTitle() {
    // The templates name their title variants by position (title0, title1), so the child at titleIndex is found by
    // name.
    for (int i = 0; i < kTitleVariants; ++i) SetActive(Format("Win/rectImgTitle/title{0}", i), i == titleIndex);
}

void StarUpSuccessView::ShowUnlockSkill(bool unlocks, const std::string& name) {
    SetActive("Win/rectChanges/rectSkill", unlocks);
    if (unlocks) SetText("Win/rectChanges/rectSkill/textUnlockSkill", name);
}

void RoleLvUpSuccessView::OnLoadComplete() {
    StarUpSuccessView::OnLoadComplete();
    for (const EGuideID step : {EGuideID::UnlockHero_80050, EGuideID::ClickReturnBtn_82060})
        GuideManager::Instance().RegistGuideNode(step, Get("Win/btnClose"), Own([this] { CloseSelf(); }));
}

void RoleLvUpSuccessView::OnShow() {
    // A failed fill is logged, and the guide's current step is still asked for.
    Guarded([this] { StarUpSuccessView::OnShow(); });
    GuideManager::Instance().TryStartGuide(false);
}

void RoleLvUpSuccessView::RefreshAll() {
    const int roleId = Id;
    if (roleId < 1) {
        Log::LogError("错误的角色Id");
        return;
    }
    const auto& hero = Configs::HeroConfig().At(roleId);
    SetText("Win/rectTitle/imgQuality/textName", hero.NameKey);
    int starLevel = 1;
    if (const md::UserHeroData* record = Heroes().Data()) {
        const auto* entry = MapFind(record->herodatamap(), roleId);
        if (entry && entry->value().level() < 1) return;
        if (entry) starLevel = entry->value().level();
    }
    // Stars as on the hero panel.
    ShowHeroStars(*this, "Win/rectTitle/rectStars/star{0}", hero.Star, starLevel);
    // A star level without its row lists no changes and unlocks no skill.
    const auto* level = Heroes().LevelRow(roleId, starLevel);
    attriChangeItems.Show(level ? std::vector(level->StarLevelUpDesc.begin(), level->StarLevelUpDesc.end())
                                : std::vector<Configs::Array<std::string>>{});
    const bool unlocksSkill = level && level->UnlockSkillID > 0;
    const auto* skill = unlocksSkill ? Configs::HeroSkillConfig().Find(level->UnlockSkillID) : nullptr;
    ShowUnlockSkill(unlocksSkill, skill ? skill->SkillName : "");
    if (unlocksSkill) {
        skillItem->SetData(level->UnlockSkillID);
        skillDescItem->SetData(level->UnlockSkillID);
        // The tip is a pop-up of its own, so it carries the skill's name over the card.
        SetText("rectSkillDesc/textSkillName", skill ? skill->SkillName : "");
    }
    SetSprite("Win/rectTitle/imgQuality", HeroQualityPlate(hero.Quailty));
    RefreshRole();
}

void RoleLvUpSuccessView::RefreshRole() {
    // RefreshAll has already logged a hero the table does not know.
    if (const auto* hero = Configs::HeroConfig().Find(Id)) SetSprite("Win/rimgAvatar", hero->HeroIntactIcon);
}

}  // namespace wk
