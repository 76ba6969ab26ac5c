#pragma once

#include <optional>
#include <vector>

#include "core/event.h"
#include "core/singleton.h"
#include "net/session/in_flight.h"
#include "net/session/socket_manager.h"
#include "proto/commerce/ctl_first_purchase_sign.pb.h"
#include "proto/commerce/ctl_recharge.pb.h"
#include "proto/commerce/ctl_sign.pb.h"
#include "proto/stash/ctl_stash.pb.h"

namespace wk {

namespace Configs {
struct ShopConfigItem;
}

/// The first-recharge stages arrived.
inline const Event<> kOnGetFirstRechargeInfo{"OnGetFirstRechargeInfo"};
/// A first-recharge stage was taken.
inline const Event<> kOnFirstRechargeGiftBagRefresh{"OnFirstRechargeGiftBagRefresh"};
inline const Event<> kOnUserSignRsp{"OnUserSignRsp"};
inline const Event<> kOnUnlockFirstPurchaseSignRsp{"OnUnlockFirstPurchaseSignRsp"};

/// The first-recharge gift bag: a chain of stages the server names one at a time, each taken for free or for items.
/// Also opens the boxes whose reward the player picks.
class LobbyGiftBaglManager : public Singleton<LobbyGiftBaglManager> {
public:
    using TakeCallback = Delegate<const ReplyOf<md::CMD_TAKE_FIRST_RECHARGE__REWARD>&>;

    void Init();
    void GetFirstRechargeInfo();
    /// Asks for the current stage; sends nothing while no stage is known.
    void TakeFirstRechargeRewardReq(TakeCallback callBack);
    void GetUseItemSelectRewardReq(uint32_t itemId, const std::vector<md::SelectedItem>& itemList);
    /// The goods of the choose-your-own activity of a function, in table order.
    std::vector<const Configs::ShopConfigItem*> GetGiftBagSelectDataList(int functionID) const;
    /// Whether the lobby offers the gift bag: until the current stage is taken.
    bool IsFirstPurchaseOffered() const;

    /// The last stage list the server sent for this account.
    std::optional<md::GetFirstRechargeInfoRsp> firstGiftBagData;

private:
    // Handlers of the commands registered in Init: the session decodes each body and passes on only status 0.
    void OnGetFirstRechargeInfoRsp(const md::GetFirstRechargeInfoRsp& reply);
    void OnTakeFirstRechargeRewardRsp(const md::TakeFirstRechargeRewardRsp& reply);
    void OnUserSignRsp(const md::UserSignRsp& reply);
    void OnUnlockFirstPurchaseSignRsp(const md::UnlockFirstPurchaseSignRsp& reply);
    void OnUseItemSelectRewardRsp(const md::UseItemSelectRewardRsp& reply);

    /// The stages whose take is on its way.
    InFlight<int> takes_;
};

}  // namespace wk
