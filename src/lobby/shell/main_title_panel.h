#pragma once

#include "lobby/shell/coin_bar.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/head_item.h"

namespace wk {

/// The strip with the player's avatar, name, level and currencies. Any window can open one as a panel.
class MainTitlePanel : public UIPanel {
public:
    void RefershCoinBar(EFuncType function);
    /// An empty list changes nothing.
    void RefershCoinBar(const CurrencyList& currencies);
    /// Redraws whichever the bar follows, the function or the list.
    void RefershNowCoinBar();
    /// The player's name, uid, level and avatar.
    void RefershUI();

private:
    void OnLoadComplete() override;
    void OnRefresh() override { RefershUI(); }
    void ShowDevelopmentAids();
    static void OnClickHeadItem();

    /// The avatar, which is also the button that opens the profile (rectHead).
    Child<HeadItem> headItem{this, "Top/HeadItem"};
    Child<CoinBar> mCoinBar{this, "Top/CoinBar"};
    /// The list a feature last put on the bar; empty while the bar follows a function.
    CurrencyList currencyList;
};

/// The lobby's own title bar, above its main view.
class MainTitleView : public UIWindowBase {
private:
    void OnInit(const Args&) override { group = WindowGroup::Top; }
    void OnLoadComplete() override { WaitFor(OpenPanel(PanelModel::MainTitlePanel)); }
};

}  // namespace wk
