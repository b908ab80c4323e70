// Shows CP932 strings readably in test failures: wrap them, as in
//   EXPECT_EQ(Cp932Text(field), Cp932Text("日本語"));
// and a failure prints the text as UTF-8 followed by its bytes.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/win/text.h"

struct Cp932Text {
  std::string bytes;
  explicit Cp932Text(std::string_view text) : bytes(text) {}
  friend bool operator==(const Cp932Text& a, const Cp932Text& b) { return a.bytes == b.bytes; }
  friend void PrintTo(const Cp932Text& t, std::ostream* os) {
    *os << '"' << Cp932ToUtf8(t.bytes) << "\" [";
    for (std::size_t i = 0; i < t.bytes.size(); ++i) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(t.bytes[i]));
      *os << (i ? " " : "") << hex;
    }
    *os << ']';
  }
};
