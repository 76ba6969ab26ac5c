#include "standin/features/backpack.h"
#include "config/enums/task_behavior.h"
#include "config/tables/backpack_goods.h"
#include "engine/ui/dropdown.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "modes/backpack/backpack_grid.h"
#include "modes/backpack/backpack_play_mgr.h"
#include "proto/instance/ctl_instance.pb.h"
#include "standin/events.h"
#include "standin/features/battles.h"
#include "tools/drive/battle_bot.h"
#include "tools/drive/gallery.h"
#include "tools/drive/sight.h"
#include "ui/framework/ui_manager.h"

namespace wk::drive {
namespace {

constexpr char kStart[] = "BackpackSynPlayMainPanel/startBtn";

/// The first arrangement of a bag battle.
void OpenBag(Driver& driver) {
    LobbyBattleLevelManager::StartTranscriptionsBattle(md::InstanceTypeBackpack, 1);
    driver.WaitUntil("the bag", [] { return !FindTargets(kStart).empty(); });
    driver.Advance(1);
}

/// With an attack item already in the bag.
void PackOne(Driver& driver) {
    OpenBag(driver);
    DragAttackItemIntoBag(driver);
}

/// A bag grown by pieces to all but its outer ring, with nothing in it yet.
void GrowEmptyBag(Driver& driver) {
    OpenBag(driver);
    BackpackBaseCellMgr& places = *BackpackPlayMgr::Instance().BaseCellMgr();
    for (int row = 1; row < BackpackSynEnum::MAX_CELL_ROWS - 1; ++row) {
        for (int col = 0; col < BackpackSynEnum::MAX_CELL_COLS; ++col) {
            const auto* place = places.GetBackPackCellLogicByCoordinates({col, row});
            if (place && place->Data()->ItemCellEntityId() < 1) {
                BackpackPlayMgr::Instance().ItemCellMgr()->CreateItemCell(place->EntityID());
            }
        }
    }
    places.SetBgLayOut(places.Grid->Get("Bg"), false);
    places.GetMovewholeCellOffset(places.Grid);
    driver.Advance(0.5f);
}

/// Two levels won, and the third held for a while up to its fifth wave.
void PlaySome(standin::Player& player) {
    md::UpdateInstanceResult result;
    md::ResultDataBackpack wave;
    result.set_battleoutcome(md::BATTLE_OUTCOME_VICTORY);
    for (const int level : {1, 2}) standin::backpack::RecordResult(player, level, result);
    wave.set_wave(5);
    result.set_resultdata(wave.SerializeAsString());
    result.set_gametime(187);
    result.set_battleoutcome(md::BATTLE_OUTCOME_DEFEAT);
    standin::backpack::RecordResult(player, 3, result);
}

/// Two runs played today and 250 monsters beaten: one task done, the rest under way.
void PlayedToday(standin::Player& player) {
    PlaySome(player);
    player.Publish(standin::Did{Configs::TASK_BEHAVIOR_BATTLE_FINISH, 2, static_cast<int>(standin::BattleKind::Bag)});
    player.Publish(standin::Did{Configs::TASK_BEHAVIOR_DEFEAT_MONSTER, 250});
}

/// The third wave under way, the bag grown by an attack item between waves, so that a crowd walks in and the bar
/// holds the skills of several items.
void FightThirdWave(Driver& driver) {
    constexpr int kWaves = 3;
    constexpr float kIntoWave = 3;
    OpenBag(driver);
    DragAttackItemIntoBag(driver);
    for (int wave = 1; wave <= kWaves; ++wave) {
        DragAttackItemIntoBag(driver);
        driver.Tap(kStart);
        driver.Advance(kIntoWave);
        if (wave < kWaves) driver.WaitUntil("the bag between waves", [] { return !FindTargets(kStart).empty(); });
    }
}

/// A goods' detail, at a level reached in the bag (0: as the handbook shows it).
std::function<void(Driver&)> OpenGoods(int goodsId, int level) {
    return [goodsId, level](Driver& driver) {
        driver.Open(WindowModel::BackpackSynHandBookSingleInfo, {&Configs::BackpackGoods().At(goodsId), level});
    };
}

/// The skill picker, opened by hand over the first arrangement, with a few skills chosen at different levels.
void OpenPicker(Driver& driver) {
    // (skill option, level option) of the first rows; the rest stay empty.
    constexpr std::pair<int, int> kChoices[] = {{1, 2}, {2, 0}, {3, 3}, {5, 1}, {4, 0}};
    OpenBag(driver);
    UIManager::GetWindow(WindowModel::UIBattleMainView)->OpenPanel(PanelModel::BattleBagSelectSkillPanel);
    driver.WaitFor(PanelModel::BattleBagSelectSkillPanel);
    const std::vector<Ref<Node>> skills = FindTargets("Scroll View/DropdownSkill");
    const std::vector<Ref<Node>> levels = FindTargets("Scroll View/DropdownLevel");
    for (size_t row = 0; row < std::size(kChoices) && row < skills.size(); ++row) {
        const Ref<Dropdown> skill = skills[row]->GetComponent<Dropdown>();
        skill->SetValue(kChoices[row].first % static_cast<int>(skill->Options().size()));
        levels[row]->GetComponent<Dropdown>()->SetValue(kChoices[row].second);
    }
    driver.Advance(0.2f);
}

const GalleryEntries kEntries{
    {.view = PanelModel::BackpackSynPlayMainPanel, .show = PackOne},
    {.view = PanelModel::BackpackSynPlayMainPanel, .show = GrowEmptyBag, .variant = "Grown"},
    {.view = PanelModel::BattleBackpackSynSkillPanel, .show = FightThirdWave},
    {.view = PanelModel::BattleBagSelectSkillPanel, .show = OpenPicker},
    {.view = WindowModel::BackpackSynMainView, .account = PlaySome},
    {.view = WindowModel::BackpackSynMainView, .variant = "New"},
    {.view = WindowModel::BackpackSynHandBookSingleInfo, .show = OpenGoods(107, 2)},
    {.view = WindowModel::BackpackSynHandBookSingleInfo, .show = OpenGoods(201, 3), .variant = "Special"},
    {.view = WindowModel::BackpackSynHandBookSingleInfo, .show = OpenGoods(303, 0), .variant = "Piece"},
    {.view = WindowModel::BackpackSynTaskView, .args = {1501}, .account = PlayedToday},
    {.view = WindowModel::BackpackShopView, .account = PlaySome},
    {.view = WindowModel::BackpackRankView, .account = PlaySome},
    {.view = WindowModel::BackpackBattlePassView, .account = PlaySome},
    {.view = WindowModel::BackpackSynItemHandbookView,
     .account = [](standin::Player& player) { standin::backpack::MeetGoods(player, {101, 102, 104, 107, 201}); }},
    {.view = WindowModel::BackpackSynRewardTipView,
     .show =
         [](Driver& driver) {
             driver.Open(WindowModel::BackpackSynRewardTipView, {&Configs::BackpackGoods().At(104)});
         }},
};

}  // namespace
}  // namespace wk::drive
