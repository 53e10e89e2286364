/*
 * Shows the text screen (textscreen.h) on the terminal that standard output
 * is, through escape sequences: the screen is the terminal's top left 80 x
 * 25 (or the mode's size), code page 437 is written as UTF-8, and the
 * attributes are the terminal's colours. When standard output is not a
 * terminal it writes nothing.
 *
 * Until a call places text (clrscr, gotoxy, window and the calls that
 * change lines or areas), text goes out where the terminal's cursor is, as
 * a plain stream with colours, so that a program that only writes coloured
 * lines does not take the screen over. From the first such call on, every
 * cell is written at its place. The terminal's cursor is followed as this
 * display moves it; what a program writes by other means (printf) moves it
 * unseen, and text written next continues there, as it did when both wrote
 * at the one cursor. Text in the normal attribute (light grey on black) is
 * written in the terminal's own colours, and the colours are reset at the
 * end of each call, so that printf's text stays plain. Cells that lie
 * beyond a smaller terminal are not written. Internal to the library.
 */
#ifndef DOS_TERMINALDISPLAY_H
#define DOS_TERMINALDISPLAY_H

#include "textscreen.h"

#include <string>

namespace dos {

/* The SGR sequence that shows an attribute: the normal one is the
 * terminal's own colours. */
std::string attribute_sequence(unsigned char attribute);

class TerminalDisplay : public TextDisplay {
  public:
    /* At the start of each conio call: is standard output a terminal, and
     * of what size. */
    void begin();
    bool active() const { return active_; }
    /* The call about to run places text. */
    void place();
    /* At the end of each conio call: the cursor is put where the screen has
     * it, the colours are reset and the output is flushed. */
    void finish(const TextScreen &screen);
    /* Something else wrote to the terminal (the graphics screen's text goes
     * there too): the next cell is placed afresh. */
    void lose_cursor();
    /* _NOCURSOR, _SOLIDCURSOR or _NORMALCURSOR; the terminal's own cursor
     * comes back at exit. */
    void set_cursor_shape(int shape);

    void written(const TextScreen &screen, int x, int y) override;
    void acted_on(const TextScreen &screen, char control) override;
    void changed(const TextScreen &screen, Area area) override;
    void scrolled(const TextScreen &screen, Area area, int rows) override;

  private:
    bool visible(int x, int y) const;
    void move_to(int x, int y);
    void use_attribute(unsigned char attribute);
    void put(const TextScreen &screen, int x, int y);
    void paint(const TextScreen &screen, Area area);
    void flush();

    bool active_ = false, placed_ = false;
    int columns_ = 0, rows_ = 0; // 0 when the terminal does not say
    int at_x_ = 0, at_y_ = 0;    // 0 when not known
    unsigned char shown_attribute_ = TextScreen::normal_attribute;
    std::string out_;
};

} // namespace dos

#endif
