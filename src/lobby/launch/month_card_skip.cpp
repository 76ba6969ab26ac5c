/*
 * Chooses between playing a level, offering the lifelong card and offering to end the level
 * without a battle. The checks run in order and the first that applies decides; the windows
 * receive `start` as a callback, so it may run after the function has returned.
 */
#include "lobby/launch/month_card_skip.h"

#include "config/enums/month_card.h"
#include "core/ports.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/shell/lobby_ports.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"

namespace wk {
namespace {

using Launcher = LobbyBattleLevelManager;

constexpr int kLifelongCard = Configs::MONTH_CARD_FOREVER;

void OfferLifelongCard(Action start) {
    // Ticking the box stops later offers; unticking it does not bring them back.
    const CommonMsgPopViewToggleData silence{"本次登陆不再弹出", [](bool isOn) {
                                                 if (isOn) Launcher::IsShowLifeCardBuyTipsPop = false;
                                             }};
    UIManager::OpenWindow(
        WindowModel::CommonMsgPopView,
        {"您的战力可以碾压当前关卡\n是否开启终身卡解锁战力碾压功能？", [] { ports::OfferMonthCard(kLifelongCard); },
         std::move(start), silence, CommonMsgPopViewTipsData{"继续挑战", "前往购买", true}});
}

}  // namespace

void StartOrSkipByMonthCard(const std::optional<md::CanEndBattleLevelByUseMonthCardRsp>& answer, int level,
                            md::BATTLE_LEVEL_TYPE type, Action start, const std::function<bool()>& interrupt) {
    // Read before `answer`, because an empty answer with this flag still true goes on to `start`.
    if (!Launcher::monthCardSkipBattleEnergyEnough) return;
    if (!answer || !answer->isfightvalueenough() || !ports::IsMonthCardOffered(kLifelongCard)) return start();
    if (interrupt && interrupt()) return;
    // A player without the card who has silenced the offer falls through to the next check.
    if (!ports::HasMonthCard(kLifelongCard) && Launcher::IsShowLifeCardBuyTipsPop) return OfferLifelongCard(start);
    if (!answer->iscanusemonthcardend()) return start();
    const Action skip = [level, type] { Launcher::UseMonthCardUpdateBattleResultReq(level, type); };
    UIManager::OpenWindow(WindowModel::SkipBattleView, {skip, start, level});
}

}  // namespace wk
