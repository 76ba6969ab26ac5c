/*
 * Holds an exclusive flock on a file inside the folder. The constructor opens that file and takes
 * the lock or throws, and the open descriptor then carries the lock until the destructor closes
 * it.
 */
#include "engine/io/folder_lock.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/error.h"
#include "engine/io/files.h"

namespace wk {
namespace {

constexpr mode_t kOwnerOnly = 0600;

int TryLock(int file) {
    int result = 0;
    // Does not wait for another holder; only a call that a signal interrupted is repeated.
    do result = flock(file, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    Files::CreateFolder(folder);
    const std::filesystem::path path = folder / kFileName;
    // Not inherited by programs this one starts, which would otherwise keep the folder after it has gone.
    file_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kOwnerOnly);
    if (file_ < 0) throw Error(fmt::format("cannot open {}: {}", path.string(), std::strerror(errno)));
    if (TryLock(file_) == 0) return;
    // Saved before close can change it. A constructor that throws gets no destructor call, so the
    // file is closed here.
    const int cause = errno;
    close(file_);
    if (cause == EWOULDBLOCK)
        throw Error(fmt::format("the data folder {} is in use by another running process", folder.string()));
    throw Error(fmt::format("cannot lock {}: {}", path.string(), std::strerror(cause)));
}

FolderLock::~FolderLock() { close(file_); }

}  // namespace wk
