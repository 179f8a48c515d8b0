#pragma once
// The build-time sound synthesiser: a recipe (YAML) of voices and note sequences rendered to a
// 16-bit mono WAV. Everything is deterministic: noise comes from seeded generators, so the same
// recipe always gives the same bytes.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
  double attack = 0.005;
  double decay = 0.05;
  double sustain = 0.8;  // level, 0..1
  double release = 0.05;
};

struct Voice {
  Wave wave = Wave::Sine;
  double start = 0;     // seconds
  double duration = 0;  // seconds the note is held; the release follows
  double frequency = 440;
  double sweep = 0;  // end frequency of an exponential glide, 0 = none
  double glide = 0;  // the same as an interval in semitones; what a sequence's voice uses
  Envelope envelope;
  double volume = 0.5;
  double duty = 0.5;         // square only
  double lowpass = 0;        // cutoff in Hz, 0 = off
  double lowpassSweep = 0;   // end cutoff over the voice, 0 = fixed
  double highpass = 0;       // cutoff in Hz, 0 = off
  double resonance = 0.707;  // filter Q
  double vibratoRate = 0;    // Hz
  double vibratoDepth = 0;   // semitones
  uint32_t seed = 1;         // noise generator
};

struct Recipe {
  double length = 0;  // seconds; 0 = until the last release ends
  bool loop = false;  // tails past the end wrap to the start, so the track loops seamlessly
  double gain = 1;
  uint32_t seed = 1;
  std::vector<Voice> voices;  // sequences and repeats already expanded
};

// A refused recipe: where and which field.
class RecipeError : public std::runtime_error {
 public:
  RecipeError(std::string file, int line, std::string field, const std::string& message);
  std::string file;
  int line;  // 1-based, 0 when unknown
  std::string field;
};

// "C5", "F#3", "Bb2" -> Hz (A4 = 440); negative for a name that is not a note.
double noteFrequency(const std::string& name);

Recipe parseRecipe(const std::string& yamlText, const std::string& fileName);
Recipe loadRecipe(const std::string& path);  // throws RecipeError, also for an unreadable file

// Samples at kSampleRate; never clips (the mix is scaled down when it would).
std::vector<int16_t> render(const Recipe& r);
double renderedLength(const Recipe& r);  // seconds

std::string wavBytes(const std::vector<int16_t>& samples, int rate = kSampleRate);

}  // namespace synth
