#pragma once

#include <vector>

#include "growth/skills/skill_ui_item.h"
#include "ui/controls/model_rt_item.h"
#include "ui/framework/cell_list.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// The lobby's skill tab: every lobby skill, the critical-damage bonus they add up to, the guard on duty, and the ways
/// into quick study, guards, active skills, the collection and the artifacts.
class SkillPanel : public UIPanel {
private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnHide() override;
    void OnUpdate() override;
    // No OnDestroy: the listeners, the dot markers, the cells (its itemsDic) and the model preview end with the panel.

    void RefreshAll();
    void RefreshButtons();
    void RegisterGuideNodes();
    void ShowGuardModel();
    void AttachStarEffect(const Ref<Node>& model, int guardId);
    Task<> LoadStarEffect(std::string path, Ref<Node> parent, int guardId);

    std::vector<int> ids;
    /// The skill grid; it keeps one cell wrapper a shown index (its itemsDic).
    CellList<SkillUIItem> mListView{this, "Win/Bot/Scroll View", "SkillUIItem"};
    /// The model preview; it hears the drags on imgModel itself (no imgModelListener).
    Child<ModelRTItem> rtItem{this, "Win/imgModel"};
    std::string curStarFxPath;
    Ref<Node> curStarFx;
};

}  // namespace wk
