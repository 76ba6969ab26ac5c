#pragma once

#include <string>
#include <vector>

#include "core/args.h"
#include "core/event.h"
#include "core/item/prop_data.h"
#include "engine/task/task.h"
#include "ui/framework/view_ids.h"
#include "ui/reward_list.h"

namespace wk {

/// A jump of the `GoTo` table was made; the texts are its row's `Params`.
inline const Event<std::vector<std::string>> kCommonSourceJump{"CommonSourceJump"};
/// (page) The lobby should show the shop, or the shop that it shows should turn to the page.
inline const Event<int> kOpenShopView{"OpenShopView"};
inline const Event<int> kOnNeedJumpShopPageWhenOpen{"OnNeedJumpShopPageWhenOpen"};

/// Shortcuts to the shared windows, and navigation by the `GoTo` table.
class ViewHelper {
public:
    /// A toast, shown for so many real seconds.
    static void showTipView(std::string tip, float waitTime = 1);
    /// A toast that waits until those standing now have closed: toasts share one spot, so it would cover their words.
    static Task<> showTipViewAfterOthers(std::string tip, float waitTime = 1);
    static void showTipViewByLanguageKey(int key);
    /// A message with a sure and a cancel button.
    static void showComfirmView(std::string tip, Action onSure = {}, Action onCancel = {});
    /// A message with a sure button only.
    static void ShowMessage(std::string text, Action onSure = {});
    static void showTipViewWithIcon(const md::Reward& cost, Action onSure = {}, Action onCancel = {});
    /// Asks before up to three costs are spent on what `verb` names. It checks and spends nothing itself.
    static void ShowConsumeSure(const std::vector<PropDataBase>& costs, std::string verb, Action onSure,
                                Action onCancel = {});
    static void ShowCommonConsumeListPopView(std::string tip, std::vector<PropData> props, Action onSure = {},
                                             Action onCancel = {});
    static void ShowCommonConsumeListPopView(int tipKey, std::vector<PropData> props, Action onSure = {},
                                             Action onCancel = {});
    static void ShowCommonDescPopView(std::string title, std::string text);
    /// A gun item's id is its weapon's id times 100 plus its quality level; the window splits it. An id of another
    /// kind is logged and opens nothing.
    static void ShowGunDetailView(int weaponItemId);
    /// An empty list shows nothing, and runs `onEnd` at once.
    static void showCommonRewardView(const RewardList& rewards, Action onEnd = {}, Action onAd = {});
    /// Fetches the announcements. Unless it is forced, it shows them only when one is new to this device.
    static void ShowPublicSysNoticView(bool forceShowView = true);

    static Task<> ShowCommonLoadingView();
    static void CloseCommonLoadingView(bool withProgress = false);

    /// True when the jump was made.
    static bool jumpTo(int jumpId, bool showMsgIfCant = true);
    /// The jump into the home base: opens the base, and the row's window for its building. False for a row that is
    /// no such jump.
    static bool CheckSLGSpecialJump(int jumpId);
    /// Closes the row's `DisableUI`, and opens its `ActiveUI`.
    static void CheckCloseOrShowUIView(int jumpId);
    /// These two do nothing outside the lobby's main view.
    static void openMainPanel(PanelModel panel, const Args& args = {});
    static void OpenShopPanel(int pageId);

    /// Offers to buy energy.
    static void ShowEnergyNoEnoughHandle();
    /// Offers the limited recast-stone pack that the shortage unlocked, if one waits.
    static void RecastStoneNoEnoughHandle();
};

}  // namespace wk
