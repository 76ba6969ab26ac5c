#pragma once

#include <map>
#include <string>
#include <vector>

#include "config/array.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/task/task.h"
#include "lobby/player/func_type.h"

namespace md {
class GetUserFunctionSwitchRsp;
enum CONFIG_NAME : int;
}  // namespace md

namespace wk {

inline const Event<> kOnFuncSwitchChange{"OnFuncSwitchChange"};

/// Whether something is open, and the text for the player when it is not.
struct UnlockState {
    bool open = true;
    std::string text;

    explicit operator bool() const { return open; }
};

/// Tells which functions are open to the player: by the server's switches, and else by the `Function` table.
class FuncUnlockManager : public Singleton<FuncUnlockManager> {
public:
    void Init();
    void GetUserFunctionSwitchReq();

    /// A function without a switch or a row is open.
    UnlockState IsUnlock(int funcId) const;
    UnlockState IsUnlock(EFuncType function) const { return IsUnlock(ToInt(function)); }
    bool IsCanJump(int funcId) const { return IsUnlock(funcId).open; }
    /// A line for each [kind, value] condition, up to the first that is not met.
    static UnlockState GetUnlockStrWithParams(const Configs::Array<Configs::Array<int>>& conditions);

    void GetNowConfigOpenDataReq();
    Task<bool> SendToGetConfigOpenList(md::CONFIG_NAME configName);
    /// The released heroes, guards, weapons or mercenaries; null until the server has said.
    const std::vector<int>* GetNowConfigDataList(md::CONFIG_NAME configName) const;

private:
    void OnGetUserFunctionSwitchRsp(const md::GetUserFunctionSwitchRsp& reply);

    /// Whether each function is open, by its id, as the server's switch list last said.
    std::map<int, bool> functionList;
    std::map<int, std::vector<int>> configOpenDataDic;
};

}  // namespace wk
