/*
 * The PC speaker on SDL's audio: a square wave at the frequency asked,
 * until silence is asked, as the speaker's timer made it. Frequencies from
 * 1 Hz to half the sample rate sound; higher ones, which the speaker made
 * but no one heard, are silence.
 *
 * The sound device is opened at the first tone, only where one can be
 * expected: a desktop session (a display to show windows on) or a driver
 * that SDL_AUDIODRIVER names (the tests' disk driver among them). Without
 * either, tones are silent and SDL is not even loaded; when the device does
 * not open, they are silent too, and opening is not tried again. The device
 * then stays open, paused while silent, and is closed at exit.
 *
 * Tones may come from any thread (a timer tick handler plays music); the
 * frequency is handed to SDL's audio thread through an atomic, and the
 * wave keeps its phase across a change of note, so a tune has no clicks.
 */
#include "speaker.h"

#include "rirdriver.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace rir::win {

namespace {

constexpr Sint16 loudness = 8000; // a quarter of the full range
constexpr int samples_per_buffer = 512;

// The phase step per sample, as a fraction of a cycle in 32 bits; 0 is
// silence. Written by the program, read by the audio thread.
std::atomic<std::uint32_t> step{0};

struct Speaker {
    std::mutex lock;
    bool tried = false;
    SDL_AudioDeviceID device = 0;
    bool playing = false;
    std::uint32_t phase = 0; // the audio thread's alone
};

Speaker speaker;

void fill(void *, Uint8 *stream, int length) {
    auto *out = reinterpret_cast<Sint16 *>(stream);
    const int n = length / static_cast<int>(sizeof(Sint16));
    const std::uint32_t s = step.load(std::memory_order_relaxed);
    for (int i = 0; i < n; ++i) {
        out[i] = s == 0 ? 0 : speaker.phase < 0x80000000u ? loudness : -loudness;
        speaker.phase += s;
    }
}

bool sound_expected() {
    return std::getenv("SDL_AUDIODRIVER") || std::getenv("DISPLAY") ||
           std::getenv("WAYLAND_DISPLAY");
}

void close_device() {
    std::lock_guard lock(speaker.lock);
    if (!speaker.device) return;
    SDL_CloseAudioDevice(speaker.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    speaker.device = 0;
}

// With the lock held.
void open_device() {
    speaker.tried = true;
    if (!sound_expected()) return;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec wanted = {};
    wanted.freq = speaker_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = samples_per_buffer;
    wanted.callback = fill;
    SDL_AudioSpec got;
    speaker.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (!speaker.device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    std::atexit(close_device);
}

} // namespace

} // namespace rir::win

extern "C" void _GrSpeakerTone(unsigned hertz) {
    using namespace rir::win;
    const bool audible = hertz > 0 && hertz <= speaker_rate / 2;
    step = audible ? static_cast<std::uint32_t>((std::uint64_t{hertz} << 32) / speaker_rate) : 0;
    std::lock_guard lock(speaker.lock);
    if (!speaker.tried && audible) open_device();
    if (!speaker.device || speaker.playing == audible) return;
    SDL_PauseAudioDevice(speaker.device, audible ? 0 : 1);
    speaker.playing = audible;
}
