#pragma once

#include "core/singleton.h"
#include "engine/base/ordered_map.h"

namespace wk {

/// The collection trial.
class LobbyCollectionTrialManager : public Singleton<LobbyCollectionTrialManager> {
public:
    /// The score of a battle from its kills by monster id; every mode's result uses it.
    static int GetTotalScore(const OrderedMap<int, int>& killMonsterDic);
};

}  // namespace wk
