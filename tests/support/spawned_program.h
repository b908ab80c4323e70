// Programs a test starts as a person would, with settings of their own in the environment.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

using Env = std::vector<std::pair<std::string, std::string>>;

// Starts a program with extra environment settings, in a process group of its own (the programs
// it starts go with it); its process id, or -1.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const Env& env);

// The exit status of a child that ends within timeoutMs; -1 (and the child's group killed)
// otherwise.
int WaitExit(pid_t child, int timeoutMs);
