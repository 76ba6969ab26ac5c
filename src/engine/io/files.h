#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Whole-file access for what the game keeps between runs. Failures throw an Error that names the file.
namespace wk::Files {

/// The folder for saves and settings. Until one is set it is a private temporary folder, removed at exit.
const std::filesystem::path& DataDir();
void SetDataDir(const std::filesystem::path& folder);

/// Creates the folder and its parents; a new one is private to its owner.
void CreateFolder(const std::filesystem::path& folder);

/// None when the file does not exist.
std::optional<std::string> Read(const std::filesystem::path& path);

/// Replaces the file in one step, so a crash leaves the old or the new content. Only the owner may read it.
/// The half-written drafts of earlier crashes are removed once they are a minute old.
void WriteAtomic(const std::filesystem::path& path, std::string_view content);

/// Does nothing when the file does not exist.
void Delete(const std::filesystem::path& path);

/// Renames a damaged file to an unused name beside it, and returns that name.
std::filesystem::path SetAside(const std::filesystem::path& path);

}  // namespace wk::Files
