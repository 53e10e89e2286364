/*
 * Loads cairo at run time on the first call and fills one table of its functions through the
 * shared name list; the static initialiser runs once, so every later call returns that same
 * result, null included.
 */
#include "cairoloader.h"

#include <dlfcn.h>

const rir::vector::Cairo *rir::vector::cairo_library() {
    static const Cairo *const loaded = []() -> const Cairo * {
        void *library = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static Cairo c;
#define RIR_CAIRO_LOOKUP(name)                                                                     \
    c.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name));                           \
    if (!c.name) return nullptr;
        RIR_CAIRO_FUNCTIONS(RIR_CAIRO_LOOKUP)
#undef RIR_CAIRO_LOOKUP
        return &c;
    }();
    return loaded;
}
