#pragma once

#include <set>
#include <string>

#include "core/event.h"
#include "engine/task/task.h"
#include "lobby/player/func_type.h"

namespace md {
class BuyBattleGiftRsp;
class GetBattleGiftDataRsp;
class GetOneTaskDataRsp;
class GetPiggyBankDataRsp;
class NoticeWxGameGiftPack;
class TakePiggyBankRewardRsp;
}  // namespace md

namespace wk {

inline const Event<md::GetBattleGiftDataRsp> kRequetPassGiftData{"RequetPassGiftData"};
inline const Event<> kTakePiggyBankRewardRsp{"TakePiggyBankRewardRsp"};
inline const Event<> kOnRefreshSideBarGift{"OnRefreshSideBarGift"};
inline const Event<md::GetOneTaskDataRsp> kOnRequetSideBarData{"OnRequetSideBarData"};

/// The small server features that have no manager of their own. Nothing is cached, and a callback gets null on failure.
class FuncCommonManager {
public:
    static void OnInit();

    /// Also sets the pass gift's lobby icon.
    static Task<> RequetPassGiftData(Delegate<const md::GetBattleGiftDataRsp*> callback = {});
    static Task<> RequetBuyPassGift(int giftId, int rewardId, Delegate<const md::BuyBattleGiftRsp*> callback);

    /// Also sets the piggy bank's red dot.
    static Task<> RequetSavingPotData(Delegate<const md::GetPiggyBankDataRsp*> callback);
    static Task<> RequestSavingPotReward(Delegate<const md::TakePiggyBankRewardRsp*> callback);

    /// Redeems a gift code exactly as it was typed, and shows what it gave.
    static Task<> RequestCDKEYReward(std::string code, bool isChannelCode);

    /// Reports the side-bar task as done on hosts that have a side bar; the first only in the lobby.
    static void CheckReportSideBarComplete();
    static Task<> ReportSideBarComplete();
    static Task<> RequetSideBarData();
    static Task<> RequetSideBarReward();

    /// The pass gift's icon from a battle-gift reply; a missing reply hides it.
    static void onRequetPassGiftData(const md::GetBattleGiftDataRsp* gifts);
    /// A lobby icon's countdown has run out.
    static void onIconTimeEnd(EFuncType function);
    /// Shows each gift pack's rewards once, by its unique id.
    static void OnNoticeGameGiftPack(const md::NoticeWxGameGiftPack& pack);

private:
    /// The gift packs already shown; kept across logins.
    static inline std::set<std::string> gameGiftPackIDList;
};

}  // namespace wk
