#pragma once

#include <string>
#include <vector>

#include "growth/artifacts/artifact_item_data.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Ten stars of an artifact in the colour of their tier of ten (`<Include src=".../ArtifactStars">`).
class ArtifactStarsComp : public UIResBase {
public:
    /// The summary: the stars of the current tier lit, the others showing the tier below.
    void SetDataWithAutoChangeColor(int nowStar, int maxStar, int total);
    /// The star-up strip: the stars of the current tier lit and the next one blinking.
    void RefreshStar(const ArtifactItemData& artifact);
    /// Before the transformation: ten plain, unlit stars.
    void SetLockState();

private:
    void Draw(int total, int lit, int next, const std::string& star, const std::string& background);

    CellList<> stars_{this, "rectRoot", "item"};
};

/// An artifact's icon, name and level.
class ArtifactSingleBaseItem : public ListItem {
public:
    void SetData(const ArtifactItemData* data, int index);
    void SetIconColor(Color color) { SetColor("artifactIcon", color); }
    void SetLvShow(bool show) { SetActive("bot/levText", show); }
};

/// A cell of the artifact list.
class ArtifactSingleItem : public ListItem {
public:
    void SetData(const ArtifactItemData* data, int index);

private:
    void OnBtnSingleItem() const;

    Child<ArtifactSingleBaseItem> base_{this, "btnSingleItem/content/ArtifactSingleBaseItem"};
    Child<ArtifactStarsComp> unlockedStarsItem_{this, "btnSingleItem/starNode/rectUnlockedStarsRoot"};
    int artifactId_ = 0;
};

/// One line of the bonus summary.
class ArtifactConditionDescItem : public ListItem {
public:
    void SetItemData(const std::string& line) { SetText("message", line); }
};

/// Every artifact in a grid; an unlocked one opens its upgrade window.
class ArtifactMainView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    void UpdateView();

    CellList<ArtifactSingleItem> artifactList_{this, "Win/artifactList"};
};

/// What all the player's artifacts give together.
class ArtifactConditionTipView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;

    CellList<ArtifactConditionDescItem> descList_{this, "content/win/descList"};
    std::vector<std::string> conditionDesList;
};

/// One artifact's level bonuses, star bonuses and skill-buff slots. Argument: its `ArtifactItemData*`.
class ArtifactDetailView : public UIWindowBase {
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshAllUI();
    std::string SlotLine(int slot) const;

    Child<ArtifactSingleBaseItem> artifactItem_{this, "Win/ArtifactSingleBaseItem"};
    CellList<> lvAddTexts_{this, "Win/rectAttrsItem/rectLvAttriScrollView/Viewport/rectLvAddAttrs", "textLvAddItem"};
    CellList<> starAddTexts_{this, "Win/rectAttrsItem/rectStarAttriScrollView/Viewport/rectStarAddAttrs",
                             "textStarAddItem"};
    CellList<> skillAddTexts_{this, "Win/rectAttrsItem/bottom/rectSkillAddAttrs", "textSkillAddItem"};
    const ArtifactItemData* artifactData = nullptr;
};

}  // namespace wk
