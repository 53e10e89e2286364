/*
 * The host on SDL2: the only code that includes SDL. The display is opened
 * on the program thread when the driver looks for it, before the window
 * thread exists; from then on all SDL calls but the thread-safe
 * SDL_PushEvent run on the window thread; the program thread hands its
 * requests over (a task list, posted messages and the dirty tiles of the
 * picture, under one small lock) and wakes the window thread with a single
 * user event however many requests wait. Requests whose result the driver
 * needs (showing the window, making the bitmap) wait for the window thread
 * to carry them out.
 *
 * Repaints are coalesced: while the program goes on drawing, the window
 * thread paints what changed at most once every paint_interval; once the
 * program has drawn nothing for a poll_interval (it waits for a key, or
 * sleeps) the rest is painted at once. Drawing wakes the window thread only
 * when the first tile becomes dirty; until the paint it looks again at each
 * poll_interval. The picture is converted to the window surface's pixels by
 * our own table (picture_convert.h), each pixel an N x N block at scale N.
 *
 * SDL events become the window messages of the driver: key presses as key
 * messages followed by the character they type. SDL gives no text for
 * Escape, Backspace, Return, Tab and Ctrl with a letter, so those
 * characters come from the key press; with Alt held a letter or digit is a
 * system character and SDL's text for it is dropped, as is text typed with
 * Ctrl held.
 *
 * Limits: the picture is 8 bits with a palette or 24 bits (blue, green, red
 * in memory); windows are sized by their client area, the picture's size
 * times the scale; the previous foreground window is not brought back when
 * the window hides.
 */
#include "dirty_tiles.h"
#include "host.h"
#include "picture_convert.h"

#include <SDL.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

namespace rir::win {

namespace {

// The window message numbers and virtual-key codes that this host sends.
constexpr std::uint32_t WM_PAINT = 15, WM_CLOSE = 16, WM_KEYDOWN = 256, WM_CHAR = 258,
                        WM_SYSKEYDOWN = 260, WM_SYSCHAR = 262, WM_MOUSEMOVE = 512,
                        WM_LBUTTONDOWN = 513, WM_LBUTTONUP = 514, WM_RBUTTONDOWN = 516,
                        WM_RBUTTONUP = 517, WM_MBUTTONDOWN = 519, WM_MBUTTONUP = 520,
                        WM_MOUSEWHEEL = 522;
constexpr std::uint32_t VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12;

using Clock = std::chrono::steady_clock;
// About one frame of a 60 Hz display.
constexpr auto paint_interval = std::chrono::milliseconds(16);
constexpr int poll_interval_ms = 2;

std::uint32_t virtual_key(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return 0x70 + (k - SDLK_F1);
    switch (k) {
    case SDLK_BACKSPACE:
        return 0x08;
    case SDLK_TAB:
        return 0x09;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 0x0D;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    case SDLK_CAPSLOCK:
        return 0x14;
    case SDLK_ESCAPE:
        return 0x1B;
    case SDLK_SPACE:
        return 0x20;
    case SDLK_PAGEUP:
        return 0x21;
    case SDLK_PAGEDOWN:
        return 0x22;
    case SDLK_END:
        return 0x23;
    case SDLK_HOME:
        return 0x24;
    case SDLK_LEFT:
        return 0x25;
    case SDLK_UP:
        return 0x26;
    case SDLK_RIGHT:
        return 0x27;
    case SDLK_DOWN:
        return 0x28;
    case SDLK_INSERT:
        return 0x2D;
    case SDLK_DELETE:
        return 0x2E;
    case SDLK_NUMLOCKCLEAR:
        return 0x90;
    case SDLK_SCROLLLOCK:
        return 0x91;
    default:
        return 0;
    }
}

// The character a key press types that SDL sends no text for.
std::uint64_t control_character(SDL_Keycode k, bool ctrl) {
    if (ctrl && k >= SDLK_a && k <= SDLK_z) return k - SDLK_a + 1;
    switch (k) {
    case SDLK_ESCAPE:
        return 27;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    default:
        return 0;
    }
}

bool letter_or_digit(SDL_Keycode k) {
    return (k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9);
}

std::uint64_t position(int x, int y) {
    return (static_cast<std::uint64_t>(y & 0xFFFF) << 16) | static_cast<std::uint64_t>(x & 0xFFFF);
}

// Latin-1 characters of a UTF-8 text; others have no single-byte key code.
template <class F> void each_latin1(const char *text, F f) {
    const auto *s = reinterpret_cast<const unsigned char *>(text);
    while (*s) {
        if (*s < 0x80) {
            f(*s++);
        } else if ((*s & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80) {
            const unsigned cp = (s[0] & 0x1Fu) << 6 | (s[1] & 0x3Fu);
            if (cp < 256) f(cp);
            s += 2;
        } else {
            ++s;
            while ((*s & 0xC0) == 0x80) ++s;
        }
    }
}

// Asks SDL for the display the environment names: without one SDL may
// quietly choose a driver that draws nowhere, and trying the others only
// costs time and messages.
bool init_display() {
    const char *driver_asked = std::getenv("DISPLAY")           ? "x11"
                               : std::getenv("WAYLAND_DISPLAY") ? "wayland"
                                                                : nullptr;
    if (!driver_asked) return false;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver_asked);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char *driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0))
        return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

class SdlHost final : public Host {
  public:
    // The display, once open, stays open for every window thread to come:
    // opening it again after closing it fails now and then.
    bool register_class() override {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && !init_display()) return false;
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            screen_width_ = mode.w;
            screen_height_ = mode.h;
            refresh_rate_ = mode.refresh_rate;
        }
        return screen_width_ > 0 && screen_height_ > 0;
    }
    void screen_size(int &width, int &height) override {
        width = screen_width_;
        height = screen_height_;
    }
    bool mouse_present() override { return true; }
    int refresh_rate() override { return refresh_rate_; }

    bool create_window(const char *title) override {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && !init_display()) return false;
        if (!wake_type_) wake_type_ = SDL_RegisterEvents(1);
        window_ = SDL_CreateWindow(title, 0, 0, 640, 480, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!window_ || wake_type_ == static_cast<Uint32>(-1)) {
            if (window_) SDL_DestroyWindow(window_);
            window_ = nullptr;
            return false;
        }
        // The pointer is not shown over the picture.
        SDL_ShowCursor(SDL_DISABLE);
        std::lock_guard lock(mutex_);
        window_thread_ = std::this_thread::get_id();
        accepting_ = true;
        return true;
    }

    bool get_message(Message &msg) override {
        for (;;) {
            if (!ready_.empty()) {
                msg = ready_.front();
                ready_.pop_front();
                if (msg.message == WM_PAINT) paint_queued_ = false;
                return true;
            }
            if (quit_) return false;
            if (dirty_known_ && paint_due()) {
                queue_paint();
                continue;
            }
            SDL_Event e;
            const int got =
                dirty_known_ ? SDL_WaitEventTimeout(&e, poll_interval_ms) : SDL_WaitEvent(&e);
            if (got) translate(e);
        }
    }

    bool key_down(std::uint32_t vk) override { return vk < held_.size() && held_[vk]; }
    void post_quit() override { quit_ = true; }

    void destroy_window() override {
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }

    void end_thread() override {
        {
            std::lock_guard lock(mutex_);
            accepting_ = false;
        }
        run_requests();
        picture_ = {};
        destroy_window();
        // The display stays open (see register_class); a later window thread
        // starts afresh otherwise.
        {
            std::lock_guard lock(mutex_);
            wake_pending_ = false;
            dirty_.resize(0, 0);
        }
        quit_ = false;
        paint_queued_ = false;
        dirty_known_ = false;
        paint_black_ = false;
        paint_tiles_.resize(0, 0);
        scale_ = 1;
        ready_.clear();
        held_ = {};
    }

    void set_color(int index, int r, int g, int b) override {
        if (index < 0 || index > 255) return;
        palette_[index] = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b),
                           255};
        palette_changed_ = true;
    }

    void paint() override {
        last_paint_ = Clock::now();
        SDL_Surface *screen = window_ ? SDL_GetWindowSurface(window_) : nullptr;
        if (!screen) {
            paint_tiles_.take_rects(frame_rects_);
            paint_black_ = false;
            return;
        }
        if (paint_black_) {
            paint_black_ = false;
            SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
            const SDL_Rect all = {0, 0, screen->w, screen->h};
            SDL_UpdateWindowSurfaceRects(window_, &all, 1);
        }
        paint_tiles_.take_rects(frame_rects_);
        if (!picture_.pixels || frame_rects_.empty()) return;
        update_colors(*screen->format);
        const SurfaceView surface{static_cast<unsigned char *>(screen->pixels), screen->w,
                                  screen->h, screen->pitch, screen->format->BytesPerPixel};
        // A window that the window manager made smaller shows what fits.
        const int shown_w = std::min(picture_.width, screen->w / scale_);
        const int shown_h = std::min(picture_.height, screen->h / scale_);
        window_rects_.clear();
        for (Rect r : frame_rects_) {
            r.right = std::min(r.right, shown_w);
            r.bottom = std::min(r.bottom, shown_h);
            if (r.right <= r.left || r.bottom <= r.top) continue;
            converter_.convert(picture_, r, scale_, colors_, surface);
            window_rects_.push_back({r.left * scale_, r.top * scale_, (r.right - r.left) * scale_,
                                     (r.bottom - r.top) * scale_});
        }
        if (!window_rects_.empty())
            SDL_UpdateWindowSurfaceRects(window_, window_rects_.data(),
                                         static_cast<int>(window_rects_.size()));
    }

    bool ask_yes_no(const char *text, const char *title) override {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        };
        const SDL_MessageBoxData box = {
            SDL_MESSAGEBOX_WARNING, window_, title, text, 2, buttons, nullptr,
        };
        int answer = 0;
        return SDL_ShowMessageBox(&box, &answer) == 0 && answer == 1;
    }

    [[noreturn]] void exit_process(int status) override {
        std::fflush(stdout);
        _exit(status);
    }

    void post_message(const Message &msg) override {
        std::lock_guard lock(mutex_);
        if (!accepting_) return;
        posted_.push_back(msg);
        wake();
    }

    void show_window(int x, int y, int width, int height, int scale) override {
        call([=, this] {
            if (!window_) return;
            scale_ = std::max(scale, 1);
            SDL_SetWindowMaximumSize(window_, width * scale_, height * scale_);
            SDL_SetWindowSize(window_, width * scale_, height * scale_);
            SDL_SetWindowPosition(window_, x, y);
            SDL_ShowWindow(window_);
            SDL_RaiseWindow(window_);
            whole_window_paint();
        });
    }

    void hide_window() override {
        call([this] {
            if (window_) SDL_HideWindow(window_);
        });
    }

    char *create_bitmap(int width, int height, int bpp, int pitch) override {
        if ((bpp != 8 && bpp != 24) || width < 1 || height < 1 || pitch < 1) return nullptr;
        char *pixels = static_cast<char *>(std::calloc(static_cast<size_t>(pitch), height));
        if (!pixels) return nullptr;
        call([&, this] {
            picture_ = {reinterpret_cast<unsigned char *>(pixels), width, height, pitch, bpp};
            set_color(0, 0, 0, 0);
            paint_tiles_.resize(width, height);
            std::lock_guard lock(mutex_);
            dirty_.resize(width, height);
        });
        pixels_ = pixels;
        return pixels;
    }

    void delete_bitmap() override {
        call([this] {
            picture_ = {};
            paint_tiles_.resize(0, 0);
            std::lock_guard lock(mutex_);
            dirty_.resize(0, 0);
        });
        std::free(pixels_);
        pixels_ = nullptr;
    }

    // The window thread is woken for the first dirty tile only; it looks
    // for more by itself until it has painted them.
    void invalidate(const Rect &r) override {
        std::lock_guard lock(mutex_);
        const bool was_clean = dirty_.empty();
        dirty_.mark(r);
        ++generation_;
        if (was_clean && !dirty_.empty()) wake();
    }

    void show_pixel(int x, int y) override { invalidate({x, y, x + 1, y + 1}); }

    void move_pointer(int x, int y) override {
        call([=, this] {
            if (window_) SDL_WarpMouseInWindow(window_, x * scale_, y * scale_);
        });
    }

  private:
    struct Request {
        std::function<void()> work;
        bool done = false;
    };

    // Runs work on the window thread and waits for it; directly when called
    // there, or when no window thread takes requests.
    void call(const std::function<void()> &work) {
        Request request{work};
        std::unique_lock lock(mutex_);
        if (!accepting_ || std::this_thread::get_id() == window_thread_) {
            lock.unlock();
            work();
            return;
        }
        requests_.push_back(&request);
        wake();
        done_.wait(lock, [&] { return request.done; });
    }

    // With the lock held: one wake-up event for any number of requests.
    void wake() {
        if (!accepting_ || wake_pending_) return;
        wake_pending_ = true;
        SDL_Event e = {};
        e.type = wake_type_;
        SDL_PushEvent(&e);
    }

    void run_requests() {
        std::deque<Request *> requests;
        std::deque<Message> posted;
        {
            std::lock_guard lock(mutex_);
            wake_pending_ = false;
            requests.swap(requests_);
            posted.swap(posted_);
            if (!dirty_.empty()) dirty_known_ = true;
        }
        for (Request *r : requests) {
            r->work();
            std::lock_guard lock(mutex_);
            r->done = true;
        }
        if (!requests.empty()) done_.notify_all();
        ready_.insert(ready_.end(), posted.begin(), posted.end());
    }

    // Whether the dirty tiles are to be painted now: the last paint is a
    // paint_interval ago, or nothing was drawn since the last look. If so
    // they move to the tiles that the next paint shows.
    bool paint_due() {
        std::lock_guard lock(mutex_);
        if (dirty_.empty()) {
            dirty_known_ = false;
            return false;
        }
        const bool idle = generation_ == seen_generation_;
        seen_generation_ = generation_;
        if (!idle && Clock::now() - last_paint_ < paint_interval) return false;
        paint_tiles_.take(dirty_);
        dirty_known_ = false;
        return true;
    }

    void queue_paint() {
        if (paint_queued_) return;
        ready_.push_back({WM_PAINT, 0, 0});
        paint_queued_ = true;
    }

    void whole_window_paint() {
        if (!window_) return;
        if (picture_.pixels)
            paint_tiles_.mark_all();
        else
            paint_black_ = true;
        queue_paint();
    }

    // The surface's value of every colour; the colour levels of a 24-bit
    // picture change only with the surface's format.
    void update_colors(const SDL_PixelFormat &format) {
        if (format.format != colors_format_) {
            colors_format_ = format.format;
            for (int v = 0; v < 256; ++v) {
                const auto level = static_cast<Uint8>(v);
                colors_.red[v] = SDL_MapRGB(&format, level, 0, 0);
                colors_.green[v] = SDL_MapRGB(&format, 0, level, 0);
                colors_.blue[v] = SDL_MapRGB(&format, 0, 0, level);
            }
            palette_changed_ = true;
        }
        if (!palette_changed_) return;
        palette_changed_ = false;
        for (int i = 0; i < 256; ++i)
            colors_.index[i] = SDL_MapRGB(&format, palette_[i].r, palette_[i].g, palette_[i].b);
    }

    void key_event(const SDL_KeyboardEvent &k, bool down) {
        const SDL_Keycode sym = k.keysym.sym;
        const std::uint32_t vk = virtual_key(sym);
        if (vk) held_[vk] = down;
        held_[VK_SHIFT] = (k.keysym.mod & KMOD_SHIFT) != 0;
        held_[VK_CONTROL] = (k.keysym.mod & KMOD_CTRL) != 0;
        held_[VK_MENU] = (k.keysym.mod & KMOD_ALT) != 0;
        if (!down) return;
        const bool alt = held_[VK_MENU], ctrl = held_[VK_CONTROL];
        if (vk) ready_.push_back({alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, 0});
        if (alt) {
            if (letter_or_digit(sym))
                ready_.push_back({WM_SYSCHAR, static_cast<std::uint64_t>(sym), 0});
        } else if (const std::uint64_t c = control_character(sym, ctrl)) {
            ready_.push_back({WM_CHAR, c, 0});
        }
    }

    void button_event(const SDL_MouseButtonEvent &b, bool down) {
        std::uint32_t msg;
        switch (b.button) {
        case SDL_BUTTON_LEFT:
            msg = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
            break;
        case SDL_BUTTON_RIGHT:
            msg = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
            break;
        case SDL_BUTTON_MIDDLE:
            msg = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
            break;
        default:
            return;
        }
        ready_.push_back({msg, 0, position(b.x / scale_, b.y / scale_)});
    }

    void translate(const SDL_Event &e) {
        if (e.type == wake_type_) {
            run_requests();
            return;
        }
        switch (e.type) {
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                ready_.push_back({WM_CLOSE, 0, 0});
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                whole_window_paint();
                break;
            default:
                break;
            }
            break;
        case SDL_KEYDOWN:
            key_event(e.key, true);
            break;
        case SDL_KEYUP:
            key_event(e.key, false);
            break;
        case SDL_TEXTINPUT:
            if (held_[VK_MENU] || held_[VK_CONTROL]) break;
            each_latin1(e.text.text, [this](unsigned c) { ready_.push_back({WM_CHAR, c, 0}); });
            break;
        case SDL_MOUSEMOTION:
            ready_.push_back({WM_MOUSEMOVE, 0, position(e.motion.x / scale_, e.motion.y / scale_)});
            break;
        case SDL_MOUSEBUTTONDOWN:
            button_event(e.button, true);
            break;
        case SDL_MOUSEBUTTONUP:
            button_event(e.button, false);
            break;
        case SDL_MOUSEWHEEL: {
            int x, y;
            SDL_GetMouseState(&x, &y);
            const auto step =
                static_cast<std::uint16_t>(static_cast<std::int16_t>(e.wheel.y * 120));
            ready_.push_back({WM_MOUSEWHEEL, static_cast<std::uint64_t>(step) << 16,
                              position(x / scale_, y / scale_)});
            break;
        }
        default:
            break;
        }
    }

    // Set by register_class, read by the program thread afterwards.
    int screen_width_ = 0, screen_height_ = 0, refresh_rate_ = 0;

    // Window thread only.
    SDL_Window *window_ = nullptr;
    PictureView picture_;
    int scale_ = 1;
    Uint32 wake_type_ = 0;
    std::deque<Message> ready_;
    std::array<bool, 256> held_{};
    bool paint_queued_ = false;
    bool quit_ = false;
    bool dirty_known_ = false; // dirty_ has tiles that no paint has taken yet
    bool paint_black_ = false; // the window has no picture to show
    DirtyTiles paint_tiles_;   // for the next paint
    Clock::time_point last_paint_{};
    long seen_generation_ = 0;
    std::array<SDL_Color, 256> palette_{};
    bool palette_changed_ = true;
    Uint32 colors_format_ = SDL_PIXELFORMAT_UNKNOWN;
    SurfaceColors colors_;
    PictureConverter converter_;
    std::vector<Rect> frame_rects_;
    std::vector<SDL_Rect> window_rects_;

    // Program thread only: the memory of the current bitmap.
    char *pixels_ = nullptr;

    // Shared, under mutex_.
    std::mutex mutex_;
    std::condition_variable done_;
    bool accepting_ = false;
    std::thread::id window_thread_;
    bool wake_pending_ = false;
    std::deque<Request *> requests_;
    std::deque<Message> posted_;
    DirtyTiles dirty_;
    long generation_ = 0; // counts the rectangles reported
};

} // namespace

// Never destroyed: the driver is closed at exit, possibly after the
// destructors of statics made later than its own registration have run.
Host &sdl_host() {
    static SdlHost *const host = new SdlHost;
    return *host;
}

} // namespace rir::win
