#pragma once

// The RTF files kept under tests/data/rtf, for the tests that read them.

#include <array>
#include <fstream>
#include <sstream>
#include <string>

namespace corvane::test {

// The content of tests/data/rtf/NAME, empty when it cannot be read.
inline std::string readFixture(const std::string& name) {
  std::ifstream in(std::string(CORVANE_TEST_DATA) + "/rtf/" + name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Files written by other programs, or by hand in their style.
inline constexpr std::array<const char*, 8> kRealFiles = {
    "hand_protect.rtf",  "hand_tricky.rtf",  "hand_word_japanese.rtf", "hand_wordpad_cp1251.rtf",
    "lo_formatting.rtf", "lo_languages.rtf", "lo_scripts.rtf",         "pandoc_basic.rtf"};

}  // namespace corvane::test
