#pragma once

#include <map>

#include "ui/framework/ui_base.h"
#include "ui/widgets/snap_carousel_view.h"

namespace wk {

class ListView;

/// A role's card in the carousel: its figure, name and introduction.
class RoleSelectRoleItem : public UIResBase {
public:
    void SetData(int roleId);

private:
    int roleId_ = 0;
};

/// A role's head in the strip below the carousel, marked while it is the selected one.
class RoleSelectHeadItem : public UIResBase {
public:
    void SetData(int roleId, bool selected);

private:
    int roleId_ = 0;
};

/// Every role of the table in a carousel whose middle card is the selection, with a strip of their heads below.
class RoleSelectView : public SnapCarouselView {
public:
    RoleSelectView() : SnapCarouselView(kScaleChangeMin, kScaleChangeMax, kAutoCenterSpeed) {}

    void OnAvatarUseChange();
    void HeadListViewUpdateFunc(int index, const Ref<Node>& cell);
    void OnBtnUseClick();
    void SendChangeAvatarReq();

private:
    static constexpr float kScaleChangeMin = 0.9f;
    static constexpr float kScaleChangeMax = 1.1f;
    static constexpr float kAutoCenterSpeed = 0.3f;

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnRefresh() override;
    /// The widgets on each card and head cell stand for the `roleItemsDic` and `headItemsDic` of wrappers by position.
    void SetCard(const Ref<Node>& cell, int roleId) override;
    void RefreshSelectUI() override;
    void OnSelectedRaised(int index) const override;
    void OnSelectionMoved(int index) const override;

    Child<ListView> mHeadListView{this, "HeadScrollView"};
};

}  // namespace wk
