#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace wk::drive {

/// One picture of a contact sheet.
struct Thumbnail {
    std::filesystem::path picture;
    std::string caption;
    bool faulty = false;
};

/// Saves the pictures side by side as sheet-01.png, sheet-02.png ..., in place of any earlier sheets.
void SaveContactSheets(const std::filesystem::path& folder, const std::vector<Thumbnail>& thumbnails);

}  // namespace wk::drive
