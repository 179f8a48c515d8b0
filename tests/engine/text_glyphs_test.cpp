// Every text of the shipped table can be drawn by the face its language reads in: a character
// the face lacks shows up on screen as an empty box.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets.h"
#include "engine/i18n.h"

using namespace engine;

namespace {

std::u32string codePoints(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += cp;
    i += n;
  }
  return out;
}

bool isAsciiLetter(char32_t cp) { return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'); }

}  // namespace

TEST(TextTable, EveryCharacterHasAGlyphInItsLanguagesFace) {
  std::ifstream in(std::string(COUNTERTOP_ASSETS) + "/i18n/texts.csv", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream csv;
  csv << in.rdbuf();
  Localization table;
  table.loadCsv(csv.str(), "texts.csv");
  Assets assets(COUNTERTOP_ASSETS);
  ASSERT_EQ(TTF_Init(), 0);
  Font latinFace = assets.fontForLanguage("en");
  TTF_Font* latin = TTF_OpenFontIndex(latinFace->path.c_str(), 20, latinFace->faceIndex);
  ASSERT_TRUE(latin) << TTF_GetError();
  for (const std::string& code : Localization::languageCodes()) {
    Font f = assets.fontForLanguage(code);
    ASSERT_TRUE(f);
    // Bold labels use the family's bold file when it has one.
    std::vector<std::pair<std::string, int>> files{{f->path, f->faceIndex}};
    if (!f->boldPath.empty()) files.emplace_back(f->boldPath, f->boldFaceIndex);
    table.setLanguage(code);
    for (const auto& [path, index] : files) {
      TTF_Font* face = TTF_OpenFontIndex(path.c_str(), 20, index);
      ASSERT_TRUE(face) << path << ": " << TTF_GetError();
      for (const std::string& key : table.keys()) {
        for (char32_t cp : codePoints(table.text(key))) {
          if (cp == '\n' || TTF_GlyphIsProvided32(face, cp)) continue;
          // A Latin word under another script is drawn in the Latin face.
          if (isAsciiLetter(cp) && TTF_GlyphIsProvided32(latin, cp)) continue;
          ADD_FAILURE() << code << " " << key << ": U+" << std::hex << std::uppercase << static_cast<uint32_t>(cp)
                        << " is missing from " << path;
        }
      }
      TTF_CloseFont(face);
    }
  }
  TTF_CloseFont(latin);
  TTF_Quit();
}
