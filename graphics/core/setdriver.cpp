/*
 * Installing a video driver. The choice comes from a driver setting
 * (the argument, or the environment variable RIR20DRV): blank-separated
 * tokens, where the two-letter keys gw, gh, gc/nc, tw, th, tc set the
 * default sizes and colour counts, "scale" followed by 1 to 4 sets how
 * large the window shows each pixel, and any other token names the driver,
 * optionally followed by "::" and an option string for its init. Without a
 * name every driver that can detect itself is asked, and the one with the
 * most modes wins.
 *
 * The setting is outside input, so it is read defensively: a token
 * longer than max_token_length characters is refused (as a name it matches
 * no driver, as a value it is ignored), and a value that is not a number,
 * is negative or does not fit its field is ignored.
 */
#include "driverinfo.h"
#include "rirdriver.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

GrVideoDriver *const _GrVideoDriverTable[] = {&_GrVideoDriverWIN32, &_GrDriverMEM, nullptr};

int rir::window_scale_setting = 0;

namespace {

constexpr size_t max_token_length = 63;

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// Reads a value the way "%ld" does (an optional sign, then digits, anything
// after them ignored); nothing when the token does not start with a number.
bool leading_number(std::string_view token, long long &value) {
    const char *first = token.data();
    const char *last = first + token.size();
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end != first;
}

struct Key {
    const char *name;
    bool colors;
    int _GR_driverInfo::*size;
    GrColor _GR_driverInfo::*count;
};

constexpr Key keys[] = {
    {"gw", false, &_GR_driverInfo::default_graphics_width, nullptr},
    {"gh", false, &_GR_driverInfo::default_graphics_height, nullptr},
    {"gc", true, nullptr, &_GR_driverInfo::default_graphics_colors},
    {"nc", true, nullptr, &_GR_driverInfo::default_graphics_colors},
    {"tw", false, &_GR_driverInfo::default_text_width, nullptr},
    {"th", false, &_GR_driverInfo::default_text_height, nullptr},
    {"tc", true, nullptr, &_GR_driverInfo::default_text_colors},
};

const Key *find_key(std::string_view token) {
    if (token.size() != 2) return nullptr;
    for (const Key &key : keys)
        if (equal_ignoring_case(token, key.name)) return &key;
    return nullptr;
}

void apply_value(const Key &key, std::string_view token) {
    long long value;
    if (token.size() > max_token_length || !leading_number(token, value) || value < 0) return;
    if (!key.colors) {
        if (value <= INT_MAX) _GrDriverInfo.*key.size = static_cast<int>(value);
        return;
    }
    long long unit = 1;
    switch (token.back()) {
    case 'K':
    case 'k':
        unit = 1024;
        break;
    case 'M':
    case 'm':
        unit = 1048576;
        break;
    }
    // Divided rather than multiplied: the product of a long value may not fit.
    if (value <= UINT32_MAX / unit) _GrDriverInfo.*key.count = static_cast<GrColor>(value * unit);
}

// "scale N": the token after it, when it is a whole number from 1 to 4.
void apply_scale(std::string_view token) {
    int value;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec == std::errc() && end == token.data() + token.size() && value >= 1 &&
        value <= rir::max_window_scale)
        rir::window_scale_setting = value;
}

struct Choice {
    std::string_view name;
    bool name_too_long = false;
};

// Sets the defaults named in setting and gives the last driver-name token.
Choice parse(std::string_view setting) {
    Choice choice;
    const Key *pending = nullptr;
    bool scale_pending = false;
    while (!setting.empty()) {
        size_t start = 0;
        while (start < setting.size() && is_blank(setting[start])) ++start;
        size_t end = start;
        while (end < setting.size() && !is_blank(setting[end])) ++end;
        std::string_view token = setting.substr(start, end - start);
        setting.remove_prefix(end);
        if (token.empty()) break;

        if (pending) {
            apply_value(*pending, token);
            pending = nullptr;
        } else if (scale_pending) {
            apply_scale(token);
            scale_pending = false;
        } else if (equal_ignoring_case(token, "scale")) {
            scale_pending = true;
        } else if (const Key *key = find_key(token)) {
            pending = key;
        } else {
            choice.name = token;
            choice.name_too_long = token.size() > max_token_length;
        }
    }
    return choice;
}

int total_mode_count(const GrVideoDriver *drv) {
    int count = 0;
    for (; drv; drv = drv->parent_driver) count += drv->mode_count;
    return count;
}

GrVideoDriver *detect_driver() {
    GrVideoDriver *best = nullptr;
    for (GrVideoDriver *const *d = _GrVideoDriverTable; *d; ++d)
        if ((*d)->detect && (*d)->detect() &&
            (!best || total_mode_count(*d) > total_mode_count(best)))
            best = *d;
    return best;
}

GrVideoDriver *driver_named(std::string_view name) {
    for (GrVideoDriver *const *d = _GrVideoDriverTable; *d; ++d)
        if (equal_ignoring_case(name, (*d)->name)) return *d;
    return nullptr;
}

} // namespace

// Resetting the driver may free the frame that the screen context points at,
// so the screen, and the current context when it lies on the screen, go back
// to their state before any mode set. Sub-contexts of the old screen reach
// its frame only through screen_frame_driver, which becomes the undefined
// driver: drawing through them touches no memory until the next mode set.
extern "C" void _GrCloseVideoDriver(void) {
    _GrDriverInfo.context_frame_driver = _GrDriverInfo.text_frame_driver;
    if (GrVideoDriver *drv = _GrDriverInfo.video_driver) {
        if (drv->reset) drv->reset();
        _GrDriverInfo.video_driver = nullptr;
        if (_GrContextInfo.current.gc_onscreen) _GrContextInfo.current = GrContext{};
        _GrContextInfo.screen = GrContext{};
        _GrDriverInfo.screen_frame_driver = rir::undefined_frame_driver;
    }
}

extern "C" int GrSetDriver(const char *drvspec) {
    if (!drvspec) drvspec = std::getenv("RIR20DRV");
    rir::window_scale_setting = 0;
    Choice choice = drvspec ? parse(drvspec) : Choice{};
    if (choice.name_too_long) return 0;

    std::string_view name = choice.name;
    std::string options;
    if (size_t sep = name.find("::"); sep != std::string_view::npos) {
        options = name.substr(sep + 2);
        name = name.substr(0, sep);
    }

    GrVideoDriver *drv = name.empty() ? detect_driver() : driver_named(name);
    if (!drv) return 0;

    static bool close_registered = false;
    _GrCloseVideoDriver();
    if (!close_registered) close_registered = std::atexit(_GrCloseVideoDriver) == 0;

    if (drv->init && !drv->init(options.c_str())) return 0;
    _GrDriverInfo.video_driver = drv;
    return 1;
}
