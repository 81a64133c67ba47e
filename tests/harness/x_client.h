// Real X input and screenshots for the game's window, through Xlib and XTest.
#pragma once

#include <functional>
#include <string>

#include "harness/image.h"
#include "util.h"

typedef struct _XDisplay Display;

struct WindowBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    // Waits for a mapped window with the title; its box in screen pixels.
    bool wait_for_window(const std::string& title, double timeout);
    const WindowBox& window() const { return window_; }

    // The window pixel under a world point, by the Screen's own projection.
    void world_to_screen(const Vec2& world, int* x, int* y) const;
    // The screen pixels under the world rectangle lo..hi.
    PixelBox screen_box(const Vec2& lo, const Vec2& hi) const;
    void move_to(int x, int y);
    void move_to_world(const Vec2& world);
    // Press and release of a mouse button (1 left, 2 middle, 3 right, 4, 5).
    void click(int button);
    void click_world(const Vec2& world, int button);
    // Press and release of a key, by its X keysym name ("Escape", "a").
    void press_key(const std::string& keysym_name);
    // The window manager's close request (WM_DELETE_WINDOW) to the window.
    void close_window();

    Image screenshot();
    // Repeats until the predicate holds for a screenshot or the time is out;
    // returns the last screenshot.
    Image wait_for_screen(const std::function<bool(const Image&)>& predicate, double timeout,
                          bool* held = nullptr);

private:
    Display* display_ = nullptr;
    WindowBox window_;
    unsigned long window_id_ = 0;
};

// Keeps a screenshot as a test artefact: <artefact dir>/<name>.png.
void keep_screenshot(const Image& image, const std::string& name);
