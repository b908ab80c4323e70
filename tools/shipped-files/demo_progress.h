// How far a long step of making the demo has come, for the person waiting: the step's name and
// the issues it has done of all it does, told at its start (0) and after each issue.
#pragma once

#include <cstddef>
#include <functional>

using DemoProgress = std::function<void(const char* step, std::size_t done, std::size_t total)>;
