// The id of a process that has ended (and been reaped), for what names its writer or owner by pid.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

inline pid_t EndedProcessId() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}
