/*
 * Serves the HTTP routes and the game socket from one loopback transport. HTTP requests and `Edit`
 * both go through `Transact`, which seeds the database, runs the edit, commits and then hands the
 * notices to the game service. The state sits in `Parts`: the accounts, clock, queued replies and
 * waiting edits outlive a `Stop`, while the transport and the game service are built anew by
 * `Start`. Between the two, calls that reach through `Game()` throw.
 */
#include "standin/server.h"

#include "engine/base/error.h"
#include "engine/io/folder_lock.h"
#include "standin/feature.h"
#include "standin/game_service.h"
#include "standin/login_service.h"
#include "standin/seeded_players.h"

namespace wk::standin {

// The order of the members matters. They are built from the top down, so the folder is locked
// before the database opens, and `services` comes after the database, routes and clock it is
// given. They are destroyed from the bottom up, so the game service goes before its transport.
struct Server::Parts {
    explicit Parts(const Options& options)
        : port(options.port),
          mostAnswerBytesHeld(options.mostAnswerBytesHeld),
          folderLock(LockFolder(options.dataDir)),
          database(options.dataDir.empty() ? "" : options.dataDir / "accounts.sqlite") {}

    /// Held before the accounts are opened, so that a second stand-in on the folder stops before it reads them.
    static std::unique_ptr<FolderLock> LockFolder(const std::filesystem::path& folder) {
        return folder.empty() ? nullptr : std::make_unique<FolderLock>(folder);
    }

    // If the edit throws, `Commit` is not reached: the world's destructor rolls back and no notice
    // goes out. While the server is stopped there is no game service, so the edit is still stored
    // but its notices are dropped.
    void Transact(const std::function<void(World&)>& edit) {
        World world(services);
        SeedPlayers(world);
        edit(world);
        const std::vector<Notice> notices = world.Commit();
        if (game) game->Deliver(notices);
    }

    HttpResponse OnRequest(const HttpRequest& request) {
        // Equal keys of a multimap keep their order of insertion, so `lower_bound` gives the
        // oldest reply for the route and `extract` uses it up. This comes before the version
        // answer, so "/" can be given a reply too.
        if (const auto injected = injectedReplies.lower_bound(request.url);
            injected != injectedReplies.end() && injected->first == request.url) {
            return injectedReplies.extract(injected).mapped();
        }
        // The client asks for the version before it loads the tables, which the seeding needs.
        if (request.url == "/") return {.status = 200, .body = "a1||" + services.url};
        HttpResponse response;
        Transact([&](World& world) {
            response = ServeHttp(world, request, [this](const std::string& uid) { return game->OpenSession(uid); });
        });
        return response;
    }

    void OnLogin(Player& player) {
        lastUid = player.Uid();
        // What an account is staged with reaches its player as though it were online, as it is a moment later: the
        // world's news goes to those online alone.
        if (!editsForNextLogin.empty()) services.online.insert(player.Uid());
        // The list is emptied before the edits run, so they apply to this login and not to the
        // next one as well.
        for (const auto& edit : std::exchange(editsForNextLogin, {})) edit(player);
    }

    GameService& Game() const {
        if (!game) throw Error("the stand-in is stopped");
        return *game;
    }

    // `Start` replaces a 0 with the port it was given, so a restart listens on the same one.
    int port;
    std::size_t mostAnswerBytesHeld;
    std::unique_ptr<FolderLock> folderLock;
    Database database;
    Routes routes = Routes::OfAllFeatures();
    Clock clock;
    World::Services services{database, routes, clock, {}, {}};
    std::unique_ptr<LoopbackServer> transport;
    std::unique_ptr<GameService> game;

    std::multimap<std::string, HttpResponse> injectedReplies;
    std::vector<std::function<void(Player&)>> editsForNextLogin;
    HandledWatch handledWatch;
    std::string lastUid;
};

Server::Server(const Options& options) : parts_(std::make_unique<Parts>(options)) { Start(); }

Server::~Server() = default;

const std::string& Server::Url() const { return parts_->services.url; }

Clock& Server::GetClock() { return parts_->clock; }

void Server::EditPlayer(std::function<void(Player&)> edit) {
    if (parts_->lastUid.empty()) return parts_->editsForNextLogin.push_back(std::move(edit));
    Edit([&](World& world) { edit(Found(world.FindPlayer(parts_->lastUid))); });
}

void Server::Edit(const std::function<void(World&)>& edit) { parts_->Transact(edit); }

int Server::TimesHandled(int command) const { return parts_->Game().timesHandled[command]; }

double Server::ProcessorMilliseconds() const { return parts_->Game().processorMilliseconds; }

uint64_t Server::Visits() const { return parts_->Game().visits; }

uint64_t Server::PlayersOpened() const { return parts_->services.playersOpened; }

std::string Server::LastRequest(int command) const {
    const auto& requests = parts_->Game().lastRequests;
    const auto found = requests.find(command);
    return found == requests.end() ? std::string{} : found->second;
}

void Server::WatchArrivals(std::function<void(int peer, int command, uint32_t serial)> watch) {
    // The watch belongs to the game service and goes with it at `Stop`, so it has to be set again
    // after `Start`.
    parts_->Game().onArrival = std::move(watch);
}

void Server::Inject(const Fault& fault) { parts_->Game().faults.push_back(fault); }

void Server::WatchHandled(HandledWatch watch) {
    parts_->handledWatch = std::move(watch);
    // The copy in `Parts` lets the watch be set while the server is stopped; `Start` passes it on.
    if (parts_->game) parts_->game->onHandled = parts_->handledWatch;
}

void Server::ClearFaults() { parts_->Game().faults.clear(); }

void Server::InjectReply(const std::string& route, int httpStatus, const std::string& body) {
    parts_->injectedReplies.emplace(route, HttpResponse{.status = httpStatus, .body = body});
}

void Server::SendRaw(const std::string& data, bool isBinary) { parts_->Game().SendRaw(data, isBinary); }

void Server::Kick(int reason, const std::string& message) { parts_->Game().KickAll(reason, message); }

void Server::CutConnections() { parts_->Game().CutAll(); }

void Server::Stop() {
    // The game service was built on the transport, so it is dropped first.
    parts_->game.reset();
    parts_->transport.reset();
}

void Server::Start() {
    Parts* parts = parts_.get();
    if (parts->transport) return;
    // The transport comes first, because the address needs its port and the game service needs the
    // transport itself. The handlers look up `parts->game` when they are called, so they can be
    // made before it exists.
    parts->transport = std::make_unique<LoopbackServer>(
        parts->port,
        LoopbackServer::Handlers{
            .onRequest = [parts](const HttpRequest& request) { return parts->OnRequest(request); },
            .onConnect = [parts](int peer) { parts->game->OnConnect(peer); },
            .onMessage = [parts](int peer, const std::string& data) { parts->game->OnMessage(peer, data); },
            .onDisconnect = [parts](int peer) { parts->game->OnDisconnect(peer); },
            .onPoll = [parts] { parts->game->Update(); },
        });
    parts->port = parts->transport->Port();
    parts->services.url = fmt::format("http://127.0.0.1:{}", parts->port);
    parts->game = std::make_unique<GameService>(parts->services, *parts->transport, parts->mostAnswerBytesHeld);
    parts->game->onLogin = [parts](Player& player) { parts->OnLogin(player); };
    parts->game->onHandled = parts->handledWatch;
}

}  // namespace wk::standin
