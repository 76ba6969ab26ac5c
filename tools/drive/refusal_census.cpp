#include "tools/drive/refusal_census.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "net/session/socket_manager.h"
#include "proto/cmd_map.h"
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
    const Request request{handled.command, std::hash<std::string>{}(handled.body)};
    answered_[handled.serial] = request;
    if (handled.wentThrough) unanswered_[request].insert(handled.serial);
}

void RefusalCensus::OnEnded(int /*command*/, uint32_t serial, bool answered) {
    const auto found = answered_.find(serial);
    const auto request = found == answered_.end() ? std::nullopt : std::optional(found->second);
    if (found != answered_.end()) answered_.erase(found);
    if (toJudge_) Judge(request);
    const auto waiting = request ? unanswered_.find(*request) : unanswered_.end();
    if (!answered || waiting == unanswered_.end()) return;
    // Serials only grow, so what was handled before this one and never answered is forgiven with it.
    waiting->second.erase(waiting->second.begin(), waiting->second.upper_bound(serial));
    if (waiting->second.empty()) unanswered_.erase(waiting);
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

void RefusalCensus::Judge(const std::optional<Request>& request) {
    const std::string text = *std::exchange(toJudge_, std::nullopt);
    Verdict verdict = Verdict::Unlisted;
    if (IsListed(text)) {
        verdict = Verdict::Listed;
    } else if (withFaults_ && request && unanswered_.contains(*request)) {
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
