/*
 * The platform under the window video driver: what the driver expects of a
 * window system, in the driver's own terms (window message numbers,
 * virtual-key codes, a client rectangle, an 8-bit picture with a 256-entry
 * colour table). The driver owns the logic; a host only carries it out.
 *
 * Threads: the driver's window thread is the host's thread too. It creates
 * the window, gets and dispatches the messages, paints and asks the Yes/No
 * question. The program thread may call the operations marked "any thread";
 * a host hands what must run on its window thread over to it and, where the
 * driver needs the result, waits for it, as a window system does for a call
 * on a window that another thread owns.
 *
 * Internal to the library; tests replace the host with a fake of their own.
 */
#ifndef RIR_WIN_HOST_H
#define RIR_WIN_HOST_H

#include <cstdint>

namespace rir::win {

struct Rect {
    int left, top, right, bottom; // right and bottom exclusive
    bool operator==(const Rect &) const = default;
};

// A window message as the driver's window procedure takes it. The keyboard
// messages arrive already translated: a key press that types a character is
// followed by its character message.
struct Message {
    std::uint32_t message;
    std::uint64_t wparam;
    std::uint64_t lparam;
};

class Host {
  public:
    virtual ~Host() = default;

    // Any thread, before the window thread exists: whether windows can be
    // opened at all (a display is there).
    virtual bool register_class() = 0;
    virtual void screen_size(int &width, int &height) = 0;
    virtual bool mouse_present() = 0;
    // After register_class: the display's refresh rate in hertz, 0 when
    // it does not tell.
    virtual int refresh_rate() { return 0; }

    // Window thread.
    virtual bool create_window(const char *title) = 0; // hidden at first
    virtual bool get_message(Message &msg) = 0;        // waits; false: quit
    virtual bool key_down(std::uint32_t vk) = 0;       // as of the last message got
    virtual void post_quit() = 0;
    virtual void destroy_window() = 0;
    virtual void end_thread() = 0; // the loop is over: release the window system
    virtual void set_color(int index, int r, int g, int b) = 0;
    virtual void paint() = 0; // copies the invalid region of the bitmap to the window
    virtual bool ask_yes_no(const char *text, const char *title) = 0; // true: Yes
    [[noreturn]] virtual void exit_process(int status) = 0;

    // Any thread.
    virtual void post_message(const Message &msg) = 0;
    // The client area shows the picture of width x height with each pixel
    // a scale x scale block; mouse positions come back in picture pixels.
    virtual void show_window(int x, int y, int width, int height, int scale) = 0;
    virtual void hide_window() = 0;
    // A new bitmap replaces the old one: rows top first, pitch bytes apart,
    // colour 0 black, the other colours undefined. Null on failure.
    virtual char *create_bitmap(int width, int height, int bpp, int pitch) = 0;
    virtual void delete_bitmap() = 0;
    virtual void invalidate(const Rect &r) = 0;
    virtual void show_pixel(int x, int y) = 0; // copies one pixel to the window now
    virtual void move_pointer(int x, int y) = 0;
};

// The host the window driver uses: the SDL host unless one was installed.
Host &window_host();
// Installs another host (tests); null goes back to the SDL host. Only
// while the window driver is not initialised.
void use_host(Host *host);

} // namespace rir::win

#endif
