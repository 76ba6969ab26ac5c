#include "growth/fortress/fort_view.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "commerce/shop/shop_events.h"
#include "config/tables/fortress.h"
#include "config/tables/fortress_level.h"
#include "config/tables/fortress_skill.h"
#include "config/tables/item_config.h"
#include "core/format.h"
#include "core/log/log.h"
#include "core/read_arg.h"
#include "core/red_dot/red_dot_id.h"
#include "engine/base/error.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "growth/fortress/lobby_fort_manager.h"
#include "lobby/guide/guide_events.h"
#include "lobby/guide/guide_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/lobby_events.h"
#include "lobby/shell/lobby_ports.h"
#include "net/platform/platform_manager.h"
#include "proto/map.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

LobbyFortManager& Forts() { return LobbyFortManager::Instance(); }

/// How far below the top safe edge the fortress's name stands.
constexpr float kNameBelowSafeTop = 55;
constexpr Color kLit{1, 1, 1, 1};
constexpr Color kDim{0.5f, 0.5f, 0.5f, 1};

/// A change between two levels, with the sign the line asks for; empty when nothing changes.
std::string Change(int now, int next, const char* form) { return next == now ? "" : Format(form, next - now); }

/// One [item, count] price: the item's icon, and owned over needed in green or red.
void ShowOneCost(UIElement& view, const Configs::Array<int>& cost, const std::string& text, const std::string& image) {
    const int item = cost.ValueOr(0, 0), needed = cost.ValueOr(1, 0);
    const int owned = LobbyPlayerDataManager::Instance().GetItemOwnNums(item);
    if (const auto* row = Configs::ItemConfig().Find(item)) view.SetSprite(image, row->Icon);
    view.SetText(text,
                 Format(owned < needed ? "<color=red>{0}</color>/{1}" : "<color=green>{0}</color>/{1}", owned, needed));
}

}  // namespace

void FortPanelSkillItem::OnInit() {
    BindClick("btnSkillLvUp", [this] { UIManager::OpenWindow(WindowModel::FortLvUpView, {fortSkillId, fortId}); });
    BindClick("btnSkillTip", [this] {
        if (OnClickTip) OnClickTip(fortSkillId, Get("tipPos")->Position());
    });
}

void FortPanelSkillItem::SetData(int skillId, int fort, int showLv, bool justShowDesc) {
    fortSkillId = skillId;
    fortId = fort;
    // The cell keeps its own name: the level-up window finds its two cards by it, and a refilled cell's late icon is
    // already dropped by the sprite setter, where the name would otherwise tell.
    const auto* held = Forts().mFortData ? MapFind(Forts().mFortData->fortressskillmap(), skillId) : nullptr;
    const int lv = showLv >= 1 ? showLv : (held ? held->value().level() : 1);
    const int fortLv = Forts().GetFortNowLv(fort);
    const bool owned = Forts().CheckFortIsUnlocked(fort);
    const int need = LobbyFortManager::skillUnlockLevelDic(skillId);
    const bool inFort = LobbyFortManager::CheckSkillInFort(skillId, fort);
    SetColor("imgBg", (fortLv >= need && inFort) || justShowDesc ? kLit : kDim);
    SetColor("btnSkillTip/imgIconBg", kLit);
    SetColor("btnSkillTip/imgIcon", kLit);
    const auto* row = Forts().SkillRow(skillId, lv);
    if (row) SetText("textDesc", row->Desc);
    const bool locked = fortLv < need;
    // A skill the fortress level has not opened yet offers no level-up: the server would only refuse it.
    SetActive("btnSkillLvUp",
              !locked && lv < LobbyFortManager::skillMaxLevelDic(skillId) && owned && inFort && !justShowDesc);
    SetActive("rectUnlockLv", locked && !justShowDesc);
    SetActive("btnSkillTip/textLv", !locked);
    if (locked) {
        SetText("rectUnlockLv/textUnlockLv", std::to_string(need));
    } else {
        SetText("btnSkillTip/textLv", Format("Lv.{0}", lv));
    }
    // Below the interface's texture folder, unless the row gives the whole address.
    if (row) SetSprite("btnSkillTip/imgIcon", IconAddress(row->Icon));
}

// No OnDestroy: the two listeners of the load step end with the window.
void FortView::OnLoadComplete() {
    BindClick("closeBtn", &FortView::CloseSelf);
    Listen(kOnShopPanelOpen, &FortView::CloseSelf);
    // Only the fortress's own guide steps may run over this window.
    Listen(kGuideStateChange, [this](EGuideID step) {
        Log::LogInfo("引导curGuide1:{0}", EnumName(step));
        if (step < EGuideID::SLG_1013080 || step > EGuideID::SLG_1013110) CloseSelf();
    });
}

void FortView::OnShow() {
    OpenPanel(PanelModel::FortPanel, {}, Get("content"));
    EventDispatcher::Fire(kNeedRefreshCoinBar, EFuncType::Fortress);
    const GuideManager& guides = GuideManager::Instance();
    const EGuideID step = guides.CurrentSubGuideID();
    Log::LogInfo("引导curGuide2:{0}", EnumName(step));
    if (guides.IsGuiding() && step != EGuideID::SLG_1013090) CloseSelf();
}

void FortPanel::OnLoadComplete() {
    BindClick("Win/rectLvUp/btnLvUp", &FortPanel::OnBtnLvUp);
    BindClick("Win/imgFort/rectUnlockTip/btnUnlock", &FortPanel::OnBtnUnlock);
    BindClick("Win/btnLeft", [this] { OnBtnMove(-1); });
    BindClick("Win/btnRight", [this] { OnBtnMove(1); });
    BindClick("Win/btnSkin", [] { UIManager::OpenWindow(WindowModel::FortSkinView); });
    BindClick("Win/btnSkill", [this] { UIManager::OpenWindow(WindowModel::FortSkillEquipView, {curSelectFort}); });
    BindRedDot("Win/btnSkin/RedDotItem", RedDotID::militarybase_fort_btn);
    // Skins and special skills have windows of their own, which this panel leaves out until they are there.
    SetActive("Win/btnSkin", UIManager::IsRegistered(WindowModel::FortSkinView));
    SetActive("Win/btnSkill", UIManager::IsRegistered(WindowModel::FortSkillEquipView));
    // Hidden from the start, as every refresh leaves them, rather than standing until the first data comes.
    SetActive("Win/btnLeft", false);
    SetActive("Win/btnRight", false);
    Get<RectTransform>("Win/textName")->SetAnchoredPosition({0, PlatformManager::GetSafeAreaTop() - kNameBelowSafeTop});
    GuideManager::Instance().RegistGuideNode(EGuideID::SLG_1013100, Get("Win/rectLvUp/btnLvUp"),
                                             Own(&FortPanel::OnBtnLvUp));
}

void FortPanel::OnShow() {
    // The panel reads the manager's record in place (its `mData`), so no refresh draws a stale copy.
    Listen(kOnGetFortressData, [this] {
        btnCanClick = true;
        OnFortressUseChange();
    });
    Listen(kOnUpgradeFortress, &FortPanel::RefreshAll);
    // A skill's rise spends the bricks that the level-up price counts, so the price line is redrawn with the list.
    Listen(kOnUpgradeFortressSkill, &FortPanel::RefreshAll);
    Listen(kOnFortressUseChange, &FortPanel::OnFortressUseChange);
    Listen(kOnUserShoppingRsp, [this](int) { RefreshSelection(); });
    // "OnUnlockFortress" changes nothing here, so it is not heard.
    Forts().GetFortDataReq();
    // Dead until the data asked for here arrives.
    btnCanClick = false;
}

void FortPanel::OnUpdate() {
    if (Input::WasPointerPressed()) SetActive("Win/rectSkillTip", false);
}

void FortPanel::OnFortressUseChange() {
    // A record that names no fortress in use means the default one: id 0 has no row, so the panel would stay blank.
    curSelectFort = curUseFort = Forts().GetNowUseFort();
    RefreshAll();
}

void FortPanel::RefreshAll() {
    // Each part is logged on its own failure, so a fault in one still leaves the other drawn.
    Guarded([this] { RefreshSelection(); });
    Guarded([this] { RefreshSkills(); });
}

void FortPanel::RefreshSelection() {
    if (!Forts().mFortData) return;
    const auto* fort = Configs::Fortress().Find(curSelectFort);
    const int level = Forts().GetFortNowLv(curSelectFort);
    const auto* now = Configs::FortressLevel().Find(level);
    // Without its row the fortress has no name, picture or unlock part to draw; its level part still stands.
    if (fort) {
        SetText("Win/textName", now ? Format("{0}  Lv.{1}", fort->Name, level) : fort->Name);
        // The skin's window picture at the template's size: the row's inside picture, at its native size, is the
        // whole battle wall, wider than the window.
        SetSprite("Win/imgFort", fort->Pic);
        RefreshUnlockTip(*fort, level);
    }
    SetActive("Win/btnLeft", false);
    SetActive("Win/btnRight", false);
    if (now) RefreshLevel(*now);
}

void FortPanel::RefreshLevel(const Configs::FortressLevelItem& now) {
    const bool isTop = now.Level >= Forts().fortMaxLv();
    SetText("Win/rectAttribus/rectHp/textHp", Format("堡垒血量:{0}", now.Hp));
    SetText("Win/rectAttribus/rectDmgDef/textDmgDef", Format("堡垒减伤:{0}", now.Dmgdef));
    const auto* next = isTop ? nullptr : Configs::FortressLevel().Find(now.Level + 1);
    SetText("Win/rectAttribus/rectHp/textHpAdd", next ? Change(now.Hp, next->Hp, "+{0}") : "");
    SetText("Win/rectAttribus/rectDmgDef/textDmgDefAdd", next ? Change(now.Dmgdef, next->Dmgdef, "{0}") : "");
    SetActive("Win/textMaxLv", isTop);
    // The level-up button and its price stand in one group; the gain texts, empty at the top, need no hiding.
    SetActive("Win/rectLvUp", !isTop);
    if (!isTop) RefreshCost(now.Level);
}

void FortPanel::RefreshUnlockTip(const Configs::FortressItem& fort, int level) {
    const bool owned = Forts().CheckFortIsUnlocked(fort.Id);
    SetActive("Win/imgFort/rectUnlockTip", !owned);
    if (owned) return;
    // Skins are unlocked in order: each waits for the one before it and for a fortress level.
    const bool previousOwned = Forts().CheckFortIsUnlocked(fort.Id - 1);
    const bool canUnlock = previousOwned && level >= fort.UnlockConditions;
    SetText("Win/imgFort/rectUnlockTip/textUnlockTip", previousOwned
                                                           ? Format("堡垒等级达到{0}级可解锁", fort.UnlockConditions)
                                                           : std::string("解锁上一堡垒后可解锁"));
    SetInteractable("Win/imgFort/rectUnlockTip/btnUnlock", canUnlock);
    // Greyed the way every closed button of the game is, label and all.
    SetGrey("Win/imgFort/rectUnlockTip/btnUnlock", !canUnlock);
    // A fortress or level that costs nothing shows no price line.
    const bool hasCost = !fort.UnlockConsume.empty();
    SetActive("Win/imgFort/rectUnlockTip/hor", hasCost);
    if (hasCost)
        ShowOneCost(*this, fort.UnlockConsume[0], "Win/imgFort/rectUnlockTip/hor/textUnlockCost",
                    "Win/imgFort/rectUnlockTip/hor/imageUnlockCost");
}

void FortPanel::OnBtnUnlock() {
    const auto* fort = Configs::Fortress().Find(curSelectFort);
    if (!btnCanClick || !Forts().mFortData || !fort) return;
    if (!fort->UnlockConsume.empty()) {
        const int item = fort->UnlockConsume[0].ValueOr(0, 0), needed = fort->UnlockConsume[0].ValueOr(1, 0);
        if (!LobbyPlayerDataManager::Instance().CheckIsEnough(item, needed)) {
            if (const auto* row = Configs::ItemConfig().Find(item))
                UIManager::OpenWindow(WindowModel::CommonMsgView, {row->Name + "不足!"});
            return;
        }
    }
    Forts().SendUnlockFortReq(curSelectFort);
}

void FortPanel::OnBtnMove(int step) {
    if (!btnCanClick || !Forts().mFortData) return;
    const int next = curSelectFort + step;
    if (next < LobbyFortManager::minFortId() || next > LobbyFortManager::maxFortId()) return;
    curSelectFort = next;
    if (next != curUseFort && Forts().CheckFortIsUnlocked(next)) Forts().SendSelectFortressReq(next);
    RefreshAll();
}

void FortPanel::RefreshSkills() {
    // Rebuilds every row at once (the list's UpdateData(true)), one row for each entry of the skill list: a skill that
    // two levels name is a table error, reported at start-up, and is then shown twice rather than cutting the list.
    // The panel's own tip handler does nothing, so its cells are given no tip callback (`OnClickTip` stays empty).
    mListView.Show(LobbyFortManager::skillList(),
                   [this](FortPanelSkillItem& cell, int skillId) { cell.SetData(skillId, curSelectFort, -1, false); });
}

void FortPanel::RefreshCost(int level) {
    const auto& consume = Configs::FortressLevel().At(level).Consume;
    // As for an unlock, a level that costs nothing shows no price line.
    SetActive("Win/rectLvUp/imageCost", !consume.empty());
    if (!consume.empty()) ShowOneCost(*this, consume[0], "Win/rectLvUp/imageCost/textCost", "Win/rectLvUp/imageCost");
}

void FortPanel::OnBtnLvUp() {
    if (!btnCanClick || !Forts().mFortData) return;
    // A fortress at level 0, like one without an entry, is priced as at the first level: levels start at 1.
    const int level = std::max(Forts().GetFortNowLv(curSelectFort), 1);
    const auto* row = Configs::FortressLevel().Find(level);
    if (!row) return;
    if (!row->Consume.empty() &&
        !LobbyPlayerDataManager::Instance().CheckIsEnough(row->Consume[0][0], row->Consume[0][1])) {
        return ViewHelper::showTipView("物品不足", 1);
    }
    Forts().SendUpgradeFortressReq(curSelectFort);
}

void FortLvUpView::OnInit(const Args& args) {
    ReadArg(args, 0, fortSkillId, true);
    ReadArg(args, 1, fortId, true);
}

void FortLvUpView::OnLoadComplete() {
    BindClick("btnMask", &FortLvUpView::CloseSelf);
    BindClick("Win/btnLvUp", &FortLvUpView::OnBtnLvUpClick);
}

/// A step without a price row asks nothing: the skill id was missing, or the level is past the table.
void FortLvUpView::OnBtnLvUpClick() {
    const auto* row = Forts().SkillRow(fortSkillId, nowLv);
    if (!row || row->Consume.empty()) return Log::LogError("堡垒技能{0}：{1}级没有升级消耗", fortSkillId, nowLv);
    // Following a source of the missing item leaves for it, so this window goes too.
    LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(row->Consume[0], {this, [this] { CloseSelf(); }});
    SendLvUpReq();
}

/// The server decides (CMD_UPGRADE_FORTRESS_SKILL): a refusal leaves the view open and the level as it is.
void FortLvUpView::SendLvUpReq() {
    Forts().UpgradeFortressSkillReq(fortSkillId, {this, [this](const auto& reply) {
                                                      if (reply) CloseSelf();
                                                  }});
}

/// Filled once: a successful level-up closes the view.
void FortLvUpView::OnShow() { RefreshAll(); }

// A missing record or price row is reported as an error naming the skill and level, not as an exception: the top
// level has no price by design.
void FortLvUpView::RefreshAll() {
    if (fortSkillId < 1) return;
    nowLv = 1;
    if (!Forts().mFortData) return Log::LogError("堡垒技能{0}：还没有堡垒数据", fortSkillId);
    if (const auto* held = MapFind(Forts().mFortData->fortressskillmap(), fortSkillId)) nowLv = held->value().level();
    now_->SetData(fortSkillId, fortId, nowLv, true);
    next_->SetData(fortSkillId, fortId, nowLv + 1, true);
    // The price of rising is the current level's.
    const auto* row = Forts().SkillRow(fortSkillId, nowLv);
    if (!row || row->Consume.empty()) return Log::LogError("堡垒技能{0}：{1}级没有升级消耗", fortSkillId, nowLv);
    RefreshOneCost(row->Consume[0], "Win/imageCost/textCost", "Win/imageCost");
}

void FortLvUpView::RefreshOneCost(const Configs::Array<int>& cost, const std::string& text, const std::string& image) {
    ShowOneCost(*this, cost, text, image);
}

}  // namespace wk
