// What operators switch on a live server: functions, released rows, A/B tests and marquee texts.

#include "standin/features/switches.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "config/enums/error_code.h"
#include "config/enums/system_function.h"
#include "config/tables/function.h"
#include "config/tables/guard_config.h"
#include "config/tables/hero_config.h"
#include "config/tables/mercenary_config.h"
#include "config/tables/new_weapon.h"
#include "proto/lobby/ctl_abtest.pb.h"
#include "proto/lobby/ctl_userswitch.pb.h"
#include "proto/map.h"
#include "proto/session/ctl.pb.h"
#include "standin/feature.h"

namespace wk::standin {
namespace {

// Answers the client's questions about what is switched on, and gives other features one test for
// whether a function is open to a player. The answers come from the config tables, the player's
// role and the saved A/B tests; nothing here changes the player's state. Both unlock checks go
// through MeetsUnlockCondition, so the yes-or-no answer and the worded refusal agree.
constexpr int kReportErrorsFunction = Configs::SYSTEM_FUNCTION_STACKLOG;

/// Every other function is left to the table, which the client reads for itself.
void GetSwitches(Player&, const md::GetUserFunctionSwitch&, md::GetUserFunctionSwitchRsp& response) {
    response.add_functionlist()->set_funcid(kReportErrorsFunction);
}

void GetOpenRows(Player&, const md::GetConfigOpenList& request, md::GetConfigOpenListRsp& response) {
    const auto list = [&](md::CONFIG_NAME kind, const auto& table, auto key) {
        // An empty request asks for all four tables; otherwise only the named kinds are answered.
        if (!request.configname().empty() && !std::ranges::count(request.configname(), kind)) return;
        // The entry is added before any row is looked at, so a table with no open rows is still
        // reported, with an empty id list.
        auto* entry = response.add_configmap();
        entry->set_key(kind);
        for (const auto& row : table) {
            if (row.IsOpen) entry->mutable_value()->add_id(row.*key);
        }
    };
    list(md::CONFIG_NAME_HERO, Configs::HeroConfig(), &Configs::HeroConfigItem::ID);
    list(md::CONFIG_NAME_GUARD, Configs::GuardConfig(), &Configs::GuardConfigItem::ID);
    // Weapons are listed by WeaponID, unlike the other tables; this is why `list` takes the key as
    // a member pointer.
    list(md::CONFIG_NAME_WEAPON, Configs::NewWeapon(), &Configs::NewWeaponItem::WeaponID);
    list(md::CONFIG_NAME_MERCENARY, Configs::MercenaryConfig(), &Configs::MercenaryConfigItem::ID);
}

/// Greets a player on the first day, but not across the opening story.
void GetMarqueeTexts(Player& player, const md::GetBroadcastText&, md::GetBroadcastTextRsp& response) {
    if (player.DayNumber() > 1 || player.Role().playstory() < 1) return;
    md::NoticeBroadText* text = response.add_textlist();
    text->set_id("welcome");
    text->set_content("欢迎来到前线，指挥官！守住城墙，夺回家园。");
    text->set_interval(1);
}

void GetAbTests(Player& player, const md::GetAbTestData&, md::GetAbTestDataRsp& response) {
    for (const int function : player.State<AbTests>().functions) {
        md::Int32AbTestDataEntry* entry = response.add_abtestdatamap();
        entry->set_key(function);
        // The function's id serves as both the map key and the test's id.
        entry->mutable_value()->set_id(function);
    }
}

/// What an unlock condition of `kind` measures the player by; none for a kind that the client skips.
std::optional<int> UnlockProgress(Player& player, int kind) {
    switch (kind) {
        case kByPassedLevel: return player.Role().battlelevel();
        case kByPlayerLevel: return player.Role().level();
        case kByRoleDays:
        case kByRoleDaysToo: return player.DayNumber();
        // No value, rather than 0, keeps an unknown kind apart from a player with no progress: 0
        // would fail the condition and lock the function.
        default: return std::nullopt;
    }
}

}  // namespace

bool MeetsUnlockCondition(Player& player, const Configs::Array<int32_t>& condition) {
    // Also guards the reads of [0] and [1] below.
    if (condition.Count() < 2) return true;
    const std::optional<int> progress = UnlockProgress(player, condition[0]);
    // Reaching the value is enough: for [1, 10], a player with battle level 9 fails and one with
    // 10 passes.
    return !progress || *progress >= condition[1];
}

bool IsFunctionUnlocked(Player& player, int function) {
    const auto* row = Configs::Function().Find(function);
    if (row == nullptr || row->IsOpen != 1) return false;
    // A row without conditions passes, since all_of is true for an empty list.
    return std::ranges::all_of(row->UnlockParameter,
                               [&player](const auto& condition) { return MeetsUnlockCondition(player, condition); });
}

void RequireFunctionUnlocked(Player& player, int function) {
    const auto* row = Configs::Function().Find(function);
    Require(row != nullptr && row->IsOpen == 1, "暂未开放", Configs::ERROR_CODE_FUNCTION_NOT_OPEN);
    for (const auto& condition : row->UnlockParameter) {
        // Conditions are tried in table order, so with several unmet the earliest one chooses the
        // words and the status.
        if (MeetsUnlockCondition(player, condition)) continue;
        // An unmet condition has at least two numbers and a known kind, as anything else counts as
        // met; both reads are therefore within bounds.
        const int kind = condition[0], value = condition[1];
        if (kind == kByPassedLevel)
            Refuse(fmt::format("通关第{}关后解锁", value), Configs::ERROR_CODE_FUNCTION_NOT_OPEN_BATTLE_LV_NO_ENOUGH);
        if (kind == kByPlayerLevel)
            Refuse(fmt::format("玩家等级达到{}级后解锁", value), Configs::ERROR_CODE_FUNCTION_NOT_OPEN_LV_NO_ENOUGH);
        // Only the two day kinds get this far. The difference is at least 1 because the condition
        // is unmet: a value of 7 on day 3 reads as 4 more days.
        Refuse(fmt::format("{}天后解锁", value - player.DayNumber()), Configs::ERROR_CODE_FUNCTION_NOT_OPEN);
    }
}

WK_STANDIN_FEATURE(Switches) {
    routes.Handle<md::CMD_GET_USER_FUNCTION_SWITCH>(GetSwitches);
    routes.Handle<md::CMD_GET_CONFIG_OPEN_LIST>(GetOpenRows);
    routes.Handle<md::CMD_GET_BROADCAST_TEXT>(GetMarqueeTexts);
    routes.Handle<md::CMD_GET_AB_TEST_DATA>(GetAbTests);
}

}  // namespace wk::standin
