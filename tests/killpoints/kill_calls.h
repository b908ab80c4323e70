// The switch of the file-changing calls (write, pwrite, open for writing, ftruncate, fsync,
// fdatasync, syncfs, rename, link, unlink): counted once armed, the chosen one kills the process.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Counts this process's file-changing calls from now on; the call numbered at (from 1) kills the
// process with SIGKILL before it runs (0: none does). tear_seed chooses how many whole pages of a
// large write land first.
void kill_calls_arm(long at, unsigned long tear_seed);

// The calls counted since the switch was armed.
long kill_calls_counted(void);

// Those calls in order, a letter each: o open for writing, w write, t truncate, f fsync or
// fdatasync, s syncfs, r rename, l link, u unlink.
const char* kill_calls_trace(void);

#ifdef __cplusplus
}
#endif
