/*
 * Keeps two tables by function, one of windows and one of actions, and turns a press on an icon
 * into a lookup in them. Press checks the raw id and hands it on to Run, which tries the action
 * before the window. A function found in neither table does nothing beyond the log line.
 */
#include "lobby/icons/icon_actions.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/log/log.h"
#include "engine/base/immortal.h"
#include "engine/base/ordered_map.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

struct IconWindow {
    WindowModel window;
    Args args = {};
};

auto& Windows() { return Immortal<std::map<EFuncType, IconWindow>>(); }
auto& Registered() { return Immortal<std::map<EFuncType, std::function<void()>>>(); }

bool IsFunction(int id) {
    static const std::vector<EFuncType> known = EnumValues<EFuncType>();
    return std::ranges::count(known, static_cast<EFuncType>(id)) > 0;
}

}  // namespace

void IconActions::Register(EFuncType function, WindowModel window, Args args) {
    Windows()[function] = {window, std::move(args)};
}

void IconActions::Register(EFuncType function, std::function<void()> action) {
    // A second registration replaces the first. The action must not be empty: IsAvailable looks
    // only for the entry, and Run would throw on calling an empty one.
    Registered()[function] = std::move(action);
}

bool IconActions::IsAvailable(EFuncType function) {
    const IconWindow* target = FindValue(Windows(), function);
    return Registered().contains(function) || (target && UIManager::IsRegistered(target->window));
}

void IconActions::Press(int functionId) {
    // The id is checked before the cast, so Run gets only values that the enum lists.
    if (!IsFunction(functionId)) {
        Log::LogError("onClickHandle : {0} 未在 EFuncType 枚举中定义", functionId);
        return;
    }
    Run(static_cast<EFuncType>(functionId));
}

void IconActions::Run(EFuncType function) {
    // A trace of each press, at the log's lowest level: the log has no debug level below info.
    Log::LogInfo("打开{0}界面", EnumName(function));
    if (const auto* action = FindValue(Registered(), function)) return (*action)();
    if (const IconWindow* target = FindValue(Windows(), function)) UIManager::OpenWindow(target->window, target->args);
}

}  // namespace wk
