/*
 * Runs the game as a desktop program: reads the command line, opens a window and steps the engine
 * once per frame until a quit, a frame limit or a start-up error. `Main` turns the arguments into
 * `ClientOptions`, and `Play` fills in what was left empty, a data folder and a local login
 * server, before it starts the client. Failures travel as exceptions up to `Main`, which prints
 * them and picks the exit code.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>

#include "app/client.h"
#include "engine/engine.h"
#include "engine/io/folder_lock.h"
#include "engine/io/url.h"
#include "engine/platform/window.h"
#include "standin/server.h"

namespace wk {
namespace {

std::filesystem::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute path counts; a relative value such as "data" is passed over in favour of
    // the home folder.
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "wallkeep";
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw Error("there is no home folder; give one for the saves with --data-dir");
    return std::filesystem::path(home) / ".local/share/wallkeep";
}

std::string CheckServerUrl(const std::string& text) {
    const auto url = Url::Parse(text);
    // The option parser takes an empty string as valid and other text as the error message.
    return url && url->IsHttp() ? "" : "\"" + text + "\" is not an http or https address";
}

void Play(ClientOptions options, int frames) {
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    // A second copy on the same saves would overwrite the first one's, so it stops before it opens any.
    const FolderLock folderLock(options.dataDir);
    while (options.serverUrl.ends_with('/')) options.serverUrl.pop_back();

    Window window({});
    window.onForegroundChanged = Client::SetInForeground;
    // Declared outside the `if` so that the server outlives `Client::Stop` below.
    std::optional<standin::Server> server;
    if (options.serverUrl.empty()) {
        options.serverUrl = server.emplace(standin::Server::Options{.dataDir = options.dataDir / "standin"}).Url();
    }

    Client::Start(options);
    // The count is tested first: with 3 frames, 0, 1 and 2 run and the events are not pumped a
    // fourth time.
    for (int64_t frame = 0; (frames == 0 || frame < frames) && window.PumpEvents() && !Engine::WantsToQuit(); ++frame) {
        Engine::Step(window.FrameSeconds());
        window.Present();
        if (const std::string error = Client::StartUpError(); !error.empty()) throw Error("cannot start: " + error);
    }
    Client::Stop();
}

int Main(int argc, char** argv) {
    ClientOptions options;
    std::string buildType;
    int frames = 0;
    CLI::App app("Wallkeep: hold the wall against the horde.", "wallkeep");
    app.set_version_flag("--version", "Wallkeep " + GameConst::CodeVersion);
    app.add_option("--server", options.serverUrl, "A login service to use instead of the built-in stand-in")
        ->type_name("URL")
        ->check(CheckServerUrl);
    app.add_option("--data-dir", options.dataDir,
                   "Where saves and settings are kept (default: $XDG_DATA_HOME/wallkeep, or ~/.local/share/wallkeep)")
        ->type_name("DIR");
    // Case is ignored and the listed spelling stored, so "debug" arrives as "Debug".
    app.add_option("--build-type", buildType, "Behave as this kind of build")
        ->transform(CLI::IsMember({"Debug", "Release", "Master"}, CLI::ignore_case));
    app.add_option("--launch-query", options.launchQuery, "Start as from a shared link with these parameters")
        ->type_name("a=1&b=2");
    // Zero is refused here, which leaves it free to mean "no limit" in `Play`.
    app.add_option("--frames", frames, "Quit after this many frames")->check(CLI::PositiveNumber.description(""));

    try {
        app.parse(argc, argv);
        options.buildType = ParseEnum<EBuildType>(buildType);
        Play(options, frames);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& request) {
        // Help and version requests arrive as exceptions too. `Success` derives from `ParseError`,
        // so it has to be caught first.
        return app.exit(request);
    } catch (const CLI::ParseError& error) {
        std::cerr << "wallkeep: " << error.what() << "; try --help\n";
        return EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << "wallkeep: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}

}  // namespace
}  // namespace wk

int main(int argc, char** argv) { return wk::Main(argc, argv); }
