#include "engine/assets/content_dir.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace wk {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path>& Folders() {
    static auto& folders = *[] {
        const fs::path prefix = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
        auto* found = new std::vector<fs::path>;
        for (const char* name : {"content", "source-content", "share/wallkeep/content"}) {
            if (fs::is_directory(prefix / name)) found->push_back(prefix / name);
        }
        return found;
    }();
    return folders;
}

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
    std::ifstream file(*found, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    std::string bytes(static_cast<size_t>(file.tellg()), '\0');
    if (!file.seekg(0).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

std::vector<std::string> ContentDir::List(std::string_view folder, std::string_view suffix) {
    if (!StaysInside(folder)) return {};
    std::set<std::string> paths;
    for (const fs::path& root : Folders()) {
        std::error_code missing;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, missing)) {
            if (entry.is_regular_file() && entry.path().native().ends_with(suffix)) {
                paths.insert(entry.path().lexically_relative(root).string());
            }
        }
    }
    return {paths.begin(), paths.end()};
}

void ContentDir::Overlay(fs::path folder) { Folders().insert(Folders().begin(), std::move(folder)); }

}  // namespace wk
