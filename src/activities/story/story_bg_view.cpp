#include "activities/story/story_bg_view.h"

#include "activities/story/lobby_story_manager.h"
#include "config/tables/global_base_config.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

LobbyStoryManager& Story() { return LobbyStoryManager::Instance(); }

/// The background that counts as chosen while the player has chosen none.
constexpr int kDefaultBackgroundRow = 6;
/// Backgrounds are whole pictures, kept out of the atlases.
constexpr const char* kBackgroundFolder = "Assets/GameAssets/UI/NoAtlasPic/";

bool IsFree(int rescueId) {
    const auto* entry = Story().Entry(rescueId);
    return entry && entry->isunlock();
}

}  // namespace

/// A background of the carousel, covered while its rescue is still to come. Its Init is the base's; its parts are
/// reached by path. The cell's name is its `roleId`, and `cfg` is looked up at each fill.
class StoryBgViewItem : public UIResBase {
public:
    void SetData(int rescueId) {
        GetNode()->SetName(std::to_string(rescueId));
        const auto* cfg = Configs::Rescue().Find(rescueId);
        if (!cfg) return;
        SetActive("Root/rectNotUnlock", !cfg->UnlockConditions.IsNull() && !IsFree(rescueId));
        SetText("Root/textName", cfg->BgName);
        // A cell reused for another entry meanwhile asks again for the image, and the last request wins, so a picture
        // that comes late never covers the newer entry's; one that comes after the window has gone is let go.
        SetSprite("Root/ImageRole", std::string(kBackgroundFolder) + cfg->Bg);
    }
};

void StoryBgView::OnInit(const Args&) {
    NumberRescues([](const Configs::RescueItem&) { return true; });
}

void StoryBgView::OnLoadComplete() {
    BindClick("btnMask", [this] { CloseSelf(); });
    BindClick("botBtns/btnReturn", [this] { CloseSelf(); });
    SetUpCarousel();
    // The grey button stands for the set button of a background still locked, and looks it.
    SetGrey("botBtns/btnSetBGGray", true);
    BindClick("botBtns/btnSetBG", [this] { OnSetBGClick(); });
    BindClick("botBtns/btnSetBGGray", [this] { OnSetBGGrayClick(); });
    BindClick("botBtns/btnStory", [this] { OnStoryClick(); });
    // It lies over the story window, above the lobby's bar: it brings a bar of its own.
    OpenPanel(PanelModel::MainTitlePanel);
}

void StoryBgView::OnShow() {
    Listen(kOnGetAssistPlayerData, [this] { OnGetData(); });
    Listen(kOnSelectAssistPlayerBag, [this] { RefreshSelectUI(); });
    Story().GetAssistPlayerDataReq();
}

void StoryBgView::OnGetData() {
    // The event follows a stored record; without one the first entry is the middle, as for an unknown assist id.
    curSelectIndex = Story().data ? IndexOf(Story().data->currentassistid()) : 0;
    RefreshSelectUI();
    RefreshListView();
}

void StoryBgView::SetCard(const Ref<Node>& cell, int rescueId) { GetWidget<StoryBgViewItem>(cell)->SetData(rescueId); }

void StoryBgView::RefreshSelectUI() {
    const int id = SelectedId();
    const auto& data = Story().data;
    const bool hasEntry = Story().Entry(id) != nullptr;
    const bool unlocked = hasEntry && IsFree(id);
    int chosen = hasEntry ? data->currentselectbagid() : 0;
    if (chosen == 0) {
        const auto* fallback = Configs::GlobalBaseConfig().Find(kDefaultBackgroundRow);
        chosen = fallback ? fallback->IntPara : 0;  // without the default row no background counts as chosen
    }
    const bool current = hasEntry && id == chosen;
    SetActive("botBtns/rectBg", current);
    SetActive("botBtns/btnSetBG", !current && unlocked);
    SetActive("botBtns/btnSetBGGray", !current && !unlocked);
    SetActive("botBtns/btnStory", true);
}

void StoryBgView::OnSetBGClick() const { LobbyStoryManager::SelectAssistPlayerBagReq(SelectedId()); }

void StoryBgView::OnSetBGGrayClick() const {
    if (const auto* row = Configs::Rescue().Find(SelectedId()))
        UIManager::OpenWindow(WindowModel::CommonMsgView, {row->CharacterName + "未解救!"});
}

void StoryBgView::OnStoryClick() const {
    if (const auto* row = Configs::Rescue().Find(SelectedId())) {
        UIManager::OpenWindow(WindowModel::StoryPlayView, {row->StoryId});
    }
}

}  // namespace wk
