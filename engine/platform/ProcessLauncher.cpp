/*
 * Starts a program detached from the caller by forking twice: the intermediate child opens a new
 * session, forks the grandchild that execs, and exits at once, so the caller waits only for that
 * short-lived child. A close-on-exec pipe shared by the three processes carries back the errno of
 * a failed second fork or exec, which the caller turns into a result and a diagnostic.
 */
#include "engine/platform/ProcessLauncher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Runs in the forked grandchild: only async-signal-safe calls from here on.
[[noreturn]] void ExecOrReport(char* const* argv, int errorPipe) {
  const int devNull = open("/dev/null", O_RDONLY);
  if (devNull >= 0) dup2(devNull, STDIN_FILENO);
  execvp(argv[0], argv);
  const int error = errno;
  [[maybe_unused]] const ssize_t written = write(errorPipe, &error, sizeof error);
  _exit(127);
}

[[noreturn]] void RunIntermediateChild(char* const* argv, int errorPipe) {
  setsid();
  const pid_t grandchild = fork();
  if (grandchild == 0) ExecOrReport(argv, errorPipe);
  if (grandchild < 0) {
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(errorPipe, &error, sizeof error);
  }
  // Exiting here orphans the grandchild, so another process reaps it, and drops this process's
  // copy of the pipe's write end.
  _exit(0);
}

void WaitForChild(pid_t child) {
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
}

// Blocks until exec happened (the close-on-exec pipe closes) or an errno arrives.
int ReadLaunchError(int errorPipe) {
  int error = 0;
  ssize_t got;
  while ((got = read(errorPipe, &error, sizeof error)) < 0 && errno == EINTR) {
  }
  // End of file gives 0 bytes, meaning exec succeeded; a full int is the errno a child sent.
  return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

bool ProcessLauncher::LaunchDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  // Built before fork: the child must not allocate.
  std::vector<char*> pointers;
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);

  int errorPipe[2];
  if (pipe2(errorPipe, O_CLOEXEC) != 0) {
    Log::Diagnostic("could not start " + argv[0] + ": " + std::strerror(errno));
    return false;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(errorPipe[0]);
    RunIntermediateChild(pointers.data(), errorPipe[1]);
  }
  // The parent's own write end must be closed before reading, or the pipe would never reach end of
  // file after a successful exec.
  close(errorPipe[1]);
  int error = child < 0 ? errno : 0;
  if (child > 0) {
    WaitForChild(child);
    error = ReadLaunchError(errorPipe[0]);
  }
  close(errorPipe[0]);
  if (error == 0) return true;
  Log::Diagnostic("could not start " + argv[0] + ": " + std::strerror(error));
  return false;
}

}  // namespace eng
