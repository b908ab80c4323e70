// The highest and the lowest value of every window of n bars, for all windows at once.
#pragma once

// high[i] (low[i]) for every bar i from n-1 to count-1 into highest[i] (lowest[i]): the value a
// scan of bars i, i-1, ..., i-n+1 ends with when it starts at bar i and takes an older value only
// if strictly higher (lower). So among equal values the newest counts, a value that is not a
// number never counts, and the newest bar's own such value is the result. Nothing else is written;
// n must be 1..count, count at most 191.
void WindowHighs(const double* high, int count, int n, double* highest);
void WindowLows(const double* low, int count, int n, double* lowest);
