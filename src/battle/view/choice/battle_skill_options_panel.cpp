#include "battle/view/choice/battle_skill_options_panel.h"

#include "battle/battle_events.h"
#include "battle/skills/skill_base.h"
#include "battle/skills/skill_data.h"
#include "battle/view/current_battle.h"
#include "battle/view/privilege_card.h"
#include "config/tables/global_base_config.h"
#include "core/analytics/ta_event.h"
#include "core/analytics/ta_manager.h"
#include "core/format.h"
#include "core/log/log.h"
#include "engine/base/random.h"
#include "engine/io/crypto.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/platform_manager.h"
#include "net/session/socket_manager.h"
#include "proto/battle/ctl_battlelevel.pb.h"
#include "ui/controls/ui_button.h"

namespace wk {
namespace {

using CurrentBattle::IsMode;

constexpr int kRefreshCostRow = 701;
constexpr int kStarsPerTier = 5;
constexpr int kTopTier = 3;
constexpr float kBlinkAlpha = 0.2f;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kBottomGroupY = -300;
constexpr float kCombinationHeight = 126;

const Cost& RefreshCost() { return Configs::GlobalBaseConfig().At(kRefreshCostRow).IntArrayPara; }

/// Those that the option is a prerequisite of, and that the player does not have yet.
std::vector<int> OpenCombinations(const SkillOption& option) {
    std::vector<int> ids = ValueOr(BattleSkillOptionsMgr::combineBuffSkillRefDict, option.Id);
    std::erase_if(ids, [](int id) { return IsOwned({SkillOptionType::BuffSkill, id}); });
    return ids;
}

void FillCombination(ListItem& entry, int id) {
    const SkillFace face = SkillFace::OfUpgrade(id);
    entry.SetSprite("ImgSkill", face.icon);
    entry.SetText("TextName", face.name);
    const auto& needs = BattleSkillOptionsMgr::combineBuffSkillDict.at(id).prerequisites;
    // The unlockObjList: the template holds as many rows as a combination can need, so no unlockPrefab is copied.
    size_t index = 0;
    for (const Ref<Node>& pip : entry.Get("PreSkillLockGroup")->Children()) {
        pip->SetActive(index < needs.size());
        if (index == needs.size()) continue;
        const bool owned = IsOwned(ToOption(needs[index++]));
        pip->Get("ImgUnlock")->SetActive(owned);
        pip->Get("ImgLock")->SetActive(!owned);
    }
}

}  // namespace

int BattleSkillOptionsPanel::OptionItem::Show(const SkillOption& option, const Delegate<int>& onPreview) {
    const SkillFace face = SkillFace::Of(option);
    const bool isCombination = option.optionType == SkillOptionType::BuffSkill &&
                               BattleSkillOptionsMgr::combineBuffSkillDict.contains(option.Id);
    ShowFace(face);
    ShowStars(face.skill);
    SetActive(imgNormalBg, !isCombination);
    SetActive(imgCombineSkillBg, isCombination);
    CombineSkillList.Show(OpenCombinations(option), [onPreview](ListItem& entry, int id) {
        FillCombination(entry, id);
        entry.BindClick("BtnInfo", [onPreview, id] { onPreview(id); });
    });
    return CombineSkillList.Count();
}

void BattleSkillOptionsPanel::OptionItem::ShowStars(SkillID skill) {
    const SkillBase* owned = CurrentBattle::Skills().GetSkill(skill);
    const int level = owned ? owned->skillData->enhanceNum + 2 : 1;
    const int tier = std::min((level - 1) / kStarsPerTier, kTopTier);
    imgStarList.Show(kStarsPerTier, [level, tier](ListItem& star, int index) {
        // Each tier is painted over the one before it.
        const int position = tier * kStarsPerTier + index;
        star.SetSprite("", UITexture(Format("Battle/skill_star_{0}.png", position < level ? tier + 1 : tier)));
        const Ref<Image> image = star.Get<Image>();
        Tween::KillAll(image);
        // White, as the blinking star of the last draw may have left this cell faded.
        image->color = Color::kWhite;
        if (position != level - 1) return;
        image->color.a = kBlinkAlpha;
        FadeTo(image, 1, kBlinkSeconds).SetLoops(Tween::kEndless, LoopType::Yoyo).SetUnscaled();
    });
}

void BattleSkillOptionsPanel::OptionItem::Clear() {
    // The tier's last star blinks for as long as it lives.
    for (const Ref<ListItem>& star : imgStarList.Cells()) Tween::KillAll(star->Get<Image>());
    imgStarList.Clear();
    for (const Ref<ListItem>& entry : CombineSkillList.Cells()) {
        Log::LogInfo("隐藏 {0}", entry->GetNode()->Name());
        for (const Ref<Node>& pip : entry->Get("PreSkillLockGroup")->Children()) pip->SetActive(false);
    }
    CombineSkillList.Clear();
}

void BattleSkillOptionsPanel::OnInit(const Args& args) {
    _callBack = args.GetOr<Action>(0);
    if (CurrentBattle::CanPause()) BattleRound::PauseGame();
}

void BattleSkillOptionsPanel::OnLoadComplete() {
    // The bottom row takes every tap: a refresh hides its own button, and the handbook may be opened again at once.
    for (const Child<>* button : {&btnMonsterInfo, &btnADRefresh, &btnDiamondRefresh}) {
        Get<UIButton>(*button)->ClickInterval = 0;
    }
    SetActive(btnMonsterInfo, !IsRaid(CurrentBattle::Mode()));
    BindClick(btnMonsterInfo, [this] { parentUIBase->OpenPanel(PanelModel::BattleHandBookPanel, {false}); });
    BindClick(btnADRefresh, [this] {
        PlatformManager::ShowVideoAd({this,
                                      // A video that ends in a later battle refreshes nothing of this one.
                                      [this, battle = CurrentBattle::Asked()](VideoAdResult result) {
                                          if (battle.IsRunning()) OnVideoEnd(result);
                                      }},
                                     curVideoParam_);
    });
    BindClick(btnDiamondRefresh, [this] { BuyRefresh(); });
    SetText(textDiamond, RefreshCost()[1]);
}

void BattleSkillOptionsPanel::OnShow() {
    // Made anew at each show, which drops the last one, rather than on the first tap: the same, as nothing reads it
    // before a tap.
    curVideoParam_ = {VideoShowViewNameType::BattleSkillOptions, Configs::ADVERTISE_ID_BATTLECHANGESKILL,
                      Crypto::NewGuid()};
    ShowOptions();
    if (IsMode(BattleMode::TeamElite) ||
        (BattleMain::IsCurBattleModelCanAutoSelectSkill() && PrivilegeCard::IsAutoSelectOn())) {
        _cdGroupObj->Start(BattleMain::GetCurBattleModelAutoSelectSkillTime());
    } else {
        _cdGroupObj->Stop();
    }
    RefreshButtons();
}

void BattleSkillOptionsPanel::OnHide() { ClearCards(); }

void BattleSkillOptionsPanel::ClearCards() {
    for (const Ref<OptionItem>& card : optionItems.Cells()) card->Clear();
}

void BattleSkillOptionsPanel::OnUpdate() {
    // A pick after the battle has ended would add a skill, and sync it, to a battle that is over.
    if (!IsShow() || BattleRound::isOver) return;
    if (_cdGroupObj->Tick()) Pick(Random::Global().Range(0, static_cast<int>(_curOptions.size())));
}

void BattleSkillOptionsPanel::ShowOptions() {
    _curOptions = BattleSkillOptionsMgr::GetOptions(kOptionsNum);
    ClearCards();
    optionItems.Show(static_cast<int>(_curOptions.size()),
                     [this](OptionItem& card, int index) { card.BindClick("", [this, index] { Pick(index); }); });
    const Delegate<int> preview{this, [this](int id) { OpenPanel(PanelModel::BattleSkillCombinePanel, {id}); }};
    // The cards are written at once and each icon follows when loaded, rather than card after card: of two requests
    // for one image the later wins, so a newer draw supersedes an older one, and an icon that lands on a hidden card
    // is written over by the next show.
    int mostCombinations = 0;
    for (const Ref<OptionItem>& card : optionItems.Cells()) {
        mostCombinations = std::max(mostCombinations, card->Show(_curOptions.at(card->Index()), preview));
    }
    // The draw is reported once its cards are written, an empty one too.
    TAManager::track(TAEvent::refresh_skill, DrawProperties());
    // An empty draw ends the choice; its row is not moved, as the panel closes and the next draw places it.
    if (_curOptions.empty()) return Pick(-1);
    Get<RectTransform>(_bottomGroupTrans)
        ->SetAnchoredPosition({0, kBottomGroupY - kCombinationHeight * mostCombinations});
}

void BattleSkillOptionsPanel::Pick(int index) {
    if (index >= std::ssize(_curOptions)) {
        Log::LogError("技能学完了，但是点击了选项按钮，index = {0}", index);
    } else if (index >= 0) {
        TAManager::track(TAEvent::choice_skil, DrawProperties(_curOptions[index].Id));
        // A skill that fails to apply is logged, and the choice still ends and hands the battle back.
        Guarded([&] { BattleSkillOptionsMgr::Apply(_curOptions[index]); });
    }
    HidePanel(PanelModel::BattleSkillCombinePanel);
    HideSelf();
    // It may open this panel again, with another callback.
    std::exchange(_callBack, {})();
    EventDispatcher::Fire(kGameSelectSkill);
    Log::LogInfo("学技能");
}

void BattleSkillOptionsPanel::RefreshButtons() {
    const LevelData& level = CurrentBattle::Level();
    const bool canRefresh = !level.curStage().isRefreshOptionSkills;
    SetActive(btnADRefresh, canRefresh && !level.hasWatchADRefreshOptionSkills);
    SetActive(btnDiamondRefresh, canRefresh && level.hasWatchADRefreshOptionSkills);
}

void BattleSkillOptionsPanel::OnVideoEnd(VideoAdResult result) {
    // A video that ends after the battle's end grants nothing: no option can be picked any more.
    if (result != VideoAdResult::Complete || BattleRound::isOver) return;
    CurrentBattle::Level().hasWatchADRefreshOptionSkills = true;
    OnRefreshGranted();
}

Task<> BattleSkillOptionsPanel::BuyRefresh() {
    if (isBuyingRefresh_ || !LobbyPlayerDataManager::Instance().CheckEnoughShowQuickBuyPop(RefreshCost())) co_return;
    isBuyingRefresh_ = true;
    const CurrentBattle::Asked battle;
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_BATTLE_RANDOM_SKILL_WITH_AD>();
    isBuyingRefresh_ = false;
    // A battle that has ended meanwhile has no stage left to mark and no option left to pick.
    if (reply && !IsDestroy() && battle.IsRunning() && !BattleRound::isOver) OnRefreshGranted();
}

void BattleSkillOptionsPanel::OnRefreshGranted() {
    CurrentBattle::Level().curStage().isRefreshOptionSkills = true;
    // A hidden panel has no cards to redraw, and its next show draws afresh.
    if (!IsShow()) return;
    RefreshButtons();
    ShowOptions();
}

TAProperties BattleSkillOptionsPanel::DrawProperties(std::optional<int> pickedId) const {
    std::vector<int> showSkillIDList;
    for (const SkillOption& option : _curOptions) showSkillIDList.push_back(option.Id);
    const LevelData* level = LevelMgr::curLevelData.get();
    TAProperties properties{{"level_id", level ? level->levelNum : 0}, {"skill_list", showSkillIDList}};
    if (pickedId) properties["skill_id"] = *pickedId;
    properties["level_type"] = IsMode(BattleMode::Elite, BattleMode::TeamElite) ? 2 : 1;
    return properties;
}

}  // namespace wk
