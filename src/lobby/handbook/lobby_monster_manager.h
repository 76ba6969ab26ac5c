#pragma once

#include <map>
#include <optional>
#include <set>

#include "core/event.h"
#include "core/singleton.h"
#include "net/session/in_flight.h"
#include "net/session/read_again.h"

namespace md {
class GetMonsterRewardDataRsp;
class TakeMonsterRewardRsp;
enum REWARD_STATUS : int;
}  // namespace md

namespace wk {

inline const Event<> kGetMonsterRewardDataRsp{"GetMonsterRewardDataRsp"};
inline const Event<> kOnTakeMonsterRewardRsp{"OnTakeMonsterRewardRsp"};

/// Which kinds of monster the player has killed, and the one-time reward for each.
class LobbyMonsterManager : public Singleton<LobbyMonsterManager> {
public:
    static constexpr int kAllMonsters = 0;

    void Init();
    void GetMonsterRewardDataReq();
    /// Nothing while a take is on its way: a take of all covers every kind, and a take sent again before its reply
    /// came would be refused.
    void TakeMonsterRewardReq(int id);
    /// Runs on every kill. Until the server confirms the first, a kind is reported at most once a second.
    void CheckReportFirstKill(int id);
    void ReportMonsterFirstKill(int id);

    bool IsUnlocked(int id) const;
    bool CheckRewardStatus(int id, md::REWARD_STATUS status) const;
    bool HasRewardCanGet(int id) const;
    void UpdateRedDotDatas();

private:
    /// What is kept of a kind's `md::MonsterRewardData`: its `RewardStatus` and `IsFirstKill`; the `MonsterId` is
    /// the key it is filed under.
    struct Record {
        md::REWARD_STATUS status{};
        bool isFirstKill = false;
    };

    const Record* Find(int id) const;
    void OnFirstKillReported(int id);
    void OnRewardData(const md::GetMonsterRewardDataRsp& reply);
    void OnRewardTaken(const md::TakeMonsterRewardRsp& reply);

    std::optional<std::map<int, Record>> dataMap;
    /// Kinds reported within the last second: a set, since a kind is either waiting or not.
    std::set<int> canReportDic;
    /// One take at a time, whichever kind it is for.
    InFlight<> takes;
    /// After a take whose reply did not decode, or a read that failed, the records held may offer what was taken.
    ReadAgain reads{[this] { GetMonsterRewardDataReq(); }};
};

}  // namespace wk
