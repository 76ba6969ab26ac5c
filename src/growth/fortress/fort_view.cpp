#include "growth/fortress/fort_view.h"

#include "config/tables/fortress.h"
#include "config/tables/fortress_level.h"
#include "config/tables/fortress_skill.h"
#include "config/tables/item_config.h"
#include "core/format.h"
#include "core/item/item_events.h"
#include "core/red_dot/red_dot_id.h"
#include "growth/fortress/lobby_fort_manager.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "proto/map.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

constexpr int kWallRow = 20001;

LobbyFortManager& Forts() { return LobbyFortManager::Instance(); }

struct WallFigures {
    int hp = 0;
    int damageDefence = 0;
};

/// The wall at a level: the level's hit points and damage reduction, with what the level skills add.
WallFigures FiguresAt(int level) {
    md::GetFortressDataRsp data = Forts().Record();
    for (auto& entry : *data.mutable_fortressmap()) entry.mutable_value()->set_level(level);
    WallFigures figures;
    if (const auto* row = Configs::FortressLevel().Find(level)) figures.hp = row->Hp;
    for (const ConditionRow& row : Forts().GetNowFortAllBattleConditions(data)) {
        if (row.ValueOr(0, 0) != kWallRow) continue;
        figures.hp += static_cast<int>(row.ValueOr(1, 0));
        figures.damageDefence += static_cast<int>(row.ValueOr(2, 0));
    }
    return figures;
}

std::string Gain(int now, int next) { return next > now ? Format("+{0}", next - now) : ""; }

}  // namespace

void FortPanelSkillItem::OnInit() {
    BindClick("btnSkillLvUp", [this] { UIManager::OpenWindow(WindowModel::FortLvUpView, {skillId_}); });
}

void FortPanelSkillItem::SetData(int skillId, int level, bool showButton) {
    skillId_ = skillId;
    const auto* row = Forts().SkillRow(skillId, std::max(level, 1));
    const bool opened = level >= 1;
    SetActive("rectUnlockLv", !opened);
    SetText("rectUnlockLv/textUnlockLv", Format("堡垒{0}级解锁", LobbyFortManager::skillUnlockLevelDic(skillId)));
    SetText("btnSkillTip/textLv", Format("Lv.{0}", std::max(level, 1)));
    SetGrey("imgBg", !opened);
    if (row) {
        SetText("textDesc", row->Desc);
        SetSprite("btnSkillTip/imgIcon", row->Icon);
    }
    const bool canRise = opened && Forts().SkillRow(skillId, level + 1) != nullptr;
    SetActive("btnSkillLvUp", showButton && canRise);
}

void FortView::OnLoadComplete() { BindClick("closeBtn", &FortView::CloseSelf); }

void FortView::OnShow() {
    OpenPanel(PanelModel::FortPanel, {}, Get("content"));
    Forts().GetFortDataReq();
}

void FortPanel::OnLoadComplete() {
    BindClick("Win/rectLvUp/btnLvUp", &FortPanel::OnBtnLvUp);
    BindClick("Win/btnSkin", [] { UIManager::OpenWindow(WindowModel::FortSkinView); });
    BindClick("Win/btnSkill", [this] { UIManager::OpenWindow(WindowModel::FortSkillEquipView, {curSelectFort}); });
    BindRedDot("Win/btnSkin/RedDotItem", RedDotID::militarybase_fort_btn);
    // Skins and special skills have windows of their own, which this panel leaves out until they are there.
    SetActive("Win/btnSkin", UIManager::IsRegistered(WindowModel::FortSkinView));
    SetActive("Win/btnSkill", UIManager::IsRegistered(WindowModel::FortSkillEquipView));
    SetActive("Win/btnLeft", false);
    SetActive("Win/btnRight", false);
}

void FortPanel::OnShow() {
    Listen(kOnGetFortressData, [this] {
        btnCanClick = true;
        Refresh();
    });
    Listen(kOnUpgradeFortress, &FortPanel::Refresh);
    Listen(kOnUpgradeFortressSkill, &FortPanel::Refresh);
    Listen(kOnUnlockFortress, &FortPanel::Refresh);
    Listen(kOnFortressUseChange, &FortPanel::Refresh);
    Listen(kOnItemCountChange, [this](int, int) { Refresh(); });
    Refresh();
}

void FortPanel::Refresh() {
    // A record that names no fortress in use means the default one.
    curSelectFort = Forts().GetNowUseFort();
    const auto* fort = Configs::Fortress().Find(curSelectFort);
    if (!fort || !Forts().mFortData) return;
    const int level = std::max(Forts().GetFortNowLv(curSelectFort), 1);
    SetText("Win/textName", Format("{0} Lv.{1}", fort->Name, level));
    SetSprite("Win/imgFort", fort->Pic);
    SetActive("Win/imgFort/rectUnlockTip", !LobbyFortManager::CheckFortIsUnlocked(Forts().Record(), curSelectFort));
    const WallFigures now = FiguresAt(level);
    const bool isTop = level >= Forts().fortMaxLv();
    const WallFigures next = isTop ? now : FiguresAt(level + 1);
    SetText("Win/rectAttribus/rectHp/textHp", now.hp);
    SetText("Win/rectAttribus/rectHp/textHpAdd", Gain(now.hp, next.hp));
    SetText("Win/rectAttribus/rectDmgDef/textDmgDef", now.damageDefence);
    SetText("Win/rectAttribus/rectDmgDef/textDmgDefAdd", Gain(now.damageDefence, next.damageDefence));
    RefreshSkills();
    SetActive("Win/textMaxLv", isTop);
    SetActive("Win/rectLvUp", !isTop);
    if (!isTop) RefreshCost(level);
}

void FortPanel::RefreshSkills() {
    skills_.Show(LobbyFortManager::skillList(), [](FortPanelSkillItem& cell, int skillId) {
        cell.SetData(skillId, MapGet(Forts().Record().fortressskillmap(), skillId).level(), true);
    });
}

void FortPanel::RefreshCost(int level) {
    const auto& consume = Configs::FortressLevel().At(level).Consume;
    SetActive("Win/rectLvUp/imageCost", !consume.empty());
    if (consume.empty()) return;
    const int item = consume[0].ValueOr(0, 0), needed = consume[0].ValueOr(1, 0);
    const int owned = LobbyPlayerDataManager::Instance().GetItemOwnNums(item);
    if (const auto* row = Configs::ItemConfig().Find(item)) SetSprite("Win/rectLvUp/imageCost", row->Icon);
    SetText("Win/rectLvUp/imageCost/textCost",
            Format(owned < needed ? "<color=red>{0}</color>/{1}" : "<color=green>{0}</color>/{1}", owned, needed));
}

void FortPanel::OnBtnLvUp() {
    if (!btnCanClick || !Forts().mFortData) return;
    const int level = std::max(Forts().GetFortNowLv(curSelectFort), 1);
    const auto* row = Configs::FortressLevel().Find(level);
    if (!row) return;
    if (!row->Consume.empty() &&
        !LobbyPlayerDataManager::Instance().CheckIsEnough(row->Consume[0][0], row->Consume[0][1])) {
        LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(row->Consume[0]);
        return;
    }
    Forts().SendUpgradeFortressReq(curSelectFort);
}

void FortLvUpView::OnInit(const Args& args) { skillId = args.GetInt(0); }

void FortLvUpView::OnLoadComplete() {
    BindClick("btnMask", &FortLvUpView::CloseSelf);
    BindClick("Win/btnLvUp", [this] {
        const int level = MapGet(Forts().Record().fortressskillmap(), skillId).level();
        if (const auto* row = Forts().SkillRow(skillId, level); row && !row->Consume.empty()) {
            LobbyPlayerDataManager::Instance().CheckEnoughShowCommonResource(row->Consume[0]);
        }
        // The server decides; a refusal leaves the level as it is.
        Forts().UpgradeFortressSkillReq(skillId);
    });
}

void FortLvUpView::OnShow() {
    Listen(kOnUpgradeFortressSkill, &FortLvUpView::Refresh);
    Listen(kOnItemCountChange, [this](int, int) { Refresh(); });
    Refresh();
}

void FortLvUpView::Refresh() {
    const int level = MapGet(Forts().Record().fortressskillmap(), skillId).level();
    now_->SetData(skillId, level, false);
    const bool hasNext = Forts().SkillRow(skillId, level + 1) != nullptr;
    SetActive("Win/ItemNext", hasNext);
    SetActive("Win/btnLvUp", hasNext);
    SetActive("Win/imageCost", hasNext);
    if (!hasNext) return;
    next_->SetData(skillId, level + 1, false);
    const auto* row = Forts().SkillRow(skillId, level);
    if (!row || row->Consume.empty()) return;
    const int item = row->Consume[0].ValueOr(0, 0), needed = row->Consume[0].ValueOr(1, 0);
    const int owned = LobbyPlayerDataManager::Instance().GetItemOwnNums(item);
    if (const auto* config = Configs::ItemConfig().Find(item)) SetSprite("Win/imageCost", config->Icon);
    SetText("Win/imageCost/textCost",
            Format(owned < needed ? "<color=red>{0}</color>/{1}" : "<color=green>{0}</color>/{1}", owned, needed));
}

}  // namespace wk
