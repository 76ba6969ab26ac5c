#include "base/plunder/plunder_defend_record_view.h"

#include "base/plunder/plunder_manager.h"
#include "core/text/text_utils.h"
#include "engine/ui/image.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_res_comp.h"

namespace wk {
namespace {

constexpr const char* kDefenceLostIcon = "Assets/GameAssets/UI/Texture/HomeBase/Plunder/sos-fs-sb.png";
constexpr const char* kDefenceHeldIcon = "Assets/GameAssets/UI/Texture/HomeBase/Plunder/sos-fs-sl.png";

}  // namespace

// The avatar (`HeadItem::Init`) is bound by its member on "HeadItem" when the cell loads.
void PlunderDefendRecordItem::OnInit() {
    BindClick("resultContent/backLookBtn", &PlunderDefendRecordItem::OnBackLookBtn);
    BindClick("btnCounterattack", &PlunderDefendRecordItem::OnCounterattack);
}

// A record row needs only its record, so the list's index is not passed.
void PlunderDefendRecordItem::SetItemData(PlunderDefendRecordItemData* record) {
    itemData = record;
    // An unfilled row of the list has no record to show.
    if (!record) return;
    const RoleBaseData* attacker = record->GetAttackRoleInfo();
    // A record without a raider shows a blank one and offers no revenge.
    headItemView->SetActive(attacker != nullptr);
    if (attacker) headItemView->SetDataByRoleBaseData(*attacker);
    // A name is the raider's own text: shown as typed, markup in it styles nothing.
    SetText("userName", attacker ? PlainText(attacker->RoleName()) : std::string());
    SetText("btnAct/textAct", record->GetFightValStr());
    const bool lost = record->GetResult() == md::BATTLE_OUTCOME_DEFEAT;
    const std::string loot = lost ? record->GetLootCoinStr() : std::string();
    SetActive("rightContent/failContent", !loot.empty());
    SetText("rightContent/failContent/coinCount", loot);
    // Loaded for the cell; of two loads for a reused cell's icon the later wins.
    ResComp()->setImgResWithPath(Get<Image>("resultContent/resultIcon"), lost ? kDefenceLostIcon : kDefenceHeldIcon);
    SetText("rightContent/rankScoreText", record->GetRankScoreTip());
    SetText("lootTimeContent/lootTimeText", record->GetBattleTimeStr());
    const bool canAvenge = !record->GetIsRevenge() && attacker;
    SetInteractable("btnCounterattack", canAvenge);
    SetActive("btnCounterattack/RedDot", canAvenge);
}

void PlunderDefendRecordItem::OnBackLookBtn() {
    // A cell tapped before its first fill has no battle to replay.
    if (itemData) LobbyBattleLevelManager::StartSLVBattleRoundPlayback(itemData->GetRoundID());
}

Task<> PlunderDefendRecordItem::OnCounterattack() {
    // Without a record or its raider there is nobody to avenge.
    if (!itemData || !itemData->GetAttackRoleInfo()) co_return;
    const std::string uid = itemData->GetAttackPeopleID();
    const std::string round = itemData->GetRoundID();
    if (!co_await PlunderManager::Instance().ReqGetRevengeEnemyInfo(uid)) co_return;
    UIManager::OpenWindow(WindowModel::PlunderEnemyDetailView, {true, uid, round});
}

void PlunderDefendRecordView::OnLoadComplete() {
    BindClick("btnMask", &PlunderDefendRecordView::CloseSelf);
    BindClick("content/closeBtn", &PlunderDefendRecordView::CloseSelf);
    // Its AddEvent, ended with the window (RemoveEvent); the record list starts empty with the window (InitList).
    Listen(kGetRankBattleRecordSuccess, &PlunderDefendRecordView::OnGetRankBattleRecordSuccess);
    UpdateList();
}

void PlunderDefendRecordView::OnShow() { PlunderManager::Instance().GetAllRankBattleRecord(1); }

void PlunderDefendRecordView::OnGetRankBattleRecordSuccess() {
    PlunderManager::Instance().ViewRankBattleRecordReq();
    UpdateList();
}

void PlunderDefendRecordView::UpdateList() {
    recordList = PlunderManager::Instance().Data().DefendRecordData().GetRecordList();
    list.Show(recordList);
    // Without raids the window says what it will hold.
    SetActive("content/emptyTip", recordList.empty());
}

}  // namespace wk
