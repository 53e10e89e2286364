/*
 * A tour of the BGI calls in the manner of the demonstration programs that
 * came with graphics libraries: line styles, fill styles, shapes, text, the
 * palette and images, one page each, a key between pages. It checks a few
 * pixels on the way with getpixel and ends with one line: the pages shown
 * and the checks that failed (exit status 1 if any did).
 */
#include <conio.h>
#include <graphics.h>
#include <stdio.h>
#include <stdlib.h>

static int maxx, maxy, pages, failures;

static void check(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "demo: %s\n", what);
        ++failures;
    }
}

/* A framed page with a centred title and a prompt at the bottom. */
static void new_page(const char *title) {
    cleardevice();
    setviewport(0, 0, maxx, maxy, 1);
    setcolor(WHITE);
    rectangle(0, 0, maxx, maxy);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(maxx / 2, 4, title);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(CENTER_TEXT, BOTTOM_TEXT);
    outtextxy(maxx / 2, maxy - 4, "Press any key");
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setviewport(10, 30, maxx - 10, maxy - 20, 1);
}

static void end_page(void) {
    ++pages;
    getch();
}

static void line_styles(void) {
    static const char *names[] = {"SOLID_LINE", "DOTTED_LINE", "CENTER_LINE", "DASHED_LINE",
                                  "USERBIT_LINE"};
    int style, y;
    new_page("Line styles");
    for (style = SOLID_LINE; style <= USERBIT_LINE; ++style) {
        y = 20 + style * 40;
        setcolor(LIGHTGRAY);
        outtextxy(0, y - 4, names[style]);
        setcolor(style + LIGHTBLUE);
        setlinestyle(style, 0x3C3C, NORM_WIDTH);
        line(120, y, 400, y);
        setlinestyle(style, 0x3C3C, THICK_WIDTH);
        line(120, y + 12, 400, y + 12);
    }
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    check(getpixel(120, 20) == LIGHTBLUE, "solid line missing");
    end_page();
}

static void fill_styles(void) {
    static const char checker[8] = {'\xAA', '\x55', '\xAA', '\x55', '\xAA', '\x55', '\xAA', '\x55'};
    int style, x, y;
    new_page("Fill styles");
    for (style = EMPTY_FILL; style <= USER_FILL; ++style) {
        x = (style % 5) * 110;
        y = (style / 5) * 110;
        if (style == USER_FILL)
            setfillpattern(checker, YELLOW);
        else
            setfillstyle(style, style + 1);
        bar(x, y, x + 90, y + 90);
        setcolor(WHITE);
        rectangle(x, y, x + 90, y + 90);
    }
    check(getpixel(45, 45) == getbkcolor(), "EMPTY_FILL is not the background");
    check(getpixel(155, 45) == SOLID_FILL + 1, "SOLID_FILL not solid");
    end_page();
}

static void shapes(void) {
    int star[] = {300, 120, 330, 210, 250, 155, 350, 155, 270, 210, 300, 120};
    new_page("Shapes");
    setcolor(WHITE);
    circle(60, 60, 50);
    arc(180, 60, 30, 240, 50);
    ellipse(300, 60, 0, 360, 60, 30);
    setfillstyle(SOLID_FILL, GREEN);
    fillellipse(440, 60, 50, 30);
    setfillstyle(HATCH_FILL, CYAN);
    pieslice(60, 200, 45, 315, 50);
    sector(180, 200, 0, 120, 50, 35);
    setfillstyle(XHATCH_FILL, MAGENTA);
    fillpoly(6, star);
    setfillstyle(SOLID_FILL, BLUE);
    bar3d(400, 160, 460, 240, 15, 1);

    /* Flood fill the inside of the circle; the arc's ends stay open. */
    setfillstyle(SOLID_FILL, RED);
    floodfill(60, 60, WHITE);
    check(getpixel(60, 60) == RED, "circle not flood filled");
    check(getpixel(60, 4) == BLACK, "flood fill leaked out of the circle");
    end_page();
}

static void text(void) {
    int size, y = 0;
    new_page("Text");
    setcolor(LIGHTGREEN);
    for (size = 1; size <= 4; ++size) {
        settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
        outtextxy(0, y, "Size");
        y += textheight("S") + 4;
    }
    settextstyle(DEFAULT_FONT, VERT_DIR, 2);
    outtextxy(420, 0, "Upwards");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(WHITE);
    line(300, 150, 300, 170);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(300, 160, "centred");
    settextjustify(LEFT_TEXT, TOP_TEXT);
    /* Stroked fonts come from .CHR files in the initgraph directory, else
       from those installed with the library. */
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    check(graphresult() == grOk, "TRIPLEX_FONT not found");
    outtextxy(0, 220, "Triplex");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    check(textwidth("centred") == 56, "default font not 8 pixels wide");
    end_page();
}

static void palette(void) {
    struct palettetype pal;
    int i;
    new_page("Palette");
    for (i = 0; i <= MAXCOLORS; ++i) {
        setfillstyle(SOLID_FILL, i);
        bar(i * 30, 0, i * 30 + 25, 60);
    }
    getpalette(&pal);
    if (getpalettesize() > 0) {
        setpalette(BLUE, 60); /* a light red */
        setrgbpalette(GREEN, 255, 128, 0);
    }
    check(pal.size == 16, "palette size");
    end_page();
    graphdefaults();
}

static void images(void) {
    void *image;
    unsigned size;
    int op;
    new_page("Images");
    setcolor(YELLOW);
    setfillstyle(INTERLEAVE_FILL, LIGHTCYAN);
    bar(0, 0, 60, 40);
    rectangle(0, 0, 60, 40);
    line(0, 0, 60, 40);
    size = imagesize(0, 0, 60, 40);
    image = malloc(size);
    if (!image) {
        check(0, "no memory for the image");
        return;
    }
    getimage(0, 0, 60, 40, image);
    for (op = COPY_PUT; op <= NOT_PUT; ++op) {
        setfillstyle(SOLID_FILL, LIGHTGRAY);
        bar(80 * op, 80, 80 * op + 70, 130);
        putimage(80 * op, 80, image, op);
    }
    putimage(80, 80, image, XOR_PUT);
    check(getpixel(110, 100) == LIGHTGRAY, "XOR twice did not restore");

    /* A viewport of its own, cleared and drawn through. The background
       colour shows through colour 0, which the cleared pixels keep. */
    setviewport(200, 200, 300, 260, 1);
    setfillstyle(SOLID_FILL, GREEN);
    bar(0, 0, 100, 60);
    setbkcolor(BLUE);
    clearviewport();
    check(getpixel(0, 0) == BLACK && getbkcolor() == BLUE, "viewport not cleared");
    setbkcolor(BLACK);
    putimage(60, 30, image, COPY_PUT);
    setviewport(10, 30, maxx - 10, maxy - 20, 1);
    check(getpixel(289, 200) == YELLOW, "image not put in the viewport");
    check(getpixel(291, 200) == BLACK, "image not cut by the viewport");
    free(image);
    end_page();
}

int main(void) {
    int gdriver = DETECT, gmode = 0, errorcode;

    initgraph(&gdriver, &gmode, "");
    errorcode = graphresult();
    if (errorcode != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(errorcode));
        return 1;
    }
    maxx = getmaxx();
    maxy = getmaxy();

    line_styles();
    fill_styles();
    shapes();
    text();
    palette();
    images();

    closegraph();
    printf("%d pages on %s, %d checks failed\n", pages, getmodename(gmode), failures);
    return failures != 0;
}
