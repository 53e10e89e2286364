/*
 * Text justification and the user character size: text centred on a point,
 * bad justifications refused, and a zero divisor of the user size refused
 * by setusercharsize and harmless when written into the globals directly.
 */
#include "bgi_fixture.h"
#include "stroke_fixture.h"

#include <gtest/gtest.h>

namespace {

class TextSettings : public BgiScreen {
  protected:
    void SetUp() override {
        BgiScreen::SetUp();
        fresh_text_state();
    }
};

TEST_F(TextSettings, CentreJustificationCentresTextOnThePoint) {
    setcolor(WHITE);
    outtextxy(12, 16, "AB"); // 16 x 8 from its top-left corner
    const std::string left_top = picture(0, 0, 40, 30);
    cleardevice();
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(20, 20, "AB");
    EXPECT_EQ(picture(0, 0, 40, 30), left_top);

    textsettingstype t;
    gettextsettings(&t);
    EXPECT_EQ(t.horiz, CENTER_TEXT);
    EXPECT_EQ(t.vert, CENTER_TEXT);
    EXPECT_EQ(t.font, DEFAULT_FONT);
    EXPECT_EQ(t.charsize, 1);
}

TEST_F(TextSettings, BadJustificationIsRefused) {
    settextjustify(RIGHT_TEXT, BOTTOM_TEXT);
    for (auto [h, v] : {std::pair{3, 0}, {-1, 0}, {0, 3}, {0, -1}}) {
        settextjustify(h, v);
        EXPECT_EQ(graphresult(), grError) << h << " " << v;
    }
    EXPECT_EQ(__gr_text_setting.horiz, RIGHT_TEXT);
    EXPECT_EQ(__gr_text_setting.vert, BOTTOM_TEXT);
}

class UserCharSize : public TextSettings {
  protected:
    void SetUp() override {
        TextSettings::SetUp();
        ASSERT_EQ(registerbgifont(font_.data()), 11);
    }
    Bytes font_ = fixture_font("strokes.chr");
};

TEST_F(UserCharSize, ScalesStrokedTextAtSizeZeroInEitherOrder) {
    // "/" is 12 wide and the font 13 high at its own size.
    settextstyle(11, HORIZ_DIR, USER_CHAR_SIZE);
    setusercharsize(2, 1, 3, 1);
    EXPECT_EQ(textwidth("/"), 24);
    EXPECT_EQ(textheight("/"), 39);
    setusercharsize(1, 2, 1, 1);
    settextstyle(11, HORIZ_DIR, USER_CHAR_SIZE);
    EXPECT_EQ(textwidth("/"), 6);
    EXPECT_EQ(textheight("/"), 13);
}

TEST_F(UserCharSize, ZeroDivisorIsRefusedAndTheOldSizeKept) {
    setusercharsize(2, 1, 2, 1);
    settextstyle(11, HORIZ_DIR, USER_CHAR_SIZE);
    setusercharsize(5, 0, 1, 1);
    EXPECT_EQ(graphresult(), grError);
    setusercharsize(1, 1, 5, 0);
    EXPECT_EQ(graphresult(), grError);
    EXPECT_EQ(textwidth("/"), 24);
    EXPECT_EQ(__gr_text_usr_divx, 1);
    EXPECT_EQ(__gr_text_usr_divy, 1);
}

TEST_F(UserCharSize, ZeroDivisorWrittenDirectlyIsHarmless) {
    // Run under the sanitizers: no division by zero, no overflow.
    __gr_text_usr_multx = __gr_text_usr_multy = 2;
    __gr_text_usr_divx = __gr_text_usr_divy = 0;
    settextstyle(11, HORIZ_DIR, USER_CHAR_SIZE);
    EXPECT_EQ(textwidth("/"), 24) << "a zero divisor counts as 1";
    EXPECT_EQ(textheight("/"), 26);
    setcolor(WHITE);
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    outtextxy(10, 40, "/"); // (0, 0) to (10, 10) in font units
    EXPECT_EQ(pixel(10, 40), unsigned{WHITE});
    EXPECT_EQ(pixel(30, 20), unsigned{WHITE});

    __gr_text_multx = __gr_text_multy = INT_MAX;
    EXPECT_EQ(textwidth("//"), INT_MAX) << "held at the end of int";
    outtextxy(0, 0, "//");
    settextjustify(RIGHT_TEXT, TOP_TEXT);
    outtextxy(0, 0, "//");
}

} // namespace
