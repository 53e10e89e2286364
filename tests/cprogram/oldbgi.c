/*
 * An old-style BGI program in plain C, built against the installed package
 * (find_package(rir)) to show that the interface is usable from C. It draws
 * a few shapes in several styles on the default mode, checks a filled pixel
 * and the error codes, and ends the graphics mode. Exit status 0 = all well.
 */
#include <graphics.h>
#include <stdio.h>

static int failures;

static void expect(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "oldbgi: %s\n", what);
        ++failures;
    }
}

int main(void) {
    int gdriver = DETECT, gmode = 0, errorcode;
    int maxx, maxy;
    int star[] = {100, 10, 140, 110, 50, 50, 150, 50, 60, 110};
    const GrColor *row;

    initgraph(&gdriver, &gmode, "");
    errorcode = graphresult();
    expect(errorcode == 0, "initgraph failed");
    maxx = getmaxx();
    maxy = getmaxy();

    setcolor(YELLOW);
    rectangle(0, 0, maxx, maxy);
    setlinestyle(DASHED_LINE, 0, THICK_WIDTH);
    circle(maxx / 2, maxy / 2, 100);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setfillstyle(SOLID_FILL, LIGHTGREEN);
    bar(20, 20, 40, 40);
    setfillstyle(HATCH_FILL, RED);
    bar3d(200, 200, 260, 240, 15, 1);
    pieslice(400, 300, 45, 135, 60);
    fillpoly(5, star);
    ellipse(500, 100, 0, 270, 60, 30);
    moveto(10, maxy - 10);
    lineto(maxx - 10, maxy - 10);

    row = GrGetScanline(30, 30, 30);
    expect(row && row[0] == LIGHTGREEN, "bar not filled with its colour");
    setfillstyle(13, RED);
    expect(graphresult() == -11, "bad fill style accepted");

    closegraph();
    line(0, 0, 10, 10);
    expect(graphresult() == -1, "drawing after closegraph not refused");
    printf("%dx%d driver %d\n", maxx + 1, maxy + 1, gdriver);
    return failures != 0;
}
