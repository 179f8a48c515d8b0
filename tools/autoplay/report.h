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

// Coins made / target per level of a theme: one dot per run, a line through each pace's mean,
// the winning line at 1. Returns false with a message when SDL, the font or the PNG fails.
bool drawChart(const std::vector<LevelResult>& rs, const std::string& fontPath, const std::string& png,
               std::string& error, int theme = 1);

}  // namespace autoplay
