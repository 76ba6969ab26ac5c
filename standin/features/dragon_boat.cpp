// The festival exchange: while the festival of function 101021 runs, every won level whose reply shows its rewards
// pays the festival's currency too, which its shop page takes as the price of its goods.

#include "standin/feature.h"
#include "standin/features/activities.h"

namespace wk::standin {
namespace {

constexpr int kFestival = 101021;
constexpr int kZongzi = 10600001;
constexpr int kZongziAWin = 5;

void PayForAWin(Player& player, const BattleEnded& battle) {
    if (!battle.won || !battle.shown || !activities::IsFunctionRunning(player, kFestival)) return;
    *battle.shown->Add() = player.Grant(kZongzi, kZongziAWin);
}

}  // namespace

WK_STANDIN_FEATURE(DragonBoat) { routes.On<BattleEnded>(PayForAWin); }

}  // namespace wk::standin
