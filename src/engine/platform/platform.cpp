/*
 * Reaches the clipboard and the browser through SDL, or only remembers the text and the address
 * when no real video driver is running.
 */
#include "engine/platform/platform.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/immortal.h"

namespace wk {
namespace {

struct Services {
    std::string clipboard;
    std::string lastUrl;
};

bool HasDesktop() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // The name is null until SDL's video is started, which counts as no desktop.
    return driver && std::string_view(driver) != "offscreen";
}

}  // namespace

std::string Platform::Clipboard() {
    if (!HasDesktop()) return Immortal<Services>().clipboard;
    // SDL allocates the text, so `SDL_free` has to release it.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Platform::SetClipboard(const std::string& text) {
    Immortal<Services>().clipboard = text;
    if (HasDesktop()) SDL_SetClipboardText(text.c_str());
}

bool Platform::OpenUrl(const std::string& url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    // Blanks and control characters are refused. The unsigned type keeps bytes above 127 from
    // turning negative and failing too.
    if (!web || std::ranges::any_of(url, [](unsigned char c) { return c <= ' '; })) return false;
    Immortal<Services>().lastUrl = url;
    // SDL passes the address as one argument, through no shell.
    return !HasDesktop() || SDL_OpenURL(url.c_str()) == 0;
}

const std::string& Platform::LastOpenedUrl() { return Immortal<Services>().lastUrl; }

}  // namespace wk
