// The festival exchange: while the festival of function 101021 runs, every won level whose reply shows its rewards
// pays the festival's currency too, which its shop page takes as the price of its goods.

#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "standin/feature.h"
#include "standin/features/activities.h"

namespace wk::standin {
namespace {

constexpr int kZongziAWin = 5;

void PayForAWin(Player& player, const BattleEnded& battle) {
    if (!battle.won || !battle.shown || !activities::IsFunctionRunning(player, Configs::SYSTEM_FUNCTION_DRAGONBOATSHOP))
        return;
    *battle.shown->Add() = player.Grant(ToInt(EItemType::DragonBoatZongzi), kZongziAWin);
}

}  // namespace

WK_STANDIN_FEATURE(DragonBoat) { routes.On<BattleEnded>(PayForAWin); }

}  // namespace wk::standin
