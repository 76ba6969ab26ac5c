#pragma once

#include <array>
#include <vector>

#include "growth/guns/single_gun_item.h"
#include "growth/skills/skill_preview_item.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk::Configs {
struct NewWeaponCollectionItem;
}

namespace wk {

/// One row of the catalogue: a gun type or a quality, and its guns, dimmed where never owned. Its steps take the
/// row's group, from which each reads its part; the list hands no index, which no step would use.
class SingleGunIllustrationItem : public ListItem {
public:
    void SetItemData(const GunIllustrationItemData& data);
    void RefreshGunNameTitleBg(const GunIllustrationItemData& data);
    void RefreshRankTitle(const GunIllustrationItemData& data);
    void RefreshGunItem(const GunIllustrationItemData& data);

private:
    /// The list reuses, hides and clones its cards, which is what HideAllGunItem and CreateGunItemView do; the cards
    /// end with the row, so it has no OnDestroy of its own.
    CellList<SingleGunItem> itemViewList_{this, "itemContent", "SingleGunItem"};
};

/// The catalogue of every gun, grouped by type or by quality.
class GunIllustrationPanel : public UIPanel {
    using GunRankType = LobbyGunEnum::GunRankType;

public:
    void RefreshPanel();
    void RefreshGunIllustrationList();
    static void OnGetIllustrationItemByIndex(SingleGunIllustrationItem& row, const GunIllustrationItemData& group);
    void RefreshSelectTypeBtn();
    void OnClickInfoBtn();
    void OnClickSiftTypeBtn(GunRankType rankType);

private:
    void OnLoadComplete() override;
    void OnShow() override { RefreshPanel(); }

    CellList<SingleGunIllustrationItem> gunItemList_{this, "gunItemList", "SingleGunIllustrationItem"};
    /// The rows shown, one per group.
    std::vector<GunIllustrationItemData> rankItemList;
    GunRankType curRankType = GunRankType::GunType;
};

/// One level of the collection skill: what it gives, the score that unlocks it, masked until then.
class GunCollectionSkillDescItem : public ListItem {
public:
    using LinkCallback = Delegate<const std::vector<std::string>&>;

    /// Once, when the row is cloned: a tapped link of the description goes to `linkCallback`.
    void Init(LinkCallback linkCallback);
    bool IsInited() const { return static_cast<bool>(onClickLinks); }
    void SetData(const Configs::NewWeaponCollectionItem* row);

private:
    LinkCallback onClickLinks;
};

/// The collection score and the levels of the collection skill; a linked battle skill opens its preview.
class GunCollectionPanel : public UIPanel {
public:
    void RefreshPanel();
    void RefreshNowCollectionText(int collectVal);
    /// The levels' rows.
    void RefreshOthers();
    void OnClickInfoBtn();
    void OnClickLinks(const std::vector<std::string>& parts);

private:
    void OnLoadComplete() override;
    void OnShow() override { RefreshPanel(); }

    Child<SkillPreviewItem> skillPreviewItem{this, "rectSkillPreview"};
    /// Clones of the row template in the scroll view's itemRoot.
    CellList<GunCollectionSkillDescItem> descItems_{this, "skillScrollView", "GunCollectionSkillDescItem"};
};

/// The catalogue and the collection as two pages, with the collection's totals. Argument: the page to start on.
class GunWeaponaryView : public UIWindowBase {
public:
    void RefreshPanel();
    /// The title bar and the current page, the others hidden.
    void RefreshSubPanel();
    void RefreshBtnSelectBg(const Binding& tab);
    void RefreshTotalCollectionValText();
    void RefreshTotalCollectionAttackValText();
    void OnClickIllustrationTab() { OnClickTab(PanelModel::GunIllustrationPanel); }
    void OnClickCollectionTab() { OnClickTab(PanelModel::GunCollectionPanel); }

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    Task<> FetchAndRefresh();
    void OnClickTab(PanelModel page);

    PanelModel curPanelModel = PanelModel::GunIllustrationPanel;
    Child<> btnIllustration{this, "Tabs/btnIllustration"};
    Child<> btnCollection{this, "Tabs/btnCollection"};
    const std::array<const Binding*, 2> buttonList{&btnIllustration, &btnCollection};
};

}  // namespace wk
