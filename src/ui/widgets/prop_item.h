#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/item/prop_data.h"
#include "engine/tween/tween.h"
#include "ui/framework/ui_element.h"

namespace wk {

/// The frame of an item cell of a quality.
inline std::string QualityFramePath(int quality) {
    return UITexture("Common/pingzhidi_common_" + std::to_string(quality) + ".png");
}

/// What a tap on a `PropItem` of the item shows, for a tap on a cell of another kind: the window of the item's own
/// kind, or its tip at `tipPos`.
void ShowItemDesc(int itemId, Vec3 tipPos);

/// Which of a cell's images are cut to its rectangle.
enum class EPropItemMaskType { None, Custom, All };

/// Any item as a square cell (`<PropItem>`): frame, icon, count, tag, corner mark and glow. A tap describes the item.
/// A template that carries the cell as a component (a `MonoPropItem` on `UIResMonoBase`) binds it like any other cell.
class PropItem : public ListItem {
public:
    /// The image slots. The view's resources let each image's latest load win, so no `taskIdsDic` is kept here.
    enum class EImgResType { Frame, Icon, Tag, DebrisCorner };

    /// A count of 0 shows none. The name shows only after `SetTextNameIsShow`.
    void SetData(int itemId, int num = 0, const std::string& itemName = {});
    void SetItemData(const PropData& data) { SetData(data.propID, data.count, data.propName); }
    /// `onClick` runs after every tap, whether or not that shows the description.
    void SetClickData(bool showDesc, Delegate<PropItem&> onClick = {});
    void ShowPropItemDesc();
    virtual void OnClick();

    int ItemId() const { return itemId_; }
    int ItemNum() const { return itemNum_; }
    int Quality() const { return quality_; }

    void SetFrameImg(int quality);
    void SetFrameImg(std::string path);
    /// For the frames that follow.
    void SetImgFrameVisible(bool visible) { isShowImgFrame = visible; }
    void SetIconImg(std::string path);
    void SetTagShow(bool show, std::string text = {}, std::string imagePath = {});
    /// An empty path is the common ribbon.
    void SetTagImg(std::string path);
    /// By `SubscriptType` row; without one the mark is hidden.
    void SetCornerImg(int subscriptType);
    /// Shows a lifetime in days, given in seconds or in days, until the next `SetData`; nothing for none.
    void SetTtlIsShow(int64_t ttl, bool inSeconds);
    void SetTextNameIsShow(bool show);
    using UIResBase::SetActive;
    /// Acts while the cell's object stands: `OnDestroy` destroys it, and an owner may still hold the cell.
    void SetActive(bool active) const {
        if (Node* node = GetNode().Get()) node->SetActive(active);
    }
    void SetNumText(std::string text) { SetText(count_, std::move(text)); }
    /// Fixes the size of the count's type.
    void SetContentSize(int fontSize);
    /// `masked` counts for the `Custom` type alone.
    void SetMaskType(EPropItemMaskType type, const std::vector<EImgResType>& masked = {});
    /// Moves the images between the mask and the cell's root, as the mask type asks.
    void RefreshMaskSet();

    /// An empty path is the common reward glow.
    void SetEffect(bool show, const std::string& effectPath = {});
    void SetEffectScale(float scale);
    /// For the glows that follow.
    void SetEffectActive(bool active) { isEffectOpen = active; }
    /// The pop of a reward that an advert has just doubled. Cells coming into view have no `PlayShowAnim`: they do not
    /// move.
    void PlayAfterADShowAnim();
    void SetIsFromBackPack(bool fromBackPack) { isFromBackPack = fromBackPack; }
    void SetIsFromCommonRewardView(bool fromRewardView) { isFromCommonRewardView = fromRewardView; }

    bool isEffectOpen = true;
    /// Where the cell stands, which decides whether a box can be opened from its tip.
    bool isFromBackPack = false;
    bool isFromCommonRewardView = false;

protected:
    /// Binds the template (the cell's `Init`); the cell's node is its `gameObject`, `transform` and `rectTransform`,
    /// its `btn`, and `ResComp()` the owning view's `resComp`.
    void OnInit() override;
    void OnDestroy() override;

private:
    // Held as nodes, since a mask moves them.
    Child<> frame_{this, "Root/imgFrame"};
    Child<> icon_{this, "Root/imgIcon"};
    Child<> tag_{this, "Root/rectTag"};  // its image is the `imgTag`
    Child<> tagText_{this, "Root/rectTag/textTag"};
    Child<> count_{this, "Root/textNum"};
    Child<> tipPos_{this, "Root/tipPos"};

    int itemId_ = 0;
    int itemNum_ = 0;
    int quality_ = 0;
    std::string desc_;
    bool showDesc_ = true;
    bool isShowImgFrame = true;
    Delegate<PropItem&> onClick_;
    EPropItemMaskType maskType_ = EPropItemMaskType::None;
    std::vector<EImgResType> maskItems;
    std::shared_ptr<UIEffectItem> effectItem;
    /// The scale the cell had when it was first bound, around which the advert pop plays.
    std::optional<Vec3> oldScale;
    Tween animTween;
};

}  // namespace wk
