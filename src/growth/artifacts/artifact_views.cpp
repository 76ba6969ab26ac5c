#include "growth/artifacts/artifact_views.h"

#include "config/tables/artifact.h"
#include "config/tables/battle_skill_buff.h"
#include "core/format.h"
#include "core/res/res_helper.h"
#include "core/text/language_manager.h"
#include "core/util/screen_adaptation.h"
#include "growth/artifacts/artifact_condition_helper.h"
#include "growth/artifacts/artifact_manager.h"
#include "lobby/player/func_type.h"
#include "lobby/profile/fight_value/combat_effect_detail_manager.h"
#include "lobby/shell/lobby_events.h"
#include "ui/controls/particles_helper.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kStarsPerTier = 10;
/// The plain background of the strips' star template (its oldStarBg).
constexpr char kPlainStar[] = "Common/wuqi_xingjie_di.png";
constexpr char kSlotOpening[] = "ui_fx_rectLvUpStarsRoot_jiesuo";
constexpr char kStarBurst[] = "ui_fx_rectLvUpStarsRoot_shengxing";
constexpr int kInfoTitle = 1001;
constexpr int kInfoText = 5100;
constexpr int kSlotLine = 5103;
constexpr int kSlotEmpty = 5104;
constexpr int kSlotClosed = 5105;

std::string Text(int id, const auto&... values) { return LanguageManager::Instance().GetText(id, values...); }

bool ShowsLevel(const ArtifactItemData& artifact) {
    const auto status = artifact.ArtifactStatus();
    return (artifact.IsUnlock() && status == md::ARTIFACT_STATUS_NOT_TRANSFORM) ||
           status == md::ARTIFACT_STATUS_TRANSFORMED;
}

}  // namespace

// Both strips stand on their star slots (`StarsItem::StarItem`) rather than on a whole `StarsItem` row or a bare
// view: the summary draws the slots itself, and the star-up strip is the same row of slots with a burst and a preview.
void ArtifactStarsComp::SetDataWithAutoChangeColor(int nowStar, int, int total) {
    total = std::max(total, 1);  // rows of none would divide by zero
    // The strip's star sprites (its starIconPathList) are the tiers of `ArtifactEnum::GetStarPathList`, by tier.
    const bool past = nowStar >= total;
    const int tier = std::clamp(nowStar / total, 0, ArtifactEnum::kTierCount - 1);
    SetActive("rectRoot", false);
    ShowWhenLoaded(total, past ? nowStar % total : nowStar, ArtifactEnum::ArtifactStarBgDic(tier + 1),
                   past ? ArtifactEnum::ArtifactStarBgDic(tier) : ResHelper::GetUIResRootFolder() + kPlainStar);
}

Task<> ArtifactStarsComp::ShowWhenLoaded(int total, int lit, std::string star, std::string background) {
    const int request = ++request_;
    const std::shared_ptr<Sprite> sprite = co_await ResComp()->GetSpriteWithPath(star);
    if (IsDestroy() || request != request_ || !sprite) co_return;
    SetActive("rectRoot", true);
    Draw(total, lit, -1, star, background);
}

// No OnDestroy for the strips, the card or the windows' lines: their slots, preview and line widgets are children of
// their view and go with it, their fades and references too.
void ArtifactLvUpStarComp::SetData(const ArtifactItemData& data) {
    if (data.ID() != artifactId) StopAllEffect();
    artifactId = data.ID();
    RefreshStar(data);
    ShowSlotPreview(data.IsMaxStar() ? nullptr : &data);
}

void ArtifactLvUpStarComp::ShowSlotPreview(const ArtifactItemData* data) {
    item->SetItemType(ArtifactSkillBuffItem::ItemType::StarSlot);
    item->GetNode()->SetActive(data != nullptr);
    if (data) item->SetData(*data);
}

// The slots (starItems) are the base's cell list; the artifact (data, its cfg) comes with each call, and `star` is the
// capped nowStar.
void ArtifactLvUpStarComp::RefreshStar(const ArtifactItemData& artifact) {
    const bool atTop = artifact.IsMaxStar();
    const int star = atTop ? artifact.MaxStar() : artifact.Star();
    const int tier = atTop ? std::max(artifact.MaxStar() - 1, 0) / kStarsPerTier + 1 : star / kStarsPerTier + 1;
    int lit = star % kStarsPerTier;
    if (atTop && star > 0 && lit == 0) lit = kStarsPerTier;
    const std::string sprite = ArtifactEnum::ArtifactStarBgDic(tier).empty() ? ArtifactEnum::ArtifactStarBgDic(1)
                                                                             : ArtifactEnum::ArtifactStarBgDic(tier);
    // A tier below with no picture gives an empty path, which leaves the backgrounds as they were. The background
    // is asked for beside the star rather than after it: every tier has both pictures, and each shows as it comes.
    const std::string background =
        tier < 2 ? ResHelper::GetUIResRootFolder() + kPlainStar : ArtifactEnum::ArtifactStarBgDic(tier - 1);
    Draw(kStarsPerTier, lit, lit, sprite, background);
}

void ArtifactLvUpStarComp::SetLockState(const ArtifactItemData* data) {
    Draw(kStarsPerTier, 0, -1, ArtifactEnum::ArtifactStarBgDic(1), ResHelper::GetUIResRootFolder() + kPlainStar);
    ShowSlotPreview(data);
}

void ArtifactLvUpStarComp::PlayEffect(int star) {
    const int slot = (star - 1) % kStarsPerTier;  // star 0 gives -1: nothing was gained
    const auto slots = stars_.Cells();
    if (slot >= 0 && slot < std::ssize(slots)) slots[slot]->PlayEffect();
}

void ArtifactLvUpStarComp::StopAllEffect() {
    for (const Ref<ArtifactLvUpStar>& slot : stars_.Cells()) slot->StopEffect();
    StopEffectOf(*item, kSlotOpening);
}

void ArtifactLvUpStar::PlayEffect() const { PlayEffectOf(*this, kStarBurst); }

void ArtifactLvUpStar::StopEffect() const { StopEffectOf(*this, kStarBurst); }

void PlayEffectOf(const UIElement& owner, std::string_view path) {
    if (const Ref<ParticlesHelper> effect = owner.FindComponent<ParticlesHelper>(path)) {
        effect->GetNode()->SetActive(true);
        effect->Play(0);
    }
}

void StopEffectOf(const UIElement& owner, std::string_view path) {
    if (const Ref<ParticlesHelper> effect = owner.FindComponent<ParticlesHelper>(path)) effect->Stop();
}

// `total` is the row's totalNum, `lit` its normalNum, and `next` the fading slot that isPreview would add (-1 for
// none).
void ArtifactStarsComp::Draw(int total, int lit, int next, const std::string& star, const std::string& background) {
    stars_.Show(total, [=](ArtifactLvUpStar& slot, int i) {
        slot.SetStarsType(StarsItem::EStarsType::WithGrayBottom);
        slot.SetSprite("Image", background);
        slot.SetSprite("imgStar", star);
        slot.SetStarShow(i < lit || i == next);
        slot.ShowPreviewAnim(i == next);
    });
}

void ArtifactSingleBaseItem::SetData(const ArtifactItemData* data, int) {
    if (!data) return;
    SetText("bot/nameText", data->NameKey());
    // An artifact the table does not know has no picture to load, so its icon stays as it was.
    if (data->Cfg()) RefreshArtifactIcon(data->Cfg()->ImgPath);
    const bool level = ShowsLevel(*data);
    SetActive("bot/levText", level);
    SetText("bot/levText", level ? Format("Lv.{0}", data->Level()) : "");
}

void ArtifactSingleBaseItem::RefreshArtifactIcon(const std::string& path) { SetSprite("artifactIcon", path); }

void ArtifactSingleItem::SetData(const ArtifactItemData* data, int index) {
    if (!data) return;
    artifactItemData = data->ID();
    artifactItem->SetData(data, index);
    SetText("btnSingleItem/starNode/starText", Format("{0}", data->Star()));
    if (!data->IsUnlock()) RereshLockText();
    SetText("btnSingleItem/statusText", data->IsActive() ? "未激活" : "");
    // An empty status would leave its pill standing over the card.
    SetActive("btnSingleItem/statusText", data->IsActive());
    SetActive("btnSingleItem/lockNode", !data->IsUnlock());
    SetActive("btnSingleItem/RedDotItem", data->HasRedDotNeedShow());
    SetActive("btnSingleItem/starNode", data->Star() > 0);
    if (data->Star() > 0) unlockedStarsItem->SetDataWithAutoChangeColor(data->Star(), 0, kStarsPerTier);
    // The cell's Init: binding again replaces the earlier listener, so every fill leaves the one press handler.
    BindClick("btnSingleItem", &ArtifactSingleItem::OnBtnSingleItem);
}

void ArtifactSingleItem::RereshLockText() {
    SetText("btnSingleItem/lockNode/lockText", ArtifactItemData::GetArtifactUnlockStr(artifactItemData));
}

void ArtifactSingleItem::OnBtnSingleItem() const {
    const ArtifactItemData* artifact = ArtifactManager::Instance().GetArtifactSingleData(artifactItemData);
    if (artifact && artifact->IsUnlock()) UIManager::OpenWindow(WindowModel::ArtifactUnlockView, {artifactItemData});
}

void ArtifactMainView::OnLoadComplete() {
    Utils::AdaptRectByScreenRate(*Get<RectTransform>("Win/BG"));
    WaitFor(OpenPanel(PanelModel::MainTitlePanel));
    BindClick("Win/top/btnAttrs", &ArtifactMainView::OnBtnAttrs);
    BindClick("Win/top/infoBtn", &ArtifactMainView::OnBtnInfo);
    BindClick("Win/btnReturn", &ArtifactMainView::CloseSelf);
    Listen(kOnArtifactItemDataChange, [this](int, EDataChangeReason) { UpdateView(); });
    Listen(kGetUserArtifactDataRsp, &ArtifactMainView::UpdateView);
}

void ArtifactMainView::OnShow() {
    CombatEffectDetailManager::Instance().GetFightValueData();
    ArtifactManager::Instance().GetUserArtifactDataReq();
    UpdateView();
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Artifact);
}

// Its two listeners, heard from the load on, end with the window: that is its RemoveEventListener.
void ArtifactMainView::OnDestroy() { EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Armory); }

void ArtifactMainView::OnBtnAttrs() { UIManager::OpenWindow(WindowModel::ArtifactConditionTipView); }

void ArtifactMainView::OnBtnInfo() { ViewHelper::ShowCommonDescPopView(Text(kInfoTitle), Text(kInfoText)); }

void ArtifactMainView::UpdateView() {
    dataList = ArtifactManager::Instance().GetAllArtifactListData();
    RefreshArtifactItemList();
}

void ArtifactMainView::RefreshArtifactItemList() {
    artifactList_.Show(dataList, &ArtifactMainView::OnGetItemByIndex);
    // An empty grid has nothing to scroll back to.
    if (!dataList.empty()) artifactList_.ScrollTo(0);
}

// The grid hands over the cell and its artifact, keeping the index, row and column itself and giving no cell past its
// rows.
void ArtifactMainView::OnGetItemByIndex(ArtifactSingleItem& cell, ArtifactItemData* data) {
    cell.SetData(data, cell.Index());
}

// No OnDestroy: the lines are the window's and go with it.
void ArtifactConditionTipView::OnInit(const Args&) {
    conditionDesList = ArtifactConditionHelper::GetAllArtifactCondtionDesList();
}

void ArtifactConditionTipView::OnLoadComplete() {
    BindClick("content/win/closeBtn", &ArtifactConditionTipView::CloseSelf);
    BindClick("maskBg", &ArtifactConditionTipView::CloseSelf);
}

void ArtifactConditionTipView::OnShow() { RefreshPanel(); }

void ArtifactConditionTipView::RefreshPanel() {
    if (!IsDestroy()) RefreshDescList();
}

// As for the grid, the list hands over the cell and its line.
void ArtifactConditionTipView::OnGetItemByIndex(ArtifactConditionDescItem& cell, const std::string& line) {
    cell.SetItemData(line);
}

void ArtifactConditionTipView::RefreshDescList() {
    SetActive("content/win/NoAttrTips", conditionDesList.empty());
    descList_.Show(conditionDesList, &ArtifactConditionTipView::OnGetItemByIndex);
    // An empty list has nothing to scroll back to.
    if (!conditionDesList.empty()) descList_.ScrollTo(0);
}

// It listens to nothing, so it has no listener steps; its card goes with it, so there is no OnDestroy either.
void ArtifactDetailView::OnInit(const Args& args) {
    const auto* data = args.Find<const ArtifactItemData*>(0);
    artifactData = data ? *data : nullptr;
}

void ArtifactDetailView::OnLoadComplete() {
    BindClick("btnMask", &ArtifactDetailView::OnBtnMaskClick);
    BindClick("Win/btnClose", &ArtifactDetailView::OnBtnCloseClick);
}

void ArtifactDetailView::OnShow() { RefreshAllUI(); }

void ArtifactDetailView::RefreshAllUI() {
    if (!artifactData) return;
    const ArtifactItemData& artifact = *artifactData;
    artifactItem->SetData(&artifact, 0);
    SetText("Win/ArtifactSingleBaseItem/bot/textStar", std::to_string(artifact.Star()) + "星");
    InsItems(lvAddTexts,
             ArtifactConditionHelper::GetOneArtifactLevelMergeConditionDesList(artifact.ID(), artifact.Level()));
    InsItems(starAddTexts,
             ArtifactConditionHelper::GetOneArtifactStarMergeConditionDesList(artifact.ID(), artifact.Star()));
    std::vector<std::string> slots;
    for (int slot = 0; slot < artifact.SlotCount(); ++slot) slots.push_back(SlotLine(slot));
    InsItems(skillAddTexts, slots);
}

void ArtifactDetailView::InsItems(CellList<>& lines, const std::vector<std::string>& texts) {
    lines.Show(texts, [](ListItem& line, const std::string& text) { line.SetText("", text); });
}

void ArtifactDetailView::OnBtnMaskClick() { CloseSelf(); }

void ArtifactDetailView::OnBtnCloseClick() { CloseSelf(); }

std::string ArtifactDetailView::SlotLine(int slot) const {
    const int star = artifactData->GetSkillSlotUnlockStar(slot);
    std::string state;
    if (artifactData->CheckSkillSlotIsUnlock(slot)) {
        const auto* buff = Configs::BattleSkillBuff().Find(artifactData->GetEquipSkillBuffID(slot));
        state = buff ? buff->BuffSkillName : Text(kSlotEmpty);
    } else {
        state = Text(kSlotClosed, star);
    }
    return Text(kSlotLine, star, state);
}

}  // namespace wk
