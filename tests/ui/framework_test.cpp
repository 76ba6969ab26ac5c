/*
 * Checks the order in which the UI framework runs the steps of windows and panels, and what it
 * releases when they close. Probe views, registered on real window and panel ids, append the name
 * of each step to the shared list `steps`, and a test empties it with TakeSteps and compares.
 * Arguments passed on opening choose a probe's group, hold up its showing or move it to another
 * layer, while two globals make a chosen update or show step throw. Expected errors are taken out
 * of the log as they are checked, so that the next check starts from an empty list.
 */
#include "app/features.h"
#include "engine/assets/asset_store.h"
#include "engine/sprite/sprite.h"
#include "tests/ui/view_fixture.h"
#include "ui/framework/handed.h"
#include "ui/framework/ui_res_comp.h"
#include "ui/framework/view_table.h"

namespace wk {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Any ids with templates will do; all three lie on the Info layer.
constexpr WindowModel kSingle = WindowModel::CommonDescPopView;
constexpr WindowModel kOther = WindowModel::CommonRewardView;
constexpr WindowModel kMultiple = WindowModel::CommonMsgPopView;
constexpr PanelModel kPanel = PanelModel::CommonRewardPanel;
// Any panel id will do: the panel registered on it points at a template that is not there.
constexpr PanelModel kMissingPanel = PanelModel::WorkShopPanel;
// Their rows, as the features that own them register them.
constexpr WindowRow kRows[] = {{kSingle, "Common/CommonDescPopView", WindowSortingLayer::Info},
                               {kOther, "Common/CommonRewardView", WindowSortingLayer::Info},
                               {kMultiple, "Common/CommonMsgPopView", WindowSortingLayer::Info, kMultipleWindows}};
constexpr PanelRow kPanelRow{kPanel, "Common/CommonRewardPanel"};
constexpr PanelRow kMissingPanelRow{kMissingPanel, "MilitaryBase/WorkShop/WorkShopPanel"};

const Event<> kPing{"Ping"};
std::vector<std::string> steps;
/// While set, updates are recorded, and the update of this view fails.
std::optional<const UIBase*> brokenUpdate;

/// While set, the show step of that name ("show" or "refresh") fails.
std::string brokenShowStep;

// Empties the list as it reads it, so an expectation sees just the steps since the last call.
// Steps that do not matter are dropped by calling it and ignoring the result.
std::vector<std::string> TakeSteps() { return std::exchange(steps, {}); }

/// Records its steps. Its optional arguments are a group, a task that its showing waits for, and a layer.
template <class Base>
class Probe : public Base {
protected:
    void OnInit(const Args& args) override {
        steps.push_back("init");
        // A string where the group belongs is how a test makes the init step fail.
        if (args.Find<std::string>(0)) throw Error("bad argument");
        // Panels have no group, so the line is compiled for windows alone.
        if constexpr (std::is_same_v<Base, UIWindowBase>) this->group = args.GetOr(0, WindowGroup::None);
        gate_ = args.GetOr<Task<>>(1);
        this->sortingLayer = args.GetOr(2, this->sortingLayer);
    }
    void OnLoadComplete() override {
        steps.push_back("load");
        // This listener lasts until the view is destroyed, whereas the one added in OnShow ends
        // when the view is hidden. The two texts let a test tell them apart.
        this->Listen(kPing, [] { steps.push_back("ping"); });
        // Due after five seconds, so a test that closes the view and steps past that time can see
        // whether the timer went with it.
        this->StartTimer(5, [] { steps.push_back("timer"); });
    }
    void OnShow() override {
        steps.push_back("show");
        this->Listen(kPing, [] { steps.push_back("ping while shown"); });
        // Without a task in the arguments the gate is a default one. With one, the show stays
        // unfinished, and OnRefresh does not run, until the task completes.
        this->WaitFor(gate_);
        if (brokenShowStep == "show") throw Error("show broke");
    }
    void OnRefresh() override {
        steps.push_back("refresh");
        if (brokenShowStep == "refresh") throw Error("refresh broke");
    }
    void OnHide() override { steps.push_back("hide"); }
    void OnDestroy() override { steps.push_back("destroy"); }
    void OnUpdate() override {
        // Updates come with every frame and would flood the list, so they are recorded only while
        // a test has picked a view to break.
        if (!brokenUpdate) return;
        // Throws before recording, so the broken view is the one whose name is missing from the
        // steps.
        if (*brokenUpdate == this) throw Error("update broke");
        if constexpr (std::is_same_v<Base, UIPanel>) {
            steps.push_back("panel");
        } else {
            steps.push_back(EnumName(this->windowModel));
        }
    }

    Task<> gate_;
};

/// A panel whose template is not in the content.
class NoTemplatePanel : public Probe<UIPanel> {
    void OnInit(const Args& args) override {
        // The base runs first to record the step and read the arguments. The address is replaced
        // during init because the template is loaded after it.
        Probe<UIPanel>::OnInit(args);
        assetPath = ViewAddress("Missing/NoSuchPanel");
    }
};

class FrameworkTest : public ViewTest {
protected:
    FrameworkTest() {
        // The rows are registered on the probes instead of the real views, so opening one of these
        // ids loads the real template but runs the recording steps.
        for (const WindowRow& row : kRows) UIManager::RegisterView<Probe<UIWindowBase>>(row);
        UIManager::RegisterPanel<Probe<UIPanel>>(kPanelRow);
    }
    static int OrderOf(WindowModel id) { return UIManager::GetWindow(id)->Get<Canvas>()->sortingOrder; }
};

TEST(ViewTable, HasARowForEveryIdInUse) {
    RegisterFeatures();
    // These are exact totals, so a feature that adds or removes a window or panel has to change
    // them here.
    EXPECT_EQ(WindowTable().size(), 361u);
    EXPECT_EQ(PanelTable().size(), 72u);
    EXPECT_EQ(std::ranges::count(WindowTable(), WindowSortingLayer::Popup, &WindowRow::layer), 304);
}

TEST_F(FrameworkTest, AWindowRunsItsStepsAndLeavesNothingBehind) {
    const Ref<Node> root = Open(kSingle);
    const Ref<UIWindowBase> window = UIManager::GetWindow(kSingle);
    const std::string address = window->assetPath;
    window->ResComp()->LoadSpriteAsyncByAtlas(UITexture("ItemIcon/coin.png"));
    EXPECT_EQ(Open(kSingle), root);
    // The second open finds the window already there: it runs init with the new arguments and
    // refreshes, but neither loads nor shows again.
    EXPECT_THAT(TakeSteps(), ElementsAre("init", "load", "show", "refresh", "init", "refresh"));
    EXPECT_EQ(AssetStore::HoldCount(UITexture("ItemIcon/ItemIcon.spriteatlas")), 1);

    EventDispatcher::Add(kOnViewClose, [](WindowModel id) { steps.push_back(EnumName(id)); });
    window->CloseSelf();
    EventDispatcher::Fire(kPing);
    // Ten seconds pass, twice the timer's delay. Neither the timer nor the ping fired after the
    // close may show up among the steps.
    StepFrames(10, 1);
    // The close event is fired between the hide and destroy steps.
    EXPECT_THAT(TakeSteps(), ElementsAre("hide", "CommonDescPopView", "destroy"));
    EXPECT_FALSE(root || window);
    EXPECT_EQ(AssetStore::HoldCount(address), 0);
    EXPECT_EQ(AssetStore::HoldCount(UITexture("ItemIcon/ItemIcon.spriteatlas")), 0);
}

TEST_F(FrameworkTest, AViewReleasesASpriteByThePathItLoadedItWith) {
    Open(kSingle);
    const Ref<UIWindowBase> window = UIManager::GetWindow(kSingle);
    const std::string atlas = UITexture("ItemIcon/ItemIcon.spriteatlas");
    const Task<std::shared_ptr<Sprite>> load = window->LoadUISpriteAsync("ItemIcon/coin.png");
    Settle();
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_EQ(load.Result()->Name(), "coin");
    EXPECT_EQ(AssetStore::HoldCount(atlas), 1);
    window->UnLoadUISprite("ItemIcon/coin.png");
    EXPECT_EQ(AssetStore::HoldCount(atlas), 0);
    // A second release of the same sprite has no effect, and the count stays at 0 instead of
    // dropping below it.
    window->UnLoadUISprite("ItemIcon/coin.png");
    EXPECT_EQ(AssetStore::HoldCount(atlas), 0);
}

TEST_F(FrameworkTest, AnAtlasThatCannotBeLoadedYieldsNothingAndNamesTheSprite) {
    // Every folder is an atlas, so only an atlas address that cannot be loaded at all fails here.
    const auto resComp = std::make_shared<UIResComp>();
    for (const bool withCallback : {false, true}) {
        SCOPED_TRACE(withCallback);
        bool called = false;
        UIResComp::SpriteCallback callback;
        if (withCallback) callback = [&called] { called = true; };
        const Task<std::shared_ptr<Sprite>> load =
            resComp->LoadSpriteAsyncByAtlas("", UITexture("Common/star.png"), callback);
        Settle();
        ASSERT_TRUE(load.IsCompleted());
        EXPECT_EQ(load.Result(), nullptr);
        // A failed load completes with a null sprite and leaves the callback uncalled, so a caller
        // that needs to know of the failure has to look at the result.
        EXPECT_FALSE(called);
        const std::vector<std::string> errors = std::exchange(log.errors, {});
        EXPECT_THAT(errors, Contains("加载失败 - spriteName:star"));
        // The message about the missing atlas is logged only when a callback was given, while the
        // one naming the sprite comes both times.
        EXPECT_EQ(std::ranges::count(errors, "不存在图集！ path: "), withCallback ? 1 : 0);
    }
}

TEST_F(FrameworkTest, ClosingOrReopeningDuringTheLoadIsSafe) {
    UIManager::OpenWindow(kSingle);
    const std::string address = UIManager::GetWindow(kSingle)->assetPath;
    UIManager::CloseWindow(kSingle);
    Settle();
    // Closed while its template was still loading, the window skips load, show and hide, and its
    // template is let go as well.
    EXPECT_THAT(TakeSteps(), ElementsAre("init", "destroy"));
    EXPECT_EQ(UIManager::LayerRoot(WindowSortingLayer::Info)->ChildCount(), 0);
    EXPECT_EQ(AssetStore::HoldCount(address), 0);

    UIManager::OpenWindow(kSingle);
    Open(kSingle);
    // Both opens run init, but they share one load and one show.
    EXPECT_THAT(TakeSteps(), ElementsAre("init", "init", "load", "show", "refresh"));
}

TEST_F(FrameworkTest, TheLatestWindowOfALayerIsOnTop) {
    Open(kSingle);
    Open(kOther);
    // Orders rise by 100 for each window placed on a layer: kSingle took 100, so kOther gets 200.
    EXPECT_EQ(OrderOf(kOther), 200);
    Open(kSingle);
    // Opening kSingle again puts it 100 above the highest, which is 200, and its old place at 100
    // is not reused.
    EXPECT_EQ(OrderOf(kSingle), 300);

    const Ref<Node> first = Open(kMultiple);
    Open(kMultiple);
    // The two copies took 400 and 500.
    EXPECT_EQ(OrderOf(kMultiple), 500);
    UIManager::CloseWindow(kMultiple);
    // For an id that allows several windows, closing by id takes the latest one and leaves the
    // first.
    EXPECT_EQ(UIManager::GetWindow(kMultiple)->GetNode(), first);

    // The list names the windows to keep. kOther stays at 200, so the next window gets 300, not
    // 600 as it would if the closed ones still counted.
    UIManager::CloseAllWindow({kOther});
    Open(kSingle);
    EXPECT_EQ(OrderOf(kSingle), 300);
}

TEST_F(FrameworkTest, AWindowThatChoosesAnotherLayerLeavesNoPlaceOnItsOwn) {
    Open(kMultiple, {WindowGroup::None, Task<>(), WindowSortingLayer::Sys});
    EXPECT_EQ(UIManager::GetWindow(kMultiple)->GetNode()->Parent(), UIManager::LayerRoot(WindowSortingLayer::Sys));
    EXPECT_EQ(OrderOf(kMultiple), 100);
    UIManager::CloseWindow(kMultiple);
    Open(kSingle);
    // It would be 200 if the window moved to the Sys layer had also been counted on Info, the
    // layer of its row.
    EXPECT_EQ(OrderOf(kSingle), 100);
}

TEST_F(FrameworkTest, TheFirstOfAGroupToBeShownClosesTheOthers) {
    // All three are opened before any has loaded, so which one stays is decided by the first to be
    // shown and not by the last to be asked for.
    for (const WindowModel id : {kSingle, kOther, kMultiple}) UIManager::OpenWindow(id, {WindowGroup::Pop});
    Settle();
    ASSERT_EQ(UIManager::OpenWindows().size(), 1u);
    EXPECT_TRUE(UIManager::IsOpen(kSingle));
    Open(kOther, {WindowGroup::Pop});
    EXPECT_FALSE(UIManager::IsOpen(kSingle));
}

TEST_F(FrameworkTest, AnOpenCompletesOnlyWithWhatItsStepsWaitForAndAWindowClosedMeanwhileTakesNoMoreSteps) {
    for (const bool closed : {false, true}) {
        const TaskSource<> gate;
        const Task<> opening = UIManager::OpenWindow(kSingle, {WindowGroup::None, gate.GetTask()});
        Settle();
        EXPECT_FALSE(opening.IsCompleted());
        EXPECT_THAT(TakeSteps(), ElementsAre("init", "load", "show"));
        if (closed) UIManager::CloseWindow(kSingle);
        // Completing the gate resumes the opening at once, so the checks below need no frame in
        // between.
        gate.SetResult();
        EXPECT_TRUE(opening.IsCompleted()) << closed;
        // A window closed while its show was waiting gets destroy without hide, and no refresh
        // follows once the gate opens.
        EXPECT_EQ(TakeSteps(), closed ? std::vector<std::string>{"destroy"} : std::vector<std::string>{"refresh"});
        UIManager::CloseWindow(kSingle);
        Settle();
        // Drops the steps of the closing above, which the round without an early close still
        // records.
        TakeSteps();
    }
}

TEST_F(FrameworkTest, FaultsAreLoggedAndCostNoMoreThanTheirStep) {
    // No view is registered on this id here, so the open gives no node and logs an error.
    EXPECT_FALSE(Open(WindowModel::MainCastleView));
    // The window opens even though its init threw.
    EXPECT_TRUE(Open(kSingle, {"text"}));
    // The id is already taken by the fixture's registration, and the second attempt is refused
    // with an error.
    UIManager::RegisterView<Probe<UIWindowBase>>(kRows[0]);
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("未定义path windowModel :MainCastleView"),
                                                           HasSubstr("bad argument"), HasSubstr("请勿重复注册window")));
}

TEST_F(FrameworkTest, AShowStepThatFailsIsLoggedAndTheShowCompletes) {
    for (const std::string step : {"show", "refresh"}) {
        SCOPED_TRACE(step);
        Open(kSingle, {WindowGroup::Pop});
        TakeSteps();
        brokenShowStep = step;
        Open(kOther, {WindowGroup::Pop});
        brokenShowStep.clear();
        EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr(step + " broke")));
        // The other window of its group is closed, and a later close hides this one.
        EXPECT_FALSE(UIManager::IsOpen(kSingle));
        // The first four steps are those of kOther, whose refresh runs even when its show threw.
        // The last two belong to kSingle, closed because both are in the same group.
        EXPECT_THAT(TakeSteps(), ElementsAre("init", "load", "show", "refresh", "hide", "destroy"));
        UIManager::CloseWindow(kOther);
        Settle();
        EXPECT_THAT(TakeSteps(), ElementsAre("hide", "destroy"));
    }
}

TEST_F(FrameworkTest, ATemplateThatCannotBeLoadedIsNotHeldOnTo) {
    Open(kSingle);
    const Ref<UIWindowBase> window = UIManager::GetWindow(kSingle);
    UIManager::RegisterPanel<NoTemplatePanel>(kMissingPanelRow);
    window->OpenPanel(kMissingPanel);
    Settle();
    // Read before the panel is closed, since the hold count is asked for by address afterwards.
    const std::string address = window->GetPanel(kMissingPanel)->assetPath;
    window->ClosePanel(kMissingPanel);
    EXPECT_EQ(AssetStore::HoldCount(address), 0);
    EXPECT_THAT(std::exchange(log.errors, {}), Contains(HasSubstr("Cannot load the template")));
}

TEST_F(FrameworkTest, APanelIsHiddenShownAgainAndEndsWithItsOwner) {
    Open(kSingle);
    const Ref<UIWindowBase> window = UIManager::GetWindow(kSingle);
    window->OpenPanel(kPanel);
    Settle();
    const Ref<UIPanel> panel = window->GetPanel(kPanel);
    TakeSteps();

    panel->HideSelf();
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());
    EXPECT_THAT(TakeSteps(), ElementsAre("hide"));
    EventDispatcher::Fire(kPing);
    // The window answers with both of its listeners. The hidden panel answers only with the one
    // from its load step, so there are three entries and not four.
    EXPECT_THAT(TakeSteps(), ElementsAre("ping", "ping while shown", "ping"));

    window->OpenPanel(kPanel);
    // A hidden panel keeps its loaded template, so opening it again goes through init and show
    // without a load.
    EXPECT_THAT(TakeSteps(), ElementsAre("init", "show", "refresh"));
    window->CloseSelf();
    // Window and panel are both hidden before either is destroyed.
    EXPECT_THAT(TakeSteps(), ElementsAre("hide", "hide", "destroy", "destroy"));
    EXPECT_FALSE(panel);
}

/// A widget that keeps a callback of its owner's, as a cell keeps what it calls after a claim.
class Holder : public UIResBase {
public:
    // Built with the widget itself, so that the callback's life can be tied to the owner and not
    // to how long someone holds on to the widget.
    Handed<int> onDone{this};
};

TEST_F(FrameworkTest, ACallbackHandedToAWidgetEndsWithItsOwner) {
    Open(kSingle);
    const Ref<UIWindowBase> window = UIManager::GetWindow(kSingle);
    const Ref<Holder> holder = window->GetWidget<Holder>("");
    // A wait or a pop-up of the widget's own holds on to it past its window.
    const std::shared_ptr<Holder> kept = Shared(holder.Get());
    const auto done = std::make_shared<std::vector<int>>();
    holder->onDone = [done](int value) { done->push_back(value); };
    // A copy taken out of the widget is cut off with the owner too, as the call with 4 shows
    // below.
    const Delegate<int> passedOn = holder->onDone.Get();
    holder->onDone(1);
    passedOn(2);

    window->CloseSelf();
    Settle();
    ASSERT_FALSE(holder);
    // The widget object is still alive through `kept`, yet 3 does not arrive, because its owner
    // has closed.
    kept->onDone(3);
    passedOn(4);
    EXPECT_THAT(*done, ElementsAre(1, 2));

    // An empty callback is no callback.
    Open(kSingle);
    const Ref<Holder> next = UIManager::GetWindow(kSingle)->GetWidget<Holder>("");
    // Assigning an empty function must leave onDone false, and the call below must do nothing.
    // Calling an empty std::function directly would throw.
    next->onDone = std::function<void(int)>();
    EXPECT_FALSE(next->onDone);
    next->onDone(5);
}

TEST_F(FrameworkTest, AFailingUpdateCostsOnlyItsOwnView) {
    Open(kSingle);
    Open(kOther);
    const Ref<UIWindowBase> window = UIManager::GetWindow(kSingle);
    window->OpenPanel(kPanel);
    Settle();
    TakeSteps();
    // Of the three open views, the two that are not broken must be updated in the same frame. A
    // failing window does not hold back its own panel, nor a failing panel its window.
    const std::vector<std::pair<const UIBase*, std::vector<std::string>>> cases = {
        {window.Get(), {"panel", "CommonRewardView"}},
        {window->GetPanel(kPanel).Get(), {"CommonDescPopView", "CommonRewardView"}},
    };
    for (const auto& [broken, updated] : cases) {
        brokenUpdate = broken;
        StepFrames(1);
        // Reset straight after the one frame, so that later frames neither fail nor add steps.
        brokenUpdate.reset();
        EXPECT_THAT(TakeSteps(), testing::UnorderedElementsAreArray(updated));
        EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("update broke")));
    }
}

}  // namespace
}  // namespace wk
