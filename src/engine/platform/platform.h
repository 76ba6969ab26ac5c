#pragma once

#include <string>
#include <string_view>

namespace wk {

/// The desktop's services. With no window open they stay inside the process.
class Platform {
public:
    static std::string Clipboard();
    static void SetClipboard(const std::string& text);
    /// Opens an http or https address in the browser; false for any other address, or if that fails.
    static bool OpenUrl(const std::string& url);
    /// The last address that `OpenUrl` accepted.
    static const std::string& LastOpenedUrl();
};

}  // namespace wk
