/*
 * Drives a real X server for tests: it finds the game's window by title, turns world points into
 * root-window pixels, fakes pointer and key input through XTest, and reads the whole screen back
 * as packed RGB. wait_for_window must succeed first, since it records the window's screen box and
 * id, which every world mapping, measure and close_window use. Screenshots go through one
 * shared-memory image kept in grab_, made lazily for the current screen size, or through a plain
 * XGetImage copy when that cannot be had. Measures take a screenshot and a world rectangle,
 * converted by screen_box.
 */
#include "harness/x_client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "harness/game_process.h"
#include "harness/window_mapping.h"

namespace {

// Depth-first search below parent for a viewable window named exactly title; any child that is not
// a hit is searched into, whether or not its name could be fetched, and *found is untouched when
// nothing matches.
bool find_window(Display* display, Window parent, const std::string& title, Window* found)
{
    Window root_return, parent_return;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root_return, &parent_return, &children, &count))
        return false;
    bool ok = false;
    for (unsigned i = 0; i < count && !ok; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name) {
            bool match = title == name;
            XFree(name);
            if (match && XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable) {
                *found = children[i];
                ok = true;
                break;
            }
        }
        ok = find_window(display, children[i], title, found);
    }
    if (children)
        XFree(children);
    return ok;
}

}  // namespace

// A shared-memory image of the whole screen, made once for its size.
struct ScreenGrab {
    XShmSegmentInfo segment{};
    XImage* image = nullptr;
    int width = 0;
    int height = 0;
};

namespace {

void release_grab(Display* display, ScreenGrab* grab)
{
    if (!grab)
        return;
    // The server detaches and XSync waits until it has, so the segment stays mapped for as long as
    // the server may write to it; a null grab returns at once.
    XShmDetach(display, &grab->segment);
    XSync(display, False);
    XDestroyImage(grab->image);
    shmdt(grab->segment.shmaddr);
    delete grab;
}

// Null when the server has no shared memory for this client.
ScreenGrab* make_grab(Display* display, int width, int height)
{
    if (!XShmQueryExtension(display))
        return nullptr;
    const int screen = DefaultScreen(display);
    auto* grab = new ScreenGrab;
    grab->width = width;
    grab->height = height;
    // The image is made with no data of its own; its bytes_per_line, which may include padding,
    // sizes the segment below.
    grab->image = XShmCreateImage(display, DefaultVisual(display, screen),
                                  unsigned(DefaultDepth(display, screen)), ZPixmap, nullptr,
                                  &grab->segment, unsigned(width), unsigned(height));
    if (!grab->image) {
        delete grab;
        return nullptr;
    }
    grab->segment.shmid =
        shmget(IPC_PRIVATE, size_t(grab->image->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
    if (grab->segment.shmid < 0) {
        XDestroyImage(grab->image);
        delete grab;
        return nullptr;
    }
    grab->segment.shmaddr = static_cast<char*>(shmat(grab->segment.shmid, nullptr, 0));
    // Removed now, freed when both sides have let go of it.
    shmctl(grab->segment.shmid, IPC_RMID, nullptr);
    if (grab->segment.shmaddr == reinterpret_cast<char*>(-1)) {
        XDestroyImage(grab->image);
        delete grab;
        return nullptr;
    }
    // From here the server's XShmGetImage writes into the segment and the client reads the same
    // bytes.
    grab->image->data = grab->segment.shmaddr;
    grab->segment.readOnly = False;
    XShmAttach(display, &grab->segment);
    XSync(display, False);
    return grab;
}

}  // namespace

namespace {

// Windows come and go while the tree is searched: an error about one that
// is gone must not end the test process.
int ignore_x_errors(Display*, XErrorEvent*)
{
    return 0;
}

}  // namespace

XClient::XClient(const std::string& display_name)
{
    // The handler is process-wide and set before the display opens, so it covers every request
    // this client makes.
    XSetErrorHandler(ignore_x_errors);
    display_ = XOpenDisplay(display_name.c_str());
    if (!display_)
        throw std::runtime_error("cannot open display " + display_name);
}

XClient::~XClient()
{
    if (display_) {
        release_grab(display_, grab_);
        XCloseDisplay(display_);
    }
}

::testing::AssertionResult XClient::wait_for_window(const std::string& title, double timeout)
{
    Window root = DefaultRootWindow(display_);
    return wait_until(
        "a mapped window titled \"" + title + "\"",
        [&] {
            // Each poll searches the tree again from the root; a hit records the window's origin,
            // its (0, 0) translated into root coordinates, and its size.
            Window window;
            if (!find_window(display_, root, title, &window))
                return false;
            XWindowAttributes attributes;
            XGetWindowAttributes(display_, window, &attributes);
            Window child;
            int x = 0, y = 0;
            XTranslateCoordinates(display_, window, root, 0, 0, &x, &y, &child);
            window_ = WindowBox{x, y, attributes.width, attributes.height};
            window_id_ = window;
            return true;
        },
        timeout);
}

void XClient::world_to_screen(const Vec2& world, int* x, int* y) const
{
    // The window-relative pixel is shifted to the root: pixel (10, 20) in a window at (100, 50)
    // becomes (110, 70), as screenshot images are indexed.
    world_to_window_pixel(window_.width, window_.height, world, x, y);
    *x += window_.x;
    *y += window_.y;
}

PixelBox XClient::screen_box(const Vec2& lo, const Vec2& hi) const
{
    PixelBox box;
    // Rows count down from the projection's top while world y counts up, so the top-left corner
    // comes from (lo.x, hi.y) and the bottom-right from (hi.x, lo.y).
    world_to_screen(Vec2{lo.x, hi.y}, &box.x0, &box.y0);
    world_to_screen(Vec2{hi.x, lo.y}, &box.x1, &box.y1);
    return box;
}

void XClient::move_to(int x, int y)
{
    // Absolute root coordinates on the default screen, no delay; the sync makes the server take
    // the motion before the caller goes on.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, 0);
    XSync(display_, False);
}

void XClient::move_to_world(const Vec2& world)
{
    int x = 0, y = 0;
    world_to_screen(world, &x, &y);
    move_to(x, y);
}

void XClient::click(int button)
{
    XTestFakeButtonEvent(display_, unsigned(button), True, 0);
    XSync(display_, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    XTestFakeButtonEvent(display_, unsigned(button), False, 0);
    XSync(display_, False);
}

void XClient::click_world(const Vec2& world, int button)
{
    move_to_world(world);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    click(button);
}

void XClient::press_key(const std::string& keysym_name)
{
    KeySym sym = XStringToKeysym(keysym_name.c_str());
    KeyCode code = XKeysymToKeycode(display_, sym);
    XTestFakeKeyEvent(display_, code, True, 0);
    XSync(display_, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    XTestFakeKeyEvent(display_, code, False, 0);
    XSync(display_, False);
}

void XClient::close_window()
{
    XEvent event{};
    // A window manager's close request: a WM_PROTOCOLS client message, format 32 so data.l holds
    // the WM_DELETE_WINDOW atom and a time; with no event mask XSendEvent delivers it to the
    // client that created window_id_.
    event.xclient.type = ClientMessage;
    event.xclient.window = window_id_;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window_id_, False, NoEventMask, &event);
    XSync(display_, False);
}

Image XClient::screenshot()
{
    Window root = DefaultRootWindow(display_);
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, root, &attributes);
    // A changed screen size leaves the shared image the wrong shape, so it is dropped and one new
    // attempt allowed; otherwise making it is tried once per size, not on every poll.
    if (grab_ && (grab_->width != attributes.width || grab_->height != attributes.height)) {
        release_grab(display_, grab_);
        grab_ = nullptr;
        shared_grab_tried_ = false;
    }
    if (!grab_ && !shared_grab_tried_) {
        shared_grab_tried_ = true;
        grab_ = make_grab(display_, attributes.width, attributes.height);
    }
    // A server that refuses the shared copy (say, from another machine)
    // sends the pixels through the socket.
    if (grab_ && !XShmGetImage(display_, root, grab_->image, 0, 0, AllPlanes)) {
        // shared_grab_tried_ stays true here, so this and later shots go through XGetImage.
        release_grab(display_, grab_);
        grab_ = nullptr;
    }
    XImage* shot = grab_ ? grab_->image
                         : XGetImage(display_, root, 0, 0, unsigned(attributes.width),
                                     unsigned(attributes.height), AllPlanes, ZPixmap);
    Image image;
    image.width = attributes.width;
    image.height = attributes.height;
    image.rgb.resize(size_t(image.width) * image.height * 3);
    // Xvfb's 24-bit screens hold each pixel in 32 bits, red in the high
    // byte: read the rows directly rather than pixel by pixel.
    const bool direct = shot->bits_per_pixel == 32 && shot->red_mask == 0xFF0000 &&
                        shot->green_mask == 0xFF00 && shot->blue_mask == 0xFF &&
                        shot->byte_order == LSBFirst;
    for (int y = 0; y < image.height; ++y) {
        uint8_t* out = &image.rgb[size_t(y) * image.width * 3];
        // Output rows are packed, width * 3 bytes, while source rows advance by bytes_per_line.
        const uint8_t* row =
            reinterpret_cast<const uint8_t*>(shot->data) + size_t(y) * size_t(shot->bytes_per_line);
        for (int x = 0; x < image.width; ++x, out += 3) {
            if (direct) {
                // A little-endian 32-bit pixel 0x00FF8040 lies in memory as 40 80 FF 00, so bytes
                // 2, 1, 0 give red 0xFF, green 0x80, blue 0x40.
                out[0] = row[4 * x + 2];
                out[1] = row[4 * x + 1];
                out[2] = row[4 * x];
            } else {
                // Any other layout reads each pixel through XGetPixel and shifts the masked
                // channels down by 16, 8 and 0 bits.
                unsigned long pixel = XGetPixel(shot, x, y);
                out[0] = uint8_t((pixel & shot->red_mask) >> 16);
                out[1] = uint8_t((pixel & shot->green_mask) >> 8);
                out[2] = uint8_t(pixel & shot->blue_mask);
            }
        }
    }
    if (!grab_)
        XDestroyImage(shot);
    return image;
}

::testing::AssertionResult
XClient::wait_for_screen(const std::string& what,
                         const std::function<bool(const Image&)>& predicate, double timeout)
{
    ::testing::AssertionResult held = wait_until(
        what,
        [&] {
            // Each poll overwrites last_, so on a time-out it holds the screenshot that failed
            // last, which is kept and named in the failure.
            last_ = screenshot();
            return predicate(last_);
        },
        timeout);
    if (!held)
        held << "; the last screenshot is " << keep_failure_screenshot(last_);
    return held;
}

::testing::AssertionResult XClient::hover_until(const std::string& what, const Vec2& world,
                                                const std::function<bool(const Image&)>& predicate,
                                                double timeout)
{
    int x = 0, y = 0;
    world_to_screen(world, &x, &y);
    int step = 0;
    return wait_for_screen(
        what,
        [&](const Image& image) {
            if (predicate(image))
                return true;
            // Each screenshot is tested before any move; after a miss the pointer alternates
            // between x and x + 1 (step 0 gives x, 1 gives x + 1, 2 gives x), so every miss is
            // followed by a real one-pixel motion.
            move_to(x + (step++ % 2), y);
            return false;
        },
        timeout);
}

Rgb XClient::pixel(const Image& image, const Vec2& world) const
{
    int x = 0, y = 0;
    world_to_screen(world, &x, &y);
    return image.at(x, y);
}

int XClient::count(const Image& image, const Vec2& lo, const Vec2& hi,
                   const std::function<bool(const Rgb&)>& wanted) const
{
    return count_pixels(image, screen_box(lo, hi), wanted);
}

double XClient::share(const Image& image, const Vec2& lo, const Vec2& hi,
                      const std::function<bool(const Rgb&)>& wanted) const
{
    PixelBox box = screen_box(lo, hi);
    // Box x0 10, x1 20, y0 5, y1 9 gives 40 pixels, and 10 wanted ones a share of 0.25; an empty
    // or inverted box gives 0 instead of a division by zero or negative area.
    int total = (box.x1 - box.x0) * (box.y1 - box.y0);
    return total > 0 ? double(count_pixels(image, box, wanted)) / total : 0;
}

double XClient::brightness(const Image& image, const Vec2& lo, const Vec2& hi) const
{
    Rgb mean = mean_of(image, screen_box(lo, hi));
    // A mean colour of (30, 60, 90) gives 60.
    return (mean.r + mean.g + mean.b) / 3.0;
}

int XClient::differing_pixels(const Image& a, const Image& b, const Vec2& lo, const Vec2& hi,
                              int threshold) const
{
    return count_differing(a, b, screen_box(lo, hi), threshold);
}

void keep_screenshot(const Image& image, const std::string& name)
{
    image.save_png(artifact_dir() + "/" + name + ".png");
}

std::string keep_failure_screenshot(const Image& image)
{
    // One counter for the whole process, so several failed waits, in one test or many, never share
    // a name.
    static int count = 0;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside";
    // Parameterised gtest names carry '/', which the path would take as a directory:
    // Suite/Param.Case/0 becomes Suite_Param.Case_0-waited-3.
    for (char& c : name)
        if (c == '/')
            c = '_';
    name += "-waited-" + std::to_string(++count);
    keep_screenshot(image, name);
    return artifact_dir() + "/" + name + ".png";
}
