/*
 * Turns the results of autoplayed levels into CSV rows, Markdown tables and a PNG chart, and reads
 * the CSV rows back. csvHeader, toCsv and readCsv share one fixed order of 15 columns, so a change
 * to one has to be made in the other two. markdownTables and drawChart look runs up by level and
 * pace through grouped, while rushTable filters the rush shifts out of the flat list itself.
 * drawChart paints into a memory surface through Canvas and starts and shuts down SDL_ttf within
 * the same call.
 */
#include "autoplay/report.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "core/saved_keys.h"

namespace autoplay {

std::string csvHeader() {
  return "level,pace,seed,finished,won,coins,target,stars,customers,served,lost,waste,trashed,bought,seconds";
}

// Fields are written without quoting, so a pace name must not hold a comma. Coins and target are
// rounded to whole numbers and seconds to one decimal, so a row read back by readCsv can differ
// slightly from the result it was made from.
std::string toCsv(const LevelResult& r) {
  char buf[256];
  // A rush shift says so where a level's number would be.
  std::string level = r.level == kRushLevel ? "rush" : std::to_string(r.level);
  std::snprintf(buf, sizeof buf, "%s,%s,%llu,%d,%d,%.0f,%.0f,%d,%d,%d,%d,%d,%d,%d,%.1f", level.c_str(), r.pace.c_str(),
                static_cast<unsigned long long>(r.seed), r.finished ? 1 : 0, r.won ? 1 : 0,
                static_cast<double>(r.coins), static_cast<double>(r.target), r.stars, r.customers, r.served, r.lost,
                r.waste, r.trashed, r.bought, r.seconds);
  return buf;
}

std::vector<LevelResult> readCsv(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::vector<LevelResult> out;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Blank lines and headers are counted too, so the number in an error message is the line's
    // place in the file.
    ++n;
    // The header is skipped wherever it stands, so several reports joined into one file still
    // read. The match is exact: a header with other columns is taken for a data row and ends in an
    // exception.
    if (line.empty() || line == csvHeader()) continue;
    std::vector<std::string> f;
    std::stringstream ss(line);
    // Splitting this way yields no field after a trailing comma, so a row whose last field is
    // empty counts 14 fields and is refused below.
    for (std::string c; std::getline(ss, c, ',');) f.push_back(c);
    if (f.size() != 15) {
      throw std::runtime_error(path + ":" + std::to_string(n) + ": expected 15 fields, got " +
                               std::to_string(f.size()));
    }
    try {
      LevelResult r;
      // Mirrors toCsv, which writes the word in place of the rush's level number. It has to be
      // tested first, as std::stoi would throw on it.
      r.level = f[0] == "rush" ? kRushLevel : std::stoi(f[0]);
      r.pace = f[1];
      r.seed = std::stoull(f[2]);
      r.finished = f[3] == "1";
      r.won = f[4] == "1";
      r.coins = std::stof(f[5]);
      r.target = std::stof(f[6]);
      r.stars = std::stoi(f[7]);
      r.customers = std::stoi(f[8]);
      r.served = std::stoi(f[9]);
      r.lost = std::stoi(f[10]);
      r.waste = std::stoi(f[11]);
      r.trashed = std::stoi(f[12]);
      r.bought = std::stoi(f[13]);
      r.seconds = std::stod(f[14]);
      out.push_back(r);
    } catch (const std::logic_error&) {
      // std::stoi and its relatives throw invalid_argument or out_of_range, both of them
      // logic_errors, so text and numbers too large for the type end here alike. The row is added
      // only after its last field has parsed, so no half-filled result gets in.
      throw std::runtime_error(path + ":" + std::to_string(n) + ": a field is not a number: " + line);
    }
  }
  return out;
}

namespace {

// The order of the rows within a level in markdownTables. A pace that is not listed here is left
// out of those tables even if there are runs for it.
const std::vector<std::string> kPaces = {"expert", "casual", "novice", "idle"};

// Runs of one level and pace keep the order they had in the input, which is also the order of the
// stars listed per run.
std::map<std::pair<int, std::string>, std::vector<LevelResult>> grouped(const std::vector<LevelResult>& rs) {
  std::map<std::pair<int, std::string>, std::vector<LevelResult>> g;
  for (const auto& r : rs) g[{r.level, r.pace}].push_back(r);
  return g;
}

// A run without a positive target counts as 0, which avoids a division by zero and keeps the
// chart's scale finite.
double ratio(const LevelResult& r) { return r.target > 0 ? r.coins / r.target : 0; }

}  // namespace

std::string rushTable(const std::vector<LevelResult>& rs) {
  // What each pace must last: an expert at least 8 minutes, a casual player at least 4, and a
  // shift nobody plays must be over within a minute.
  struct Goal {
    const char* pace;
    double minutes;
    // Chooses the test: true asks for a shift of at least `minutes`, false for one shorter than
    // that.
    bool atLeast;
  };
  const Goal goals[] = {{"expert", 8, true}, {"casual", 4, true}, {"idle", 1, false}};
  std::ostringstream md;
  md << "| pace | shifts | ended | shift length, minutes (shortest / mean / longest) | coins (mean) | served / came "
        "| goal |\n";
  md << "|---|---:|---:|---|---:|---|---|\n";
  for (const Goal& goal : goals) {
    std::vector<LevelResult> v;
    for (const auto& r : rs)
      if (r.level == kRushLevel && r.pace == goal.pace) v.push_back(r);
    // A pace without rush shifts gets no row, which also keeps the means below from dividing by
    // zero.
    if (v.empty()) continue;
    int ended = 0, served = 0, came = 0;
    double coins = 0, sum = 0, lo = 1e18, hi = 0;
    for (const auto& r : v) {
      ended += r.finished;
      served += r.served;
      came += r.customers;
      coins += r.coins;
      double m = r.seconds / 60.0;
      sum += m;
      lo = std::min(lo, m);
      hi = std::max(hi, m);
    }
    // The goal is judged on the worst shift, not on the mean: expert shifts of 7.5 and 12 minutes
    // average 9.75, yet 7.5 is below 8 and the goal is missed. For an upper limit the longest
    // shift counts, and every shift must have ended, since one cut off early would look short
    // without being over.
    bool holds = goal.atLeast ? lo >= goal.minutes : hi < goal.minutes && ended == static_cast<int>(v.size());
    char buf[320];
    std::snprintf(buf, sizeof buf, "| %s | %zu | %d | %.1f / %.1f / %.1f | %.0f | %d / %d | %s %.0f min: %s |\n",
                  goal.pace, v.size(), ended, lo, sum / static_cast<double>(v.size()), hi,
                  coins / static_cast<double>(v.size()), served, came, goal.atLeast ? "at least" : "under",
                  goal.minutes, holds ? "holds" : "missed");
    md << buf;
  }
  return md.str();
}

std::string markdownTables(const std::vector<LevelResult>& rs) {
  auto g = grouped(rs);
  std::ostringstream md;
  int maxLevel = 0;
  for (const auto& r : rs) maxLevel = std::max(maxLevel, r.level);

  // The ramp at a glance: levels won per pace (for the expert, won with three stars).
  md << "| runs won, per level |";
  for (int level = 1; level <= maxLevel; ++level) md << " " << level << " |";
  md << "\n|---|";
  for (int level = 1; level <= maxLevel; ++level) md << "---:|";
  md << "\n";
  for (const std::string& pace : kPaces) {
    if (pace == "idle") continue;
    bool any = false;
    std::ostringstream row;
    row << "| " << (pace == "expert" ? "expert, three stars" : pace) << " |";
    for (int level = 1; level <= maxLevel; ++level) {
      auto it = g.find({level, pace});
      if (it == g.end()) {
        // An empty cell keeps the later levels under their own headings.
        row << " |";
        continue;
      }
      any = true;
      int n = 0;
      // Each run adds 0 or 1. Three expert runs won with 3, 2 and 3 stars give 2/3 here, while the
      // same runs of a casual player would give 3/3.
      for (const auto& r : it->second) n += pace == "expert" ? r.won && r.stars == 3 : r.won;
      row << " " << n << "/" << it->second.size() << " |";
    }
    if (any) md << row.str() << "\n";
  }
  md << "\n";

  md << "| level | pace | runs | ended | won | coins made / target (mean) | stars per run | served / came | waste "
        "(mean) |\n";
  md << "|---:|---|---:|---:|---:|---|---|---|---:|\n";
  for (int level = 1; level <= maxLevel; ++level) {
    for (const std::string& pace : kPaces) {
      auto it = g.find({level, pace});
      if (it == g.end()) continue;
      // The vector is never empty, because grouped creates a key only when it adds a run. That is
      // what makes v[0] and the divisions by v.size() valid. The first run's target stands for the
      // whole group, so the runs of one level and pace are expected to share it.
      const auto& v = it->second;
      int ended = 0, won = 0, served = 0, came = 0, waste = 0;
      double coins = 0;
      std::string stars;
      for (const auto& r : v) {
        ended += r.finished;
        won += r.won;
        coins += r.coins;
        served += r.served;
        came += r.customers;
        waste += r.waste;
        stars += (stars.empty() ? "" : " ") + std::to_string(r.stars);
      }
      char buf[320];
      std::snprintf(buf, sizeof buf, "| %d | %s | %zu | %d | %d | %.0f / %.0f (%.2f) | %s | %d / %d | %.1f |\n", level,
                    pace.c_str(), v.size(), ended, won, coins / static_cast<double>(v.size()),
                    static_cast<double>(v[0].target),
                    v[0].target > 0 ? coins / static_cast<double>(v.size()) / static_cast<double>(v[0].target) : 0.0,
                    stars.c_str(), served, came, static_cast<double>(waste) / static_cast<double>(v.size()));
      md << buf;
    }
  }
  return md.str();
}

namespace {

// Borrows the surface and the font; drawChart creates and frees both. Colours are passed as
// 0xRRGGBB.
struct Canvas {
  SDL_Surface* s;
  TTF_Font* font;
  void fill(int x, int y, int w, int h, Uint32 rgb) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, SDL_MapRGB(s->format, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255));
  }
  void dot(int cx, int cy, int r, Uint32 rgb) {
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        // Keeps the pixels within distance r of the centre, so a radius of 3 gives a disc 7 pixels
        // wide.
        if (dx * dx + dy * dy <= r * r) fill(cx + dx, cy + dy, 1, 1, rgb);
      }
    }
  }
  void line(int x0, int y0, int x1, int y1, int w, Uint32 rgb) {
    // One square is stamped per pixel of the longer axis, so the line has no gaps. From (0,0) to
    // (10,4) there are 10 steps, and step 5 lands on (5,2). When both ends coincide, steps is 0
    // and the divisor of 1 leaves a single square.
    int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
      int x = x0 + (x1 - x0) * i / std::max(steps, 1), y = y0 + (y1 - y0) * i / std::max(steps, 1);
      fill(x - w / 2, y - w / 2, w, w, rgb);
    }
  }
  // Text with its anchor: align 0 left, 1 centre, 2 right of x.
  void text(const std::string& t, int x, int y, Uint32 rgb, int align = 0) {
    SDL_Color c{static_cast<Uint8>((rgb >> 16) & 255), static_cast<Uint8>((rgb >> 8) & 255),
                static_cast<Uint8>(rgb & 255), 255};
    SDL_Surface* ts = TTF_RenderUTF8_Blended(font, t.c_str(), c);
    if (!ts) return;
    // y is the middle of the text's height, whichever alignment is used for x.
    SDL_Rect r{x - (align == 1 ? ts->w / 2 : align == 2 ? ts->w : 0), y - ts->h / 2, ts->w, ts->h};
    SDL_BlitSurface(ts, nullptr, s, &r);
    SDL_FreeSurface(ts);
  }
};

}  // namespace

bool drawChart(const std::vector<ChartPart>& parts, const std::string& fontPath, const std::string& png,
               std::string& error) {
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  // The font is opened before the surface is created, so this failure has only SDL_ttf to shut
  // down.
  TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 15);
  if (!font) {
    error = fontPath + ": " + TTF_GetError();
    TTF_Quit();
    return false;
  }
  const bool several = parts.size() > 1;
  const int W = several ? 1800 : 1200, H = 580, left = 70, right = 30, top = 80, bottom = several ? 100 : 80;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
  Canvas c{s, font};
  c.fill(0, 0, W, H, 0xFFF8EE);

  // Each part's levels follow the part before: part k starts after offset[k] levels.
  std::vector<int> levels, offset;
  int maxLevel = 0;
  double maxRatio = 2;
  for (const ChartPart& part : parts) {
    // A part without runs still takes one column, so its name has a place on the axis.
    int n = 1;
    for (const auto& r : part.runs) {
      n = std::max(n, r.level);
      maxRatio = std::max(maxRatio, ratio(r));
    }
    // Must be read before this part's levels are added. Parts of 20 and 15 levels get the offsets
    // 0 and 20, so level 3 of the second stands at 23 of 35.
    offset.push_back(maxLevel);
    levels.push_back(n);
    maxLevel += n;
  }
  // With no parts at all, this keeps X from dividing by zero.
  maxLevel = std::max(maxLevel, 1);
  // Rounds the top of the scale up to the next half, so that it falls on a grid line: 2.3 becomes
  // 2.5. It starts at 2, which keeps the target line in view when all runs earn little.
  maxRatio = std::ceil(maxRatio * 2) / 2;
  int pw = W - left - right, ph = H - top - bottom;
  // Gives the middle of a level's column. With 10 levels on a plot 1100 wide, level 1 is at 70 +
  // 55 = 125. Adding 0.5 to an offset instead gives the border between two columns, which the
  // divider between parts uses.
  auto X = [&](double level) { return left + static_cast<int>((level - 0.5) / maxLevel * pw); };
  // Screen y grows downwards, so larger ratios are subtracted from the bottom edge.
  auto Y = [&](double v) { return top + ph - static_cast<int>(v / maxRatio * ph); };

  for (double v = 0; v <= maxRatio + 1e-9; v += 0.5) {
    c.fill(left, Y(v), pw, 1, 0xE6D8C3);
    char b[16];
    std::snprintf(b, sizeof b, "%.1f", v);
    c.text(b, left - 8, Y(v), 0x5A2E1A, 2);
  }
  c.fill(left, Y(1) - 1, pw, 3, 0xD9463B);
  c.text("target", left + 6, Y(1) - 12, 0xD9463B);
  for (size_t k = 0; k < parts.size(); ++k) {
    for (int l = 1; l <= levels[k]; ++l) {
      // Side by side, every fifth level is numbered.
      if (!several || l == 1 || l % 5 == 0) c.text(std::to_string(l), X(offset[k] + l), top + ph + 14, 0x5A2E1A, 1);
      if (keys::tutorialFor(parts[k].theme, l)) c.text("T", X(offset[k] + l), top + ph + 32, 0xD9463B, 1);
    }
    if (several) {
      c.text(parts[k].name, X(offset[k] + (levels[k] + 1) / 2.0), top + ph + 54, 0x5A2E1A, 1);
      if (k > 0) c.fill(X(offset[k] + 0.5), top, 1, ph, 0xB9A58C);
    }
  }
  c.text("level  (T: tutorial level)", left + pw / 2, H - 20, 0x5A2E1A, 1);
  std::string title = several ? std::string("Every theme") : parts.empty() ? std::string() : parts[0].name;
  c.text(title + ": coins made / target, per level (dots: runs; lines: mean per pace)", left, 22, 0x5A2E1A);

  struct Style {
    std::string pace;
    Uint32 rgb;
    // Moves a pace's dots sideways so that expert, casual and novice runs of one level don't cover
    // each other. The shift is smaller with several parts, whose columns share one axis.
    int shift;
  };
  std::vector<Style> styles = {{"expert", 0x2A7DE1, several ? -3 : -6},
                               {"casual", 0x2FA84F, 0},
                               {"novice", 0xE8871E, several ? 3 : 6},
                               {"idle", 0x9A8F85, 0}};
  int legendX = left;
  for (const Style& st : styles) {
    bool any = false;
    for (size_t k = 0; k < parts.size(); ++k) {
      auto g = grouped(parts[k].runs);
      // Reset for each part, so that no line joins the last level of one theme to the first of the
      // next. Within a part, a level without runs is skipped and the line goes straight on to the
      // next one that has some.
      int prevX = -1, prevY = -1;
      for (int l = 1; l <= levels[k]; ++l) {
        auto it = g.find({l, st.pace});
        if (it == g.end()) continue;
        any = true;
        double sum = 0;
        for (const auto& r : it->second) {
          sum += ratio(r);
          c.dot(X(offset[k] + l) + st.shift, Y(ratio(r)), several ? 2 : 3, st.rgb);
        }
        int x = X(offset[k] + l) + st.shift, y = Y(sum / static_cast<double>(it->second.size()));
        if (prevX >= 0) c.line(prevX, prevY, x, y, 2, st.rgb);
        prevX = x;
        prevY = y;
      }
    }
    // Only paces that were drawn take a place in the legend, so it has no gaps.
    if (!any) continue;
    c.fill(legendX, 46, 18, 8, st.rgb);
    c.text(st.pace, legendX + 24, 50, 0x5A2E1A);
    legendX += 110;
  }

  bool ok = IMG_SavePNG(s, png.c_str()) == 0;
  // The message is fetched before the cleanup, which then runs whether or not the file was saved.
  if (!ok) error = png + ": " + IMG_GetError();
  SDL_FreeSurface(s);
  TTF_CloseFont(font);
  TTF_Quit();
  return ok;
}

}  // namespace autoplay
