#pragma once

#include "base/talent_tree/talent_tree_data.h"
#include "core/event.h"
#include "core/singleton.h"
#include "engine/base/delegate.h"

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
    void UpgradeTalentTree(int talentId, Delegate<bool> callback = {});

    TalentTreeData data;

private:
    /// Kept, the next account's times and capacities would count this one's talents.
    void Forget() { data = {}; }
};

}  // namespace wk
