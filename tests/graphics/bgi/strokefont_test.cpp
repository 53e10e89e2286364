/*
 * Stroked font files: registration and its codes, images that lie about
 * their size refused before anything reads past them, the file name rules of
 * installing, the character table, and what stroked text draws.
 */
#include "graphics/core/draw_fixture.h"
#include "scratch_dir.h"
#include "stroke_fixture.h"
#include "strokefont.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <utility>

namespace {

void put_u16(Bytes &b, size_t at, unsigned v) {
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
}

class StrokeFont : public ::testing::Test {
  protected:
    void SetUp() override { fresh_text_state(); }
    Bytes strokes_ = fixture_font("strokes.chr");
    Bytes sans_ = fixture_font("sans.chr");
};

TEST_F(StrokeFont, UserFontsFillSlotsElevenToTwentyThenRunOut) {
    std::vector<Bytes> copies(11, strokes_);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(registerbgifont(copies[k].data()), 11 + k);
    EXPECT_EQ(registerbgifont(copies[10].data()), -9);
    EXPECT_EQ(__gr_text_registerfont(6, 5, strokes_.data()), -9) << "start after stop";
    EXPECT_EQ(__gr_text_Fonts[20], copies[9].data());
}

TEST_F(StrokeFont, StandardInternalNameTakesItsSlotWhateverIsThere) {
    Bytes other = sans_;
    EXPECT_EQ(registerbgifont(sans_.data()), 3);
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 4);
    ASSERT_EQ(__gr_Result, 0);
    EXPECT_EQ(registerbgifont(other.data()), 3);
    EXPECT_EQ(__gr_text_Fonts[3], other.data());
    // The font in use now draws from the new image.
    const unsigned char *l = __gr_text_fntptr['L'].strokes;
    EXPECT_TRUE(l >= other.data() && l < other.data() + other.size());
}

TEST_F(StrokeFont, CharacterTableCoversTheFontsCodesOnly) {
    __gr_text_ChrInfo table[256];
    int height = 0;
    ASSERT_EQ(__gr_text_ChrFontInfo(strokes_.data(), table, &height), 1);
    EXPECT_EQ(height, strk::height);
    const size_t strokes_at = strk::header + bgi::stroke::u16(&strokes_[strk::strokes]);
    const size_t l = 'L' - strk::first_code;
    EXPECT_EQ(table['L'].width, 8);
    EXPECT_EQ(table['L'].strokes,
              strokes_.data() + strokes_at + bgi::stroke::u16(&strokes_[strk::offsets + 2 * l]));
    EXPECT_EQ(table['g'].width, 7);
    for (int code : {0, strk::first_code - 1, strk::last_code + 1, 255}) {
        EXPECT_EQ(table[code].width, 0) << code;
        EXPECT_EQ(table[code].strokes, nullptr) << code;
    }
}

struct Lie {
    const char *name;
    std::function<void(Bytes &)> change;
};

void PrintTo(const Lie &l, std::ostream *os) {
    *os << l.name;
}

const Lie lies[] = {
    {"cut before byte 128", [](Bytes &b) { b.resize(128); }},
    {"wrong signature", [](Bytes &b) { b[2] = 0x09; }},
    {"no plus at 128", [](Bytes &b) { b[128] = '-'; }},
    {"no mark up to 129",
     [](Bytes &b) { std::fill(b.begin() + 4, b.begin() + 128, static_cast<unsigned char>('x')); }},
    {"stroke header past the end", [](Bytes &b) { put_u16(b, strk::mark + 1, 0xFFF0); }},
    {"stroke header cut by the end", [](Bytes &b) { put_u16(b, strk::mark + 1, b.size() - 10); }},
    {"tables past the end", [](Bytes &b) { put_u16(b, strk::count, 200); }},
    {"codes past 255", [](Bytes &b) { b[strk::first] = 200; }},
    {"stroke data past the end", [](Bytes &b) { put_u16(b, strk::strokes, 0xFFFF); }},
    {"one character past the end",
     [](Bytes &b) { put_u16(b, strk::offsets + 2 * ('L' - strk::first_code), 0x7FFF); }},
    {"last strokes without an end", [](Bytes &b) { b.resize(b.size() - 2); }},
};

class LyingImage : public StrokeFont, public ::testing::WithParamInterface<Lie> {};

TEST_P(LyingImage, IsRefusedWithMinus13) {
    // An exact-size copy, so that the sanitizers see any read past it.
    GetParam().change(strokes_);
    auto *image = new unsigned char[strokes_.size()];
    std::copy(strokes_.begin(), strokes_.end(), image);
    EXPECT_EQ(bgi::stroke::register_image(11, 20, image, strokes_.size()), -13);
    EXPECT_EQ(__gr_text_Fonts[11], nullptr);
    delete[] image;
}

INSTANTIATE_TEST_SUITE_P(StrokeFont, LyingImage, ::testing::ValuesIn(lies));

TEST_F(StrokeFont, WellFormedImageOfExactSizeIsAccepted) {
    EXPECT_EQ(bgi::stroke::register_image(11, 20, strokes_.data(), strokes_.size()), 11);
}

// The directories searched after initgraph's, replaced for one test.
class FontDirectories {
  public:
    explicit FontDirectories(std::vector<std::string> dirs)
        : saved_(std::exchange(bgi::stroke::standard_font_dirs, std::move(dirs))) {}
    ~FontDirectories() { bgi::stroke::standard_font_dirs = saved_; }
    FontDirectories(const FontDirectories &) = delete;
    FontDirectories &operator=(const FontDirectories &) = delete;

  private:
    std::vector<std::string> saved_;
};

class InstallFont : public StrokeFont {
  protected:
    void write(const std::filesystem::path &name, const Bytes &b) {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char *>(b.data()), b.size());
    }
    ScratchDir dir_{"strokefont"};
    // Names are given relative to the scratch directory, which the tests
    // below then name in either case.
    WorkingDirectory cwd_{dir_.path()};
};

TEST_F(InstallFont, FileNamesAreLowerCasedAndGetChrWhenTheLastPartHasNoDot) {
    write("Fonts.D/strokes.chr", strokes_);
    write("sub/strokes.chr", strokes_);
    write("plain.chr", strokes_);
    EXPECT_EQ(__gr_text_installfont(11, 20, "Fonts.D/STROKES"), 11);
    EXPECT_EQ(__gr_text_installfont(11, 20, "fonts.d/strokes"), -3)
        << "directories keep their case";
    EXPECT_EQ(__gr_text_installfont(11, 20, "sub\\Strokes.CHR"), 12);
    EXPECT_EQ(__gr_text_installfont(11, 20, "PLAIN"), 13);
    EXPECT_EQ(installuserfont("plain"), 14) << "a name without .fnt is a stroked font";
    EXPECT_EQ(installuserfont("Fonts.D/Strokes"), 15);
}

TEST_F(InstallFont, FileFaultsGiveTheirCodes) {
    write("empty.chr", {});
    write("cut.chr", Bytes(strokes_.begin(), strokes_.end() - 1));
    std::filesystem::create_directory(dir_ / "folder.chr");
    EXPECT_EQ(__gr_text_installfont(11, 20, "missing"), -3);
    EXPECT_EQ(__gr_text_installfont(11, 20, "folder"), -3);
    EXPECT_EQ(__gr_text_installfont(11, 20, ""), -3) << "looked up as .chr";
    EXPECT_EQ(__gr_text_installfont(11, 20, "empty"), -13);
    EXPECT_EQ(__gr_text_installfont(11, 20, "cut"), -13);
    EXPECT_EQ(__gr_text_Fonts[11], nullptr);
}

TEST_F(InstallFont, StandardFontIsReadFromTheInitgraphDirectoryOnFirstUse) {
    write("chr/sans.chr", sans_);
    std::snprintf(__gr_BGICHR, __GR_BGICHR_SIZE, "chr");
    settextstyle(SANS_SERIF_FONT, VERT_DIR, 4);
    EXPECT_EQ(__gr_Result, 0);
    EXPECT_EQ(__gr_text_setting.font, SANS_SERIF_FONT);
    EXPECT_EQ(textheight("L"), strk::height);
}

TEST_F(InstallFont, StandardFontIsLookedForInTheFontDirectoriesInOrder) {
    write("chr/sans.chr", Bytes(10, 'x')); // not a font: the search goes on
    write("first/other.chr", strokes_);
    write("second/sans.chr", sans_);
    Bytes taller = sans_;
    taller[strk::header + 9] += 10;
    write("third/sans.chr", taller);
    std::snprintf(__gr_BGICHR, __GR_BGICHR_SIZE, "chr");
    FontDirectories dirs(
        {(dir_ / "first").string(), (dir_ / "second").string(), (dir_ / "third").string()});
    settextstyle(SANS_SERIF_FONT, HORIZ_DIR, 4);
    EXPECT_EQ(__gr_Result, 0);
    EXPECT_EQ(textheight("L"), strk::height);
}

struct KeptSize {
    int asked, kept;
};

TEST_F(InstallFont, MissingStandardFontFallsBackToTheDefaultFontAtTheSizeAsked) {
    FontDirectories none({});
    __gr_text_setting.horiz = RIGHT_TEXT;
    // A stroked font's own size stands for a size below 0; the default
    // font has no user size and takes size 1 for it. The failed font is
    // looked for again, and fails the same way, each time.
    for (const KeptSize k : {KeptSize{7, 7}, {7, 7}, {-3, 4}, {0, 1}, {12, 10}}) {
        __gr_Result = 0;
        settextstyle(TRIPLEX_FONT, VERT_DIR, k.asked);
        EXPECT_EQ(__gr_Result, -8) << k.asked;
        EXPECT_EQ(__gr_text_setting.font, DEFAULT_FONT);
        EXPECT_EQ(__gr_text_setting.direction, VERT_DIR);
        EXPECT_EQ(__gr_text_setting.charsize, k.kept) << k.asked;
        EXPECT_EQ(__gr_text_setting.horiz, RIGHT_TEXT);
        EXPECT_EQ(textheight("A"), 8 * k.kept) << k.asked;
        EXPECT_EQ(textwidth("AB"), 16 * k.kept) << k.asked;
    }
}

TEST_F(InstallFont, MissingStandardFontIsDrawnAsTheMagnifiedDefaultFont) {
    FontDirectories none({});
    Ram8Frame frame(40, 40);
    settextstyle(GOTHIC_FONT, HORIZ_DIR, 4);
    outtextxy(0, 0, "\xdb"); // the full block fills its whole 32 x 32 cell
    EXPECT_EQ(frame.at(0, 0), 1u);
    EXPECT_EQ(frame.at(31, 31), 1u);
    EXPECT_EQ(frame.at(32, 31), 0u);
    EXPECT_EQ(frame.at(31, 32), 0u);
}

// A font file is at most what its 16-bit offsets can reach and the strokes
// of one character beyond: a longer one is refused before it is read, even
// when its start is a whole font. The files are sparse, so even the large
// one costs no disk space.
struct FileSize {
    uintmax_t size;
    int code;
};

TEST_F(InstallFont, FileLongerThanTheOffsetsReachIsRefusedUnread) {
    const uintmax_t limit = bgi::stroke::largest_file;
    for (const FileSize f : {FileSize{limit, 11}, {limit + 1, -13}, {300u << 20, -13}}) {
        write("padded.chr", strokes_);
        std::filesystem::resize_file(dir_ / "padded.chr", f.size);
        EXPECT_EQ(__gr_text_installfont(11, 11, "padded"), f.code) << f.size;
        __gr_text_Fonts[11] = nullptr;
    }
}

// Stroked text drawn into a 16 x 16 frame in colour 1 with the test font.
class StrokeText : public StrokeFont {
  protected:
    void select(int direction, int size, int horiz = LEFT_TEXT, int vert = BOTTOM_TEXT) {
        ASSERT_EQ(registerbgifont(strokes_.data()), 11);
        settextstyle(11, direction, size);
        ASSERT_EQ(__gr_Result, 0);
        __gr_text_setting.horiz = horiz;
        __gr_text_setting.vert = vert;
    }
    Ram8Frame frame_{16, 16};
};

TEST_F(StrokeText, HorizontalAtOwnSizeFromTheBaseline) {
    select(HORIZ_DIR, 4);
    outtextxy(2, 13, "L");
    // clang-format off
    EXPECT_EQ(frame_.picture(), rows({
        "................",
        "................",
        "................",
        "...#............",
        "...#............",
        "...#............",
        "...#............",
        "...#............",
        "...#............",
        "...#............",
        "...#............",
        "...#............",
        "...#............",
        "...######.......",
        "................",
        "................",
    }));
    // clang-format on
}

TEST_F(StrokeText, VerticalTurnsAQuarterCounterClockwise) {
    // Left justification moves the text right by its height (13).
    select(VERT_DIR, 4);
    outtextxy(0, 14, "L");
    // clang-format off
    EXPECT_EQ(frame_.picture(), rows({
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        ".............#..",
        ".............#..",
        ".............#..",
        ".............#..",
        ".............#..",
        "...###########..",
        "................",
        "................",
    }));
    // clang-format on
}

TEST_F(StrokeText, SizeOneScalesByThreeFifths) {
    // "/" strokes from (0, 0) to (10, 10): 6 right and 6 up.
    select(HORIZ_DIR, 1);
    outtextxy(2, 10, "/");
    EXPECT_EQ(frame_.at(2, 10), 1u);
    EXPECT_EQ(frame_.at(8, 4), 1u);
    EXPECT_EQ(frame_.at(9, 3), 0u);
    EXPECT_EQ(textwidth("/"), 12 * 3 / 5);
    EXPECT_EQ(textheight("/"), 13 * 3 / 5);
}

TEST_F(StrokeText, CentringAnOddWidthMovesLeftByHalfLessOne) {
    select(HORIZ_DIR, 4, LEFT_TEXT);
    outtextxy(5, 12, "g");
    const std::string left = frame_.picture();
    frame_.fill(0);
    __gr_text_setting.horiz = CENTER_TEXT;
    outtextxy(8, 12, "g"); // width 7
    EXPECT_EQ(frame_.picture(), left);
}

TEST_F(StrokeText, PenKeepsItsOffsetFromTheCharacterBefore) {
    // "L" leaves the pen 6 right of its origin; "_" strokes from there back
    // to its own origin, 8 further on.
    select(HORIZ_DIR, 4);
    outtextxy(1, 14, "L_");
    EXPECT_EQ(frame_.picture().substr(14 * 17, 16), "..######.#######");
}

TEST_F(StrokeText, OuttextAdvancesByTheWidthSkippingCodesOutsideTheFont) {
    select(HORIZ_DIR, 4);
    moveto(1, 12);
    outtext("L~L"); // "~" lies after the font's last code
    EXPECT_EQ(getx(), 1 + 16);
    EXPECT_EQ(gety(), 12);
    EXPECT_EQ(textwidth("L~L"), 16);

    settextstyle(11, VERT_DIR, 4);
    moveto(1, 15);
    outtext("L");
    EXPECT_EQ(getx(), 1);
    EXPECT_EQ(gety(), 15 - 8);
    outtextxy(3, 15, "L");
    EXPECT_EQ(gety(), 15 - 8) << "outtextxy leaves the position";
}

TEST_F(StrokeText, WriteModeAppliesOnlyWithTheTextLineStyle) {
    select(HORIZ_DIR, 4);
    __gr_WR = GrXorOp;
    outtextxy(2, 13, "L");
    outtextxy(2, 13, "L");
    EXPECT_EQ(frame_.at(3, 5), 1u) << "plain strokes ignore the write mode";

    frame_.fill(0);
    textlinestyle(1);
    outtextxy(2, 13, "L");
    EXPECT_EQ(frame_.at(3, 5), 1u);
    outtextxy(2, 13, "L");
    EXPECT_EQ(frame_.picture(), Ram8Frame(16, 16).picture()) << "XOR twice clears";
}

TEST_F(StrokeText, TextLineStyleDrawsStrokesDashed) {
    select(HORIZ_DIR, 4);
    unsigned char dashes[] = {2, 2};
    __gr_Line = {0, 1, 2, dashes};
    __gr_TextLineStyle = 1;
    outtextxy(0, 13, "-"); // a stroke from x 1 to 6 on row 8
    EXPECT_EQ(frame_.picture().substr(8 * 17, 16), ".##..##.........");
}

} // namespace
