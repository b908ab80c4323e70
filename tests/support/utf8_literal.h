// A u8 literal as a std::string holding its UTF-8 bytes.
#pragma once

#include <string>

inline std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }
