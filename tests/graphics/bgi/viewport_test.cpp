/*
 * The BGI viewport: setting it moves the origin and the current position
 * and clips (or, with the flag clear, does not); a viewport outside the
 * screen is refused; clearing it paints only itself.
 */
#include "bgi_fixture.h"

#include <gtest/gtest.h>

namespace {

class Viewport : public BgiScreen {};

TEST_F(Viewport, MovesTheOriginAndClips) {
    moveto(7, 7);
    setviewport(4, 2, 8, 5, 1);
    EXPECT_EQ(getx(), 0);
    EXPECT_EQ(gety(), 0);
    line(-3, 1, 20, 1);
    viewporttype vp;
    getviewsettings(&vp);
    EXPECT_EQ(vp.left, 4);
    EXPECT_EQ(vp.top, 2);
    EXPECT_EQ(vp.right, 8);
    EXPECT_EQ(vp.bottom, 5);
    EXPECT_EQ(vp.clip, 1);

    setviewport(4, 6, 8, 7, 0);
    line(-3, 1, 10, 1);
    // clang-format off
    EXPECT_EQ(picture(0, 0, 16, 8),
        "................\n"
        "................\n"
        "................\n"
        "....#####.......\n"
        "................\n"
        "................\n"
        "................\n"
        ".##############.\n");
    // clang-format on
}

TEST_F(Viewport, OneNotInsideTheScreenIsRefused) {
    setviewport(4, 2, 8, 5, 1);
    const struct {
        int l, t, r, b;
    } bad[] = {{-1, 0, 5, 5}, {0, -1, 5, 5},  {6, 0, 5, 5},
               {0, 6, 5, 5},  {0, 0, 640, 5}, {0, 0, 5, 480}};
    for (const auto &v : bad) {
        setviewport(v.l, v.t, v.r, v.b, 0);
        EXPECT_EQ(graphresult(), grError) << v.l << " " << v.t << " " << v.r << " " << v.b;
    }
    viewporttype vp;
    getviewsettings(&vp);
    EXPECT_EQ(vp.left + vp.top + vp.right + vp.bottom + vp.clip, 4 + 2 + 8 + 5 + 1);
    setviewport(0, 0, 639, 479, 1);
    EXPECT_EQ(graphresult(), grOk);
}

TEST_F(Viewport, ClearviewportPaintsOnlyItselfInTheBackground) {
    // Stored directly: in a palette mode setbkcolor paints with colour 0.
    __gr_colorbg = WHITE;
    cleardevice();
    setviewport(2, 1, 5, 2, 0);
    __gr_colorbg = BLUE;
    moveto(3, 3);
    clearviewport();
    EXPECT_EQ(getx() + gety(), 0);
    // clang-format off
    EXPECT_EQ(picture(0, 0, 8, 4),
        "########\n"
        "##1111##\n"
        "##1111##\n"
        "########\n");
    // clang-format on
}

} // namespace
