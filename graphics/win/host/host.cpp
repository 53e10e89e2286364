/*
 * Which host the window driver runs on: the SDL host, or one that a test
 * installed in its place.
 */
#include "host.h"

namespace rir::win {

Host &sdl_host();

namespace {
Host *installed;
}

Host &window_host() {
    return installed ? *installed : sdl_host();
}

void use_host(Host *host) {
    installed = host;
}

} // namespace rir::win
