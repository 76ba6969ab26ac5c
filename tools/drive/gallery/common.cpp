/*
 * Builds the gallery's pictures of the common windows: messages, confirmations, rewards, notices
 * and item tips, plus the shared widgets and the kit. Entry and LobbyEntry wrap a window and its
 * arguments in a show function. Entry starts from the login screen and has Furnish supply item
 * counts, while LobbyEntry keeps the default start and adds only the choice box. In both, the
 * argument function runs after that preparation, so it can use what was just added. Panels and
 * loose widgets have show functions of their own, which borrow CommonDescPopView as a host.
 */
#include "config/enums/item_type.h"
#include "config/tables/go_to.h"
#include "config/tables/item_config.h"
#include "config/tables/monster.h"
#include "core/item/prop_helper.h"
#include "core/ports.h"
#include "engine/template/template.h"
#include "proto/common/db_reward.pb.h"
#include "tests/support/table_rows.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"
#include "ui/popups/popup_args.h"
#include "ui/view_helper.h"
#include "ui/widgets/cost_item.h"
#include "ui/widgets/head_item.h"
#include "ui/widgets/monster_item.h"
#include "ui/widgets/prop_desc_data.h"
#include "ui/widgets/prop_item_bar.h"
#include "ui/widgets/prop_strip.h"
#include "ui/widgets/stars_item.h"

namespace wk::drive {
namespace {

using enum WindowModel;

constexpr int kCoin = ToInt(EItemType::Coin);
constexpr int kDiamond = ToInt(EItemType::Diamond);
constexpr int kBlueprint = ToInt(EItemType::SecrectPaper);
constexpr int kSerum = 10201011;
constexpr int kMedal = 10201012;
constexpr int kGene = 10201014;
// AddChoiceBox adds the table row for this id, so it has to run before a window is given the box.
constexpr int kChoiceBox = 20499001;

/// A choose-one box that can be had in three places.
void AddChoiceBox() {
    // The box's ItemSource below refers to these three IDs; change them in both places.
    AddRows(Configs::GoTo(), {{.ID = 9901, .Desc = "主线关卡", .SourceDesc = "通关或扫荡关卡时有机会掉落"},
                              {.ID = 9902, .Desc = "每日任务", .SourceDesc = "活跃度达到 100 时领取"},
                              {.ID = 9903, .Desc = "补给商店", .SourceDesc = "每周限购 3 个"}});
    // UseRewardItem holds pairs of item id and count, one for each of the four materials to choose
    // from.
    AddRows(Configs::ItemConfig(), {{.Id = kChoiceBox,
                                     .Name = "自选材料箱",
                                     .Quality = 5,
                                     .Description = "打开后可以从四种稀有材料中任选一种。",
                                     .UseType = 3,
                                     .UseRewardItem = {{kMedal, 2}, {kSerum, 5}, {kBlueprint, 20}, {kGene, 1}},
                                     .Icon = "Symbol/gift",
                                     .ItemSource = {9901, 9902, 9903}}});
}

/// Before a login no one owns anything: a player who owns a little of everything, and the choice box.
void Furnish() {
    // Answers for any id at all: 12800 for coins and 36 for everything else. The costs in
    // ShowWidgets are seen against these numbers.
    ports::ItemCount.Bind([](int itemId) -> int64_t { return itemId == kCoin ? 12800 : 36; });
    AddChoiceBox();
}

md::Reward Reward(int itemId, int count) {
    md::Reward reward;
    reward.set_itemid(itemId);
    reward.set_quantity(count);
    return reward;
}

// most is how many entries to keep from the front and must lie between 0 and 7. Loot(2) deletes
// five entries from index 2 on and leaves the coins and diamonds; the default deletes none.
RewardList Loot(int most = 7) {
    RewardList loot;
    // Only the first pair spells out its type; the bare braces after it convert to that type.
    for (const auto& [itemId, count] : {std::pair(kCoin, 125000),
                                        {kDiamond, 60},
                                        {kBlueprint, 12},
                                        {kSerum, 3},
                                        {kMedal, 2},
                                        {kGene, 1},
                                        {10201007, 40}}) {
        *loot.Add() = Reward(itemId, count);
    }
    // Index 4 is the kMedal entry, which gets seven days in seconds, 604800. This must come before
    // the trimming, since a list cut to two has no index 4.
    loot.Mutable(4)->set_ttl(7 * 24 * 3600);
    loot.DeleteSubrange(most, loot.size() - most);
    return loot;
}

/// The common windows need no login.
GalleryEntry Entry(WindowModel window, std::function<Args()> args, std::string variant = {}) {
    // args is called when the entry is shown, after Furnish, and not while the table of entries is
    // being built.
    const auto show = [window, args](Driver& driver) {
        Furnish();
        driver.Open(window, args());
    };
    return {.view = window, .show = show, .variant = std::move(variant), .start = Start::LoginScreen};
}

// For arguments that are plain constants. They are built once, along with kEntries, and copied
// each time the entry is shown. Arguments that need a lookup go through the overload above.
GalleryEntry Entry(WindowModel window, const Args& args, std::string variant = {}) {
    return Entry(window, [args] { return args; }, std::move(variant));
}

/// A window that only the lobby's features open (a price to confirm, a reward, a rename), over the veteran's lobby
/// and against what the veteran owns.
GalleryEntry LobbyEntry(WindowModel window, std::function<Args()> args, std::string variant = {}) {
    const auto show = [window, args](Driver& driver) {
        // Furnish is left out on purpose of the counts: its binding would answer 36 where the
        // veteran's own number should appear.
        AddChoiceBox();
        driver.Open(window, args());
    };
    return {.view = window, .show = show, .variant = std::move(variant)};
}

GalleryEntry LobbyEntry(WindowModel window, const Args& args, std::string variant = {}) {
    return LobbyEntry(window, [args] { return args; }, std::move(variant));
}

void ShowRewardPanel(Driver& driver) {
    driver.Open(CommonDescPopView, {"战斗奖励", ""});
    const Args args{Loot(), Vec2(0, 0), Vec2(800, 350)};
    // A panel needs a window to live in, so the description window is opened first and then
    // fetched by its id. Await holds the driver until the panel has opened.
    driver.Await(UIManager::GetWindow(CommonDescPopView)->OpenPanel(PanelModel::CommonRewardPanel, args));
}

/// Every piece of the kit, over a window that lends it a layer.
void ShowKit(Driver& driver) {
    const Ref<Node> root = driver.Open(CommonDescPopView, {"", ""});
    // Hides the window's own content and must come before the showcase is added, which would
    // otherwise be hidden along with it.
    for (const Ref<Node>& child : root->Children()) child->SetActive(false);
    Template::Load("Kit/Showcase")->Instantiate(root);
}

/// The shared widgets that no common window has.
void ShowWidgets(Driver& driver) {
    Furnish();
    const Ref<Node> root = driver.Open(CommonDescPopView, {"通用控件", ""});
    // The name given to Parse, "Widgets", is the node name by which the page is found again below,
    // and the name attributes are the paths used to fill each widget.
    Template::Parse(R"(<Column gap="l" align="center">
        <Row gap="l"><HeadItem name="head"/><MonsterItem name="monster"/><CostItemWithProp name="cost"/></Row>
        <Row><PropItemBar name="bar"/><StarsItem name="stars"/></Row>
        <ProgressCostItem name="progress"/>
        <PropStrip name="strip" w="fill"/>
    </Column>)",
                    "Widgets")
        ->Instantiate(root->Get("Win/Scroll View/Viewport/Content"));

    // The widgets are reached through the window that hosts them, so this lookup needs the window
    // to be open already.
    const Ref<UIWindowBase> view = UIManager::GetWindow(CommonDescPopView);
    const Ref<Node> page = root->Get("Win/Scroll View/Viewport/Content/Widgets");
    view->GetWidget<HeadItem>(page->Get("head"))->SetData("", "Head/head_fox", 0);
    // begin() of an empty table must not be dereferenced. Without monsters the widget simply stays
    // unfilled.
    if (!Configs::Monster().empty())
        view->GetWidget<MonsterItem>(page->Get("monster"))->SetData(Configs::Monster().begin()->ID);
    // Against the 36 that Furnish reports, a cost of 20 is covered, while the 100 of kSerum asked
    // for further down is not.
    view->GetWidget<CostItemWithProp>(page->Get("cost"))->RefreshCost(kMedal, 20);
    view->GetWidget<PropItemBar>(page->Get("bar"))->SetItem(kCoin);
    view->GetWidget<StarsItem>(page->Get("stars"))->SetData(0, 3, 5);
    view->GetWidget<ProgressCostItem>(page->Get("progress"))->RefreshCost2(kSerum, 100, kGene);
    view->GetWidget<PropStrip>(page->Get("strip"))->ShowRewards(Loot());
}

// Fills the callback places of windows that are only looked at. Like kTapped it has to stand above
// kEntries, because constants in one file are initialised in order and the entries copy both.
const Action kNothing = [] {};
// Given to the item and text tips as their first field; the trait tip leaves that field at its
// default.
const Vec3 kTapped{300, 1300, 0};

// LobbyEntry and Entry are not interchangeable: the choice decides the starting screen and whose
// item counts the window shows.
const GalleryEntries kEntries{
    LobbyEntry(CommonSourceView, {kChoiceBox}),
    LobbyEntry(CommonSourceView, {ToInt(EItemType::TTPayDiamond)}, "Empty"),
    Entry(CommonMsgView, {"可购买次数已达上限", 10.0f}),
    Entry(CommonWattingView, {"与服务器连接断开，重连中...", false}),
    Entry(CommonMsgPopView, {"现在撤退将失去本局的全部强化，确定要离开战场吗？", kNothing, kNothing,
                             CommonMsgPopViewToggleData{"本次登陆不再弹出"}}),
    LobbyEntry(CommonMsgPopWithIconView, [] { return Args{Reward(kDiamond, 50)}; }),
    LobbyEntry(CommonConsumSureView, {CostEntries{{kCoin, 5000}, {kDiamond, 80}}, "购买", kNothing, kNothing}),
    LobbyEntry(CommonChangeSureView, {CostEntries{{kMedal, 1}, {kSerum, 30}}, "兑换", kNothing}),
    LobbyEntry(CommonConsumeListPopView,
               [] {
                   // A function rather than ready arguments, so the PropHelper call waits until
                   // the entry is shown.
                   const PropHelper::Entry used[] = {{kBlueprint, 4}, {kSerum, 2}, {kMedal, 1}};
                   return Args{CommonConsumeListPopViewParam{"将使用以下道具立即完成升级",
                                                             PropHelper::GetPropDatasWithCfgs(used)}};
               }),
    LobbyEntry(CommonChangeTextView,
               [] {
                   // Built on showing for the same reason: the price of 200 diamonds comes from
                   // PropHelper.
                   return Args{
                       ChangeTextViewData{"修改公会名", "钢铁防线", {}, PropHelper::getPropDataByID(kDiamond, 200)}};
               }),
    LobbyEntry(CommonDescPopView, {"玩法说明",
                                   "1. 怪物会一波接一波地冲向城墙，城墙被攻破则挑战失败。\n\n"
                                   "2. 每次升级可以从<color=#FFD84F>三个技能</color>中选择一个。\n\n"
                                   "3. 城墙剩余的耐久越高，通关的奖励越丰厚。"}),
    Entry(
        CommonSysNoticePopView,
        {Announcements{{"1", "新的防线已经开放",
                        "亲爱的指挥官：\n\n北境的哨所传来急报，新的怪潮正在集结。整备你的堡垒，准备迎战！", "版本更新"},
                       {"2", "七日特训", "连续登录七天，领取稀有武器。", "限时活动"}}}),
    Entry(CommonSysNoticePopView, Args(), "Empty"),
    LobbyEntry(CommonItemSelectView, {kChoiceBox, true}),
    LobbyEntry(CommonRewardView, [] { return Args{Loot(), nullptr, kNothing}; }),
    LobbyEntry(
        CommonRewardView, [] { return Args{Loot(2)}; }, "Few"),
    {.view = PanelModel::CommonRewardPanel, .show = ShowRewardPanel, .start = Start::LoginScreen},
    {.view = CommonDescPopView, .show = ShowWidgets, .variant = "Widgets", .start = Start::LoginScreen},
    {.view = CommonDescPopView, .show = ShowKit, .variant = "Kit"},
    LobbyEntry(CommonUpgradeTipView, {ECommonUpgradeIconType::LvUp}),
    Entry(PropDescTipView,
          {PropDescData{kTapped, PropDescEnum::item, "打开后可以从四种稀有材料中任选一种。", kChoiceBox, true}}),
    Entry(PropDescTipView, {PropDescData{kTapped, PropDescEnum::rect, "穿甲弹: 子弹可以额外穿透一个目标。"}}, "Text"),
    Entry(PropDescTipView,
          {PropDescData{.propDescEnum = PropDescEnum::zombieSkill,
                        .zombieEntryData = TraitDesc{"坚韧", "受到的物理伤害降低 20%。", 12, false}}},
          "Trait"),
};

}  // namespace
}  // namespace wk::drive
