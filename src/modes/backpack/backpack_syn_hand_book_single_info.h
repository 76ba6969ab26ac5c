#pragma once

#include <vector>

#include "ui/framework/ui_base.h"

namespace wk::Configs {
struct BackpackGoodsItem;
struct BackpackGoodsLevelItem;
}  // namespace wk::Configs

namespace wk {

/// One bag goods: its icon, name and level, its shape in the bag, its skill's attributes and what each level does.
class BackpackSynHandBookSingleInfo : public UIWindowBase {
public:
    class BpsSkillDetailDescItem;
    class BspSkillDetailAttriItem;

private:
    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnRefresh() override;

    void ShowNameAndIcon();
    void ShowSkillGoods();
    void ShowSpecialGoods();
    void ShowShape();
    /// Lines for these rows, reusing those of an earlier showing; the spare ones are hidden.
    std::vector<Ref<BpsSkillDetailDescItem>> LinesFor(size_t count);

    /// The goods shown; its `GoodsID` is the goodsId that the level rows are read by.
    const Configs::BackpackGoodsItem* curData = nullptr;
    int curLevel = 0;
    int skillBaseId = 0;
    std::vector<Ref<BpsSkillDetailDescItem>> descItems;
};

}  // namespace wk
