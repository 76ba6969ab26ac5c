#include "tools/drive/refusal_census.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "net/session/socket_manager.h"
#include "proto/cmd_map.h"
#include "proto/codec.h"
#include "tools/drive/failure.h"

namespace wk::drive {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAny = "*";
constexpr std::string_view kNoText = "(no text)";
constexpr char kColumnBreak = '|';
constexpr char kComment = '#';
constexpr size_t kColumns = 5;
constexpr std::pair<std::string_view, RefusalReason> kReasons[] = {{"input", RefusalReason::Input},
                                                                   {"regardless", RefusalReason::Regardless},
                                                                   {"race", RefusalReason::Race},
                                                                   {"faults", RefusalReason::Faults}};

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string_view> Columns(std::string_view line) {
    std::vector<std::string_view> columns;
    for (size_t start = 0;;) {
        const size_t end = line.find(kColumnBreak, start);
        columns.push_back(Trimmed(line.substr(start, end - start)));
        if (end == std::string_view::npos) return columns;
        start = end + 1;
    }
}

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
    return {.request = std::string(columns[0]),
            .status = *status,
            .text = columns[2] == kAny ? std::nullopt : std::optional(std::string(columns[2])),
            .reason = *reason,
            .why = std::string(columns[4])};
}

/// Whether some refusal would match both, so that a kind would be listed twice.
bool Overlap(const AllowedRefusal& one, const AllowedRefusal& other) {
    const bool requests = one.request == kAny || other.request == kAny || one.request == other.request;
    const bool texts = !one.text || !other.text || *one.text == *other.text;
    return requests && one.status == other.status && texts;
}

/// The fields that name what a request asks for, for a command whose other fields are fresh in each press: two of its
/// requests are the same when these agree. Any other command's requests are the same when their bodies are.
struct NamingFields {
    int command;
    std::vector<std::string_view> fields;
};

const NamingFields kNamingFields[] = {
    // Each order carries a fresh GameRequestId; an open order holds back its goods.
    {md::CMD_CREATE_PURCHASE_ORDER, {"GoodsId"}},
};

/// A request whose lost reply leaves the client unable to know that it took, finished or did away with what a later
/// request, of another command or body, asks for: a take-all and a single take, say.
struct Cover {
    int lost;
    /// A field, and the value it holds, when only some requests of `lost` cover the later one.
    std::string_view markField;
    std::string_view markValue;
    int later;
    /// The later request's field that names what it asks for, and the lost one's field that must hold that; none for
    /// any.
    std::string_view laterField;
    std::string_view lostField;
};

const Cover kCovers[] = {
    // A handbook's take-all asks for id 0 and takes the reward of every monster, or of every backpack goods.
    {md::CMD_TAKE_MONSTER_REWARD, "MonsterId", "0", md::CMD_TAKE_MONSTER_REWARD, "", ""},
    {md::CMD_TAKE_ITEM_REWARD, "ItemId", "0", md::CMD_TAKE_ITEM_REWARD, "", ""},
    // A claim of a list claims each task of it that can be claimed.
    {md::CMD_GET_TASK_REWARD_LIST, "", "", md::CMD_GET_TASK_REWARD, "TaskID", "TaskIDList"},
    // A claim of one task may have taken the only task of a list claimed after it.
    {md::CMD_GET_TASK_REWARD, "", "", md::CMD_GET_TASK_REWARD_LIST, "TaskIDList", "TaskID"},
    // A take with the advert finishes the slot in work and takes the workshop's finished goods with it.
    {md::CMD_TAKE_MAKING_SLOT_REWARD, "IsAdReward", "true", md::CMD_TAKE_MAKING_SLOT_REWARD, "MakingId", "MakingId"},
    // A factory's queue that a cancel may have emptied, or a finish (not its price's check) finished, has nothing left
    // to finish, to price or to cancel.
    {md::CMD_CANCEL_SKILL_CARD_FROM_PRODUCT_QUEUE, "", "", md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD, "BuildPosition",
     "BuildPosition"},
    {md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD, "CheckCost", "false", md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD,
     "BuildPosition", "BuildPosition"},
    {md::CMD_QUICK_UPGRADE_PRODUCT_SKILL_CARD, "CheckCost", "false", md::CMD_CANCEL_SKILL_CARD_FROM_PRODUCT_QUEUE,
     "BuildPosition", "BuildPosition"},
};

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

/// Throws a failure that names the first field of the tables that its request does not have.
void CheckTables() {
    for (const auto& [command, fields] : kNamingFields) {
        for (const std::string_view field : fields) FieldOf(command, field);
    }
    for (const Cover& row : kCovers) {
        if (!row.markField.empty()) FieldOf(row.lost, row.markField);
        if (!row.laterField.empty()) FieldOf(row.later, row.laterField);
        if (!row.lostField.empty()) FieldOf(row.lost, row.lostField);
    }
}

/// The request's body decoded, or none when it does not decode as its command's.
std::unique_ptr<ProtoMessage> Decoded(int command, std::string_view body) {
    std::unique_ptr<ProtoMessage> request(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(&RequestType(command))->New());
    try {
        ParseMessageInto(body, *request);
    } catch (const ParseError&) {
        return nullptr;
    }
    return request;
}

/// Each value of a field as text, one for a singular field: so ids, flags and names of every type compare alike.
std::vector<std::string> Values(const ProtoMessage& message, std::string_view name) {
    const auto& field = *message.GetDescriptor()->FindFieldByName(std::string(name));
    const int count = field.is_repeated() ? message.GetReflection()->FieldSize(message, &field) : 1;
    std::vector<std::string> values(count);
    for (int index = 0; index < count; ++index) {
        google::protobuf::TextFormat::PrintFieldValueToString(message, &field, field.is_repeated() ? index : -1,
                                                              &values[index]);
    }
    return values;
}

/// Whether a lost request could have taken, finished or done away with what the later one asks for.
bool Covers(const Cover& row, std::string_view lostBody, std::string_view laterBody) {
    const auto lost = Decoded(row.lost, lostBody);
    const auto later = Decoded(row.later, laterBody);
    if (!lost || !later) return false;
    if (!row.markField.empty() && Values(*lost, row.markField) != std::vector{std::string(row.markValue)}) return false;
    if (row.laterField.empty()) return true;
    const std::vector<std::string> covered = Values(*lost, row.lostField);
    return std::ranges::all_of(Values(*later, row.laterField), [&covered](const std::string& value) {
        return std::ranges::find(covered, value) != covered.end();
    });
}

/// The digest of what names the thing asked for: the naming fields' values where the table has the command.
size_t Identity(int command, const std::string& body) {
    const auto* row = std::ranges::find(kNamingFields, command, &NamingFields::command);
    const auto request = row == std::end(kNamingFields) ? nullptr : Decoded(command, body);
    if (!request) return std::hash<std::string>{}(body);
    std::string named;
    for (const std::string_view field : row->fields)
        named += fmt::format("{}\n", fmt::join(Values(*request, field), ","));
    return std::hash<std::string>{}(named);
}

}  // namespace

bool AllowedRefusal::Matches(const standin::RefusalNote& note) const {
    return (request == kAny || request == note.request) && status == note.status && (!text || *text == note.text);
}

fs::path AllowedRefusals::DefaultPath() {
    // A build folder links to the source tree's content, beside which the tools are.
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    std::error_code missing;
    const fs::path content = fs::canonical(build / "source-content", missing);
    return (missing ? build : content.parent_path()) / "tools/drive/refusals.txt";
}

AllowedRefusals AllowedRefusals::Parse(std::string_view text, std::string_view source) {
    AllowedRefusals list;
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (Trimmed(line).empty() || Trimmed(line).front() == kComment) continue;
        try {
            AllowedRefusal entry = ParseEntry(line);
            entry.line = number;
            const auto same = [&entry](const AllowedRefusal& listed) { return Overlap(listed, entry); };
            if (const auto found = std::ranges::find_if(list.entries_, same); found != list.entries_.end()) {
                throw Failure(fmt::format("the kind is listed already, on line {}", found->line));
            }
            list.entries_.push_back(std::move(entry));
        } catch (const Failure& failure) {
            throw Failure(fmt::format("{}:{}: {}", source, number, failure.what()));
        }
    }
    return list;
}

AllowedRefusals AllowedRefusals::Load(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    if (!(text << file.rdbuf())) throw Failure("the list of refusals that stay cannot be read: " + path.string());
    return Parse(text.str(), path.string());
}

const AllowedRefusal* AllowedRefusals::Find(const standin::RefusalNote& note, bool withFaults) const {
    const auto allows = [&note, withFaults](const AllowedRefusal& entry) {
        return entry.Matches(note) && (withFaults || entry.reason != RefusalReason::Faults);
    };
    const auto found = std::ranges::find_if(entries_, allows);
    return found == entries_.end() ? nullptr : &*found;
}

RefusalCensus::RefusalCensus(AllowedRefusals allowed, bool withFaults)
    : allowed_(std::move(allowed)), withFaults_(withFaults) {
    CheckTables();
    EngineLog::OnMessage().Add({this, &RefusalCensus::OnLog});
}

RefusalCensus::~RefusalCensus() {
    EngineLog::OnMessage().RemoveOwner(this);
    SocketManager::OnRequestEnded().RemoveOwner(this);
    if (server_) server_->WatchHandled({});
}

void RefusalCensus::Watch(standin::Server& server) {
    server_ = &server;
    server.WatchHandled([this](const standin::Handled& handled) { OnHandled(handled); });
    SocketManager::OnRequestEnded().Add({this, &RefusalCensus::OnEnded});
}

void RefusalCensus::OnHandled(const standin::Handled& handled) {
    const Request request{handled.command, Identity(handled.command, handled.body)};
    answered_[handled.serial] = {request, handled.body};
    if (!handled.wentThrough) return;
    Lost& lost = unanswered_[request];
    lost.body = handled.body;
    lost.serials.insert(handled.serial);
}

void RefusalCensus::OnEnded(int /*command*/, uint32_t serial, bool answered) {
    auto found = answered_.find(serial);
    std::optional<Asked> asked;
    if (found != answered_.end()) asked = std::move(answered_.extract(found).mapped());
    if (toJudge_) Judge(asked);
    const auto waiting = asked ? unanswered_.find(asked->request) : unanswered_.end();
    if (!answered || waiting == unanswered_.end()) return;
    // Serials only grow, so what was handled before this one and never answered is forgiven with it.
    auto& serials = waiting->second.serials;
    serials.erase(serials.begin(), serials.upper_bound(serial));
    if (serials.empty()) unanswered_.erase(waiting);
}

bool RefusalCensus::FollowsALostReply(const Asked& asked) const {
    if (unanswered_.contains(asked.request)) return true;
    for (const Cover& row : kCovers) {
        if (row.later != asked.request.first) continue;
        const auto first = unanswered_.lower_bound({row.lost, 0});
        const auto last = unanswered_.lower_bound({row.lost + 1, 0});
        const auto covers = [&](const auto& lost) { return Covers(row, lost.second.body, asked.body); };
        if (std::any_of(first, last, covers)) return true;
    }
    return false;
}

bool RefusalCensus::Allows(std::string_view error) {
    if (IsListed(error)) return true;
    const auto excused = excused_.find(std::string(error));
    if (excused == excused_.end()) return false;
    if (--excused->second == 0) excused_.erase(excused);
    return true;
}

bool RefusalCensus::IsListed(std::string_view error) const {
    if (!IsRefusal(error)) return false;
    const auto note = standin::ReadRefusalMessage(error.substr(kLogPrefix.size()));
    return note && allowed_.Find(*note, withFaults_);
}

void RefusalCensus::Judge(const std::optional<Asked>& asked) {
    const std::string text = *std::exchange(toJudge_, std::nullopt);
    Verdict verdict = Verdict::Unlisted;
    if (IsListed(text)) {
        verdict = Verdict::Listed;
    } else if (withFaults_ && asked && FollowsALostReply(*asked)) {
        verdict = Verdict::AfterLostReply;
        ++excused_[text];
    }
    ++kinds_[{KindOf(text), verdict}];
}

std::string RefusalCensus::KindOf(std::string_view error) {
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
    if (toJudge_) ++counted[{KindOf(*toJudge_), IsListed(*toJudge_) ? Verdict::Listed : Verdict::Unlisted}];
    std::vector<std::pair<std::pair<std::string, Verdict>, int>> kinds(counted.begin(), counted.end());
    std::ranges::stable_sort(kinds, std::greater{}, [](const auto& kind) { return kind.second; });
    int times = 0;
    std::map<Verdict, int> byVerdict;
    std::vector<std::string> lines(1);
    for (const auto& [kind, count] : kinds) {
        times += count;
        ++byVerdict[kind.second];
        lines.push_back(fmt::format("{}: {} {}", LabelOf(kind.second), count, kind.first));
    }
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
