// Real X input and screenshots for the game's window, through Xlib and XTest.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "harness/image.h"
#include "harness/wait.h"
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
    ::testing::AssertionResult wait_for_window(const std::string& title,
                                               double timeout = k_patience);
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
    // Takes screenshots until the predicate holds for one. On a time-out the
    // failure names what was waited for and the last screenshot is kept as
    // an artefact named after the test.
    ::testing::AssertionResult wait_for_screen(const std::string& what,
                                               const std::function<bool(const Image&)>& predicate,
                                               double timeout = k_patience);
    // Moves the pointer to and fro by a pixel around the world point until a
    // screenshot passes the predicate: the way to learn that the game reacts
    // to the pointer there, since a screen state that ignores input shows no
    // hover.
    ::testing::AssertionResult hover_until(const std::string& what, const Vec2& world,
                                           const std::function<bool(const Image&)>& predicate,
                                           double timeout = k_patience);
    // The screenshot that the last wait tested.
    const Image& last_screenshot() const { return last_; }

    // Measures of the world rectangle lo..hi of a screenshot.
    Rgb pixel(const Image& image, const Vec2& world) const;
    int count(const Image& image, const Vec2& lo, const Vec2& hi,
              const std::function<bool(const Rgb&)>& wanted) const;
    // The share of its pixels that pass the test, 0 for an empty rectangle.
    double share(const Image& image, const Vec2& lo, const Vec2& hi,
                 const std::function<bool(const Rgb&)>& wanted) const;
    // The mean of red, green and blue over the rectangle.
    double brightness(const Image& image, const Vec2& lo, const Vec2& hi) const;
    // How many of its pixels differ between two screenshots by more than the
    // threshold on some channel.
    int differing_pixels(const Image& a, const Image& b, const Vec2& lo, const Vec2& hi,
                         int threshold) const;

private:
    // The screen's pixels, through shared memory where the server allows
    // it (a screenshot every poll would otherwise copy 5 MB through the
    // socket); null when it does not.
    struct ScreenGrab* grab_ = nullptr;
    bool shared_grab_tried_ = false;
    Display* display_ = nullptr;
    WindowBox window_;
    unsigned long window_id_ = 0;
    Image last_;
};

// Keeps a screenshot as a test artefact: <artefact dir>/<name>.png.
void keep_screenshot(const Image& image, const std::string& name);
// Keeps it under the running test's name and a count; returns the path.
std::string keep_failure_screenshot(const Image& image);
