/*
 * Shared set-up of the BGI tests: the memory video driver, the BGI globals
 * put back after each test, and the screen read back as a picture ('.' for
 * colour 0, '#' for white, digits for 1 to 9, '?' for anything else).
 */
#ifndef BGI_FIXTURE_H
#define BGI_FIXTURE_H

#include "graphics.h"
#include "graphics/core/modes_fixture.h"

#include <cstdlib>
#include <string>

class BgiState : public ModeState {
  protected:
    void SetUp() override {
        ModeState::SetUp();
        saved_ = Globals::take();
        setenv("RIR20DRV", "memory", 1);
    }

    void TearDown() override {
        if (__gr_INIT) closegraph();
        saved_.put_back();
        ModeState::TearDown();
    }

    // initgraph at a size of the caller's choice, driver -3 and mode 3.
    static void open(int w, int h, int colors = 256) {
        __gr_BGI_w = w;
        __gr_BGI_h = h;
        __gr_BGI_c = colors;
        int gd = DETECT, gm = 3;
        initgraph(&gd, &gm, "");
    }

    // A viewport, clipped to as the defaults would.
    static void set_viewport(int left, int top, int right, int bottom) {
        __gr_vpl = left;
        __gr_vpt = top;
        __gr_vpr = right;
        __gr_vpb = bottom;
        __gr_Reset_ClipBox();
    }

    static unsigned pixel(int x, int y) {
        const GrContext &s = GrContextInfo->screen;
        return static_cast<unsigned char>(s.gc_baseaddr[0][y * s.gc_lineoffset + x]);
    }

    // The screen's pixels x0 .. x0+w-1 by y0 .. y0+h-1, one text row each.
    static std::string picture(int x0, int y0, int w, int h) {
        std::string s;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                const unsigned v = pixel(x, y);
                s += v == 0 ? '.' : v == WHITE ? '#' : v < 10 ? static_cast<char>('0' + v) : '?';
            }
            s += '\n';
        }
        return s;
    }

  private:
    struct Globals {
        int init, result, mode, bgi_w, bgi_h, bgi_c, bgi_p, page, vpl, vpt, vpr, vpb, clip;
        int xasp, yasp, x, y, lstyle, fpatno, text_line_style;
        GrColor color, colorbg, colorfill, wr;
        GrLineSpec line;
        GrPatternSpec fill;

        static Globals take() {
            return {__gr_INIT,  __gr_Result,     __gr_Mode,      __gr_BGI_w,
                    __gr_BGI_h, __gr_BGI_c,      __gr_BGI_p,     __gr_Y_page_offs,
                    __gr_vpl,   __gr_vpt,        __gr_vpr,       __gr_vpb,
                    __gr_clip,  __gr_Xasp,       __gr_Yasp,      __gr_X,
                    __gr_Y,     __gr_lstyle,     __gr_fpatno,    __gr_TextLineStyle,
                    __gr_color, __gr_colorbg,    __gr_colorfill, __gr_WR,
                    __gr_Line,  __gr_fillpattern};
        }
        void put_back() const {
            __gr_INIT = init;
            __gr_Result = result;
            __gr_Mode = mode;
            __gr_BGI_w = bgi_w;
            __gr_BGI_h = bgi_h;
            __gr_BGI_c = bgi_c;
            __gr_BGI_p = bgi_p;
            __gr_Y_page_offs = page;
            __gr_vpl = vpl;
            __gr_vpt = vpt;
            __gr_vpr = vpr;
            __gr_vpb = vpb;
            __gr_clip = clip;
            __gr_Xasp = xasp;
            __gr_Yasp = yasp;
            __gr_X = x;
            __gr_Y = y;
            __gr_lstyle = lstyle;
            __gr_fpatno = fpatno;
            __gr_TextLineStyle = text_line_style;
            __gr_color = color;
            __gr_colorbg = colorbg;
            __gr_colorfill = colorfill;
            __gr_WR = wr;
            __gr_Line = line;
            __gr_fillpattern = fill;
            __gr_initgraph_hook = nullptr;
            __gr_closegraph_hook = nullptr;
        }
    };
    Globals saved_;
};

// A BGI screen of 640 x 480 with 256 colours, open for the whole test.
class BgiScreen : public BgiState {
  protected:
    void SetUp() override {
        BgiState::SetUp();
        open(640, 480);
        ASSERT_EQ(graphresult(), 0);
    }
};

#endif
