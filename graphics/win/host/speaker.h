/*
 * The PC speaker on the sound device (sdl_speaker.cpp): what it plays, for
 * the tests that read its samples back. Internal to the library.
 */
#ifndef RIR_WIN_SPEAKER_H
#define RIR_WIN_SPEAKER_H

namespace rir::win {

// Samples a second, of 16 bits in the machine's order, one channel.
inline constexpr int speaker_rate = 44100;

} // namespace rir::win

#endif
