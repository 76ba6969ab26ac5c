#pragma once

#include <string>
#include <vector>

#include "ui/framework/ui_element.h"

namespace md {
class RoleInfo;
}

namespace wk {

/// A player's avatar in its frame (`<HeadItem>`). A tap opens the player's profile.
class HeadItem : public UIResBase {
public:
    /// Shown at once, with no `roleBaseData` kept.
    void SetDataByRoleInfo(const md::RoleInfo& role);
    /// The same from a `RoleBaseData`.
    void SetDataByRoleBaseData(const auto& record) { SetDataByRoleInfo(record.RoleInfo()); }
    /// An empty icon and a frame without a row are the default ones.
    void SetData(std::string uid, std::string iconPath, int frameId);

    /// An asset address or a web address.
    void SetHeadIcon(std::string path);
    void SetHeadFrame(std::string iconPath, std::string effectPath = {});
    void SetUseDefaultHeadIcon();
    void SetUseDefaultHeadFrameIcon();
    void SetSelectState(bool selected) { SetActive("rectSelect", selected); }
    void setIsCanClick(bool value) { canClick = value; }
    void setShowInfoViewForceUpdate(bool value) { infoViewForceUpdate = value; }
    void SetExtraParms(std::vector<std::string> params) { extraParams = std::move(params); }
    void SetVisible(bool visible) { SetActive(visible); }
    void OnBtnClick();
    /// From the configuration, for the players who have chosen none.
    void InitDefaultPath();
    // No `ClearHeadLoadCache`: avatars load through the view's resources, which keep no cache of their own to clear.

    bool canClick = true;
    /// Both are handed to the profile window.
    bool infoViewForceUpdate = false;
    std::vector<std::string> extraParams;

private:
    void OnInit() override;
    void OnDestroy() override { DropFrameEffect(); }
    /// Shows the default picture until the wanted one has arrived, and for good if that fails. The view's resources
    /// let the image's latest request win, so no `curHeadIconPath` or `curHeadFrameIconPath` guards the load.
    void ShowOrDefault(const char* image, std::string path, std::string defaultPath);
    Task<> LoadFrameEffect(std::string path);
    void DropFrameEffect();

    std::string uid_;
    std::string defaultHeadIconPath;
    std::string defaultHeadFrameIconPath;
    std::string curHeadFrameEffectPath;
    Ref<Node> effect_;
    int effectRequest_ = 0;
};

}  // namespace wk
