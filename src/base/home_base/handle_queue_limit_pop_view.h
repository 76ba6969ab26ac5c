#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// Every worker is busy: go to the running jobs, buy a worker, or leave it.
class HandleQueueLimitPopView : public UIWindowBase {
public:
    void OnBtn1();
    void OnBtn2();
    void InitView();

private:
    void OnLoadComplete() override;
    void OnShow() override { InitView(); }
};

}  // namespace wk
