// autoplay: plays levels through the pointer and reports the results.
//
//   autoplay play --level 7 --pace casual|expert|novice --seed 2 [--theme 2|3|4] [--idle] [--assets DIR]
//       plays one level of the restaurant (or of the theme given) and prints one CSV line
//       (with --header, the header first);
//       --slips prints to the standard error what the pace's slips did;
//       --screenshot FILE.png [--at SECONDS] saves a picture of the kitchen at that game time
//       (--size WxH: on a screen of that shape, 854x480 by default);
//   autoplay play --rush --theme 2 --pace expert --seed 1
//       plays the theme's rush to the end of the shift (at most an hour of game time): the line's
//       level is "rush", its seconds the shift's length, won a new best;
//       --at end, of the results panel once its coins have counted up; --at purchase, of the
//       purchase panel the first time it opens
//   autoplay report --in runs.csv --md tables.md --png chart.png --font FILE.ttf
//                   [--theme N --name Bakery] [--rush shifts.csv]
//       turns one theme's CSV lines into the Markdown tables and the chart (and its rush shifts
//       into the rush's table)
//   autoplay chart --png chart.png --font FILE.ttf --parts Restaurant:1:runs1.csv,Bakery:4:runs4.csv
//       the chart of several themes' runs, their levels side by side

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "autoplay/autoplayer.h"
#include "autoplay/report.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: autoplay play (--level N | --rush) [--theme 1|2|3|4] [--pace expert|casual|novice] [--seed S]\n"
               "                     [--idle] [--assets DIR] [--header] [--slips]\n"
               "                     [--screenshot FILE.png [--at SECONDS|end|purchase] [--size WxH]]\n"
               "       autoplay report --in CSV --md OUT.md --png OUT.png --font FONT.ttf [--rush CSV]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string cmd = argv[1];
  std::map<std::string, std::string> opt;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--idle" || a == "--header" || a == "--slips" || (a == "--rush" && cmd == "play")) {
      opt[a] = "1";
    } else if (a.rfind("--", 0) == 0 && i + 1 < argc) {
      opt[a] = argv[++i];
    } else {
      std::fprintf(stderr, "autoplay: unexpected argument '%s'\n", a.c_str());
      return usage();
    }
  }
  try {
    if (cmd == "play") {
      autoplay::PlayOptions o;
      o.rush = opt.count("--rush") > 0;
      if (o.rush == (opt.count("--level") > 0)) return usage();
      if (o.rush) {
        o.maxSeconds = 3600;
      } else {
        o.level = std::stoi(opt["--level"]);
        if (o.level < 1 || o.level > 30) throw std::invalid_argument("level must be 1..30");
      }
      if (opt.count("--pace")) o.pace = autoplay::paceByName(opt["--pace"]);
      if (opt.count("--seed")) o.seed = std::stoull(opt["--seed"]);
      if (opt.count("--theme")) {
        o.theme = std::stoi(opt["--theme"]);
        if (o.theme < 1 || o.theme > 4) throw std::invalid_argument("theme must be 1, 2, 3 or 4");
      }
      o.idle = opt.count("--idle") > 0;
      if (opt.count("--screenshot")) {
        o.screenshot = opt["--screenshot"];
        std::string at = opt.count("--at") ? opt["--at"] : "30";
        o.screenshotAt = at == "end"        ? autoplay::PlayOptions::kAtEnd
                         : at == "purchase" ? autoplay::PlayOptions::kAtPurchase
                                            : std::stof(at);
      }
      if (opt.count("--size")) {
        const std::string& v = opt["--size"];
        size_t x = v.find('x');
        if (x == std::string::npos) throw std::invalid_argument("--size is WxH");
        o.width = std::stoi(v.substr(0, x));
        o.height = std::stoi(v.substr(x + 1));
        if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192)
          throw std::invalid_argument("--size must be 64x64 to 8192x8192");
      }
      o.assets = opt.count("--assets") ? opt["--assets"] : AUTOPLAY_ASSETS;
      autoplay::LevelResult r = autoplay::playLevel(o);
      if (opt.count("--header")) std::cout << autoplay::csvHeader() << "\n";
      std::cout << autoplay::toCsv(r) << std::endl;
      if (opt.count("--slips")) {
        std::fprintf(stderr, "slips: %d wrong picks, %d late pick-ups, %d short drops\n", r.slips.wrongPicks,
                     r.slips.latePickups, r.slips.shortDrops);
      }
      return 0;  // an unfinished level is a result too (the "finished" column)
    }
    if (cmd == "report") {
      for (const char* k : {"--in", "--md", "--png", "--font"}) {
        if (!opt.count(k)) return usage();
      }
      auto rs = autoplay::readCsv(opt["--in"]);
      std::ofstream md(opt["--md"]);
      md << autoplay::markdownTables(rs);
      if (opt.count("--rush")) {
        md << "\nThe rush, a shift per pace and seed (its length against its goal):\n\n"
           << autoplay::rushTable(autoplay::readCsv(opt["--rush"]));
      }
      if (!md) throw std::runtime_error(opt["--md"] + ": cannot be written");
      autoplay::ChartPart part{opt.count("--name") ? opt["--name"] : "Restaurant",
                               opt.count("--theme") ? std::stoi(opt["--theme"]) : 1, rs};
      std::string err;
      if (!autoplay::drawChart({part}, opt["--font"], opt["--png"], err)) throw std::runtime_error(err);
      return 0;
    }
    if (cmd == "chart") {
      for (const char* k : {"--png", "--font", "--parts"}) {
        if (!opt.count(k)) return usage();
      }
      std::vector<autoplay::ChartPart> parts;
      std::stringstream list(opt["--parts"]);
      for (std::string item; std::getline(list, item, ',');) {
        size_t a = item.find(':'), b = item.find(':', a == std::string::npos ? a : a + 1);
        if (a == std::string::npos || b == std::string::npos) {
          throw std::invalid_argument("a part is NAME:THEME:CSV, not '" + item + "'");
        }
        parts.push_back(
            {item.substr(0, a), std::stoi(item.substr(a + 1, b - a - 1)), autoplay::readCsv(item.substr(b + 1))});
      }
      std::string err;
      if (!autoplay::drawChart(parts, opt["--font"], opt["--png"], err)) throw std::runtime_error(err);
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "autoplay: %s\n", e.what());
    return 1;
  }
  return usage();
}
