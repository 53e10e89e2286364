/*
 * Text font driver (extension ".fna"). The file is read whole and split
 * into its significant lines once, when the header is read, so a glyph is
 * found by its line number without reading the file again.
 */
#include "fdv_fna.h"

#include "driverops.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>

namespace rir::fontfile {

namespace {

constexpr std::size_t kLineChunk = 130;
constexpr std::size_t kLongestLine = 127;

bool is_letter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool is_blank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

/* The significant lines of the text: each line read in chunks of at most
 * 130 characters (a longer line goes on as the next chunk), line ends and
 * trailing blanks removed, comments and empty lines left out. A line still
 * longer than 127 characters ends the text. */
std::vector<std::string_view> significant_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::size_t take = end == std::string_view::npos ? text.size() : end + 1;
        take = std::min(take, kLineChunk);
        std::string_view line = text.substr(0, take);
        text.remove_prefix(take);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
        // The limit is checked before trailing blanks are trimmed, so they count toward it: a
        // 200-character line gives a first chunk of 130 characters, which ends the scan and drops
        // every later line, glyph rows included.
        if (line.size() > kLongestLine) break;
        while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
        // Only a ';' in the first column marks a comment; leading blanks are never trimmed, so an
        // indented ';' line is kept as significant.
        if (line.empty() || line.front() == ';') continue;
        lines.push_back(line);
    }
    return lines;
}

std::optional<unsigned> number(std::string_view text) {
    unsigned value;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Only plain decimal digits filling the whole value are accepted: an empty value, a sign,
    // trailing text or a number beyond unsigned range gives no value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return value;
}

enum Key {
    kName,
    kFamily,
    kIsFixed,
    kWidth,
    kHeight,
    kMinChar,
    kMaxChar,
    kBaseline,
    kUndWidth,
    kMinWidth,
    kMaxWidth,
    kNote,
    kKeys
};

struct Keyword {
    std::string_view word;
    Key key;
    bool numeric, required;
};

// Keywords match case-sensitively. width and avgwidth share one key, so either one meets the
// requirement, and giving both is refused as a repeat.
constexpr Keyword kKeywords[] = {
    {"name", kName, false, true},         {"family", kFamily, false, true},
    {"isfixed", kIsFixed, true, true},    {"width", kWidth, true, true},
    {"avgwidth", kWidth, true, true},     {"height", kHeight, true, true},
    {"minchar", kMinChar, true, true},    {"maxchar", kMaxChar, true, true},
    {"baseline", kBaseline, true, true},  {"undwidth", kUndWidth, true, false},
    {"minwidth", kMinWidth, true, false}, {"maxwidth", kMaxWidth, true, false},
    {"note", kNote, false, false},
};

const Keyword *find_keyword(std::string_view word) {
    for (const Keyword &k : kKeywords)
        if (k.word == word) return &k;
    return nullptr;
}

} // namespace

// Only the bytes are read here; nothing is parsed until header.
bool TextFont::open_file(const char *path) {
    cleanup();
    Bytes bytes;
    return read_file(path, bytes) && open(std::move(bytes), path);
}

// The path is ignored and any bytes are accepted; a malformed file is refused only when header
// parses it.
bool TextFont::open(Bytes bytes, std::string_view) {
    cleanup();
    data_ = std::move(bytes);
    open_ = true;
    return true;
}

bool TextFont::header(FontFacts &facts) {
    if (!open_) return false;
    // Cleared first so that after a failed header, charwdt returns -1 and bitmap returns false,
    // even if an earlier header call succeeded.
    parsed_ = false;
    const std::string_view text(reinterpret_cast<const char *>(data_.data()), data_.size());
    std::vector<std::string_view> lines = significant_lines(text);

    std::array<bool, kKeys> seen{};
    std::array<unsigned, kKeys> value{};
    std::string_view name, family;
    std::size_t first_row = 0;
    // Header lines are the leading significant lines that start with a letter; the first line that
    // does not ends the header, and it and every later line are taken as glyph rows.
    for (; first_row < lines.size() && is_letter(lines[first_row].front()); ++first_row) {
        std::string_view line = lines[first_row];
        std::size_t letters = 0;
        while (letters < line.size() && is_letter(line[letters])) ++letters;
        // A keyword must be followed by a blank and then a value; trailing blanks were trimmed, so
        // a bare "name" line is refused, and so is "width8".
        if (letters == line.size() || !is_blank(line[letters])) return false;
        const Keyword *k = find_keyword(line.substr(0, letters));
        if (!k || seen[k->key]) return false;
        seen[k->key] = true;
        std::string_view rest = line.substr(letters);
        while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
        if (k->numeric) {
            std::optional<unsigned> n = number(rest);
            if (!n) return false;
            value[k->key] = *n;
        } else if (k->key == kName) {
            name = rest;
        } else if (k->key == kFamily) {
            family = rest;
        }
    }
    for (const Keyword &k : kKeywords)
        if (k.required && !seen[k.key]) return false;
    // minwidth and maxwidth are only checked, not kept: maxwidth must fit in a 127-character row.
    if (value[kMaxChar] < value[kMinChar]) return false;
    if (seen[kMinWidth] && value[kMinWidth] == 0) return false;
    if (seen[kMaxWidth] && value[kMaxWidth] > kLongestLine) return false;

    // Every glyph's rows must be there: a header that promises more glyphs
    // than the file holds is refused before anyone sizes a font after it.
    const std::size_t rows = lines.size() - first_row;
    // Counting in 64 bits stops maxchar 4294967295 with minchar 0 from wrapping to zero, and the
    // product with the height stays below 2^64. Example: minchar 32, maxchar 127 and height 16
    // need 96 * 16 = 1536 rows.
    const std::uint64_t chars = static_cast<std::uint64_t>(value[kMaxChar]) - value[kMinChar] + 1;
    if (chars * value[kHeight] > rows) return false;

    fixed_ = value[kIsFixed] != 0;
    width_ = value[kWidth];
    height_ = value[kHeight];
    minchar_ = value[kMinChar];
    maxchar_ = value[kMaxChar];
    // Every line after the header is kept, including lines past the last glyph; each one is a view
    // into data_'s bytes.
    rows_.assign(lines.end() - static_cast<std::ptrdiff_t>(rows), lines.end());

    facts = FontFacts();
    facts.name = name;
    facts.family = family;
    facts.proportional = !fixed_;
    facts.width = width_;
    facts.height = height_;
    facts.baseline = value[kBaseline];
    facts.underline_at_bottom();
    // undwidth puts the underline at the cell's bottom: height 16 and undwidth 2 give ulpos 14,
    // and an undwidth above the height gives ulpos 0.
    if (seen[kUndWidth]) {
        facts.ulheight = value[kUndWidth];
        facts.ulpos = height_ - std::min(facts.ulheight, height_);
    }
    facts.minchar = minchar_;
    facts.numchars = maxchar_ - minchar_ + 1;
    parsed_ = true;
    return true;
}

/* The first of the glyph's rows, or null when the code is outside the font. */
const std::string_view *TextFont::glyph_rows(unsigned c) const {
    if (!parsed_ || c < minchar_ || c > maxchar_) return nullptr;
    // Glyphs are stored back to back, height rows each: with minchar 32 and height 16, code 65
    // starts at row (65 - 32) * 16 = 528.
    const std::size_t first = static_cast<std::size_t>(c - minchar_) * height_;
    return first < rows_.size() ? rows_.data() + first : nullptr;
}

int TextFont::charwdt(unsigned c) const {
    if (!parsed_ || c < minchar_ || c > maxchar_) return -1;
    // A fixed font reports its declared width without reading the rows; bitmap later refuses a
    // glyph whose rows have a different length.
    if (fixed_) return static_cast<int>(width_);
    const std::string_view *rows = glyph_rows(c);
    // A proportional glyph is as wide as its first row, measured after trailing blanks were
    // trimmed.
    return rows ? static_cast<int>(rows->size()) : -1;
}

bool TextFont::bitmap(unsigned c, int w, int h, std::uint8_t *out) const {
    // There is no scaling: the requested size must be exactly the font's height and the glyph's
    // own width, which matches the non-scalable flag in the driver record.
    if (w < 1 || h != static_cast<int>(height_) || w != charwdt(c)) return false;
    const std::string_view *rows = glyph_rows(c);
    if (!rows) return false;
    // Rows are packed most significant bit first, in (w + 7) / 8 bytes each: w = 10 gives 2 bytes,
    // and column 9 sets bit 0x40 of the second byte.
    const std::size_t pitch = (static_cast<std::size_t>(w) - 1) / 8 + 1;
    std::memset(out, 0, pitch * height_);
    for (unsigned r = 0; r < height_; ++r, out += pitch) {
        const std::string_view row = rows[r];
        // Each row must hold exactly w characters, each '#' (set) or '.' (clear); any other row
        // refuses the glyph and leaves the buffer partly written.
        if (row.size() != static_cast<std::size_t>(w)) return false;
        for (std::size_t x = 0; x < row.size(); ++x) {
            if (row[x] == '#')
                out[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            else if (row[x] != '.')
                return false;
        }
    }
    return true;
}

} // namespace rir::fontfile

// Every call through this record goes to the one shared TextFont instance that DriverOps keeps.
GrFontDriver _GrFontDriverFNA =
    rir::fontfile::DriverOps<rir::fontfile::TextFont>::record("FNA", ".fna", 0);
