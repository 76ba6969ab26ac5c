#include "growth/equipment/lobby_chip_manager.h"

#include <algorithm>

#include "config/tables/battle_config.h"
#include "engine/base/math.h"
#include "net/session/socket_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"

namespace wk {

float LobbyChipManager::GetPlayerNowEquipAct() const {
    constexpr int kBaseAttackRow = 1002;
    // TODO(equipment): add the slots' levels, then the other growth systems' shares.
    return static_cast<float>(Configs::BattleConfig().At(kBaseAttackRow).ParamInt);
}

void LobbyChipManager::MergeDmgAttriDic(OrderedMap<AttackAttr, float>& target,
                                        const OrderedMap<AttackAttr, float>& merge) {
    for (const auto& [attribute, value] : merge) target[attribute] += value;
}

void LobbyChipManager::MergeConditionDic(ConditionMap& target, std::span<const ConditionRow> needMerge,
                                         std::span<const int> needSkipCondition) {
    for (const ConditionRow& row : needMerge) {
        if (row.empty()) continue;
        const int id = Truncate(row[0]);
        if (std::ranges::count(needSkipCondition, id) > 0) continue;
        ConditionRows& rows = target[id];
        rows.insert(rows.begin(), row);
    }
}

Task<> LobbyChipManager::RevivalInBattleReq(int level, md::BATTLE_LEVEL_TYPE levelMode, int revivalCnt) {
    md::ReviveInBattle request;
    request.set_level(level);
    request.set_levelmode(levelMode);
    request.set_revivecount(revivalCnt);
    co_await SocketManager::SendPbMsgTask<md::CMD_REVIVE_IN_BATTLE>(request);
}

}  // namespace wk
