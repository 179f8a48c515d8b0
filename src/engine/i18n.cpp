/*
 * Turns a CSV table of translations into a nested map and answers text lookups from it. loadCsv()
 * has parseCsv() split the text into rows, checks the header and then each cell, and collects the
 * texts in a local map that replaces table_ only once every row has passed, so a throw leaves the
 * earlier table in use. Lookups then combine table_ with lang_, which can be set before or after
 * loading. The static Loc calls pass through to the table of the current engine and so need one to
 * exist.
 */
#include "engine/i18n.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/engine.h"
#include "engine/reflect.h"

namespace engine {

const std::vector<std::string>& Localization::languageCodes() {
  static const std::vector<std::string> codes = {"en", "de", "fr", "it",    "es",    "pt",
                                                 "ja", "ko", "hi", "zh-CN", "zh-CHT"};
  return codes;
}

namespace {

struct Row {
  int line = 0;
  std::vector<std::string> cells;
};

// RFC 4180 rows: commas, double-quoted fields with "" for a quote, newlines inside quotes.
std::vector<Row> parseCsv(const std::string& text, const std::string& file) {
  std::vector<Row> rows;
  Row row;
  std::string cell;
  // cellStarted stays true after a closing quote, so a second opening quote in the same field is
  // refused just like one after plain text.
  bool quoted = false, cellStarted = false;
  int line = 1, rowLine = 1;
  size_t i = 0;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;  // a byte-order mark from a spreadsheet
  auto endCell = [&] {
    row.cells.push_back(cell);
    cell.clear();
    cellStarted = false;
  };
  auto endRow = [&] {
    endCell();
    row.line = rowLine;
    // An empty line gives one empty cell and is dropped, while a line holding just a comma gives
    // two and is kept as a row.
    bool blank = row.cells.size() == 1 && row.cells[0].empty();
    if (!blank) rows.push_back(row);
    row = Row{};
  };
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++line;
        cell += c;
      }
      continue;
    }
    if (c == '"') {
      if (cellStarted) throw LoadError(file, line, "", "a quote inside an unquoted field");
      quoted = cellStarted = true;
    } else if (c == ',') {
      endCell();
    } else if (c == '\r') {
      // tolerated before \n
    } else if (c == '\n') {
      endRow();
      ++line;
      rowLine = line;
    } else {
      cell += c;
      cellStarted = true;
    }
  }
  if (quoted) throw LoadError(file, rowLine, "", "a quoted field is not closed");
  // Takes in a last row that has no newline after it. After a final newline both are empty, so no
  // extra row appears.
  if (!cell.empty() || !row.cells.empty()) endRow();
  return rows;
}

bool validUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 0x6, so 2 bytes. A
    // continuation byte such as 0x80 matches no case and gives 0, which is refused.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    // The mask keeps the lead byte's payload bits, 0x1F for two bytes. C3 A9 gives 3, then (3 <<
    // 6) | 0x29 = 0xE9.
    uint32_t cp = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      if ((c >> 6) != 0x2) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode's end are not text.
    static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by the length n. C0 80 decodes to 0, which is below kMin[2] = 0x80, so this
    // overlong form is refused.
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

}  // namespace

void Localization::loadCsv(const std::string& csvText, const std::string& fileName, bool whole) {
  std::vector<Row> rows = parseCsv(csvText, fileName);
  if (rows.empty()) throw LoadError(fileName, 1, "keys", "the table is empty");
  const Row& head = rows[0];
  if (head.cells.empty() || head.cells[0] != "keys") {
    throw LoadError(fileName, head.line, "keys", "the first column must be named keys");
  }
  const auto& known = languageCodes();
  // Holds the codes without the key column, so cell c of a row belongs to columns[c - 1].
  std::vector<std::string> columns;
  for (size_t c = 1; c < head.cells.size(); ++c) {
    const std::string& code = head.cells[c];
    if (std::find(known.begin(), known.end(), code) == known.end()) {
      throw LoadError(fileName, head.line, code, "not a language code");
    }
    if (std::find(columns.begin(), columns.end(), code) != columns.end()) {
      throw LoadError(fileName, head.line, code, "language column given twice");
    }
    columns.push_back(code);
  }
  if (whole) {
    for (const std::string& code : known) {
      if (std::find(columns.begin(), columns.end(), code) == columns.end())
        throw LoadError(fileName, head.line, code, "no column for this language");
    }
  }
  std::map<std::string, std::map<std::string, std::string>> table;
  for (size_t r = 1; r < rows.size(); ++r) {
    const Row& row = rows[r];
    // Each row has at least one cell, because endRow() closes a cell before it stores the row.
    const std::string& key = row.cells[0];
    if (key.empty()) throw LoadError(fileName, row.line, "keys", "empty key");
    if (row.cells.size() > columns.size() + 1) {
      throw LoadError(fileName, row.line, key, "more cells than language columns");
    }
    if (whole && row.cells.size() < columns.size() + 1) {
      // Names the first language left out: with columns en and de, a row of 2 cells gives
      // columns[1], de.
      throw LoadError(fileName, row.line, key + "." + columns[row.cells.size() - 1],
                      "fewer cells than language columns");
    }
    if (table.count(key)) throw LoadError(fileName, row.line, key, "key given twice");
    auto& texts = table[key];
    for (size_t c = 1; c < row.cells.size(); ++c) {
      const std::string field = key + "." + columns[c - 1];
      const std::string& cell = row.cells[c];
      if (!validUtf8(cell)) throw LoadError(fileName, row.line, field, "not UTF-8 text");
      if (cell == kSameAsEnglish) {
        if (columns[c - 1] == "en") throw LoadError(fileName, row.line, field, "the English text itself is needed");
        // No entry is stored, so text() falls through to English and has() answers false for this
        // language.
        continue;  // read as the English text
      }
      if (cell.empty() && whole && columns[c - 1] != "en") {
        throw LoadError(fileName, row.line, field,
                        std::string("empty: give the text, or ") + kSameAsEnglish + " for the English one");
      }
      // In a table that need not be whole, an empty cell leaves no entry and falls back the same
      // way. An empty English cell is caught by the check after this loop.
      if (!cell.empty()) texts[columns[c - 1]] = cell;
    }
    // Every other language falls back to English; without it the player would read the key.
    if (!texts.count("en")) throw LoadError(fileName, row.line, key + ".en", "no English text");
  }
  table_ = std::move(table);
}

void Localization::setLanguage(const std::string& code) {
  const auto& known = languageCodes();
  // The match is exact, so "EN" or "de-DE" selects English, and language() then returns "en"
  // rather than the code asked for.
  lang_ = std::find(known.begin(), known.end(), code) != known.end() ? code : "en";
}

std::string Localization::text(const std::string& key) const {
  auto it = table_.find(key);
  if (it == table_.end()) return key;
  auto t = it->second.find(lang_);
  if (t != it->second.end()) return t->second;
  t = it->second.find("en");
  if (t != it->second.end()) return t->second;
  return key;
}

// Tells whether the language has a text of its own; the fallback to English does not count.
bool Localization::has(const std::string& key, const std::string& code) const {
  auto it = table_.find(key);
  return it != table_.end() && it->second.count(code) != 0;
}

std::vector<std::string> Localization::keys() const {
  std::vector<std::string> out;
  out.reserve(table_.size());
  // The map is ordered, so the keys come out sorted and not in the order of the file.
  for (auto& [k, v] : table_) out.push_back(k);
  return out;
}

void Loc::setLanguage(const std::string& code) { Engine::current()->i18n().setLanguage(code); }
std::string Loc::language() { return Engine::current()->i18n().language(); }
std::string Loc::get(const std::string& key) { return Engine::current()->i18n().text(key); }

}  // namespace engine
