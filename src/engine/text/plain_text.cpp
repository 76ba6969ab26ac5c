#include "engine/text/plain_text.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace wk {
namespace {

/// The tag brackets and the link's separator, with full-width forms that look the same to a reader and mean nothing
/// to the rich-text parser.
constexpr std::pair<char, std::string_view> kInertForms[] = {{'<', "＜"}, {'>', "＞"}, {'|', "｜"}};

}  // namespace

std::string PlainText(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    for (const char byte : text) {
        const auto* form = std::ranges::find(kInertForms, byte, &std::pair<char, std::string_view>::first);
        if (form == std::end(kInertForms)) {
            plain += byte;
        } else {
            plain += form->second;
        }
    }
    return plain;
}

}  // namespace wk
