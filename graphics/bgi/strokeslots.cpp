/*
 * Stroked font slots 1 … 20: registering an image that is already in memory,
 * reading a font file and registering it, and the character table of each
 * slot. A file image is checked against the bytes read; an image a program
 * registers itself is trusted for its extent. A program keeps ownership of
 * the images it registers; an image read from a file stays for the run.
 *
 * A slot that receives a new image gets its table rebuilt from that image at
 * once, so that no table ever points into an image that has been replaced.
 *
 * A standard font is read from the directory given to initgraph and, when
 * it is not there, from the fonts installed with the library and then from
 * the build tree's, so that a program finds them whatever directory it
 * names, installed or not.
 */
#include "strokefont.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace bgi::stroke {

namespace {

constexpr int no_room = -9;
constexpr int cannot_open = -3;
constexpr int not_a_font = -13;

__gr_text_ChrInfo tables[last_slot + 1][256];
bool built[last_slot + 1];
int heights[last_slot + 1];

bool build(int font) {
    built[font] = __gr_text_ChrFontInfo(__gr_text_Fonts[font], tables[font], &heights[font]);
    return built[font];
}

// Slot number for a standard internal name (the first four letters of the
// standard file names), or 0.
int standard_slot(const unsigned char *name) {
    for (int k = first_slot; k <= 10; ++k)
        if (std::memcmp(name, __gr_text_StdFonts[k], 4) == 0) return k;
    return 0;
}

void put_in_slot(int slot, void *image) {
    __gr_text_Fonts[slot] = image;
    if (!built[slot]) return;
    build(slot);
    if (__gr_text_setting.font == slot) {
        __gr_text_fntptr = tables[slot];
        __gr_text_height = heights[slot];
    }
}

// Every image read from a file stays for the run, also after its slot has
// been given to another image (the slot pointers are public, and a program
// may have kept one); they go when the program ends. Room for the record is
// made before the image is registered, so keeping it cannot fail after.
class KeptImages {
  public:
    bool reserve_one() {
        try {
            images_.reserve(images_.size() + 1);
            return true;
        } catch (const std::bad_alloc &) {
            return false;
        }
    }
    void keep(std::unique_ptr<unsigned char[]> image) { images_.push_back(std::move(image)); }

  private:
    std::vector<std::unique_ptr<unsigned char[]>> images_;
};

KeptImages file_images;

struct FileCloser {
    void operator()(FILE *f) const { std::fclose(f); }
};

// The name as the font loader normalises it: every "/" a backslash, the
// file name (the last component) in lower case, ".chr" added when it has no
// extension. Directories keep their case: here, names differing in case
// name different directories.
std::string normalised_name(const char *name) {
    std::string s;
    for (; *name; ++name) s += *name == '/' ? '\\' : *name;
    const size_t file_name = s.find_last_of('\\') + 1; // 0 when there is no directory
    for (size_t i = file_name; i < s.size(); ++i)
        s[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    if (s.find('.', file_name) == std::string::npos) s += ".chr";
    return s;
}

// Backslashes separate directories in font names; this platform opens the
// file with its own separator. Only a regular file is a font file: a
// directory opens too, but has no size to read.
FILE *open_font_file(std::string name) {
    for (char &c : name)
        if (c == '\\') c = '/';
    FILE *f = std::fopen(name.c_str(), "rb");
    struct stat st;
    if (f && (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode))) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

} // namespace

std::vector<std::string> standard_font_dirs = {RIR_FONTS_INSTALLED, RIR_FONTS_BUILT};

void load_standard(int font) {
    std::string given = __gr_BGICHR[0] ? __gr_BGICHR : ".\\";
    if (given.back() != '\\' && given.back() != '/') given += '\\';
    __gr_text_installfont(font, font, (given + __gr_text_StdFonts[font]).c_str());
    for (const std::string &dir : standard_font_dirs) {
        if (__gr_text_Fonts[font]) return;
        __gr_text_installfont(font, font, (dir + '/' + __gr_text_StdFonts[font]).c_str());
    }
}

int register_image(int start, int stop, void *image, size_t size) {
    __gr_text_init();
    const auto *bytes = static_cast<const unsigned char *>(image);
    if (const int code = check_image(bytes, size)) return code;
    const long mark = find_mark(bytes, size, 129);
    if (const int slot = standard_slot(bytes + mark + 3)) {
        put_in_slot(slot, image);
        return slot;
    }
    if (start > stop) return no_room;
    for (int slot = std::max(start, first_slot); slot <= std::min(stop, last_slot); ++slot)
        if (!__gr_text_Fonts[slot]) {
            put_in_slot(slot, image);
            return slot;
        }
    return no_room;
}

__gr_text_ChrInfo *char_table(int font, int *height) {
    if (font < first_slot || font > last_slot || !__gr_text_Fonts[font]) return nullptr;
    if (!built[font] && !build(font)) return nullptr;
    *height = heights[font];
    return tables[font];
}

} // namespace bgi::stroke

using namespace bgi::stroke;

extern "C" int __gr_text_registerfont(int start, int stop, void *font) {
    return register_image(start, stop, font, unknown_size);
}

extern "C" int __gr_text_installfont(int start, int stop, const char *name) {
    std::unique_ptr<FILE, FileCloser> file(open_font_file(normalised_name(name)));
    if (!file) return cannot_open;
    if (std::fseek(file.get(), 0, SEEK_END) != 0) return cannot_open;
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return cannot_open;
    if (size > largest_file) return not_a_font;

    // One byte at least, so that an empty file is refused as no font rather
    // than as no memory.
    std::unique_ptr<unsigned char[]> image(new (std::nothrow) unsigned char[size > 0 ? size : 1]);
    if (!image || !file_images.reserve_one()) return no_room;
    const size_t got = std::fread(image.get(), 1, static_cast<size_t>(size), file.get());
    file.reset();
    const int slot = register_image(start, stop, image.get(), got);
    if (slot >= 0) file_images.keep(std::move(image));
    return slot;
}
