/*
 * The window video driver "win32": the screen is a window of its own thread,
 * the frame is the pixel memory of an 8-bit bitmap with a 256-entry colour
 * table (or of a 24-bit one) that the window frame drivers write, and the
 * window thread copies what they report as changed into the window. Key and
 * mouse messages of the window become records of the window event queue,
 * which the input layer drains on the program thread.
 *
 * The platform itself (window, bitmap, painting, the Yes/No box) is the
 * host's (host/host.h). Two threads meet here: the event queue is under
 * _csEventQueue; the start and stop hand-offs and the palette hand-off go
 * through atomic flags; the bitmap pixels are written by the program thread
 * and read by the window thread without a lock, so a paint may show a
 * picture half drawn, which the paint that the drawing asks for corrects.
 */
#include "w32.h"
#include "host/host.h"
#include "modeext.h"
#include "sundry.h"

#include "driverinfo.h"

#include <chrono>
#include <climits>
#include <cstring>
#include <thread>

using namespace rir::win;

W32Event *_W32EventQueue = nullptr;
int _W32EventQueueSize = 0;
int _W32EventQueueRead = 0;
int _W32EventQueueWrite = 0;
std::atomic<int> _W32EventQueueLength{0};
std::mutex _csEventQueue;
std::condition_variable _W32EventQueueSignal;

namespace {

constexpr int color_pending = 1 << 24;

std::atomic<bool> hRIRWnd{false}; // the window exists
std::thread windowThread;
std::atomic<bool> isWindowThreadRunning{false};
std::atomic<bool> isMainWaitingTermination{false};
// Set when the window thread is over, also when it could not make its
// window, so that init does not wait for a window that never comes.
std::atomic<bool> windowThreadEnded{false};
int maxScreenWidth, maxScreenHeight;
std::atomic<int> maxWindowWidth{0}, maxWindowHeight{0};
std::atomic<bool> isColorModified{false};
// Per palette entry: red, green and blue in the low 24 bits, and the
// pending flag; one word, so that the window thread takes an entry whole.
std::atomic<int> modifiedColors[256];
bool inited;

void sleep_1ms() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int convertwin32keystate() {
    Host &h = window_host();
    int state = 0;
    if (h.key_down(VK_SHIFT)) state |= KB_SHIFT;
    if (h.key_down(VK_CONTROL)) state |= KB_CTRL;
    if (h.key_down(VK_MENU)) state |= KB_ALT;
    if (h.key_down(VK_SCROLL)) state |= KB_SCROLLOCK;
    if (h.key_down(VK_NUMLOCK)) state |= KB_NUMLOCK;
    if (h.key_down(VK_CAPITAL)) state |= KB_CAPSLOCK;
    if (h.key_down(VK_INSERT)) state |= KB_INSERT;
    return state;
}

void WndProc(const Message &m);

void destroy_window() {
    window_host().destroy_window();
    hRIRWnd = false;
    WndProc({WM_DESTROY, 0, 0});
}

void apply_palette() {
    if (!isColorModified.exchange(false)) return;
    Host &h = window_host();
    for (int i = 0; i < 256; ++i) {
        const int v = modifiedColors[i].fetch_and(~color_pending);
        if (v & color_pending) h.set_color(i, (v >> 16) & 255, (v >> 8) & 255, v & 255);
    }
}

// Closing by the driver goes ahead; closing by the user ends the program,
// once confirmed.
void close_window() {
    if (isMainWaitingTermination) {
        destroy_window();
        return;
    }
    Host &h = window_host();
    if (!h.ask_yes_no("This will abort the program\nare you sure?", "Abort")) return;
    // The program thread may be saving the picture: let it finish, so that
    // neither a new file nor a half-written old one is left behind.
    replace_file_hold();
    destroy_window();
    isWindowThreadRunning = false;
    h.exit_process(1);
}

bool is_alt_char(std::uint64_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void WndProc(const Message &m) {
    Host &h = window_host();
    switch (m.message) {
    case WM_PAINT:
        apply_palette();
        h.paint();
        break;
    case WM_CLOSE:
        close_window();
        break;
    case WM_DESTROY:
        h.post_quit();
        break;
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        EnqueueW32Event(m.message, m.wparam, m.lparam, convertwin32keystate());
        break;
    case WM_SYSCHAR: {
        const int state = convertwin32keystate();
        if ((state & KB_ALT) && is_alt_char(m.wparam))
            EnqueueW32Event(m.message, m.wparam, m.lparam, state);
        break;
    }
    case WM_MOUSEWHEEL: {
        // Read back as the press and the release of a wheel button.
        const int state = convertwin32keystate();
        EnqueueW32Event(m.message, m.wparam, m.lparam, state);
        EnqueueW32Event(m.message, m.wparam, m.lparam, state);
        break;
    }
    default:
        break;
    }
}

void WndThread() {
    Host &h = window_host();
    if (h.create_window("RIR")) {
        hRIRWnd = true;
        isWindowThreadRunning = true;
        Message m;
        while (h.get_message(m)) WndProc(m);
        isWindowThreadRunning = false;
    }
    h.end_thread();
    windowThreadEnded = true;
}

void setbank_dummy(int) {}

void loadcolor(int index, int r, int g, int b) {
    if (index < 0 || index > 255) return;
    modifiedColors[index] = color_pending | (r & 255) << 16 | (g & 255) << 8 | (b & 255);
    isColorModified = true;
    invalidate(0, 0, maxWindowWidth, maxWindowHeight);
}

int setup(GrVideoMode *md, int);

GrVideoModeExt rirwinext8 =
    rir::mode_ext(GR_frameWIN32_8, {8, 8, 8}, {0, 8, 16}, 0, setup, setbank_dummy, loadcolor);
GrVideoModeExt rirwinext24 =
    rir::mode_ext(GR_frameWIN32_24, {8, 8, 8}, {16, 8, 0}, 0, setup, setbank_dummy);
GrVideoModeExt grtextext = rir::mode_ext(GR_frameText, {0, 0, 0}, {0, 0, 0}, 0, setup);

constexpr int custom_entry = 21;

GrVideoMode modes[] = {
    {1, 8, 80, 25, 0, 80, 1, &grtextext},          {1, 8, 320, 240, 0, 320, 0, &rirwinext8},
    {1, 8, 640, 480, 0, 640, 0, &rirwinext8},      {1, 8, 800, 600, 0, 800, 0, &rirwinext8},
    {1, 8, 1024, 768, 0, 1024, 0, &rirwinext8},    {1, 8, 1280, 1024, 0, 1280, 0, &rirwinext8},
    {1, 8, 1600, 1200, 0, 1600, 0, &rirwinext8},   {1, 8, 1440, 900, 0, 1440, 0, &rirwinext8},
    {1, 8, 1680, 1050, 0, 1680, 0, &rirwinext8},   {1, 8, 1920, 1200, 0, 1920, 0, &rirwinext8},
    {1, 8, 2560, 1600, 0, 2560, 0, &rirwinext8},   {1, 24, 320, 240, 0, 960, 0, &rirwinext24},
    {1, 24, 640, 480, 0, 1920, 0, &rirwinext24},   {1, 24, 800, 600, 0, 2400, 0, &rirwinext24},
    {1, 24, 1024, 768, 0, 3072, 0, &rirwinext24},  {1, 24, 1280, 1024, 0, 3840, 0, &rirwinext24},
    {1, 24, 1600, 1200, 0, 4800, 0, &rirwinext24}, {1, 24, 1440, 900, 0, 4320, 0, &rirwinext24},
    {1, 24, 1680, 1050, 0, 5040, 0, &rirwinext24}, {1, 24, 1920, 1200, 0, 5760, 0, &rirwinext24},
    {1, 24, 2560, 1600, 0, 7680, 0, &rirwinext24}, {0, 0, 9999, 9999, 0, 0, 0, nullptr},
};

// How many window pixels a side of a picture pixel takes: the driver
// setting's scale, else 1 unless the screen is at least 2.5 times the
// picture both ways, and then as much as keeps the window within 60 % of
// the screen, at most 4. Either way the window fits on the screen.
int window_scale(int width, int height) {
    auto fits = [&](int n, int percent) {
        return 100LL * width * n <= 1LL * percent * maxScreenWidth &&
               100LL * height * n <= 1LL * percent * maxScreenHeight;
    };
    int n = rir::window_scale_setting;
    if (n == 0) {
        n = 1;
        if (fits(1, 40))
            while (n < rir::max_window_scale && fits(n + 1, 60)) ++n;
    }
    while (n > 1 && !fits(n, 100)) --n;
    return n;
}

int setup(GrVideoMode *md, int) {
    Host &h = window_host();
    if (md->extinfo->mode == GR_frameText) {
        if (hRIRWnd) h.hide_window();
        return 1;
    }
    // Every graphics set-up starts black, whatever the no-clear flag says.
    const bool whole_screen = md->width == maxScreenWidth && md->height == maxScreenHeight;
    const int margin = whole_screen ? 0 : 50;
    maxWindowWidth = md->width;
    maxWindowHeight = md->height;
    h.show_window(margin, margin, md->width, md->height, window_scale(md->width, md->height));

    rirwinext8.frame = rirwinext24.frame = nullptr;
    h.delete_bitmap();
    char *pixels = h.create_bitmap(md->width, md->height, md->bpp, md->lineoffset);
    if (!pixels) return 0;
    std::memset(pixels, 0, static_cast<size_t>(md->lineoffset) * md->height);
    md->extinfo->frame = pixels;
    h.invalidate({0, 0, md->width, md->height});
    return 1;
}

int round_up_4(long long n) {
    return static_cast<int>((n + 3) / 4 * 4);
}

GrVideoMode *w32_selectmode(GrVideoDriver *drv, int w, int h, int bpp, int txt, unsigned int *ep) {
    if (txt) return _gr_selectmode(drv, w, h, bpp, txt, ep);
    for (int i = 1; i < custom_entry; ++i)
        if (modes[i].present && modes[i].width == w && modes[i].height == h)
            return _gr_selectmode(drv, w, h, bpp, txt, ep);
    if (w >= 1 && h >= 1 && w <= maxScreenWidth && h <= maxScreenHeight) {
        GrVideoMode &md = modes[custom_entry];
        md.present = 1;
        md.width = static_cast<short>(w);
        md.height = static_cast<short>(h);
        if (bpp <= 8) {
            md.bpp = 8;
            md.extinfo = &rirwinext8;
            md.lineoffset = round_up_4(w);
        } else {
            md.bpp = 24;
            md.extinfo = &rirwinext24;
            md.lineoffset = round_up_4(3LL * w);
        }
    }
    return _gr_selectmode(drv, w, h, bpp, txt, ep);
}

int detect() {
    if (inited) return 1;
    if (!window_host().register_class()) return 0;
    inited = true;
    return 1;
}

int init(const char *) {
    if (!detect()) return 0;
    window_host().screen_size(maxScreenWidth, maxScreenHeight);
    for (int i = 1; i <= custom_entry; ++i)
        if (modes[i].width > maxScreenWidth || modes[i].height > maxScreenHeight)
            modes[i].present = 0;
    windowThreadEnded = false;
    windowThread = std::thread(WndThread);
    while (!isWindowThreadRunning && !windowThreadEnded) sleep_1ms();
    if (isWindowThreadRunning) return 1;
    windowThread.join();
    return 0;
}

void reset() {
    // The process may be ending from the window thread itself (the close
    // confirmation); that thread cannot wait for itself.
    if (!windowThread.joinable() || std::this_thread::get_id() == windowThread.get_id()) return;
    Host &h = window_host();
    isMainWaitingTermination = true;
    h.post_message({WM_CLOSE, 0, 0});
    while (isWindowThreadRunning) sleep_1ms();
    windowThread.join();
    isMainWaitingTermination = false;
    rirwinext8.frame = rirwinext24.frame = nullptr;
    h.delete_bitmap();
}

} // namespace

GrVideoDriver _GrVideoDriverWIN32 = {
    .name = "win32",
    .adapter_type = 6,
    .parent_driver = nullptr,
    .modes = modes,
    .mode_count = static_cast<int>(sizeof modes / sizeof modes[0]),
    .detect = detect,
    .init = init,
    .reset = reset,
    .select_mode = w32_selectmode,
    .driver_flags = 1,
};

void EnqueueW32Event(std::uint32_t message, std::uint64_t wParam, std::uint64_t lParam,
                     std::uint32_t kbstat) {
    {
        std::lock_guard lock(_csEventQueue);
        if (!_W32EventQueue || _W32EventQueueSize == 0) return;
        _W32EventQueue[_W32EventQueueWrite] = {message, wParam, lParam, kbstat};
        if (++_W32EventQueueWrite == _W32EventQueueSize) _W32EventQueueWrite = 0;
        if (++_W32EventQueueLength > _W32EventQueueSize) {
            _W32EventQueueLength = _W32EventQueueSize;
            if (++_W32EventQueueRead == _W32EventQueueSize) _W32EventQueueRead = 0;
        }
    }
    _W32EventQueueSignal.notify_all();
}

namespace rir::win {

bool window_input_active() {
    return _GrDriverInfo.video_driver == &_GrVideoDriverWIN32 && isWindowThreadRunning;
}

bool mouse_present() {
    return window_host().mouse_present();
}

void move_pointer(int x, int y) {
    window_host().move_pointer(x, y);
}

void invalidate(int left, int top, int right, int bottom) {
    window_host().invalidate({left, top, right, bottom});
}

void show_pixel(int x, int y) {
    window_host().show_pixel(x, y);
}

} // namespace rir::win
