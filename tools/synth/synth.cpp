/*
 * Turns a YAML sound recipe into 16-bit mono samples and packs them as a WAV file. Text is loaded,
 * checked and flattened by Parser into a Recipe: repeats and sequences both become plain Voice
 * entries with absolute start times in seconds, so the renderer knows nothing of beats or notes.
 * render() then adds each voice into one buffer of doubles, applies gain, lowers the peak if
 * needed and quantises. Randomness comes from seeds held in the recipe, so the same recipe gives
 * the same samples. Range checks happen while parsing, and the rendering half relies on them.
 */
#include "synth.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.891;  // -1 dBFS: headroom for the mixer's own sums

// A free function because RecipeError's constructor needs the text before the object exists.
// Gives, for example, "a.yaml:4: voices[0].duty: must be between 0.01 and 0.99".
std::string describe(const std::string& file, int line, const std::string& field, const std::string& message) {
  std::ostringstream s;
  s << file << ":" << line << ": " << field << ": " << message;
  return s.str();
}

// --- parsing ---------------------------------------------------------------------------------

struct NoteSpec {
  // More than one entry is a chord; sequence() makes a separate voice of each.
  std::vector<double> freqs;  // empty = rest
  double beats;
  // Multiplies the volume of the sequence's voice; 1 leaves it as it is.
  double accent;
};

// Keeps only the file name for messages. Problems found in the recipe's values leave through
// fail(), so the methods return no error codes.
class Parser {
 public:
  explicit Parser(std::string file) : file_(std::move(file)) {}

  [[noreturn]] void fail(const YAML::Node& at, const std::string& field, const std::string& message) const {
    int line = at.IsDefined() && at.Mark().line >= 0 ? at.Mark().line + 1 : 0;
    throw RecipeError(file_, line, field, message);
  }

  // Refuses unknown keys, so a misspelt field is reported at its own line instead of quietly
  // leaving the default in force.
  void checkKeys(const YAML::Node& map, const std::string& path, const std::set<std::string>& allowed) const {
    if (!map.IsMap()) fail(map, path, "expected a map");
    for (auto it = map.begin(); it != map.end(); ++it) {
      std::string key = it->first.as<std::string>();
      if (!allowed.count(key)) fail(it->first, join(path, key), "unknown field");
    }
  }

  // Top-level fields have an empty path, which gives "gain" rather than ".gain".
  static std::string join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }

  // The fallback is returned without a range check. Callers use this to give 0 the meaning "off"
  // where written values must lie higher, as with lowpass, whose range starts at 10. A key with
  // nothing after it counts as absent.
  double number(const YAML::Node& map, const std::string& path, const std::string& key, double fallback, double lo,
                double hi) const {
    YAML::Node n = map[key];
    if (!n.IsDefined() || n.IsNull()) return fallback;
    double v = 0;
    if (!n.IsScalar()) fail(n, join(path, key), "expected a number");
    try {
      v = n.as<double>();
    } catch (const YAML::Exception&) {
      fail(n, join(path, key), "expected a number, got '" + n.Scalar() + "'");
    }
    // YAML can spell infinity and not-a-number, and NaN would pass both comparisons, so finiteness
    // is tested separately.
    if (!std::isfinite(v) || v < lo || v > hi) {
      std::ostringstream s;
      s << "must be between " << lo << " and " << hi;
      fail(n, join(path, key), s.str());
    }
    return v;
  }

  // The complaint points at the enclosing map, since a missing key has no line of its own.
  double required(const YAML::Node& map, const std::string& path, const std::string& key, double lo, double hi) const {
    if (!map[key].IsDefined()) fail(map, join(path, key), "missing");
    return number(map, path, key, 0, lo, hi);
  }

  // A voice's own fields; `templ` is true for a sequence's voice, whose notes supply timing
  // and pitch.
  Voice voice(const YAML::Node& n, const std::string& path, bool templ, uint32_t seed) const {
    static const std::set<std::string> keys = {
        "waveform", "start",        "duration", "frequency", "sweep",   "envelope", "volume", "duty",
        "lowpass",  "lowpassSweep", "highpass", "resonance", "vibrato", "repeat",   "seed",   "glide"};
    checkKeys(n, path, keys);
    Voice v;
    v.seed = seed;
    YAML::Node w = n["waveform"];
    if (!w.IsDefined()) fail(n, join(path, "waveform"), "missing");
    static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine},
                                                      {"square", Wave::Square},
                                                      {"triangle", Wave::Triangle},
                                                      {"saw", Wave::Saw},
                                                      {"noise", Wave::Noise}};
    // A list or map given as the waveform takes the same error path as an unknown name, shown as
    // '?'.
    auto wi = w.IsScalar() ? waves.find(w.Scalar()) : waves.end();
    if (wi == waves.end()) {
      fail(w, join(path, "waveform"),
           "unknown waveform '" + (w.IsScalar() ? w.Scalar() : std::string("?")) +
               "' (sine, square, triangle, saw, noise)");
    }
    v.wave = wi->second;
    // For a sequence these fields are refused rather than ignored, because sequence() overwrites
    // timing and pitch for each note.
    if (templ) {
      for (const char* k : {"start", "duration", "frequency", "sweep", "repeat"}) {
        if (n[k].IsDefined()) fail(n[k], join(path, k), "set by the notes of the sequence");
      }
    } else {
      v.start = number(n, path, "start", 0, 0, 3600);
      v.duration = required(n, path, "duration", 0, 3600);
      // For noise the frequency is how often a new random value is drawn; 0, the default, draws
      // one per sample. Note names are not accepted here.
      if (v.wave == Wave::Noise) {
        v.frequency = number(n, path, "frequency", 0, 0, 20000);
      } else if (n["frequency"].IsDefined() && n["frequency"].IsScalar() &&
                 noteFrequency(n["frequency"].Scalar()) > 0) {
        // Pitch may be a note name or a number in Hz. "A4" gives 440 here, while "440" is no note
        // name, makes noteFrequency() return -1 and is read as a number below.
        v.frequency = noteFrequency(n["frequency"].Scalar());
      } else {
        v.frequency = required(n, path, "frequency", 1, 20000);
      }
      if (n["sweep"].IsDefined() && n["sweep"].IsScalar() && noteFrequency(n["sweep"].Scalar()) > 0) {
        v.sweep = noteFrequency(n["sweep"].Scalar());
      } else {
        v.sweep = number(n, path, "sweep", 0, 1, 20000);
      }
    }
    // Glide is in semitones relative to the voice's own pitch: 12 on a 440 Hz voice sets sweep to
    // 880. A sequence's voice has no pitch yet, so its glide is kept and applied to each note
    // later.
    v.glide = number(n, path, "glide", 0, -48, 48);
    if (v.glide != 0 && v.sweep > 0) fail(n["glide"], join(path, "glide"), "use sweep or glide, not both");
    if (v.glide != 0 && !templ) v.sweep = v.frequency * std::pow(2.0, v.glide / 12);
    // Stages left out of the envelope keep the defaults of Voice.
    if (YAML::Node e = n["envelope"]; e.IsDefined()) {
      std::string ep = join(path, "envelope");
      checkKeys(e, ep, {"attack", "decay", "sustain", "release"});
      v.envelope.attack = number(e, ep, "attack", v.envelope.attack, 0, 60);
      v.envelope.decay = number(e, ep, "decay", v.envelope.decay, 0, 60);
      v.envelope.sustain = number(e, ep, "sustain", v.envelope.sustain, 0, 1);
      v.envelope.release = number(e, ep, "release", v.envelope.release, 0, 60);
    }
    v.volume = number(n, path, "volume", v.volume, 0, 4);
    v.duty = number(n, path, "duty", v.duty, 0.01, 0.99);
    v.lowpass = number(n, path, "lowpass", 0, 10, 20000);
    v.lowpassSweep = number(n, path, "lowpassSweep", 0, 10, 20000);
    // The sweep is rendered as a ratio to lowpass, so it needs a starting cutoff above 0.
    if (v.lowpassSweep > 0 && v.lowpass <= 0) fail(n["lowpassSweep"], join(path, "lowpassSweep"), "needs lowpass");
    v.highpass = number(n, path, "highpass", 0, 10, 20000);
    v.resonance = number(n, path, "resonance", v.resonance, 0.1, 20);
    if (YAML::Node vib = n["vibrato"]; vib.IsDefined()) {
      std::string vp = join(path, "vibrato");
      checkKeys(vib, vp, {"rate", "depth"});
      v.vibratoRate = required(vib, vp, "rate", 0, 100);
      v.vibratoDepth = required(vib, vp, "depth", 0, 12);
    }
    // Without this field the voice keeps the seed handed in by the caller, which depends on its
    // place in the recipe.
    if (n["seed"].IsDefined()) v.seed = static_cast<uint32_t>(number(n, path, "seed", 1, 0, 4294967295.0));
    return v;
  }

  // `repeat: {count, every, jitter, detune, fade}`: copies of one voice, e.g. crackles or a rattle.
  void expandRepeat(const YAML::Node& n, const std::string& path, const Voice& v, uint32_t& rng,
                    std::vector<Voice>& out) const {
    // rng belongs to the whole recipe and advances here, so adding a repeat to one voice changes
    // the random spread of later ones.
    YAML::Node r = n["repeat"];
    if (!r.IsDefined()) {
      out.push_back(v);
      return;
    }
    std::string rp = join(path, "repeat");
    checkKeys(r, rp, {"count", "every", "jitter", "detune", "fade"});
    // A fractional count is cut down to the whole number below.
    int count = static_cast<int>(required(r, rp, "count", 1, 10000));
    double every = required(r, rp, "every", 0, 60);
    double jitter = number(r, rp, "jitter", 0, 0, 60);
    double detune = number(r, rp, "detune", 0, 0, 12);  // semitones of random spread
    double fade = number(r, rp, "fade", 1, 0, 1);       // volume kept per repetition
    double vol = v.volume;
    for (int i = 0; i < count; ++i) {
      Voice c = v;
      // unit() is at least 0 and below 1, so jitter only delays a copy. Both random draws happen
      // even when jitter and detune are 0; changing one setting therefore leaves the other's
      // random values alone.
      c.start = v.start + i * every + jitter * unit(rng);
      c.frequency = v.frequency * std::pow(2.0, detune * (2 * unit(rng) - 1) / 12);
      // Keeps the interval of the sweep: a voice going from 400 to 800 and detuned to 420 now ends
      // at 840.
      if (c.sweep > 0) c.sweep = v.sweep * c.frequency / v.frequency;
      c.volume = vol;
      // Gives each copy its own noise instead of the same burst again; the first copy keeps the
      // voice's seed.
      c.seed = v.seed + static_cast<uint32_t>(i) * 7919u;
      // Fade compounds: volume 0.8 with fade 0.5 gives 0.8, 0.4, 0.2.
      vol *= fade;
      out.push_back(c);
    }
  }

  static std::string seconds(double t) {
    std::ostringstream s;
    s << t << " s";
    return s.str();
  }

  // One xorshift step, then the low 24 bits scaled to the range from 0 up to but not including 1.
  // The state must not be 0, which the shifts would map to itself.
  static double unit(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s & 0xFFFFFF) / double(0x1000000);
  }

  // Swing moves the off-beat eighth within each beat; 0.5 is straight.
  static double swingBeat(double b, double swing) {
    // Each half of the beat is stretched linearly, so whole beats stay put and notes keep their
    // order. With swing 0.66, beat 2.5 moves to 2.66 and 2.75 to 2.83.
    double whole = std::floor(b);
    double f = b - whole;
    double w = f <= 0.5 ? f * (swing / 0.5) : swing + (f - 0.5) * ((1 - swing) / 0.5);
    return whole + w;
  }

  // Returns when the sequence's last note ends (its full length in beats, rests included).
  double sequence(const YAML::Node& n, const std::string& path, uint32_t seed, std::vector<Voice>& out) const {
    checkKeys(n, path, {"tempo", "start", "repeat", "swing", "gate", "transpose", "voice", "notes"});
    double tempo = required(n, path, "tempo", 20, 400);
    double start = number(n, path, "start", 0, 0, 3600);
    int repeat = static_cast<int>(number(n, path, "repeat", 1, 1, 1000));
    double swing = number(n, path, "swing", 0.5, 0.5, 0.8);
    double gate = number(n, path, "gate", 0.9, 0.05, 1);
    double transpose = number(n, path, "transpose", 0, -48, 48);
    YAML::Node vn = n["voice"];
    if (!vn.IsDefined()) fail(n, join(path, "voice"), "missing");
    Voice base = voice(vn, join(path, "voice"), true, seed);

    std::vector<NoteSpec> notes;
    YAML::Node nn = n["notes"];
    std::string np = join(path, "notes");
    if (!nn.IsDefined()) fail(n, np, "missing");
    // Splits on white space and appends, so one long text and a list of lines give the same run of
    // notes.
    auto parseText = [&](const YAML::Node& at, const std::string& text) {
      std::istringstream in(text);
      std::string tok;
      while (in >> tok) notes.push_back(parseNote(at, np, tok, transpose));
    };
    if (nn.IsScalar()) {
      parseText(nn, nn.Scalar());
    } else if (nn.IsSequence()) {
      for (const YAML::Node& item : nn) {
        if (!item.IsScalar()) fail(item, np, "expected note text such as \"C5:1\"");
        parseText(item, item.Scalar());
      }
    } else {
      fail(nn, np, "expected note text or a list of it");
    }
    // Rests count as notes here. If rests are all the recipe holds, recipe() refuses it later for
    // having no voices.
    if (notes.empty()) fail(nn, np, "no notes");

    double beatSec = 60.0 / tempo;
    double pos = 0;
    for (int r = 0; r < repeat; ++r) {
      for (const NoteSpec& note : notes) {
        // Both ends of the note are swung, so lengths follow too: at tempo 120 and swing 0.66, two
        // half-beat notes last 0.33 s and 0.17 s before the gate.
        double t0 = swingBeat(pos, swing) * beatSec;
        double t1 = swingBeat(pos + note.beats, swing) * beatSec;
        // Counts unswung beats, once per note however many tones its chord has. It runs on across
        // repeats, so a pattern of 3.5 beats starts its second pass on an off-beat.
        pos += note.beats;
        for (double f : note.freqs) {
          Voice v = base;
          v.start = start + t0;
          // The gate shortens the held part only; the envelope's release sounds after it and may
          // overlap the next note.
          v.duration = (t1 - t0) * gate;
          v.frequency = f;
          if (base.glide != 0) v.sweep = f * std::pow(2.0, base.glide / 12);
          v.volume = base.volume * note.accent;
          // The number of voices made so far sets the seed apart, so noise notes differ from one
          // another.
          v.seed = base.seed + static_cast<uint32_t>(out.size()) * 104729u;
          out.push_back(v);
        }
      }
    }
    // Measured from the beat count, not from the last voice, so the gap left by the gate is
    // included and a release tail is not.
    return start + swingBeat(pos, swing) * beatSec;
  }

  // NAME[+NAME...]:BEATS[@ACCENT]; "r" is a rest. BEATS may be a fraction ("1/3").
  NoteSpec parseNote(const YAML::Node& at, const std::string& field, const std::string& tok, double transpose) const {
    NoteSpec out{{}, 1, 1};
    std::string body = tok;
    if (auto a = body.find('@'); a != std::string::npos) {
      out.accent = parseAmount(at, field, tok, body.substr(a + 1));
      body = body.substr(0, a);
    }
    auto c = body.find(':');
    if (c == std::string::npos) fail(at, field, "note '" + tok + "' needs a length, e.g. \"" + tok + ":1\"");
    std::string lenText = body.substr(c + 1);
    auto slash = lenText.find('/');
    if (slash != std::string::npos) {
      double num = parseAmount(at, field, tok, lenText.substr(0, slash));
      double den = parseAmount(at, field, tok, lenText.substr(slash + 1));
      if (den <= 0) fail(at, field, "note '" + tok + "' has a bad length");
      out.beats = num / den;
    } else {
      out.beats = parseAmount(at, field, tok, lenText);
    }
    if (out.beats <= 0) fail(at, field, "note '" + tok + "' has a bad length");
    std::string names = body.substr(0, c);
    // Returns with the length set and no pitches, so the sequence moves on in silence.
    if (names == "r" || names == "-") return out;
    std::istringstream parts(names);
    std::string name;
    while (std::getline(parts, name, '+')) {
      double f = noteFrequency(name);
      if (f <= 0) fail(at, field, "unknown note '" + name + "' in '" + tok + "'");
      // Transposing multiplies the frequency: 12 semitones double it.
      out.freqs.push_back(f * std::pow(2.0, transpose / 12));
    }
    return out;
  }

  // std::stod stops at the first character it can't use, so the count of characters read must
  // match the whole text; "1x" fails that way. Text with no number makes it throw, and both cases
  // end in the same message.
  double parseAmount(const YAML::Node& at, const std::string& field, const std::string& tok,
                     const std::string& text) const {
    try {
      size_t used = 0;
      double v = std::stod(text, &used);
      if (used == text.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    fail(at, field, "bad number '" + text + "' in note '" + tok + "'");
  }

  Recipe recipe(const YAML::Node& root) const {
    if (!root.IsMap()) fail(root, "recipe", "expected a map with voices or sequences");
    checkKeys(root, "", {"length", "loop", "gain", "seed", "voices", "sequences"});
    Recipe r;
    // 0 means no fixed length; renderedLength() then works it out from the voices.
    r.length = number(root, "", "length", 0, 0, 600);
    if (YAML::Node l = root["loop"]; l.IsDefined()) {
      try {
        r.loop = l.as<bool>();
      } catch (const YAML::Exception&) {
        fail(l, "loop", "expected true or false");
      }
    }
    if (r.loop && r.length <= 0) fail(root, "length", "a looping recipe needs its length");
    r.gain = number(root, "", "gain", 1, 0, 16);
    r.seed = static_cast<uint32_t>(number(root, "", "seed", 1, 1, 4294967295.0));
    // One generator serves the repeats of all voices in the order they are listed.
    uint32_t rng = r.seed * 2654435761u + 1;
    if (YAML::Node vs = root["voices"]; vs.IsDefined()) {
      if (!vs.IsSequence()) fail(vs, "voices", "expected a list");
      for (size_t i = 0; i < vs.size(); ++i) {
        std::string p = "voices[" + std::to_string(i) + "]";
        Voice v = voice(vs[i], p, false, r.seed + static_cast<uint32_t>(i) * 31u);
        size_t first = r.voices.size();
        expandRepeat(vs[i], p, v, rng, r.voices);
        // Checked after expansion, because repeat and jitter can push a copy past the end. Without
        // a loop such a voice is merely cut off, but in a loop it would wrap round and sound at
        // the wrong moment.
        for (size_t k = first; k < r.voices.size(); ++k) {
          if (r.loop && r.voices[k].start >= r.length) {
            bool repeated = vs[i]["repeat"].IsDefined();
            // An unrepeated voice that gets here must have a start field, as the default 0 lies
            // before the loop's end.
            fail(repeated ? vs[i]["repeat"] : vs[i]["start"], join(p, repeated ? "repeat" : "start"),
                 "starts at " + seconds(r.voices[k].start) + ", after the loop's end at " + seconds(r.length));
          }
        }
      }
    }
    if (YAML::Node ss = root["sequences"]; ss.IsDefined()) {
      if (!ss.IsSequence()) fail(ss, "sequences", "expected a list");
      for (size_t i = 0; i < ss.size(); ++i) {
        std::string p = "sequences[" + std::to_string(i) + "]";
        // The comparison below allows a millionth of a second for rounding in lengths such as 1/3.
        // Release tails aren't part of `end` and may wrap.
        double end = sequence(ss[i], p, r.seed + 1000u + static_cast<uint32_t>(i) * 131u, r.voices);
        // Wrapped round, a line longer than the loop would play over its own beginning.
        if (r.loop && r.length > 0 && end > r.length + 1e-6) {
          fail(ss[i]["notes"], join(p, "notes"),
               "runs to " + seconds(end) + ", past the loop's end at " + seconds(r.length));
        }
      }
    }
    if (r.voices.empty()) fail(root, "voices", "a recipe needs at least one voice or sequence");
    return r;
  }

 private:
  std::string file_;
};

// --- rendering -------------------------------------------------------------------------------

struct Biquad {
  // These defaults pass the input through unchanged.
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  // The last two inputs and outputs. set() leaves them alone, so a filter can be retuned mid-sound
  // without a break; each voice needs its own filter for the same reason.
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void set(bool high, double cutoff, double q) {
    // Held below half the sample rate, where the sine would fall to 0 and the filter would lose
    // its damping.
    cutoff = std::min(cutoff, kSampleRate * 0.45);
    double w = 2 * kPi * cutoff / kSampleRate;
    // A higher q makes alpha smaller and the peak at the cutoff stronger.
    double cs = std::cos(w), alpha = std::sin(w) / (2 * q);
    double a0 = 1 + alpha;
    if (high) {
      b0 = (1 + cs) / 2 / a0;
      b1 = -(1 + cs) / a0;
    } else {
      b0 = (1 - cs) / 2 / a0;
      b1 = (1 - cs) / a0;
    }
    // Holds for both filter kinds. All coefficients are already divided by a0, so run() needs no
    // division.
    b2 = b0;
    a1 = -2 * cs / a0;
    a2 = (1 - alpha) / a0;
  }
  double run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Smooths the discontinuity of square and saw waves (fewer aliasing whistles on high notes).
double polyBlep(double t, double dt) {
  // t is the phase from 0 to 1 and dt the phase step of one sample. Only the samples within one
  // step of the jump change: the correction is -1 just after it and 1 just before, which brings a
  // square's two sides together at 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// `held` is the time the note is held, and the release follows it. The attack rises in a straight
// line; decay and release fall fast at first and then level out.
double envelopeAt(const Envelope& e, double t, double held) {
  auto heldLevel = [&](double u) {
    if (u < e.attack) return e.attack > 0 ? u / e.attack : 1.0;
    u -= e.attack;
    // With decay 0 this branch is never entered, so the division can't be by 0.
    if (u < e.decay) {
      double x = u / e.decay;
      // Halfway through a decay to sustain 0.5 the level is 0.625.
      return 1 - (1 - e.sustain) * (1 - (1 - x) * (1 - x));
    }
    return e.sustain;
  };
  if (t < held) return heldLevel(t);
  // The release starts from the level actually reached. With an attack of 0.1 s and a note held
  // 0.05 s it falls from 0.5, not from the sustain level, which avoids a jump.
  double from = heldLevel(held);
  if (e.release <= 0) return 0;
  double x = (t - held) / e.release;
  if (x >= 1) return 0;
  return from * (1 - x) * (1 - x);
}

void renderVoice(const Voice& v, std::vector<double>& mix, bool wrap) {
  const double dt = 1.0 / kSampleRate;
  const double total = v.duration + v.envelope.release;
  const long first = std::lround(v.start * kSampleRate);
  const long count = static_cast<long>(std::ceil(total * kSampleRate));
  const long size = static_cast<long>(mix.size());
  // An empty buffer would make the wrap below divide by 0.
  if (size == 0) return;
  Biquad lp, hp;
  if (v.lowpass > 0) lp.set(false, v.lowpass, v.resonance);
  if (v.highpass > 0) hp.set(true, v.highpass, v.resonance);
  // Spreads neighbouring seeds to distant starting states for the noise generator.
  uint32_t rng = v.seed * 747796405u + 2891336453u;
  double phase = 0, held = 0;
  for (long i = 0; i < count; ++i) {
    long at = first + i;
    if (at >= size) {
      if (!wrap) break;
      // In a loop the tail lands on the beginning: in a buffer of 1000 samples, position 1050
      // becomes 50. The remainder also copes with tails longer than the loop.
      at %= size;
    }
    double t = i * dt;
    // Reaches 1 when the held part ends, so the release stays at the sweep's final pitch.
    double progress = total > 0 ? std::min(t / std::max(v.duration, 1e-9), 1.0) : 0;
    double f = v.frequency;
    // Moves by equal intervals in equal times: from 200 to 800 Hz the midpoint is 400, not 500.
    if (v.sweep > 0) f = v.frequency * std::pow(v.sweep / v.frequency, progress);
    if (v.vibratoDepth > 0) f *= std::pow(2.0, v.vibratoDepth / 12 * std::sin(2 * kPi * v.vibratoRate * t));
    double inc = f * dt;
    double s = 0;
    switch (v.wave) {
      case Wave::Sine:
        s = std::sin(2 * kPi * phase);
        break;
      case Wave::Square: {
        s = phase < v.duty ? 1 : -1;
        s += polyBlep(phase, inc);
        // The phase counted from the falling edge and wrapped into 0 to 1. With duty 0.25, phase
        // 0.3 gives 0.05 and phase 0.1 gives 0.85.
        double p2 = phase - v.duty + (phase < v.duty ? 1 : 0);
        s -= polyBlep(p2, inc);
        break;
      }
      case Wave::Triangle:
        // Runs from -1 up to 1 and back with no jump, so it needs no smoothing.
        s = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        break;
      case Wave::Saw:
        s = 2 * phase - 1 - polyBlep(phase, inc);
        break;
      case Wave::Noise: {
        // A value is held until the phase is about to wrap, once per cycle. The first sample
        // always draws, or the voice would open with silence.
        bool fresh = v.frequency <= 0 || phase + inc >= 1 || i == 0;
        if (fresh) {
          rng ^= rng << 13;
          rng ^= rng >> 17;
          rng ^= rng << 5;
          // Maps 0 to -1 and 65535 to 1.
          held = (rng & 0xFFFF) / 32767.5 - 1;
        }
        s = held;
        break;
      }
    }
    // Phase is accumulated rather than computed from t, so sweeps and vibrato change the pitch
    // without a jump in the wave.
    phase += inc;
    phase -= std::floor(phase);
    if (v.lowpass > 0) {
      // Retuned every 32 samples to spare the trigonometry. Unlike the pitch sweep, this one runs
      // on through the release.
      if (v.lowpassSweep > 0 && (i & 31) == 0) {
        lp.set(false, v.lowpass * std::pow(v.lowpassSweep / v.lowpass, std::min(t / std::max(total, 1e-9), 1.0)),
               v.resonance);
      }
      s = lp.run(s);
    }
    if (v.highpass > 0) s = hp.run(s);
    mix[static_cast<size_t>(at)] += s * v.volume * envelopeAt(v.envelope, t, v.duration);
  }
}

}  // namespace

// The base class is initialised before the members, so describe() reads f and fld before they are
// moved from.
RecipeError::RecipeError(std::string f, int l, std::string fld, const std::string& message)
    : std::runtime_error(describe(f, l, fld, message)), file(std::move(f)), line(l), field(std::move(fld)) {}

// Returns -1 for anything that isn't a note name, which callers use to tell names from numbers.
// "Bb3" is 11 - 1 = 10 semitones above C3, so midi is 58 and the result about 233.08 Hz.
double noteFrequency(const std::string& name) {
  static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G in semitones from C
  if (name.size() < 2) return -1;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int semis = base[letter - 'A'];
  size_t i = 1;
  // Accidentals add up, so "C##4" is accepted. A "b" in first place is the note B; from the second
  // place on it is a flat.
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
    semis += name[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i >= name.size()) return -1;
  bool neg = false;
  if (name[i] == '-') {
    neg = true;
    ++i;
  }
  // Exactly one digit must end the name, so "C10" is refused.
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
  int octave = (name[i] - '0') * (neg ? -1 : 1);
  // Octave -1 starts at 0, hence the + 1: A4 gives 5 * 12 + 9 = 69, the 440 Hz reference.
  int midi = (octave + 1) * 12 + semis;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Recipe parseRecipe(const std::string& yamlText, const std::string& fileName) {
  YAML::Node root;
  try {
    root = YAML::Load(yamlText);
  } catch (const YAML::ParserException& e) {
    // Syntax errors are turned into RecipeError too, so callers handle one type; the mark counts
    // lines from 0.
    throw RecipeError(fileName, e.mark.line + 1, "recipe", e.msg);
  }
  return Parser(fileName).recipe(root);
}

Recipe loadRecipe(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RecipeError(path, 0, "recipe", "cannot read the file");
  std::ostringstream s;
  s << in.rdbuf();
  return parseRecipe(s.str(), path);
}

// A given length wins even if it cuts voices short; otherwise the latest release tail sets the
// end.
double renderedLength(const Recipe& r) {
  if (r.length > 0) return r.length;
  double end = 0;
  for (const Voice& v : r.voices) end = std::max(end, v.start + v.duration + v.envelope.release);
  return end;
}

std::vector<int16_t> render(const Recipe& r) {
  const size_t n = static_cast<size_t>(std::lround(renderedLength(r) * kSampleRate));
  // Doubles let the sum of many voices go beyond 1 without clipping until the peak is known.
  std::vector<double> mix(n, 0.0);
  for (const Voice& v : r.voices) renderVoice(v, mix, r.loop);
  double peak = 0;
  for (double& s : mix) {
    s *= r.gain;
    peak = std::max(peak, std::abs(s));
  }
  // Only ever lowers the level: a peak of 1.782 is halved, while a quiet recipe stays quiet.
  double scale = peak > kPeak ? kPeak / peak : 1;
  // A loop is left unfaded, since a dip at its end would be heard on each pass.
  if (!r.loop) {
    // A cut-off tail would click.
    size_t fade = std::min<size_t>(n, kSampleRate / 200);
    // Counts back from the last sample, which becomes 0, over at most 5 ms.
    for (size_t i = 0; i < fade; ++i) mix[n - 1 - i] *= double(i) / fade;
  }
  std::vector<int16_t> out(n);
  for (size_t i = 0; i < n; ++i) {
    double s = std::clamp(mix[i] * scale, -1.0, 1.0);
    out[i] = static_cast<int16_t>(std::lround(s * 32767));
  }
  return out;
}

// Bytes are pushed low byte first by hand, as WAV requires, so the result doesn't depend on the
// machine's byte order.
std::string wavBytes(const std::vector<int16_t>& samples, int rate) {
  std::string b;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
  };
  uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
  b += "RIFF";
  // The size excludes the first 8 bytes of the 44-byte header, leaving 36 plus the samples.
  u32(36 + dataSize);
  b += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  // Bytes per second, at two bytes per sample; the next two fields are bytes per sample frame and
  // bits per sample.
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  b += "data";
  u32(dataSize);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
  return b;
}

}  // namespace synth
