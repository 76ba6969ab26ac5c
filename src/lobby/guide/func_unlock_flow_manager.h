#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "engine/scene/node.h"

namespace wk::Configs {
struct FunctionItem;
}  // namespace wk::Configs

namespace wk {

/// Presents the functions that open at a level of one kind, one after another and once for each player and device.
class FuncUnlockFlow {
public:
    /// `unlockKind` is what a function's first unlock parameter begins with.
    FuncUnlockFlow(int unlockKind, std::string storageKey)
        : unlockKind_(unlockKind), storageKey_(std::move(storageKey)) {}

    void Init();
    bool isNeedUnlockFlowAni(int level) const;
    /// The level counts as shown, and `onEnd` runs, only when the last icon has landed.
    void showUnlockFlow(int level, Action onEnd) const { ShowFrom(level, 0, std::move(onEnd)); }
    /// In the order they are shown; null when none opens at the level.
    const std::vector<const Configs::FunctionItem*>* getCfgListByLevel(int level) const;

private:
    void ShowFrom(int level, size_t index, Action onEnd) const;
    std::string KeyOf(int level) const { return storageKey_ + std::to_string(level); }

    int unlockKind_;
    std::string storageKey_;
    std::map<int, std::vector<const Configs::FunctionItem*>> functionsByLevel_;
};

/// The unlock animations. Whether a function is really open is for `FuncUnlockManager` to say.
class FuncUnlockFlowManager : public Singleton<FuncUnlockFlowManager> {
public:
    FuncUnlockFlowManager();
    void Init();

    /// Plays what the player's level has opened and tells whether there was anything; `onEnd` runs either way.
    bool tryTriggerPlayerLevelUnlockFlowAni(const Action& onEnd = {}) const;
    bool isNeedUnlockFlowAni(int passLevel) const { return passLevelFlow.isNeedUnlockFlowAni(passLevel); }
    void showUnlockFlow(int passLevel, Action onEnd) const {
        passLevelFlow.showUnlockFlow(passLevel, std::move(onEnd));
    }
    bool isNeedPlayerLevelUnlockFlowAni(int level) const { return playerLevelFlow.isNeedUnlockFlowAni(level); }
    void showPlayerLevelUnlockFlow(int level, Action onEnd) const {
        playerLevelFlow.showUnlockFlow(level, std::move(onEnd));
    }
    /// The lobby button that stands for a function; null when the lobby is not there.
    static Ref<Node> getBtnGOByFuncID(int functionId);
    /// The function whose screen holds this one's button; -1 for an id that the table lacks.
    static int getPreFuncID(int functionId);
    const std::vector<const Configs::FunctionItem*>* getCfgListByLevel(int passLevel) const {
        return passLevelFlow.getCfgListByLevel(passLevel);
    }
    const std::vector<const Configs::FunctionItem*>* getCfgListByPlayerLevel(int level) const {
        return playerLevelFlow.getCfgListByLevel(level);
    }

    // Each flow holds its own level map (unlockCfgDic, unlockForPlayerLevelCfgDic); what a running flow has reached
    // travels in the call that shows the next function: curShowUnlockLevel, curCfgList, curShowIndex and
    // unlockFlowEndCallback of the one, curShowUnlockLevel2, curCfgList2, curShowIndex2 and unlockFlowEndCallback2 of
    // the other.
    FuncUnlockFlow passLevelFlow;
    FuncUnlockFlow playerLevelFlow;
};

}  // namespace wk
