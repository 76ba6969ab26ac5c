#include "commerce/shop/shop_events.h"
#include "config/enums/item_type.h"
#include "config/enums/shop_type.h"
#include "growth/skills/active_skill_manager.h"
#include "lobby/tasks/task_manager.h"
#include "standin/features/active_skills.h"
#include "standin/features/ads.h"
#include "standin/features/fortress.h"
#include "standin/features/lobby_skills.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tools/drive/gallery.h"

namespace wk::drive {
namespace {

constexpr int kSkillPaper = ToInt(EItemType::SecrectPaper);

constexpr int kGrenades = 201;
constexpr int kMissiles = 202;

ActiveSkillData SkillData(int id) {
    ActiveSkillManager::Instance().PrepareAllSkillsDataDic();
    return ActiveSkillManager::Instance().allSkillDataDic.at(id);
}

md::SkillBaseData Record(int id, int level) {
    md::SkillBaseData record;
    record.set_id(id);
    record.set_level(level);
    return record;
}

void OpenWithSkillData(Driver& driver, WindowModel window, int id) {
    driver.Await(ActiveSkillManager::Instance().ReqGetBattleSkillData());
    driver.Open(window, {SkillData(id)});
}

void OpenResult(Driver& driver, WindowModel window, int id) {
    driver.Await(ActiveSkillManager::Instance().ReqGetBattleSkillData());
    driver.Open(window, {Record(id, ActiveSkillManager::Instance().GetActiveSkillLevelMap(id))});
}

void OpenSlotChoice(Driver& driver) {
    driver.Open(WindowModel::ActiveSkillEquipView);
    driver.Tap("slot2");
}

void MaxOut(standin::Player& player) { player.State<standin::LobbySkills>().levels[110] = 10; }

void OpenSkillTab(Driver& driver) { driver.Tap("技能"); }

void OpenFortSkillLvUp(Driver& driver) {
    driver.Open(WindowModel::FortView);
    driver.Tap("btnSkillLvUp");
}

/// The rebar one step from its last level: the last step that the window offers, paid from the papers held.
void NearTopFortSkill(standin::Player& player) {
    constexpr int kRebar = 1, kBeforeTop = 4;
    player.State<standin::FortressState>().skillLevels[kRebar] = kBeforeTop;
}

/// The quick study opened before the day's adverts were watched to their end elsewhere: its goods still name the
/// advert, and the count read since says none is left.
void SpendTheQuickStudyAdvert(Driver& driver) {
    constexpr int kQuickStudyAd = 1004;
    driver.Open(WindowModel::SkillQuickStudyView);
    driver.Advance(0.3f);
    driver.Server().EditPlayer([](standin::Player& player) {
        while (standin::ads::HasViewLeft(player, kQuickStudyAd)) standin::ads::SpendView(player, kQuickStudyAd);
    });
    driver.Await(TaskManager::ReqGetAdCountByIdAsync(kQuickStudyAd));
    EventDispatcher::Fire(kOnUserShoppingRsp, ShopIndex::kSkillQuickStudy);
}

const GalleryEntries kEntries{
    {.view = PanelModel::SkillPanel, .show = OpenSkillTab},
    {.view = WindowModel::SkillDetailView, .args = {102}},
    {.view = WindowModel::SkillDetailView, .args = {110}, .account = MaxOut, .variant = "Top"},
    {WindowModel::SkillQuickStudyView},
    {.view = WindowModel::SkillQuickStudyView, .show = SpendTheQuickStudyAdvert, .variant = "AdvertSpent"},
    {.view = WindowModel::SkillLvUpSuccessView, .args = {104}},
    {WindowModel::ActiveSkillEquipView},
    {WindowModel::FortView},
    {.view = PanelModel::FortPanel, .show = [](Driver& driver) { driver.Open(WindowModel::FortView); }},
    {.view = WindowModel::FortLvUpView, .show = OpenFortSkillLvUp},
    {.view = WindowModel::FortLvUpView, .show = OpenFortSkillLvUp, .account = NearTopFortSkill, .variant = "Last"},
    {.view = PanelModel::ActiveSkillSelectPanel, .show = OpenSlotChoice},
    {.view = WindowModel::ActiveSkillUnLockView,
     .show = [](Driver& driver) { OpenWithSkillData(driver, WindowModel::ActiveSkillUnLockView, 207); }},
    {.view = WindowModel::ActiveSkillUpLevView,
     .show = [](Driver& driver) { OpenWithSkillData(driver, WindowModel::ActiveSkillUpLevView, kGrenades); }},
    {.view = WindowModel::ActiveSkillGetView,
     .show = [](Driver& driver) { OpenResult(driver, WindowModel::ActiveSkillGetView, kMissiles); }},
    {.view = WindowModel::ActiveSkillUpSuccessfulView,
     .show = [](Driver& driver) { OpenResult(driver, WindowModel::ActiveSkillUpSuccessfulView, kGrenades); }},
};

// The veteran has studied a few skills and has the papers for the next levels.
const VeteranTrait kVeteran([](standin::Player& player) {
    std::map<int, int>& levels = player.State<standin::LobbySkills>().levels;
    levels = {{102, 4}, {103, 2}, {104, 3}, {105, 1}, {107, 2}, {110, 1}};
    player.Grant(kSkillPaper, 6);
    // The campaign has handed out its first skills; the grenades have been raised twice, the missiles wait in a slot.
    standin::ActiveSkills& combat = player.State<standin::ActiveSkills>();
    combat.levels = {{kGrenades, 3}, {kMissiles, 1}};
    combat.slots = {kGrenades, 0};
    player.Grant(90800001, 24);
    player.State<standin::FortressState>().level = 6;
});

}  // namespace
}  // namespace wk::drive
