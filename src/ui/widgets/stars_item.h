#pragma once

#include <string>
#include <vector>

#include "engine/task/task.h"
#include "ui/framework/cell_list.h"

namespace wk {

/// A row of stars (`<StarsItem>`).
class StarsItem : public UIResBase {
public:
    /// Whether an unlit slot shows its grey background.
    enum class EStarsType { Normal = 0, WithGrayBottom = 1 };

    /// One slot of a row: a background "Image" (the `imgBottom`) under a star "imgStar".
    class StarItem : public ListItem {
    public:
        void SetStarsType(EStarsType type) { starType = type; }
        /// The star shows when lit; a grey-bottomed slot shows its background exactly when unlit.
        void SetStarShow(bool lit);
        /// The star fades to half and back for as long as this is on; off leaves it opaque white. The tween is kept on
        /// the star itself, in place of a `fadeTweener` field.
        void ShowPreviewAnim(bool on);

    private:
        EStarsType starType = EStarsType::Normal;
    };

    /// Lights `num` stars of an icon set. With a `totalNum`, grey slots fill the row up to it. The row shows once the
    /// set's sprite has come; a later call overrides one still waiting.
    void SetData(int iconIndex, int num, int totalNum = 0);
    /// Paths below the texture folder. The row is drawn again, without grey slots.
    void ChangeIconPathList(std::vector<std::string> paths);

    /// Whether the first unlit star blinks.
    bool isPreview = false;

private:
    Task<> ShowWhenLoaded(std::string icon, int num, int count, int request);

    /// Copies of the hidden template "item" (the `starTemplate`) below "rectRoot".
    CellList<StarItem> starItems{this, "rectRoot", "item"};
    std::vector<std::string> starIconPathList{"Common/wuqi_xingjie01_img.png", "Common/wuqi_xingjie02_img.png",
                                              "Common/wuqi_xingjie03_img.png", "Common/wuqi_xingjie04_img.png",
                                              "Common/wuqi_xingjie05_img.png"};
    int starIconIndex = 0;
    int normalNum = 0;
    int request_ = 0;
};

}  // namespace wk
