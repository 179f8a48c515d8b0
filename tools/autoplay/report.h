#pragma once
// The balance report: results of many autoplayed levels as CSV lines, a Markdown page and a
// chart of coins made against each level's target.

#include <string>
#include <vector>

#include "autoplay/autoplayer.h"

namespace autoplay {

std::string csvHeader();
std::string toCsv(const LevelResult& r);
// Throws std::runtime_error naming the line for a malformed row.
std::vector<LevelResult> readCsv(const std::string& path);

// Markdown tables: per level and pace (over the seeds), then every run.
std::string markdownTables(const std::vector<LevelResult>& rs);
// The rush's table: per pace (over the seeds) how long a shift lasts against its goal, its coins
// and customers. Only the rush shifts of `rs` count.
std::string rushTable(const std::vector<LevelResult>& rs);

// The runs of one theme, for a chart.
struct ChartPart {
  std::string name;  // "Restaurant"
  int theme = 1;
  std::vector<LevelResult> runs;
};

// Coins made / target per level: one dot per run, a line through each pace's mean, the
// winning line at 1. Several parts stand side by side, their levels one after another (every
// theme's levels on one axis). Returns false with a message when SDL, the font or the PNG fails.
bool drawChart(const std::vector<ChartPart>& parts, const std::string& fontPath, const std::string& png,
               std::string& error);

}  // namespace autoplay
