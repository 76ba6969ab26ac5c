#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/framework/ui_base.h"

namespace md {
class DefenceData;
class PurityDefenceItemRsp;
}  // namespace md

namespace wk {

/// A piece not worn beside the one worn in its slot, to wear it, enhance it or break it down. Argument: the piece's
/// unique id rather than the pressed cell, which the grid may refill while this window is open.
class ArmorCompareView : public UIWindowBase {
public:
    void OnBtnChange();
    void OnBtnEnhance();
    void OnBtnResolve();
    void SetGuideNode();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    /// The picked piece's slot (`slotId`, the slot of its `itemId`); 0 once it is gone.
    int Slot() const;
    const md::DefenceData* WornPiece() const;
    void ShowSide(const std::string& side, int slot, const md::DefenceData* piece);

    /// The worn and the picked piece (`defenceData1`, `defenceData2`) are read afresh from the armour manager, and
    /// their tiles and blocks (`slotItem1`, `armorAttrisItem_1`; `slotItem2`, `armorAttrisItem_2`) found under each
    /// side, so there are no slot widgets of its own for an OnDestroy to end.
    std::string uniqueId;
};

class EquipSlotItem;

/// One of the enhance window's six slot cells: the slot's tile with the piece worn there, a mark while it is the piece
/// shown, and a red dot while it can be enhanced now.
class ArmorEnhanceViewSlotItem : public ListItem {
public:
    /// A null piece shows the slot without armour.
    void SetData(int slot, const md::DefenceData* piece);
    void SetSelect(bool selected);
    const std::string& UniqId() const { return uniqId; }

    /// Takes the tapped piece's id rather than the tile's armour cell, which the next refresh may give another piece.
    std::function<void(const std::string&)> onClick;

private:
    void OnInit() override;
    void OnClick();

    Ref<EquipSlotItem> slotItem_;
    /// The piece shown (its defenceData), held by its id and read afresh from the armour manager.
    std::string uniqId;
};

/// Raises a worn piece by one quality: what it has now and what it will have, the six worn pieces to pick from, and the
/// cost. Argument: the piece's id; without a worn piece of that id the first worn piece is shown.
class ArmorEnhanceView : public UIWindowBase {
    /// One attribute row of a block: the line now beside the line after the enhancement, or alone at the maximum.
    class AttrsItem {
    public:
        AttrsItem(UIElement& view, std::string path);
        /// Hidden without a next line; the current side is empty where the next quality opens a position.
        void SetCompare(const std::pair<std::string, int>* now, const std::pair<std::string, int>* next);
        /// Hidden without a line.
        void SetMax(const std::pair<std::string, int>* line);

    private:
        static std::string Line(const std::pair<std::string, int>& line);

        UIElement& view_;
        std::string path_;
    };

public:
    void UpdateView();
    /// The piece shown, which is always a worn one; null when nothing is worn.
    const md::DefenceData* UpdateData();
    void UpdateUI(const md::DefenceData& piece);
    void UpdateBtnStatus();
    void OnItemClick(const std::string& uniqueId);
    void OnBtnLeft();
    void OnBtnRight();
    void OnBtnEnhance();
    void OnBtnWashing();
    void OnBtnTips();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override;
    void SetIcon(const md::DefenceData& piece);
    void UpdateQuality(const md::DefenceData& piece, bool isMax);
    void UpdateAct(const md::DefenceData& piece, bool isMax);
    /// The strengthening price, none at the maximum.
    void UpdateCost(const md::DefenceData& piece);
    /// The cells of the six slots, the shown piece's one marked.
    void UpdateArmorItemSlect();
    void Step(int by);

    CellList<ArmorEnhanceViewSlotItem> slots_{this, "win/slots"};
    CellList<> costs_{this, "win/costs"};
    std::vector<AttrsItem> compareAttrs_;
    std::vector<AttrsItem> maxAttrs_;
    /// The one state kept: the shown piece's unique id (`uniqId`), which is also the argument given and passed on to
    /// the washing window. The piece, its item id, slot and place (`defenceData`, `curSelectItemId`, `curSlot`,
    /// `curSelectIndex`) and the worn list (`dataList`) are read afresh from the armour manager, so none goes stale.
    std::string uniqueId_;
};

/// Rolls a worn piece's attributes again, then keeps the roll or the old ones. Argument: the piece, of which only its
/// id is kept.
class ArmorWashingView : public UIWindowBase {
public:
    /// The current attributes, with a placeholder row in the result column for each; nothing rolled is kept.
    void UpdateAttrs();
    /// The current attributes beside the roll of a wash answer, which can then be kept.
    void UpdateAttrs(const md::PurityDefenceItemRsp& reply);
    void UpdateCost();
    void OnBtnWashing();
    void OnBtChange();
    /// Leaving with a roll not kept asks first, as the roll is lost.
    void OnClickCloseBtn();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;
    void OnHide() override;
    void ShowColumns();
    const md::DefenceData* Piece() const;

    CellList<> costs_{this, "win/costs"};
    CellList<> placeholders_{this, "win/placeholders"};
    std::string uniqueId_;
    std::vector<std::pair<std::string, int>> rolled_;
    /// A roll is shown and not yet kept.
    bool isWashing = false;
};

}  // namespace wk
