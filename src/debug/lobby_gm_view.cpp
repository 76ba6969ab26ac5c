/*
 * Turns the buttons, inputs and dropdowns of the debug console into GM commands for the server.
 * OnInit builds option lists from the tables, and OnLoadComplete then binds the buttons and fills
 * the dropdowns from those lists. A plain button is a row of kButtons, whose inputs ReadArgs joins
 * with bars; buttons that need a choice, an extra check or many requests have handlers of their
 * own. Dropdown handlers leave their choice in fields that later clicks read, with 0 standing for
 * no particular id. Arguments travel as one string, so the order of the parts is part of each
 * command.
 */
#include "debug/lobby_gm_view.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "config/enums/item_type.h"
#include "config/tables/artifact.h"
#include "config/tables/building.h"
#include "config/tables/chip_config.h"
#include "config/tables/collectibles.h"
#include "config/tables/guard_config.h"
#include "config/tables/hero_config.h"
#include "config/tables/item_config.h"
#include "config/tables/language_cn.h"
#include "config/tables/mercenary_config.h"
#include "config/tables/new_gun_quality.h"
#include "config/tables/new_weapon.h"
#include "config/tables/rescue.h"
#include "config/tables/skill_base.h"
#include "core/format.h"
#include "core/log/log.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "lobby/player/lobby_player_data_manager.h"
#include "lobby/shell/ui_main_view.h"
#include "net/platform/platform_manager.h"
#include "net/session/socket_manager.h"
#include "proto/cmd_map.h"
#include "proto/ranking/ctl_leaderboard.pb.h"
#include "social/guild/guild_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/view_helper.h"

namespace wk {
namespace {

using C = md::GM_COMMAND;
// Both the cap and the value taken when the level input is left empty; the artifact limit below
// works the same way.
constexpr int kMaxSkillLevel = 25;
constexpr int kMaxArtifactLevel = 6000;
constexpr int kAllItemsCount = 999999;
// Left out by an equality test in both the dropdown and the upgrade of all skills. Keep the two
// tests alike, or the button will reach a skill that the list does not offer.
constexpr int kFirstUnlistedSkill = 101;
// The row of the rescue table whose tasks vec0_2/btnSolve finishes.
constexpr int kSolveRescue = 2;
constexpr int kMakingKinds = 3;
// Stands at index 0 of the skill, weapon, quality and artifact lists. IdOfOption and
// OnQualityChosen treat that index as no filter, so it must stay first.
constexpr const char* kAll = "全部";
// OnWeaponChosen writes it before the level and OnQualityChosen cuts it off again by its length,
// so both must use this constant.
constexpr const char* kQualityPrefix = "品质等级";
/// Blocks of a thousand item ids that the item list leaves out.
constexpr int kHiddenItemBlocks[] = {100100000, 20401000, 20302000, 20306000};
// The length of each block above: the one at 20401000 hides 20401000 to 20401999, and 20402000 is
// listed.
constexpr int kItemBlock = 1000;

/// The whole text as a decimal number of type T. A plus sign before the first digit is dropped; a second sign after it
/// makes no number.
template <class T>
std::optional<T> ReadDecimal(std::string_view text) {
    // from_chars accepts a minus but no plus, so the plus is dropped here. Asking for a digit
    // after it keeps "+-5" from being read as -5.
    if (text.size() > 1 && text.front() == '+' && std::isdigit(static_cast<unsigned char>(text[1])))
        text.remove_prefix(1);
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12a", a blank before the digits, an empty text and a
    // value too large for T all give nothing. For an unsigned T a minus sign fails as well.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

/// A 32-bit decimal number, with an optional sign.
std::optional<int> ReadInt(std::string_view text) { return ReadDecimal<int>(text); }

/// A 32-bit decimal number that is not negative.
std::optional<uint32_t> ReadUint(std::string_view text) { return ReadDecimal<uint32_t>(text); }

// Gives at least one piece, an empty one for an empty text, so taking piece 0 needs no check. The
// pieces are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        // For the last piece `end` is npos, and the huge count that results is cut by substr to
        // what remains.
        pieces.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// {"1001", "1", "0"} becomes "1001|1|0", and no parts give an empty string.
std::string Join(const std::vector<std::string>& parts) {
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) joined += (i == 0 ? "" : "|") + parts[i];
    return joined;
}

/// A leaderboard kind's short name, as the request log prints it ("RankBattleLevel"); empty for a gap in the values,
/// so that a kind's place in the list stays its value.
std::string ShortName(int type) {
    const auto* value = md::LB_TYPE_descriptor()->FindValueByNumber(type);
    return value ? EnumDisplayName(*value) : "";
}

/// The id of the row that option `index` names, by `name`; 0 for "全部" or an index outside the options. When several
/// rows share the name, the last in table order.
template <class Table, class Row>
int IdOfOption(const std::vector<std::string>& options, int index, const Table& table, std::string Row::* name,
               int32_t Row::* id) {
    // Index 0 is "全部", so it shares the result 0 with an index that is out of range.
    if (index <= 0 || index >= std::ssize(options)) return 0;
    int found = 0;
    for (const Row& row : table) {
        if (row.*name == options[index]) found = row.*id;
    }
    return found;
}

// A toast takes the text alone, so it keeps the window's own time.
void Toast(std::string_view text) { UIManager::OpenWindow(WindowModel::CommonMsgView, {std::string(text)}); }

int Owned(int itemId) { return LobbyPlayerDataManager::Instance().GetItemOwnNums(itemId); }

/// Takes all of an item away.
void ClearOwned(int itemId) {
    const int owned = Owned(itemId);
    // Removal is a grant of a negative count: with 30 owned, item 1001 sends "1001|-30". With none
    // owned nothing is sent. The count is the client's own figure at the moment of the click.
    if (owned >= 1) LobbyGMView::SendGMReq(md::GM_COMMAND_ADD_ITEM, Format("{0}|-{1}", itemId, owned));
}

// Sends an id and a count only; AddItem and AddChip add a third part, the expiry input.
void Grant(int id, int count) { LobbyGMView::SendGMReq(md::GM_COMMAND_ADD_ITEM, Format("{0}|{1}", id, count)); }

bool IsListedItem(int id) {
    return std::ranges::none_of(kHiddenItemBlocks, [id](int first) { return id >= first && id < first + kItemBlock; });
}

void ResetGuildWeal() {
    // The tip waits for the reply and is shown only if the reply tests true; a failed request ends
    // without this tip.
    LobbyGMView::SendGMReq(md::GM_COMMAND_RESEAT_CLAN_WEAL, "", [](const Reply<md::GMRsp>& reply) {
        if (reply) ViewHelper::showTipView("重置成功！！");
    });
}

void ResetJoinClanTime() {
    LobbyGMView::SendGMReq(md::GM_COMMAND_CLAN_JOIN_TIME_EXPIRED, "");
    // Set as soon as the request has been handed over, without waiting for the server's answer.
    GuildManager::Instance().isUseGmUnlock24HoursLlimite = true;
}

/// Every open weapon's quality rows that `keep` accepts; closed weapons are logged when `logClosed`.
void GrantWeaponQualities(int count, bool logClosed,
                          const std::function<bool(const Configs::NewGunQualityItem&)>& keep) {
    // Walks the quality rows, not the weapons, because what is granted is the quality row's ID. A
    // weapon with three accepted rows therefore leads to three requests, and a closed one is
    // logged once for each of its rows.
    for (const auto& quality : Configs::NewGunQuality()) {
        const auto* weapon = Configs::NewWeapon().Find(quality.WeaponID);
        // A quality row whose weapon is not in the table is passed over without a log entry.
        if (!weapon) continue;
        if (weapon->IsOpen != 1) {
            if (logClosed) Log::LogError("{0}未开启", weapon->Name);
            continue;
        }
        if (keep(quality)) Grant(quality.ID, count);
    }
}

void OpenAllWeapons() {
    GrantWeaponQualities(1, true, [](const auto&) { return true; });
}

template <class Table>
void GrantOpenRows(const Table& table) {
    // Fits any table whose rows have `IsOpen` and `GetIndex()`. Each open row costs one request.
    for (const auto& row : table) {
        if (row.IsOpen == 1) Grant(row.GetIndex(), 1);
    }
}

void OpenAllCollections() {
    for (const auto& row : Configs::Collectibles()) {
        // Grants by CollectiblesID, the same id that the star and level commands send.
        if (row.IsOpen == 1) Grant(row.CollectiblesID, 1);
    }
}

/// The rows shown by each category; the whole list shows every row but these.
const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> kCategories = {
    {"btnCollection", {"vecOpenHide", "vec1", "vec6_3", "vec26", "vec35", "vec36", "vec37_0"}},
    {"btnArtifact", {"vecOpenHide", "vec1", "vecArtifact", "vec27", "vec26", "vec37"}},
    {"btnGuild", {"vecOpenHide", "vecGuild", "vec1", "vec6_2", "vec18"}},
    {"btnSLG", {"vecOpenHide", "vecSLG", "vec1", "vec4", "vec25", "vec24"}},
    {"btnBag", {"vecOpenHide", "vec31", "vec1", "vec4", "vec32"}},
    {"btnWorldBoss", {"vecOpenHide", "vec28", "vec1", "vec4", "vec29", "vec30"}},
    {"btnArena", {"vecOpenHide", "vec23", "vec1", "vec4", "vec30"}},
    {"btnOther", {"vec0", "vec11", "vec10", "vec7", "vec38"}},
};
// Matched by exact node name. A row may be both in a category and here: vec28 shows under
// btnWorldBoss but not in the whole list, while vec4 is absent here and shows in both. A new row
// appears in the whole list until it is named here.
const std::vector<std::string_view> kHiddenFromAll = {
    "vec0_1", "vec0_3", "vec3",  "vec5",  "vec0",  "vec6_2",  "vec6_3",   "vec7",   "vec8",
    "vec10",  "vec11",  "vec18", "vec19", "vec23", "vec24",   "vec25",    "vec28",  "vec29",
    "vec30",  "vec31",  "vec32", "vec35", "vec36", "vec37_0", "vecGuild", "vecSLG", "vecArtifact"};

// A required number: text that is no number stops the whole command.
const GMField Num(std::string_view input) { return {.input = input}; }
// Sent exactly as typed, without a number check; an empty input still takes its place between the
// bars.
const GMField Text(std::string_view input) { return {.input = input, .text = true}; }
// Reads no input at all, because ReadArgs takes a constant before it looks at anything else.
const GMField Fixed(std::string_view constant) { return {.text = true, .constant = constant}; }

/// The buttons that only read their inputs into a command.
const std::vector<GMButton> kButtons = {
    {"vec6/btnSetFinishTask",
     C::GM_COMMAND_FINISH_TASK,
     {{.input = "vec6/inputTaskId", .min = 1, .belowMin = "任务id异常!"}}},
    {"vec6_2/btnSetCaptain", C::GM_COMMAND_CLAN_CHANGE_CAPTAIN, {Text("vec6_2/inputUID")}},
    {"vec6_3/btnFinishPass", C::GM_COMMAND_COMPLETE_INSTANCE_LEVEL, {Text("vec6_3/inputUID")}},
    {"vec8/btnConditionAdd",
     C::GM_COMMAND_ASSIST_PROCESS,
     {{.input = "vec8/inputConditionId", .min = 1, .belowMin = "id异常!"}, Num("vec8/inputConditionAdd")}},
    {"vec13/BtnSureAddChallenge", C::GM_COMMAND_RESET_CHALLENGE_COUNT, {Fixed("5")}},
    {"vec13/BtnSure",
     C::GM_COMMAND_CHALLENGE_START_LEVEL,
     {{.input = "vec13/InputNum", .min = 0, .belowMin = "num异常!"}}},
    {"vec14/btnSetFightVal", C::GM_COMMAND_ADD_FIGHT, {{.input = "vec14/inputFightVal", .min = 1}}},
    {"vec16/btn",
     C::GM_COMMAND_UPDATE_HARD_BATTLE_LEVEL,
     {{.input = "vec16/inputVal1", .min = 1, .belowMin = "关卡ID异常!"}, {.input = "vec16/inputVal2", .belowOne = 10}}},
    {"vec34/btn", C::GM_COMMAND_SET_ACTIVITY_BATTLE_PASS_PROGRESS, {Num("vec34/inputVal1"), Num("vec34/inputVal2")}},
    {"vec18/btn",
     C::GM_COMMAND_BOSS_DAMAGE,
     {Num("vec18/inputVal"), {.input = "vec18/inputVal3", .text = true, .omitWhenEmpty = true}}},
    {"vec18/btn2",
     C::GM_COMMAND_BOSS_ID,
     {Num("vec18/inputVal2"), {.input = "vec18/inputVal3", .text = true, .omitWhenEmpty = true}}},
    {"vec19/btn", C::GM_COMMAND_BROADCAST_TEXT, {Text("vec19/InputField")}},
    {"vec20/btnSet", C::GM_COMMAND_ADD_COMPETITION_SCORE, {Text("vec20/inputVal"), Text("vec20/inputChipNum")}},
    {"vec21/btnSet", C::GM_COMMAND_ADD_BATTLE_LEVEL, {Text("vec21/inputVal")}},
    {"vec23/btnAreanPoint", C::GM_COMMAND_ADD_ARENA_SCORE, {Text("vec23/inputArenaPoint")}},
    {"vec24/btnRankPoint", C::GM_COMMAND_LVRANK_SCORE, {Text("vec24/inputRankPoint")}},
    {"vec26/btnSetCreatDay", C::GM_COMMAND_CHANGE_USER_CRATE_TIME, {Text("vec26/inputCreatDay")}},
    {"vec28/btn2", C::GM_COMMAND_CHANGE_WORLD_BOSS_ID, {{.input = "vec28/inputVal2", .omitWhenEmpty = true}}},
    {"vec29/btn2", C::GM_COMMAND_CHANGE_WORLD_BOSS_ENTRY, {Text("vec29/inputVal2")}},
    {"vec30/btn2", C::GM_COMMAND_CHANGE_WORLD_BOSS_RANK_LV, {Text("vec30/inputVal2")}},
    {"vec31/btnSet", C::GM_COMMAND_ADD_BATTLE_PASS_PROCESS, {Num("vec31/inputVal")}},
    {"vec32/btnSet", C::GM_COMMAND_UPDATE_BACKPACK_LEVEL, {Num("vec32/inputVal")}},
    {"vec33/btnSet", C::GM_COMMAND_UNLOCK_MONSTER, {Num("vec33/inputVal")}},
    {"vec35/btn", C::GM_COMMAND_COLLECT_MAX_STAR, {Num("vec35/inputVal")}},
    {"vec36/btn", C::GM_COMMAND_COLLECT_MAX_LEVEL, {Num("vec36/inputVal")}},
    {"vec37/btn", C::GM_COMMAND_COMPLETE_INSTANCE_LEVEL, {Num("vec37/inputVal1"), Num("vec37/inputVal2")}},
    {"vecGuild/btnTest3", C::GM_COMMAND_CLEAR_BOSS_USED_COUNT, {}},
    {"vecGuild/btnResetClanBattleChange", C::GM_COMMAND_CLAN_BATTLE_RESET_CHALLENGE_TIME, {}},
    {"vecGuild/btnClanBattleModifyTime", C::GM_COMMAND_CLAN_BATTLE_MODIFY_START_TIME, {}},
    {"vec0_3/btnResetClanBattleChange", C::GM_COMMAND_CLAN_BATTLE_RESET_CHALLENGE_TIME, {}},
    {"vec0_3/btnClanBattleModifyTime", C::GM_COMMAND_CLAN_BATTLE_MODIFY_START_TIME, {}},
    {"vecSLG/btnSLGNew", C::GM_COMMAND_CHANGE_SLG_GUIDE, {}},
    {"vec0_2/btnTest3", C::GM_COMMAND_CLEAR_BOSS_USED_COUNT, {}},
    {"vec0_2/btn1", C::GM_COMMAND_CLEAR_STASH, {}},
    {"vec0_2/btnTest4", C::GM_COMMAND_OPEN_LUCKY, {}},
    {"vec0_2/btnComeBack", C::GM_COMMAND_SET_COME_BACK, {}},
};

}  // namespace

// Packs the command's number and its argument string into one message. The string is not checked
// here, so callers must have put the parts in order and joined them.
void LobbyGMView::SendGMReq(md::GM_COMMAND command, std::string args, Delegate<const Reply<md::GMRsp>&> callback) {
    md::GM request;
    request.set_id(command);
    request.set_args(std::move(args));
    SocketManager::SendPbMsg<md::CMD_GM>(request, std::move(callback));
}

// Takes a line such as "12|5|0": 12 is the command and "5|0" its arguments. The number is not
// compared with the known commands. False means that the text before the first bar is no number
// and that nothing was sent.
bool LobbyGMView::SendRawCommand(std::string_view line) {
    const size_t bar = line.find('|');
    // Without a bar the whole line is the number, since substr cuts the npos count to the line's
    // length.
    const std::optional<int> id = ReadInt(line.substr(0, bar));
    if (!id) return false;
    md::GM request;
    request.set_id(static_cast<uint32_t>(*id));
    // Only the first bar divides the line; later ones belong to the arguments. Without a bar the
    // arguments stay unset.
    if (bar != std::string_view::npos) request.set_args(std::string(line.substr(bar + 1)));
    SocketManager::SendPbMsg<md::CMD_GM>(request);
    return true;
}

void LobbyGMView::OnInit(const Args&) {
    group = WindowGroup::GM;
    // The lists are emptied before they are filled, so a further call does not double the options.
    dataList.clear();
    for (const auto& item : Configs::ItemConfig()) {
        // Items are written name first, "Sword_1001", and buildings below id first, "3_Farm".
        // SelectedItemId takes the second piece and the building handler the first, so a change of
        // either order must be made in its reader too.
        if (IsListedItem(item.Id)) dataList.push_back(Format("{0}_{1}", item.Name, item.Id));
    }
    rankDataList.clear();
    // The chosen index itself is sent as the leaderboard kind, so no entry may be dropped or
    // sorted.
    for (int type = md::LB_TYPE_MIN; type <= md::LB_TYPE_MAX; ++type) rankDataList.push_back(ShortName(type));
    buildingDataList.clear();
    for (const auto& building : Configs::Building()) {
        const auto* name = Configs::Language_CN().Find(building.BuildingName);
        // A building without a text still gets its option, such as "3_", and its id can still be
        // read.
        buildingDataList.push_back(Format("{0}_{1}", building.ID, name ? name->Text : ""));
    }
}

void LobbyGMView::OnLoadComplete() {
    BindClick("btnClose", &LobbyGMView::HideSelf);
    BindClick("btnClose2", &LobbyGMView::HideSelf);
    BindCategories();
    // Needs the lists that OnInit has built. Choosing the first values here also sets the fields
    // that the buttons read.
    InitDropdowns();
    BindCommands();
    BindSpecialCommands();
    BindBulkGrants();
    BindLocalActions();
    // Pairs with the removal in OnDestroy. The handler is bound to this window, so the two must
    // name the same object and method.
    SocketManager::RegisteHandler<md::CMD_GM>({this, &LobbyGMView::OnGMRsp});
}

void LobbyGMView::OnDestroy() { SocketManager::UnRegisteHandler<md::CMD_GM>({this, &LobbyGMView::OnGMRsp}); }

// Nothing of the reply is read; it is decoded only because every handler gets its message, so a body that is no
// md::GMRsp, which only a broken server sends, shows no tip.
void LobbyGMView::OnGMRsp(const md::GMRsp&) { UIManager::OpenWindow(WindowModel::CommonMsgView, {"成功!"}); }

void LobbyGMView::BindCategories() {
    // This name is deliberately no entry of kCategories: ShowCategory fails to find it and so
    // shows the whole list.
    BindClick("vec_Functions/Viewport/Content/btnAllFunctions", [this] { ShowCategory("btnAllFunctions"); });
    for (const auto& [button, rows] : kCategories) {
        BindClick("vec_Functions/Viewport/Content/" + std::string(button), [this, button] { ShowCategory(button); });
    }
}

// Sets the active state of every direct child of the content node, both on and off, so that no row
// of the previous category stays visible.
void LobbyGMView::ShowCategory(std::string_view button) {
    const auto category =
        std::ranges::find(kCategories, button, &std::pair<std::string_view, std::vector<std::string_view>>::first);
    // An empty path makes Row name the content node itself.
    for (const Ref<Node>& row : Get(Row(""))->Children()) {
        const std::string& name = row->Name();
        // A category lists what to show, whereas the whole list names what to hide, hence the
        // opposite tests.
        const bool shown = category == kCategories.end()
                               ? std::ranges::find(kHiddenFromAll, name) == kHiddenFromAll.end()
                               : std::ranges::find(category->second, name) != category->second.end();
        row->SetActive(shown);
    }
}

// Paths of rows are relative to the scroll content. Nodes outside it, such as btnClose and the
// category buttons, are bound without this helper.
std::string LobbyGMView::Row(std::string_view path) { return "ScrollView/Viewport/Content/" + std::string(path); }

std::string LobbyGMView::Input(std::string_view path) { return Get<InputField>(Row(path))->GetText(); }

// None for an empty input as well as for a wrong one; callers then stop without a message.
std::optional<int> LobbyGMView::Number(std::string_view path) { return ReadInt(Input(path)); }

// Works in two passes: first all inputs are read, then the minimums are checked. With 0 in vec8's
// id and "abc" in its count, the unreadable count ends the command before the id's toast can show.
// No result means do not send, while an empty string is a valid result.
std::optional<std::string> LobbyGMView::ReadArgs(const std::vector<GMField>& fields) {
    std::vector<std::string> parts;
    std::vector<std::pair<int, const GMField*>> numbers;
    for (const GMField& field : fields) {
        if (!field.constant.empty()) {
            parts.emplace_back(field.constant);
            continue;
        }
        const std::string typed = Input(field.input);
        // An omitted field leaves no bar behind: vec18/btn with a damage of 500 and an empty
        // second input sends "500", not "500|".
        if (typed.empty() && field.omitWhenEmpty) continue;
        if (field.text) {
            parts.push_back(typed);
            continue;
        }
        // The default replaces an empty input only; a text that is no number still stops the
        // command.
        std::optional<int> value = typed.empty() && field.whenEmpty ? field.whenEmpty : ReadInt(typed);
        if (!value) return std::nullopt;
        // Comes before the minimum check, so that the check sees the replacement: a 0 in
        // vec16/inputVal2 becomes 10.
        if (field.belowOne && *value < 1) value = field.belowOne;
        // Remembered with its field, because constants, texts and omitted inputs make positions in
        // `parts` differ from those in `fields`.
        numbers.emplace_back(*value, &field);
        parts.push_back(std::to_string(*value));
    }
    for (const auto& [value, field] : numbers) {
        if (value >= field->min) continue;
        // The first field below its minimum decides the toast. One without a text, such as
        // vec14's, stops the command silently.
        if (!field->belowMin.empty()) Toast(field->belowMin);
        return std::nullopt;
    }
    return Join(parts);
}

void LobbyGMView::Send(const GMButton& button) {
    // Tests whether there is a result, not whether it is empty, so buttons without fields still
    // send their command with empty arguments.
    if (const auto args = ReadArgs(button.fields)) SendGMReq(button.command, *args);
}

void LobbyGMView::BindCommands() {
    // The click keeps a reference to the row, which is sound because kButtons lives as long as the
    // program. A list local to this method would leave it dangling.
    for (const GMButton& button : kButtons) BindClick(Row(button.button), [this, &button] { Send(button); });
}

void LobbyGMView::BindSpecialCommands() {
    BindClick(Row("vec1/btnAddItem"), &LobbyGMView::AddItem);
    BindClick(Row("vec1/btnClearItem"), &LobbyGMView::ClearItem);
    BindClick(Row("vec2/btnAddChip"), &LobbyGMView::AddChip);
    BindClick(Row("vec4/btnSetPassLevel"), &LobbyGMView::SetPassLevel);
    BindClick(Row("vec5/btnSetMakingReduceTime"), &LobbyGMView::SetMakingTime);
    BindClick(Row("vec9/btnDeleteAccount"), [] {
        // The request is handed over before the game is told to exit; the order must stay, and no
        // reply is waited for.
        SendGMReq(md::GM_COMMAND_UNREGISTER_ACCOUNT, "");
        PlatformManager::ExitGame();
    });
    BindClick(Row("vec17/btn"),
              [this] { SendGMReq(md::GM_COMMAND_REFRESH_RANK, std::to_string(vec17ItemDropdownVal)); });
    BindClick(Row("vec25/btnConditionAdd"), [this] {
        const std::optional<int> level = Number("vec25/inputConditionAdd");
        if (!level) return;
        // buildingId is 0 when the option's id could not be read. The level itself has no lower
        // limit here.
        if (buildingId < 1) return Toast("id异常!");
        SendGMReq(md::GM_COMMAND_SET_BUILD_LEVEL, Format("{0}|{1}", buildingId, *level));
    });
    BindClick(Row("vec27/btnSure"), &LobbyGMView::SetSkillLevels);
    BindClick(Row("vecArtifact/btnSure"), &LobbyGMView::SetArtifactLevels);
    BindClick(Row("vecNewWeapon/btnSure"), &LobbyGMView::GrantWeapons);
    // The result is ignored, so a line that does not start with a number does nothing visible.
    BindClick(Row("vec8_2/btnSet"), [this] { SendRawCommand(Input("vec8_2/inputFont")); });
    BindClick(Row("vecGuild/btnTest2"), ResetGuildWeal);
    BindClick(Row("vec0_2/btnTest2"), ResetGuildWeal);
    BindClick(Row("vecGuild/btnResetJoinClanTime"), ResetJoinClanTime);
    BindClick(Row("vec0_3/btnResetJoinClanTime"), ResetJoinClanTime);
    // btnClearCoin, btnClearDiamond and, below, btnClearBag.
    BindClick(Row("vec0_2/btn3"), [] { ClearOwned(ToInt(EItemType::Coin)); });
    BindClick(Row("vec0_2/btn4"), [] { ClearOwned(ToInt(EItemType::Diamond)); });
}

// The buttons here walk a table and send one request for each row or task that qualifies, without
// waiting for replies in between. A large table thus means a burst of messages.
void LobbyGMView::BindBulkGrants() {
    BindClick(Row("vec0_2/btnSolve"), [] {
        const auto* rescue = Configs::Rescue().Find(kSolveRescue);
        // Tables without the rescue row have no tasks to finish.
        if (!rescue) return;
        for (const int task : rescue->TaskList) SendGMReq(md::GM_COMMAND_FINISH_TASK, std::to_string(task));
    });
    BindClick(Row("vec0_2/btn2"), [] {
        for (const auto& item : Configs::ItemConfig()) {
            // Items that are not shown keep their count; ClearOwned further skips those of which
            // none are owned.
            if (item.IsShow >= 1) ClearOwned(item.Id);
        }
    });
    BindClick(Row("vec0_1/btnTest1"), [] {
        Log::LogError("一键添加全部货币与材料");
        for (const auto& item : Configs::ItemConfig()) {
            const std::string id = std::to_string(item.Id);
            // Compares the leading digits of the id, not a range, so ids of any length that begin
            // with 101 or 102 qualify.
            if (id.starts_with("101") || id.starts_with("102")) Grant(item.Id, kAllItemsCount);
        }
    });
    // Sends one command for each open collection. The button below captures it by copy, as this
    // local is gone by the time of the click.
    const auto collectibles = [](md::GM_COMMAND command) {
        for (const auto& row : Configs::Collectibles()) {
            if (row.IsOpen == 1) SendGMReq(command, std::to_string(row.CollectiblesID));
        }
    };
    BindClick(Row("vec37_0/btnSetCollectionsMaxLevel"), [] {
        for (const auto& row : Configs::Collectibles()) {
            if (row.IsOpen != 1) continue;
            // Two requests for each collection, the star before the level.
            SendGMReq(md::GM_COMMAND_COLLECT_MAX_STAR, std::to_string(row.CollectiblesID));
            SendGMReq(md::GM_COMMAND_COLLECT_MAX_LEVEL, std::to_string(row.CollectiblesID));
        }
    });
    BindClick(Row("vec37_0/btnSetCollectionsMaxStar"),
              [collectibles] { collectibles(md::GM_COMMAND_COLLECT_MAX_STAR); });
    BindClick(Row("vecOpenHide/btnOpenAllWeapon"), OpenAllWeapons);
    BindClick(Row("vecOpenHide/btnOpenAllRole"), [] { GrantOpenRows(Configs::HeroConfig()); });
    BindClick(Row("vecOpenHide/btnOpenAllGuard"), [] { GrantOpenRows(Configs::GuardConfig()); });
    BindClick(Row("vecOpenHide/btnOpenAllCollection"), OpenAllCollections);
    BindClick(Row("vecOpenHide/btnOpenAllChip"), [] {
        // Chips are granted without an `IsOpen` test, unlike the other groups.
        for (const auto& chip : Configs::ChipConfig()) Grant(chip.ChipID, 1);
    });
    BindClick(Row("vecOpenHide/btnOpenAllMer"), [] { GrantOpenRows(Configs::MercenaryConfig()); });
    // Covers weapons, heroes, guards, mercenaries and collections. Chips are not among them and
    // have their own button.
    BindClick(Row("vecOpenHide/btnOpenAllHide"), [] {
        OpenAllWeapons();
        GrantOpenRows(Configs::HeroConfig());
        GrantOpenRows(Configs::GuardConfig());
        GrantOpenRows(Configs::MercenaryConfig());
        OpenAllCollections();
    });
}

// The change handlers look their index up in the option list they were given and ignore one outside it: the lists
// are the window's, the index is the widget's, and a refilled dropdown may still report an old one.
void LobbyGMView::InitDropdowns() {
    const Ref<Dropdown> items = Get<Dropdown>(Row("vec1/itemDropdown"));
    items->SetOptions(dataList);
    items->onValueChanged.Add({this, &LobbyGMView::OnItemChosen});
    // Comes after the handler has been added, so that the choice also reaches curSelectIndex and
    // the name input.
    items->SetValue(1);
    Get<InputField>(Row("vec1/inputItemName"))->onValueChanged.Add({this, &LobbyGMView::OnItemSearch});

    const Ref<Dropdown> ranks = Get<Dropdown>(Row("vec17/itemDropdown"));
    // Matches the SetValue below, so the button has its kind even before the user touches the
    // list.
    vec17ItemDropdownVal = 1;
    ranks->SetOptions(rankDataList);
    ranks->onValueChanged.Add({this, [this](int index) { vec17ItemDropdownVal = index; }});
    ranks->SetValue(1);

    const Ref<Dropdown> buildings = Get<Dropdown>(Row("vec25/itemDropdown"));
    vec25ItemDropdownVal = 1;
    buildings->SetOptions(buildingDataList);
    buildings->onValueChanged.Add({this, [this](int index) {
                                       vec25ItemDropdownVal = index;
                                       if (index < 0 || index >= std::ssize(buildingDataList)) return;
                                       // "3_Farm" gives 3. The first piece exists even for an
                                       // option without "_", and one that is no number gives 0,
                                       // which the button refuses.
                                       buildingId = ReadInt(Split(buildingDataList[index], '_')[0]).value_or(0);
                                   }});
    buildings->SetValue(1);

    optionDatas = {kAll};
    // Leaving a skill out shifts the later options against the table rows, so the handler finds
    // the id by name and not by position.
    for (const auto& skill : Configs::SkillBase()) {
        if (skill.ID != kFirstUnlistedSkill) optionDatas.push_back(skill.NameKey);
    }
    const Ref<Dropdown> skills = Get<Dropdown>(Row("vec27/itemDropdown"));
    skills->SetOptions(optionDatas);
    skills->onValueChanged.Add({this, [this](int index) {
                                    skillId = IdOfOption(optionDatas, index, Configs::SkillBase(),
                                                         &Configs::SkillBaseItem::NameKey, &Configs::SkillBaseItem::ID);
                                }});

    vecNewWeaponoptionDatas = {kAll};
    for (const auto& weapon : Configs::NewWeapon()) vecNewWeaponoptionDatas.push_back(weapon.Name);
    const Ref<Dropdown> weapons = Get<Dropdown>(Row("vecNewWeapon/itemDropdown"));
    weapons->SetOptions(vecNewWeaponoptionDatas);
    weapons->onValueChanged.Add({this, &LobbyGMView::OnWeaponChosen});
    // This dropdown gets its options in OnWeaponChosen, as they depend on the weapon.
    Get<Dropdown>(Row("vecNewWeapon/itemDropdown2"))->onValueChanged.Add({this, &LobbyGMView::OnQualityChosen});
    newWeaponCountNum = 0;

    artifactOptionDatas = {kAll};
    for (const auto& artifact : Configs::Artifact()) artifactOptionDatas.push_back(artifact.NameKey);
    const Ref<Dropdown> artifacts = Get<Dropdown>(Row("vecArtifact/itemDropdown"));
    artifacts->SetOptions(artifactOptionDatas);
    artifacts->onValueChanged.Add({this, [this](int index) {
                                       artifactID =
                                           IdOfOption(artifactOptionDatas, index, Configs::Artifact(),
                                                      &Configs::ArtifactItem::NameKey, &Configs::ArtifactItem::ID);
                                   }});

    Get<InputField>(Row("vec13/InputNum"))->SetText("0");
    Get<InputField>(Row("vec12/InputLevelId"))->SetText("1");
    Get<InputField>(Row("vec15/inputVal"))->SetText("1");
}

/// Narrows the item list to the options that hold the typed text, whatever its case.
void LobbyGMView::OnItemSearch(const std::string& typed) {
    const Ref<Dropdown> items = Get<Dropdown>(Row("vec1/itemDropdown"));
    // Clearing the search brings back the full list built by OnInit.
    if (typed.empty()) return items->SetOptions(dataList);
    const auto lower = [](std::string text) {
        // The character is taken as unsigned because tolower is undefined for negative values,
        // which the bytes of Chinese names can be where char is signed.
        std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    const std::string wanted = lower(typed);
    std::vector<std::string> matches;
    for (const std::string& option : dataList) {
        if (lower(option).find(wanted) != std::string::npos) matches.push_back(option);
    }
    // The list from the last successful search stays in place, along with the choice.
    if (matches.empty()) return ViewHelper::showTipView("物品不存在");
    items->SetOptions(std::move(matches));
    items->Show();
    // A notification would run OnItemChosen, which would overwrite the search text with the first
    // match while the user is typing. The index is therefore set by hand on the next line.
    items->SetValueWithoutNotify(0);
    curSelectIndex = 0;
}

void LobbyGMView::OnItemChosen(int index) {
    if (index < 0) return;
    curSelectIndex = index;
    // Asks the widget, not dataList: after a search the index counts within the narrowed options.
    const auto& options = Get<Dropdown>(Row("vec1/itemDropdown"))->Options();
    // Done without notifying, since OnItemSearch would otherwise take the name as a search and
    // narrow the list to it.
    if (index < std::ssize(options)) Get<InputField>(Row("vec1/inputItemName"))->SetTextWithoutNotify(options[index]);
}

/// The id after the first "_" of the chosen option; none, with a word, when it is not a valid id.
std::optional<int> LobbyGMView::SelectedItemId() {
    const auto& options = Get<Dropdown>(Row("vec1/itemDropdown"))->Options();
    // A search may have narrowed the list below the chosen place; an option without "_" or a number after it names
    // no item, which sends nothing as an input that holds no number does.
    if (curSelectIndex < 0 || curSelectIndex >= std::ssize(options)) return std::nullopt;
    // "Sword_1001" gives "Sword" and "1001", and the second piece is read as the id.
    const auto pieces = Split(options[curSelectIndex], '_');
    if (pieces.size() < 2) return std::nullopt;
    const std::optional<int> id = ReadInt(pieces[1]);
    if (!id) return std::nullopt;
    // Stored before the range check, so the field can hold an id that was refused.
    curSelectItemId = *id;
    if (*id < 1) {
        Toast("ID异常!");
        return std::nullopt;
    }
    return id;
}

void LobbyGMView::AddItem() {
    // With both inputs empty this is "1|0", and item 1001 sends "1001|1|0". A bad number returns
    // before the item is looked at, so no toast about its id appears.
    const auto args = ReadArgs(
        {{.input = "vec1/inputItemNum", .whenEmpty = 1}, {.input = "vec1/inputItemExpiredTime", .whenEmpty = 0}});
    if (!args) return;
    if (const std::optional<int> id = SelectedItemId())
        SendGMReq(md::GM_COMMAND_ADD_ITEM, Format("{0}|{1}", *id, *args));
}

/// Chip ids are unsigned, so a negative one is no number at all.
void LobbyGMView::AddChip() {
    // Unsigned reading also allows ids above 2147483647, which Number would refuse.
    const std::optional<uint32_t> chip = ReadUint(Input("vec2/inputChipID"));
    const auto rest = ReadArgs(
        {{.input = "vec2/inputChipNum", .whenEmpty = 1}, {.input = "vec2/inputChipExpiredTime", .whenEmpty = 0}});
    if (!chip || !rest) return;
    // Zero is a number and so gets the toast, whereas "-5" has already ended the method silently.
    if (*chip == 0) return Toast("ID异常!");
    SendGMReq(md::GM_COMMAND_ADD_ITEM, Format("{0}|{1}", *chip, *rest));
}

void LobbyGMView::ClearItem() {
    // Takes away everything the player owns of the item; the count and expiry inputs play no part.
    if (const std::optional<int> id = SelectedItemId()) ClearOwned(*id);
}

/// The passed level shows at once; the lobby's buttons follow it.
void LobbyGMView::SetPassLevel() {
    const std::optional<int> level = Number("vec4/inputPassLevel");
    if (!level) return;
    if (*level < 1) return Toast("关卡id异常!");
    // The level is captured by value because the callback runs after this method has returned and
    // its local is gone.
    SendGMReq(md::GM_COMMAND_COMPLETE_BATTLE_LEVEL, std::to_string(*level),
              [level = *level](const Reply<md::GMRsp>& reply) {
                  // On a failed reply the local progress and the lobby stay as they were.
                  if (!reply) return;
                  LobbyPlayerDataManager::Instance().RaiseBattleLevel(level);
                  // The main window need not be open; the stored level is raised either way.
                  if (const auto main = UIManager::GetWindow<UIMainView>(WindowModel::UIMainView))
                      main->RefreshBottomBtnsStatus();
              });
}

/// Making buildings 1 to 3 produce; the others upgrade.
void LobbyGMView::SetMakingTime() {
    const std::optional<int> id = Number("vec5/inputMakingId");
    const auto amount = ReadArgs({{.input = "vec5/inputMakingReduceTime", .whenEmpty = 1}});
    if (!id || !amount) return;
    // Reached only when both inputs are numbers. The amount has no check of its own for being
    // positive.
    if (*id < 1) return Toast("id异常!");
    const auto command =
        *id <= kMakingKinds ? md::GM_COMMAND_REDUCE_PRODUCTION_TIME : md::GM_COMMAND_REDUCE_UPGRADE_TIME;
    SendGMReq(command, Format("{0}|{1}", *id, *amount));
}

/// The level of an input, the highest when it is empty; none when it holds no number.
std::optional<int> LobbyGMView::LevelIn(std::string_view input, int highest) {
    const std::string typed = Input(input);
    const std::optional<int> read = typed.empty() ? std::optional(highest) : ReadInt(typed);
    if (!read) return std::nullopt;
    // Out-of-range levels are moved to the nearest limit, not refused: for skills 99 becomes 25
    // and -3 becomes 1.
    return std::clamp(*read, 1, highest);
}

void LobbyGMView::SetSkillLevels() {
    const std::optional<int> read = LevelIn("vec27/input", kMaxSkillLevel);
    if (!read) return;
    const int level = *read;
    // A chosen skill takes one request. Without one, the loop below sends a request for every
    // skill that the dropdown lists.
    if (skillId != 0) return SendGMReq(md::GM_COMMAND_SKILL_UPGRADE_ALL, Format("{0}|{1}", skillId, level));
    for (const auto& skill : Configs::SkillBase()) {
        if (skill.ID != kFirstUnlistedSkill)
            SendGMReq(md::GM_COMMAND_SKILL_UPGRADE_ALL, Format("{0}|{1}", skill.ID, level));
    }
}

void LobbyGMView::SetArtifactLevels() {
    const std::optional<int> read = LevelIn("vecArtifact/input", kMaxArtifactLevel);
    if (!read) return;
    const int level = *read;
    if (artifactID != 0) return SendGMReq(md::GM_COMMAND_ARTIFACT_LEVEL, Format("{0}|{1}", artifactID, level));
    // No artifact is left out here, which agrees with the dropdown, where all of them are listed.
    for (const auto& artifact : Configs::Artifact())
        SendGMReq(md::GM_COMMAND_ARTIFACT_LEVEL, Format("{0}|{1}", artifact.ID, level));
}

void LobbyGMView::OnWeaponChosen(int index) {
    if (index < 0 || index >= std::ssize(vecNewWeaponoptionDatas)) return;
    const std::string& label = vecNewWeaponoptionDatas[index];
    vecNewWeaponoptionQulityDatas = {kAll};
    for (const auto& quality : Configs::NewGunQuality()) {
        // Quality rows are matched by the weapon's name, as the option holds nothing else.
        // GrantWeapons later compares the weapon's id instead.
        if (quality.Name == label)
            vecNewWeaponoptionQulityDatas.push_back(kQualityPrefix + std::to_string(quality.QualityLevel));
    }
    const Ref<Dropdown> qualities = Get<Dropdown>(Row("vecNewWeapon/itemDropdown2"));
    qualities->ClearOptions();  // back to its first option, "全部"
    qualities->SetOptions(vecNewWeaponoptionQulityDatas);
    // The caption reads "全部" again, so the grant must not keep the last weapon's quality.
    newWeaponQulity = 0;
    // Choosing "全部" gives 0, which GrantWeapons reads as any weapon.
    newWeaponId = IdOfOption(vecNewWeaponoptionDatas, index, Configs::NewWeapon(), &Configs::NewWeaponItem::Name,
                             &Configs::NewWeaponItem::WeaponID);
}

void LobbyGMView::OnQualityChosen(int index) {
    // Reset first, so that "全部" and an index left over from a longer list both mean any quality.
    newWeaponQulity = 0;
    if (index <= 0 || index >= std::ssize(vecNewWeaponoptionQulityDatas)) return;
    // "品质等级3" gives 3. strlen and substr both count bytes, so the multi-byte prefix comes off
    // whole.
    newWeaponQulity =
        ReadInt(std::string_view(vecNewWeaponoptionQulityDatas[index]).substr(std::strlen(kQualityPrefix))).value_or(0);
}

/// Closed weapons are named in the log only when no weapon was chosen.
void LobbyGMView::GrantWeapons() {
    const std::string typed = Input("vecNewWeapon/input");
    // An empty input grants one of each; text that is no number grants nothing.
    const std::optional<int> count = typed.empty() ? std::optional(1) : ReadInt(typed);
    if (!count) return;
    newWeaponCountNum = *count;
    const int weapon = newWeaponId;
    const int quality = newWeaponQulity;
    GrantWeaponQualities(*count, weapon == 0, [weapon, quality](const Configs::NewGunQualityItem& row) {
        // A 0 switches its condition off. Weapon 7 with quality 0 takes all of that weapon's rows,
        // weapon 7 with quality 3 takes its level 3 row, and two zeros take the rows of every open
        // weapon.
        return (weapon == 0 || row.WeaponID == weapon) && (quality == 0 || row.QualityLevel == quality);
    });
}

}  // namespace wk
