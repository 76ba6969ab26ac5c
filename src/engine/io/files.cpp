/*
 * Reads, replaces and removes whole files, and decides which folder the game keeps them in. A
 * write goes to a uniquely named draft beside its target, is flushed and then renamed over it. The
 * first successful write of a path also clears out that path's stale drafts. The folder in use
 * lives in one static object, whose destructor removes the temporary folder if DataDir had to make
 * one.
 */
#include "engine/io/files.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/base/error.h"

namespace wk::Files {
namespace {

namespace fs = std::filesystem;

/// A draft is named after its file: `save.json.Ab12Cd.draft`.
constexpr std::string_view kDraftUnique = ".XXXXXX";
constexpr std::string_view kDraftSuffix = ".draft";
/// Writing a file takes milliseconds, so a draft this old was left by a process that ended half-way.
constexpr auto kStaleDraftAge = std::chrono::minutes(1);

/// The folder in use, and the temporary one to remove at exit if one was made.
struct Folders {
    fs::path data;
    fs::path temporary;

    ~Folders() {
        std::error_code ignored;
        if (!temporary.empty()) fs::remove_all(temporary, ignored);
    }
};

Folders& TheFolders() {
    static Folders folders;
    return folders;
}

bool WriteAll(int file, std::string_view content) {
    while (!content.empty()) {
        const auto written = write(file, content.data(), content.size());
        if (written < 0 && errno != EINTR) return false;
        // A write may take only part of the content, so the rest goes round again, as does a call
        // that a signal interrupted.
        if (written > 0) content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool IsDraftOf(const fs::path& candidate, const fs::path& file) {
    const std::string name = candidate.filename().string();
    const std::string prefix = file.filename().string() + '.';
    // The exact length leaves room for just six characters between name and suffix: 9 + 7 + 6 = 22
    // for `save.json`. Without it `save.json.old.Ab12Cd.draft`, a draft of another file, would
    // match too.
    return name.size() == file.filename().string().size() + kDraftUnique.size() + kDraftSuffix.size() &&
           name.starts_with(prefix) && name.ends_with(kDraftSuffix);
}

/// Removes the drafts of `path` that killed writers left behind, on the first write of it in this process.
void SweepDrafts(const fs::path& path) {
    static std::set<fs::path> swept;
    if (!swept.insert(path).second) return;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const auto now = fs::file_time_type::clock::now();
    std::error_code error;
    for (auto entry = fs::directory_iterator(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        if (!IsDraftOf(entry->path(), path)) continue;
        std::error_code ignored;
        const auto written = entry->last_write_time(ignored);
        // A younger draft may belong to another process that is still writing it.
        if (!ignored && now - written > kStaleDraftAge) fs::remove(entry->path(), ignored);
    }
}

}  // namespace

const fs::path& DataDir() {
    auto& folders = TheFolders();
    if (folders.data.empty()) {
        std::string pattern = fs::temp_directory_path() / "wallkeep-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            throw Error(fmt::format("cannot create {}: {}", pattern, std::strerror(errno)));
        // mkdtemp has put the real name into the pattern. `temporary` keeps it when SetDataDir
        // later changes `data`, so the folder is still removed at exit.
        folders.data = folders.temporary = pattern;
    }
    return folders.data;
}

void SetDataDir(const fs::path& folder) {
    // Comes first, so that a failure leaves the former folder in use.
    CreateFolder(folder);
    TheFolders().data = folder;
}

void CreateFolder(const fs::path& folder) {
    std::error_code error;
    // True only when the folder was made just now, so one that already existed keeps its
    // permissions.
    if (fs::create_directories(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
    if (error) throw Error(fmt::format("cannot create the folder {}: {}", folder.string(), error.message()));
}

std::optional<std::string> Read(const fs::path& path) {
    std::error_code error;
    const auto type = fs::status(path, error).type();
    if (type == fs::file_type::not_found) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (type != fs::file_type::regular || !file) throw Error(fmt::format("cannot read {}", path.string()));
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteAtomic(const fs::path& path, std::string_view content) {
    if (path.has_parent_path()) CreateFolder(path.parent_path());
    // The draft shares the target's folder, since a rename cannot cross file systems.
    std::string draft = fmt::format("{}{}{}", path.string(), kDraftUnique, kDraftSuffix);
    const int file = mkostemps(draft.data(), static_cast<int>(kDraftSuffix.size()), O_CLOEXEC);  // Mode 0600.
    if (file < 0) throw Error(fmt::format("cannot write {}: {}", path.string(), std::strerror(errno)));
    // The flush must precede the rename, or a power cut could leave the name on content that never
    // reached the disk. The first step to fail stops the rest, so the old file stays.
    const bool done = WriteAll(file, content) && fdatasync(file) == 0 && rename(draft.c_str(), path.c_str()) == 0;
    // Saved at once, since close and unlink may change errno.
    const int cause = errno;
    close(file);
    if (done) return SweepDrafts(path);
    unlink(draft.c_str());
    throw Error(fmt::format("cannot write {}: {}", path.string(), std::strerror(cause)));
}

void Delete(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error) throw Error(fmt::format("cannot delete {}: {}", path.string(), error.message()));
}

fs::path SetAside(const fs::path& path) {
    fs::path aside = path.string() + ".damaged";
    // A rename would replace an existing file, so a free name is sought: `.damaged`, then
    // `.damaged2`, then `.damaged3`.
    for (int copy = 2; fs::exists(aside); ++copy) aside = path.string() + ".damaged" + std::to_string(copy);
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) throw Error(fmt::format("cannot set {} aside: {}", path.string(), error.message()));
    return aside;
}

}  // namespace wk::Files
