#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "modes/trials/trail_play_mgr.h"

namespace wk {

/// The gold rush, hero and weapon trials: the entry's dot is lit by a ticket until the player has looked in.
template <class T>
class TicketTrialManager : public TrailPlayMgrBase<T> {
public:
    void UpdateRedDotDatas() override;

protected:
    /// The red dot of the trial's card in the selector.
    virtual const char* EntranceDot() const = 0;
};

class LobbyGoldRushManager : public TicketTrialManager<LobbyGoldRushManager> {
public:
    void Init() override;

private:
    const char* EntranceDot() const override;
};

class LobbyHeroTrialManager : public TicketTrialManager<LobbyHeroTrialManager> {
public:
    void Init() override;

private:
    const char* EntranceDot() const override;
};

class LobbyWeaponTrialManager : public TicketTrialManager<LobbyWeaponTrialManager> {
public:
    void Init() override;

private:
    const char* EntranceDot() const override;
};

/// The collection trial: its own ticket rules, rewards and unlock texts, and its battle pass's dot.
class LobbyCollectionTrialManager : public TrailPlayMgrBase<LobbyCollectionTrialManager> {
public:
    void Init() override;
    void UpdateRedDotDatas() override;

    int GetChallengTicketLimit() const;
    int GetCurTicketNum() const;
    std::optional<std::vector<PropData>> GetRewardList(int level) const;
    /// Whether the level's unlock rules are met, with their texts.
    std::pair<bool, std::string> GetIsUnlock(int level) const;
    void ReqBattlePassInfo();
    void UpdateBattlePassRedPoint() const;
    void ForgetAccount();

    /// The score of a battle from its kills by monster id; every mode's result uses it.
    static int GetTotalScore(const OrderedMap<int, int>& killMonsterDic);

    bool IsFirstReq = true;

private:
    Task<> FetchBattlePass();
};

}  // namespace wk
