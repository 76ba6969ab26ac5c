#pragma once

#include "proto/growth/db_skill.pb.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// A lobby skill's icon and name.
class SkillUIItemBase : public UIResBase {
public:
    void SetData(int Id);

    int Id = 0;
};

/// A lobby skill in a grid: icon, level, progress towards the next level's cost, and its lock. It needs no OnDestroy:
/// its baseItem is a widget of its own cell and ends with it.
class SkillUIItem : public ListItem {
public:
    void SetData(int Id);
    /// Whether a tap opens the skill's detail, or tells how to unlock it.
    void SetClickData(bool show) { showDesc = show; }

    /// Opens the skill's detail, or tells how to unlock it.
    void OnClick();

    static bool CheckEnough(int costId, int costNum);
    /// Owned over needed, from 0 to 1.
    static float GetExpProgress(int costId, int costNum);

    bool showDesc = true;
    /// Lights the red dot when the next level is affordable.
    bool showEnoughLvUp = true;
    int Id = 0;
    bool enoughLvUp = false;
    bool isUnlock = false;
    int unlockType = 0;
    int unlockLv = 0;
    md::SkillBaseData data;

private:
    void OnInit() override;
    void ShowLevel();
    void ShowLock();

    Child<SkillUIItemBase> baseItem{this, "root/SkillUIItemBase"};
};

}  // namespace wk
