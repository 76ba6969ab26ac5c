#include "growth/guns/new_gun_panel.h"

#include <utility>

#include "config/tables/new_weapon.h"
#include "core/red_dot/red_dot_id.h"
#include "core/text/language_manager.h"
#include "engine/ui/rect_transform.h"
#include "growth/guns/gun_sort_choices.h"
#include "growth/guns/lobby_gun_manager.h"
#include "lobby/guide/guide_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

constexpr int kInfoTitle = 1801;
constexpr int kInfoText = 1802;
constexpr float kGuideDelay = 0.5f;
/// The guide points at the second gun of the grid.
constexpr int kGuideCellIndex = 1;
/// Off the model's centre, so that the barrel's end and the stock both stay in the picture. The stage's cameras stand
/// at z −5 looking along +z; for the orthographic view the depth changes nothing else.
const Vec3 kModelCamera{0.15f, -0.15f, -5};
/// The preview's texture, a little larger than its image so that the gun stays sharp.
constexpr int kModelTextureWidth = 1080;
constexpr int kModelTextureHeight = 460;
LobbyGunManager& Guns() { return LobbyGunManager::Instance(); }

}  // namespace

void NewGunPanel::OnLoadComplete() {
    // The camera's kind and size come with each gun's model (its CameraSize), before anything is drawn, so the stage
    // needs none of its own here. The grid fits as many columns as its width takes, so none are counted here either.
    modelItem->SetTextureSize(kModelTextureWidth, kModelTextureHeight);
    // Its InitComp; the elements are reached by path, so there is no initViewVar step.
    BindClick("Buttons/btnGunIllustration", &NewGunPanel::OnClickGunIllustrationBtn);
    BindClick("Buttons/btnWeaponCompose", &NewGunPanel::OnClickWeaponComposeBtn);
    BindClick("Buttons/btnPromoteWeaponry", &NewGunPanel::OnClickPromoteWeaponryBtn);
    BindClick("equipShowContent/btnInfo", &NewGunPanel::OnClickInfoBtn);
    BindGunSortDropDown(*this, "equipShowContent/btnSelectType", "equipShowContent/rectTypeBtns",
                        [this](GunRankType rankType) { OnClickSiftTypeBtn(rankType); });
    BindRedDot("Buttons/btnWeaponCompose/composeRedPoint", RedDotID::equipView_gun_compose);
    BindRedDot("Buttons/btnPromoteWeaponry/weaponryRedPoint", RedDotID::equipView_gun_upgrade);
    // Its RegistEvent: heard until the panel ends, which is its UnRegisEvent, so a hidden panel redraws too.
    Listen(kResetGunSuccess, &NewGunPanel::OnWeaponDataChange);
    Listen(kSwitchEquipGunMsg, &NewGunPanel::OnEquipWeaponDataChange);
    Listen(kComposeGunMsg, &NewGunPanel::OnComposeWeaponDataChange);
    Listen(kUpgradeWeaponryLevel, &NewGunPanel::OnLevelUpWeaponDataChange);
}

void NewGunPanel::OnClickGunIllustrationBtn() {
    UIManager::OpenWindow(WindowModel::GunWeaponaryView, {PanelModel::GunCollectionPanel});
}

void NewGunPanel::OnClickWeaponComposeBtn() { UIManager::OpenWindow(WindowModel::GunComposeView); }

void NewGunPanel::OnClickPromoteWeaponryBtn() { UIManager::OpenWindow(WindowModel::GunLevelUpView); }

void NewGunPanel::OnClickInfoBtn() {
    const LanguageManager& texts = LanguageManager::Instance();
    ViewHelper::ShowCommonDescPopView(texts.GetLanguageById(kInfoTitle), texts.GetLanguageById(kInfoText));
}

void NewGunPanel::OnShow() { FetchAndRefresh(); }

Task<> NewGunPanel::FetchAndRefresh() {
    co_await Guns().ReqGetUserNewWeaponData();
    RefreshPanel();
}

void NewGunPanel::OnHide() { Guns().ReqPreviewNewWeapon("", GetTotalNopreViewGunUids()); }

void NewGunPanel::RefreshPanel() {
    if (IsDestroy()) return;
    // The manager's model is read at each redraw rather than held as a gunData member: the manager outlives the panel.
    const LobbyGunData& model = Guns().GunData();
    gunList = model.GetAllHadGunList(curRankType);
    curEquipGunData = model.GetCurEquipGunData();

    RefreshGunListItem();
    RefreshEquipGunInfo();
    RefreshSelectTypeBtn();
    RegistGuideNode();
    RefreshAttrContent();
}

void NewGunPanel::RefreshGunListItem() {
    SetActive("gunItemGrid", !gunList.empty());
    const std::string equippedId = curEquipGunData ? curEquipGunData->GunUniqueId() : "";
    gunItemGrid_.Show(gunList, [this, equippedId](SingleGunItem& card, const GunItemPtr& gun) {
        OnGetSingleGunItemByIndex(card, gun, equippedId);
    });
    // A grid whose number of guns changed starts again at its top.
    if (std::exchange(shownCards_, gunList.size()) != gunList.size() && !gunList.empty()) gunItemGrid_.ScrollTo(0);
}

void NewGunPanel::OnGetSingleGunItemByIndex(SingleGunItem& card, const GunItemPtr& gun, const std::string& equippedId) {
    card.SetClickCallBack(Own<const GunItemPtr&>(&NewGunPanel::OnClickGunItem));
    card.SetItemData(gun);
    card.RefreshEquipBg(equippedId);
    card.SetNewFlagBgVisible(!gun->IsPreviewFlag() && gun->GunUniqueId() != equippedId);
}

void NewGunPanel::RefreshEquipGunInfo() {
    // Only the equipped gun's own title hides: the sort drop-down and the weaponry level share its area here, and the
    // grid's order and the level stay reachable without an equipped gun.
    SetActive("equipShowContent/Equipped", static_cast<bool>(curEquipGunData));
    RefreshWeaponryLv(Guns().GunData().WeaponryLevel());
    if (!curEquipGunData) return;
    RefreshGunModel();
    RefreshGunTitleQualityBg();
    RefreshGunName();
}

void NewGunPanel::RefreshGunTitleQualityBg() {
    const std::string title = curEquipGunData->GetTitleQualityBgUrl();
    if (!title.empty()) SetSprite("equipShowContent/Equipped/imgQuality", title);
}

void NewGunPanel::RefreshGunName() {
    SetText("equipShowContent/Equipped/imgQuality/textName", curEquipGunData->GetGunName());
}

void NewGunPanel::RefreshWeaponryLv(int level) { SetText("equipShowContent/weaponryLvText", Format("Lv.{0}", level)); }

void NewGunPanel::RefreshGunModel() {
    const Configs::NewWeaponItem* row = curEquipGunData->GunConfig();
    // A gun the table does not know has no model to show; the stage keeps what it showed.
    if (!row) return;
    const auto vector = [](const Configs::Array<float>& values) {
        return values.Count() >= 3 ? Vec3{values[0], values[1], values[2]} : Vec3{0};
    };
    modelItem->SetCameraPos(kModelCamera);
    modelItem->SetCameraInfo({.camType = ModelRTItem::CamInfo::CamType::Orthographic, .value = row->CameraSize});
    modelItem->SetShowInfo({.showPos = vector(row->ShowPosition), .rotOffset = vector(row->CoreOffset)});
    // The page turns a model drawn for showing where the table names one; the battle's own is drawn from above.
    modelItem->Show(row->ShowRes.empty() ? row->WeaponRes : row->ShowRes);
}

void NewGunPanel::RefreshSelectTypeBtn() {
    SetText("equipShowContent/btnSelectType/textSelectType", GunSortLabel(curRankType));
    // The button sizes to its label: laid out now, a read of its size in this frame already sees the new label.
    RectTransform::Of(*Get("equipShowContent/btnSelectType")).RebuildLayout();
}

void NewGunPanel::RefreshAttrContent() {
    if (!curEquipGunData) return;
    std::vector<GunPromoteEffectData> list = Guns().GunData().GetNextPromoteEffectList(
        curEquipGunData->GunId(), curEquipGunData->CurQualityLevel(), nullptr);
    list.erase(list.begin());
    for (GunPromoteEffectData& entry : list) entry.isShowAfterValue = false;
    weaponAttrView->SetData(list);
}

void NewGunPanel::RegistGuideNode() {
    GuideManager::Instance().UnRegistGuideNode(EGuideID::ClickMainEquipBtn_50130);
    // The equipment guide's last step points here; a step with no node would stall the guide on this page.
    GuideManager::Instance().RegistGuideNode(EGuideID::ClickEquipmentLvUpBtn_50100, Get("Buttons/btnPromoteWeaponry"),
                                             Own(&NewGunPanel::OnClickPromoteWeaponryBtn));
    StartTimer(kGuideDelay, [this] {
        for (const Ref<SingleGunItem>& card : gunItemGrid_.Cells()) {
            if (card->Index() != kGuideCellIndex) continue;
            GuideManager::Instance().RegistGuideNode(EGuideID::ClickMainEquipBtn_50130, card->GetNode(),
                                                     [card] { card->clickCallBack(card->Data()); });
        }
        GuideManager::Instance().TryStartGuide(true);
    });
}

void NewGunPanel::OnClickSiftTypeBtn(GunRankType rankType) {
    curRankType = rankType;
    ShowRectTypes(*this, "equipShowContent/rectTypeBtns", false);
    RefreshPanel();
}

Task<> NewGunPanel::OnClickGunItem(GunItemPtr gun) {
    if (!gun) co_return;
    UIManager::OpenWindow(WindowModel::NewGunDetailView, {NewGunDetailShowInfoParam{.gunItemData = gun}});
    if (gun->IsPreviewFlag()) co_return;
    co_await Guns().ReqPreviewNewWeapon(gun->GunUniqueId(), {});
    RefreshPanel();
}

std::vector<std::string> NewGunPanel::GetTotalNopreViewGunUids() const {
    std::vector<std::string> uids;
    for (const GunItemPtr& gun : gunList) {
        if (!gun->IsPreviewFlag()) uids.push_back(gun->GunUniqueId());
    }
    return uids;
}

}  // namespace wk
