/*
 * A user's program built against the unpacked package, calling each public
 * entry point that needs a library besides the C runtime: the graphics mode
 * (the window driver, dlopen and threads), stroked and loaded fonts, the
 * PNG save (libpng and zlib) and the vector save (cairo, loaded at run
 * time). Building it shows that the documented link lines name every
 * library; running it shows that they work.
 * Usage: linkcheck FONTDIR PICTURE.png PICTURE.svg
 * Exit status 0 when every call succeeded; otherwise each failure is named.
 */
#include <graphics.h>
#include <rirfont.h>
#include <stdio.h>

static int failures;

static void expect(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "linkcheck: %s\n", what);
        ++failures;
    }
}

int main(int argc, char **argv) {
    int gdriver = DETECT, gmode = 0;
    GrFont *font;

    if (argc != 4) {
        fprintf(stderr, "usage: linkcheck FONTDIR PICTURE.png PICTURE.svg\n");
        return 2;
    }
    initgraph(&gdriver, &gmode, argv[1]);
    if (graphresult() != grOk) {
        fprintf(stderr, "linkcheck: initgraph failed\n");
        return 1;
    }
    GrVectorRecording(1);
    setcolor(YELLOW);
    rectangle(10, 10, getmaxx() - 10, getmaxy() - 10);
    setfillstyle(SOLID_FILL, LIGHTBLUE);
    bar(40, 40, 200, 120);

    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    expect(graphresult() == grOk, "the stroked font was not loaded from the font directory");
    outtextxy(40, 200, "linked");
    expect(textwidth("linked") > 0, "the stroked font measures no width");

    GrSetFontPath(argv[1]);
    font = GrLoadFont("sans.chr");
    expect(font != NULL, "GrLoadFont found no sans.chr on the font path");
    GrUnloadFont(font);

    expect(GrSaveContextToPng(NULL, argv[2]) == 0, "the PNG save failed");
    expect(GrSaveScreenToVector(argv[3], GR_VECTOR_SVG) == 0, "the SVG save failed");
    GrVectorRecording(0);
    closegraph();
    return failures != 0;
}
