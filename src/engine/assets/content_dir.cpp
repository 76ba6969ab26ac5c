/*
 * Turns relative content paths into files by trying a list of folders in order, where the first
 * that has the file wins. Folders builds that list once, at first use, from the candidates that
 * exist, and Overlay puts another in front. Find and List refuse paths that StaysInside rejects,
 * and Read goes through Find.
 */
#include "engine/assets/content_dir.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <fstream>
#include <set>

namespace wk {
namespace {

namespace fs = std::filesystem;

/// Where the shipped folders may stand, beside the folder of the running program: a build's or an installed copy's.
std::vector<fs::path> Candidates() {
    // The link names the running program; dropping the file name and its folder turns
    // /opt/game/bin/run into /opt/game.
    const fs::path prefix = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    std::vector<fs::path> candidates;
    for (const char* name : {"content", "source-content", "share/wallkeep/content"})
        candidates.push_back(prefix / name);
    return candidates;
}

std::vector<fs::path>& Folders() {
    // Never deleted, so the list can still be used while static objects are destroyed at exit.
    static auto& folders = *[] {
        auto* found = new std::vector<fs::path>;
        std::ranges::copy_if(Candidates(), std::back_inserter(*found),
                             [](const fs::path& folder) { return fs::is_directory(folder); });
        return found;
    }();
    return folders;
}

// An absolute path would replace the folder it is joined to, and a zero character would cut the
// path short in system calls. Only a whole ".." segment is refused, so "a..b" passes.
bool StaysInside(std::string_view path) {
    const fs::path relative(path);
    return path.find('\0') == std::string_view::npos && relative.is_relative() &&
           std::find(relative.begin(), relative.end(), "..") == relative.end();
}

}  // namespace

std::optional<fs::path> ContentDir::Find(std::string_view path) {
    if (!StaysInside(path)) return std::nullopt;
    for (const fs::path& folder : Folders()) {
        std::error_code ignored;
        if (fs::is_regular_file(folder / path, ignored)) return folder / path;
    }
    return std::nullopt;
}

std::optional<std::string> ContentDir::Read(std::string_view path) {
    const auto found = Find(path);
    if (!found) return std::nullopt;
    // Opened at the end, so that tellg gives the size to allocate.
    std::ifstream file(*found, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    std::string bytes(static_cast<size_t>(file.tellg()), '\0');
    if (!file.seekg(0).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

std::vector<std::string> ContentDir::List(std::string_view folder, std::string_view suffix) {
    if (!StaysInside(folder)) return {};
    // The set sorts the paths and lists a file found in several folders once.
    std::set<std::string> paths;
    for (const fs::path& root : Folders()) {
        // With an error code, a folder that is missing under one root gives an empty loop instead
        // of an exception.
        std::error_code missing;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, missing)) {
            if (entry.is_regular_file() && entry.path().native().ends_with(suffix)) {
                paths.insert(entry.path().lexically_relative(root).string());
            }
        }
    }
    return {paths.begin(), paths.end()};
}

std::string ContentDir::Searched() {
    const auto joined = [](const std::vector<fs::path>& folders) {
        std::vector<std::string> names;
        for (const fs::path& folder : folders) names.push_back(folder.string());
        return fmt::format("{}", fmt::join(names, ", "));
    };
    if (Folders().empty()) return "looked for " + joined(Candidates()) + " and found none";
    return "looked in " + joined(Folders());
}

// Affects later searches only: a Manifest that is already loaded keeps its entries.
void ContentDir::Overlay(fs::path folder) { Folders().insert(Folders().begin(), std::move(folder)); }

}  // namespace wk
