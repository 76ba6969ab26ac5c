#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/engine_log.h"
#include "standin/refusal.h"
#include "standin/server.h"

namespace wk::drive {

/// Why a refusal is the right answer to what the client sent.
enum class RefusalReason {
    Input,       ///< The player's own input: a name taken, a code that does not exist.
    Regardless,  ///< The client sends the request whatever the data it holds says.
    Race,        ///< The clock or another player got there first.
    Faults,      ///< What the stand-in's injected faults bring about; allowed only in runs with them.
};

/// A kind of refusal that stays, as the list names it.
struct AllowedRefusal {
    std::string request;              ///< "*" for any.
    int status = 0;                   ///< The reply's status code.
    std::optional<std::string> text;  ///< None for any text.
    RefusalReason reason = RefusalReason::Input;
    std::string why;
    int line = 0;

    bool Matches(const standin::RefusalNote& note) const;
};

/// The refusals that the monkey may meet without an error: one kind a line, "request | status | text | reason | why".
class AllowedRefusals {
public:
    /// The list kept beside the monkey, in the source tree that the running program was built from.
    static std::filesystem::path DefaultPath();
    /// Throws an error that names the file and line of the first entry that is malformed or listed twice.
    static AllowedRefusals Parse(std::string_view text, std::string_view source);
    static AllowedRefusals Load(const std::filesystem::path& path = DefaultPath());

    /// The entry that allows the refusal, if any; those for faults only when `withFaults`.
    const AllowedRefusal* Find(const standin::RefusalNote& note, bool withFaults) const;

private:
    std::vector<AllowedRefusal> entries_;
};

/// A field of a request and the value that it holds, as text: "IsAdReward" and "true".
struct FieldValue {
    std::string_view field;
    std::string_view value;
};

/// For a command whose other fields are fresh in each press, the fields that name what a request asks for: two of its
/// requests are the same when these agree. Any other command's requests are the same when their bodies are.
struct NamingFields {
    int command;
    std::vector<std::string_view> fields;
};

/// A request whose lost reply leaves the client unable to know that it took, finished or did away with what a later
/// request, of another command or body, asks for: a cancel and a finish, say.
struct Covering {
    int lost;
    /// What the lost request must hold, when only some of its requests cover the later one; no field for any.
    FieldValue lostMark;
    int later;
    /// What the later request must hold, when only some of its requests are covered; no field for any.
    FieldValue laterMark;
    /// The later request's field that names what it asks for, and the lost one's field that names what it did: the
    /// later is covered when they name a thing in common. None for any.
    std::string_view laterField;
    std::string_view lostField;
};

/// The requests of one side of a take-all: its command, what its requests must hold (no field for any) and the field
/// that names what each takes (none where the take-all takes everything).
struct Takes {
    int command;
    FieldValue mark;
    std::string_view field;
};

/// A take-all and the single take of what it takes: either, lost, may have taken what the other then finds gone, the
/// take-all the single take's reward, and the single take the last reward that the take-all would find.
struct TakeAll {
    Takes all;
    Takes single;
};

/// A request that changes nothing on the server when it holds the mark: a price asked rather than paid.
struct Check {
    int command;
    FieldValue mark;
};

/// How the census tells what a lost reply brings about.
struct LostReplyRules {
    std::span<const NamingFields> naming;
    std::span<const Covering> covers;
    /// Each covers the other both ways.
    std::span<const TakeAll> takeAlls;
    /// The commands whose every request changes nothing on the server.
    std::span<const int> reads;
    std::span<const Check> checks;

    /// The game's requests.
    static const LostReplyRules& Game();
};

/// Counts the refusals that the client logs while it lives, by request, status and text.
///
/// In a run with faults, a refusal is a fault's consequence, whatever its kind, when an earlier request went through
/// in the stand-in and its response never reached the client whole (garbled, or lost with its connection or at a
/// return to login), so that the client could not know what it did: the same request again (the same command, and the
/// same body or, for a command whose requests carry a fresh id each, the same fields that name what is asked for), or
/// a request of another command or body asking for what lost ones could have taken, finished or done away with, each
/// thing that it names, as a single take after a take-all. A response to the lost request that the client has since had
/// whole ends the excuse. A lost read or check excuses nothing: it changed nothing that its repeat could find gone.
class RefusalCensus {
public:
    /// What the client's log says of every refused request, before the error's message.
    static constexpr std::string_view kLogPrefix = "pb消息错误:";

    /// The rules are kept by reference, so they outlive the census.
    RefusalCensus(AllowedRefusals allowed, bool withFaults, const LostReplyRules& rules = LostReplyRules::Game());
    ~RefusalCensus();
    RefusalCensus(const RefusalCensus&) = delete;
    RefusalCensus& operator=(const RefusalCensus&) = delete;

    /// Hears what the stand-in handles and what the client's requests come to, so as to tell a refusal that follows a
    /// lost reply; until the census ends.
    void Watch(standin::Server& server);
    /// The stand-in answered a request afresh.
    void OnHandled(const standin::Handled& handled);
    /// A request of the client ended, with a response that decoded or without.
    void OnEnded(int command, uint32_t serial, bool answered);
    /// The client logged in, a silent reconnect included, on the account of this uid.
    void OnLogin(const std::string& uid);

    static bool IsRefusal(std::string_view error) { return error.starts_with(kLogPrefix); }
    /// Whether a logged refusal is of a kind on the list, or was logged as a lost reply's consequence and not yet
    /// asked about.
    bool Allows(std::string_view error);
    /// "OperateBuild 98003 (no text)": the kind of a logged refusal, as the census counts it.
    static std::string KindOf(std::string_view error);

    /// "refusal: 3 UserShopping 60002 已达到购买上限" for each kind met, the most met first, "refusal after a lost
    /// reply:" for one that a lost reply explains and "unlisted refusal:" for a kind off the list, after a line with
    /// the totals.
    std::vector<std::string> Table() const;

private:
    /// How the census counted a refusal.
    enum class Verdict { Listed, AfterLostReply, Unlisted };

    /// A request as the census tells requests apart: its command and what names the thing asked for.
    using Request = std::pair<int, std::string>;
    /// A request that the stand-in answered afresh, whose end the client has not reached.
    struct Asked {
        Request request;
        std::string body;
    };
    /// The bodies of a request that went through, by the serials whose response the client has not had, nor one to a
    /// later serial of the request: each is judged on its own, since bodies that name one thing may differ elsewhere.
    using Lost = std::map<uint32_t, std::string>;

    static std::string_view LabelOf(Verdict verdict);
    bool IsListed(std::string_view error) const;
    /// Counts the refusal logged last, now that its request is known; none when it was not the stand-in's answer.
    void Judge(const std::optional<Asked>& asked);
    /// Whether a lost reply leaves the client unable to know what this request finds.
    bool FollowsALostReply(const Asked& asked) const;
    /// What names the thing that a request asks for: its body, or the naming fields' values where the rules have them.
    std::string Identity(int command, const std::string& body) const;
    bool ChangesNothingOn(int command, const std::string& body) const;
    void OnLog(const std::string& text, const std::string& stackTrace, LogType type);

    AllowedRefusals allowed_;
    bool withFaults_;
    const LostReplyRules& rules_;
    /// The rules' coverings, with each take-all's both ways.
    std::vector<Covering> covers_;
    standin::Server* server_ = nullptr;
    /// The requests answered afresh whose end the client has not reached, by serial.
    std::map<uint32_t, Asked> answered_;
    std::map<Request, Lost> unanswered_;
    /// The account that the lost requests were made on; empty before the first login.
    std::string account_;
    /// The refusal logged last, judged when its request ends: the client logs it just before.
    std::optional<std::string> toJudge_;
    /// Logged refusals that a lost reply explains, by the error, until `Allows` asks about them.
    std::map<std::string, int> excused_;
    std::map<std::pair<std::string, Verdict>, int> kinds_;
};

}  // namespace wk::drive
