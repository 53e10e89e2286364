/*
 * Helpers for the stroked font tests: the committed test fonts as bytes, a
 * text state reset to the start of a run with every stroked slot empty, and
 * a working directory changed for the length of a test.
 */
#ifndef TESTS_STROKE_FIXTURE_H
#define TESTS_STROKE_FIXTURE_H

#include "graphics.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline Bytes fixture_font(const char *name) {
    std::ifstream in(std::string(TEST_FIXTURES_DIR) + "/" + name, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("no fixture ") + name);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Layout of the committed fonts (tests/fixtures/make_strokefonts.py).
namespace strk {
constexpr size_t mark = 26, header = 128, count = 130, first = 133, strokes = 134;
constexpr size_t offsets = header + 17, widths = offsets + 2 * 72;
constexpr int first_code = ' ', last_code = 'g', height = 13;
} // namespace strk

// Text as a run starts it, initialised, drawing in colour 1, with no stroked
// font in any slot and no font file directory.
inline void fresh_text_state() {
    __gr_INIT = 1;
    __gr_Result = 0;
    __gr_color = 1;
    __gr_WR = 0;
    __gr_TextLineStyle = 0;
    __gr_BGICHR[0] = '\0';
    __gr_text_init();
    for (int k = 1; k <= 30; ++k) __gr_text_Fonts[k] = nullptr;
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    __gr_text_setting.horiz = LEFT_TEXT;
    __gr_text_setting.vert = TOP_TEXT;
    __gr_Result = 0;
}

class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::filesystem::path &dir)
        : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirectory() { std::filesystem::current_path(saved_); }
    WorkingDirectory(const WorkingDirectory &) = delete;
    WorkingDirectory &operator=(const WorkingDirectory &) = delete;

  private:
    std::filesystem::path saved_;
};

#endif
