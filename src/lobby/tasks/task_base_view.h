#pragma once

#include "ui/framework/ui_element.h"

namespace wk {

enum class TaskViewPage_Type { Unknown, Daily, Weekly, SignIn, Achivement };

/// A page of the task window. It lives, and listens, as long as the window does. Its Init and OnDestroy are the
/// base's, with each page's OnInit.
// It keeps no list of the tasks it was opened with (baseTaskList): each page reads the store when it redraws.
class TaskBaseView : public UIResBase {
public:
    void showPanel() {
        SetActive(true);
        onShow();
    }
    void hidePanel() {
        SetActive(false);
        onHide();
    }

protected:
    virtual void onShow() {}
    virtual void onHide() {}
};

}  // namespace wk
