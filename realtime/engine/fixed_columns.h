// Numbers right-aligned in a fixed number of columns, written as the C library's "%*d" and
// "%*.*f" write them, without a format string to interpret for every field.
#pragma once

// Writes value into exactly width columns (blanks before it), as "%*.*f" with decimals 0-3 would;
// decimals -1 writes the value cut to a whole number, as "%*lld" would. False when the value is
// not finite or its text is longer than width (out untouched).
bool FormatColumnValue(double value, int width, int decimals, char* out);
// The same for a whole number, as "%*lld" writes it.
bool FormatColumnWhole(long long value, int width, char* out);
