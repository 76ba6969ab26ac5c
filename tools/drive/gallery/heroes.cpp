#include "standin/features/heroes.h"
#include "config/enums/default_ids.h"
#include "config/enums/system_function.h"
#include "growth/heroes/lobby_role_manager.h"
#include "lobby/guide/guide_data.h"
#include "lobby/guide/guide_manager.h"
#include "proto/map.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk::drive {
namespace {

constexpr int kHeroPage = Configs::SYSTEM_FUNCTION_ROLE;
constexpr int kLan = kDefaultHeroId;
constexpr int kYan = 90100201;
constexpr int kYanFragment = 90200201;
constexpr int kYanFragmentsToJoin = 30;

void Own(md::UserHeroData& heroes, int id, int stars) {
    md::HeroData hero;
    hero.set_id(id);
    hero.set_num(1);
    hero.set_level(stars);
    MapPut(heroes.mutable_herodatamap(), id, hero);
}

void OpenHeroPage(Driver& driver) {
    ViewHelper::openMainPanel(PanelModel::MainEquipPanel, {std::to_string(kHeroPage)});
    driver.WaitFor(PanelModel::RolePanel);
    driver.Advance(0.5f);
}

/// The hero page with a hero that is not held yet selected.
void SelectLockedHero(Driver& driver) {
    OpenHeroPage(driver);
    driver.Tap("赤隼");
}

/// The hero page with the card of a skill that a star row unlocks.
void OpenSkillTip(Driver& driver) {
    OpenHeroPage(driver);
    driver.Tap("rectUnlcockAttris/Item_1/skillIcon");
}

/// After the heroes' data has come, as the page fetches it.
std::function<void(Driver&)> OverHeroPage(WindowModel view, Args args) {
    return [view, args](Driver& driver) {
        OpenHeroPage(driver);
        driver.Open(view, args);
    };
}

/// The guide's finger on the hero who can join, once the page has marked that hero's cell.
void PointAtTheHeroWhoCanJoin(Driver& driver) {
    OpenHeroPage(driver);
    driver.Advance(0.5f);
    driver.Open(WindowModel::GuideView,
                {GuideManager::Instance().Data().GetGuideSingleDataByID(EGuideID::ClickUnlockFirstHeroBtn_80030)});
}

void PickSecondSlot(Driver& driver) {
    OverHeroPage(WindowModel::RoleSkillEquipView, {kLan})(driver);
    driver.Tap("slot1");
}

/// A newcomer, who is not the veteran and so goes by a name of their own.
void Newcomer(standin::Player& player) {
    KeepTheStarter(player);
    player.Role().set_rolename("新兵小满");
}

const GalleryEntries kEntries{
    {.view = PanelModel::RolePanel, .show = OpenHeroPage},
    {.view = PanelModel::RolePanel, .show = SelectLockedHero, .variant = "Locked"},
    {.view = PanelModel::RolePanel, .show = OpenHeroPage, .account = Newcomer, .variant = "Starter"},
    {.view = PanelModel::RolePanel, .show = OpenSkillTip, .variant = "SkillTip"},
    {.view = WindowModel::RoleLvUpSuccessView, .show = OverHeroPage(WindowModel::RoleLvUpSuccessView, {kLan})},
    {.view = WindowModel::RoleLvUpSuccessView,
     .show = OverHeroPage(WindowModel::RoleLvUpSuccessView, {kYan, 1}),
     .variant = "Unlock"},
    {.view = WindowModel::RoleSkillEquipView, .show = OverHeroPage(WindowModel::RoleSkillEquipView, {kLan})},
    {.view = WindowModel::RoleSkillEquipView, .show = PickSecondSlot, .variant = "Pick"},
    {.view = WindowModel::GuideView,
     .show = PointAtTheHeroWhoCanJoin,
     .account =
         [](standin::Player& player) {
             Newcomer(player);
             player.Item(kYanFragment).set_num(kYanFragmentsToJoin);
         },
     .variant = "Hero",
     .settle = 1},
};

// Every picture shows the veteran's heroes as one roster.
const VeteranTrait kVeteran(GatherHeroes);

}  // namespace

void KeepTheStarter(standin::Player& player) {
    md::UserHeroData& heroes = standin::HeroesOf(player);
    heroes.clear_herodatamap();
    heroes.clear_equipskilllist();
    Own(heroes, kLan, 1);
}

void GatherHeroes(standin::Player& player) {
    md::UserHeroData& heroes = standin::HeroesOf(player);
    Own(heroes, kLan, 3);
    Own(heroes, kYan, 2);
    MapPut(heroes.mutable_equipskilllist(), 0, 901001);
}

AccountEdit FieldHero(int hero) {
    return [hero](standin::Player& player) {
        md::UserHeroData& heroes = standin::HeroesOf(player);
        if (!MapFind(heroes.herodatamap(), hero)) Own(heroes, hero, 1);
        heroes.set_currentheroid(hero);
    };
}

}  // namespace wk::drive
