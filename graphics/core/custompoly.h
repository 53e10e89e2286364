/*
 * The walk state of the styled-line engine and the wide-segment worker that
 * it shares with wideline.cpp. Internal to the library.
 */
#ifndef RIR_CUSTOMPOLY_H
#define RIR_CUSTOMPOLY_H

#include "rirdriver.h"

#include <cstdint>

namespace rir {

struct Point {
    int x, y;
    bool operator==(const Point &) const = default;
};

/* A segment's direction; 64 bits so that far-off points cannot overflow it. */
struct Direction {
    int64_t x, y;
};

struct PolygonWalk {
    int w1; /* width - 1; 0 for thin lines */
    int dashcount;
    int64_t period;   /* the dash pattern's length (dashperiod.h) */
    int64_t position; /* pixels from the start of the dash pattern */
    const unsigned char *dashes;
    const GrFiller *filler;
    GrFillArg arg;
};

/* Fills the quadrilateral of one wide piece start..end (context coordinates,
 * inside the grown clip box). `dir` is the direction of the whole segment the
 * piece belongs to, which sets the perpendicular offsets, so that every dash of
 * a slanted line gets the same thickness. `prev` and `next`, when given, are
 * the neighbouring points of the polyline, with which the piece's ends are
 * mitred. */
void draw_wide_piece(const PolygonWalk &walk, Point start, Point end, Direction dir,
                     const Point *prev, const Point *next);

} // namespace rir

#endif
