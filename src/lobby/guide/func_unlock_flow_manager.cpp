#include "lobby/guide/func_unlock_flow_manager.h"

#include <algorithm>

#include "config/tables/function.h"
#include "core/ports.h"
#include "core/storage_key.h"
#include "lobby/guide/guide_ports.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kByPassLevel = 1;
constexpr int kByPlayerLevel = 2;
/// The battle tab, on which its functions have buttons of their own.
constexpr int kBattleTabFunction = 101;
constexpr char kShown[] = "1";

}  // namespace

void FuncUnlockFlow::Init() {
    for (const auto& row : Configs::Function()) {
        if (row.UnlockPerformance != 1 || row.Order <= 0 || row.IsOpen != 1 || row.UnlockParameter.empty()) continue;
        const auto& unlock = row.UnlockParameter[0];
        // A pair without its value names no level, and reading it would run past the row's data.
        if (unlock.size() >= 2 && unlock[0] == unlockKind_) functionsByLevel_[unlock[1]].push_back(&row);
    }
    for (auto& [level, functions] : functionsByLevel_)
        std::ranges::stable_sort(functions, {}, &Configs::FunctionItem::Order);
}

// Level 0 is the state before the first level or pass: nothing opens there, and no key is kept for it.
bool FuncUnlockFlow::isNeedUnlockFlowAni(int level) const {
    return level >= 1 && getCfgListByLevel(level) && ports::GetLocalStorage(KeyOf(level), "0", true) != kShown;
}

const std::vector<const Configs::FunctionItem*>* FuncUnlockFlow::getCfgListByLevel(int level) const {
    const auto functions = functionsByLevel_.find(level);
    return functions == functionsByLevel_.end() ? nullptr : &functions->second;
}

void FuncUnlockFlow::ShowFrom(int level, size_t index, Action onEnd) const {
    const auto* functions = getCfgListByLevel(level);
    if (!functions || index >= functions->size()) {
        ports::SetLocalStorage(KeyOf(level), kShown, true);
        return onEnd();
    }
    const auto showNext = [=, this] { ShowFrom(level, index + 1, onEnd); };
    UIManager::OpenWindow(WindowModel::FuncUnlockView, {functions->at(index), showNext});
}

FuncUnlockFlowManager::FuncUnlockFlowManager()
    : passLevelFlow(kByPassLevel, StorageKey::IS_SHOW_UNLOCK_ANI),
      playerLevelFlow(kByPlayerLevel, StorageKey::IS_SHOW_PLAYER_LEVEL_UNLOCK_ANI) {}

/// Builds the two level maps (its initData).
void FuncUnlockFlowManager::Init() {
    passLevelFlow.Init();
    playerLevelFlow.Init();
}

bool FuncUnlockFlowManager::tryTriggerPlayerLevelUnlockFlowAni(const Action& onEnd) const {
    const int level = LobbyPlayerDataManager::Instance().Lv();
    if (!isNeedPlayerLevelUnlockFlowAni(level)) {
        onEnd();
        return false;
    }
    showPlayerLevelUnlockFlow(level, onEnd);
    return true;
}

Ref<Node> FuncUnlockFlowManager::getBtnGOByFuncID(int functionId) {
    const int parent = getPreFuncID(functionId);
    const bool isInsideAnother = parent >= 1 && parent != kBattleTabFunction;
    return ports::LobbyButtonOf(isInsideAnother ? parent : functionId);
}

int FuncUnlockFlowManager::getPreFuncID(int functionId) {
    const auto* row = Configs::Function().Find(functionId);
    return row ? row->PreFunction : -1;
}

}  // namespace wk
