// The error codes a scenario scripts into the service folder's script.txt, taken one per call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The code of the first line for this call ("<call> <code>", or "<call>:<n> <code>" with n equal
// to the call's kind or mode), removing that line from the script; 0 when no line applies.
// Lines that do not parse are kept and never apply. Safe to call from several threads.
std::int32_t TakeScriptedCode(const std::string& serviceFolder, std::string_view call, std::int32_t kind);
