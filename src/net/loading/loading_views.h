#pragma once

#include "ui/framework/ui_base.h"

namespace wk {

/// A full-screen picture with a progress bar.
class LoadingViewBase : public UIWindowBase {
protected:
    /// Shows a progress from 0 to 1. A bar that is not `required` may be missing from the template.
    void SetProgress(float progress, bool required = true);
    /// Moves the bar by so much a scaled second, up to `limit`.
    void Creep(float speed, float limit);
    bool IsFull() const { return _curShowDownloadProgress >= 1; }

private:
    float _curShowDownloadProgress = 0;
};

/// Preloads a battle's fixed assets. The battle begins to run when this window closes.
class UILoadingView : public LoadingViewBase {
protected:
    void OnLoadComplete() override;
    void OnUpdate() override;
};

/// Creeps forward until the work is done, then runs to the end and closes.
class UICommonLoadingView : public LoadingViewBase {
public:
    void CallLoadComplete() { loadingComplete = true; }

protected:
    void OnUpdate() override;

private:
    bool loadingComplete = false;
};

/// Fills in a second and waits for the lobby to close it.
class BattleToLobbyLoadingView : public LoadingViewBase {
protected:
    void OnUpdate() override { Creep(1, 1); }
};

}  // namespace wk
