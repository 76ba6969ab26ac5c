#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_fwd.h"
#include "battle/battle_launch_state.h"
#include "battle/battle_mode.h"
#include "core/event.h"
#include "engine/task/task.h"
#include "lobby/levels/lobby_level_type.h"
#include "net/session/reply.h"
#include "ui/reward_list.h"

namespace md {
enum BATTLE_LEVEL_TYPE : int;
enum InstanceType : int;
class BattleLevelData;
class CanEndBattleLevelByUseMonthCardRsp;
class CommonPlayerBattleLinkData;
class GetArenaRecordIsOverTimeRsp;
class StartBattleLevelRsp;
class UserBattleLevelData;
}  // namespace md

namespace wk {

inline const Event<> kLobbyBattleLevelDataRefresh{"LobbyBattleLevelDataRefresh"};
inline const Event<> kLobbyBattleLevelRewardsRefresh{"LobbyBattleLevelRewardsRefresh"};
inline const Event<> kLobbyBattleLevelSweepRefresh{"LobbyBattleLevelSweepRefresh"};
/// A level of this type was won by month card, without a battle.
inline const Event<md::BATTLE_LEVEL_TYPE> kUseMonthCardUpdateBattleResult{"UseMonthCardUpdateBattleResult"};

/// The way from the lobby into every battle, and the player's progress through the campaign.
class LobbyBattleLevelManager : public BattleLaunchState {
public:
    /// md::BATTLE_LEVEL_TYPE_SIMPLE, the campaign's levels; the .cpp checks the value against the protocol.
    static constexpr auto kSimpleLevel = static_cast<md::BATTLE_LEVEL_TYPE>(1);
    using StartCallback = Delegate<bool /*ok*/, int /*status*/>;

    static void Init();
    static void ClearAllData();

    // Starting a battle (battle_starters.cpp). Call one starter; the battle scene follows by itself.
    /// Without `players`, the player fights alone.
    static void StartBattleLevel(int level, Delegate<const Reply<md::StartBattleLevelRsp>&> callBack = {},
                                 md::BATTLE_LEVEL_TYPE battleType = kSimpleLevel,
                                 const std::vector<std::string>& players = {}, const std::string& teamLeader = {});
    static void StartChallengeBattle();
    static void StartGuildBossBattle();
    static void StartBattleActivityBoss(int bossId);
    static void StartArenaBattle(const std::string& uid, int aiParam);
    /// `roundID` names the raid that is avenged.
    static void StartSLGPVPBattle(const std::string& attackUid, StartCallback callback = {}, bool isRevenge = false,
                                  const std::string& roundID = {});
    static void StartGuildPVPBattle(int difficultID, StartCallback callback = {});
    /// Takes no callback: the reply goes to the start-reply handler alone, so one would never be called.
    static void StartTranscriptionsBattle(md::InstanceType gameType, int level, bool isUseAd = false);
    static Task<> StartSLVBattleRoundPlayback(std::string roundId);
    static void GetArenaRecordIsOverTimeReq(const std::string& roundId,
                                            Delegate<const Reply<md::GetArenaRecordIsOverTimeRsp>&> callBack);
    /// Enters the battle scene with the records that have been set up. A failure leaves the launcher idle.
    static Task<> StartBattle(BattleMode battleMode, std::string battleRoundId = {},
                              std::shared_ptr<const BattleSaveData> saveData = {});
    static Task<> StartBattleLevelFromSaveData(std::shared_ptr<const BattleSaveData> saveData);
    static md::BATTLE_LEVEL_TYPE BattleModelToBattleLevelType(BattleMode mode);

    // What a participant carries into battle (battle_attributes.cpp). Set the level number first.
    static void SetAllBattleNeedAttributes(BattleMode battleMode, const md::CommonPlayerBattleLinkData& linkData);
    static void SetBagBattleNeedAttributes(const md::CommonPlayerBattleLinkData& linkData);
    /// Replaces the lobby's copies of the player's growth with the server's.
    static void RefreshSelfBattleLinkData(const md::CommonPlayerBattleLinkData& linkData);

    // The campaign (levels/level_progress.cpp).
    static void GetUserBattleLevelDataReq();
    /// `index` is the chest's number of stars.
    static void TakeBattleLevelCompleteReward(int level, int index);
    /// Null for a level that has not been played.
    static const md::BattleLevelData* FindLevelData(int level);
    static bool IsPassBattleLevel(int level);
    /// The highest level with three stars.
    static int GetPlayerAutoQuickBattleLevel();
    static int getPlayerCurLevel();
    static bool lastBattleIsWin();

    /// Nothing when the server refuses; `monthCardSkipBattleEnergyEnough` then tells whether the level can be played.
    static Task<std::optional<md::CanEndBattleLevelByUseMonthCardRsp>> CanEndBattleLevelByUseMonthCardReq(
        int level, md::BATTLE_LEVEL_TYPE battleType);
    static Task<> UseMonthCardUpdateBattleResultReq(int level, md::BATTLE_LEVEL_TYPE battleType, bool isAd = false);

    // Reports from the running battle.
    static void SendUpdateCurBattleLvStage(int level, int heroBattleLv);
    static void SendUpdateChallengeBattleMiniLevel(int level);
    static void SendUpdateCurBattleStageMonsterCreatInfo(int level, int stageId, int bossId);

    static std::optional<md::UserBattleLevelData> battleLevelData;
    /// What the running battle has earned so far.
    static inline RewardList curBattleLvRewards;
    /// Whether the energy multiplier may be chosen.
    static inline bool isOpenEnergy = false;
    /// Whether every campaign level has all its stars, as the server says.
    static inline bool isAllFullStar = false;
    /// The mode of the battle being started.
    static inline BattleMode curBattleType = BattleMode::None;
    /// The campaign level last started, as an index from 0, and its list.
    static inline int lastBattleLevel = -1;
    static inline LobbyLevelType lastLobbyBattleType = LobbyLevelType::Normal;
    /// The index of the level that the battle tab shows.
    static inline int curSelectLevelIndex = 1;
    static inline bool IsShowLifeCardBuyTipsPop = true;
    static inline bool monthCardSkipBattleEnergyEnough = true;

private:
    static void ListenToStartReplies();
    static void ListenToLevelReplies();
    static void OnOverBattleGame();
};

}  // namespace wk
