// Reading one number the way the "%f" conversion of the C library's
// scanf family reads it, without its cost: no locale, no measuring of the
// rest of the string, linear in the characters consumed.
#ifndef SCANFLOAT_H
#define SCANFLOAT_H

// Reads a number from [p, end) and stores it in *value. Returns the end of
// what the conversion consumed (leading white space included), or null when
// no number could be read (end of text, or a token that is not a number).
//
// Accepted, as "%f" accepts it: leading white space; an optional '+' or
// '-'; decimal digits with an optional point and an exponent ("1.5e" and
// "1.5e+" are consumed whole and read as 1.5); "0x" hexadecimal numbers
// with a 'p' exponent; "inf", "infinity" and "nan" in any case. Values
// beyond the float range become infinity, values below it zero, each with
// its sign.
const char *scan_float(const char *p, const char *end, float *value);

#endif
