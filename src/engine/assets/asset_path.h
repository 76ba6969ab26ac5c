#pragma once

#include <string>
#include <string_view>

namespace wk {

/// An asset's path, kept once for the whole run: making one from text that was seen before, and copying it, allocate
/// nothing, which loads and returns made many times a frame rely on. The paths kept are those of the content's
/// assets that were asked for, so they are bounded by the content.
class AssetPath {
public:
    AssetPath();
    AssetPath(std::string_view text);
    AssetPath(const char* text) : AssetPath(std::string_view(text)) {}
    AssetPath(const std::string& text) : AssetPath(std::string_view(text)) {}

    const std::string& Text() const { return *text_; }
    operator const std::string&() const { return *text_; }
    bool Empty() const { return text_->empty(); }

    bool operator==(const AssetPath& other) const { return text_ == other.text_; }

private:
    const std::string* text_;
};

}  // namespace wk
