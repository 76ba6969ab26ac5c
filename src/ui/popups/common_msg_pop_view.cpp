#include "ui/popups/common_msg_pop_view.h"

#include "core/text/text_utils.h"
#include "engine/platform/platform.h"
#include "engine/ui/toggle.h"
#include "proto/common/db_reward.pb.h"
#include "ui/controls/text_link_helper.h"
#include "ui/ui_ports.h"

namespace wk {

void CommonMsgPopView::OnInit(const Args& args) {
    // A missing or null text fails the init before the actions are read: a question that lost its text must not run
    // what came with it.
    msgStr = args.Get<std::string>(0);
    onSure = args.size() > 1 ? args.GetNullable<Action>(1) : Action();
    onCancle = args.size() > 2 ? args.GetNullable<Action>(2) : Action();
    // The optional records are read in turn: a wrong one is logged, and those after it keep their defaults.
    Guarded([&] {
        if (args.size() > 3) toggleData_ = args.GetNullable<CommonMsgPopViewToggleData>(3);
        if (args.size() > 4) buttons_ = args.GetNullable<CommonMsgPopViewTipsData>(4);
        if (args.size() > 5) isLiveBag = args.GetNullable<bool>(5);
    });
    if (buttons_.isTopmost) sortingLayer = WindowSortingLayer::Sys;
}

void CommonMsgPopView::OnLoadComplete() {
    Listen(kFuDaiSucc, &CommonMsgPopView::CloseSelf);
    BindClick("Win/hor/btnSure", [this] { Leave(onSure); });
    BindClick("Win/hor/btnCancle", [this] { Leave(onCancle); });
    BindClick("Win/btnClose", [this] { Leave({}); });
    BindClick("Win/hor/btnSure2", [this] { onSure(); });
}

// The show step (`OnShow`). Every label draws in the one system font, so the message needs no font of its own.
void CommonMsgPopView::OnRefresh() {
    SetText("Win/textMsg", msgStr);
    const bool hasLink = ShowLink();
    SetActive("Win/hor/btnCancle", onCancle && !hasLink);
    SetActive("Win/hor/btnSure", !isLiveBag && !hasLink);
    SetActive("Win/hor/btnSure2", isLiveBag);
    // A link takes the sure and cancel buttons' place; the caller that wants a way out asks for the close button.
    SetActive("Win/btnClose", buttons_.isOnClose);
    // The labels `_sureText`, `_cancelText` and `_txtToggle` are reached by their paths.
    SetText("Win/hor/btnSure/sureText", buttons_.sureText);
    SetText("Win/hor/btnCancle/cancelText", buttons_.cancelText);
    // Without a label the box would ask the player nothing, whatever the template shows.
    SetActive("Win/Toggle", !toggleData_.toggleTextStr.empty());
    SetText("Win/Toggle/Label", toggleData_.toggleTextStr);
}

bool CommonMsgPopView::ShowLink() {
    const size_t start = msgStr.find("<link");
    const size_t end = msgStr.find("</link>", start);
    // A malformed link shows as plain text, with its buttons, rather than as a dialog without a way out.
    if (end == std::string::npos) return false;
    const std::vector<std::string> pieces = MyUtils::Split(msgStr.substr(start, end - start), "|");
    if (pieces.size() < 2) return false;

    // Without a second bar, the piece runs on through the end of the tag.
    const std::string address = pieces[1].substr(0, pieces[1].find_first_of("\">"));
    // An empty address would match between every two characters.
    const std::string shown = address.empty() ? msgStr : MyUtils::ReplaceAll(msgStr, address, "");
    SetText("Win/textMsg", MyUtils::ReplaceAll(shown, "|", ""));
    Get("Win/textMsg")->GetOrAddComponent<TextLinkHelper>()->callback = [address] {
        // The text may come from a server, so nothing but a web page is opened.
        if (MyUtils::PathIsRemoteUrl(address)) Platform::OpenUrl(address);
    };
    return true;
}

void CommonMsgPopView::Leave(const Action& choice) {
    const bool ticked = Get<Toggle>("Win/Toggle")->IsOn();  // the box, `_toggle`
    choice();
    toggleData_.onToggle(ticked);
    CloseSelf();
}

void CommonMsgPopView::OnDestroy() {
    // The pop-up queue's `PopPipelineSystem::onCtrlComplete` for `INTERSTITIAL_POP_BEHAVIOR_LIVEBAG`, not forced.
    if (isLiveBag) ports::CompleteLiveBagStep();
}

void CommonMsgPopWithIconView::OnInit(const Args& args) {
    // Found, not required: without a cost the slot stays as the template has it, and the question can still be
    // answered with the actions that came with it.
    if (const auto* cost = args.Find<md::Reward>(0))
        rewardItem.emplace(static_cast<int>(cost->itemid()), cost->quantity());
    onSure = args.GetOr<Action>(1);
    onCancle = args.GetOr<Action>(2);
}

void CommonMsgPopWithIconView::OnLoadComplete() {
    BindClick("Win/hor/btnSure", [this] { Leave(onSure); });
    BindClick("Win/hor/btnCancle", [this] { Leave(onCancle); });
}

// The show step (`OnShow`). There is no `OnDestroy`: the actions go with the view.
void CommonMsgPopWithIconView::OnRefresh() {
    if (!rewardItem) return;
    _costItem1->RefreshCost(rewardItem->propID, rewardItem->count);
    _costItem1->SetActive(true);
}

void CommonMsgPopWithIconView::Leave(const Action& choice) {
    choice();
    CloseSelf();
}

}  // namespace wk
