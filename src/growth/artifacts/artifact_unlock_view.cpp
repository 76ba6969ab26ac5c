/*
 * Runs the window of a single artifact through four pages: activation, levelling, transformation
 * and starring. Showing the window looks the model up by its id, settles the page from the
 * artifact's status and redraws; taps send requests through ArtifactManager, and the replies
 * return as events that redraw first and then play effects. The redraws read menuTag together with
 * artifactData, so both have to be right before RefreshAllUI is called. artifactData stays null
 * when the manager has no model for the id, which is why the event handlers test it before
 * drawing. The rows built for a page are kept in attrList_, since the flash after a reply compares
 * them again.
 */
#include "growth/artifacts/artifact_unlock_view.h"

#include <algorithm>
#include <utility>

#include "config/tables/artifact.h"
#include "config/tables/artifact_star.h"
#include "core/format.h"
#include "core/read_arg.h"
#include "core/sound/sound_manager.h"
#include "core/text/language_manager.h"
#include "core/text/text_utils.h"
#include "core/util/screen_adaptation.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "growth/artifacts/artifact_condition_helper.h"
#include "growth/artifacts/artifact_manager.h"
#include "growth/collections/collect_sys_mgr.h"
#include "lobby/player/func_type.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/main_title_panel.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Tag = ArtifactUnlockView::EMenuTag;

// The jump sizes serve twice: OnNeedRefreshQuickLvUpCosts prices them and the quick buttons send
// them, so the price shown and the levels asked for stay in step.
constexpr int kQuickSmall = 10;
constexpr int kQuickLarge = 100;
constexpr float kQuickRowSeconds = 2;
constexpr float kSuccessTipSeconds = 1.5f;
constexpr int kLevelLimitText = 5101;
constexpr int kStarLimitText = 5106;
constexpr int kActivateSound = 30040;
constexpr int kTransformSound = 30041;
constexpr int kRepeatWindowMs = 200;
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr char kActivatedImage[] = "Assets/GameAssets/UI/Texture/ArtifactUI/jihuochenggong_txt.png";
constexpr char kTransformedImage[] = "Assets/GameAssets/UI/Texture/ArtifactUI/tuibianchenggong_txt.png";
// The card's effect (its artifactParticlesHelper) and a row's flash (the row's particlesHelper), by path.
constexpr char kCardEffect[] = "Win/rectItemRoot/ui_fx_rectLvUpStarsRoot_shengji";
constexpr char kRowFlash[] = "bg_1/ui_fx_rectLvUpStarsRoot_tisheng";
// Indexed by the numeric value of menuTag, so the titles must keep the order of EMenuTag, with one
// title for each page.
constexpr const char* kPageTitles[] = {"激活预览", "升级预览", "蜕变预览", "升星预览"};
constexpr int kItemBars = 4;

void PlaySound(int id) { SoundManager::Instance().PlaySound(id, 0, false, true, kRepeatWindowMs); }

}  // namespace

void ArtifactUnlockCostComp::OnInit() {
    costItem1_->SetCanClick(true);
    costItem2_->SetCanClick(true);
    costItem2_->SetActive(false);
}

// A single cost is a list of one pair, so one form serves both; an entry too short to name an item shows nothing.
void ArtifactUnlockCostComp::RefreshCost(const Costs& costs) {
    // An entry that is absent or too short becomes {0, 0}, and the overload below takes an id of 0
    // as "hide this widget". A list holding just [5, 20] gives id1 = 5, count1 = 20 and id2 = 0,
    // so the first widget shows and the second is hidden.
    const auto pair = [&costs](int i) {
        return i < costs.Count() && costs[i].Count() >= 2 ? std::pair{costs[i][0], costs[i][1]} : std::pair{0, 0};
    };
    const auto [id1, count1] = pair(0);
    const auto [id2, count2] = pair(1);
    RefreshCost(id1, count1, id2, count2);
}

void ArtifactUnlockCostComp::RefreshCost(int id1, int count1, int id2, int count2) {
    costItem1_->SetActive(id1 > 0);
    if (id1 > 0) costItem1_->RefreshCost(id1, count1);
    costItem2_->SetActive(id2 > 0);
    if (id2 > 0) costItem2_->RefreshCost(id2, count2);
}

// No OnDestroy: the listeners, timers, item bars, card, strips, slot items, rows, cost widgets and buff list are the
// window's and end with it.
void ArtifactUnlockView::OnInit(const Args& args) { ReadArg(args, 0, artifactId); }

void ArtifactUnlockView::OnLoadComplete() {
    Utils::AdaptRectByScreenRate(*Get<RectTransform>("Win/rectMask/BG"));
    // There may be fewer keys than bars; the bars past the last key are hidden and are given no
    // item.
    const std::vector<int> keys = CollectSysMgr::GetMergeBarItems(kItemBars);
    for (int i = 0; i < kItemBars; ++i) {
        propItemBars_[i]->showDesc = true;
        propItemBars_[i]->SetActive(i < std::ssize(keys));
        if (i < std::ssize(keys)) propItemBars_[i]->SetItem(keys[i], -1);
    }
    SetActive("rectSuccessTip", false);
    // The quick level-up row and the buff list wait, hidden, for a level-up reply and a tapped slot.
    SetActive("Win/rectBtnsLvUpQuick", false);
    SetActive("Win/rectSkillBuffSelectRoot", false);
    BindClick("btnClose", &ArtifactUnlockView::OnBtnCloseClick);
    BindClick("Win/rectItemRoot/btnDetail", &ArtifactUnlockView::OnBtnDetailClick);
    BindClick("Win/rectBtnsNotUnlock/btnUnlock", &ArtifactUnlockView::OnBtnUnlockClick);
    BindClick("Win/rectBtnsUnlocked/btnLvUp", &ArtifactUnlockView::OnBtnLvUpClick);
    BindClick("Win/rectBtnsLvUpQuick/btnLvUpQuickS", &ArtifactUnlockView::OnBtnLvUpQuickSClick);
    BindClick("Win/rectBtnsLvUpQuick/btnLvUpQuickH", &ArtifactUnlockView::OnBtnLvUpQuickHClick);
    BindClick("Win/rectBtnsUnlocked/btnToUnlockLvUpStar", &ArtifactUnlockView::OnBtnToUnlockLvUpStarClick);
    BindClick("Win/rectBtnsUnlocked/btnToLvUpStar", &ArtifactUnlockView::OnBtnToLvUpStarClick);
    BindClick("Win/rectBtnsToUnlockStar/btnUnlockLvUpStar", &ArtifactUnlockView::OnBtnUnlockLvUpStarClick);
    BindClick("Win/rectBtnsToLvUpStar/btnLvUpStar", &ArtifactUnlockView::OnBtnLvUpStarClick);
    BindClick("Win/rectLRBtns/btnLeft", &ArtifactUnlockView::OnBtnLeftClick);
    BindClick("Win/rectLRBtns/btnRight", &ArtifactUnlockView::OnBtnRightClick);
    WaitFor(ShowTitleBar());
}

Task<> ArtifactUnlockView::ShowTitleBar() {
    // The window can be closed while the panel is opening, so the destroyed test has to come
    // straight after the wait, before the bar or the listeners are touched.
    co_await OpenPanel(PanelModel::MainTitlePanel);
    if (IsDestroy()) co_return;
    // Only this window's own bar turns: the lobby's and the list's below keep theirs. A bar that did not open has
    // none to turn.
    if (const auto titleBar = GetPanel<MainTitlePanel>(PanelModel::MainTitlePanel))
        titleBar->RefershCoinBar(EFuncType::Artifact);
    // The handlers hear only what is raised from here on, after the wait. A data reply runs OnShow
    // itself, so it looks the model up again, takes a new list for browsing and redraws the whole
    // window.
    Listen(kOnItemChangeByNotice, &ArtifactUnlockView::OnItemChange);
    Listen(kOnArtifactItemDataChange, &ArtifactUnlockView::OnArtifactItemDataChange);
    Listen(kGetUserArtifactDataRsp, &ArtifactUnlockView::OnShow);
}

void ArtifactUnlockView::OnShow() {
    artifactData = ArtifactManager::Instance().GetArtifactSingleData(artifactId);
    if (!artifactData) return;
    // The order matters: the redraw reads menuTag for what to show and the size of nowList for the
    // arrows. nowList is taken here and not on action replies, so an artifact activated while the
    // window is open joins it at the next OnShow.
    AutoSelectTag();
    nowList = ArtifactManager::Instance().GetAllUnlockedArtifactDataList();
    RefreshAllUI();
}

void ArtifactUnlockView::OnUpdate() {
    // Runs on each update, so the test for a press comes first and the rest is skipped on frames
    // without one. A press within the list's rectangle leaves it open, so its own buttons can be
    // used.
    if (!Input::WasPointerPressed() || !Get("Win/rectSkillBuffSelectRoot")->ActiveSelf()) return;
    if (!Get<RectTransform>("Win/rectSkillBuffSelectRoot")->ContainsScreenPoint(Input::PointerPosition())) {
        CloseSkillBuffSelectComp();
    }
}

void ArtifactUnlockView::RefreshSkillBuffUI() {
    const ArtifactItemData& artifact = *artifactData;
    skillBuffItems_.Show(artifact.SlotCount(), [this, &artifact](ArtifactSkillBuffItem& slot, int index) {
        slot.SetData(artifact, index, [this](int tapped) { OnSkillBuffSlotClick(tapped); });
    });
    // An open buff list is refilled for the slot tapped last, so an equip or unequip reply shows
    // its new state without the player having to reopen the list.
    if (Get("Win/rectSkillBuffSelectRoot")->ActiveSelf()) {
        selectBuffComp_->SetData(artifact, lastShowBuffSelectRootSlotIndex);
    }
}

// A tapped slot item reports its slot, which is all of the item that the buff list needs.
void ArtifactUnlockView::OnSkillBuffSlotClick(int slot) {
    SetActive("Win/rectSkillBuffSelectRoot", true);
    // Kept for RefreshSkillBuffUI, which refills the open list after a reply and has no tap to
    // take the slot from.
    lastShowBuffSelectRootSlotIndex = slot;
    selectBuffComp_->SetData(*artifactData, slot);
    // The comparison relies on a cell's index being its slot number, which holds because
    // RefreshSkillBuffUI hands each cell its index as the slot.
    for (const Ref<ArtifactSkillBuffItem>& item : skillBuffItems_.Cells()) item->SetSelect(item->Index() == slot);
}

void ArtifactUnlockView::CloseSkillBuffSelectComp() {
    SetActive("Win/rectSkillBuffSelectRoot", false);
    for (const Ref<ArtifactSkillBuffItem>& item : skillBuffItems_.Cells()) item->SetSelect(false);
}

void ArtifactUnlockView::AutoSelectTag() {
    const auto status = artifactData->ArtifactStatus();
    // The status overrules the page only where the two no longer fit. A locked or inactive
    // artifact forces the activation page; activating it moves that page on to levelling, and
    // transforming it moves the transformation page on to starring. In other cases the page stays,
    // so a level-up reply leaves the player where they were. This has to run after the model has
    // changed and before the redraw.
    if (status == md::ARTIFACT_STATUS_LOCK || status == md::ARTIFACT_STATUS_NOT_ACTIVE) {
        menuTag = Tag::NotUnlock;
    } else if (menuTag == Tag::NotUnlock) {
        menuTag = Tag::Unlocked;
    } else if (menuTag == Tag::ToUnlockStar && status == md::ARTIFACT_STATUS_TRANSFORMED) {
        menuTag = Tag::LvUpStar;
    }
}

void ArtifactUnlockView::RefreshAllUI() {
    RefreshNowUI();
    RefreshLRBtns();
}

void ArtifactUnlockView::RefreshVisibility() {
    const auto status = artifactData->ArtifactStatus();
    const bool notUnlock = menuTag == Tag::NotUnlock;
    const bool unlocked = menuTag == Tag::Unlocked;
    const bool toStar = menuTag == Tag::ToUnlockStar;
    const bool lvUpStar = menuTag == Tag::LvUpStar;
    // Two panels share the levelling page: until the transformation it shows the same description
    // panel as the activation page, and afterwards the panel with the star count. The star strip
    // is likewise shared by both star pages.
    SetActive("Win/rectStateRoot/rectNotUnlock",
              notUnlock || (unlocked && status == md::ARTIFACT_STATUS_NOT_TRANSFORM));
    SetActive("Win/rectStateRoot/rectUnlocked", unlocked && status == md::ARTIFACT_STATUS_TRANSFORMED);
    SetActive("Win/rectStateRoot/rectToUnlockLvUpStar", toStar);
    SetActive("Win/rectStateRoot/rectLvUpStarsRoot", toStar || lvUpStar);
    SetActive("Win/rectStateRoot/rectLvUpStar", lvUpStar);
    SetActive("Win/rectBtnsNotUnlock", notUnlock);
    SetActive("Win/rectBtnsUnlocked", unlocked);
    SetActive("Win/rectBtnsToUnlockStar", toStar);
    SetActive("Win/rectBtnsToLvUpStar", lvUpStar);
    SetActive("Win/rectItemRoot/rectLvBg", unlocked);
    SetActive("Win/rectItemRoot/textState", notUnlock || unlocked);
}

void ArtifactUnlockView::RefreshNowUI() {
    const ArtifactItemData& artifact = *artifactData;
    const auto status = artifact.ArtifactStatus();
    RefreshVisibility();
    artifactSingleBaseItem_->SetData(&artifact, 0);
    artifactSingleBaseItem_->SetIconColor(menuTag == Tag::NotUnlock ? kGrey : kWhite);
    artifactSingleBaseItem_->SetLvShow(menuTag == Tag::NotUnlock || menuTag == Tag::Unlocked);
    // The other statuses, locked and transformed among them, clear the text, so a label left from
    // the artifact shown before does not remain.
    SetText("Win/rectItemRoot/textState", status == md::ARTIFACT_STATUS_NOT_ACTIVE      ? "未激活"
                                          : status == md::ARTIFACT_STATUS_NOT_TRANSFORM ? "未蜕变"
                                                                                        : "");
    SetText("Win/rectStateRoot/rectNotUnlock/textDesc", artifact.GetDesc());
    SetText("Win/rectStateRoot/rectUnlocked/textNowStar", Format("神器星级({0}星)", artifact.Star()));
    unlockedStarsComp_->SetDataWithAutoChangeColor(artifact.Star(), 0, 10);
    SetText("Win/rectStateRoot/rectLvUpStar/textLvUpStarNowStar", Format("{0}星", artifact.Star()));
    // The star strip has two ways of being drawn: as locked on the transformation page, and with
    // the artifact's stars on the starring page.
    if (menuTag == Tag::ToUnlockStar) lvUpStarComp_->SetLockState(&artifact);
    if (menuTag == Tag::LvUpStar) lvUpStarComp_->SetData(artifact);
    RefreshSkillBuffUI();
    SetText("Win/rectAttrsTitle/textAttrsTitle", kPageTitles[static_cast<int>(menuTag)]);
    // The list is kept as a member because PlayAttrChangeEffect later matches it with the cells by
    // index. Rebuilding it without showing it again would make the wrong rows flash.
    attrList_ = BuildAttrList();
    // Only the rows filled stop their flash: a row past the list stays hidden, and its fill stops it before it shows.
    attrItems_.Show(attrList_, [](AttrItem& row, const AttrItemData& data) {
        row.StopEffect();
        row.SetTexts(data);
    });
    RefreshLimitTips();
    RefreshCosts();
    RefreshResDots();
}

void ArtifactUnlockView::RefreshLimitTips() {
    const ArtifactItemData& artifact = *artifactData;
    const ArtifactManager& manager = ArtifactManager::Instance();
    const bool maxLv = artifact.IsMaxLv();
    const bool maxStar = artifact.IsMaxStar();
    const auto status = artifact.ArtifactStatus();
    SetActive("Win/rectBtnsUnlocked/rectMaxLv", maxLv);
    SetActive("Win/rectBtnsUnlocked/btnLvUp", !maxLv);
    SetActive("Win/rectBtnsUnlocked/btnToUnlockLvUpStar", status == md::ARTIFACT_STATUS_NOT_TRANSFORM);
    SetActive("Win/rectBtnsUnlocked/btnToLvUpStar", status == md::ARTIFACT_STATUS_TRANSFORMED);
    // The text takes the limit's count and value, and the red suffix adds the progress. With a
    // count of 3 and two artifacts far enough, it ends in (2/3).
    const auto tip = [](int text, const ArtifactLimit& limit, int have) {
        return LanguageManager::Instance().GetText(text, limit.count, limit.value) +
               Format("<color=red>({0}/{1})</color>", have, limit.count);
    };
    const ArtifactLimit level = ArtifactManager::GetLevelUpNeedOtherLV(artifact.Level());
    const int levelHave = manager.GetEnoughLvNum(level.value);
    // The tip is about other artifacts' progress and only informs: the button beside it is hidden
    // by the maximum level, not by the limit. A limit left at its default count of 0 shows no tip,
    // as the number reached cannot be below 0.
    SetActive("Win/rectBtnsUnlocked/textLvUpLimitTip", !maxLv && levelHave < level.count);
    SetText("Win/rectBtnsUnlocked/textLvUpLimitTip", tip(kLevelLimitText, level, levelHave));
    SetActive("Win/rectBtnsToLvUpStar/textMaxStar", maxStar);
    SetActive("Win/rectBtnsToLvUpStar/btnLvUpStar", !maxStar);
    const ArtifactLimit star = ArtifactManager::GetLevelUpStarNeedOtherStar(artifact.Star());
    const int starHave = manager.GetEnoughStarNum(star.value);
    SetActive("Win/rectBtnsToLvUpStar/textLvUpStarLimitTip", !maxStar && starHave < star.count);
    SetText("Win/rectBtnsToLvUpStar/textLvUpStarLimitTip", tip(kStarLimitText, star, starHave));
}

std::string ArtifactUnlockView::ValueOf(const ArtifactConditionParam& param) const {
    const auto condition = ArtifactConditionHelper::GetConditionsByArtifactParam(param);
    // No condition, or one without numbers, has no first number to show.
    if (!condition || condition->second.empty()) return "";
    return ToText(condition->second.front(), "0.#");
}

int ArtifactUnlockView::GetArtifactExtraAttrCount(int star) const {
    const auto* row = ArtifactManager::Instance().GetStarCfg(star);
    return row ? row->ExtraSetSkillType.Count() : 0;
}

std::vector<std::string> ArtifactUnlockView::GetArtifactAttrTitleList() const {
    // Without a table row there are no titles, and the pages then show just their level or star
    // row and any extra rows.
    if (!artifactData->Cfg()) return {};
    const auto& titles = artifactData->Cfg()->LevelUpAttributeDes;
    return {titles.begin(), titles.end()};
}

std::vector<ArtifactUnlockView::AttrItemData> ArtifactUnlockView::BuildAttrList() const {
    const ArtifactItemData& artifact = *artifactData;
    const int id = artifact.ID();
    const std::vector<std::string> titles = GetArtifactAttrTitleList();
    // The index i is both the position of the title and the ConditionIdx, so the titles in the
    // table must stand in the same order as the artifact's conditions.
    const auto level = [id](int lv, int i) {
        return ArtifactConditionParam{.ArtifactID = id, .LevelNum = lv, .ConditionIdx = i, .IsRefStar = false};
    };
    const auto star = [id](int s, int i, bool extra = false) {
        return ArtifactConditionParam{.ArtifactID = id, .StarNum = s, .ConditionIdx = i, .IsExtra = extra};
    };
    std::vector<AttrItemData> rows;
    // Extra rows describe what a given star brings, so at the maximum star there are none. Their
    // count comes from that star's table row, and a star without a row gives zero. They carry text
    // in the middle column and no next value, so no arrow is drawn.
    const auto extras = [&](int s) {
        if (artifact.IsMaxStar()) return;
        for (int i = 0; i < GetArtifactExtraAttrCount(s); ++i) {
            const ArtifactConditionParam param = star(s, i, true);
            rows.push_back(
                {AttrItemData::GetExtraTitle(), ArtifactConditionHelper::GetOneConditionDesByRuinsID(&param), ""});
        }
    };
    switch (menuTag) {
        case Tag::NotUnlock:
            rows.push_back({AttrItemData::GetLvTitle(), std::to_string(artifact.Level()), ""});
            for (int i = 0; i < std::ssize(titles); ++i) {
                // The preview reads the conditions at level 1, not at the artifact's present
                // level, and leaves out titles that have no value there.
                if (const std::string value = ValueOf(level(1, i)); !value.empty())
                    rows.push_back({titles[i], value, ""});
            }
            break;
        case Tag::Unlocked: {
            // Below the maximum, level 7 gives the pair "7" and "8". At the maximum both texts are
            // the same level, which SetTexts takes as no change and so draws no arrow.
            const int next = artifact.IsMaxLv() ? artifact.Level() : artifact.Level() + 1;
            rows.push_back({AttrItemData::GetLvTitle(), std::to_string(artifact.Level()), std::to_string(next)});
            for (int i = 0; i < std::ssize(titles); ++i) {
                // A title without a value keeps its row here, unlike in the activation preview,
                // which skips it.
                rows.push_back({titles[i], ValueOf(level(artifact.Level(), i)),
                                artifact.IsMaxLv() ? "" : ValueOf(level(next, i))});
            }
            break;
        }
        case Tag::ToUnlockStar:
            for (int i = 0; i < std::ssize(titles); ++i) {
                // Before the transformation the values are those of star 0, with the extras of
                // that same star below them.
                if (const std::string value = ValueOf(star(0, i)); !value.empty())
                    rows.push_back({titles[i], value, ""});
            }
            extras(0);
            break;
        case Tag::LvUpStar: {
            const int next = artifact.IsMaxStar() ? artifact.Star() : artifact.Star() + 1;
            rows.push_back({AttrItemData::GetStarTitle(), std::to_string(artifact.Star()), std::to_string(next)});
            for (int i = 0; i < std::ssize(titles); ++i) {
                rows.push_back(
                    {titles[i], ValueOf(star(artifact.Star(), i)), artifact.IsMaxStar() ? "" : ValueOf(star(next, i))});
            }
            // The extras belong to the star about to be gained, not to the present one: at star 4
            // the rows describe star 5.
            extras(next);
            break;
        }
    }
    return rows;
}

void ArtifactUnlockView::RefreshLRBtns() {
    // Browsing is held to the first two pages. AutoSelectTag does not move the starring page back
    // for an artifact that is not transformed yet, so walking from there could leave the page and
    // the status at odds.
    const bool browsing = (menuTag == Tag::NotUnlock || menuTag == Tag::Unlocked) && nowList.size() > 1;
    SetActive("Win/rectLRBtns/btnLeft", browsing);
    SetActive("Win/rectLRBtns/btnRight", browsing);
}

void ArtifactUnlockView::RefreshCosts() {
    const ArtifactItemData& artifact = *artifactData;
    // Each page has its own cost widget and just the current one is filled; the others are filled
    // when a page switch redraws. An item change calls this alone, without rebuilding the rows.
    switch (menuTag) {
        case Tag::NotUnlock: notUnlockCostComp_->RefreshCost(artifact.GetActiveCosts()); break;
        case Tag::Unlocked: unlockedCostComp_->RefreshCost(artifact.GetLevelUpCosts()); break;
        case Tag::ToUnlockStar: unlockLvUpStarCostComp_->RefreshCost(artifact.GetUnlockLvUpStarCosts()); break;
        case Tag::LvUpStar: lvUpStarCostComp_->RefreshCost(artifact.GetStarLevelUpCosts()); break;
    }
}

void ArtifactUnlockView::RefreshResDots() {
    // The six markers (unlockRedDot, lvUpRedDot, toLvUpStarRedDot, toUnlockLvUpStarRedDot, unlockLvUpStarRedDot,
    // lvUpStarRedDot) are the buttons' "RedDotItem" children, reached by path.
    const ArtifactItemData& artifact = *artifactData;
    const auto status = artifact.ArtifactStatus();
    // Shared by two dots, since the first button leads to the page that holds the second: the
    // marker guides the player through both taps.
    const bool transformable = artifact.IsEnoughToUnlockLvUpStar() && status == md::ARTIFACT_STATUS_NOT_TRANSFORM;
    SetActive("Win/rectBtnsNotUnlock/btnUnlock/RedDotItem",
              status == md::ARTIFACT_STATUS_NOT_ACTIVE && artifact.IsCanActive());
    SetActive("Win/rectBtnsUnlocked/btnLvUp/RedDotItem", artifact.IsCanLvUp());
    // The way to the star page is also marked when a skill-buff slot stands empty. The star-up
    // button itself is not, because it does not fill slots.
    SetActive("Win/rectBtnsUnlocked/btnToLvUpStar/RedDotItem",
              artifact.IsCanLvUpStar() || artifact.HasEmptySkillBuffSlot());
    SetActive("Win/rectBtnsUnlocked/btnToUnlockLvUpStar/RedDotItem", transformable);
    SetActive("Win/rectBtnsToUnlockStar/btnUnlockLvUpStar/RedDotItem", transformable);
    SetActive("Win/rectBtnsToLvUpStar/btnLvUpStar/RedDotItem", artifact.IsCanLvUpStar() && !artifact.IsMaxStar());
}

void ArtifactUnlockView::Send(const Costs& costs, std::function<void()> request) const {
    // An empty cost list sends nothing. Otherwise an empty tip means the player has enough, and
    // any other text is shown in a message window in place of the request. The request runs before
    // this returns, so the lambda passed in may capture the window.
    if (costs.empty()) return;
    const std::string tip = LobbyPlayerDataManager::Instance().CheckEnoughTip(costs);
    if (tip.empty()) {
        request();
    } else {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {tip});
    }
}

void ArtifactUnlockView::OnItemChange(int, int) {
    // A window that found no artifact at show has no costs to recount.
    if (artifactData) RefreshCosts();
}

void ArtifactUnlockView::OnArtifactItemDataChange(int id, EDataChangeReason reason) {
    // A window that found no artifact at show has nothing to redraw or animate: the star effects would read a null one.
    if (!artifactData) return;
    if (id == artifactId) {
        // The redraw must come before the effects below. It rebuilds attrList_, which picks the
        // rows that flash, and it stops the row flashes and the slots' unlock effects, so an
        // effect started earlier would be cut off at once.
        AutoSelectTag();
        RefreshAllUI();
    }
    switch (reason) {
        case EDataChangeReason::Unlock:
        case EDataChangeReason::Transformation:
            ShowSuccessTip(reason);
            // Activation and transformation each lead to another page, whose rows are all new, so
            // every filled row flashes and not just those with a next value.
            PlayAttrChangeEffect(true);
            PlaySound(reason == EDataChangeReason::Unlock ? kActivateSound : kTransformSound);
            break;
        case EDataChangeReason::LvUp:
            PlayEffectOf(*this, kCardEffect);
            PlayAttrChangeEffect(false);
            PlaySound(kActivateSound);
            break;
        case EDataChangeReason::LvUpStar: {
            lvUpStarComp_->PlayEffect(artifactData->Star());
            // The new star decides which slot has opened. An index outside the cells plays
            // nothing, which covers both a negative result and a slot that is not drawn.
            const int slot = artifactData->GetStarLvCanUnlockSkillSlotIndex(artifactData->Star());
            const auto slots = skillBuffItems_.Cells();
            if (slot >= 0 && slot < std::ssize(slots)) slots[slot]->ShowEffect();
            PlayAttrChangeEffect(false);
            PlaySound(kTransformSound);
            break;
        }
        default: break;
    }
}

void ArtifactUnlockView::PlayAttrChangeEffect(bool all) {
    // Even a flash of every row stops at the list's end: the widgets past it are hidden and show no flash.
    const auto rows = attrItems_.Cells();
    for (int i = 0; i < std::ssize(rows) && i < std::ssize(attrList_); ++i) {
        const AttrItemData& row = attrList_[i];
        // Now and next are compared as texts, so a row with a value and an empty next counts as
        // different and flashes too, although SetTexts draws no arrow for it.
        if (all || row.next != row.now) rows[i]->PlayEffect();
    }
}

void ArtifactUnlockView::AttrItem::SetTexts(const AttrItemData& data) {
    SetText("textDesc", data.title);
    SetText("textNow", data.now);
    SetText("textNext", data.next);
    // An empty next means there is nothing to compare with, and an equal one means the value
    // stays: "80" beside "80" shows a single number and no arrow.
    const bool moves = !data.next.empty() && data.next != data.now;
    SetActive("textNext", moves);
    SetActive("Image", moves);
}

void ArtifactUnlockView::AttrItem::PlayEffect() const { PlayEffectOf(*this, kRowFlash); }

void ArtifactUnlockView::AttrItem::StopEffect() const { StopEffectOf(*this, kRowFlash); }

void ArtifactUnlockView::OnNeedRefreshQuickLvUpCosts(int id) {
    // Without an artifact at show there is no level to price the jumps from.
    if (IsDestroy() || id != artifactId || !artifactData) return;
    // The lookup takes the target level, not the number of levels: from level 25 the two jumps are
    // priced to 35 and 125. Its first part decides whether the button shows, and its second is the
    // price.
    const auto small = artifactData->GetLevelUpCosts(artifactData->Level() + kQuickSmall);
    const auto large = artifactData->GetLevelUpCosts(artifactData->Level() + kQuickLarge);
    SetActive("Win/rectBtnsLvUpQuick/btnLvUpQuickS", small.first);
    if (small.first) lvUpQuickSCostComp_->RefreshCost(small.second);
    SetActive("Win/rectBtnsLvUpQuick/btnLvUpQuickH", large.first);
    if (large.first) lvUpQuickHCostComp_->RefreshCost(large.second);
    const bool shown = small.first || large.first;
    SetActive("Win/rectBtnsLvUpQuick", shown);
    // Each level-up gives the row its full time again. The older timer has to go first, or it
    // would hide the renewed row early; its id is cleared even when no new timer follows, so it is
    // not stopped twice.
    if (showQuickLvTimeId > 0) StopTimer(std::exchange(showQuickLvTimeId, 0));
    if (shown) {
        showQuickLvTimeId = StartTimer(kQuickRowSeconds, [this] {
            // A timer that has run out clears its id, so the next reply does not try to stop it.
            showQuickLvTimeId = 0;
            SetActive("Win/rectBtnsLvUpQuick", false);
        });
    }
}

void ArtifactUnlockView::ShowSuccessTip(EDataChangeReason reason) {
    // Only activation plays the card effect here. A transformation shows the tip alone, and a
    // level-up plays the card effect from the event handler.
    if (reason == EDataChangeReason::Unlock) PlayEffectOf(*this, kCardEffect);
    SetActive("rectSuccessTip", true);
    // The picture goes in once it has come, and only while its tip still stands; a failed load keeps the last one.
    ResComp()->LoadSpriteAsyncByAtlas(reason == EDataChangeReason::Unlock ? kActivatedImage : kTransformedImage,
                                      {this, [this](const std::string&, const std::shared_ptr<Sprite>& sprite) {
                                           if (sprite && Get("rectSuccessTip")->ActiveSelf())
                                               Get<Image>("rectSuccessTip/imgTipIcon")->SetSprite(sprite);
                                       }});
    // A running timer of an earlier tip would hide this one before its time.
    if (successTipTimeId > 0) StopTimer(successTipTimeId);
    successTipTimeId = StartTimer(kSuccessTipSeconds, [this] {
        successTipTimeId = 0;
        SetActive("rectSuccessTip", false);
    });
}

void ArtifactUnlockView::OnBtnUnlockClick() {
    Send(artifactData->GetActiveCosts(), [id = artifactId] { ArtifactManager::Instance().ActiveArtifactReq(id); });
}

void ArtifactUnlockView::LevelUp(int levels) {
    // The manager gets the callback that prices the quick jumps, so each level-up, single or
    // quick, can bring the quick row up again from the level then reached.
    ArtifactManager::Instance().UpgradeArtifactLevelReq(artifactId, levels,
                                                        Own<int>(&ArtifactUnlockView::OnNeedRefreshQuickLvUpCosts));
}

void ArtifactUnlockView::OnBtnLvUpClick() {
    Send(artifactData->GetLevelUpCosts(), [this] { LevelUp(1); });
}

// This goes straight to LevelUp, without the cost check in Send. The button is shown only while
// the last pricing reported its jump as available, and the row hides again after a short time.
void ArtifactUnlockView::OnBtnLvUpQuickSClick() { LevelUp(kQuickSmall); }

void ArtifactUnlockView::OnBtnLvUpQuickHClick() { LevelUp(kQuickLarge); }

// Only the page changes here; the request waits for the button on the page that opens.
void ArtifactUnlockView::OnBtnToUnlockLvUpStarClick() { GoToPage(Tag::ToUnlockStar); }

void ArtifactUnlockView::OnBtnToLvUpStarClick() { GoToPage(Tag::LvUpStar); }

void ArtifactUnlockView::OnBtnUnlockLvUpStarClick() {
    Send(artifactData->GetUnlockLvUpStarCosts(),
         [id = artifactId] { ArtifactManager::Instance().TransformArtifactReq(id); });
}

void ArtifactUnlockView::OnBtnLvUpStarClick() {
    // Closed before the cost check, so the list goes even if the request is then not sent. The
    // redraw after the reply therefore has no open list to refill.
    CloseSkillBuffSelectComp();
    Send(artifactData->GetStarLevelUpCosts(),
         [id = artifactId] { ArtifactManager::Instance().UpgradeArtifactStarReq(id); });
}

void ArtifactUnlockView::OnBtnLeftClick() { Browse(-1); }

void ArtifactUnlockView::OnBtnRightClick() { Browse(1); }

void ArtifactUnlockView::OnBtnCloseClick() {
    // The buff list belongs to the star page; left open it would float over the page we return to.
    CloseSkillBuffSelectComp();
    // From either star page, closing goes back to the levelling page and the window stays open.
    // The strip's effects are stopped first because the redraw hides the strip, and the same
    // redraw brings the arrows back.
    if (menuTag == Tag::ToUnlockStar || menuTag == Tag::LvUpStar) {
        lvUpStarComp_->StopAllEffect();
        menuTag = Tag::Unlocked;
        RefreshAllUI();
        return;
    }
    CloseSelf();
}

void ArtifactUnlockView::OnBtnDetailClick() const {
    // The card of a window that found no artifact at show has nothing to detail.
    if (!artifactData || (menuTag != Tag::Unlocked && menuTag != Tag::LvUpStar)) return;
    const auto status = artifactData->ArtifactStatus();
    // The detail window opens only for an activated artifact. It is handed a pointer to the
    // manager's model, not a copy.
    if (status != md::ARTIFACT_STATUS_NOT_TRANSFORM && status != md::ARTIFACT_STATUS_TRANSFORMED) return;
    UIManager::OpenWindow(WindowModel::ArtifactDetailView, {static_cast<const ArtifactItemData*>(artifactData)});
}

void ArtifactUnlockView::GoToPage(EMenuTag page) {
    // RefreshVisibility does not cover the quick row, so it is hidden by hand at a page switch.
    // Its timer may still run out later, which just hides the row once more.
    SetActive("Win/rectBtnsLvUpQuick", false);
    menuTag = page;
    RefreshAllUI();
}

void ArtifactUnlockView::Browse(int step) {
    // The effect, the tip and the quick row belong to the artifact being left, and the redraw at
    // the end does not clear them.
    StopEffectOf(*this, kCardEffect);
    SetActive("rectSuccessTip", false);
    SetActive("Win/rectBtnsLvUpQuick", false);
    // With no entry to walk to, wrapping round would read before the list's start.
    if (nowList.empty()) return;
    const auto found = std::ranges::find(nowList, artifactId, &ArtifactItemData::ID);
    const int n = static_cast<int>(nowList.size());
    // An artifact that is not in the list gets -1, which both directions can handle: left goes to
    // the last entry and right to the first. With three entries, left from 0 gives 2 and right
    // from 2 gives 0.
    const int i = found == nowList.end() ? -1 : static_cast<int>(found - nowList.begin());
    const int next = step < 0 ? (i < 1 ? n - 1 : i - 1) : (i < n - 1 ? i + 1 : 0);
    // The model and the id change together: replies are matched by artifactId while the drawing
    // reads artifactData. The new artifact's status may call for another page, so the page is
    // settled before the redraw.
    artifactData = nowList[next];
    artifactId = artifactData->ID();
    AutoSelectTag();
    RefreshAllUI();
}

}  // namespace wk
