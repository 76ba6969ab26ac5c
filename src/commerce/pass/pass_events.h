#pragma once

#include "core/event.h"

namespace wk {

/// A full normal pass reply reached the pass-check store.
inline const Event<> kOnGetBattlePassDataRsp{"OnGetBattlePassDataRsp"};
/// A claim, unlock or level-up changed normal pass records.
inline const Event<> kOnBattlePassDataRefresh{"OnBattlePassDataRefresh"};
inline const Event<> kOnGetActivityBattlePassDataRsp{"OnGetActivityBattlePassDataRsp"};
inline const Event<> kOnActivityBattlePassDataRefresh{"OnActivityBattlePassDataRefresh"};
/// The season record and its pass are new.
inline const Event<> kOnGetUserSeasonBattlePassDataRsp{"OnGetUserSeasonBattlePassDataRsp"};
/// The fund passes were fetched or a fund reward was claimed.
inline const Event<> kOnFundDataUpdate{"OnFundDataUpdate"};
/// The fund passes were fetched again after a purchase.
inline const Event<> kFundDataUpdateAfterPurchase{"FundDataUpdateAfterPurchase"};

}  // namespace wk
