/*
 * Turns the command-line words into an Options value, or refuses them with a one-line reason. The
 * caller runs parseOptions first, which walks the words once and checks the form and range of
 * numbers, then checkOptionPaths, which asks the file system about the paths that came out of it.
 * Both stop at the first problem, and options set before that point keep their new values, so a
 * refused Options is only partly filled.
 */
#include "app/options.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace game {

const char* usageLine() {
  return "usage: countertop [--assets DIR] [--scene NAME] [--theme N] [--level N] [--headless] [--frames N] "
         "[--fixed-dt S] [--seed N] [--prefs PATH|:memory:] [--input FILE] [--pref KEY=int:V|float:V|string:V]... "
         "[--dump-prefs] [--dump-scene] [--screenshot FILE] [--size WxH] [--sprite-cache-mib N] [--mark-first-frame] "
         "[--adverts none|simulated] [--frame-stats]";
}

// Takes the whole string as a decimal number or refuses it, leaving `out` untouched: "12" gives
// 12, while "12x" stops at the x and fails.
static bool toLong(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would
  // otherwise refuse a good number.
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno || *end) return false;
  out = v;
  return true;
}

// A finite number; NaN and infinities, spelt or reached by overflow, are not numbers of seconds
// or of coins.
static bool toFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  float v = std::strtof(s.c_str(), &end);
  if (errno || *end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word as this option's value and moves `i` past it, so the loop does not read
    // it as an option. The word is taken whatever it looks like: in "--input --headless" the path
    // is "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--dump-prefs") {
      o.dumpPrefs = true;
    } else if (a == "--dump-scene") {
      o.dumpScene = true;
    } else if (a == "--mark-first-frame") {
      o.markFirstFrame = true;
    } else if (a == "--frame-stats") {
      o.frameStats = true;
    } else if (a == "--sprite-cache-mib") {
      if (!value(v)) return false;
      // The comma expression stores the reason first and then returns false; the refusals below
      // use the same form.
      if (!toLong(v, n) || n < 1 || n > 4096) return error = "--sprite-cache-mib must be 1 to 4096", false;
      o.spriteCacheMiB = static_cast<int>(n);
    } else if (a == "--adverts") {
      if (!value(v)) return false;
      if (v != "none" && v != "simulated") return error = "--adverts must be none or simulated", false;
      o.simulatedAdverts = v == "simulated";
    } else if (a == "--assets") {
      if (!value(o.assets)) return false;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
      if (o.scene.empty()) return error = "--scene needs a name", false;
    } else if (a == "--theme" || a == "--level" || a == "--frames" || a == "--seed") {
      if (!value(v)) return false;
      // The four options share this check for a non-negative number; theme and level then narrow
      // the range. A seed therefore goes no higher than the largest signed 64-bit value.
      if (!toLong(v, n) || n < 0) return error = a + ": not a whole number: " + v, false;
      if (a == "--theme") {
        if (n < 1 || n > 4) return error = "--theme must be 1 to 4", false;
        o.theme = static_cast<int>(n);
      } else if (a == "--level") {
        if (n < 1 || n > 30) return error = "--level must be 1 to 30", false;
        o.level = static_cast<int>(n);
      } else if (a == "--frames") {
        // Zero is accepted and differs from the default of -1: the run ends before its first frame
        // instead of going on until quit.
        o.frames = n;
      } else {
        o.seed = static_cast<uint64_t>(n);
        o.seedGiven = true;
      }
    } else if (a == "--fixed-dt") {
      float f = 0;
      if (!value(v)) return false;
      if (!toFloat(v, f) || f <= 0 || f > 1) return error = "--fixed-dt must be a number of seconds in (0, 1]", false;
      o.fixedDt = f;
    } else if (a == "--prefs") {
      if (!value(o.prefs)) return false;
      if (o.prefs.empty()) return error = "--prefs needs a path or :memory:", false;
    } else if (a == "--input") {
      if (!value(o.input)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--size") {
      if (!value(v)) return false;
      auto x = v.find('x');
      long long w = 0, h = 0;
      // The missing x is tested first, so the two halves are cut only at a real position.
      // "1280x720" splits at index 4 into 1280 and 720; "1280x720x2" leaves "720x2" for the
      // height, which toLong refuses.
      if (x == std::string::npos || !toLong(v.substr(0, x), w) || !toLong(v.substr(x + 1), h) || w < 64 || h < 64 ||
          w > 8192 || h > 8192) {
        return error = "--size must be WxH, for example 1280x720", false;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
      o.sizeGiven = true;
    } else if (a == "--pref") {
      if (!value(v)) return false;
      auto eq = v.find('=');
      // The colon is looked for only after the first equals sign, so a key may hold colons and a
      // value may hold both signs: "a:b=string:x:y=z" gives key "a:b", kind "string" and value
      // "x:y=z".
      auto colon = eq == std::string::npos ? std::string::npos : v.find(':', eq);
      if (eq == std::string::npos || eq == 0 || colon == std::string::npos) {
        return error = "--pref must be KEY=int:V, KEY=float:V or KEY=string:V", false;
      }
      PrefWrite w{v.substr(0, eq), v.substr(eq + 1, colon - eq - 1), v.substr(colon + 1)};
      float f = 0;
      if (w.kind == "int") {
        if (!toLong(w.value, n)) return error = "--pref " + w.key + ": not a whole number: " + w.value, false;
        // The value is kept as text and converted to int again when it is written to the prefs;
        // this bound is what makes that later narrowing keep the number.
        if (n < INT_MIN || n > INT_MAX) {
          return error = "--pref " + w.key + ": " + w.value + " is out of range (" + std::to_string(INT_MIN) + " to " +
                         std::to_string(INT_MAX) + ")",
                 false;
        }
      } else if (w.kind == "float") {
        if (!toFloat(w.value, f)) return error = "--pref " + w.key + ": not a finite number: " + w.value, false;
      } else if (w.kind != "string") {
        return error = "--pref kind must be int, float or string", false;
      }
      // Writes are appended in command-line order, so a key given twice is kept twice; other
      // options given twice keep the last value.
      o.prefWrites.push_back(w);
    } else {
      error = "unknown option: " + a;
      return false;
    }
  }
  return true;
}

bool checkOptionPaths(const Options& o, std::string& error) {
  struct stat st {};
  if (!o.assets.empty() && (::stat(o.assets.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
    return error = "--assets: no folder " + o.assets, false;
  }
  if (!o.input.empty() && (::stat(o.input.c_str(), &st) != 0 || !S_ISREG(st.st_mode))) {
    return error = "--input: not a readable file: " + o.input, false;
  }
  // A path that does not exist passes here and for the screenshot, since the run may create the
  // file; ":memory:" is not looked up at all.
  if (!o.prefs.empty() && o.prefs != ":memory:" && ::stat(o.prefs.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    return error = "--prefs: not a regular file: " + o.prefs, false;
  }
  if (!o.screenshot.empty() && ::stat(o.screenshot.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    return error = "--screenshot: not a regular file: " + o.screenshot, false;
  }
  return true;
}

}  // namespace game
