#pragma once

#include <filesystem>

namespace wk {

/// Keeps a folder for one process at a time, so that two copies never write the same files. The lock is the
/// system's and dies with its holder: a killed process leaves none behind.
class FolderLock {
public:
    /// Creates the folder if need be. Throws an Error that names it when another holder has it.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// The file in the folder that carries the lock. It stays when the lock ends: removing it would let a second
    /// process lock a file that a third has already replaced.
    static constexpr char kFileName[] = "lock";

private:
    int file_;
};

}  // namespace wk
