#pragma once

#include <set>

#include "config/enums/ab_test_func.h"
#include "core/singleton.h"

namespace md {
class GetAbTestDataRsp;
}

namespace wk {

/// The A/B tests that the player takes part in; asks again when the earliest ends.
class ABTestManager : public Singleton<ABTestManager> {
public:
    void Init();
    void GetAbTestDataReq();
    void ClearAllData();

    bool IsInABTest(int funcId) const { return dataDic.contains(funcId); }
    bool IsInABTest(EABTestFunc test) const { return IsInABTest(static_cast<int>(test)); }

private:
    void OnGetABTestDataRsp(const md::GetAbTestDataRsp& reply);

    /// The ids of the running tests; their end times only set the next refresh.
    std::set<int> dataDic;
    int timerId = 0;
};

}  // namespace wk
