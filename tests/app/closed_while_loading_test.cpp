#include <gmock/gmock.h>

#include "tests/support/client_test.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_table.h"

namespace wk {
namespace {

/// The arguments of the view's first gallery picture that opens it plainly in the veteran's lobby, else none.
Args GalleryArgs(const drive::ViewId& view) {
    for (const drive::GalleryEntry& entry : drive::GalleryEntries::All()) {
        if (entry.view == view && !entry.show && !entry.account && entry.start == drive::Start::Lobby)
            return entry.args;
    }
    return {};
}

class ClosedWhileLoading : public LobbyTest {
protected:
    /// Opens a view and closes it at once, before its template has come, and keeps what its end did wrong.
    void OpenAndClose(std::string_view path, const std::function<void()>& open, const std::function<void()>& close) {
        open();
        close();
        driver.Advance(0.1f);
        // A view opened without the arguments it wants logs that, which is not what is looked for here: a handle to
        // a node that never came is.
        for (const std::string& error : driver.TakeLoggedErrors()) {
            if (error.find("handle") != std::string::npos) errors.push_back(std::string(path) + ": " + error);
        }
    }

    std::vector<std::string> errors;
};

// The way back to login and a battle's start close every window and panel, some of them still loading: what a view
// does as it ends must not reach for nodes that its template never brought.
TEST_F(ClosedWhileLoading, EveryViewEndsWithoutAnError) {
    for (const WindowRow& row : WindowTable()) {
        if (row.id == WindowModel::UIMainView) continue;
        OpenAndClose(
            row.path, [&row] { UIManager::OpenWindow(row.id, GalleryArgs(row.id)); },
            [&row] { UIManager::CloseWindow(row.id); });
    }
    for (const PanelRow& row : PanelTable()) {
        const Ref<UIWindowBase> lobby = UIManager::GetWindow(WindowModel::UIMainView);
        ASSERT_TRUE(lobby) << row.path;
        OpenAndClose(
            row.path, [&] { lobby->OpenPanel(row.id, GalleryArgs(row.id)); }, [&] { lobby->ClosePanel(row.id); });
    }
    EXPECT_THAT(errors, testing::IsEmpty());
}

}  // namespace
}  // namespace wk
