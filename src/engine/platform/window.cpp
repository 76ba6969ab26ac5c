/*
 * Opens the SDL window with its OpenGL ES context, turns SDL's events into calls on `Input`, and
 * shows and paces the frames. `FitToWindow` keeps the largest area of the screen's shape in
 * `viewport_`, which maps the pointer into the game and the typing area back out. A frame loop
 * calls `PumpEvents` for input and `Present` to show the picture and wait out the frame. A failed
 * start and the destructor share `Close`.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <cstdlib>
#include <thread>

#include "engine/audio/audio_source.h"
#include "engine/base/error.h"
#include "engine/platform/platform.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/ui/input.h"

namespace wk {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMinHeight = 390;
constexpr int kOffscreenHeight = Screen::height / 2;
constexpr float kShareOfDesktop = 0.92f;

constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_SPACE, Key::Space},
    {SDLK_TAB, Key::Tab},
    {SDLK_w, Key::W},
    {SDLK_a, Key::A},
    {SDLK_s, Key::S},
    {SDLK_d, Key::D},
};

int WidthFor(int height) { return RoundToInt(static_cast<double>(height) * Screen::width / Screen::height); }

/// The largest size of the screen's shape within a window.
Vec2 Fit(int width, int height) {
    // The smaller ratio decides, and the other direction is left with bars. At least 1 each way,
    // so that `ToScreen` never divides by 0 in a window without area.
    const Vec2 scale = Vec2(width, height) / Screen::Size();
    return glm::max(glm::round(Screen::Size() * std::min(scale.x, scale.y)), 1.0f);
}

int DesktopHeight() {
    SDL_Rect usable;
    return SDL_GetDisplayUsableBounds(0, &usable) == 0 ? RoundToInt(usable.h * kShareOfDesktop) : kOffscreenHeight;
}

bool Unset(const char* variable) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset.
    return !value || !*value;
}

// Asked before the video is started, whose display libraries would print their own complaint first.
bool NamesNoDisplay() {
    // A driver chosen by hint or variable may need no display, so only a start with none of these
    // is refused.
    return !SDL_GetHint(SDL_HINT_VIDEODRIVER) && Unset("SDL_VIDEODRIVER") && Unset("DISPLAY") &&
           Unset("WAYLAND_DISPLAY");
}

/// With no display SDL falls back to a driver that shows nothing, where the game would run unseen.
bool FellBackToNoDisplay() {
    // Needs the video to be running, as a null name cannot become a `string_view`. `Open` asks
    // only after `SDL_Init` has succeeded.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

void HandleKey(const SDL_KeyboardEvent& event) {
    const bool down = event.type == SDL_KEYDOWN, typing = Input::TypingArea().has_value();
    if (down && typing && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL))
        Input::Type(Platform::Clipboard());
    // Repeats pass only while typing, so a held Backspace goes on deleting but a held game key
    // goes down once.
    if (event.repeat && !typing) return;
    for (const auto& [code, key] : kKeys) {
        if (code == event.keysym.sym) (down ? Input::KeyDown : Input::KeyUp)(key);
    }
}

int ToButton(Uint8 button) {
    return button == SDL_BUTTON_LEFT ? PointerEvent::kLeftButton : button == SDL_BUTTON_RIGHT ? 1 : 2;
}

}  // namespace

Window::Window(const WindowOptions& options) {
    try {
        Open(options);
    } catch (...) {
        // A destructor does not run for an object whose constructor threw, so what was opened so
        // far is closed here.
        Close();
        throw;
    }
}

Window::~Window() { Close(); }

void Window::Open(const WindowOptions& options) {
    // The override priority beats an SDL_VIDEODRIVER variable in the environment. Like the other
    // hints, it is set before `SDL_Init`, which picks the driver.
    if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Off screen, SIGINT and SIGTERM keep the process's own handling; otherwise SDL turns them
    // into `SDL_QUIT`.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, options.offscreen ? "1" : "0");
    // The click that brings the window to the front also reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (NamesNoDisplay() || SDL_Init(SDL_INIT_VIDEO) != 0 || FellBackToNoDisplay()) {
        throw Error("There is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY works)");
    }
    // SDL reads these attributes when it creates the window and the context, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    const int height = options.height > 0 ? options.height : options.offscreen ? kOffscreenHeight : DesktopHeight();
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WidthFor(height),
                               height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_) throw Error(std::string("Cannot open a window with OpenGL ES 3: ") + SDL_GetError());
    // Frames are paced by the clock: waiting for the display as well would turn 45 a second into 30.
    SDL_GL_SetSwapInterval(0);
    // SDL may start with text input on; `SyncTextInput` turns it on when there is an area to type
    // in.
    SDL_StopTextInput();
    // Creating the context has made it current, so the backend can use OpenGL from here on.
    Graphics::SetBackend(MakeGlesBackend());
    FitToWindow();
    if (!options.offscreen) {
        SDL_SetWindowMinimumSize(window_, WidthFor(kMinHeight), kMinHeight);
        Graphics::DrawEveryFrame(true);
        AudioDevice::Open();
    }
    frameStart_ = Clock::now();
}

// Also runs after a start that failed halfway, hence the null checks. The backend goes while its
// context still exists, then the context, the window and SDL itself.
void Window::Close() {
    AudioDevice::Close();
    Graphics::DrawEveryFrame(false);
    Graphics::SetBackend(nullptr);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void Window::FitToWindow() {
    int width = 0, height = 0;
    // Pointer events come in window units, but drawing is in pixels, and a high-density display
    // has more of these: 800 units may be 1600 pixels. So `viewport_` uses the first size and the
    // resolution the second.
    SDL_GetWindowSize(window_, &width, &height);
    viewport_ = Rect::FromCenter(Vec2(width, height) / 2.0f, Fit(width, height));
    SDL_GL_GetDrawableSize(window_, &width, &height);
    const Vec2 pixels = Fit(width, height);
    Graphics::SetResolution(RoundToInt(pixels.x), RoundToInt(pixels.y));
}

Vec2 Window::ToScreen(int x, int y) const {
    // SDL counts y downwards and the game upwards. With a viewport from y 50 to 450, an event at
    // 50 gives (450 - 50) / 400 = 1, the top of the screen. Points on the bars fall outside the
    // screen's range and are not clamped.
    return Vec2(x - viewport_.min.x, viewport_.max.y - y) / viewport_.Size() * Screen::Size();
}

bool Window::PumpEvents() {
    // Done before the events are read, so that they meet the text input state that the typing area
    // calls for.
    SyncTextInput();
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    return open_;
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: open_ = false; return;
        case SDL_WINDOWEVENT: return HandleWindowEvent(event.window.event);
        case SDL_MOUSEMOTION: return Input::PointerMove(ToScreen(event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
            return Input::PointerDown(ToScreen(event.button.x, event.button.y), ToButton(event.button.button));
        case SDL_MOUSEBUTTONUP:
            return Input::PointerUp(ToScreen(event.button.x, event.button.y), ToButton(event.button.button));
        case SDL_MOUSEWHEEL:
            return Input::Wheel(ToScreen(event.wheel.mouseX, event.wheel.mouseY),
                                {event.wheel.preciseX, event.wheel.preciseY});
        case SDL_KEYDOWN:
        case SDL_KEYUP: return HandleKey(event.key);
        case SDL_TEXTINPUT: return Input::Type(event.text.text);
        case SDL_TEXTEDITING: return Input::Compose(event.edit.text);
        default: return;
    }
}

void Window::HandleWindowEvent(int kind) {
    if (kind == SDL_WINDOWEVENT_SIZE_CHANGED) FitToWindow();
    // Read from the window's flags whatever the event was, so the many kinds that hide or show a
    // window need no cases; the exchange below lets only a change through.
    const bool visible = !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
    if (std::exchange(inForeground_, visible) == visible) return;
    Graphics::DrawEveryFrame(visible);
    if (onForegroundChanged) Guarded([&] { onForegroundChanged(visible); });
}

void Window::SyncTextInput() {
    const std::optional<Rect> area = Input::TypingArea();
    // SDL is called only when its state differs from the wanted one, not every frame.
    if (area.has_value() != static_cast<bool>(SDL_IsTextInputActive()))
        (area ? SDL_StartTextInput : SDL_StopTextInput)();
    if (!area) return;
    const float scale = viewport_.Height() / Screen::height;
    // SDL wants the top left corner, which is `max.y` here: with the viewport's lower edge at 450
    // and a scale of 0.5, an area up to y 100 starts at 450 - 50 = 400.
    const SDL_Rect place{RoundToInt(viewport_.min.x + area->min.x * scale),
                         RoundToInt(viewport_.max.y - area->max.y * scale), RoundToInt(area->Width() * scale),
                         RoundToInt(area->Height() * scale)};
    SDL_SetTextInputRect(&place);
}

void Window::Present() {
    // A hidden window skips the drawing but still waits below, so the loop does not spin.
    if (inForeground_) {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window_, &width, &height);
        Graphics::Backend()->Present(width, height);
        SDL_GL_SwapWindow(window_);
    }
    if (Screen::targetFrameRate > 0) {
        // The wait counts from the start of the frame: at 45 a second, 10 ms of work leaves about
        // 12 ms of sleep. A late frame does not wait, and the next one counts from its own start,
        // so lost time is not caught up.
        std::this_thread::sleep_until(frameStart_ + std::chrono::duration<double>(1.0 / Screen::targetFrameRate));
    }
    const Clock::time_point previous = std::exchange(frameStart_, Clock::now());
    frameSeconds_ = std::chrono::duration<double>(frameStart_ - previous).count();
}

}  // namespace wk
