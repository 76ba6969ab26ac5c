// Whatever the game server sends to a client in the lobby, as a notice or as the reply to one of its own requests,
// every feature that hears it neither crashes, hangs nor throws past its handler.
//
// The first two bytes choose the command and the rest is its body. A command that the client asks for, when it logs
// in or when one of its windows opens, gets the body as the reply to that request: at start the fuzzer opens every
// window once, to learn which requests each sends. Any other command's body comes as a message of its own, as a
// notice does. One client serves the whole run, so a fault may need the messages before it: the fuzzer's crash file
// holds only the last. Most mutations decode the body as its command's message and change one field to a value that
// servers get wrong (a count of zero or a billion, a negative id, an empty or longer list), which byte changes seldom
// reach.

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include "battle/battle_round.h"
#include "core/log/log.h"
#include "core/scene/logic_scene_manager.h"
#include "engine/base/engine_log.h"
#include "net/login/server_manager.h"
#include "proto/cmd_map.h"
#include "proto/command.h"
#include "proto/session/cmdpkg.pb.h"
#include "standin/server.h"
#include "tests/fuzz/proto_fields.h"
#include "tools/drive/accounts.h"
#include "tools/drive/driver.h"
#include "tools/drive/failure.h"
#include "tools/drive/gallery.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view_table.h"

// Fontconfig keeps the fonts it has looked up until the process ends, and the first window that needs one is opened
// by an input.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }  // NOLINT

namespace {

using namespace wk;

/// Every id that the server may send.
const std::vector<int>& Commands() {
    static const std::vector<int> kCommands = {
#define WK_REQUEST(id, Name) md::id,
#define WK_NOTICE(id, Name) md::id,
#define WK_UNMAPPED_REQUEST(id, Name) md::id,
#define WK_UNMAPPED_NOTICE(id, Name) md::id,
#include "proto/commands.inc"
    };
    return kCommands;
}

/// Values that servers get wrong, for `fuzz::MutateField`.
struct WrongValues {
    std::mt19937& dice;
    int64_t Number() { return fuzz::kInteresting[dice() % std::size(fuzz::kInteresting)]; }
    double Fraction() { return fuzz::kInterestingFractions[dice() % std::size(fuzz::kInterestingFractions)]; }
    bool Flag() { return dice() % 2 == 0; }
    int Enum() { return static_cast<int>(Number() % 50); }
    std::string Text() { return dice() % 2 ? std::string() : std::string(dice() % 300, 'x'); }
};

/// Frames enough for the features to act on a message, and for what they open to settle.
constexpr float kSettle = 0.2f;

drive::Driver& Client() {
    static drive::Driver* driver = [] {
        auto* lobby = new drive::Driver();
        lobby->Server().EditPlayer(drive::MakeVeteran);
        lobby->Login();
        lobby->CloseLobbyPopUps();
        // The game's own log of each message would be most of the time spent.
        Log::SetLogSwitcher(false, false, false);
        EngineLog::SetPrintLevel(LogType::Assert);
        return lobby;
    }();
    return *driver;
}

/// Back to the bare lobby for the next message, from wherever this one led: a reply that starts a battle enters it,
/// and a notice that ends the session leads to the login, under a message that says why.
void BackToLobby(drive::Driver& client) {
    const auto& scenes = LogicSceneManager::Instance();
    if (scenes.CheckCurSceneState(SceneType::Login) || client.IsOpen(WindowModel::LoginView)) {
        client.WaitFor(WindowModel::LoginView);
        UIManager::CloseAllWindow({WindowModel::LoginView});
        try {
            client.Login();
        } catch (const drive::Failure&) {
            // A login answered with the fuzzer's body fails under a message that says why, as it should, and the
            // player closes it and tries again.
            UIManager::CloseAllWindow({WindowModel::LoginView});
            client.Login();
        }
    }
    if (scenes.CurIsBattleScene()) {
        BattleRound::QuitToLobby();
        client.WaitUntil("the lobby", [&scenes] { return scenes.CurIsLobbyScene(); });
    }
    if (scenes.CurIsLobbyScene()) UIManager::CloseAllWindow({WindowModel::UIMainView, WindowModel::MainTitleView});
    client.TakeLoggedErrors();
}

/// How often the stand-in has answered each command of `Commands()`.
std::vector<int> TimesHandled(drive::Driver& client) {
    std::vector<int> counts;
    for (const int command : Commands()) counts.push_back(client.Server().TimesHandled(command));
    return counts;
}

/// What makes the client ask for a command: a window, with the arguments that its gallery picture opens it with, or,
/// with none, logging in again.
struct Asker {
    std::optional<WindowModel> window;
    Args args;
};

std::map<int, Asker>& Askers() {
    static std::map<int, Asker> askers;
    return askers;
}

/// Puts the client through the asker, and back to the bare lobby.
void Ask(drive::Driver& client, const Asker& asker) {
    if (!asker.window) {
        ServerManager::QuitGameToLogin("");
    } else {
        try {
            client.Open(*asker.window, asker.args);
        } catch (const std::exception&) {
            // A window that does not open, or that closes at once, has asked for what it asks for.
        }
    }
    client.Advance(kSettle);
    BackToLobby(client);
}

/// The arguments of the window's first gallery picture that opens it plainly in the veteran's lobby.
Args GalleryArgs(WindowModel window) {
    for (const drive::GalleryEntry& entry : drive::GalleryEntries::All()) {
        const auto* shown = std::get_if<WindowModel>(&entry.view);
        if (shown && *shown == window && !entry.show && !entry.account && entry.start == drive::Start::Lobby) {
            return entry.args;
        }
    }
    return {};
}

/// Opens every window, and logs in again if `relogin`, and notes the first asker of each command that the stand-in
/// answered.
void FindAskers(drive::Driver& client, bool relogin) {
    std::vector<Asker> askers;
    for (const WindowRow& row : WindowTable()) {
        // The login screen's windows belong to the logging in. Opening the lobby's window again shows it again, as
        // coming back from a battle does.
        if (!row.path.starts_with("Login/") && UIManager::IsRegistered(row.id)) {
            askers.push_back({row.id, GalleryArgs(row.id)});
        }
    }
    const size_t windows = askers.size();
    // Last, as it takes longest.
    if (relogin) askers.push_back({});
    const auto start = std::chrono::steady_clock::now();
    for (const Asker& asker : askers) {
        const std::vector<int> before = TimesHandled(client);
        Ask(client, asker);
        const std::vector<int> after = TimesHandled(client);
        for (size_t i = 0; i < after.size(); ++i) {
            if (after[i] > before[i]) Askers().try_emplace(Commands()[i], asker);
        }
    }
    Askers().erase(md::CMD_HEARTBEAT);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    fmt::print(stderr, "{} windows{} ask for {} commands, found in {:.0f} s\n", windows,
               relogin ? " and the login" : "", Askers().size(), took.count());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Logging in again takes seconds, which a search can spare and a replay of the seeds, as ctest runs, cannot: so
    // only a run that is given a folder answers the login's requests with its bodies. To replay a crash that needs
    // it, put the file in a folder and run `lobby_message-fuzz -runs=0 folder`.
    const std::span arguments(*argv + 1, *argc - 1);
    const bool relogin = std::ranges::any_of(
        arguments, [](const char* argument) { return argument[0] != '-' && std::filesystem::is_directory(argument); });
    FindAskers(Client(), relogin);
    return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::mt19937 dice(seed);
    const auto& commands = Commands();
    const CMDParseStruct* entry =
        size >= 2 ? CMDMap::getParseStruct(commands[(data[0] << 8 | data[1]) % commands.size()]) : nullptr;
    if (entry == nullptr || dice() % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::unique_ptr<ProtoMessage> body;
    try {
        body = entry->parserObj.Parse({reinterpret_cast<const char*>(data + 2), size - 2});
    } catch (const ParseError&) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }
    fuzz::Fields fields;
    fuzz::CollectFields(*body, fields);
    if (fields.empty()) return LLVMFuzzerMutate(data, size, maxSize);
    const auto& [message, field] = fields[dice() % fields.size()];
    WrongValues values{dice};
    fuzz::MutateField(*message, *field, dice, values);
    const std::string bytes = body->SerializeAsString();
    if (bytes.size() + 2 > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data + 2, bytes.data(), bytes.size());
    return bytes.size() + 2;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int command = Commands()[(data[0] << 8 | data[1]) % Commands().size()];
    const std::string body(data + 2, data + size);
    drive::Driver& client = Client();
    // A refused or undecodable message is logged, as it should be; only a crash, a hang or an escape counts.
    if (const auto asker = Askers().find(command); asker != Askers().end()) {
        client.Server().Inject({.kind = standin::Fault::Kind::Replace, .command = command, .text = body});
        const int handled = client.Server().TimesHandled(command);
        Ask(client, asker->second);
        client.Server().ClearFaults();
        // A window that keeps what it was told once asks no more; the body comes as a message of its own then.
        if (client.Server().TimesHandled(command) > handled) return 0;
    }
    cmdpkg::CmdPacket packet;
    packet.mutable_head()->set_cmd(command);
    packet.set_body(body);
    client.Server().SendRaw(packet.SerializeAsString());
    client.Advance(kSettle);
    BackToLobby(client);
    return 0;
}
