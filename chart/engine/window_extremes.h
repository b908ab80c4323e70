// The highest and the lowest value of every window of n bars, for all windows at once.
#pragma once

// high[i] into highest[i] and low[i] into lowest[i] for every bar i from n-1 to count-1: the value
// a scan of bars i, i-1, ..., i-n+1 ends with when it starts at bar i and takes an older value only
// if strictly higher (lower). So among equal values the newest counts, a value that is not a
// number never counts, and the newest bar's own such value is the result. Nothing else is written;
// n must be 1..count, count at most 191.
void WindowExtremes(const double* high, const double* low, int count, int n, double* highest, double* lowest);
