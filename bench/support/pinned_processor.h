// The two sides of a pair between processes on one processor: the calling thread is pinned to it,
// and the programs it starts from then on inherit the pin, so that both the measured side and its
// yardstick hand over between their peers on the same processor, whichever the scheduler would
// have chosen. TESVANE_BENCH_CPU names the processor; else the last of those the bench may use.
#pragma once

#include <sched.h>

#include <cstdlib>

// The processor's number, -1 when the thread could not be pinned.
inline int PinToOneProcessor() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
  int cpu = -1;
  if (const char* named = std::getenv("TESVANE_BENCH_CPU")) {
    cpu = std::atoi(named);
  } else {
    for (int i = 0; i < CPU_SETSIZE; ++i) {
      if (CPU_ISSET(i, &allowed)) cpu = i;
    }
  }
  if (cpu < 0 || cpu >= CPU_SETSIZE) return -1;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  return sched_setaffinity(0, sizeof one, &one) == 0 ? cpu : -1;
}
