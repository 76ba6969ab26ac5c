/*
 * Shows the rescues in a carousel with the state of the selected one, and lays a look box over it
 * while the tracked character is still captive. OnShow asks the server for the assist record; the
 * event that follows leads to OnGetData, which picks the selected entry and refreshes the details
 * and the cards. Choosing an attribute goes the same round: a request, then an event, then a
 * refresh. The look box is made on first need, listens for the record itself, runs the countdown
 * and closes the window once its rescue is free.
 */
#include "activities/story/story_view.h"

#include "activities/story/lobby_story_manager.h"
#include "config/enums/interstitial_pop_behavior.h"
#include "core/format.h"
#include "core/game_const.h"
#include "core/ports.h"
#include "core/red_dot/red_dot_id.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "lobby/guide/guide_events.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/pop_pipeline/pop_pipeline_system.h"
#include "net/login/server_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

LobbyStoryManager& Story() { return LobbyStoryManager::Instance(); }

// Null when the record holds no entry for the rescue, so callers check it. They look it up at each
// use instead of keeping the pointer, since the manager's record is replaced when new data comes.
const md::AssistPlayerData* EntryOf(int rescueId) { return Story().Entry(rescueId); }

/// The server's goal, or else the row's.
int64_t Target(const Configs::RescueItem& row, const md::AssistPlayerData* entry) {
    // A server goal of 0 counts as not given. The row's goal is the element at index 1 of
    // UnlockConditions, or 0 when there is none.
    return entry && entry->maxprocess() > 0 ? entry->maxprocess() : row.UnlockConditions.ValueOr(1, 0);
}

/// A missing or empty goal leaves the bar empty rather than dividing by it.
double Share(int64_t progress, int64_t target) { return target > 0 ? static_cast<double>(progress) / target : 0; }

/// The toggles' parent, toggleRoot.
constexpr const char* kToggles = "rectUnlocked/hor";

}  // namespace

/// A card of the carousel: the character's portrait and name, and while captive the rescue's progress. Its id (roleId)
/// is its node's name, and its row (cfg) is looked up on each fill.
class StoryViewItem : public UIResBase {
public:
    void SetData(int rescueId) {
        GetNode()->SetName(std::to_string(rescueId));
        const auto* cfg = Configs::Rescue().Find(rescueId);
        if (!cfg) return;
        const auto* entry = EntryOf(rescueId);
        const bool rescued = entry && entry->isunlock();
        // A rescue without unlock conditions has nothing to wait for, so its card is not covered
        // even when the record has no entry for it.
        if (!cfg->UnlockConditions.IsNull()) {
            const int64_t target = Target(*cfg, entry);
            const int64_t progress = entry ? entry->process() : 0;
            if (!rescued) {
                // Progress 3 of 10 fills 0.3 of the bar and reads "3/10".
                SetFill("Root/rectNotUnlock/ProcessBar/ImageProcess", Share(progress, target));
                SetText("Root/rectNotUnlock/ProcessBar/textProcess", Format("{0}/{1}", progress, target));
            }
            SetActive("Root/rectNotUnlock", !rescued);
        } else {
            SetActive("Root/rectNotUnlock", false);
        }
        SetText("Root/textName", cfg->CharacterName);
        SetSprite("Root/ImageRole", UITexture(rescued ? cfg->UnlockBg : cfg->LockBg));
    }
};

void StoryView::OnInit(const Args& args) {
    NumberRescues([](const Configs::RescueItem& row) { return row.ShowInStory == 1; });
    // A missing argument, or one that is not a bool, counts as false.
    const bool* show = args.empty() ? nullptr : args.Find<bool>(0);
    showActivity = show && *show;
}

void StoryView::OnLoadComplete() {
    BindClick("btnMask", [this] { CloseSelf(); });
    BindClick("botBtns/btnReturn", [this] { CloseSelf(); });
    SetUpCarousel();
    const std::vector<Ref<Node>> toggles = Get(kToggles)->Children();
    for (int i = 0; i < std::ssize(toggles); ++i) {
        // The toggle's place under its parent is the attribute index sent to the server, so the
        // template's order of toggles matters.
        BindToggle(toggles[i], [this, i](bool isOn) { OnAttributeToggle(i, isOn); });
    }
    BindClick("botBtns/btnLittleGame", [] { UIManager::OpenWindow(WindowModel::MiniGameBattleModelSelectView); });
    // The gallery of the chapters' backgrounds has no other way in.
    BindClick("botBtns/btnBg", [] { UIManager::OpenWindow(WindowModel::StoryBgView); });
    // This holds only until the record arrives. RefreshSelectUI then shows or hides the box by the
    // state of the selected rescue, if that has an entry.
    SetActive("unrescueLookBox", showActivity);
}

void StoryView::OnShow() {
    // The listeners are set before the request goes out, so its reply finds them in place.
    Listen(kOnGetAssistPlayerData, [this] { OnGetData(); });
    Listen(kOnSelectAdditionAttributeRsp, [this] { OnSetHelpCallBack(); });
    Listen(kOnSelectAssistPlayerBag, [this] { RefreshSelectUI(); });
    Story().GetAssistPlayerDataReq();
}

void StoryView::OnHide() {
    // The window is not told which of the two pop-ups opened it, if either did, so it reports both
    // as complete.
    PopPipelineSystem::Instance().onCtrlComplete(Configs::INTERSTITIAL_POP_BEHAVIOR_RESCUESCCESS);
    PopPipelineSystem::Instance().onCtrlComplete(Configs::INTERSTITIAL_POP_BEHAVIOR_FIRSTRESCUE);
}

void StoryView::OnDestroy() {
    // The box exists only if a tracked captive was shown; its own OnDestroy stops the countdown.
    if (storyViewUnrescueLookBox) storyViewUnrescueLookBox->Destroy();
}

void StoryView::OnGetData() {
    // The rescue guide leads on to the tracked rescue's tasks, whichever rescue the player has chosen.
    const bool guided = GuideManager::Instance().CurrentSubGuideID() == EGuideID::ClickSOSRewardBtn_40020;
    const int chosen = Story().data ? Story().data->currentassistid() : 0;
    curSelectIndex = IndexOf(guided ? LobbyStoryManager::StoryViewUnrescueRoleID : chosen);
    RefreshSelectUI();
    RefreshListView();
    // Fired last, when the selection and the cards already show the new data that a guide step may
    // point at.
    EventDispatcher::Fire(kGuideRefViewChange, std::string("StoryView"));
}

void StoryView::OnSetHelpCallBack() {
    // curSelectIndex is left alone, so the carousel stays at the rescue the player is looking at.
    RefreshSelectUI();
    RefreshListView();
}

void StoryView::OnAttributeToggle(int index, bool isOn) {
    // A change of choice also reports the toggle that goes off; only the one that goes on may send
    // a request.
    if (!isOn) return;
    curSelectAttriIndex = index;
    LobbyStoryManager::SelectAdditionAttributeReq(SelectedId(), index);
}

void StoryView::SetCard(const Ref<Node>& cell, int rescueId) { GetWidget<StoryViewItem>(cell)->SetData(rescueId); }

void StoryView::RefreshSelectUI() {
    const int id = SelectedId();
    curSelectAttriIndex = 0;
    bool rescued = false;
    if (const auto* entry = EntryOf(id)) {
        rescued = entry->isunlock();
        // The entry was found in the record, so data is certain to be set here. Without an entry
        // the index stays at the 0 set above.
        curSelectAttriIndex = Story().data->currentassistattributeindex();
        const bool tracked = id == LobbyStoryManager::StoryViewUnrescueRoleID;
        // A tracked captive gets the look box, which has its own return button, and no title bar
        // is opened for it. Another rescue, or the tracked one once free, gets the title bar and
        // no box.
        if (!tracked || rescued) OpenPanel(PanelModel::MainTitlePanel);
        InitStoryViewUnrescueLookBox(tracked && !rescued);
    }
    SetActive("rectNotUnlocked", !rescued);

    const auto* row = Configs::Rescue().Find(id);
    RefreshBtnLittleGameStatus(row);
    if (rescued) return ShowToggles(row);
    SetActive("rectUnlocked", false);
    SetText("rectNotUnlocked/textUnlockWay", row ? row->UnlockDesc : "");
}

void StoryView::RefreshBtnLittleGameStatus(const Configs::RescueItem* row) {
    SetActive("botBtns/btnLittleGame",
              GameConst::IsOpenMiniGame && row && row->LittleGameId > 0 && !ServerManager::getEnableTiShen());
}

void StoryView::ShowToggles(const Configs::RescueItem* row) {
    const std::vector<Ref<Node>> toggles = Get(kToggles)->Children();
    const int labels = row ? row->AttributeText.Count() : 0;
    for (int i = 0; i < std::ssize(toggles); ++i) {
        // Set without notice, because a notice would run OnAttributeToggle and send a request,
        // whose reply refreshes this view again.
        toggles[i]->Get<Toggle>()->SetIsOnWithoutNotify(i == curSelectAttriIndex);
        // The row's texts decide how many toggles show: with two texts, toggles 0 and 1 appear and
        // the rest are hidden.
        toggles[i]->SetActive(i < labels);
        if (i < labels) SetText(toggles[i]->Get("Label"), row->AttributeText[i]);
    }
    SetActive("rectUnlocked", labels > 0);
}

void StoryView::InitStoryViewUnrescueLookBox(bool show) {
    const Ref<Node> box = GetNode()->Find("unrescueLookBox");
    if (!box) return;
    box->SetActive(show);
    // The look box brings its own buttons.
    SetActive("botBtns", !show);
    // The widget is set up once and later only its node is shown or hidden. It can keep its first
    // rescue id, since show is true only for the tracked rescue.
    if (!show || storyViewUnrescueLookBox) return;
    storyViewUnrescueLookBox = GetWidget<StoryViewUnrescueLookBox>(box);
    storyViewUnrescueLookBox->Setup(*this, SelectedId());
}

void StoryViewUnrescueLookBox::Setup(StoryView& view, int rescueId) {
    // Both fields are set first: the handlers bound below use parentView, and InitView reads the
    // entry of roleId.
    parentView = &view;
    roleId = rescueId;
    BindClick("bg/botBtns_1/btnReturn", [this] { parentView->CloseSelf(); });
    BindClick("bg/botBtns_1/btnSaveTask", [] { UIManager::OpenWindow(WindowModel::SaveTaskView); });
    Listen(kOnGetAssistPlayerData, [this] { OnGetAssistPlayerData(); });
    GuideManager& guide = GuideManager::Instance();
    // The guide's steps run the same actions as the taps. Both nodes are registered before
    // TryStartGuide, so a guide that starts there can find them.
    guide.RegistGuideNode(EGuideID::ClickSOSRewardBtn_40020, Get("bg/botBtns_1/btnSaveTask"),
                          Own([] { UIManager::OpenWindow(WindowModel::SaveTaskView); }));
    guide.RegistGuideNode(EGuideID::ClickReturnBtn_44050, Get("bg/botBtns_1/btnReturn"),
                          Own([this] { parentView->CloseSelf(); }));
    guide.TryStartGuide();
    // The rescue time starts when the player first looks at it.
    if (const auto* entry = EntryOf(roleId); entry && entry->assistendtime() < 1) Story().SetAssistTime(roleId);
    InitView();
}

void StoryViewUnrescueLookBox::OnDestroy() { StopTimer(secondTimerId); }

void StoryViewUnrescueLookBox::InitView() {
    BindRedDot("bg/botBtns_1/btnSaveTask/RedDotItem", RedDotID::Rescue_Task);
    UpdateLeftTimeView();
    SetProgressBarView();
}

int64_t StoryViewUnrescueLookBox::Remaining() const {
    const auto* entry = EntryOf(roleId);
    // In seconds, and negative once the end has passed. A missing entry counts as no time left.
    return entry ? entry->assistendtime() - ports::ServerTime() : 0;
}

void StoryViewUnrescueLookBox::UpdateLeftTimeView() {
    // InitView runs again with each new record, so the old timer is stopped first, or several
    // would tick at once. The id goes back to -1, which stands for no timer, before a new one may
    // start.
    StopTimer(std::exchange(secondTimerId, -1));
    if (!EntryOf(roleId)) return;
    const bool running = Remaining() > 0;
    SetActive("leftTimeContent", running);
    if (running) secondTimerId = StartTimer(0, [this] { SetLeftTime(); }, true, 1);
}

void StoryViewUnrescueLookBox::SetLeftTime() {
    const int64_t remaining = Remaining();
    // When the time is up, UpdateLeftTimeView stops the timer and hides the countdown. It starts
    // no new timer, since Remaining() is no longer above 0.
    if (remaining < 1) return UpdateLeftTimeView();
    // Whole days are not shown: a rescue time is meant to be shorter.
    ShowDigits("icon1", remaining / 3600 % 24);
    // With 7384 seconds left the three fields show 02, 03 and 04: 7384 / 3600 is 2, 7384 / 60 is
    // 123, which leaves 3, and 7384 % 60 is 4.
    ShowDigits("icon2", remaining / 60 % 60);
    ShowDigits("icon3", remaining % 60);
}

void StoryViewUnrescueLookBox::ShowDigits(const std::string& icon, int64_t value) {
    const std::string place = "leftTimeContent/showLeftTimeContent/" + icon;
    // Each digit is a picture named by its number, so the value must lie between 0 and 99: 45
    // takes 4.png and 5.png, and 7 takes 0.png and 7.png.
    SetSprite(place + "/timeIcon1", Format("Assets/GameAssets/UI/Texture/StoryView/{0}.png", value / 10));
    SetSprite(place + "/timeIcon2", Format("Assets/GameAssets/UI/Texture/StoryView/{0}.png", value % 10));
}

void StoryViewUnrescueLookBox::SetProgressBarView() {
    const auto* row = Configs::Rescue().Find(roleId);
    const auto* entry = EntryOf(roleId);
    if (!row || !entry) return;
    const int64_t target = Target(*row, entry);
    const Ref<RectTransform> bar = Get<RectTransform>("unrescueBar/imgPro");
    // The bar grows by its width: 5 of 20 gives a quarter of barMaxWidth, and a goal of 0 gives no
    // width.
    bar->SetWidth(static_cast<float>(Share(entry->process(), target)) * barMaxWidth);
    SetText("unrescueBar/textPro", Format("{0}/{1}", entry->process(), target));
}

void StoryViewUnrescueLookBox::OnGetAssistPlayerData() {
    const auto* entry = EntryOf(roleId);
    if (!entry) return;
    // A freed rescue ends the need for the box, so the whole window closes and nothing is
    // refreshed.
    if (entry->isunlock()) return parentView->CloseSelf();
    InitView();
}

}  // namespace wk
