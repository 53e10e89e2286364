// Saving contexts as PNG files: every pixel read back with the PNG reader
// matches the context's colour as GrQueryColor gives it, sub-contexts write
// only their area, and failed saves leave an earlier picture and the current
// context as they were, with no stray file behind.
#include "odd_targets.h"
#include "png_picture.h"
#include "rirdriver.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

GrVideoModeExt colour_mode_ext;

// Puts the colour table into the state a mode of this depth would give it.
// Palette modes get distinct colours in all but their last entry, which stays
// undefined (it reads as black).
void set_colour_state(int bpp, std::array<unsigned char, 3> prec,
                      std::array<unsigned char, 3> pos) {
    colour_mode_ext = {};
    colour_mode_ext.mode = GR_frameSVGA8;
    std::copy(prec.begin(), prec.end(), colour_mode_ext.cprec);
    std::copy(pos.begin(), pos.end(), colour_mode_ext.cpos);
    _GrDriverInfo.actual_mode.bpp = static_cast<signed char>(bpp);
    _GrDriverInfo.actual_mode.extinfo = &colour_mode_ext;
    ASSERT_NE(_GrResetColors(), 0);
    if (GrColorInfo->rgb_mode) return;
    for (GrColor c = 16; c + 1 < GrColorInfo->color_count; ++c)
        GrSetColor(c, (c * 37) & 255, 255 - c, (c * 91) & 255);
}

void set_palette8() {
    set_colour_state(8, {8, 8, 8}, {0, 0, 0});
}

void fill_random(GrContext *ctx, unsigned seed) {
    std::mt19937 rng(seed);
    GrFrameMode mode = ctx->gc_driver->mode;
    long plane = GrFramePlaneSize(mode, ctx->gc_xmax + 1, ctx->gc_ymax + 1);
    for (int p = 0; p < ctx->gc_driver->num_planes; ++p)
        for (long i = 0; i < plane; ++i) ctx->gc_baseaddr[p][i] = static_cast<char>(rng());
}

// The colour shown at (x, y) of `ctx`, read from its frame without the
// scan-line path that the writer uses.
Rgb shown_colour(const GrContext &ctx, int x, int y) {
    GrFrame frame = ctx.gc_frame;
    GrColor c = ctx.gc_driver->readpixel(&frame, x + ctx.gc_xoffset, y + ctx.gc_yoffset);
    Rgb rgb;
    GrQueryColor(c, &rgb.r, &rgb.g, &rgb.b);
    return rgb;
}

void expect_picture_of(const Picture &pic, const GrContext &ctx) {
    int w = ctx.gc_xmax + 1, h = ctx.gc_ymax + 1;
    EXPECT_EQ(pic.width, static_cast<uint32_t>(w));
    EXPECT_EQ(pic.height, static_cast<uint32_t>(h));
    EXPECT_EQ(pic.bit_depth, 8);
    EXPECT_EQ(pic.colour_type, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(pic.compression, 0);
    EXPECT_EQ(pic.filter, 0);
    EXPECT_EQ(pic.interlace, PNG_INTERLACE_NONE);
    if (pic.width != static_cast<uint32_t>(w) || pic.height != static_cast<uint32_t>(h)) return;
    int wrong = 0;
    for (int y = 0; y < h && wrong < 5; ++y)
        for (int x = 0; x < w && wrong < 5; ++x)
            if (pic.at(x, y) != shown_colour(ctx, x, y)) {
                ADD_FAILURE() << "pixel " << x << ", " << y << ": file " << pic.at(x, y)
                              << ", context " << shown_colour(ctx, x, y);
                ++wrong;
            }
}

// What a context switch must bring back (the ownership flags of the current
// record are nobody's business).
void expect_current_is(const GrContext &want) {
    const GrContext &cur = GrContextInfo->current;
    EXPECT_EQ(cur.gc_baseaddr[0], want.gc_baseaddr[0]);
    EXPECT_EQ(cur.gc_driver, want.gc_driver);
    EXPECT_EQ(cur.gc_lineoffset, want.gc_lineoffset);
    EXPECT_EQ(cur.gc_root, want.gc_root);
    EXPECT_EQ(cur.gc_xmax, want.gc_xmax);
    EXPECT_EQ(cur.gc_ymax, want.gc_ymax);
    EXPECT_EQ(cur.gc_xoffset, want.gc_xoffset);
    EXPECT_EQ(cur.gc_yoffset, want.gc_yoffset);
    EXPECT_EQ(cur.gc_xcliplo, want.gc_xcliplo);
    EXPECT_EQ(cur.gc_ycliplo, want.gc_ycliplo);
    EXPECT_EQ(cur.gc_xcliphi, want.gc_xcliphi);
    EXPECT_EQ(cur.gc_ycliphi, want.gc_ycliphi);
    EXPECT_EQ(GrDriverInfo->context_frame_driver.getindexedscanline,
              want.gc_driver->getindexedscanline);
}

class PngSave : public ::testing::Test {
  protected:
    void SetUp() override {
        set_palette8();
        current_ = GrCreateFrameContext(GR_frameRAM8, 6, 4, nullptr, nullptr);
        ASSERT_NE(current_, nullptr);
        fill_random(current_, 7);
        GrSetContext(current_);
    }

    void TearDown() override {
        for (GrContext *c : owned_) GrDestroyContext(c);
        GrDestroyContext(current_);
    }

    GrContext *frame(GrFrameMode mode, int w, int h, unsigned seed) {
        GrContext *c = GrCreateFrameContext(mode, w, h, nullptr, nullptr);
        if (c) {
            fill_random(c, seed);
            owned_.push_back(c);
        }
        return c;
    }

    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto &e : fs::directory_iterator(dir_.path()))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    void write_old_picture(const fs::path &path) {
        std::ofstream(path, std::ios::binary) << old_picture_;
    }

    void expect_old_picture_only(const fs::path &path) {
        EXPECT_EQ(files(), std::vector<std::string>{path.filename()});
        std::vector<unsigned char> bytes = file_bytes(path);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), old_picture_);
    }

    ScratchDir dir_{"pngsave_test_"};
    GrContext *current_ = nullptr;
    std::vector<GrContext *> owned_;
    const std::string old_picture_ = "an earlier picture of the same name";
};

struct FrameCase {
    const char *name;
    GrFrameMode mode;
    int bpp;
    std::array<unsigned char, 3> prec, pos;
    int w, h;
};

void PrintTo(const FrameCase &fc, std::ostream *os) {
    *os << fc.name;
}

class PngSaveFormats : public PngSave, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(PngSaveFormats, EveryPixelAsQueried) {
    const FrameCase &fc = GetParam();
    set_colour_state(fc.bpp, fc.prec, fc.pos);
    GrContext *ctx = frame(fc.mode, fc.w, fc.h, 42);
    ASSERT_NE(ctx, nullptr);
    GrSetContext(ctx);
    fs::path out = dir_ / "picture.png";
    ASSERT_EQ(GrSaveContextToPng(nullptr, out.c_str()), 0);
    expect_picture_of(read_png(out), *ctx);
    expect_current_is(*ctx);
    EXPECT_EQ(files(), std::vector<std::string>{"picture.png"});
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PngSaveFormats,
    ::testing::Values(FrameCase{"ram8_1x1", GR_frameRAM8, 8, {8, 8, 8}, {0, 0, 0}, 1, 1},
                      // all 256 palette values, odd width; 6-bit palette precision
                      FrameCase{"ram8", GR_frameRAM8, 8, {6, 6, 6}, {2, 2, 2}, 67, 29},
                      FrameCase{"ram4", GR_frameRAM4, 4, {6, 6, 6}, {2, 2, 2}, 13, 5},
                      FrameCase{"ram16", GR_frameRAM16, 16, {5, 6, 5}, {11, 5, 0}, 19, 7},
                      FrameCase{"ram24", GR_frameRAM24, 24, {8, 8, 8}, {16, 8, 0}, 13, 5},
                      FrameCase{"ram32l", GR_frameRAM32L, 32, {8, 8, 8}, {16, 8, 0}, 9, 3},
                      FrameCase{"ram24_1x1", GR_frameRAM24, 24, {8, 8, 8}, {16, 8, 0}, 1, 1}),
    [](const auto &tc) { return std::string(tc.param.name); });

// Rows that repeat the one above, or differ from it in one end pixel only.
TEST_F(PngSave, RowsAlikeAndNearlyAlike) {
    const char *rows[] = {"ABCDEFGHI", "ABCDEFGHI", "ABCDEFGHJ", "ABCDEFGHJ",
                          "KBCDEFGHJ", "KBCDEFGHJ", "KBCDEFGHJ"};
    GrContext *ctx = frame(GR_frameRAM8, 9, 7, 1);
    ASSERT_NE(ctx, nullptr);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x)
            ctx->gc_baseaddr[0][y * ctx->gc_lineoffset + x] = static_cast<char>(rows[y][x] * 3);
    fs::path out = dir_ / "rows.png";
    ASSERT_EQ(GrSaveContextToPng(ctx, out.c_str()), 0);
    expect_picture_of(read_png(out), *ctx);
}

// The file's image data: how many IDAT chunks hold it, and their zlib
// stream inflated (which checks the stream's checksum), each row a filter
// byte and the row's bytes.
struct ImageData {
    int chunks = 0;
    int inflated = Z_DATA_ERROR;
    std::vector<unsigned char> rows;
};

ImageData image_data(const std::vector<unsigned char> &png, size_t inflated_size) {
    ImageData data;
    std::vector<unsigned char> stream;
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length = big_endian(&png[at]);
        if (at + 12 + length > png.size()) break;
        if (std::equal(png.begin() + at + 4, png.begin() + at + 8, "IDAT")) {
            ++data.chunks;
            stream.insert(stream.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        }
        at += 12 + length;
    }
    data.rows.resize(inflated_size);
    uLongf size = inflated_size;
    data.inflated = uncompress(data.rows.data(), &size, stream.data(), stream.size());
    data.rows.resize(size);
    return data;
}

// Enough rows for the compressor to start its window afresh many times and
// for the image data to fill several chunks: bands of noise, of rows like
// the one above, of rows a few pixels tell from the one above, and of one
// colour; also rows longer than the compressor's window.
TEST_F(PngSave, LargePicturesKeepEveryPixelAndTheirChecksum) {
    const struct { int w, h; } sizes[] = {{3000, 160}, {23000, 8}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        GrContext *ctx = frame(GR_frameRAM8, w, h, 5);
        ASSERT_NE(ctx, nullptr);
        enum Band { noise, repeated, nearly_repeated, one_colour };
        auto band = [h](int y) { return y == 0 ? noise : Band((h > 8 ? y / 8 : y) % 4); };
        std::mt19937 rng(9);
        for (int y = 0; y < h; ++y) {
            char *row = ctx->gc_baseaddr[0] + static_cast<long>(y) * ctx->gc_lineoffset;
            if (band(y) == noise) continue; // as fill_random left it
            std::copy(row - ctx->gc_lineoffset, row, row);
            if (band(y) == nearly_repeated)
                for (int i = 0; i < 5; ++i) row[rng() % w] = static_cast<char>(rng());
            else if (band(y) == one_colour)
                std::fill(row, row + w, static_cast<char>(y));
        }
        fs::path out = dir_ / "large.png";
        ASSERT_EQ(GrSaveContextToPng(ctx, out.c_str()), 0);
        expect_picture_of(read_png(out), *ctx);

        const size_t row_bytes = 1 + 3 * static_cast<size_t>(w);
        ImageData data = image_data(file_bytes(out), row_bytes * h);
        EXPECT_EQ(data.inflated, Z_OK);
        ASSERT_EQ(data.rows.size(), row_bytes * h);
        EXPECT_GT(data.chunks, 1);
        // Rows like the one above, or a few pixels from it, are stored as
        // their difference from it (Up); the others either so or unfiltered.
        for (int y = 1; y < h; ++y) {
            const int filter = data.rows[y * row_bytes];
            if (band(y) == repeated || band(y) == nearly_repeated)
                EXPECT_EQ(filter, PNG_FILTER_VALUE_UP) << "row " << y;
            else
                EXPECT_TRUE(filter == PNG_FILTER_VALUE_NONE || filter == PNG_FILTER_VALUE_UP)
                    << "row " << y << ": filter " << filter;
        }
    }
}

TEST_F(PngSave, SubContextWritesOnlyItsAreaAndTheCurrentOneComesBack) {
    GrContext *parent = frame(GR_frameRAM8, 20, 10, 3);
    ASSERT_NE(parent, nullptr);
    GrContext sub;
    ASSERT_EQ(GrCreateSubContext(5, 2, 14, 8, parent, &sub), &sub);
    GrSetClipBox(1, 1, 3, 2);
    GrContext before = GrContextInfo->current;

    fs::path out = dir_ / "sub.png";
    ASSERT_EQ(GrSaveContextToPng(&sub, out.c_str()), 0);

    Picture pic = read_png(out);
    expect_picture_of(pic, sub);
    ASSERT_EQ(pic.width, 10u);
    EXPECT_EQ(pic.at(0, 0), shown_colour(*parent, 5, 2));
    EXPECT_EQ(pic.at(9, 6), shown_colour(*parent, 14, 8));
    expect_current_is(before);
}

TEST_F(PngSave, ClippedContextIsWrittenWholeAndKeepsItsClipBox) {
    GrSetClipBox(2, 1, 3, 2);
    GrContext before = GrContextInfo->current;
    fs::path out = dir_ / "clipped.png";
    ASSERT_EQ(GrSaveContextToPng(nullptr, out.c_str()), 0);
    expect_picture_of(read_png(out), *current_);
    expect_current_is(before);
}

struct stat stat_of(const fs::path &path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st;
}

TEST_F(PngSave, NewFileIsCreatedPlainlyAndAnOldOneKeepsItsInodeModeAndOwner) {
    mode_t old_mask = umask(027);
    fs::path fresh = dir_ / "fresh.png";
    int fresh_result = GrSaveContextToPng(nullptr, fresh.c_str());

    fs::path old = dir_ / "old.png";
    write_old_picture(old);
    ASSERT_EQ(chmod(old.c_str(), 0604), 0);
    struct stat before = stat_of(old);
    int old_result = GrSaveContextToPng(nullptr, old.c_str());
    umask(old_mask);

    ASSERT_EQ(fresh_result, 0);
    EXPECT_EQ(stat_of(fresh).st_mode & 0777, 0640u);
    ASSERT_EQ(old_result, 0);
    expect_picture_of(read_png(old), *current_);
    struct stat after = stat_of(old);
    EXPECT_EQ(after.st_mode & 0777, 0604u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(files(), (std::vector<std::string>{"fresh.png", "old.png"}));
}

// A name that is a symbolic link rewrites the file the link leads to, and
// the link stays a link, also when it leads through another link or to a
// file that does not exist yet.
TEST_F(PngSave, SymbolicLinksAreFollowedAndKept) {
    fs::create_directory(dir_ / "pictures");
    write_old_picture(dir_ / "pictures" / "real.png");
    struct Case {
        const char *link, *leads_to, *real;
    } const kCases[] = {
        {"relative.png", "pictures/real.png", "pictures/real.png"},
        {"absolute.png", "", "pictures/real.png"},
        {"chained.png", "relative.png", "pictures/real.png"},
        {"dangling.png", "pictures/new.png", "pictures/new.png"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.link);
        fs::path leads_to = *c.leads_to ? fs::path(c.leads_to) : dir_ / c.real;
        fs::create_symlink(leads_to, dir_ / c.link);
        ASSERT_EQ(GrSaveContextToPng(nullptr, (dir_ / c.link).c_str()), 0);
        EXPECT_TRUE(fs::is_symlink(dir_ / c.link));
        EXPECT_EQ(fs::read_symlink(dir_ / c.link), leads_to);
        expect_picture_of(read_png(dir_ / c.real), *current_);
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"absolute.png", "chained.png", "dangling.png",
                                                 "pictures", "relative.png"}));
}

TEST_F(PngSave, EveryHardLinkShowsTheNewPicture) {
    fs::path a = dir_ / "a.png", b = dir_ / "b.png";
    write_old_picture(a);
    fs::create_hard_link(a, b);
    ino_t inode = stat_of(a).st_ino;
    ASSERT_EQ(GrSaveContextToPng(nullptr, a.c_str()), 0);
    expect_picture_of(read_png(b), *current_);
    EXPECT_EQ(stat_of(a).st_ino, inode);
    EXPECT_EQ(stat_of(b).st_nlink, 2u);
    EXPECT_EQ(files(), (std::vector<std::string>{"a.png", "b.png"}));
}

/*
 * Runs a save in a child process as a user without privileges (nobody when
 * the tests run as root, where permissions would not hold), so that the
 * permissions of files and directories apply. Gives the save's result.
 */
int save_unprivileged(GrContext *ctx, const fs::path &out) {
    pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        _exit(GrSaveContextToPng(ctx, out.c_str()) == 0 ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 2;
    return WEXITSTATUS(status) == 0 ? 0 : WEXITSTATUS(status) == 1 ? -1 : 2;
}

// The user may write the file but not its directory: the picture is written
// over the old file in place. A file the user may not write is refused as
// opening it would be refused, and stays as it was.
TEST_F(PngSave, PermissionsOfTheFileAndItsDirectoryHold) {
    ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
    fs::path locked = dir_ / "locked", open_dir = dir_ / "open";
    fs::create_directory(locked);
    fs::create_directory(open_dir);
    fs::path writable = locked / "plot.png", read_only = open_dir / "plot.png";
    write_old_picture(writable);
    write_old_picture(read_only);
    ASSERT_EQ(chmod(writable.c_str(), 0600), 0);
    ASSERT_EQ(chmod(read_only.c_str(), 0444), 0);
    ASSERT_EQ(chmod(open_dir.c_str(), 0777), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(writable.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(read_only.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    ino_t inode = stat_of(writable).st_ino;

    int writable_result = save_unprivileged(current_, writable);
    int read_only_result = save_unprivileged(current_, read_only);
    chmod(locked.c_str(), 0755);

    ASSERT_EQ(writable_result, 0);
    expect_picture_of(read_png(writable), *current_);
    EXPECT_EQ(stat_of(writable).st_ino, inode);
    EXPECT_EQ(stat_of(writable).st_mode & 0777, 0600u);
    EXPECT_EQ(fs::directory_iterator(locked)->path().filename(), "plot.png");
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);

    EXPECT_EQ(read_only_result, -1);
    std::vector<unsigned char> bytes = file_bytes(read_only);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), old_picture_);
    EXPECT_EQ(std::distance(fs::directory_iterator(open_dir), fs::directory_iterator()), 1);
}

TEST_F(PngSave, ATargetThatIsNotARegularFileIsRefusedAtOnce) {
    for (const OddTarget &t : odd_targets) {
        SCOPED_TRACE(t.name);
        ScratchDir dir("pngsave_odd_");
        const fs::path out = dir / "plot.png";
        ASSERT_TRUE(t.make(out));
        const fs::file_status before = fs::symlink_status(out);
        const auto listed = [&] {
            std::vector<std::string> names;
            for (const auto &e : fs::directory_iterator(dir.path()))
                names.push_back(e.path().filename());
            std::sort(names.begin(), names.end());
            return names;
        };
        const std::vector<std::string> names = listed();
        errno = 0;
        EXPECT_EQ(GrSaveContextToPng(nullptr, out.c_str()), -1);
        EXPECT_EQ(errno, t.error);
        EXPECT_EQ(fs::symlink_status(out).type(), before.type());
        EXPECT_EQ(listed(), names);
    }
}

TEST_F(PngSave, MissingDirectoryFailsAndTouchesNothing) {
    GrContext other;
    ASSERT_EQ(GrCreateSubContext(1, 1, 2, 2, current_, &other), &other);
    GrContext before = GrContextInfo->current;
    fs::path out = dir_ / "no-such-dir" / "x.png";
    EXPECT_EQ(GrSaveContextToPng(&other, out.c_str()), -1);
    expect_current_is(before);
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(GrSaveContextToPng(nullptr, nullptr), -1);
}

TEST_F(PngSave, ContextWithoutPixelsFailsCleanly) {
    GrContext no_frame{}; // the screen before any mode set
    GrContext text{};     // the screen in a text mode
    text.gc_frame.gf_driver = &GrDriverInfo->text_frame_driver;
    for (GrContext *ctx : {&no_frame, &text}) {
        SCOPED_TRACE(ctx == &text ? "text mode" : "no mode");
        GrContext before = GrContextInfo->current;
        fs::path out = dir_ / "plot.png";
        write_old_picture(out);
        EXPECT_EQ(GrSaveContextToPng(ctx, out.c_str()), -1);
        expect_old_picture_only(out);
        expect_current_is(before);
    }
}

GrColor *scan_fails_from_row_3(GrFrame *f, int x, int y, int w, int *index) {
    return y >= 3 ? nullptr : _GrFrameDriverRAM8.getindexedscanline(f, x, y, w, index);
}

TEST_F(PngSave, FailedScanLineKeepsTheEarlierPicture) {
    static GrFrameDriver failing;
    failing = _GrFrameDriverRAM8;
    failing.getindexedscanline = scan_fails_from_row_3;
    GrContext *ctx = frame(GR_frameRAM8, 8, 6, 5);
    ASSERT_NE(ctx, nullptr);
    ctx->gc_frame.gf_driver = &failing;
    GrContext before = GrContextInfo->current;

    fs::path out = dir_ / "plot.png";
    write_old_picture(out);
    EXPECT_EQ(GrSaveContextToPng(ctx, out.c_str()), -1);
    expect_old_picture_only(out);
    expect_current_is(before);
}

TEST_F(PngSave, WriteFailingHalfWayKeepsTheEarlierPicture) {
    // Noise does not compress: its picture is far larger than the file-size
    // limit set in the child, so the write fails once that much is written.
    GrContext *ctx = frame(GR_frameRAM8, 256, 256, 11);
    ASSERT_NE(ctx, nullptr);
    fs::path out = dir_ / "plot.png";
    write_old_picture(out);

    pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        struct rlimit limit = {4096, 4096};
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        _exit(GrSaveContextToPng(ctx, out.c_str()) == -1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save in the child did not give -1";
    expect_old_picture_only(out);
}

} // namespace
