/*
 * Loads the SDL library when the window host first needs it, rather than
 * when the program starts. Linking it would map SDL and the fifty or so
 * libraries under it (X11, Wayland, sound) into every process: most of the
 * start-up time of a run that draws in memory or not at all, and a run that
 * fails where SDL is not installed.
 *
 * Each SDL function the host calls is defined here under its own name and
 * forwards to the library's. All of them are looked up together on the first
 * call; when the library or any of them is missing, SDL_SetHint and
 * SDL_InitSubSystem fail, so the window driver finds no display and the
 * speaker no sound device, and the others, which the host calls only after a successful
 * SDL_InitSubSystem, are never reached. SDL_WasInit answers 0 without loading anything.
 */
#include <SDL.h>

#include <atomic>

#include <dlfcn.h>

namespace {

#define SDL_HOST_FUNCTIONS(X)                                                                      \
    X(SDL_CloseAudioDevice)                                                                        \
    X(SDL_CreateWindow)                                                                            \
    X(SDL_DestroyWindow)                                                                           \
    X(SDL_FillRect)                                                                                \
    X(SDL_GetCurrentVideoDriver)                                                                   \
    X(SDL_GetDesktopDisplayMode)                                                                   \
    X(SDL_GetMouseState)                                                                           \
    X(SDL_GetWindowSurface)                                                                        \
    X(SDL_HideWindow)                                                                              \
    X(SDL_InitSubSystem)                                                                           \
    X(SDL_MapRGB)                                                                                  \
    X(SDL_OpenAudioDevice)                                                                         \
    X(SDL_PauseAudioDevice)                                                                        \
    X(SDL_PushEvent)                                                                               \
    X(SDL_QuitSubSystem)                                                                           \
    X(SDL_RaiseWindow)                                                                             \
    X(SDL_RegisterEvents)                                                                          \
    X(SDL_SetHint)                                                                                 \
    X(SDL_SetWindowMaximumSize)                                                                    \
    X(SDL_SetWindowPosition)                                                                       \
    X(SDL_SetWindowSize)                                                                           \
    X(SDL_ShowCursor)                                                                              \
    X(SDL_ShowMessageBox)                                                                          \
    X(SDL_ShowWindow)                                                                              \
    X(SDL_UpdateWindowSurfaceRects)                                                                \
    X(SDL_WaitEvent)                                                                               \
    X(SDL_WaitEventTimeout)                                                                        \
    X(SDL_WarpMouseInWindow)                                                                       \
    X(SDL_WasInit)

struct Functions {
#define SDL_HOST_POINTER(name) decltype(&::name) name = nullptr;
    SDL_HOST_FUNCTIONS(SDL_HOST_POINTER)
#undef SDL_HOST_POINTER
};

// Set once the library is loaded, so that a question that needs no library
// loads none.
std::atomic<const Functions *> loaded_functions{nullptr};

// The library's functions, or null when the library or one of them is
// missing. Loaded once; the library stays loaded for the run.
const Functions *sdl() {
    static const Functions *const loaded = []() -> const Functions * {
        void *library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static Functions f;
#define SDL_HOST_LOOKUP(name)                                                                      \
    f.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                           \
    if (!f.name) return nullptr;
        SDL_HOST_FUNCTIONS(SDL_HOST_LOOKUP)
#undef SDL_HOST_LOOKUP
        loaded_functions = &f;
        return &f;
    }();
    return loaded;
}

} // namespace

extern "C" {

SDL_bool SDL_SetHint(const char *name, const char *value) {
    return sdl() ? sdl()->SDL_SetHint(name, value) : SDL_FALSE;
}

int SDL_InitSubSystem(Uint32 flags) {
    return sdl() ? sdl()->SDL_InitSubSystem(flags) : -1;
}

// Nothing is initialised in a library that is not loaded yet.
Uint32 SDL_WasInit(Uint32 flags) {
    const Functions *f = loaded_functions;
    return f ? f->SDL_WasInit(flags) : 0;
}

// Reached only after SDL_InitSubSystem succeeded, so the library is loaded.

void SDL_CloseAudioDevice(SDL_AudioDeviceID dev) {
    sdl()->SDL_CloseAudioDevice(dev);
}

SDL_Window *SDL_CreateWindow(const char *title, int x, int y, int w, int h, Uint32 flags) {
    return sdl()->SDL_CreateWindow(title, x, y, w, h, flags);
}

void SDL_DestroyWindow(SDL_Window *window) {
    sdl()->SDL_DestroyWindow(window);
}

int SDL_FillRect(SDL_Surface *dst, const SDL_Rect *rect, Uint32 color) {
    return sdl()->SDL_FillRect(dst, rect, color);
}

const char *SDL_GetCurrentVideoDriver(void) {
    return sdl()->SDL_GetCurrentVideoDriver();
}

int SDL_GetDesktopDisplayMode(int displayIndex, SDL_DisplayMode *mode) {
    return sdl()->SDL_GetDesktopDisplayMode(displayIndex, mode);
}

Uint32 SDL_GetMouseState(int *x, int *y) {
    return sdl()->SDL_GetMouseState(x, y);
}

SDL_Surface *SDL_GetWindowSurface(SDL_Window *window) {
    return sdl()->SDL_GetWindowSurface(window);
}

void SDL_HideWindow(SDL_Window *window) {
    sdl()->SDL_HideWindow(window);
}

Uint32 SDL_MapRGB(const SDL_PixelFormat *format, Uint8 r, Uint8 g, Uint8 b) {
    return sdl()->SDL_MapRGB(format, r, g, b);
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char *device, int iscapture,
                                      const SDL_AudioSpec *desired, SDL_AudioSpec *obtained,
                                      int allowed_changes) {
    return sdl()->SDL_OpenAudioDevice(device, iscapture, desired, obtained, allowed_changes);
}

void SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
    sdl()->SDL_PauseAudioDevice(dev, pause_on);
}

int SDL_PushEvent(SDL_Event *event) {
    return sdl()->SDL_PushEvent(event);
}

void SDL_QuitSubSystem(Uint32 flags) {
    sdl()->SDL_QuitSubSystem(flags);
}

void SDL_RaiseWindow(SDL_Window *window) {
    sdl()->SDL_RaiseWindow(window);
}

Uint32 SDL_RegisterEvents(int numevents) {
    return sdl()->SDL_RegisterEvents(numevents);
}

void SDL_SetWindowMaximumSize(SDL_Window *window, int max_w, int max_h) {
    sdl()->SDL_SetWindowMaximumSize(window, max_w, max_h);
}

void SDL_SetWindowPosition(SDL_Window *window, int x, int y) {
    sdl()->SDL_SetWindowPosition(window, x, y);
}

void SDL_SetWindowSize(SDL_Window *window, int w, int h) {
    sdl()->SDL_SetWindowSize(window, w, h);
}

int SDL_ShowCursor(int toggle) {
    return sdl()->SDL_ShowCursor(toggle);
}

int SDL_ShowMessageBox(const SDL_MessageBoxData *messageboxdata, int *buttonid) {
    return sdl()->SDL_ShowMessageBox(messageboxdata, buttonid);
}

void SDL_ShowWindow(SDL_Window *window) {
    sdl()->SDL_ShowWindow(window);
}

int SDL_UpdateWindowSurfaceRects(SDL_Window *window, const SDL_Rect *rects, int numrects) {
    return sdl()->SDL_UpdateWindowSurfaceRects(window, rects, numrects);
}

int SDL_WaitEvent(SDL_Event *event) {
    return sdl()->SDL_WaitEvent(event);
}

int SDL_WaitEventTimeout(SDL_Event *event, int timeout) {
    return sdl()->SDL_WaitEventTimeout(event, timeout);
}

void SDL_WarpMouseInWindow(SDL_Window *window, int x, int y) {
    sdl()->SDL_WarpMouseInWindow(window, x, y);
}

} // extern "C"
