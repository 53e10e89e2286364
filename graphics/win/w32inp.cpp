/*
 * Keyboard and event input: the program thread drains the window event
 * queue, turns its records into input events (key codes through the tables
 * of w32keys.cpp, mouse positions and buttons) and keeps them in the mouse
 * record's own queue, from which the key read and the event wait take them.
 *
 * A wait sleeps on the window queue's signal for at most 10 ms at a time, so
 * a key press ends it as soon as the window thread has queued it rather
 * than at the end of the sleep.
 *
 * Keys typed ahead are kept for the program's next key call: both queues
 * are emptied when a mode is set (the notification is in place from the
 * start, not only once input was first started), never at a key read, so
 * a key pressed during an opening animation or while a picture is drawn
 * is not lost.
 *
 * Without a window (no graphics mode, or a driver that has none) key reads
 * go to headless_keys.cpp instead.
 */
#include "headless_keys.h"
#include "w32.h"

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <new>
#include <thread>

using namespace rir::win;

namespace {

void mode_changed();

constexpr _GR_mouseInfo initial_mouse_info() {
    _GR_mouseInfo m{};
    m.modechange = mode_changed;
    return m;
}

} // namespace

struct _GR_mouseInfo _GrMouseInfo = initial_mouse_info();

namespace {

constexpr int key_pool_size = 16;

int kbd_enabled = 1;
int mou_enabled = 1;
int kbd_hitcount;
int kbd_lastmod;
int mou_buttons;
long evt_lasttime;
GrKeyType _keysw32pool[key_pool_size];
int _nkeysw32pool;
int getch_lookahead = -1;
// A key that ungetch pushed back, read before any other.
int pushed_back_key = -1;

// conio's keys come from the terminal while no graphics mode is set (before
// initgraph, after closegraph or restorecrtmode), as DOS's text screen took
// them from the keyboard; a hidden window has none to give.
bool text_screen() {
    const GrVideoMode *mode = _GrDriverInfo.current_mode;
    return !mode || !mode->extinfo || mode->extinfo->mode == GR_frameText;
}
GrKeyType last_key_pressed;

long now() {
    using namespace std::chrono;
    return static_cast<long>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Waits until the window thread queues something, at most `ms`.
void wait_for_window_event(int ms) {
    std::unique_lock lock(_csEventQueue);
    _W32EventQueueSignal.wait_for(lock, std::chrono::milliseconds(ms),
                                  [] { return _W32EventQueueLength > 0; });
}

template <class T> void reallocate(T *&queue, int &size, int n) {
    if (n == size) return;
    delete[] queue;
    queue = new (std::nothrow) T[n];
    size = queue ? n : 0;
}

bool queues_ready;

// Gives both queues n places and empties them, with the keys waiting.
void empty_queues(int n) {
    _GR_mouseInfo &m = _GrMouseInfo;
    reallocate(m.queue, m.qsize, n);
    m.qlength = m.qread = m.qwrite = 0;
    {
        std::lock_guard lock(_csEventQueue);
        reallocate(_W32EventQueue, _W32EventQueueSize, n);
        _W32EventQueueRead = _W32EventQueueWrite = 0;
        _W32EventQueueLength = 0;
    }
    kbd_hitcount = 0;
    _nkeysw32pool = 0;
    queues_ready = true;
}

struct Point {
    int x, y;
};

// The pointer to `at`, or to the middle of the screen without it, when
// there is a mouse. One move only: the window reports each move back, and
// the report of a move to the middle could come after a later one.
void set_up_pointer(const Point *at = nullptr) {
    _GR_mouseInfo &m = _GrMouseInfo;
    if (!rir::win::mouse_present()) return;
    m.spmult = m.spdiv = 1;
    m.thresh = 64;
    m.accel = 1;
    m.xmin = m.ymin = 0;
    m.xmax = _GrContextInfo.screen.gc_xmax;
    m.ymax = _GrContextInfo.screen.gc_ymax;
    m.xpos = at ? at->x : m.xmax / 2;
    m.ypos = at ? at->y : m.ymax / 2;
    rir::win::move_pointer(m.xpos, m.ypos);
    m.msstatus = 2;
    mou_buttons = 0;
}

// Before the new mode's screen is in place: what was typed for the old
// one goes, and the pointer is set up for the new one at the next read.
void mode_changed() {
    if (_GrMouseInfo.msstatus > 1) _GrMouseInfo.msstatus = 1;
    empty_queues(_GrMouseInfo.qsize ? _GrMouseInfo.qsize : 128);
}

void record(GrEvent ev) {
    _GR_mouseInfo &m = _GrMouseInfo;
    ev.delta_time = static_cast<int>(now() - evt_lasttime);
    evt_lasttime = now();
    if (m.qsize == 0) return;
    if (m.qlength == m.qsize) {
        // The oldest event is lost; a key press among them no longer waits.
        if (m.queue[m.qread].kind & GR_M_KEYPRESS) --kbd_hitcount;
        m.qread = (m.qread + 1) % m.qsize;
        --m.qlength;
    }
    m.queue[m.qwrite] = ev;
    m.qwrite = (m.qwrite + 1) % m.qsize;
    ++m.qlength;
    if (ev.kind & GR_M_KEYPRESS) ++kbd_hitcount;
}

bool take(GrEvent &ev) {
    _GR_mouseInfo &m = _GrMouseInfo;
    if (m.qlength == 0) return false;
    ev = m.queue[m.qread];
    m.qread = (m.qread + 1) % m.qsize;
    --m.qlength;
    if (ev.kind & GR_M_KEYPRESS) --kbd_hitcount;
    return true;
}

int moved_bit() {
    return _GrMouseInfo.moved ? GR_M_MOTION : 0;
}

void set_position(std::uint64_t lparam) {
    _GrMouseInfo.xpos = static_cast<std::int16_t>(lparam & 0xFFFF);
    _GrMouseInfo.ypos = static_cast<std::int16_t>((lparam >> 16) & 0xFFFF);
}

struct ButtonMessage {
    std::uint32_t message;
    int button;
    bool press;
    int kind;
};

constexpr ButtonMessage button_messages[] = {
    {WM_LBUTTONDOWN, 1, true, GR_M_LEFT_DOWN},   {WM_LBUTTONUP, 1, false, GR_M_LEFT_UP},
    {WM_RBUTTONDOWN, 2, true, GR_M_RIGHT_DOWN},  {WM_RBUTTONUP, 2, false, GR_M_RIGHT_UP},
    {WM_MBUTTONDOWN, 4, true, GR_M_MIDDLE_DOWN}, {WM_MBUTTONUP, 4, false, GR_M_MIDDLE_UP},
};

GrEvent event_of(int kind, int key, int state) {
    const _GR_mouseInfo &m = _GrMouseInfo;
    return {kind, m.xpos, m.ypos, 0, key, state, 0};
}

// The event of one window record; false when it makes none.
bool translate(const W32Event &w, GrEvent &ev) {
    _GR_mouseInfo &m = _GrMouseInfo;
    const int state = static_cast<int>(w.kbstat);
    int key = 0;
    switch (w.uMsg) {
    case WM_MOUSEMOVE:
        m.moved = 1;
        set_position(w.lParam);
        kbd_lastmod = state;
        return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        key = extended_key_code(static_cast<std::uint32_t>(w.wParam), state);
        break;
    case WM_CHAR:
        key = static_cast<int>(w.wParam & 0xFFFF);
        break;
    case WM_SYSCHAR:
        key = alt_char_code(w.wParam);
        break;
    case WM_COMMAND:
        ev = event_of(GR_COMMAND | moved_bit(), static_cast<int>(w.wParam), state);
        return true;
    case WM_MOUSEWHEEL: {
        set_position(w.lParam);
        const bool up = static_cast<std::int16_t>((w.wParam >> 16) & 0xFFFF) > 0;
        const int button = up ? 8 : 16;
        mou_buttons ^= button;
        const bool pressed = mou_buttons & button;
        const int kind =
            up ? (pressed ? GR_M_P4_DOWN : GR_M_P4_UP) : (pressed ? GR_M_P5_DOWN : GR_M_P5_UP);
        ev = event_of(kind | moved_bit(), 0, state);
        ev.buttons = mou_buttons;
        m.moved = 0;
        return true;
    }
    default:
        for (const ButtonMessage &b : button_messages) {
            if (b.message != w.uMsg) continue;
            set_position(w.lParam);
            const int before = mou_buttons;
            mou_buttons = b.press ? mou_buttons | b.button : mou_buttons & ~b.button;
            ev = event_of(moved_bit() | (before != mou_buttons ? b.kind : 0), 0, state);
            ev.buttons = mou_buttons;
            m.moved = 0;
            return true;
        }
        return false;
    }
    if (key == 0) return false;
    ev = event_of(GR_M_KEYPRESS | moved_bit(), key, state);
    kbd_lastmod = state;
    return true;
}

bool take_window_record(W32Event &w) {
    std::lock_guard lock(_csEventQueue);
    if (_W32EventQueueLength == 0) return false;
    w = _W32EventQueue[_W32EventQueueRead];
    if (++_W32EventQueueRead == _W32EventQueueSize) _W32EventQueueRead = 0;
    --_W32EventQueueLength;
    return true;
}

// Empties the queues and sets up the pointer, at pointer_at when given.
void start_input(int queue_size, const Point *pointer_at) {
    _GR_mouseInfo &m = _GrMouseInfo;
    if (m.msstatus > 1) m.msstatus = 1;
    empty_queues(std::clamp(queue_size, 4, 256));
    set_up_pointer(pointer_at);
    kbd_enabled = 1;
    mou_enabled = 1;
    evt_lasttime = now();
    m.modechange = mode_changed;
}

} // namespace

extern "C" {

void GrMouseInitN(int queue_size);
void GrMouseEventEnable(int kbd_enable, int mouse_enable);

void _GrUpdateInputs(void) {
    W32Event w;
    while (take_window_record(w)) {
        GrEvent ev;
        if (!translate(w, ev)) continue;
        if (ev.kind & GR_M_KEYPRESS) last_key_pressed = static_cast<GrKeyType>(ev.key);
        if (!kbd_enabled && (ev.kind & GR_M_KEYPRESS)) {
            if (_nkeysw32pool < key_pool_size) _keysw32pool[_nkeysw32pool++] = ev.key;
            if (_W32EventQueueLength == 0) return;
            continue;
        }
        record(ev);
    }
}

void GrMouseInitN(int queue_size) {
    start_input(queue_size, nullptr);
}

void GrMouseEventEnable(int kbd_enable, int mouse_enable) {
    kbd_enabled = kbd_enable;
    mou_enabled = mouse_enable;
}

void GrMouseGetEventT(int flags, GrEvent *event, long timeout) {
    _GR_mouseInfo &m = _GrMouseInfo;
    // Without a mouse the state stays 0: started queues are not started again.
    if (m.msstatus == 0 && !queues_ready) GrMouseInitN(128);
    long t = std::max(timeout, 1L);
    for (;;) {
        _GrUpdateInputs();
        GrEvent ev;
        while (take(ev)) {
            if (ev.kind & flags) {
                *event = ev;
                return;
            }
        }
        if ((flags & GR_M_NOWAIT) || t == 0 || (m.moved && (flags & GR_M_MOTION))) break;
        wait_for_window_event(10);
        t = std::max(t - 10, 0L);
    }
    *event = {m.moved ? GR_M_MOTION : 0, m.xpos, m.ypos, mou_buttons, 0, kbd_lastmod, -1};
    if (m.moved) {
        event->delta_time = static_cast<int>(now() - evt_lasttime);
        evt_lasttime = now();
    }
    m.moved = 0;
}

} // extern "C"

namespace {

// Starts input at the first key call; after a mode set only the pointer
// is set up again, since the mode set has emptied the queues already. The
// pointer goes to pointer_at when given, else to the middle.
void initialise_if_needed(const Point *pointer_at = nullptr) {
    if (_GrMouseInfo.msstatus > 1) return;
    if (queues_ready)
        set_up_pointer(pointer_at);
    else
        start_input(128, pointer_at);
    GrMouseEventEnable(1, 0);
}

} // namespace

extern "C" {

int _GrIsKbdEnabled(void) {
    return kbd_enabled;
}

int _GrKeyPressed(void) {
    _GrUpdateInputs();
    const int waiting = kbd_enabled ? kbd_hitcount > 0 : _nkeysw32pool > 0;
    // A program that polls for a key should not keep a processor busy.
    if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return waiting;
}

int _GrKeyStat(void) {
    _GrUpdateInputs();
    return kbd_lastmod;
}

GrKeyType GrKeyRead(void) {
    if (_GrScreenSyncHook) _GrScreenSyncHook();
    if (!window_input_active()) return last_key_pressed = rir::win::headless_key_read();
    if (!kbd_enabled) {
        while (_nkeysw32pool == 0) {
            _GrUpdateInputs();
            if (_nkeysw32pool == 0) wait_for_window_event(10);
        }
        const GrKeyType key = _keysw32pool[0];
        std::copy(_keysw32pool + 1, _keysw32pool + _nkeysw32pool, _keysw32pool);
        --_nkeysw32pool;
        return key;
    }
    initialise_if_needed();
    GrEvent ev;
    do GrMouseGetEventT(0x7EFF, &ev, -1);
    while (!(ev.kind & GR_M_KEYPRESS));
    return static_cast<GrKeyType>(ev.key);
}

int GrKeyPressed(void) {
    if (_GrScreenSyncHook) _GrScreenSyncHook();
    if (!window_input_active()) return rir::win::headless_key_waiting();
    initialise_if_needed();
    return _GrKeyPressed();
}

GrKeyType _GrLastKeyPressed(void) {
    if (window_input_active()) {
        initialise_if_needed();
        _GrUpdateInputs();
    }
    return last_key_pressed;
}

int _GrMousePointer(int *x, int *y, int *buttons) {
    if (!window_input_active() || !mouse_present()) return 0;
    initialise_if_needed();
    _GrUpdateInputs();
    *x = _GrMouseInfo.xpos;
    *y = _GrMouseInfo.ypos;
    *buttons = mou_buttons;
    return 1;
}

void _GrMouseMoveTo(int x, int y) {
    if (!window_input_active() || !mouse_present()) return;
    // Input set up later would put the pointer in the middle over this one.
    if (_GrMouseInfo.msstatus <= 1) {
        const Point at = {x, y};
        initialise_if_needed(&at);
        return;
    }
    _GrMouseInfo.xpos = x;
    _GrMouseInfo.ypos = y;
    move_pointer(x, y);
}

int GrKeyStat(void) {
    return window_input_active() ? _GrKeyStat() : 0;
}

// The scan code that getch keeps after the 0 of an extended key is a key
// waiting too.
int kbhit(void) {
    if (pushed_back_key >= 0 || getch_lookahead >= 0) return 1;
    return text_screen() ? rir::win::terminal_key_waiting() : GrKeyPressed();
}

int getch(void) {
    if (pushed_back_key >= 0) {
        const int c = pushed_back_key;
        pushed_back_key = -1;
        return c;
    }
    if (getch_lookahead >= 0) {
        const int c = getch_lookahead;
        getch_lookahead = -1;
        return c;
    }
    int key;
    if (text_screen()) {
        // What was written is on the terminal before the wait, as on DOS.
        std::fflush(stdout);
        key = rir::win::terminal_key_read();
        if (key < 0) return EOF;
    } else {
        key = GrKeyRead();
    }
    if (key > 255) {
        getch_lookahead = key & 0xFF;
        return 0;
    }
    return key;
}

int ungetch(int ch) {
    if (pushed_back_key >= 0 || ch == EOF) return EOF;
    pushed_back_key = ch & 0xFF;
    return pushed_back_key;
}

} // extern "C"
