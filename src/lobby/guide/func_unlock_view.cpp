#include "lobby/guide/func_unlock_view.h"

#include <utility>

#include "config/tables/function.h"
#include "engine/tween/tween.h"
#include "lobby/guide/func_unlock_flow_manager.h"

namespace wk {
namespace {

constexpr float kFlySeconds = 1;

}  // namespace

void FuncUnlockView::OnInit(const Args& args) {
    curCfg = args.Get<const Configs::FunctionItem*>(0);
    endCallBack = args.GetOr<Action>(1);
}

void FuncUnlockView::OnLoadComplete() { BindClick("content/btnMask", &FuncUnlockView::Fly); }

void FuncUnlockView::OnRefresh() {
    // Without its row there is nothing to present. A show starts the card afresh, so a flight that a re-opening cut
    // short does not land, nor run its callback, on the new function's behalf.
    if (!curCfg) return CloseSelf();
    Tween::KillAll(flyingIcon_.Get());
    SetFlying(false);
    SetText("content/iconContent/iconName", curCfg->FunctionName);
    const std::string& icon = curCfg->FunctionIcon;
    // A bare name lies in "Assets/GameAssets/UI/Texture/Main/".
    const std::string path = icon.find("Assets/") != std::string::npos ? icon : UITexture("Main/" + icon);
    SetSprite("content/iconContent/iconImg", path);
    SetSprite(flyingIcon_, path);
}

/// "content" holds the mask, title, icon and "tapTex", which go together.
void FuncUnlockView::SetFlying(bool isFlying) {
    // The whole card hides at once: its btnMask, titleContent, iconContent and tapTex.
    SetActive("content", !isFlying);
    SetActive("aniContent", isFlying);
}

void FuncUnlockView::Fly() {
    SetFlying(true);
    const Ref<Node> button = FuncUnlockFlowManager::getBtnGOByFuncID(curCfg->ID);
    // Put over the card's icon at the tap rather than on show: by then the card's layout has settled.
    flyingIcon_->SetPosition(Get("content/iconContent/iconImg")->Position());
    Tween::Move(flyingIcon_.Get(), (button ? button : Get("aniContent"))->Position(), kFlySeconds)
        .SetEase(Ease::InOutCubic)
        .OnComplete({this, [this] {
                         CloseSelf();
                         std::exchange(endCallBack, {})();
                     }});
}

}  // namespace wk
