#pragma once

#include <string>
#include <vector>

#include "growth/artifacts/artifact_item_data.h"
#include "growth/artifacts/artifact_skill_buff_views.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/stars_item.h"

namespace wk {

/// One star of a strip, with the burst it plays when it is gained. Its Init is the star's; the burst and the old
/// background are found by path when played.
class ArtifactLvUpStar : public StarsItem::StarItem {
public:
    void PlayEffect() const;
    void StopEffect() const;
};

/// Ten stars of an artifact in the colour of their tier of ten (`<Include src=".../ArtifactStars">`).
class ArtifactStarsComp : public UIResBase {
public:
    /// The summary: the stars of the current tier lit, the others showing the tier below.
    void SetDataWithAutoChangeColor(int nowStar, int maxStar, int total);

protected:
    void Draw(int total, int lit, int next, const std::string& star, const std::string& background);

    CellList<ArtifactLvUpStar> stars_{this, "rectRoot", "item"};

private:
    /// The summary's row shows once its star sprite has come; a sprite that never comes leaves it hidden.
    Task<> ShowWhenLoaded(int total, int lit, std::string star, std::string background);

    /// Only the latest drawing shows: one number in place of the `taskIds`.
    int request_ = 0;
};

/// The strip of the transformation and star-up pages: the next star blinks and the star just gained bursts.
class ArtifactLvUpStarComp : public ArtifactStarsComp {
public:
    /// The star-up page; another artifact than the last one stops the bursts still playing.
    void SetData(const ArtifactItemData& data);
    /// Before the transformation: ten plain, unlit stars.
    void SetLockState(const ArtifactItemData* data);
    /// The burst of the star just gained, on its place among the ten.
    void PlayEffect(int star);
    void StopAllEffect();

private:
    /// Draws the artifact's star; it takes the artifact, as the cap at its MaxStar comes from it too.
    void RefreshStar(const ArtifactItemData& data);
    /// The preview of the next slot, shown with an artifact to preview.
    void ShowSlotPreview(const ArtifactItemData* data);

    Child<ArtifactSkillBuffItem> item{this, "rectSkillBuffItem"};
    int artifactId = 0;
};

/// Plays an effect that the template keeps under `path`; one that is missing is passed over.
void PlayEffectOf(const UIElement& owner, std::string_view path);
void StopEffectOf(const UIElement& owner, std::string_view path);

/// An artifact's icon, name and level. It keeps no `artifactItemData`: what it shows is drawn at each fill.
class ArtifactSingleBaseItem : public ListItem {
public:
    void SetData(const ArtifactItemData* data, int index);
    void SetIconColor(Color color) { SetColor("artifactIcon", color); }
    void SetLvShow(bool show) { SetActive("bot/levText", show); }
    /// An empty path leaves the icon as it is.
    void RefreshArtifactIcon(const std::string& path);
};

/// A cell of the artifact list.
class ArtifactSingleItem : public ListItem {
public:
    void SetData(const ArtifactItemData* data, int index);
    void RereshLockText();
    void OnBtnSingleItem() const;

private:
    /// The card is held, not derived from: its nodes sit under the cell's button, not at the cell's root.
    Child<ArtifactSingleBaseItem> artifactItem{this, "btnSingleItem/content/ArtifactSingleBaseItem"};
    Child<ArtifactStarsComp> unlockedStarsItem{this, "btnSingleItem/starNode/rectUnlockedStarsRoot"};
    /// The id of the artifact shown, looked up afresh at a press.
    int artifactItemData = 0;
};

/// One line of the bonus summary; the line is drawn at once, so it is kept nowhere (no `data`), and its index is
/// the list's.
class ArtifactConditionDescItem : public ListItem {
public:
    void SetItemData(const std::string& line) { SetText("message", line); }
};

/// Every artifact in a grid; an unlocked one opens its upgrade window.
class ArtifactMainView : public UIWindowBase {
public:
    void OnBtnAttrs();
    void OnBtnInfo();
    void UpdateView();
    void RefreshArtifactItemList();
    static void OnGetItemByIndex(ArtifactSingleItem& cell, ArtifactItemData* data);

private:
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;

    /// Each cell filled by OnGetItemByIndex (the list's InitArtifactItemList).
    CellList<ArtifactSingleItem> artifactList_{this, "Win/artifactList"};
    std::vector<ArtifactItemData*> dataList;
};

/// What all the player's artifacts give together.
class ArtifactConditionTipView : public UIWindowBase {
public:
    void RefreshPanel();
    void RefreshDescList();
    static void OnGetItemByIndex(ArtifactConditionDescItem& cell, const std::string& line);

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    CellList<ArtifactConditionDescItem> descList_{this, "content/win/descList"};
    std::vector<std::string> conditionDesList;
};

/// One artifact's level bonuses, star bonuses and skill-buff slots. Argument: its `ArtifactItemData*`.
class ArtifactDetailView : public UIWindowBase {
public:
    void RefreshAllUI();
    /// One line widget per text; lines beyond them are hidden. The list holds its line template and root, and fills
    /// each line with its text, so only the lines and their texts are passed.
    static void InsItems(CellList<>& lines, const std::vector<std::string>& texts);
    void OnBtnMaskClick();
    void OnBtnCloseClick();

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    std::string SlotLine(int slot) const;

    Child<ArtifactSingleBaseItem> artifactItem{this, "Win/ArtifactSingleBaseItem"};
    CellList<> lvAddTexts{this, "Win/rectAttrsItem/rectLvAttriScrollView/Viewport/rectLvAddAttrs", "textLvAddItem"};
    CellList<> starAddTexts{this, "Win/rectAttrsItem/rectStarAttriScrollView/Viewport/rectStarAddAttrs",
                            "textStarAddItem"};
    CellList<> skillAddTexts{this, "Win/rectAttrsItem/bottom/rectSkillAddAttrs", "textSkillAddItem"};
    const ArtifactItemData* artifactData = nullptr;
};

}  // namespace wk
