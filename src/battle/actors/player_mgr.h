#pragma once

#include <string>
#include <vector>

#include "battle/battle_fwd.h"
#include "battle/coop/coop_channel.h"
#include "engine/task/task.h"

namespace wk {

/// The heroes and mercenaries of the battle.
class PlayerMgr {
public:
    static void OnInit();
    static Task<> SpawnHero(std::shared_ptr<const BattleSaveData> saveData);
    /// Mercenaries start afresh in a resumed battle too, so unlike `SpawnHero` it takes no save record.
    static Task<> SpawnMercenary();
    static void OnUpdate();
    /// Reaches the heroes only.
    static void OnLateUpdate();
    static void OnDestroy();
    /// Ends every player, the one still loading too.
    static void DespawnPlayers();

    /// The hero of that uid, or null.
    static Hero* GetPlayer(const std::string& uid);
    /// The first hero that is not the main one: the team-mate or the opponent. Null when playing alone.
    static Hero* OtherHero();
    /// Empty when there is no main player.
    static const std::string& MainUid();

    static void SendSkillSyncMsg(const BattleSkillSyncData& action) { CoopChannel::SendSkillSyncMsg(action); }
    static void SendBattleChatMsg(const BattleChatMsgData& line) { CoopChannel::SendBattleChatMsg(line); }

    /// The local player's hero; in a replay, the attacker's.
    static inline std::shared_ptr<Hero> mainPlayer;
    static inline std::vector<std::shared_ptr<Hero>> heroList;
    static inline std::vector<std::shared_ptr<Mercenary>> mercenaryList;
};

}  // namespace wk
