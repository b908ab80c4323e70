// Number texts of the lists, totals and printouts: thousands commas, fixed decimals, right-aligned
// in a field.
#pragma once

class CNumText {
 public:
  // Every formatter writes into out (at least 64 bytes) and returns it. width is the field the text
  // is right-aligned in with leading blanks (0 = no fill, at most 60); a longer text is kept whole.
  // Integer with thousands commas.
  char* FormatLong(long value, char* out, int width);
  // Integer without commas.
  char* FormatLongPlain(long value, char* out, int width);
  // Fixed point with the given decimals (rounded by the C library) and thousands commas.
  char* FormatDouble(double value, char* out, int width, int decimals);
  // Fixed point without commas.
  char* FormatDoublePlain(double value, char* out, int width, int decimals);
  // Removes in place every character not of the chosen kinds: 1 digits, 2 the first sign ("+" or
  // "-"), 4 the first decimal point, 8 commas. Returns text.
  char* FilterNumber(char* text, int kinds);
  virtual ~CNumText() = default;

 private:
  // Builds the text from the digits (without a point), the count of integer digits among them, the
  // sign, the decimals and the comma flag.
  char* Format(const char* digits, int intDigits, bool negative, int decimals, bool commas, char* out,
               int width);
  char* FormatDoubleWith(double value, char* out, int width, int decimals, bool commas);
  char* FormatLongWith(long value, char* out, int width, bool commas);
};

extern CNumText g_NumText;
