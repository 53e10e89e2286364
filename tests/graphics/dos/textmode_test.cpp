// conio's text mode in a real terminal: the classic text programs run in a
// tmux pane of 80 x 25, keys are typed with send-keys, and the pane is read
// back as a screen of characters and colours (capture-pane). Written to a
// pipe, the same programs give their bytes and no escape sequences.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

std::string binary(const char *name) {
    return std::string(CLASSIC_BINARY_DIR) + "/classic_" + name;
}

std::string run(const std::string &command) {
    std::string out;
    if (FILE *p = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// A cell of the pane: its character and its colours as SGR numbers (39 and
// 49 for the terminal's own).
struct Cell {
    char32_t c = U' ';
    int fg = 39, bg = 49;
};

// The pane's cells by 1-based column and row; the blank cells that the
// capture leaves off the ends of rows read as blank in the terminal's
// colours.
struct Screen {
    std::vector<std::vector<Cell>> rows;
    Cell at(int x, int y) const {
        if (y < 1 || y > static_cast<int>(rows.size())) return {};
        const auto &row = rows[static_cast<size_t>(y - 1)];
        return x >= 1 && x <= static_cast<int>(row.size()) ? row[static_cast<size_t>(x - 1)]
                                                           : Cell{};
    }
};

// Reads capture-pane -e output: UTF-8 text with SGR sequences, whose state
// runs on from line to line.
Screen parse_pane(const std::string &text) {
    std::vector<std::vector<Cell>> rows(1);
    int fg = 39, bg = 49;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == 0x1b && i + 1 < text.size() && text[i + 1] == '[') {
            const size_t end = text.find_first_of("ABCDEFGHJKSTfmhlr", i + 2);
            if (end == std::string::npos) break;
            if (text[end] == 'm') {
                std::vector<int> codes{0};
                for (size_t k = i + 2; k < end; ++k)
                    if (text[k] == ';')
                        codes.push_back(0);
                    else
                        codes.back() = codes.back() * 10 + (text[k] - '0');
                for (size_t k = 0; k < codes.size(); ++k) {
                    const int n = codes[k];
                    if (n == 0)
                        fg = 39, bg = 49;
                    else if ((n >= 30 && n <= 39) || (n >= 90 && n <= 97))
                        fg = n;
                    else if ((n >= 40 && n <= 49) || (n >= 100 && n <= 107))
                        bg = n;
                    else if (n == 38 || n == 48)
                        k += codes[k + 1] == 5 ? 2 : 4;
                }
            }
            i = end + 1;
            continue;
        }
        if (b == '\n') {
            rows.emplace_back();
            ++i;
            continue;
        }
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? b : b & (0x3F >> (length - 1));
        for (int k = 1; k < length; ++k) c = c << 6 | (text[i + k] & 0x3F);
        rows.back().push_back({c, fg, bg});
        i += length;
    }
    return {rows};
}

// A detached tmux server of its own with one pane running the command; the
// pane stays when the command ends.
class Pane {
  public:
    explicit Pane(const std::string &command)
        : tmux_("tmux -f /dev/null -L conio" + std::to_string(getpid()) + '-' +
                std::to_string(++count_) + ' ') {
        run(tmux_ + "new-session -d -x 80 -y 25 '" + command + "; sleep 600' 2>&1");
    }
    ~Pane() { run(tmux_ + "kill-server 2>&1"); }
    Pane(const Pane &) = delete;
    Pane &operator=(const Pane &) = delete;

    // Types a key once the program waits for one: a key read sets the
    // terminal to non-canonical input, and a key typed before that would
    // be echoed by the terminal itself.
    void key(const std::string &name) {
        const std::string tty = run(tmux_ + "display-message -p '#{pane_tty}'");
        const int fd = open(tty.substr(0, tty.find('\n')).c_str(), O_RDONLY | O_NOCTTY);
        ASSERT_GE(fd, 0) << tty;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        termios mode{};
        while (tcgetattr(fd, &mode) == 0 && (mode.c_lflag & ICANON) &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        close(fd);
        EXPECT_FALSE(mode.c_lflag & ICANON) << "no key read came";
        run(tmux_ + "send-keys " + name);
    }
    std::string text() { return run(tmux_ + "capture-pane -p"); }
    // A value of the pane, such as #{cursor_flag}.
    std::string pane_value(const std::string &format) {
        const std::string v = run(tmux_ + "display-message -p '" + format + "'");
        return v.substr(0, v.find('\n'));
    }
    Screen cells() { return parse_pane(run(tmux_ + "capture-pane -p -e -N")); }
    // Whether the pane's text came to hold what, within some seconds.
    bool shows(const std::string &what) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (text().find(what) == std::string::npos) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // A row of the pane, 1-based, columns from..to.
    std::u32string row(int y, int from = 1, int to = 80) {
        const Screen screen = cells();
        std::u32string s;
        for (int x = from; x <= to; ++x) s += screen.at(x, y).c;
        return s;
    }

  private:
    // A server of its own for each pane: one being killed may still hold
    // the socket a moment.
    static inline int count_ = 0;
    std::string tmux_;
};

std::u32string repeated(char32_t c, int n) {
    return std::u32string(static_cast<size_t>(n), c);
}

TEST(TextMode, MenuInAWindowLooksAsOnTheOldScreen) {
    Pane pane(binary("textmenu"));
    ASSERT_TRUE(pane.shows("Enter chooses")) << pane.text();
    EXPECT_EQ(pane.pane_value("#{cursor_flag}"), "0") << "_NOCURSOR hides the cursor";
    EXPECT_EQ(pane.row(1), repeated(U'░', 34) + U" MAIN MENU " + repeated(U'░', 35));
    EXPECT_EQ(pane.row(6, 28, 51), U"╔" + repeated(U'═', 22) + U"╗");
    EXPECT_EQ(pane.row(8, 28, 51), U"║  ► New game          ║");
    EXPECT_EQ(pane.row(13, 28, 51), U"╚" + repeated(U'═', 22) + U"╝");
    EXPECT_EQ(pane.row(24, 3, 25), U"↑ ↓ move, Enter chooses");

    const std::pair<const char *, const char *> presses[] = {{"Down", "► Load game"},
                                                             {"Down", "► Options"},
                                                             {"Up", "► Load game"},
                                                             {"Down", "► Options"}};
    for (const auto &[key, chosen] : presses) {
        pane.key(key);
        ASSERT_TRUE(pane.shows(chosen)) << key << '\n' << pane.text();
    }
    const auto cells = pane.cells();
    const Cell chosen = cells.at(33, 10), other = cells.at(33, 9), frame = cells.at(28, 10),
               shade = cells.at(1, 1), outside = cells.at(70, 20);
    EXPECT_EQ(chosen.c, U'O');
    EXPECT_EQ(std::make_pair(chosen.fg, chosen.bg), std::make_pair(93, 46)) << "yellow on cyan";
    EXPECT_EQ(std::make_pair(other.fg, other.bg), std::make_pair(97, 44)) << "white on blue";
    EXPECT_EQ(std::make_pair(frame.fg, frame.bg), std::make_pair(97, 44));
    EXPECT_EQ(std::make_pair(shade.fg, shade.bg), std::make_pair(30, 47)) << "black on grey";
    EXPECT_EQ(outside.bg, 44) << "clrscr filled the screen in blue";
    // The window confined the entries: the frame's right edge is whole.
    for (int y = 7; y <= 12; ++y) EXPECT_EQ(pane.row(y, 51, 52), U"║ ") << "row " << y;

    // The status rows, a window as wide as the screen, scrolled a line a
    // key and left the row below them alone.
    EXPECT_EQ(pane.row(22, 1, 9), U"key 3: 72");
    EXPECT_EQ(pane.row(23, 1, 9), U"key 4: 80");
    EXPECT_EQ(pane.row(24, 3, 25), U"↑ ↓ move, Enter chooses");

    // The box's window scrolled its own lines only.
    pane.key("Enter");
    ASSERT_TRUE(pane.shows("Options? (y)")) << pane.text();
    const std::u32string box[] = {U"line 3", U"line 4", U"line 5", U"line 6",
                                  U"line 7 Options? (y)"};
    for (int y = 15; y <= 19; ++y) {
        EXPECT_EQ(pane.row(y, 27, 51), U' ' + box[y - 15] + repeated(U' ', 24 - box[y - 15].size()))
            << "row " << y;
        EXPECT_EQ(pane.cells().at(51, y).bg, 41) << "red to the box's edge, row " << y;
    }
    EXPECT_EQ(pane.row(14, 28, 51), repeated(U' ', 24));
    EXPECT_EQ(pane.row(23, 1, 9), U"key 5: 13");

    pane.key("y");
    ASSERT_TRUE(pane.shows("chose Options")) << pane.text();
    // The cursor is shown again, where the text screen has it: the start of
    // the row below the report (row 22).
    EXPECT_EQ(pane.pane_value("#{cursor_flag} #{cursor_x},#{cursor_y}"), "1 0,21");
    EXPECT_NE(pane.text().find("chose Options, saved 1 same 1, corner 32 attr 17, window 1-80"),
              std::string::npos)
        << pane.text();
    // The box was put back: blank and blue again.
    const auto after = pane.cells();
    for (int y = 15; y <= 19; ++y) {
        EXPECT_EQ(pane.row(y, 28, 51), repeated(U' ', 24)) << "row " << y;
        EXPECT_EQ(after.at(40, y).bg, 44) << "row " << y;
    }
}

TEST(TextMode, LinesWithoutPlacingFollowTheTerminalsCursor) {
    Pane pane("echo before; " + binary("textstream"));
    ASSERT_TRUE(pane.shows("┌──┐")) << pane.text();
    EXPECT_EQ(pane.row(1, 1, 6), U"before");
    EXPECT_EQ(pane.row(2, 1, 11), U"ok ░▒▓ ↑↓→←");
    EXPECT_EQ(pane.row(3, 1, 10), U"café naïve");
    EXPECT_EQ(pane.row(4, 1, 5), U"┌──┐ ");
    const auto cells = pane.cells();
    EXPECT_EQ(cells.at(1, 2).fg, 92) << "light green";
    EXPECT_EQ(std::make_pair(cells.at(1, 3).fg, cells.at(1, 3).bg), std::make_pair(39, 49))
        << "normal text in the terminal's own colours";
    EXPECT_EQ(std::make_pair(cells.at(1, 4).fg, cells.at(1, 4).bg), std::make_pair(93, 44));
}

TEST(TextMode, PipedOutputIsTheProgramsBytesWithoutEscapes) {
    EXPECT_EQ(
        run(binary("textstream")),
        "ok \xB0\xB1\xB2 \x18\x19\x1A\x1B\r\ncaf\xC3\xA9 na\xC3\xAFve\r\n\xDA\xC4\xC4\xBF\r\n");

    const std::string menu = run("printf '\\033[B\\r' | " + binary("textmenu"));
    EXPECT_EQ(menu.find('\x1b'), std::string::npos);
    EXPECT_NE(menu.find(std::string(34, '\xB0') + " MAIN MENU "), std::string::npos);
    EXPECT_NE(menu.find("chose Load game, saved 1 same 1, corner 32 attr 17, window 1-80\r\n"),
              std::string::npos)
        << menu;
}

// Piped, so that the echo is read back byte for byte.
TEST(TextMode, ReadsLinesAndFieldsWithEchoAndAKeyPushedBack) {
    EXPECT_EQ(run("printf 'Adx\\bali ne\\r12 34\\rsecret123456\\r' | " + binary("textinput")),
              "Name: Adx\b \bali\r\r\nNumbers: 12 34\r\r\nPassword: \r\n"
              "name [Adali] 5, fields 2: 12 34, then 13, ungetch 120 -1, waiting 1, back x, "
              "password [secret12]\n");
}

} // namespace
