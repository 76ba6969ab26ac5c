#include "ui/widgets/head_item.h"

#include "config/enums/default_ids.h"
#include "config/tables/avatar_frame.h"
#include "config/tables/global_base_config.h"
#include "core/item/avatar_icon.h"
#include "core/res/res_helper.h"
#include "engine/ui/image.h"
#include "proto/player/db_user.pb.h"
#include "ui/framework/ui_manager.h"

namespace wk {

void HeadItem::OnInit() {
    BindClick("", &HeadItem::OnBtnClick);  // the `btn` on the widget's own node
    SetSelectState(false);
    SetActive("imgIcon", true);
    InitDefaultPath();
}

void HeadItem::InitDefaultPath() {
    const auto* defaults = Configs::GlobalBaseConfig().Find(kDefaultHeadRow);
    // Without the row both ids would be 0, which no decoration or frame has.
    if (!defaults) return;
    // Entry 0 is a `Configs::DecorateItem` id, entry 1 an avatar frame's.
    defaultHeadIconPath = AvatarIcon(defaults->IntArrayPara.ValueOr(0, 0));
    if (const auto* frame = Configs::AvatarFrame().Find(defaults->IntArrayPara.ValueOr(1, 0)))
        defaultHeadFrameIconPath = frame->Icon;
}

// Read from the record itself: the widgets cannot see the lobby's `RoleBaseData` (its `InitWithRoleInfo`,
// `GetHeadIconPath` and `GetHeadFrameInfo`), whose `SetDataByRoleBaseData` comes here instead.
void HeadItem::SetDataByRoleInfo(const md::RoleInfo& role) {
    SetData(role.uid(), AvatarIconPath(role.headimg().headtype(), role.headimg().headdata()), role.headframe());
}

void HeadItem::SetData(std::string uid, std::string iconPath, int frameId) {
    uid_ = std::move(uid);  // the player shown, its `uid`
    ShowOrDefault("imgIcon", std::move(iconPath), defaultHeadIconPath);
    const auto* frame = Configs::AvatarFrame().Find(frameId);
    // A player without a frame row gets the default frame and no effect, not the effect of the player shown before.
    SetHeadFrame(frame ? frame->Icon : "", frame ? frame->EffectsRes : "");
}

void HeadItem::SetHeadIcon(std::string path) { SetSprite("imgIcon", std::move(path)); }

// The frame's two entries (`frameInfos`: icon, then effect) come as two arguments, so a list of one entry cannot occur.
void HeadItem::SetHeadFrame(std::string iconPath, std::string effectPath) {
    ShowOrDefault("imgFrame", std::move(iconPath), defaultHeadFrameIconPath);
    DropFrameEffect();
    if (!effectPath.empty()) LoadFrameEffect(std::move(effectPath));
}

void HeadItem::SetUseDefaultHeadIcon() { ShowOrDefault("imgIcon", "", defaultHeadIconPath); }

// The default frame has no effect, so the effect of the frame shown before goes with it.
void HeadItem::SetUseDefaultHeadFrameIcon() { SetHeadFrame(""); }

void HeadItem::ShowOrDefault(const char* image, std::string path, std::string defaultPath) {
    ResComp()->ClearSprite(Get<Image>(image));
    SetSprite(image, std::move(defaultPath), {.cover = false});
    SetSprite(image, std::move(path));
}

Task<> HeadItem::LoadFrameEffect(std::string path) {
    const int request = effectRequest_;
    const Ref<Node> effect = co_await ResHelper::LoadGameObjectFor(this, path, Get("imgFrame"));
    if (request == effectRequest_) {
        effect_ = effect;
        curHeadFrameEffectPath = path;
        co_return;
    }
    if (effect) ResHelper::RecycleGameObject(path, effect);
    ResHelper::UnloadAsset(path);
}

void HeadItem::DropFrameEffect() {
    ++effectRequest_;
    if (curHeadFrameEffectPath.empty()) return;
    if (effect_) ResHelper::RecycleGameObject(curHeadFrameEffectPath, std::exchange(effect_, {}));
    ResHelper::UnloadAsset(std::exchange(curHeadFrameEffectPath, {}));
}

void HeadItem::OnBtnClick() {
    if (!canClick || uid_.empty()) return;
    UIManager::OpenWindow(WindowModel::PlayerInfoView, {uid_, infoViewForceUpdate, extraParams});
}

}  // namespace wk
