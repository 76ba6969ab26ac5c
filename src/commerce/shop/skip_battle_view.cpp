#include "commerce/shop/skip_battle_view.h"

#include "core/format.h"

namespace wk {

void SkipBattleView::OnInit(const Args& args) {
    onClickSkip = args.GetOr<Action>(0);
    onClickBattle = args.GetOr<Action>(1);
    level = args.GetOr<int>(2);
}

// Its initViewVar: the nodes are found by path where they are bound. The dialog frame is the template's "panel"; bG
// and desc are the template's art and text, never written.
void SkipBattleView::OnLoadComplete() {
    BindClick("btnMask", &SkipBattleView::CloseSelf);
    BindClick("Win/closeBtn", &SkipBattleView::CloseSelf);
    BindClick("Win/BtnBattle", &SkipBattleView::OnBtnBattle);  // its btnBattle
    BindClick("Win/BtnSkip", &SkipBattleView::OnBtnSkip);      // its btnSkip
}

void SkipBattleView::OnShow() { SetText("Win/title", Format("第{0}关", level)); }

void SkipBattleView::OnBtnBattle() {
    // The actions hold what they need: this window is gone when they run.
    const Action fight = onClickBattle;
    CloseSelf();
    if (fight) fight();
}

void SkipBattleView::OnBtnSkip() {
    const Action skip = onClickSkip;
    CloseSelf();
    if (skip) skip();
}

}  // namespace wk
