#include "lobby/levels/level_fail_help_pop_view.h"

#include "config/enums/advertise_id.h"
#include "config/tables/skill_base.h"
#include "core/format.h"
#include "core/text/text_codecs.h"
#include "growth/skills/skill_ui_item.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "net/platform/platform_manager.h"
#include "net/session/socket_manager.h"

namespace wk {
namespace {

constexpr int kNoSkill = -1;
constexpr Color kAffordable{0, 0, 0, 1};
constexpr Color kTooDear{1, 0, 0, 1};

md::SelectSkillTrial ChoiceOf(int skillId, bool isAll) {
    md::SelectSkillTrial choice;
    choice.set_skillid(skillId);
    choice.set_isall(isAll);
    return choice;
}

Cost PriceOf(const md::GetSkillTrialInfoRsp& offer) {
    if (offer.allcostprice().empty()) throw Error("the skill trial has no price");
    return {static_cast<int>(offer.allcostprice(0).itemid()), offer.allcostprice(0).quantity()};
}

}  // namespace

// No OnDestroy: the price widget and the skill cells with their icons are the window's and go with it.
void LevelFailHelpPopView::OnInit(const Args& args) {
    const auto* offer = args.Find<md::GetSkillTrialInfoRsp>(0);
    data = offer ? std::optional(*offer) : std::nullopt;
    startBattle = args.GetOr<Action>(1);
}

void LevelFailHelpPopView::OnLoadComplete() {
    // "btnMask" stays unbound: a tap beside the offer closes nothing, so it is taken or declined on purpose.
    BindClick("Win/btnINeedAll", &LevelFailHelpPopView::TakeAll);
    BindClick("Win/btnCancle", &LevelFailHelpPopView::Decline);
    // The price only says what taking all costs; the take-all button beside it is what buys.
    costItem->SetCanClick(false);
}

void LevelFailHelpPopView::OnRefresh() {
    // Opened without an offer as its first argument, the window has nothing to draw and shows its template as it is.
    if (!data) return;
    const int allowed = data->maxtrialcount();
    SetText("Win/bg/textCanUseCount", Format("{0}/{1}", allowed - data->hadtrialcount(), allowed));
    const Cost price = PriceOf(*data);
    costItem->SetItemAndText(price[0], price[1], "", false);
    // Only whether the player can pay matters here, so the plain test stands in for `CheckEnoughTip`'s text.
    costItem->SetColor("textCost", LobbyPlayerDataManager::Instance().CheckIsEnough(price) ? kAffordable : kTooDear);
    items.Show(data->skilllist(), [this](ListItem& cell, int skillId) { ShowSkill(cell, skillId); });
}

// One LevelFailHelpPopSkillItem: its Init binds btnAD to the advert's choice, its SetData shows the skill.
void LevelFailHelpPopView::ShowSkill(ListItem& cell, int skillId) {
    cell.GetWidget<SkillUIItemBase>("SkillUIItemBase")->SetData(skillId);
    cell.BindClick("btnAD", [this, skillId] { TakeOne(skillId); });
}

void LevelFailHelpPopView::TakeOne(int skillId) {
    const auto onVideo = [this, skillId](VideoAdResult result) {
        if (result == VideoAdResult::Complete) Select(skillId, false);
    };
    PlatformManager::ShowVideoAd({this, onVideo}, {.name = Configs::SkillBase().At(skillId).NameKey,
                                                   .AdvertiseId = Configs::ADVERTISE_ID_TRYMAXLEVELSKILL,
                                                   .unitId = MyUtils::GetGUID()});
}

void LevelFailHelpPopView::TakeAll() {
    // An offer without a price has nothing to pay for.
    if (!data || data->allcostprice().empty()) return;
    LobbyPlayerDataManager::Instance().CheckBuyEnoughShowPop(PriceOf(*data), {this, [this] { Select(0, true); }},
                                                             {this, &LevelFailHelpPopView::CloseSelf});
}

void LevelFailHelpPopView::Decline() {
    startBattle();
    CloseSelf();
    SocketManager::SendPbMsg<md::CMD_SELECT_SKILL_TRIAL>(ChoiceOf(kNoSkill, false));
}

Task<> LevelFailHelpPopView::Select(int skillId, bool isAll) {
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_SELECT_SKILL_TRIAL>(ChoiceOf(skillId, isAll));
    if (!reply) co_return;
    startBattle();
    // The start action may already have closed the window on its way into the battle.
    if (isAll && !IsDestroy()) CloseSelf();
}

}  // namespace wk
