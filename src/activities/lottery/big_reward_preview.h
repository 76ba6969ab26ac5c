#pragma once

#include <string>

#include "core/log/log.h"
#include "ui/controls/model_rt_item.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// A turntable's big reward as a 3D model, on one of its window's two raw images by the reward row's show type: the
/// wide one (type 2) seen in perspective, the square one (type 4) face on. The preview is made by the first type met;
/// a later type only moves its picture to the other image.
class BigRewardPreview {
public:
    BigRewardPreview(UIElement& owner, std::string wideImage, std::string squareImage)
        : owner_(owner), images_{std::move(wideImage), std::move(squareImage)} {}

    /// Null for a show type without a preview.
    ModelRTItem* SetRtItem(int showType);
    /// A big reward without a model takes the last one's preview away.
    void Hide() const;
    /// Shows the row's model, or takes the preview away for a row without one; a type without a preview is logged.
    template <class Row>
    void ShowModelOf(const Row& row) {
        if (row.ShowModel.empty()) return Hide();
        if (ModelRTItem* preview = SetRtItem(row.ShowType)) {
            preview->Show(row.ShowModel);
        } else {
            Log::LogError("转盘出错提示 + id{0}type{1}model{2}", row.ID, row.ShowType, row.ShowModel);
        }
    }

private:
    UIElement& owner_;
    std::string images_[2];
    Ref<ModelRTItem> rtItem;
};

}  // namespace wk
