#include "tests/support/spawned_program.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const Env& env) {
  pid_t child = fork();
  if (child != 0) return child;
  setpgid(0, 0);
  for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

int WaitExit(pid_t child, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    usleep(50 * 1000);
  }
  kill(-child, SIGKILL);
  waitpid(child, nullptr, 0);
  return -1;
}
