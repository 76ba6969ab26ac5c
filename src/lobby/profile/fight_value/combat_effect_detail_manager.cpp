#include "lobby/profile/fight_value/combat_effect_detail_manager.h"

#include <functional>

#include "core/format.h"
#include "core/scene/logic_scene_manager.h"
#include "core/text/number_text.h"
#include "engine/base/math.h"
#include "growth/equipment/lobby_chip_manager.h"
#include "net/session/socket_manager.h"
#include "ui/framework/ui_manager.h"

namespace wk {
namespace {

using Page = md::GetFightValueDataRsp;

/// The loadouts that have lines; a reply for any other keeps its totals only.
constexpr int kPageCount = 3;

enum LineStyle {
    kParent = 1,
    kRuled = 2,  ///< Has a bar below it.
    kExact = 4,  ///< Shows every digit, and not thousands.
};

struct Line {
    const char* label;
    std::function<float(const Page&)> value;
    int style = 0;
};

const std::vector<Line> kAttackLines = {
    {"总攻击力", &Page::totalattackvalue, kParent | kRuled | kExact},
    {"初始攻击力", &Page::totalattackinitvalue, kExact},
    {"枪械攻击力", &Page::totalattackgunvalue, kExact},
    {"普通芯片攻击力", &Page::totalcommonchipattack, kExact},
    {"超凡芯片攻击力", &Page::totalultimatechipattack},
    {"装备攻击力", &Page::totalroleattackequipvalue, kExact},
    {"英雄攻击力", &Page::totalheroattack, kExact},
    {"佣兵攻击力", &Page::totalmercenaryattack},
    {"战技被动攻击力", &Page::totalbattleskillattack},
    {"藏品攻击力", &Page::totalcollectattack},
    {"神器攻击力", &Page::totalartifactattack, kExact},
    {"防具攻击力", &Page::totaldefenceattack, kRuled},
    {"总堡垒值", &Page::totalfortressvalue, kParent},
};

const std::vector<Line> kFightValueLines = {
    {"人物战斗力", &Page::totalrolefightvalue, kParent | kRuled},
    {"装备战斗力", &Page::roleequipfightvalue, kRuled},
    {"枪械战斗力", &Page::totalgunfightvalue, kParent | kRuled},
    {"装备枪械战斗力", &Page::gunfightvalue},
    {"收藏值战斗力", &Page::guncollectfightvalue, kRuled},
    {"总技能战斗力", &Page::totalskillfightvalue, kParent | kRuled},
    {"芯片战斗力", &Page::totalchipfightvalue, kParent | kRuled},
    {"普通芯片战斗力", &Page::totalcommonchipfightvalue, kRuled},
    {"超凡芯片战斗力", &Page::totalultimatechipfightvalue, kRuled},
    {"堡垒总战斗力", &Page::totalfortressfightvalue, kParent | kRuled},
    {"堡垒属性战斗力", &Page::totalfortressattributefightvalue},
    {"堡垒皮肤战斗力", &Page::totalfortressskinfightvalue, kRuled},
    {"英雄战斗力", &Page::totalherofightvalue, kParent | kRuled},
    {"护卫战斗力", &Page::totalguardfightvalue, kParent | kRuled},
    {"佣兵战斗力", &Page::totalmercenaryfightvalue, kParent | kRuled},
    {"战技战斗力", &Page::totalbattleskillfightvalue, kParent | kRuled},
    {"防具战斗力", &Page::totaldefencefightvalue, kParent | kRuled},
    {"藏品战斗力", &Page::totalcollectfightvalue, kParent | kRuled},
    {"神器战斗力", &Page::totalartifactfightvalue, kParent | kRuled},
};

/// The text a line's value is shown in: rates as they stand, amounts short.
std::string setValText(const Line& line, float value) {
    return line.style & kExact ? ToText(value) : MyUtils::FormatCombatEffectVal(Saturate(value));
}

// The lines are made from the page's reply when they are read, so none are kept or filled in (initDicWithPageID,
// storageListForDic), and each is known by its place in its list, so none carries an id.
std::vector<CombatEffectItemData> Fill(const std::vector<Line>& lines, int pageId, const Page& page) {
    std::vector<CombatEffectItemData> items;
    if (pageId < 1 || pageId > kPageCount) return items;
    for (const Line& line : lines) {
        items.push_back({.nameText = line.label,
                         .valText = setValText(line, line.value(page)),
                         .isParent = (line.style & kParent) != 0,
                         .isShowLine = (line.style & kRuled) != 0});
    }
    return items;
}

}  // namespace

void CombatEffectDetailManager::Init() {
    // The next login may be another account: its first reply must not be compared with, or shown as, this one's.
    EventDispatcher::Add(kOnBackToLogIn, [this] {
        pages_.clear();
        preShowTotalCombatEffect.reset();
        isFirstReqFightValInfo = true;
    });
}

void CombatEffectDetailManager::FirstReqFightValInfo() {
    if (std::exchange(isFirstReqFightValInfo, false)) GetFightValueData();
}

// The reply is handled here, in place of a reply handler given with the request; the request is awaitable so that a
// caller can wait until the breakdown is stored before it reads it.
Task<> CombatEffectDetailManager::GetFightValueData() {
    md::GetFightValueData request;
    request.set_pageid(LobbyChipManager::Instance().GetCurrentPackageId());
    const auto reply = co_await SocketManager::SendPbMsgTask<md::CMD_GET_FIGHT_VALUE_DATA>(request);
    if (!reply) co_return;
    updateDataWithInfo(*reply);
    tryShowCombatEffectChangeTip(*reply);
    EventDispatcher::Fire(kCombatEffectDetailUpdate);
}

void CombatEffectDetailManager::tryShowCombatEffectChangeTip(const md::GetFightValueDataRsp& reply) {
    const int total = reply.totalfightvalue();
    const int before = std::exchange(preShowTotalCombatEffect, total).value_or(total);
    if (total == before) return;
    UIManager::CloseWindow(WindowModel::CombatEffectChangeTipView);
    // The difference of two totals from the server may not fit an int.
    UIManager::OpenWindow(WindowModel::CombatEffectChangeTipView,
                          {total, Saturate(static_cast<double>(total) - before)});
}

const md::GetFightValueDataRsp& CombatEffectDetailManager::Page(int page) const {
    const auto found = pages_.find(page);
    return found == pages_.end() ? md::GetFightValueDataRsp::default_instance() : found->second;
}

std::vector<CombatEffectItemData> CombatEffectDetailManager::getBasePropDataList(int page) const {
    return Fill(kAttackLines, page, Page(page));
}

std::vector<CombatEffectItemData> CombatEffectDetailManager::getCombatEffectDataList(int page) const {
    return Fill(kFightValueLines, page, Page(page));
}

}  // namespace wk
