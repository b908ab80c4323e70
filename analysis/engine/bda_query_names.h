// The names a query file may take: the three built-in queries' names are the program's own, and a
// name is one file name, never a path.
#pragma once

#include <string_view>

// True for the name of a built-in query, with or without ".sqi".
bool IsBuiltInQueryName(std::string_view cp932Name);
// True when the name holds a '/' or a '\' (the trail bytes of double-byte characters aside).
bool HasPathSeparator(std::string_view cp932Name);
