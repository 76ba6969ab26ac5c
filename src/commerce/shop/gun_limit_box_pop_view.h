#pragma once

#include <optional>

#include "proto/activity/ctl_lucky.pb.h"
#include "ui/framework/ui_base.h"

namespace wk {

namespace Configs {
struct ShopConfigItem;
}

/// Tells of a new rotation of a weapon chest: its picture, description, preview weapons and sale period, and leads to
/// the weapon chest shop. Arguments: the turntable's `md::GetLuckyDataRsp`, the goods id, and the start and end times.
class GunLimitBoxPopView : public UIWindowBase {
public:
    void OnGoBtn();

    void OnInit(const Args& args) override;
    void OnLoadComplete() override;
    void OnShow() override;
    void OnDestroy() override;
    void RefreshPanel();

private:
    const Configs::ShopConfigItem* shopCfg = nullptr;
    std::optional<md::GetLuckyDataRsp> getLuckyData;
    int goodsId = 0;
    int64_t startime = 0;
    int64_t endtime = 0;
};

/// Registers the pop-up of a new weapon chest rotation with the lobby's pop-up pipeline.
void RegisterGunLimitBoxPop();

}  // namespace wk
