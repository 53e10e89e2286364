/*
 * BGI pixels and images on the memory driver: single pixels relative to the
 * viewport, reading that ignores the viewport's clipping, image sizes that
 * match what getimage writes, the five ways putimage combines an image with
 * the screen, and images cut by the viewport.
 */
#include "bgi_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Adds nothing to BgiScreen; it gives these tests their own suite name.
class Pixels : public BgiScreen {};

TEST_F(Pixels, PutpixelIsViewportRelativeAndGetpixelReadsPastTheClip) {
    // The viewport's origin is screen (10, 20) and its clip box ends at (19, 29). Viewport (2, 3)
    // is therefore screen (12, 23), and viewport (20, 3) would be screen (30, 23), past the right
    // edge.
    set_viewport(10, 20, 19, 29);
    putpixel(2, 3, RED);
    putpixel(20, 3, RED); // outside the viewport: clipped
    EXPECT_EQ(pixel(12, 23), unsigned{RED});
    EXPECT_EQ(pixel(30, 23), 0u);
    EXPECT_EQ(getpixel(2, 3), unsigned{RED});

    // Paint screen (30, 23) with the whole screen as the viewport, then go back, so that viewport
    // (20, 3) names a non-zero pixel outside the clip box.
    set_viewport(0, 0, 639, 479);
    putpixel(30, 23, GREEN);
    set_viewport(10, 20, 19, 29);
    EXPECT_EQ(getpixel(20, 3), unsigned{GREEN}) << "reading is not clipped";
    // -11 + 10 puts x at -1, left of the screen.
    EXPECT_EQ(getpixel(-11, 3), 0u) << "off the screen reads as 0";
    EXPECT_EQ(getpixel(0, 100000), 0u);
    // Screen (14, 24) is inside the clip box, so this write shows that the box is unchanged by the
    // reads above.
    putpixel(4, 4, BLUE);
    EXPECT_EQ(pixel(14, 24), unsigned{BLUE}) << "the clip box survives the read";
}

TEST_F(Pixels, NothingHappensBeforeInitgraph) {
    // After closegraph the library is not initialised, so each call below is expected to report -1
    // and leave the screen and buffer alone.
    closegraph();
    putpixel(1, 1, RED);
    EXPECT_EQ(graphresult(), -1);
    EXPECT_EQ(getpixel(1, 1), 0u);
    unsigned char image[64] = {};
    getimage(0, 0, 1, 1, image);
    putimage(0, 0, image, COPY_PUT);
    EXPECT_EQ(__gr_Result, -1);
}

TEST_F(Pixels, ImagesizeCoversExactlyWhatGetimageWrites) {
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) putpixel(x, y, x + y);
    // The rectangle spans x 2..6 and y 1..4, which is 5 x 4 pixels.
    const unsigned size = imagesize(6, 4, 2, 1); // corners in any order
    EXPECT_EQ(size, imagesize(2, 1, 6, 4));
    constexpr unsigned char guard = 0xA5;
    // The 32 guard bytes past size catch any write beyond what imagesize reported.
    std::vector<unsigned char> buffer(size + 32, guard);
    getimage(6, 4, 2, 1, buffer.data());
    for (size_t i = size; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], guard) << i;
    // The last pixel, (6, 4) = 10, is the last thing written.
    GrColor last;
    // Screen (6, 4) holds 6 + 4 = 10 from the loop above. memcpy reads the GrColor without
    // assuming how the byte buffer is aligned.
    std::memcpy(&last, buffer.data() + size - sizeof last, sizeof last);
    EXPECT_EQ(last, 10u);
}

TEST_F(Pixels, RectangleTooBigForAnImageIsRefusedAndNothingWritten) {
    EXPECT_EQ(imagesize(0, 0, 70000, 70000), 0u);
    EXPECT_EQ(graphresult(), grError);
    // Filled with 0x5A so that any byte getimage wrote would show.
    unsigned char buffer[16];
    std::memset(buffer, 0x5A, sizeof buffer);
    getimage(0, 0, 70000, 70000, buffer);
    EXPECT_EQ(graphresult(), grError);
    for (unsigned char b : buffer) EXPECT_EQ(b, 0x5A);
}

TEST_F(Pixels, XorPutTwiceRestoresTheScreen) {
    setcolor(YELLOW);
    rectangle(0, 0, 9, 9);
    line(0, 0, 9, 9);
    setfillstyle(HATCH_FILL, LIGHTBLUE);
    bar(20, 0, 35, 15);
    // The square holds the rectangle and its diagonal. Put at (24, 4), it overlaps the hatched
    // bar, so the first XOR must change the picture and the second must undo it.
    std::vector<unsigned char> image(imagesize(0, 0, 9, 9));
    getimage(0, 0, 9, 9, image.data());
    const std::string before = picture(0, 0, 40, 20);
    putimage(24, 4, image.data(), XOR_PUT);
    EXPECT_NE(picture(0, 0, 40, 20), before);
    putimage(24, 4, image.data(), XOR_PUT);
    EXPECT_EQ(picture(0, 0, 40, 20), before);
}

TEST_F(Pixels, EachPutOperationCombinesImageAndScreen) {
    // Image pixel 10 (1010) onto screen pixel 12 (1100).
    putpixel(0, 0, 10);
    std::vector<unsigned char> image(imagesize(0, 0, 0, 0));
    getimage(0, 0, 0, 0, image.data());
    // Each case pairs a mode with 10 combined with 12. XOR gives 1010 ^ 1100 = 0110 = 6, OR gives
    // 1110 = 14 and AND gives 1000 = 8. NOT writes the inverted image, ~10 in 8 bits, which is
    // 0xF5.
    const struct {
        int op;
        unsigned want;
    } cases[] = {{COPY_PUT, 10}, {XOR_PUT, 6}, {OR_PUT, 14}, {AND_PUT, 8}, {NOT_PUT, 0xF5}};
    for (const auto &c : cases) {
        // The target is reset before each mode because every put changes it.
        putpixel(5, 5, 12);
        putimage(5, 5, image.data(), c.op);
        EXPECT_EQ(pixel(5, 5), c.want) << "op " << c.op;
    }
    // 5 is one past NOT_PUT, the last of the five modes.
    putimage(5, 5, image.data(), 5);
    EXPECT_EQ(graphresult(), grError);
}

TEST_F(Pixels, PutimageIsCutByTheViewport) {
    setfillstyle(SOLID_FILL, WHITE);
    bar(0, 0, 3, 3);
    std::vector<unsigned char> image(imagesize(0, 0, 3, 3));
    getimage(0, 0, 3, 3, image.data());
    // The 4 x 4 image at viewport (-2, 1) would cover screen x 8..11 and y 11..14. The clip box
    // 10..12 leaves x 10..11 and y 11..12: the 2 x 2 block, seen from the picture's corner (8, 9).
    set_viewport(10, 10, 12, 12);
    putimage(-2, 1, image.data(), COPY_PUT);
    // clang-format off
    EXPECT_EQ(picture(8, 9, 6, 6),
        "......\n"
        "......\n"
        "..##..\n"
        "..##..\n"
        "......\n"
        "......\n");
    // clang-format on
}

} // namespace
