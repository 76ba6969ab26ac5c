#pragma once

#include "core/text/text_utils.h"
#include "ui/framework/ui_base.h"

namespace wk {

/// Base of the two guild pages, which stand either inside the lobby's guild tab or in a window of their own.
/// Argument, optional: whether the page is part of the lobby's main view (true by default).
class GuildHomePanel : public UIPanel {
protected:
    void OnInit(const Args& args) override;
    /// Binds "btnReturn" to closing the host, shown only outside the lobby, where the page brings its own title bar.
    void BindHomeControls();
    void RefreshCoinBar() const;

    bool isFromUIMainView = true;
};

}  // namespace wk
