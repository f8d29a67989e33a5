// Synthesises the game's sound effects into 16-bit mono WAV files (content/sounds/ by default).
// Every sound is made from oscillators, envelopes and seeded noise here, so the files carry no
// one else's recordings and the same build always writes the same bytes.
//
//   make-sounds [--out DIR] [--list]

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentDir.h"

namespace {

// Builds each sound effect as a buffer of doubles and writes it out as a WAV file. A recipe
// function allocates the buffer with Silence, fills it from oscillators, filters and seeded noise
// shaped by the Pluck and Swell envelopes, and hands it to Finish, which fades and scales it.
// Levels inside a recipe are therefore relative to each other, and the peak passed to Finish sets
// the final loudness. main walks the table from Recipes, runs each recipe, encodes the result with
// Wav and stops at the first file it cannot write. Filters, phases and noise generators are local
// to a recipe, so the sounds do not depend on the order they are made in.
constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

using Samples = std::vector<double>;

// The length is truncated to whole samples: 0.035 s gives 1543, not 1543.5. The zeros matter,
// since Sweep, Bell and KeyClick add to what the buffer already holds.
Samples Silence(double seconds) {
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0);
}

double Time(std::size_t i) {
    return static_cast<double>(i) / kRate;
}

/// Seeded noise in -1..1, the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed) {}
    double Next() {
        // A linear congruential step that relies on unsigned 32-bit wraparound. Changing a
        // constant or a seed changes every sound that draws on it.
        _state = _state * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in such a generator, and maps the remaining
        // 24 from 0..2^24-1 to -1 up to just below 1.
        return static_cast<double>(_state >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t _state;
};

/// A one-pole low-pass filter; `cutoff` in Hz.
class LowPass {
public:
    double Step(double x, double cutoff) {
        // The share of the gap to the input that is closed per sample. A cutoff of 900 Hz gives
        // about 0.12. It is worked out on each call, so the cutoff may change while the filter
        // runs.
        const double a = 1.0 - std::exp(-kTau * cutoff / kRate);
        _y += a * (x - _y);
        return _y;
    }

private:
    double _y = 0;
};

/// A resonant band-pass filter (state-variable form); `center` in Hz.
class BandPass {
public:
    double Step(double x, double center, double q) {
        // The centre is capped at a sixth of the sample rate, 7350 Hz, which keeps f at or below
        // 1; this form of filter becomes unstable when f grows too large.
        const double f = 2.0 * std::sin(kTau * 0.5 * std::min(center, kRate / 6.0) / kRate);
        // The order matters: the low output moves first using the previous band value, then the
        // high output is taken from it and feeds the band. A larger q damps less and rings longer
        // around the centre.
        _low += f * _band;
        const double high = x - _low - _band / q;
        _band += f * high;
        return _band;
    }

private:
    double _low = 0, _band = 0;
};

/// Attack then exponential decay; `decay` is the time to fall to 1/e.
double Pluck(double t, double attack, double decay) {
    if (t < 0)
        return 0;
    if (t < attack)
        return t / attack;
    // Decay is counted from the end of the attack, so the level is 1/e at attack + decay, and the
    // curve meets the linear rise at 1 without a jump.
    return std::exp(-(t - attack) / decay);
}

/// Rises, holds and falls linearly over `length`.
double Swell(double t, double length, double rise, double fall) {
    if (t < 0 || t > length)
        return 0;
    if (t < rise)
        return t / rise;
    // The rise is tested first, so rise + fall should not exceed length, or the level jumps where
    // the two ramps meet.
    if (t > length - fall)
        return (length - t) / fall;
    return 1;
}

/// A sine whose frequency glides exponentially from `from` to `to` over `seconds`.
void Sweep(Samples& out, double start, double seconds, double from, double to, double level,
           double decay) {
    double phase = 0;
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    const std::size_t count = static_cast<std::size_t>(seconds * kRate);
    // The second test cuts the sweep off at the end of the buffer, so a start and length that
    // overrun it, even by a rounding, write nothing outside.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = Time(i);
        // Equal times give equal frequency ratios, which the ear hears as an even glide: from 520
        // to 1150 Hz the halfway point is about 773 Hz, not 835. Both ends must be above zero.
        const double f = from * std::pow(to / from, t / seconds);
        // The phase is summed step by step because the frequency changes; computing sin(kTau * f *
        // t) from the current f would give the wrong pitch.
        phase += kTau * f / kRate;
        out[first + i] +=
            level * std::sin(phase) * Pluck(t, 0.003, decay) * Swell(t, seconds, 0.001, 0.01);
    }
}

/// A bell-like note: a few partials, the higher ones dying sooner.
void Bell(Samples& out, double start, double frequency, double level, double decay,
          std::initializer_list<std::pair<double, double>> partials) {
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    // Runs to the end of the buffer, so a note keeps ringing under later ones, and the buffer's
    // length decides where it is cut.
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = Time(i - first);
        double v = 0;
        for (auto [ratio, gain] : partials) {
            // Dividing by the ratio makes a partial at 3 times the pitch fade in a third of the
            // time. The pitch is constant here, so the phase can come straight from t.
            v += gain * std::sin(kTau * frequency * ratio * t) * Pluck(t, 0.002, decay / ratio);
        }
        out[i] += level * v;
    }
}

/// A soft square-ish tone (odd harmonics, rounded) for buzzers and retro blips.
double SoftSquare(double phase) {
    // tanh flattens the peaks of the amplified sine, which adds odd harmonics but leaves the
    // corners round. The result stays within about ±0.995.
    return std::tanh(3.0 * std::sin(phase));
}

// Must come last in a recipe: the peak is measured after the fades, so anything added later would
// escape both the fades and the scaling.
void Finish(Samples& s, double peak = 0.7) {
    // A quick fade in and a gentle fade over the last fifth, so no sound starts or stops with a
    // click and long tails end smoothly; then one common loudness.
    const std::size_t in = std::min<std::size_t>(s.size() / 8, kRate / 1000);
    for (std::size_t i = 0; i < in; ++i) {
        s[i] *= static_cast<double>(i) / static_cast<double>(in);
    }
    const std::size_t out = std::max<std::size_t>(s.size() / 5, 1);
    for (std::size_t i = 0; i < out; ++i) {
        // g climbs from 0 to nearly 1 along half a cosine, so the gain 1 - g starts at 1 and
        // levels out near 0, without a corner at either end.
        const double g = 0.5 + 0.5 * std::cos(3.141592653589793 * static_cast<double>(out - i) /
                                              static_cast<double>(out));
        s[s.size() - out + i] *= 1.0 - g;
    }
    double max = 0;
    for (double v : s)
        max = std::max(max, std::fabs(v));
    // An all-zero buffer is left as it is, which avoids dividing by zero.
    if (max > 0) {
        for (double& v : s)
            v *= peak / max;
    }
}

Samples Click() {
    Samples s = Silence(0.035);
    Noise noise(1);
    BandPass body;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        s[i] = 0.6 * std::sin(kTau * 1900 * t) * Pluck(t, 0.0005, 0.006) +
               0.5 * body.Step(noise.Next(), 3500, 4) * Pluck(t, 0.0002, 0.003);
    }
    Finish(s, 0.55);
    return s;
}

Samples TilePickup() {
    Samples s = Silence(0.11);
    Sweep(s, 0, 0.11, 520, 1150, 1.0, 0.06);
    // Both ends are double those of the first sweep, so this layer stays an octave above it all
    // the way.
    Sweep(s, 0, 0.11, 1040, 2300, 0.25, 0.04);
    Finish(s, 0.6);
    return s;
}

Samples Push() {
    Samples s = Silence(0.22);
    Noise noise(2);
    BandPass band;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        // The band glides from 350 to 1500 Hz over the buffer's 0.22 s, passing about 725 Hz
        // halfway. The same 0.22 appears in the envelope, so change all three together.
        const double center = 350 * std::pow(1500.0 / 350.0, t / 0.22);
        s[i] = band.Step(noise.Next(), center, 2.5) * Swell(t, 0.22, 0.06, 0.14);
    }
    Finish(s, 0.55);
    return s;
}

Samples PlacingInHolder() {
    Samples s = Silence(0.14);
    Bell(s, 0, 620, 1.0, 0.025, {{1.0, 1.0}, {2.02, 0.45}, {3.9, 0.15}});
    Finish(s, 0.65);
    return s;
}

Samples Back() {
    Samples s = Silence(0.12);
    Sweep(s, 0, 0.12, 950, 430, 1.0, 0.07);
    Sweep(s, 0, 0.12, 1900, 860, 0.2, 0.04);
    Finish(s, 0.6);
    return s;
}

Samples Impact() {
    Samples s = Silence(0.16);
    Noise noise(3);
    LowPass low;
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        // The pitch drops from 130 Hz towards 60 Hz and is near 86 Hz after 20 ms, which gives the
        // thump its falling start.
        phase += kTau * (60 + 70 * std::exp(-t / 0.02)) / kRate;
        s[i] = std::sin(phase) * Pluck(t, 0.001, 0.045) +
               0.8 * low.Step(noise.Next(), 900) * Pluck(t, 0.0005, 0.012);
    }
    Finish(s, 0.6);
    return s;
}

Samples TileAppear() {
    Samples s = Silence(0.16);
    Sweep(s, 0, 0.06, 700, 1400, 0.6, 0.05);
    // Enters halfway through the sweep, at the pitch the sweep is rising to, so the two run into
    // one another.
    Bell(s, 0.03, 1400, 0.5, 0.05, {{1.0, 1.0}, {2.76, 0.3}});
    Finish(s, 0.45);
    return s;
}

Samples Submit() {
    Samples s = Silence(0.55);
    const std::initializer_list<std::pair<double, double>> bell{
        {1.0, 1.0}, {2.0, 0.35}, {3.0, 0.12}};
    Bell(s, 0.0, 1046.5, 0.8, 0.18, bell);   // C6
    Bell(s, 0.09, 1568.0, 0.8, 0.25, bell);  // G6
    Finish(s, 0.65);
    return s;
}

Samples Firework() {
    Samples s = Silence(1.1);
    Noise noise(4);
    LowPass low;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        // Assigns rather than adds, so this pass has to come before the crackle.
        s[i] = low.Step(noise.Next(), 1200) * Pluck(t, 0.004, 0.09);  // the burst
    }
    // The crackle: short bright ticks scattered over the tail, fewer as it fades.
    Noise scatter(5);
    for (int k = 0; k < 70; ++k) {
        // The noise becomes 0..1, and the power crowds it towards 0: a draw of 0.5 gives 0.33, so
        // the tick lands at about 0.38 s. Ticks start between 0.08 and 0.98 s.
        const double at = 0.08 + 0.9 * std::pow((scatter.Next() + 1) / 2, 1.6);
        const double level = 0.5 * std::exp(-at / 0.5) * (0.5 + 0.5 * std::fabs(scatter.Next()));
        const std::size_t first = static_cast<std::size_t>(at * kRate);
        // A seed per tick makes each one different, and drawing from a separate generator leaves
        // the sequence in scatter, and so the times and levels, untouched.
        Noise tick(static_cast<std::uint32_t>(100 + k));
        BandPass band;
        for (std::size_t i = 0; i < 220 && first + i < s.size(); ++i) {
            s[first + i] +=
                level * band.Step(tick.Next(), 5000, 3) * Pluck(Time(i), 0.0002, 0.0015);
        }
    }
    Finish(s, 0.65);
    return s;
}

Samples TowerBlockAdd() {
    Samples s = Silence(0.2);
    Bell(s, 0, 523.25, 1.0, 0.05, {{1.0, 1.0}, {3.99, 0.3}, {10.0, 0.05}});  // marimba-like C5
    Finish(s, 0.55);
    return s;
}

Samples Whistle() {
    Samples s = Silence(0.65);
    Noise noise(6);
    BandPass breath;
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        // The pea in the whistle makes a fast warble.
        const double f = 2750 + 120 * std::sin(kTau * 28 * t);
        phase += kTau * f / kRate;
        const double env = Swell(t, 0.65, 0.02, 0.08);
        s[i] = env * (0.8 * std::sin(phase) + 0.25 * breath.Step(noise.Next(), 2750, 6));
    }
    Finish(s, 0.5);
    return s;
}

// Adds one key press to the buffer: a short resonant noise tick over a 180 Hz thud. It lasts at
// most 1500 samples, 34 ms, and stops at the buffer's end. The caller runs Finish once, after the
// last press.
void KeyClick(Samples& s, double at, std::uint32_t seed, double level) {
    Noise noise(seed);
    BandPass body;
    const std::size_t first = static_cast<std::size_t>(at * kRate);
    for (std::size_t i = 0; i < 1500 && first + i < s.size(); ++i) {
        const double t = Time(i);
        s[first + i] += level * (0.7 * body.Step(noise.Next(), 2200, 5) * Pluck(t, 0.0003, 0.004) +
                                 0.3 * std::sin(kTau * 180 * t) * Pluck(t, 0.0005, 0.008));
    }
}

Samples Typing() {
    Samples s = Silence(0.6);
    // Uneven gaps keep it from sounding mechanical. The shortest is 65 ms, longer than one 34 ms
    // click, so presses do not overlap.
    const double times[] = {0.0, 0.075, 0.16, 0.225, 0.31, 0.39, 0.455, 0.53};
    std::uint32_t seed = 20;
    // The seed advances per press, and the fraction of at * 13 varies the level between 0.7 and 1
    // repeatably: 0.16 s gives 2.08, so 0.724.
    for (double at : times)
        KeyClick(s, at, seed++, 0.7 + 0.3 * std::fmod(at * 13, 1.0));
    Finish(s, 0.5);
    return s;
}

Samples Type() {
    Samples s = Silence(0.05);
    KeyClick(s, 0, 40, 1.0);
    Finish(s, 0.5);
    return s;
}

Samples Win() {
    Samples s = Silence(1.5);
    const std::initializer_list<std::pair<double, double>> tone{{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.1}};
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        Bell(s, 0.12 * i, notes[i], 0.7, 0.25, tone);
    for (double f : {523.25, 659.25, 783.99, 1046.5})
        Bell(s, 0.55, f, 0.45, 0.5, tone);  // the chord
    Finish(s, 0.7);
    return s;
}

Samples Timeout() {
    Samples s = Silence(0.75);
    double a = 0, b = 0;
    LowPass low;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = Time(i);
        // Separate phases 6 Hz apart drift in and out of step, so the sum swells six times a
        // second.
        a += kTau * 150 / kRate;
        b += kTau * 156 / kRate;  // the slow beat makes it a buzzer
        s[i] = low.Step(SoftSquare(a) + SoftSquare(b), 2500) * Swell(t, 0.75, 0.01, 0.06);
    }
    Finish(s, 0.5);
    return s;
}

Samples Faild() {
    Samples s = Silence(1.3);
    const double notes[] = {392.0, 370.0, 349.2, 329.6};  // G4 F#4 F4 E4, sliding down
    const double starts[] = {0.0, 0.25, 0.5, 0.75};
    const double lengths[] = {0.24, 0.24, 0.24, 0.55};
    for (int n = 0; n < 4; ++n) {
        // Filter and phase start afresh for each note, so nothing carries over from the one
        // before.
        LowPass low;
        double phase = 0;
        const std::size_t first = static_cast<std::size_t>(starts[n] * kRate);
        const std::size_t count = static_cast<std::size_t>(lengths[n] * kRate);
        for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
            const double t = Time(i);
            // Only the last note bends, falling 4% from 329.6 to about 316 Hz by its end.
            const double bend = n == 3 ? 1.0 - 0.04 * t / lengths[n] : 1.0;
            // The vibrato reaches its full 0.6% after 0.25 s, so the three short notes stay just
            // under it.
            const double vibrato = 1.0 + 0.006 * std::sin(kTau * 5 * t) * std::min(1.0, t * 4);
            phase += kTau * notes[n] * bend * vibrato / kRate;
            // Turns the phase into a sawtooth from -1 to 1 that starts at 0, so the note begins
            // without a step.
            const double saw = 2.0 * (phase / kTau - std::floor(phase / kTau + 0.5));
            s[first + i] += low.Step(saw, 1400) * Swell(t, lengths[n], 0.02, 0.06);
        }
    }
    Finish(s, 0.6);
    return s;
}

Samples Obstacle() {
    Samples s = Silence(0.26);
    // Two 0.1 s buzzes with 30 ms of silence between them.
    for (double start : {0.0, 0.13}) {
        double phase = 0;
        const std::size_t first = static_cast<std::size_t>(start * kRate);
        const std::size_t count = static_cast<std::size_t>(0.1 * kRate);
        for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
            phase += kTau * 196 / kRate;
            s[first + i] += SoftSquare(phase) * Swell(Time(i), 0.1, 0.005, 0.03);
        }
    }
    Finish(s, 0.5);
    return s;
}

Samples GetCoins() {
    Samples s = Silence(0.4);
    const std::initializer_list<std::pair<double, double>> bright{
        {1.0, 1.0}, {3.0, 0.3}, {5.0, 0.1}};
    Bell(s, 0.0, 987.8, 0.7, 0.08, bright);   // B5
    Bell(s, 0.07, 1318.5, 0.8, 0.2, bright);  // E6
    Finish(s, 0.6);
    return s;
}

Samples CoinPickup() {
    Samples s = Silence(0.3);
    Bell(s, 0, 1318.5, 1.0, 0.12, {{1.0, 1.0}, {2.0, 0.4}, {4.2, 0.1}});
    Finish(s, 0.6);
    return s;
}

Samples Pop() {
    Samples s = Silence(0.1);
    Sweep(s, 0, 0.05, 280, 950, 1.0, 0.025);
    Noise noise(7);
    // This loop has no end check: it relies on the buffer, about 4410 samples here, holding at
    // least 200.
    for (std::size_t i = 0; i < 200; ++i)
        s[i] += 0.2 * noise.Next() * Pluck(Time(i), 0.0002, 0.001);
    Finish(s, 0.6);
    return s;
}

/// A star landing on the end menu: a bright two-note sparkle.
Samples Star() {
    Samples s = Silence(0.45);
    const std::initializer_list<std::pair<double, double>> tone{{1.0, 1.0}, {2.0, 0.5}, {3.0, 0.2}};
    Bell(s, 0, 1567.98, 0.8, 0.14, tone);    // G6
    Bell(s, 0.06, 2093.0, 0.7, 0.22, tone);  // C7
    Finish(s, 0.55);
    return s;
}

struct Recipe {
    const char* file;
    std::function<Samples()> make;
};

// The table is built on the first call and shared afterwards. Its order is the order of both
// --list and the writing; a new sound needs a recipe function and a row here.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes{
        {"click.wav", Click},
        {"tile-pickup.wav", TilePickup},
        {"push.wav", Push},
        {"placing-in-holder.wav", PlacingInHolder},
        {"back.wav", Back},
        {"impact.wav", Impact},
        {"tile-appear.wav", TileAppear},
        {"submit.wav", Submit},
        {"firework.wav", Firework},
        {"tower-block-add.wav", TowerBlockAdd},
        {"whistle.wav", Whistle},
        {"typing.wav", Typing},
        {"type.wav", Type},
        {"win.wav", Win},
        {"timeout.wav", Timeout},
        {"faild.wav", Faild},
        {"obstacle.wav", Obstacle},
        {"get-coins.wav", GetCoins},
        {"coin-pickup.wav", CoinPickup},
        {"pop.wav", Pop},
        {"star.wav", Star},
    };
    return recipes;
}

// Writes the lowest byte first, as WAV requires, whatever the machine's own order: 44100 (0xAC44)
// becomes 44 AC 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void PutU16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

std::string Wav(const Samples& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The size field leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36. A click of 1543 samples has 3086 data bytes, so it holds 3122.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, kRate);
    // Bytes per second, then bytes per sample frame, then bits per sample. All three follow from
    // 16-bit mono and must change together with the encoding below.
    PutU32(out, kRate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    for (double v : samples) {
        // Without the clamp a value beyond ±1 would wrap to the opposite sign. Scaling by 32767
        // keeps both ends symmetric, so -32768 is not produced.
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the option is declared, because capture_default_str records the current value for
    // the help text.
    std::filesystem::path out = tuvelo::DefaultContentDir() / "sounds";
    bool listOnly = false;
    CLI::App app("Writes the game's synthesised sounds as 16-bit mono 44.1 kHz WAV files.",
                 "make-sounds");
    app.add_option("--out", out, "where to write them")->type_name("DIR")->capture_default_str();
    app.add_flag("--list", listOnly, "only print the file names");
    // Returns from main by itself on --help or a bad argument.
    CLI11_PARSE(app, argc, argv);
    // Handled before the directory is created, so listing touches nothing on disk.
    if (listOnly) {
        for (const Recipe& recipe : Recipes())
            std::cout << recipe.file << "\n";
        return 0;
    }
    std::error_code error;
    // A directory that already exists is not an error.
    std::filesystem::create_directories(out, error);
    if (error) {
        std::cerr << "make-sounds: cannot create " << out << ": " << error.message() << "\n";
        return 1;
    }
    for (const Recipe& recipe : Recipes()) {
        const Samples samples = recipe.make();
        const std::filesystem::path file = out / recipe.file;
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        const std::string bytes = Wav(samples);
        // A file that could not be opened fails here too. The flush matters because a full disk
        // may show only when buffered bytes are written out. Files finished earlier stay in place.
        if (!stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) ||
            !stream.flush()) {
            std::cerr << "make-sounds: cannot write " << file << "\n";
            return 1;
        }
        std::printf("%-24s %6.3f s\n", recipe.file, static_cast<double>(samples.size()) / kRate);
    }
    return 0;
}
