/*
 * What the window video driver and the input layer share: the window
 * message numbers and virtual-key codes that the key tables are written in,
 * the window event queue that the window thread fills and the program
 * thread drains under one lock, and the few driver entry points the input
 * layer calls. Internal to the library.
 */
#ifndef RIR_W32_H
#define RIR_W32_H

#include "rirdriver.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace rir::win {

inline constexpr std::uint32_t WM_DESTROY = 2, WM_PAINT = 15, WM_CLOSE = 16, WM_GETMINMAXINFO = 36,
                               WM_KEYDOWN = 256, WM_KEYUP = 257, WM_CHAR = 258, WM_SYSKEYDOWN = 260,
                               WM_SYSKEYUP = 261, WM_SYSCHAR = 262, WM_COMMAND = 273,
                               WM_MOUSEMOVE = 512, WM_LBUTTONDOWN = 513, WM_LBUTTONUP = 514,
                               WM_RBUTTONDOWN = 516, WM_RBUTTONUP = 517, WM_MBUTTONDOWN = 519,
                               WM_MBUTTONUP = 520, WM_MOUSEWHEEL = 522;

inline constexpr std::uint32_t VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
                               VK_CONTROL = 0x11, VK_MENU = 0x12, VK_CAPITAL = 0x14,
                               VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
                               VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
                               VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
                               VK_F1 = 0x70, VK_F12 = 0x7B, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91;

// Keyboard state byte: which keys are held down.
inline constexpr int KB_SHIFT = 3, KB_CTRL = 4, KB_ALT = 8, KB_SCROLLOCK = 16, KB_NUMLOCK = 32,
                     KB_CAPSLOCK = 64, KB_INSERT = 128;

} // namespace rir::win

struct W32Event {
    std::uint32_t uMsg;
    std::uint64_t wParam;
    std::uint64_t lParam;
    std::uint32_t kbstat;
};

// The window event queue. The length is also read without the lock, to see
// whether there is anything to take; the signal wakes a waiting key read.
extern W32Event *_W32EventQueue;
extern int _W32EventQueueSize;
extern int _W32EventQueueRead;
extern int _W32EventQueueWrite;
extern std::atomic<int> _W32EventQueueLength;
extern std::mutex _csEventQueue;
extern std::condition_variable _W32EventQueueSignal;

void EnqueueW32Event(std::uint32_t message, std::uint64_t wParam, std::uint64_t lParam,
                     std::uint32_t kbstat);

namespace rir::win {

// The window driver is installed and its window thread runs: key presses
// can arrive in the queue.
bool window_input_active();
bool mouse_present();
void move_pointer(int x, int y); // client coordinates
void invalidate(int left, int top, int right, int bottom);
void show_pixel(int x, int y);

// The key code of a key message, 0 for none (the tables of w32keys.cpp).
std::uint16_t extended_key_code(std::uint32_t vk, int kbstat);
std::uint16_t alt_char_code(std::uint64_t ch);

} // namespace rir::win

#endif
