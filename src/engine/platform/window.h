#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/base/math.h"

struct SDL_Window;
union SDL_Event;

namespace wk {

struct WindowOptions {
    std::string title = "Wallkeep";
    /// In pixels; zero picks what suits the desktop. The width follows from the screen's shape.
    int height = 0;
    /// Needs no display and plays no sound: for screenshots.
    bool offscreen = false;
};

/// The game's window. While it exists, frames are drawn with OpenGL ES and its events feed the input queue.
///
///     Window window({});
///     while (window.PumpEvents()) {
///       Engine::Step(window.FrameSeconds());
///       window.Present();
///     }
class Window {
public:
    /// Throws a one-line `Error` if there is no display or no OpenGL ES 3.
    explicit Window(const WindowOptions& options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// False once the player has closed the window.
    bool PumpEvents();
    /// Shows the frame last drawn, then waits for the next one's turn by `Screen::targetFrameRate`.
    void Present();

    /// The real time between the last two calls of `Present`.
    double FrameSeconds() const { return frameSeconds_; }

    /// Told false when the window is minimised or hidden, and true when it is back.
    std::function<void(bool inForeground)> onForegroundChanged;

private:
    void Open(const WindowOptions& options);
    void Close();
    void FitToWindow();
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(int kind);
    void SyncTextInput();
    Vec2 ToScreen(int x, int y) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    /// Where the screen lies in the window, in the window's own units, y down.
    Rect viewport_{};
    bool open_ = true;
    bool inForeground_ = true;
    std::chrono::steady_clock::time_point frameStart_;
    double frameSeconds_ = 0;
};

}  // namespace wk
