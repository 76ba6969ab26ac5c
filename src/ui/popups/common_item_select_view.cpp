#include "ui/popups/common_item_select_view.h"

#include "config/tables/item_config.h"
#include "core/item/prop_helper.h"
#include "core/text/text_utils.h"
#include "ui/ui_ports.h"

namespace wk {

void CommonItemSelectView::OnInit(const Args& args) {
    // A re-open without arguments keeps the box it shows, or its confirm would use a box of no id.
    if (args.empty()) return;
    // Optional, each of them: an id may also come as text, and a value of another type reads as missing. A flag left
    // out is false, whatever an earlier opener said: the box is then not known to be the player's.
    boxItemId = args.GetInt(0);
    isFromBackPack = args.GetOr(1, false);
    isFromCommonRewardView = args.GetOr(2, false);
}

void CommonItemSelectView::OnLoadComplete() {
    BindClick("btnMask", &CommonItemSelectView::CloseSelf);
    BindClick("Win/Bottom/btnClose", &CommonItemSelectView::CloseSelf);
    BindClick("Win/Bottom/btnSure", &CommonItemSelectView::OnSureBtn);
    // The preview button only says that the choices are browsed, so a tap on it does nothing (no `OnPreviewBtn`).
    propItem->SetEffectActive(false);
    propItem->SetClickData(false);
}

// At every refresh rather than only at the show step, so a re-open while shown shows the box it names at once.
void CommonItemSelectView::OnRefresh() {
    // Without a box the window keeps what it shows: its buttons too.
    if (boxItemId < 1) return;
    const auto* box = Configs::ItemConfig().Find(boxItemId);
    const auto choices = box ? PropHelper::GetPropBaseDatasWithCfgs(box->UseRewardItem) : std::vector<PropDataBase>();
    // The title names the box even when it offers nothing to choose, so a re-open on such a box keeps no other name.
    if (box) SetText("Win/Top/title/titleTxt", box->Name);
    // A box with nothing to choose would send a choice of nothing.
    // Either way in, the box is the player's own; otherwise the choices are only browsed.
    const bool isOwned = isFromBackPack || isFromCommonRewardView;
    SetActive("Win/Bottom/btnSure", isOwned && !choices.empty());
    SetActive("Win/Bottom/btnPreview", !isOwned);
    // Each cell is a `RewardSelectItem`: its `Init` finds "PropItem" and "selectImg", its `SetData` fills them, and
    // its `OnDestroy` comes with the list's.
    cells_.Show(choices, [this](ListItem& cell, const PropDataBase& choice) {
        const Ref<PropItem> item = cell.GetWidget<PropItem>("PropItem");
        item->SetEffectActive(false);
        // The cell's `rectSelectImg`. Choices of one item are marked together at the show as after a tap, so a box
        // that lists an item twice never shows one of them chosen and the other not.
        cell.SetActive("selectImg", choice.propID == itemId);
        // A choice without an item is drawn empty and cannot be picked, or the confirm would send item 0.
        if (choice.propID <= 0) {
            item->SetData(0, 0);
            item->SetClickData(false);
            return;
        }
        item->SetData(choice.propID, choice.count);
        // The cell's `SetClickCallBack`: its `mClickHandler` selects it.
        item->SetClickData(false, {this, [this, choice] { OnClickItem(choice); }});
    });
    // A box with no choices clears the top card, which would else show the last box's choice.
    OnClickItem(choices.empty() ? PropDataBase(0, 0) : choices.front());
}

void CommonItemSelectView::OnClickItem(const PropDataBase& choice) {
    itemId = choice.propID;
    cells_.Refresh();
    UpdateView(choice);
}

void CommonItemSelectView::UpdateView(const PropDataBase& choice) {
    propItem->SetData(choice.propID, choice.count);
    const PropData prop = PropHelper::FindPropData(choice.propID).value_or(PropData());
    // A chip is known by what it does (its `GetChipDesc`). Its description, like an empty one, is cleared rather than
    // left over from the choice before, which would then read as this one's.
    const bool isChip = prop.propType == PropType::Chip;
    SetText("Win/Top/nameTxt", isChip ? prop.propDesc : prop.propName);
    SetText("Win/Top/itemTextTips", isChip ? "" : Utils::ChangeStrCode(prop.propDesc));
}

// No `OnDestroy` of its own: the large cell and the cells end with the window, and the flags with the view.

void CommonItemSelectView::OnSureBtn() {
    CloseSelf();
    // `LobbyGiftBaglManager::GetUseItemSelectRewardReq`, one of the choice; the reply shows the rewards.
    ports::UseSelectBox(boxItemId, itemId);
}

}  // namespace wk
