// Rewrites the narrow string and character literals of a C++ source that hold non-ASCII
// characters, so that a compiler whose execution character set is UTF-8 puts the same CP932 bytes
// into the object as one compiled with a CP932 execution set.
#pragma once

#include <string>
#include <string_view>

// The source with every non-ASCII run inside an ordinary ("..." or '...') literal replaced by the
// CP932 bytes of its characters as three-digit octal escapes (a following digit can never extend
// one). Comments, u8/u/U/L literals and everything outside literals stay as they are. False, with
// the reason in error, when a run is no valid UTF-8, has a character CP932 lacks, or sits in a
// narrow raw literal (which cannot hold escapes).
bool RewriteNarrowLiterals(std::string_view source, std::string& out, std::string& error);
