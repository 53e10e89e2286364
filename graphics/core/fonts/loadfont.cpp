/*
 * Loading a font by name. The name is normalised (leading blanks skipped,
 * cut at the next blank, backslashes made '/', the file name lower-cased),
 * tried as it stands, then - unless it is a path - in each directory of the
 * search path. Directory parts keep their case: on a file system that tells
 * cases apart, a lower-cased directory would be some other directory (or
 * none), while font file names are lower case by convention. In each place every font file driver
 * is offered the file name, then the name with the driver's extension; the first driver whose
 * header reads builds the font. Failures give null and print nothing.
 */
#include "fontpath.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

struct FontName {
    std::string text;
    bool is_path = false;
};

bool normalise(const char *name, FontName &out) {
    const char *p = name;
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    for (; *p && !std::isspace(static_cast<unsigned char>(*p)); ++p) {
        char c = *p;
        if (c == '\\') c = '/';
        if ((c == '/' && out.text.empty()) || c == ':') out.is_path = true;
        if (out.text.size() >= rir::fonts::kMaxFontNameLength) return false;
        out.text += c;
    }
    const size_t file_name = out.text.find_last_of("/:") + 1; // 0 when there is no directory
    for (size_t i = file_name; i < out.text.size(); ++i)
        out.text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out.text[i])));
    return !out.text.empty();
}

struct Conversion {
    int cvt, w, h, minch, maxch;
};

GrFont *try_drivers(const std::string &file, const Conversion &cv) {
    for (GrFontDriver *const *d = _GrFontDriverTable; *d; ++d) {
        GrFontDriver &drv = **d;
        if (!drv.openfile(file.c_str()) && !drv.openfile((file + drv.ext).c_str())) continue;
        char name[100] = "", family[100] = "";
        GrFontHeader hdr{};
        hdr.name = name;
        hdr.family = family;
        GrFont *font = nullptr;
        if (drv.header(&hdr))
            font = _GrBuildFont(&hdr, cv.cvt, cv.w, cv.h, cv.minch, cv.maxch, drv.charwdt,
                                drv.bitmap, drv.scalable);
        drv.cleanup();
        if (font) return font;
    }
    return nullptr;
}

} // namespace

extern "C" GrFont *GrLoadConvertedFont(const char *name, int cvt, int w, int h, int minch,
                                       int maxch) {
    FontName fn;
    if (!name || !normalise(name, fn)) return nullptr;
    const Conversion cv{cvt, w, h, minch, maxch};
    if (GrFont *font = try_drivers(fn.text, cv)) return font;
    if (fn.is_path) return nullptr;
    if (_GrFontFileInfo.path_count == -1) GrSetFontPath(std::getenv("RIRFONT"));
    for (int i = 0; i < _GrFontFileInfo.path_count; ++i)
        if (GrFont *font = try_drivers(_GrFontFileInfo.path[i] + fn.text, cv)) return font;
    return nullptr;
}

extern "C" GrFont *GrLoadFont(const char *name) {
    return GrLoadConvertedFont(name, 0, 0, 0, 0, 0);
}
