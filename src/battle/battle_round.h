#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_fwd.h"
#include "battle/battle_start_data.h"
#include "battle/round/base_round.h"
#include "engine/base/ordered_map.h"
#include "engine/task/task.h"

namespace wk {

class EffectItemBase;
class ArenaRound;
class BagRound;
class ChallengeRound;
class GoldRushRound;
class GuildBossRound;
class GuildPvpRound;
class HeroTrialRound;
class NormalRound;
class SLGPvpPlayBackRound;
class SlgPvpRound;
class TeamEliteRound;
class WeaponTrialRound;
class WorldBossRound;

/// What the player can switch off on a slow device.
enum class ELowRenderSettings { None, HideEffect, HideDmgText };

/// The running battle: its managers in order, its maps, its clock and speed, and its end.
class BattleRound {
public:
    using BattleStartData = wk::BattleStartData;
    using BattleSaveData = wk::BattleSaveData;

    static constexpr float battleRoundWidth = 10.8f;

    static Task<> OnInit(BattleStartData startData);
    static void OnUpdate();
    static void OnLateUpdate();
    static void OnDestroy();

    /// The mode's round object if it is a `T`, else null: `BattleRound::Round<TrialRound>()` for either trial.
    /// It outlives its battle, until the next one starts.
    template <class T>
    static T* Round() {
        return dynamic_cast<T*>(round_.get());
    }

    // The round object of each mode: null while that of another mode is in place. It, too, outlives its battle.
    static NormalRound* normalRound();
    static ChallengeRound* challengeRound();
    static BaseRound* eliteRound();
    static TeamEliteRound* teamEliteRound();
    static GuildBossRound* guildBossRound();
    static ArenaRound* arenaRound();
    static SlgPvpRound* slgPvpRound();
    static SLGPvpPlayBackRound* slgPvpRoundPlayBack();
    static WorldBossRound* worldBossRound();
    static BagRound* bagRound();
    static GoldRushRound* goldRushRound();
    static HeroTrialRound* heroTrialRound();
    static WeaponTrialRound* weaponTrialRound();
    static GuildPvpRound* guildPvpRound();
    static BaseRound* collectionRound();
    static BaseRound* ruinsRound();
    static ArenaRound* arenaNewRound();

    /// The side's map; with one map, that map for any uid. Null when there is none.
    static MapObj* GetMapObj(const std::string& uid = {});
    /// Seconds of scaled time since the battle began.
    static float curRoundTime() { return _curRoundTime; }
    /// Changes at every set-up and tear-down, so that what has waited can tell whether its battle is still there.
    static int generation() { return generation_; }
    /// For the steps of a set-up, after each wait.
    static void ThrowIfLeft(int generation);

    /// Ends the battle and leaves it paused.
    static void OverGame(bool isWin, bool isQuit);
    static Task<> QuitToLobby();
    static void OnNeedQuitToLogin();

    static void PauseGame();
    static void ResumeGame();
    static void ResumeIfPaused();
    static bool IsPause();
    static void ChangePlaySpeed(float timeScale);

    /// The sorting layer of a side's monsters and effects.
    static const char* GetOrderLayer(const std::string& uid);
    static void FixEffectOrderLayer(EffectItemBase* item, const std::string& uid);
    static bool IsLRSettingNeedHide(ELowRenderSettings key);

    static inline std::string battleRoundId;
    static inline OrderedMap<std::string, Ref<MapObj>> mapObjs;
    static inline Ref<MapObj> mainPlayerMap;
    static inline bool isOver = false;
    static inline bool isMidQuit = false;
    static inline float playSpeed = 1;
    static inline bool isResumeRound = false;
    static inline std::shared_ptr<const BattleSaveData> curSavaData;
    /// Kept from battle to battle.
    static inline std::map<ELowRenderSettings, bool> lowRnderSettingHides;
    /// Kills by monster id.
    static inline OrderedMap<int, int> killMonsterDic;

private:
    static void Reset(const BattleStartData& startData);
    static Task<> LoadMaps();
    static Task<> LoadMapObj(std::string uid, std::string path);
    static void OnMonsterDieToRecord(Monster& mons);
    static void TATrackLevelStart();
    static void Leave();

    /// The round object of the mode in `roundMode_`.
    template <class T>
    static T* RoundOf(BattleMode mode);

    static inline std::shared_ptr<BaseRound> round_;
    static inline BattleMode roundMode_ = BattleMode::None;
    static inline std::vector<std::string> mapPaths;
    /// Cleared again when the battle ends, which with `isOver` does all that an `_isDestroy` flag would.
    static inline bool _isInit = false;
    static inline int generation_ = 0;
    static inline float _curRoundTime = 0;
    static inline float _lstPlaySpeed = 1;
};

}  // namespace wk
