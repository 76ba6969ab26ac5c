#pragma once

#include <map>
#include <string>

#include "core/args.h"
#include "engine/base/object.h"
#include "engine/task/task.h"

namespace wk {

class CarrierCopter;
class Node;
class PVPPlayer;
struct PlayerInputData;

/// Makes, drives and ends the gunship of a run.
class CarrierMgr {
public:
    static inline const std::string carrierPath = "Assets/GameAssets/Prefabs/BattlePVP/CarrierCopter.prefab";

    static Task<> CreateCarrier();
    static void OnBttleStart();
    static void OnUpdate();
    static void OnLaterUpdate() {}
    static void DestoryCarrier();
    static CarrierCopter* CurCarrier();
};

/// Makes, drives and ends the gunner of a run, and owns the messages from the battle window to it.
class PVPPlayerMgr {
public:
    static inline const std::string playerPath = "Assets/GameAssets/Prefabs/BattlePVP/PVPPlayer.prefab";

    static Task<> CreatePlayer();
    static void OnBttleStart();
    static void OnUpdate();
    static void OnLaterUpdate();
    static void DestoryPlayer();
    /// A run gets fresh messages, so nothing of the last one is called.
    static void resetInputData();
    static PlayerInputData& InputData();
    static PVPPlayer* CurPlayer();
};

/// One run of the helicopter demo: its levels, the gunship and its gunner, and their frame.
class BattlePVPMain {
public:
    static inline bool isInit = false;
    static inline bool battleResLoadComplete = false;
    static inline bool FortressFight = false;
    static inline int nowLevel = 1;

    static Task<> OnInit(Args args);
    static void OnUpdate();
    static void OnLateUpdate();
    static void OnDestroy();

    static void ChangeLevel(int targetLevel);
    static void ChangeToNextLevel() { ChangeLevel(nowLevel + 1); }
    static bool CheckHasResetLevel();
    static Ref<Node> GetNowLevelGameobj();
    static void NoticeFortressStartFight();
    /// Indexes the direct children "Level1", "Level2", ... of "Levels_korb"; numbers without a child are skipped.
    static void IndexLevels(const Ref<Node>& root);
    static const std::map<int, Ref<Node>>& Levels();
};

}  // namespace wk
