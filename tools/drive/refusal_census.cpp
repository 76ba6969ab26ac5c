/*
 * Listens to the log for refusals that the server gave to the client's requests, and sorts them
 * into listed, following a lost reply, and unlisted. OnLog holds a refusal back until OnEnded
 * tells which request has ended, since the log text alone does not carry the request's body.
 * OnHandled has by then stored that body under its serial, and has noted in unanswered_ the
 * requests that changed something. An answer clears its note, so what stays there are requests
 * whose reply was lost, or has yet to come. Judge uses these notes and the list read from the
 * file, and Table and Allows report the outcome.
 */
#include "tools/drive/refusal_census.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "core/event.h"
#include "net/events.h"
#include "net/session/socket_manager.h"
#include "proto/cmd_map.h"
#include "proto/codec.h"
#include "proto/session/ctl_login.pb.h"
#include "tools/drive/failure.h"

namespace wk::drive {
namespace {

namespace fs = std::filesystem;

// Stands for anything in the request and text columns. The status column has no such wildcard, as
// it must parse as a number.
constexpr std::string_view kAny = "*";
constexpr std::string_view kNoText = "(no text)";
constexpr char kColumnBreak = '|';
constexpr char kComment = '#';
constexpr size_t kColumns = 5;
constexpr std::pair<std::string_view, RefusalReason> kReasons[] = {{"input", RefusalReason::Input},
                                                                   {"regardless", RefusalReason::Regardless},
                                                                   {"race", RefusalReason::Race},
                                                                   {"faults", RefusalReason::Faults}};

// Carriage returns count as blanks, so a list with Windows line ends reads the same. The result is
// a view into the given text, and is empty for a blank one.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A line with n breaks gives n + 1 columns, empty ones included: "a | b |" gives "a", "b" and "".
// The columns are views, so the line must outlive them.
std::vector<std::string_view> Columns(std::string_view line) {
    std::vector<std::string_view> columns;
    for (size_t start = 0;;) {
        const size_t end = line.find(kColumnBreak, start);
        // For the last column end is npos, and substr cuts the huge length down to what is left of
        // the line.
        columns.push_back(Trimmed(line.substr(start, end - start)));
        if (end == std::string_view::npos) return columns;
        start = end + 1;
    }
}

// The whole text must be the number: "12" gives 12, while "12x", "+12" and an empty column give
// none.
std::optional<int> Status(std::string_view text) {
    int status = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), status);
    if (error != std::errc() || text.empty() || end != text.data() + text.size()) return std::nullopt;
    return status;
}

std::optional<RefusalReason> Reason(std::string_view word) {
    const auto* found = std::ranges::find(kReasons, word, &std::pair<std::string_view, RefusalReason>::first);
    if (found == std::end(kReasons)) return std::nullopt;
    return found->second;
}

/// One line of the list: what is wrong with it is thrown, and the caller adds the place.
AllowedRefusal ParseEntry(std::string_view line) {
    const std::vector<std::string_view> columns = Columns(line);
    // Every bar splits, so the why cannot contain one: it would make a sixth column and the line
    // would be refused.
    if (columns.size() != kColumns) {
        throw Failure(fmt::format("{} columns where \"request | status | text | reason | why\" has {}", columns.size(),
                                  kColumns));
    }
    const auto status = Status(columns[1]);
    const auto reason = Reason(columns[3]);
    if (columns[0].empty() || columns[0].find(' ') != std::string_view::npos) {
        throw Failure(fmt::format("not a request's name: \"{}\"", columns[0]));
    }
    if (!status) throw Failure(fmt::format("not a status code: \"{}\"", columns[1]));
    if (!reason) throw Failure(fmt::format("not a reason (input, regardless, race or faults): \"{}\"", columns[3]));
    if (columns[4].empty()) throw Failure("no word on why the refusal stays");
    // An empty text column is allowed and differs from "*": it matches just the refusals that came
    // without a text, while "*" leaves the text unset and matches whatever was sent.
    return {.request = std::string(columns[0]),
            .status = *status,
            .text = columns[2] == kAny ? std::nullopt : std::optional(std::string(columns[2])),
            .reason = *reason,
            .why = std::string(columns[4])};
}

/// Whether some refusal would match both, so that a kind would be listed twice.
bool Overlap(const AllowedRefusal& one, const AllowedRefusal& other) {
    // The reason plays no part. "* | 5 | x" and "Foo | 5 | *" overlap, because a refusal of Foo
    // with status 5 and text x would match both.
    const bool requests = one.request == kAny || other.request == kAny || one.request == other.request;
    const bool texts = !one.text || !other.text || *one.text == *other.text;
    return requests && one.status == other.status && texts;
}

// A command listed here is told apart by these fields alone, others by their whole body. Without
// the row, a repeated order would look like a new request because of its fresh id.
const NamingFields kNamingFields[] = {
    // Each order carries a fresh GameRequestId; an open order holds back its goods.
    {md::CMD_CREATE_PURCHASE_ORDER, {"GoodsId"}},
};

// Each row pairs the request for everything with the one for a single thing, and AllCovers turns
// it into two coverings. An empty last member means that no values are compared: one lost take
// then explains the whole refusal.
const TakeAll kTakeAlls[] = {
    // A handbook's take-all asks for id 0 and takes the reward of every monster, or of every backpack goods.
    {{md::CMD_TAKE_MONSTER_REWARD, {"MonsterId", "0"}, ""}, {md::CMD_TAKE_MONSTER_REWARD, {}, ""}},
    {{md::CMD_TAKE_ITEM_REWARD, {"ItemId", "0"}, ""}, {md::CMD_TAKE_ITEM_REWARD, {}, ""}},
    // A claim of a list claims each task of it that can be claimed.
    {{md::CMD_GET_TASK_REWARD_LIST, {}, "TaskIDList"}, {md::CMD_GET_TASK_REWARD, {}, "TaskID"}},
};

// A row works in one direction: the lost request, its mark, the later request, its mark, then the
// later request's field and the lost one's. An identical repeat needs no row, since
// FollowsALostReply looks for that first.
const Covering kCovers[] = {
    // A claim of a list may have taken each task of it that a later list names.
    {md::CMD_GET_TASK_REWARD_LIST, {}, md::CMD_GET_TASK_REWARD_LIST, {}, "TaskIDList", "TaskIDList"},
    // A take with the advert finishes the slot in work and takes the workshop's finished goods with it.
    {md::CMD_TAKE_MAKING_SLOT_REWARD,
     {"IsAdReward", "true"},
     md::CMD_TAKE_MAKING_SLOT_REWARD,
     {},
     "MakingId",
     "MakingId"},
    // A skill of the fortress that a lost placing put in one slot is found there when it is placed in another.
    {md::CMD_EQUIP_FORTRESS_SKILL, {}, md::CMD_EQUIP_FORTRESS_SKILL, {}, "SkillId", "SkillId"},
    // A factory's queue that a cancel may have emptied, or a finish (not its price's check) finished, has nothing left
    // to finish, to price or to cancel.
    {md::CMD_CANCEL_SKILL_CARD_FROM_PRODUCT_QUEUE,
     {},
     md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD,
     {},
     "BuildPosition",
     "BuildPosition"},
    {md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD,
     {"CheckCost", "false"},
     md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD,
     {},
     "BuildPosition",
     "BuildPosition"},
    {md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD,
     {"CheckCost", "false"},
     md::CMD_CANCEL_SKILL_CARD_FROM_PRODUCT_QUEUE,
     {},
     "BuildPosition",
     "BuildPosition"},
};

// Requests that only answer with what is stored; those that mark a thing seen or take a reward are no such.
constexpr int kReads[] = {md::CMD_ARENA_ATTACK_ENEMY_RECORD,
                          md::CMD_CAN_END_BATTLE_LEVEL_BY_USE_MONTH_CARD,
                          md::CMD_CHECK_DIRTY_TEXT,
                          md::CMD_GET_AB_TEST_DATA,
                          md::CMD_GET_ACTIVITY_BATTLE_PASS_DATA,
                          md::CMD_GET_ACTIVITY_LIST,
                          md::CMD_GET_ACTIVITY_TASK,
                          md::CMD_GET_AD_VIEWED_COUNT,
                          md::CMD_GET_AIR_DROP_DATA,
                          md::CMD_GET_ALL_BUILD_DATA,
                          md::CMD_GET_ALL_CLIP_DATA,
                          md::CMD_GET_ALL_MONSTER_DATA,
                          md::CMD_GET_ARENA_DATA,
                          md::CMD_GET_ARENA_RECORD_IS_OVER_TIME,
                          md::CMD_GET_ASSIST_PLAYER_DATA,
                          md::CMD_GET_BATTLE_GIFT_DATA,
                          md::CMD_GET_BATTLE_PASS_DATA,
                          md::CMD_GET_BATTLE_SKILL_CARD_SETTING,
                          md::CMD_GET_BATTLE_SKILL_DATA,
                          md::CMD_GET_BLACK_MARKET_DATA,
                          md::CMD_GET_BROADCAST_TEXT,
                          md::CMD_GET_BUILD_DATA,
                          md::CMD_GET_BUILD_SKILL_CARD_DATA,
                          md::CMD_GET_CAN_BUILD_DATA,
                          md::CMD_GET_CHALLENGE_BATTLE_DATA,
                          md::CMD_GET_CHAT_HISTORY,
                          md::CMD_GET_CHAT_SETTING,
                          md::CMD_GET_CITY_FREE_BATTLE_INFO,
                          md::CMD_GET_CLAN_BATTLE_INFO,
                          md::CMD_GET_CLAN_BATTLE_MEMBER_INFO,
                          md::CMD_GET_CLAN_BATTLE_ROUND_RECORD,
                          md::CMD_GET_CLAN_BATTLE_SEASON_DATA,
                          md::CMD_GET_CLAN_BOSS_BATTLE,
                          md::CMD_GET_CLAN_EVENT_HISTORY,
                          md::CMD_GET_CLAN_INFO,
                          md::CMD_GET_CLAN_MEMBER_LIST,
                          md::CMD_GET_CLAN_RANK,
                          md::CMD_GET_CLAN_WAIT_APPROVAL_LIST,
                          md::CMD_GET_CLAN_WEAL_BARGAIN_LIST,
                          md::CMD_GET_COME_BACK_DATA,
                          md::CMD_GET_COMMAND_POST_BUILD,
                          md::CMD_GET_COMPETITION_DATA,
                          md::CMD_GET_COMPETITION_RANK_REWARD,
                          md::CMD_GET_CONFIG_OPEN_LIST,
                          md::CMD_GET_CUSTOM_TEAM,
                          md::CMD_GET_CUSTOM_TEAM_ROLE,
                          md::CMD_GET_DAILY_GIFT_DATA,
                          md::CMD_GET_DONATE_CLAN_BATTLE,
                          md::CMD_GET_ENDLESS_GIFT_PACK,
                          md::CMD_GET_FIGHT_VALUE_DATA,
                          md::CMD_GET_FIGHT_VALUE_STAT,
                          md::CMD_GET_FIRST_RECHARGE_INFO,
                          md::CMD_GET_FISH_DATA,
                          md::CMD_GET_FORTRESS_DATA,
                          md::CMD_GET_FRIEND_LIST,
                          md::CMD_GET_FUNCTION_SWITCH_REWARD_STATUS,
                          md::CMD_GET_INSTANCE_DATA,
                          md::CMD_GET_INVITE_CODE_DATA,
                          md::CMD_GET_ITEM_LIST,
                          md::CMD_GET_ITEM_REWARD_DATA,
                          md::CMD_GET_LEADER_BOARD_DATA,
                          md::CMD_GET_LEADER_BOARD_OPEN_LIST,
                          md::CMD_GET_LIMIT_GIFT_PACK,
                          md::CMD_GET_LOBBY_PUSH_DATA,
                          md::CMD_GET_LOOT_INFO,
                          md::CMD_GET_LUCKY_DATA,
                          md::CMD_GET_MAIL_LIST,
                          md::CMD_GET_MENTOR_MEMBER_LIST,
                          md::CMD_GET_MONOPOLY_INFO,
                          md::CMD_GET_MONSTER_BUILD,
                          md::CMD_GET_MONSTER_REWARD_DATA,
                          md::CMD_GET_NEW_YEAR_HISTORY_KOI,
                          md::CMD_GET_NEW_YEAR_KOI_DATA,
                          md::CMD_GET_NOOB_GUIDE_TASK,
                          md::CMD_GET_NOOB_TASK_LIST,
                          md::CMD_GET_ONE_TASK_DATA,
                          md::CMD_GET_OPEN_LUCKY_LIST,
                          md::CMD_GET_PATROL_INFO,
                          md::CMD_GET_PIGGY_BANK_DATA,
                          md::CMD_GET_PRIVILEGE_CARD_DATA,
                          md::CMD_GET_PRODUCT_DATA,
                          md::CMD_GET_QQ_GAME_USER_DATA,
                          md::CMD_GET_QUICK_BUILD_LIST,
                          md::CMD_GET_RANK_BATTLE_RECORD,
                          md::CMD_GET_RECHARGE_INFO,
                          md::CMD_GET_RECOMMEND_PLAYER,
                          md::CMD_GET_REFRESH_DATA,
                          md::CMD_GET_RELATION_DATA,
                          md::CMD_GET_RELATION_INTEREST_LIST,
                          md::CMD_GET_REVENGE_ENEMY_INFO,
                          md::CMD_GET_ROLE,
                          md::CMD_GET_ROLE_BASE_INFO,
                          md::CMD_GET_SEASON_CFG,
                          md::CMD_GET_SEASON_DATA,
                          md::CMD_GET_SHOP_GOODS_LIST,
                          md::CMD_GET_SKILL_TRIAL_INFO,
                          md::CMD_GET_SPEED_CARD_COST,
                          md::CMD_GET_TALENT_TREE,
                          md::CMD_GET_TASK_LIST_DATA,
                          md::CMD_GET_TRAIN_MONSTER_BUILD,
                          md::CMD_GET_TURTLE_DATA,
                          md::CMD_GET_USER_ACTIVITY_SIGN_LIST,
                          md::CMD_GET_USER_ARTIFACT_DATA,
                          md::CMD_GET_USER_BATTLE_LEVEL_DATA,
                          md::CMD_GET_USER_COLLECT_DATA,
                          md::CMD_GET_USER_DEFENCE_DATA,
                          md::CMD_GET_USER_DESIGNATION,
                          md::CMD_GET_USER_FIRST_PURCHASE_SIGN_DATA,
                          md::CMD_GET_USER_FUNCTION_SWITCH,
                          md::CMD_GET_USER_GUARD_DATA,
                          md::CMD_GET_USER_HEAD_FRAME,
                          md::CMD_GET_USER_HEAD_IMAGE,
                          md::CMD_GET_USER_HERO_DATA,
                          md::CMD_GET_USER_INFO,
                          md::CMD_GET_USER_MAKING_DATA,
                          md::CMD_GET_USER_MERCENARY_DATA,
                          md::CMD_GET_USER_NEW_WEAPON_DATA,
                          md::CMD_GET_USER_NEW_WEAPON_DATA_BY_UID,
                          md::CMD_GET_USER_QUESTION_ANSWER_DATA,
                          md::CMD_GET_USER_SEASON_BATTLE_PASS_DATA,
                          md::CMD_GET_USER_SETTING,
                          md::CMD_GET_USER_SIGN_LIST,
                          md::CMD_GET_USER_SKILL_DATA,
                          md::CMD_GET_USER_STASH,
                          md::CMD_GET_USER_TASK_BY_SYSTEM,
                          md::CMD_GET_WORLD_BOSS_DATA,
                          md::CMD_RANK_BATTLE_PREVIEW_REMAIN_CHEST,
                          md::CMD_SEARCH_CLAN};

// With this mark the command is treated like a read, while the same command without it counts as a
// change whose reply can be lost.
const Check kChecks[] = {
    {md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD, {"CheckCost", "true"}},
};

// The type is looked up by name among the message types linked into the program. A command without
// one throws, so callers decode just the commands that the rules concern.
const google::protobuf::Descriptor& RequestType(int command) {
    const CMDParseStruct* parse = CMDMap::getParseStruct(command);
    const auto* type = parse ? google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(
                                   fmt::format("md.{}", parse->cmdName))
                             : nullptr;
    if (!type) throw Failure(fmt::format("the census knows no request type of {}", CommandDisplayName(command)));
    return *type;
}

const google::protobuf::FieldDescriptor& FieldOf(int command, std::string_view name) {
    const auto& type = RequestType(command);
    const auto* field = type.FindFieldByName(std::string(name));
    if (!field) throw Failure(fmt::format("the census names a field that {} lacks: {}", type.full_name(), name));
    return *field;
}

// An empty name is valid in a mark or a covering and means that no field is compared.
void CheckField(int command, std::string_view field) {
    if (!field.empty()) FieldOf(command, field);
}

/// The rules' coverings, and each take-all's both ways.
std::vector<Covering> AllCovers(const LostReplyRules& rules) {
    std::vector<Covering> covers(rules.covers.begin(), rules.covers.end());
    for (const auto& [all, single] : rules.takeAlls) {
        // The last two members are the later request's field and then the lost one's. A lost claim
        // of the list 3, 5 thereby covers a later claim of the single task 5.
        covers.push_back({all.command, all.mark, single.command, single.mark, single.field, all.field});
        // The other way round, a lost claim of task 5 covers a later list that holds just 5, but
        // not one that holds 5 and 6.
        covers.push_back({single.command, single.mark, all.command, all.mark, all.field, single.field});
    }
    return covers;
}

/// Throws a failure that names the first field of the rules that its request does not have.
void CheckRules(const LostReplyRules& rules, std::span<const Covering> covers) {
    // Values looks fields up without a null check, so a misspelt name in the rules has to be
    // caught here, before the first request is decoded.
    for (const auto& [command, fields] : rules.naming) {
        for (const std::string_view field : fields) FieldOf(command, field);
    }
    for (const Covering& row : covers) {
        CheckField(row.lost, row.lostMark.field);
        CheckField(row.later, row.laterMark.field);
        CheckField(row.later, row.laterField);
        CheckField(row.lost, row.lostField);
    }
    for (const auto& [command, mark] : rules.checks) FieldOf(command, mark.field);
}

/// The request's body decoded, or none when it does not decode as its command's.
std::unique_ptr<ProtoMessage> Decoded(int command, std::string_view body) {
    // New() hands over ownership of the message, while the prototype stays with the factory.
    std::unique_ptr<ProtoMessage> request(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(&RequestType(command))->New());
    try {
        ParseMessageInto(body, *request);
    } catch (const ParseError&) {
        // Callers take null as no match, or fall back on the raw body, so a garbled request does
        // not end the run.
        return nullptr;
    }
    return request;
}

/// Each value of a field as text, one for a singular field: so ids, flags and names of every type compare alike.
std::vector<std::string> Values(const ProtoMessage& message, std::string_view name) {
    // The field must exist in the message's type, which CheckRules has established for the names
    // in the rules.
    const auto& field = *message.GetDescriptor()->FindFieldByName(std::string(name));
    const int count = field.is_repeated() ? message.GetReflection()->FieldSize(message, &field) : 1;
    std::vector<std::string> values(count);
    for (int index = 0; index < count; ++index) {
        // The index must be -1 for a singular field. One that is unset prints its default value,
        // and a string prints in quotes, so a mark on a string field would have to carry them too.
        google::protobuf::TextFormat::PrintFieldValueToString(message, &field, field.is_repeated() ? index : -1,
                                                              &values[index]);
    }
    return values;
}

/// Whether a request holds the value, or no field is named.
bool Holds(const ProtoMessage& request, const FieldValue& mark) {
    // The field must hold exactly this one value: a repeated field with two values, or with none,
    // does not match.
    return mark.field.empty() || Values(request, mark.field) == std::vector{std::string(mark.value)};
}

/// What lost requests could have taken, finished or done away with of what a later one asks for.
struct Covered {
    /// A lost request covers all that the later one asks for, as a take-all's single take.
    bool whole = false;
    /// The values that lost requests name, by the later request's field that they cover.
    std::map<std::string_view, std::set<std::string>> values;

    void Add(const Covering& row, const ProtoMessage& lost) {
        // Without a field on the later side there is nothing to compare, so the lost request
        // explains the refusal by itself. A row that does name laterField must name lostField too,
        // because its values are read next.
        if (row.laterField.empty()) {
            whole = true;
            return;
        }
        // Values from several lost requests gather under one field: lost claims of task 3 and of
        // task 5 together explain a later list of 3 and 5.
        for (std::string& value : Values(lost, row.lostField)) values[row.laterField].insert(std::move(value));
    }
    /// Each thing that the later request names must be covered: one that names several, as a list of tasks claimed,
    /// is refused only when none of them is left, which a lost request for one of them does not explain.
    bool Explains(const ProtoMessage& later) const {
        return whole || std::ranges::any_of(values, [&later](const auto& field) {
                   const std::vector<std::string> named = Values(later, field.first);
                   // The check for an empty list is needed because all_of is true of nothing, and
                   // a request that names nothing would otherwise count as explained.
                   return !named.empty() && std::ranges::all_of(named, [&field](const std::string& value) {
                       return field.second.contains(value);
                   });
               });
    }
};

}  // namespace

// Built at the first call and shared by reference from then on.
const LostReplyRules& LostReplyRules::Game() {
    static const LostReplyRules rules{kNamingFields, kCovers, kTakeAlls, kReads, kChecks};
    return rules;
}

// The comparison is exact, letter case included, apart from the wildcard request and the unset
// text.
bool AllowedRefusal::Matches(const standin::RefusalNote& note) const {
    return (request == kAny || request == note.request) && status == note.status && (!text || *text == note.text);
}

fs::path AllowedRefusals::DefaultPath() {
    // A build folder links to the source tree's content, beside which the tools are.
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    // With an error code, canonical reports a link that does not exist instead of throwing. A
    // binary /b/bin/x whose /b/source-content leads to /src/content gives
    // /src/tools/drive/refusals.txt, and without the link /b/tools/drive/refusals.txt.
    std::error_code missing;
    const fs::path content = fs::canonical(build / "source-content", missing);
    return (missing ? build : content.parent_path()) / "tools/drive/refusals.txt";
}

AllowedRefusals AllowedRefusals::Parse(std::string_view text, std::string_view source) {
    AllowedRefusals list;
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank lines and comments are counted as well, so that the numbers in messages agree with
        // the file.
        ++number;
        // A hash starts a comment just at the head of a line. Further on it belongs to its column,
        // as texts may contain one.
        if (Trimmed(line).empty() || Trimmed(line).front() == kComment) continue;
        try {
            AllowedRefusal entry = ParseEntry(line);
            entry.line = number;
            const auto same = [&entry](const AllowedRefusal& listed) { return Overlap(listed, entry); };
            // Refusing overlaps means that at most one entry matches a refusal, so the order of
            // the lines in the list does not matter.
            if (const auto found = std::ranges::find_if(list.entries_, same); found != list.entries_.end()) {
                throw Failure(fmt::format("the kind is listed already, on line {}", found->line));
            }
            list.entries_.push_back(std::move(entry));
        } catch (const Failure& failure) {
            // Both the parser's failures and the duplicate's pass through here, and come out as
            // "source:line: what is wrong".
            throw Failure(fmt::format("{}:{}: {}", source, number, failure.what()));
        }
    }
    return list;
}

AllowedRefusals AllowedRefusals::Load(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    // Streaming a buffer that yields no characters sets the fail bit, so an empty file throws just
    // as one that cannot be opened does. A list without entries needs at least a comment line.
    if (!(text << file.rdbuf())) throw Failure("the list of refusals that stay cannot be read: " + path.string());
    return Parse(text.str(), path.string());
}

// Entries with the reason "faults" count just when the run injects faults. The pointer leads into
// the list's own storage, so it holds no longer than the list does.
const AllowedRefusal* AllowedRefusals::Find(const standin::RefusalNote& note, bool withFaults) const {
    const auto allows = [&note, withFaults](const AllowedRefusal& entry) {
        return entry.Matches(note) && (withFaults || entry.reason != RefusalReason::Faults);
    };
    const auto found = std::ranges::find_if(entries_, allows);
    return found == entries_.end() ? nullptr : &*found;
}

RefusalCensus::RefusalCensus(AllowedRefusals allowed, bool withFaults, const LostReplyRules& rules)
    : allowed_(std::move(allowed)), withFaults_(withFaults), rules_(rules), covers_(AllCovers(rules)) {
    // Must come before the listener is added: if it throws, the destructor does not run, and the
    // log would keep a callback into an object that is gone.
    CheckRules(rules_, covers_);
    EngineLog::OnMessage().Add({this, &RefusalCensus::OnLog});
}

RefusalCensus::~RefusalCensus() {
    // Each of these callbacks holds this object's address, so they have to go before its members
    // do.
    EngineLog::OnMessage().RemoveOwner(this);
    SocketManager::OnRequestEnded().RemoveOwner(this);
    EventDispatcher::RemoveOwner(kLoginSuccess, this);
    // The server is null when Watch was never called. Otherwise it must outlive the census,
    // because it is called here.
    if (server_) server_->WatchHandled({});
}

// Until this is called no request is known by its serial, so refusals are judged by the list
// alone.
void RefusalCensus::Watch(standin::Server& server) {
    server_ = &server;
    server.WatchHandled([this](const standin::Handled& handled) { OnHandled(handled); });
    SocketManager::OnRequestEnded().Add({this, &RefusalCensus::OnEnded});
    EventDispatcher::Add(kLoginSuccess, {this, [this](const md::LoginRsp& response) { OnLogin(response.uid()); }});
}

std::string RefusalCensus::Identity(int command, const std::string& body) const {
    const auto row = std::ranges::find(rules_.naming, command, &NamingFields::command);
    const auto request = row == rules_.naming.end() ? nullptr : Decoded(command, body);
    // Commands without a naming row, and bodies that do not decode, are identified by their raw
    // bytes.
    if (!request) return body;
    std::string named;
    // Each field takes a line of its own, with repeated values joined by commas, so an order of
    // goods 7 becomes "7" and a line break. The separation keeps the values of neighbouring fields
    // from running together.
    for (const std::string_view field : row->fields)
        named += fmt::format("{}\n", fmt::join(Values(*request, field), ","));
    return named;
}

bool RefusalCensus::ChangesNothingOn(int command, const std::string& body) const {
    if (std::ranges::find(rules_.reads, command) != rules_.reads.end()) return true;
    return std::ranges::any_of(rules_.checks, [&](const Check& row) {
        // Decoding happens just for the row's own command, as Decoded throws for a command whose
        // type is unknown. A body that does not decode counts as one that may change something.
        const auto request = row.command == command ? Decoded(command, body) : nullptr;
        return request && Holds(*request, row.mark);
    });
}

void RefusalCensus::OnHandled(const standin::Handled& handled) {
    const Request request{handled.command, Identity(handled.command, handled.body)};
    // Stored before the early return, because a refused request is the very one that Judge will
    // ask for.
    answered_[handled.serial] = {request, handled.body};
    // What changed nothing cannot have taken what its repeat finds gone, however its reply went.
    if (!handled.wentThrough || ChangesNothingOn(handled.command, handled.body)) return;
    // Entered before it is known whether the reply arrives. OnEnded takes it out again on an
    // answer, and leaves it when the reply is lost.
    unanswered_[request].emplace(handled.serial, handled.body);
}

void RefusalCensus::OnEnded(int /*command*/, uint32_t serial, bool answered) {
    auto found = answered_.find(serial);
    std::optional<Asked> asked;
    // Taking the entry out keeps the map from growing, as a serial ends once. A request that never
    // reached the server has no entry and leaves asked empty.
    if (found != answered_.end()) asked = std::move(answered_.extract(found).mapped());
    // Must happen before the notes are cleared below. If serial 5 went through unanswered and its
    // repeat, serial 8, is refused, the note of 5 is what explains the refusal, and the answer to
    // 8 then erases it.
    if (toJudge_) Judge(asked);
    const auto waiting = asked ? unanswered_.find(asked->request) : unanswered_.end();
    if (!answered || waiting == unanswered_.end()) return;
    // Serials only grow, so what was handled before this one and never answered is forgiven with it.
    Lost& bodies = waiting->second;
    bodies.erase(bodies.begin(), bodies.upper_bound(serial));
    // An empty entry would still make FollowsALostReply find the request, and excuse a refusal
    // that has no lost reply behind it.
    if (bodies.empty()) unanswered_.erase(waiting);
}

void RefusalCensus::OnLogin(const std::string& uid) {
    // The same account, after a reconnect or a return to login, may still find what its lost requests took; another
    // holds none of it, and a refusal of its own same request is no fault's consequence.
    if (std::exchange(account_, uid) != uid) unanswered_.clear();
}

bool RefusalCensus::FollowsALostReply(const Asked& asked) const {
    // The plainest case is a repeat of the same request, which needs neither decoding nor a
    // covering.
    if (unanswered_.contains(asked.request)) return true;
    const auto coversIt = [&asked](const Covering& row) { return row.later == asked.request.first; };
    // Decoded just when some covering concerns this command, so that other commands are neither
    // parsed nor required to have a known type.
    const auto later = std::ranges::any_of(covers_, coversIt) ? Decoded(asked.request.first, asked.body) : nullptr;
    if (!later) return false;
    Covered covered;
    for (const Covering& row : covers_) {
        if (!coversIt(row) || !Holds(*later, row.laterMark)) continue;
        // Keys sort by command and then by identity, and the empty string sorts first. For command
        // 100 the range runs from {100, ""} up to {101, ""}, which takes in every lost request of
        // 100.
        const auto last = unanswered_.lower_bound({row.lost + 1, ""});
        for (auto lost = unanswered_.lower_bound({row.lost, ""}); lost != last; ++lost) {
            for (const auto& [serial, body] : lost->second) {
                const auto request = Decoded(row.lost, body);
                if (request && Holds(*request, row.lostMark)) covered.Add(row, *request);
            }
        }
    }
    // Asked after the loops, since several lost requests may each cover a part of what the later
    // one names.
    return covered.Explains(*later);
}

bool RefusalCensus::Allows(std::string_view error) {
    // A listed refusal passes as often as it comes and uses up no excuse.
    if (IsListed(error)) return true;
    const auto excused = excused_.find(std::string(error));
    if (excused == excused_.end()) return false;
    // An excuse is good for one error: if Judge excused the same text twice, two calls return true
    // and the third returns false. Calling this therefore changes the census, and asking twice
    // about one error spends two excuses.
    if (--excused->second == 0) excused_.erase(excused);
    return true;
}

bool RefusalCensus::IsListed(std::string_view error) const {
    // Tested before the prefix is cut off, since substr throws when the text is shorter than the
    // prefix.
    if (!IsRefusal(error)) return false;
    const auto note = standin::ReadRefusalMessage(error.substr(kLogPrefix.size()));
    return note && allowed_.Find(*note, withFaults_);
}

void RefusalCensus::Judge(const std::optional<Asked>& asked) {
    // Callers must have checked that a refusal is waiting. The exchange empties the slot, so that
    // it is not counted a second time.
    const std::string text = *std::exchange(toJudge_, std::nullopt);
    Verdict verdict = Verdict::Unlisted;
    // The list has precedence: a listed refusal is counted as such even when a lost reply would
    // explain it too. Lost replies are considered just when the run injects faults.
    if (IsListed(text)) {
        verdict = Verdict::Listed;
    } else if (withFaults_ && asked && FollowsALostReply(*asked)) {
        verdict = Verdict::AfterLostReply;
        // Kept under the full log text, prefix included, because that is the text that Allows is
        // asked about.
        ++excused_[text];
    }
    ++kinds_[{KindOf(text), verdict}];
}

std::string RefusalCensus::KindOf(std::string_view error) {
    // The min keeps substr within the text when it is shorter than the prefix. A message that does
    // not read as a refusal becomes a kind of its own.
    const std::string_view message = error.substr(std::min(error.size(), kLogPrefix.size()));
    const auto note = standin::ReadRefusalMessage(message);
    if (!note) return std::string(message);
    return fmt::format("{} {} {}", note->request, note->status, note->text.empty() ? kNoText : note->text);
}

std::string_view RefusalCensus::LabelOf(Verdict verdict) {
    switch (verdict) {
        case Verdict::Listed: return "refusal";
        case Verdict::AfterLostReply: return "refusal after a lost reply";
        case Verdict::Unlisted: return "unlisted refusal";
    }
    return "refusal";
}

std::vector<std::string> RefusalCensus::Table() const {
    auto counted = kinds_;
    // A refusal still waiting is counted in the copy, so the table is complete while the census
    // stays unchanged. Its request has not ended, so it can be listed or unlisted here, but not
    // excused.
    if (toJudge_) ++counted[{KindOf(*toJudge_), IsListed(*toJudge_) ? Verdict::Listed : Verdict::Unlisted}];
    std::vector<std::pair<std::pair<std::string, Verdict>, int>> kinds(counted.begin(), counted.end());
    // The most frequent come first, and kinds with equal counts keep the map's order by name and
    // then verdict.
    std::ranges::stable_sort(kinds, std::greater{}, [](const auto& kind) { return kind.second; });
    int times = 0;
    std::map<Verdict, int> byVerdict;
    // The first line is held free for the summary, whose totals are known after the loop.
    std::vector<std::string> lines(1);
    for (const auto& [kind, count] : kinds) {
        times += count;
        ++byVerdict[kind.second];
        lines.push_back(fmt::format("{}: {} {}", LabelOf(kind.second), count, kind.first));
    }
    // Kinds are counted per verdict, while the other numbers count occurrences. Three listed
    // refusals of one kind and two unlisted of another give "refusals: 5 of 2 kinds, 2 of them not
    // on the list".
    lines.front() = fmt::format("refusals: {} of {} kinds, {} of them not on the list", times, kinds.size(),
                                byVerdict[Verdict::Unlisted]);
    if (byVerdict[Verdict::AfterLostReply] > 0) {
        lines.front() += fmt::format(", {} after a lost reply", byVerdict[Verdict::AfterLostReply]);
    }
    return lines;
}

void RefusalCensus::OnLog(const std::string& text, const std::string& /*stackTrace*/, LogType type) {
    if (type != LogType::Error || !IsRefusal(text)) return;
    // A refusal whose request never ended here was no answer to one of the client's requests.
    if (toJudge_) Judge(std::nullopt);
    toJudge_ = text;
}

}  // namespace wk::drive
