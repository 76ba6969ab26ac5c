#pragma once

#include "base/talent_tree/talent_tree_data.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"
#include "net/session/in_flight.h"

namespace wk {

/// A tree reply has been applied.
inline const Event<> kTalentTreeDataGetSuccess{"TalentTreeDataGetSuccess"};
/// An upgrade reply has been applied.
inline const Event<> kTalentTreeUpgradeHandleSuccess{"TalentTreeUpgradeHandleSuccess"};

/// The player's talents: asks for the tree and its upgrades, and keeps the summed effects.
class TalentTreeManager : public Singleton<TalentTreeManager> {
public:
    void Init();
    void initData() {}

    void GetTalentTree();
    /// Sends nothing while the talent's upgrade is on its way.
    void UpgradeTalentTree(int talentId, Delegate<bool> callback = {});

    TalentTreeData data;

private:
    InFlight<int> upgrades_;

    /// Kept, the next account's times and capacities would count this one's talents.
    void Forget() { data = {}; }
};

}  // namespace wk
