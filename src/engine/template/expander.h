#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/template/element.h"

namespace wk {

/// The path of an address's file within `content/templates/`, without its extension.
std::string TemplatePathOf(std::string_view address);
bool TemplateFileExists(std::string_view path);
/// A template file as written, which the asset store keeps like the templates made from it.
struct TemplateFile : Asset {
    /// Throws when the file is missing or malformed.
    static std::shared_ptr<TemplateFile> Load(const std::string& path);
    std::size_t Bytes() const override { return bytes; }

    std::vector<Element> elements;
    std::size_t bytes = 0;
};

/// The top-level elements of that file, as written; there is at least one.
std::shared_ptr<const std::vector<Element>> ReadTemplateFile(const std::string& path);
/// The paths of all templates under a folder of `content/templates/` ("" for all), sorted.
std::vector<std::string> ListTemplateFiles(std::string_view folder);

/// A file's root with all pieces, includes, parameters, repeats and styles written out. It is called `name` unless it
/// names itself.
Element ExpandTemplate(const std::vector<Element>& file, std::string_view name);

}  // namespace wk
