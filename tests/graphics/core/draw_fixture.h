/*
 * Small 8-bit memory frames for the drawing tests. A frame is made current
 * when it is created, its memory starts filled with one value, and it reads
 * back as a picture: one text row per pixel row, '.' for 0, '#' for 1,
 * digits for 2 to 9 and '?' for anything else. Destroying the frame puts the
 * previous current context back. A sub-context of a frame is made current
 * in the same way.
 */
#ifndef DRAW_FIXTURE_H
#define DRAW_FIXTURE_H

#include "rirdriver.h"

#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>

class Ram8Frame {
  public:
    Ram8Frame(int w, int h, unsigned char fill = 0)
        : saved_(_GrContextInfo.current), saved_driver_(_GrDriverInfo.context_frame_driver) {
        ctx_ = GrCreateFrameContext(GR_frameRAM8, w, h, nullptr, nullptr);
        if (!ctx_) throw std::runtime_error("cannot create an 8-bit frame context");
        std::memset(ctx_->gc_baseaddr[0], fill, static_cast<size_t>(ctx_->gc_lineoffset) * h);
        GrSetContext(ctx_);
    }
    ~Ram8Frame() {
        _GrContextInfo.current = saved_;
        _GrDriverInfo.context_frame_driver = saved_driver_;
        GrDestroyContext(ctx_);
    }
    Ram8Frame(const Ram8Frame &) = delete;
    Ram8Frame &operator=(const Ram8Frame &) = delete;

    GrContext *context() const { return ctx_; }
    int width() const { return ctx_->gc_xmax + 1; }
    int height() const { return ctx_->gc_ymax + 1; }
    unsigned char *pixel(int x, int y) const {
        return reinterpret_cast<unsigned char *>(ctx_->gc_baseaddr[0]) + y * ctx_->gc_lineoffset +
               x;
    }
    unsigned at(int x, int y) const { return *pixel(x, y); }
    void fill(unsigned char v) const {
        std::memset(ctx_->gc_baseaddr[0], v, static_cast<size_t>(ctx_->gc_lineoffset) * height());
    }

    std::string picture() const {
        std::string s;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                const unsigned v = at(x, y);
                s += v == 0 ? '.' : v == 1 ? '#' : v < 10 ? static_cast<char>('0' + v) : '?';
            }
            s += '\n';
        }
        return s;
    }

  private:
    GrContext *ctx_ = nullptr;
    GrContext saved_;
    GrFrameDriver saved_driver_;
};

/* A sub-context of a frame, made current on creation and destroyed with the
 * object; corners as GrCreateSubContext takes them. */
class SubContext {
  public:
    SubContext(const Ram8Frame &f, int x1, int y1, int x2, int y2)
        : ctx_(GrCreateSubContext(x1, y1, x2, y2, f.context(), nullptr)) {
        if (!ctx_) throw std::runtime_error("cannot create a sub-context");
        GrSetContext(ctx_);
    }
    ~SubContext() { GrDestroyContext(ctx_); }
    SubContext(const SubContext &) = delete;
    SubContext &operator=(const SubContext &) = delete;

    GrContext *context() const { return ctx_; }

  private:
    GrContext *ctx_;
};

/* A picture written as a list of rows, in the form Ram8Frame::picture gives. */
inline std::string rows(std::initializer_list<const char *> lines) {
    std::string s;
    for (const char *line : lines) s += std::string(line) + '\n';
    return s;
}

#endif
