// Two accounts send the stand-in every command that it answers, with bodies whose fields hold what servers get wrong
// (0, -1, the largest ints, the other account's uid, the same thing twice), in any order. After each request:
// - the server still answers (a request that got no answer is followed by one that must get it);
// - a refused request has changed nothing of either account;
// - no count is negative;
// - no request has granted more of one thing than any rule grants at once;
// - no report of play has earned more than its tables allow (play_allowance.h), nor, where they pay once, more in all
//   than every row once;
// - no refund has given back more than the commands it undoes took.
// A finding aborts with the request and the change that broke the rule.
//
// An input is a list of requests: [account, command id (4 bytes), body length (2 bytes), body]. The mutator adds,
// repeats, swaps and drops requests, and sets one field of a body to one of the values above; in a report of play it
// may boast of its counts, or give its kill map a kind of the monster table, a kind named twice or a count about the
// levels' bounds. The server and its
// accounts last the whole run, so a finding may need the requests before it: the crash file holds only its input.
// Run: economy-fuzz -seed=1 -max_total_time=150 $(mktemp -d) tests/fuzz/seeds/economy

#include <fmt/format.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/enums/error_code.h"
#include "config/tables/item_config.h"
#include "config/tables/monster.h"
#include "config/tables/shop_config.h"
#include "engine/assets/content_dir.h"
#include "engine/base/engine_log.h"
#include "engine/base/time.h"
#include "engine/io/crypto.h"
#include "engine/io/http_client.h"
#include "engine/io/io.h"
#include "engine/io/web_socket.h"
#include "proto/codec.h"
#include "proto/command.h"
#include "proto/commerce/ctl_shop.pb.h"
#include "proto/common/map_entry.pb.h"
#include "proto/ranking/ctl_competition.pb.h"
#include "proto/session/cmdpkg.pb.h"
#include "proto/session/ctl_login.pb.h"
#include "standin/player.h"
#include "standin/server.h"
#include "standin/world.h"
#include "tests/fuzz/play_allowance.h"
#include "tests/fuzz/proto_fields.h"

namespace {

using namespace wk;
using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Reflection;

/// More of one thing than this in one request is more than any table gives at once (the largest reward rows hold a
/// few hundred thousand coins); a count that wraps or a price charged once for many goes far past it. A purchase paid
/// in items may grant its goods' row for each unit (`MostGranted`).
constexpr int64_t kMostGrantedAtOnce = 1'000'000;
/// What each account starts with of every item, so that what costs something can be bought.
constexpr int kStartingCount = 100'000;
constexpr int kLevel = 60;
constexpr int kBattleLevel = 100;
constexpr std::size_t kMostRequests = 64;
constexpr std::size_t kRecordHead = 7;

/// The request type of every command id.
const std::map<int, std::string>& RequestTypes() {
    static const std::map<int, std::string> kTypes = {
#define WK_REQUEST(id, Name) {md::id, "md." #Name},
#define WK_UNMAPPED_REQUEST(id, Name) {md::id, "md." #Name},
#define WK_NOTICE(id, Name)
#define WK_UNMAPPED_NOTICE(id, Name)
#include "proto/commands.inc"
    };
    return kTypes;
}

const Descriptor* RequestType(int command) {
    const auto found = RequestTypes().find(command);
    if (found == RequestTypes().end()) return nullptr;
    return google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(found->second);
}

std::unique_ptr<ProtoMessage> NewMessage(const Descriptor* type) {
    if (!type) return nullptr;
    const ProtoMessage* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
    return prototype ? std::unique_ptr<ProtoMessage>(prototype->New()) : nullptr;
}

std::unique_ptr<ProtoMessage> NewRequest(int command) { return NewMessage(RequestType(command)); }

std::unique_ptr<ProtoMessage> NewResponse(int command) {
    const auto found = RequestTypes().find(command);
    if (found == RequestTypes().end()) return nullptr;
    return NewMessage(google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(found->second + "Rsp"));
}

/// Ids and numbers that the server has answered with, to either account: a request may name them, its own or the
/// other's.
struct Seen {
    static constexpr std::size_t kKept = 512;
    std::vector<int64_t> numbers;
    std::vector<std::string> texts;

    void Keep(const ProtoMessage& message, std::mt19937& dice) {
        const Reflection& reflection = *message.GetReflection();
        std::vector<const FieldDescriptor*> fields;
        reflection.ListFields(message, &fields);
        for (const FieldDescriptor* field : fields) {
            const int size = field->is_repeated() ? reflection.FieldSize(message, field) : 1;
            for (int i = 0; i < std::min(size, 4); ++i) {
                const bool many = field->is_repeated();
                switch (field->cpp_type()) {
// The element of a list, or the single value.
#define WK_GET(Kind) (many ? reflection.GetRepeated##Kind(message, field, i) : reflection.Get##Kind(message, field))
                    case FieldDescriptor::CPPTYPE_INT32: Put<int64_t>(numbers, WK_GET(Int32), dice); break;
                    case FieldDescriptor::CPPTYPE_INT64: Put<int64_t>(numbers, WK_GET(Int64), dice); break;
                    case FieldDescriptor::CPPTYPE_STRING: Put<std::string>(texts, WK_GET(String), dice); break;
                    case FieldDescriptor::CPPTYPE_MESSAGE: Keep(WK_GET(Message), dice); break;
#undef WK_GET
                    default: break;
                }
            }
        }
    }

    template <class T>
    static void Put(std::vector<T>& kept, T value, std::mt19937& dice) {
        if (kept.size() < kKept) return kept.push_back(std::move(value));
        kept[dice() % kKept] = std::move(value);
    }
};

Seen& TheSeen() {
    static Seen seen;
    return seen;
}

/// One account's socket: each call returns the status of its answer, or -1 when none came.
class Account {
public:
    Account(const standin::Server& server, const std::string& device) {
        const nlohmann::json request = {{"OpenID", Crypto::ToHex(Crypto::Sha256(device)).substr(0, 16)},
                                        {"OpenToken", device + ".nonce"},
                                        {"ChannelID", 900},
                                        {"ServerGroupId", 1}};
        const auto exchange = Http::Fetch(
            {.method = HttpRequest::Method::Post, .url = server.Url() + "/api/user/login", .body = request.dump()});
        Io::Poll();
        const auto data = nlohmann::json::parse(exchange.Result().body).at("Data");
        login_.set_token(data.at("Token").get<std::string>());
        login_.set_uid(data.at("UserId").get<std::string>());
        address_ = data.at("LobbyServerAddr");
        LogIn();
    }

    const std::string& Uid() const { return login_.uid(); }

    /// Connects afresh and logs in with the account's token.
    void LogIn() {
        socket_.reset();
        socket_.emplace(address_, WebSocket::Events{.onMessage = [this](const std::string& data, bool) {
                            answers_.push_back(ParseMessage<cmdpkg::CmdPacket>(data));
                        }});
        Io::Poll();
        if (Call(md::CMD_LOGIN, login_.SerializeAsString()) != 0) Fail("the account cannot log in again");
    }

    int Call(int command, const std::string& body) {
        cmdpkg::CmdPacket packet;
        packet.mutable_head()->set_cmd(static_cast<md::CMD>(command));
        packet.mutable_head()->set_serial(++serial_);
        packet.set_body(body);
        answers_.clear();
        try {
            socket_->Send(packet.SerializeAsString());
        } catch (const std::exception&) {
            return -1;
        }
        Io::Poll();
        for (const auto& answer : answers_) {
            if (answer.head().serial() != serial_) continue;
            lastBody = answer.body();
            return static_cast<int>(answer.head().statuscode());
        }
        return -1;
    }

    /// The points of every running competition, by its type.
    std::map<int, int64_t> CompetitionPoints() {
        md::GetCompetitionDataRsp data;
        std::map<int, int64_t> points;
        if (Call(md::CMD_GET_COMPETITION_DATA, "") != 0 || !data.ParseFromString(lastBody)) return points;
        for (const auto& round : data.list()) points[round.type()] += round.score();
        return points;
    }

    /// The body of the last answer.
    std::string lastBody;

    [[noreturn]] static void Fail(const std::string& why) {
        fmt::print(stderr, "economy: {}\n", why);
        std::abort();
    }

private:
    md::Login login_;
    std::string address_;
    std::optional<WebSocket> socket_;
    std::vector<cmdpkg::CmdPacket> answers_;
    uint32_t serial_ = 0;
};

/// What one account holds: its items and its role.
struct Holdings {
    std::map<int, int> items;
    std::string role;
    bool operator==(const Holdings&) const = default;
};

struct Stand {
    standin::Server server{OnVirtualClock()};
    int64_t requests = 0;
    int64_t refused = 0;
    /// Requests that gave the asker more of something, and the commands that did.
    int64_t granting = 0;
    std::set<int> grantingCommands;
    std::deque<Account> accounts;  ///< Not moved: each one's socket calls it back.
    /// The commands that the stand-in answers, less the login and the closing of an account.
    std::vector<int> commands;
    /// The reports of play that were checked against their tables.
    int64_t reportsChecked = 0;
    /// What the reports that pay once have earned in all, by account and command, then by item.
    std::map<std::pair<int, int>, std::map<int, int64_t>> earnedOnce;
    /// What the commands that a refund gives back have taken and not yet given back, by account and command, then by
    /// item.
    std::map<std::pair<int, int>, std::map<int, int64_t>> unreturned;

    static standin::Server::Options OnVirtualClock() {
        Time::UseVirtualCalendar(1'735'704'000'000, 8 * 3600);
        Io::SetLockstep(true);
        return {};
    }

    std::vector<Holdings> Snapshot() {
        std::vector<Holdings> all;
        server.Edit([&](standin::World& world) {
            for (const Account& account : accounts) {
                standin::Player& player = *world.FindPlayer(account.Uid());
                Holdings& held = all.emplace_back();
                for (const auto& [id, item] : player.Items()) held.items[id] = item.num();
                held.role = player.Role().SerializeAsString();
            }
        });
        return all;
    }
};

Stand& TheStand() {
    static Stand* stand = [] {
        EngineLog::SetPrintLevel(LogType::Assert);
        // Bodies whose text is not UTF-8 are refused as they should be; protobuf would log each.
        google::protobuf::SetLogHandler([](google::protobuf::LogLevel, const char*, int, const std::string&) {});
        auto* made = new Stand();
        for (const char* device : {"economy-a", "economy-b"}) made->accounts.emplace_back(made->server, device);
        made->server.Edit([&](standin::World& world) {
            for (const Account& account : made->accounts) {
                standin::Player& player = *world.FindPlayer(account.Uid());
                player.Role().set_level(kLevel);
                player.Role().set_battlelevel(kBattleLevel);
                // One of each; then more of what stays an item, rather than becoming a gun or a hero of its own, and
                // of what the account held already (its stamina, its coins), so that a run does not run out of them.
                for (const auto& row : Configs::ItemConfig()) player.Grant(row.Id, 1);
                for (const auto& [id, item] : std::map(player.Items())) {
                    if (item.num() >= 1 && item.num() < kStartingCount) player.Grant(id, kStartingCount - item.num());
                }
            }
        });
        for (const auto& [command, type] : RequestTypes()) {
            if (command == md::CMD_LOGIN || command == md::CMD_UNREGISTER_ACCOUNT) continue;
            // What each answers an empty request with starts the ids that requests may name.
            for (Account& account : made->accounts) {
                const int status = account.Call(command, "");
                if (status == Configs::ERROR_CODE_SERVICE_INVALID_PBCMD) break;
                if (&account == &made->accounts.front()) made->commands.push_back(command);
                const auto response = NewResponse(command);
                std::mt19937 dice(command);
                if (status == 0 && response && response->ParseFromString(account.lastBody)) {
                    TheSeen().Keep(*response, dice);
                }
            }
        }
        fmt::print(stderr, "economy: the stand-in answers {} commands; the accounts are {} and {}\n",
                   made->commands.size(), made->accounts[0].Uid(), made->accounts[1].Uid());
        return made;
    }();
    return *stand;
}

// The inputs.

struct Request {
    int account = 0;
    int command = 0;  ///< One that the stand-in answers.
    std::string body;
};

/// The command of that id, if the stand-in answers it, or else one that it answers, picked by the id.
int AnsweredCommand(uint32_t id) {
    const std::vector<int>& commands = TheStand().commands;
    if (std::ranges::binary_search(commands, static_cast<int>(id))) return static_cast<int>(id);
    return commands[id % commands.size()];
}

/// A record is [account, command id (4 bytes, big-endian), body length (2 bytes), body].
std::vector<Request> Decode(const uint8_t* data, std::size_t size) {
    std::vector<Request> requests;
    for (std::size_t at = 0; at + kRecordHead <= size && requests.size() < kMostRequests;) {
        const uint32_t id =
            uint32_t{data[at + 1]} << 24 | uint32_t{data[at + 2]} << 16 | data[at + 3] << 8 | data[at + 4];
        const std::size_t length = data[at + 5] << 8 | data[at + 6];
        const std::size_t end = std::min(size, at + kRecordHead + length);
        requests.push_back({data[at] % 2, AnsweredCommand(id), std::string(data + at + kRecordHead, data + end)});
        at = end;
    }
    return requests;
}

std::string Encode(const std::vector<Request>& requests) {
    std::string bytes;
    for (const Request& request : requests) {
        const std::size_t length = std::min<std::size_t>(request.body.size(), 0xFFFF);
        bytes += static_cast<char>(request.account);
        for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(request.command >> shift & 0xFF);
        bytes += static_cast<char>(length >> 8);
        bytes += static_cast<char>(length & 0xFF);
        bytes.append(request.body, 0, length);
    }
    return bytes;
}

/// One table's numbers: its rows' keys, and every other integer that its rows hold.
struct TableNumbers {
    std::vector<std::string> words;  ///< Of its name, in lower case.
    std::vector<int64_t> keys;
    std::vector<int64_t> others;
};

void AddIntegers(const nlohmann::json& value, std::set<int64_t>& numbers) {
    if (value.is_number_integer()) numbers.insert(value.get<int64_t>());
    if (value.is_array()) {
        for (const auto& element : value) AddIntegers(element, numbers);
    }
}

/// The words of a name in camel case, in lower case: "BlackMarketProduct" holds black, market and product.
std::vector<std::string> WordsOf(std::string_view name) {
    std::vector<std::string> words;
    for (const char c : name) {
        if (std::isupper(static_cast<unsigned char>(c)) || words.empty()) words.emplace_back();
        words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return words;
}

/// The numbers of every table that the game ships: a rule runs only for a request that names what the tables hold
/// (goods, shops, activities, tasks, levels, stakes), and a random number seldom does.
const std::vector<TableNumbers>& Tables() {
    static const std::vector<TableNumbers> kTables = [] {
        const auto text = ContentDir::Read("Configs/Tables.json");
        if (!text) Account::Fail("the packed tables are missing: build wk_content");
        const nlohmann::json packed = nlohmann::json::parse(*text);
        std::vector<TableNumbers> tables;
        for (const auto& [name, rows] : packed.items()) {
            std::set<int64_t> keys, others;
            for (const auto& row : rows) {
                if (row.empty() || !row[0].is_number_integer()) continue;
                keys.insert(row[0].get<int64_t>());
                for (std::size_t column = 1; column < row.size(); ++column) AddIntegers(row[column], others);
            }
            if (!keys.empty())
                tables.push_back({WordsOf(name), {keys.begin(), keys.end()}, {others.begin(), others.end()}});
        }
        return tables;
    }();
    return kTables;
}

/// The shortest word that may tell a table in a request's names.
constexpr std::size_t kShortestTellingWord = 3;

/// Whether the two words tell the same thing: "shop" and "shopping", "fish" and "fishing".
bool Akin(std::string_view a, std::string_view b) {
    return a.size() >= kShortestTellingWord && b.size() >= kShortestTellingWord &&
           (a.starts_with(b) || b.starts_with(a));
}

/// The tables whose names share most words with the field's message and the field (`TaskIDList` holds task), if any
/// shares one.
const std::vector<const TableNumbers*>& TablesFor(const FieldDescriptor& field) {
    static std::map<const FieldDescriptor*, std::vector<const TableNumbers*>> cache;
    const auto [entry, isNew] = cache.try_emplace(&field);
    if (!isNew) return entry->second;
    std::vector<std::string> names = WordsOf(field.containing_type()->name());
    std::string fieldName = field.name();
    std::ranges::transform(fieldName, fieldName.begin(), [](unsigned char c) { return std::tolower(c); });
    std::ptrdiff_t best = 1;
    for (const TableNumbers& table : Tables()) {
        const auto shared = std::ranges::count_if(table.words, [&](const std::string& word) {
            return std::ranges::any_of(names, [&](const std::string& name) { return Akin(word, name); }) ||
                   (word.size() >= kShortestTellingWord && fieldName.find(word) != std::string::npos);
        });
        if (shared < best) continue;
        if (shared > best) entry->second.clear();
        best = shared;
        entry->second.push_back(&table);
    }
    return entry->second;
}

/// A key of a table, most often, or another number of its rows: of a table that the field's names point to, often.
int64_t PickTableNumber(std::mt19937& dice, const FieldDescriptor* field) {
    const auto& named = field ? TablesFor(*field) : std::vector<const TableNumbers*>{};
    const TableNumbers& table =
        !named.empty() && dice() % 2 ? *named[dice() % named.size()] : Tables()[dice() % Tables().size()];
    if (dice() % 4 == 0 && !table.others.empty()) return table.others[dice() % table.others.size()];
    return table.keys[dice() % table.keys.size()];
}

/// For the field, if one is given: a number that servers get wrong, a number of the tables, an item's id, one that
/// the server gave, or a small one.
int64_t PickNumber(std::mt19937& dice, const FieldDescriptor* field = nullptr) {
    const Seen& seen = TheSeen();
    switch (dice() % 7) {
        case 5:
        case 6: return PickTableNumber(dice, field);
        case 4:
            if (!seen.numbers.empty()) return seen.numbers[dice() % seen.numbers.size()];
            [[fallthrough]];
        case 0: {
            const auto& items = Configs::ItemConfig();
            auto row = items.begin();
            std::advance(row, dice() % items.size());
            return row->Id;
        }
        case 1: return static_cast<int64_t>(dice() % 20);
        default: return fuzz::kInteresting[dice() % std::size(fuzz::kInteresting)];
    }
}

/// For the field: a uid, a text that the server gave, an empty or a long one, or a number of the tables as text.
std::string PickText(std::mt19937& dice, const FieldDescriptor* field) {
    const Stand& stand = TheStand();
    const Seen& seen = TheSeen();
    switch (dice() % 6) {
        case 5:
            if (!seen.texts.empty()) return seen.texts[dice() % seen.texts.size()];
            [[fallthrough]];
        case 0: return stand.accounts[0].Uid();
        case 1: return stand.accounts[1].Uid();
        case 2: return "";
        case 3: return std::string(dice() % 300, 'x');
        default: return std::to_string(PickNumber(dice, field));
    }
}

/// The values of `PickNumber` and `PickText`, for `fuzz::MutateField`.
struct EconomyValues {
    std::mt19937& dice;
    const FieldDescriptor* field = nullptr;  ///< The field that the values are for.
    int64_t Number() { return PickNumber(dice, field); }
    double Fraction() { return fuzz::kInterestingFractions[dice() % std::size(fuzz::kInterestingFractions)]; }
    bool Flag() { return dice() % 2 == 0; }
    int Enum() { return static_cast<int>(dice() % 2 ? Number() : dice() % 20); }
    std::string Text() { return PickText(dice, field); }
};

/// Sets one field of the body, decoded as its command's request; a body that does not decode starts empty.
std::string MutateBody(int command, const std::string& body, std::mt19937& dice) {
    const auto request = NewRequest(command);
    if (!request) return body;
    if (!request->ParseFromString(body)) request->Clear();
    fuzz::Fields fields;
    fuzz::CollectFields(*request, fields);
    EconomyValues values{dice};
    for (int times = 1 + static_cast<int>(dice() % 3); times > 0 && !fields.empty(); --times) {
        const auto& [message, field] = fields[dice() % fields.size()];
        values.field = field;
        fuzz::MutateField(*message, *field, dice, values);
    }
    return request->SerializeAsString();
}

bool IsReportOfPlay(int command) { return fuzz::PlayReports().contains(command); }

/// What a client that overstates its play reports: scores, kills, damage and counts far past any battle's.
constexpr int64_t kBoasts[] = {100'000, 1 << 28, 1'000'000'000, std::numeric_limits<int32_t>::max(),
                               std::numeric_limits<int64_t>::max()};
constexpr int kMostBoasts = 3;

/// Raises one to three of the whole numbers above zero in the body (its kills, scores, counts, and its ids, which
/// the server should then refuse) to boasts, and leaves the rest of it as it was. The key of a list's entry (the
/// monster of a kill count, the attribute of a damage) stays: a boast is of the count that it names.
std::string Boast(int command, const std::string& body, std::mt19937& dice) {
    const auto request = NewRequest(command);
    if (!request || !request->ParseFromString(body)) return body;
    fuzz::Fields fields, counts;
    fuzz::CollectFields(*request, fields);
    for (const auto& [message, field] : fields) {
        const Reflection& reflection = *message->GetReflection();
        const bool isKey = field->name() == "key" && message->GetDescriptor()->name().ends_with("Entry");
        const bool isCount =
            !field->is_repeated() && !isKey &&
            ((field->cpp_type() == FieldDescriptor::CPPTYPE_INT32 && reflection.GetInt32(*message, field) > 0) ||
             (field->cpp_type() == FieldDescriptor::CPPTYPE_INT64 && reflection.GetInt64(*message, field) > 0));
        if (isCount) counts.emplace_back(message, field);
    }
    for (int times = 1 + static_cast<int>(dice() % kMostBoasts); times > 0 && !counts.empty(); --times) {
        const auto& [message, field] = counts[dice() % counts.size()];
        const int64_t boast = kBoasts[dice() % std::size(kBoasts)];
        if (field->cpp_type() == FieldDescriptor::CPPTYPE_INT32) {
            message->GetReflection()->SetInt32(
                message, field, static_cast<int32_t>(std::min<int64_t>(boast, std::numeric_limits<int32_t>::max())));
        } else {
            message->GetReflection()->SetInt64(message, field, boast);
        }
    }
    return request->SerializeAsString();
}

/// Kill counts about the bounds of the levels' monsters (a level brings a few hundred of a kind, a brood five hundred
/// of its parent), and past them.
constexpr int kKillCounts[] = {-1, 0, 1, 2, 218, 219, 500, 501, 100'000, std::numeric_limits<int32_t>::max()};

/// Whether the field is a list of kills by monster: the results' kill maps, and the statistics' and the guild war's.
bool IsKillMap(const FieldDescriptor& field) {
    return field.is_repeated() && field.message_type() && field.message_type()->name() == "Int32Int32Entry" &&
           field.name().find("Kill") != std::string::npos;
}

/// Changes a kill map of the body: adds a kind of the monster table, or names a kind again, or gives a kind another
/// count or another monster.
std::string MutateKills(int command, const std::string& body, std::mt19937& dice) {
    const auto request = NewRequest(command);
    if (!request || !request->ParseFromString(body)) return body;
    fuzz::Fields fields, maps;
    fuzz::CollectFields(*request, fields);
    std::ranges::copy_if(fields, std::back_inserter(maps), [](const auto& each) { return IsKillMap(*each.second); });
    if (maps.empty()) return body;
    const auto& [message, field] = maps[dice() % maps.size()];
    const Reflection& reflection = *message->GetReflection();
    const auto& monsters = Configs::Monster();
    const int monster = std::next(monsters.begin(), static_cast<std::ptrdiff_t>(dice() % monsters.size()))->ID;
    const int size = reflection.FieldSize(*message, field);
    auto* entry = static_cast<md::Int32Int32Entry*>(
        size > 0 && dice() % 2 ? reflection.MutableRepeatedMessage(message, field, static_cast<int>(dice() % size))
                               : reflection.AddMessage(message, field));
    switch (dice() % 3) {
        case 0: entry->set_key(monster); break;
        case 1: static_cast<md::Int32Int32Entry*>(reflection.AddMessage(message, field))->CopyFrom(*entry); break;
        default: break;
    }
    if (entry->key() == 0) entry->set_key(monster);
    entry->set_value(kKillCounts[dice() % std::size(kKillCounts)]);
    return request->SerializeAsString();
}

std::string Describe(const Request& request) {
    std::string text;
    if (const auto body = NewRequest(request.command); body && body->ParseFromString(request.body)) {
        google::protobuf::TextFormat::PrintToString(*body, &text);
    }
    return fmt::format("request {} of the run: account {} sent {} {{ {} }}", TheStand().requests, request.account,
                       md::CMD_Name(static_cast<md::CMD>(request.command)), text);
}

/// Whether a goods costs items for each unit: a price in items, or the ticket that stands for it.
bool IsPaidInItems(const Configs::ShopConfigItem& goods) {
    return goods.ReplaceProp > 0 || std::ranges::any_of(goods.MultiplePrice, [](const auto& price) {
               return price.ValueOr(0, 0) == md::SHOP_BUY_TYPE_ITEM && price.ValueOr(2, 0) + price.ValueOr(3, 0) > 0;
           });
}

/// The most of `item` that a request may grant: what any rule grants at once, or, for a purchase of goods paid in items
/// unit by unit, each unit's row (doubled on a first purchase) with its extras and its largest picks.
int64_t MostGranted(const Request& request, int item) {
    md::UserShopping purchase;
    if (request.command != md::CMD_USER_SHOPPING || !purchase.ParseFromString(request.body)) return kMostGrantedAtOnce;
    const Configs::ShopConfigItem* goods = Configs::ShopConfig().Find(purchase.id());
    if (!goods || !IsPaidInItems(*goods) || purchase.count() < 1) return kMostGrantedAtOnce;
    int64_t unit = goods->ItemID == item ? int64_t{goods->ItemCount} * (goods->FirstDouble != 0 ? 2 : 1) : 0;
    for (const auto& extra : goods->ExtraItemCount) unit += extra.ValueOr(0, 0) == item ? extra.ValueOr(1, 0) : 0;
    for (const auto& slot : goods->SelectItemConfig) {
        int64_t most = 0;
        for (int i = 0; i + 1 < slot.Count(); i += 2) most = std::max<int64_t>(most, slot[i] == item ? slot[i + 1] : 0);
        unit += most;
    }
    return std::max(kMostGrantedAtOnce, unit * purchase.count());
}

/// The first rule that `request`'s change from `before` to `after` breaks, if any.
std::optional<std::string> BrokenRule(const Request& request, const std::vector<Holdings>& before,
                                      const std::vector<Holdings>& after, bool isRefused) {
    for (std::size_t who = 0; who < after.size(); ++who) {
        if (isRefused && after[who] != before[who]) {
            for (const auto& [id, count] : after[who].items) {
                const auto was = before[who].items.find(id);
                const int had = was == before[who].items.end() ? 0 : was->second;
                if (count != had)
                    return fmt::format("refused, yet account {} went from {} to {} of {}", who, had, count, id);
            }
            return fmt::format("refused, yet account {} changed", who);
        }
        for (const auto& [id, count] : after[who].items) {
            if (count < 0) return fmt::format("account {} holds {} of {}", who, count, id);
            const auto was = before[who].items.find(id);
            const int64_t had = was == before[who].items.end() ? 0 : was->second;
            if (count - had >
                (static_cast<int>(who) == request.account ? MostGranted(request, id) : kMostGrantedAtOnce)) {
                return fmt::format("account {} was granted {} of {} at once", who, count - had, id);
            }
        }
    }
    return std::nullopt;
}

/// Whether the account holds more of some item than before.
bool Gained(const Holdings& before, const Holdings& after) {
    return std::ranges::any_of(after.items, [&](const auto& entry) {
        const auto was = before.items.find(entry.first);
        return entry.second > (was == before.items.end() ? 0 : was->second);
    });
}

/// What an accepted report of play earned beyond its allowance, if anything: from `before` to `after` for a report
/// that pays each time, and in all for one that pays once.
std::optional<std::string> Overpaid(const Request& request, const fuzz::PlayReport& report,
                                    const fuzz::Allowance& allowed, const Holdings& before, const Holdings& after) {
    std::map<int, int64_t>& earnedOnce = TheStand().earnedOnce[{request.account, request.command}];
    for (const auto& [item, most] : allowed.items) {
        const auto had = before.items.find(item), has = after.items.find(item);
        int64_t earned = (has == after.items.end() ? 0 : has->second) - (had == before.items.end() ? 0 : had->second);
        if (earned <= 0) continue;
        if (report.once) earned = earnedOnce[item] += earned;
        if (earned > most) {
            return fmt::format("it earned {} of {}{}, where its tables allow {}", earned, item,
                               report.once ? " in all" : "", most);
        }
    }
    return std::nullopt;
}

/// The competition points that a report earned beyond its allowance, if any.
std::optional<std::string> OverScored(const fuzz::Allowance& allowed, const std::map<int, int64_t>& before,
                                      const std::map<int, int64_t>& after) {
    for (const auto& [type, points] : after) {
        const auto had = before.find(type), most = allowed.points->find(type);
        const int64_t earned = points - (had == before.end() ? 0 : had->second);
        const int64_t allowance = most == allowed.points->end() ? 0 : most->second;
        if (earned > allowance) {
            return fmt::format("it earned {} points of competition type {}, where its level allows {}", earned, type,
                               allowance);
        }
    }
    return std::nullopt;
}

/// Commands that give back what others took, with the command whose payments they give back: a gun's reset returns
/// the fodder of the steps that it undoes, never more than its composes paid.
const std::map<int, int> kRefunds = {{md::CMD_RESET_NEW_WEAPON_QUALITY, md::CMD_COMPOSE_NEW_WEAPON}};

/// Keeps what a paying command took, and what a refund gave back beyond what was taken and not yet given back, if it
/// did.
std::optional<std::string> OverRefunded(const Request& request, const Holdings& before, const Holdings& after) {
    for (const auto& [refund, paying] : kRefunds) {
        if (request.command != refund && request.command != paying) continue;
        std::map<int, int64_t>& unreturned = TheStand().unreturned[{request.account, paying}];
        for (const auto& [item, count] : after.items) {
            const auto was = before.items.find(item);
            const int64_t change = count - (was == before.items.end() ? 0 : was->second);
            if (request.command == paying && change < 0) unreturned[item] -= change;
            if (request.command != refund || change <= 0) continue;
            if ((unreturned[item] -= change) < 0) {
                return fmt::format("it gave back {} of {}, {} more than was paid for it", change, item,
                                   -unreturned[item]);
            }
        }
    }
    return std::nullopt;
}

/// Sends a report of play and checks what it earned against its tables; returns the status of its answer.
int RunReport(const Request& request, const fuzz::PlayReport& report) {
    Stand& stand = TheStand();
    Account& account = stand.accounts[request.account];
    const fuzz::Allowance allowed = report.allowance(request.body);
    const auto pointsBefore = allowed.points ? account.CompetitionPoints() : std::map<int, int64_t>{};
    const Holdings before = stand.Snapshot()[request.account];
    const int status = account.Call(request.command, request.body);
    if (status != 0) return status;
    const std::string body = account.lastBody;
    ++stand.reportsChecked;
    auto overpaid = Overpaid(request, report, allowed, before, stand.Snapshot()[request.account]);
    if (!overpaid && allowed.points) overpaid = OverScored(allowed, pointsBefore, account.CompetitionPoints());
    if (overpaid) Account::Fail(Describe(request) + ": " + *overpaid);
    account.lastBody = body;
    return status;
}

/// Sends one request and checks the rules; a lost session is logged in again, as the game's client does.
void Run(const Request& request) {
    Stand& stand = TheStand();
    Account& account = stand.accounts[request.account];
    const int command = request.command;
    const std::vector<Holdings> before = stand.Snapshot();
    const auto report = fuzz::PlayReports().find(command);
    ++stand.requests;
    const int status =
        report != fuzz::PlayReports().end() ? RunReport(request, report->second) : account.Call(command, request.body);
    stand.refused += status > 0;
    if (status == 0) {
        if (const auto response = NewResponse(command); response && response->ParseFromString(account.lastBody)) {
            std::mt19937 dice(static_cast<unsigned>(stand.requests));
            TheSeen().Keep(*response, dice);
        }
    }
    if (status == -1 && account.Call(md::CMD_HELLO, "") == -1) {
        account.LogIn();
        if (account.Call(md::CMD_HELLO, "") == -1) Account::Fail(Describe(request) + ": the server answers no more");
    }
    if (status == Configs::ERROR_CODE_NO_LOGIN) account.LogIn();
    const std::vector<Holdings> after = stand.Snapshot();
    if (const auto broken = BrokenRule(request, before, after, status > 0))
        Account::Fail(Describe(request) + ": " + *broken);
    if (const auto over =
            status == 0 ? OverRefunded(request, before[request.account], after[request.account]) : std::nullopt) {
        Account::Fail(Describe(request) + ": " + *over);
    }
    if (status == 0 && Gained(before[request.account], after[request.account])) {
        ++stand.granting;
        stand.grantingCommands.insert(command);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheStand();
    fmt::print(stderr, "economy: requests name the numbers of {} tables\n", Tables().size());
    std::atexit([] {
        const Stand& stand = TheStand();
        fmt::print(stderr,
                   "economy: {} requests, {} of them refused, {} granting items by {} commands, {} reports of play "
                   "within their tables, no rule broken\n",
                   stand.requests, stand.refused, stand.granting, stand.grantingCommands.size(), stand.reportsChecked);
    });
    return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::mt19937 dice(seed);
    std::vector<Request> requests = Decode(data, size);
    const std::size_t commands = TheStand().commands.size();
    const auto pick = [&] { return static_cast<std::size_t>(dice() % requests.size()); };
    switch (requests.empty() ? 0 : dice() % 6) {
        case 0: {
            Request added{static_cast<int>(dice() % 2), TheStand().commands[dice() % commands], {}};
            added.body = MutateBody(added.command, "", dice);
            requests.insert(requests.begin() + static_cast<std::ptrdiff_t>(requests.empty() ? 0 : pick()), added);
            break;
        }
        case 1: requests.push_back(requests[pick()]); break;
        case 2: std::swap(requests[pick()], requests[pick()]); break;
        case 3: requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(pick())); break;
        case 4: return LLVMFuzzerMutate(data, size, maxSize);
        default: {
            // Half the time a report of play, if the input holds one: the client's word is paid there.
            std::vector<std::size_t> reports;
            for (std::size_t at = 0; at < requests.size(); ++at) {
                if (IsReportOfPlay(requests[at].command)) reports.push_back(at);
            }
            Request& changed = requests[!reports.empty() && dice() % 2 ? reports[dice() % reports.size()] : pick()];
            const bool isReport = IsReportOfPlay(changed.command);
            switch (isReport ? dice() % 4 : 0) {
                case 1:
                case 2: changed.body = Boast(changed.command, changed.body, dice); break;
                case 3: changed.body = MutateKills(changed.command, changed.body, dice); break;
                default: changed.body = MutateBody(changed.command, changed.body, dice);
            }
            if (dice() % 4 == 0) changed.account ^= 1;
        }
    }
    if (requests.size() > kMostRequests) requests.resize(kMostRequests);
    const std::string bytes = Encode(requests);
    if (bytes.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, bytes.data(), bytes.size());
    return bytes.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const Request& request : Decode(data, size)) Run(request);
    return 0;
}
