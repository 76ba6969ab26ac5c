#pragma once

#include <functional>
#include <optional>
#include <string>

#include "config/array.h"
#include "core/event.h"
#include "core/singleton.h"
#include "proto/battle/ctl_battlelevel.pb.h"

namespace wk {

/// A patrol reply has been stored.
inline const Event<> kGetPatrolInfoSuccess{"getPatrolInfoSuccess"};

/// The idle income of the campaign: what the server counts up from the patrol's start, taken at once or in a batch
/// for a fast patrol.
class AutoPatrolManager : public Singleton<AutoPatrolManager> {
public:
    using Callback = std::function<void(bool stored)>;

    void Init();
    void initData();

    /// A reply has come and a level has been passed.
    bool isOpen() const;
    /// Seconds patrolled, at most the cap.
    int getPatrolTime() const;
    std::string getPatrolTimeStr() const;
    /// Empty before the first reply.
    std::string getPatrolNumStr() const;
    /// Null before the first reply.
    const google::protobuf::RepeatedPtrField<md::Reward>* getPatrolCanGetReward() const;
    /// The [item, amount, minutes] income of the passed level; null before one is passed.
    const Configs::Array<Configs::Array<int>>* getCurLevelPatrolReward() const;

    void GetPatrolInfo(Callback callback = {});
    void FastPatrol(int Level);
    void TakePatrolReward();
    void updateRedDotDatas() const;

    int patrolMaxSecond = kDefaultMaxSeconds;

private:
    static constexpr int kDefaultMaxSeconds = 28800;

    void Forget();

    std::optional<md::GetPatrolInfoRsp> patrolInfo;
};

}  // namespace wk
