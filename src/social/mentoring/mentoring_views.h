#pragma once

#include <optional>

#include "social/mentoring/mentoring_manager.h"
#include "ui/framework/ui_base.h"
#include "ui/widgets/head_item.h"

namespace wk {

/// What each side of mentoring needs and gains; the button registers the player as a master.
class MentoringInstructionView : public UIWindowBase {
    void OnLoadComplete() override;
    void ShowTexts();
    void OnFinish();
    void FinishApprenticeship();
    void OnFinished();
    void BecomeMasterAtOnce();
    void OnBecameMaster();

    bool HasMaster = false;
};

/// One player of a mentoring list; the part shown, and so the buttons, follow the row's kind.
class MentoringBaseItem : public ListItem {
public:
    void SetItemData(const MentoringBaseItemData& row);
    /// A bare record, as the group lists it: no row, so the buttons do nothing.
    void SetItemDataWithRelationItem(const md::RelationItem* record);

private:
    void OnInit() override;
    void ShowRole(const md::RoleInfo& role);
    void ShowStatus(const md::UserStatus& status);
    /// Runs the request with the row's uid alone, when there is a row.
    void ForRow(void (*request)(const Uids& uids)) const;

    Child<HeadItem> headItem{this, "HeadItem"};
    std::optional<MentoringBaseItemData> itemBaseData;
};

/// The applications received, each agreed to or refused, or all refused at once.
class MentoringRequestView : public UIWindowBase {
    void OnLoadComplete() override;
    void OnShow() override;
    void RefreshUI();
    void OnRejectAll();

    CellList<MentoringBaseItem> rankScroll{this, "win/rankListContent/rankScroll", "MentoringBaseItem"};
};

}  // namespace wk
