#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wk {

/// The shipped files: content/ and what the build made of it, found relative to the running program.
/// Paths are relative to those folders, and one that would leave them finds nothing.
class ContentDir {
public:
    static std::optional<std::filesystem::path> Find(std::string_view path);
    /// The file's bytes, or none when it is missing or unreadable.
    static std::optional<std::string> Read(std::string_view path);
    /// The paths of the files below `folder` that end in `suffix`, sorted.
    static std::vector<std::string> List(std::string_view folder, std::string_view suffix);

    /// Where a file was looked for, for an error that says so: the folders searched, or the places where none was.
    static std::string Searched();

    /// Searches `folder` before the others, which lets a test shadow a file.
    static void Overlay(std::filesystem::path folder);
};

}  // namespace wk
