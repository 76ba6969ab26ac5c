#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/array.h"
#include "core/event.h"
#include "core/item/prop_data.h"
#include "engine/task/task.h"
#include "lobby/player/func_type.h"
#include "proto/instance/ctl_instance.pb.h"

namespace wk {

class Args;

/// The trial that a window's first argument names: an instance type, or the level type of the battle just fought.
std::optional<md::InstanceType> TrialTypeOf(const Args& args);

/// A trial's data came, or an advert was counted; the argument tells which trial.
inline const Event<md::InstanceType> kOnGoldRushDataUpdate{"OnGoldRushDataUpdate"};
/// A sweep of that trial paid out.
inline const Event<md::InstanceType> kOnSweepGoldRush{"OnSweepGoldRush"};

/// What the trial windows ask of whichever trial they show.
class TrailPlayMgrIF {
public:
    virtual int MaxLevel() const = 0;
    virtual md::InstanceType LinkGameType() const = 0;
    virtual bool CheckIsPass(int level) const = 0;
    virtual std::optional<std::vector<PropData>> GetRewardPriviewList(int level, md::PreviewRewardType type) const = 0;
    virtual int GetNowCanChallengeLevel() const = 0;
    virtual int GetChallengeTicketLimit() const = 0;
    virtual int GetNowCanChallengeTimes() const = 0;
    virtual void GetDataReq() = 0;
    virtual void SweepReq(int level) = 0;
    virtual void WatchAdReq() = 0;
    virtual bool CheckCanSeeAdToChallenge(int level) const = 0;
    /// [item, count], or none for a free challenge.
    virtual std::optional<Configs::Array<int>> GetBattleCost(int level) const = 0;
    virtual bool IsFirstPassLevel(int level) const = 0;
    virtual std::string GetRecommendFightValStr(int level, bool easyShow) const = 0;

protected:
    ~TrailPlayMgrIF() = default;
};

/// The manager of one trial dungeon: the server's copy of its progress, sweeps, adverts, tickets and costs.
/// A trial derives from it with itself as `T`, and sets its identity and its entrance's red dot.
class TrailPlayMgrCore : public TrailPlayMgrIF {
public:
    int MaxLevel() const final { return maxLevel; }
    md::InstanceType LinkGameType() const final { return linkGameType; }
    int GetNowCanChallengeLevel() const final;
    std::optional<Configs::Array<int>> GetBattleCost(int level) const final;

    virtual void Init() {}
    void GetDataReq() override;
    virtual void OnGetDataRsp(const md::GetInstanceDataRsp& reply);
    void SweepReq(int level) override;
    void WatchAdReq() override;
    virtual bool IsEnterOpen() const;
    bool CheckIsPass(int level) const override;
    virtual std::map<int, md::PreviewRewardList> GetRewardPriview() const;
    std::optional<std::vector<PropData>> GetRewardPriviewList(int level, md::PreviewRewardType type) const override;
    virtual void SetViewedEnter();
    virtual void UpdateRedDotDatas() {}
    virtual void UpdateOthers() {}
    int GetChallengeTicketLimit() const override;
    int GetNowCanChallengeTimes() const override;
    virtual int GetNowNeedShowItemId(md::InstanceType type) const;
    bool CheckCanSeeAdToChallenge(int level) const override;
    std::string GetRecommendFightValStr(int level, bool easyShow) const override;
    bool IsFirstPassLevel(int level) const override;

    const md::CoinLevelData* GetLevelPassData(int level) const;
    /// Forgets the account: its data and whether it has looked at the entrance, which the next account to log in
    /// must not inherit.
    void Forget();

    std::optional<md::GameDataCoin> data;
    bool viewedRedDot = false;
    int maxLevel = 0;
    EFuncType linkFunc = EFuncType::None;
    md::InstanceType linkGameType = md::InstanceTypeCoin;

protected:
    TrailPlayMgrCore() = default;
    ~TrailPlayMgrCore() = default;

    /// Sets the identity; the highest level is the largest key of the level table.
    template <class Table>
    void SetIdentity(EFuncType func, md::InstanceType type, const Table& levels) {
        linkFunc = func;
        linkGameType = type;
        for (const auto& row : levels) maxLevel = std::max(maxLevel, row.GetIndex());
    }

private:
    Task<> RequestData();
    Task<> RequestSweep(int level);
    void OnSweepRsp(const md::SweepInstanceRsp& reply);
    Task<> RequestWatchAd();
    void OnWatchAdRsp(const md::InstanceWatchAdRsp& reply);
};

/// Every operation is the core's, written once for all trials; the template adds only the singleton of each.
template <class T>
class TrailPlayMgrBase : public TrailPlayMgrCore {
public:
    static T& Instance() {
        static T* const instance = new T();
        return *instance;
    }

protected:
    TrailPlayMgrBase() = default;
};

}  // namespace wk
