#include "social/guild/guild_war_challenge_view.h"

#include "config/enums/shop_type.h"
#include "config/tables/clan_pvp.h"
#include "config/tables/clan_pvplv.h"
#include "config/tables/item_config.h"
#include "core/format.h"
#include "core/text/language_manager.h"
#include "engine/ui/image.h"
#include "lobby/launch/lobby_battle_level_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "social/guild/guild_war_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

// The war data (guildWarData) is the manager's record, the one the main window would pass in: the window reads it there
// and needs no argument.
GuildWarData& War() { return GuildWarManager::Instance().GetGuildWarData(); }

}  // namespace

// The base's Init (the cell's node and resource holder) ends here, so the cell has no Init of its own; nor an
// OnDestroy: it holds an id and a callback into its own window, which go with the cell.
void GuildWarChallengeDiffItem::OnInit() {
    BindClick("btnDiff", [this] {
        // A cell pressed before the list has filled it has no one to tell.
        if (onClick) onClick(itemId, false);
    });
}

void GuildWarChallengeDiffItem::SetData(int id) {
    itemId = id;
    const auto* row = Configs::ClanPVPLV().Find(id);
    // The id names the cell; a difficulty without its row shows neither name nor ratio.
    GetNode()->SetName(std::to_string(id));
    SetText("btnDiff/diffText", row ? LanguageManager::Instance().GetText(row->LevelNameKey) : "");
    SetText("btnDiff/scoreText", row ? Format("x{0}", row->ScoreRatio) : "");
    UpdateDiffBg(row);
}

// A refill voids the earlier load (`taskIds`): the last request of an image wins, and one ending after the cell has
// gone is dropped. The background shows once its picture has come.
Task<> GuildWarChallengeDiffItem::UpdateDiffBg(const Configs::ClanPVPLVItem* row) {
    if (!row || row->Icon.empty()) co_return;
    if (co_await ResComp()->setImgResWithPath(Get<Image>("btnDiff/diffBg"), row->Icon))
        SetActive("btnDiff/diffBg", true);
}

void GuildWarChallengeDiffItem::SetSelect(int selectedId) { SetActive("btnDiff/selectBg", itemId == selectedId); }

void GuildWarChallengeView::OnLoadComplete() {
    BindClick("content/closeBtn", &GuildWarChallengeView::CloseSelf);
    BindClick("maskBg", &GuildWarChallengeView::CloseSelf);
    BindClick("content/btnChallenge", &GuildWarChallengeView::OnBtnChallenge);
    BindClick("content/addBtn", &GuildWarChallengeView::OnAddBtn);
    Listen(kBuyChallengeTimesRsp, &GuildWarChallengeView::UpdateNumText);
}

void GuildWarChallengeView::OnShow() {
    diffIdList = War().GetDiffIdList();
    if (diffIdList.empty()) return;
    curDiffId = diffIdList.front();
    UpdatePanel();
}

void GuildWarChallengeView::OnClickDiff(int id, bool force) {
    if (id == curDiffId && !force) return;
    curDiffId = id;
    UpdatePanel();
}

void GuildWarChallengeView::UpdatePanel() {
    UpdateMonster();
    UpdateDiff();
    UpdateReCommendPower();
    UpdateNumText();
    UpdateMaxScore();
}

void GuildWarChallengeView::UpdateMonster() {
    monsterIdLsit = War().GetMonsterShowList(curDiffId);
    monsterItemsDic.Show(monsterIdLsit, [](MonsterItem& cell, int id) {
        cell.showName = false;
        if (id >= 1) cell.SetData(id);
    });
}

void GuildWarChallengeView::UpdateDiff() {
    challengeDiffItemsDic.Show(diffIdList, [this](GuildWarChallengeDiffItem& cell, int id) {
        if (id < 1) return;
        cell.SetOnClickCallBack([this](int clicked, bool force) { OnClickDiff(clicked, force); });
        cell.SetData(id);
        cell.SetSelect(curDiffId);
    });
}

void GuildWarChallengeView::UpdateReCommendPower() {
    const int power = War().GetRecommendPower(curDiffId);
    SetText("content/recommendPowerText", power >= 1 ? Format("推荐战力：{0}", power) : "");
}

void GuildWarChallengeView::UpdateMaxScore() {
    SetText("content/maxScoreText", Format("当前最高积分：{0}", War().m_memberClanBattleScore));
}

void GuildWarChallengeView::UpdateNumText() {
    SetText("content/challengeNumText", Format("挑战次数：{0}", War().m_clanBattleFightTimes));
}

void GuildWarChallengeView::OnBtnChallenge() {
    LobbyBattleLevelManager::StartGuildPVPBattle(curDiffId, {this, &GuildWarChallengeView::StartBattleCallBack});
}

void GuildWarChallengeView::StartBattleCallBack(bool, int) { CloseSelf(); }

void GuildWarChallengeView::OnAddBtn() {
    // No price once the purchases are used up, or when the price list is shorter than the server's count.
    const auto cost = War().GetBuyChallengeCost();
    if (!cost) {
        UIManager::OpenWindow(WindowModel::CommonMsgView, {std::string("可购买次数已达上限")});
        return;
    }
    const auto* item = cost->propID >= 1 ? Configs::ItemConfig().Find(cost->propID) : nullptr;
    const std::string text = Format("是否花费{0}{1}购买额外1次挑战次数?", cost->count, item ? item->Name : "");
    ViewHelper::showComfirmView(text, [id = cost->propID, price = cost->count] {
        // Short of the price, the shop's quick purchase opens; a build without the shop offers none.
        if (LobbyPlayerDataManager::Instance().CheckIsEnough(id, price)) {
            GuildWarManager::Instance().BuyChallengeTimesReq();
        } else if (UIManager::IsRegistered(WindowModel::ShopQuickBuyPopView)) {
            UIManager::OpenWindow(WindowModel::ShopQuickBuyPopView,
                                  {ToInt(ShopEnum::CoinRechargeShopId::FireCoin), nullptr, true});
        }
    });
}

}  // namespace wk
