// The summer fund: every conch spent on the activity's wheel while its game part runs is a step of the fund, the pass
// group of the game part. The wheel and the boards are the lottery's (turntables.cpp). See docs/STANDIN.md.

#include "config/enums/item_type.h"
#include "config/enums/system_function.h"
#include "config/tables/activity.h"
#include "standin/feature.h"
#include "standin/features/activities.h"
#include "standin/features/battle_passes.h"

namespace wk::standin {
namespace {

constexpr int kGamePart = 999;
/// The summer keeps no score: its exchange holds back only the goods that ask ten million or more, as its window
/// shows them locked whatever the player holds.
constexpr int64_t kExchangeScore = 9'999'999;

const Configs::ActivityItem* GamePart() {
    return Configs::Activity().FindIf([](const auto& row) {
        return row.FunctionId == Configs::SYSTEM_FUNCTION_SUMMERTURNTABLE && row.SpecificType == kGamePart;
    });
}

void OnSpent(Player& player, const ItemSpent& spent) {
    const auto* game = GamePart();
    if (spent.itemId != ToInt(EItemType::SummerShiningConch) || spent.count <= 0 || !game ||
        game->ActivityBattlePassGroup < 1)
        return;
    if (activities::IsRunning(player, *game))
        AddActivityPassProgress(player, game->ActivityBattlePassGroup, spent.count);
}

}  // namespace

WK_STANDIN_FEATURE(Summer) {
    routes.On<ItemSpent>(OnSpent);
    activities::SetExchangeScore(Configs::SYSTEM_FUNCTION_SUMMERTURNTABLE, [](Player&) { return kExchangeScore; });
}

}  // namespace wk::standin
