/*
 * Runs a thread beside the tests that looks at the process tree every few seconds and ends the
 * program when a test hangs. A GoogleTest listener records the running test and its start under
 * its own mutex, and the thread reads them there. The thread measures progress through
 * ReadProcessActivity with itself left out. The state is set up before the thread starts, and the
 * destructor stops and joins the thread before freeing it. On a hang the thread does not return:
 * it prints the stacks, kills the processes below and exits with status 1.
 */
#include "tests/support/HangWatch.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"

extern char** environ;

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

long Seconds(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  // The whole text must be a number of at least 0: "0" gives 0, while "10s" or "-1" gives the
  // fallback.
  return end && *end == 0 && n >= 0 ? n : fallback;
}

std::string CommandLine(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The kernel separates the arguments with zero bytes, which would cut the text short when
  // printed as a C string.
  for (char& c : s)
    if (c == 0) c = ' ';
  return s;
}

// Prints every thread's stack of a process through gdb, when gdb is there;
// gives up on gdb after a minute.
void PrintStacks(pid_t pid) {
  if (Seconds("QUENDEL_TEST_STACKS", 1) == 0) return;
  const std::string p = std::to_string(pid);
  const char* argv[] = {"gdb", "-p", p.c_str(), "-batch", "-nx", "-ex", "thread apply all bt 30", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Sends gdb's standard output to standard error, where the rest of the hang report goes.
  posix_spawn_file_actions_adddup2(&actions, 2, 1);
  pid_t gdb = 0;
  const int rc = posix_spawnp(&gdb, "gdb", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    std::fprintf(stderr, "(no gdb here to print the stacks of %d)\n", pid);
    return;
  }
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  int status = 0;
  // Zero means gdb still runs. Polling rather than a blocking wait is what makes the one-minute
  // limit possible.
  while (::waitpid(gdb, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      ::kill(gdb, SIGKILL);
      ::waitpid(gdb, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

class Listener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& info) override {
    std::lock_guard lock(mutex);
    test = std::string(info.test_suite_name()) + "." + info.name();
    started = Clock::now();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::lock_guard lock(mutex);
    // An empty name tells the watch that no test is running.
    test.clear();
  }

  std::mutex mutex;
  std::string test;
  Clock::time_point started;
};

struct State {
  Listener* listener = nullptr;  // owned by GoogleTest
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  std::thread thread;
};

// Null while nothing is watched, which the destructor takes as nothing to stop.
State* state = nullptr;

void Watch(State& s, long quietS, long limitS) {
  const pid_t self = static_cast<pid_t>(::syscall(SYS_gettid));
  long long ticks = ReadProcessActivity(::getpid(), self).ticks;
  Clock::time_point progress = Clock::now();
  // Read often enough for the shortest limit, at most every 5 s.
  long period = 5;
  // A limit of 0 is off and does not count. A limit of 4 s gives looks every 2 s, one of 1 s still
  // gives 1 s, and the defaults give 5 s.
  for (long l : {quietS, limitS})
    if (l > 0) period = std::min(period, std::max(1L, l / 2));
  std::unique_lock lock(s.mutex);
  // The lock is released only during the wait. The wait returns true once stop is set, which ends
  // the loop without sitting out the period.
  while (!s.wake.wait_for(lock, std::chrono::seconds(period), [&] { return s.stop; })) {
    const ProcessActivity a = ReadProcessActivity(::getpid(), self);
    const Clock::time_point now = Clock::now();
    if (a.ticks != ticks || a.active) progress = now;
    ticks = a.ticks;
    std::string test;
    Clock::time_point started;
    {
      std::lock_guard l(s.listener->mutex);
      test = s.listener->test;
      started = s.listener->started;
    }
    if (test.empty()) {
      // Time seen between tests is not held against the next test's quiet limit.
      progress = now;
      continue;
    }
    const long idle = std::chrono::duration_cast<std::chrono::seconds>(now - progress).count();
    const long ran = std::chrono::duration_cast<std::chrono::seconds>(now - started).count();
    // Either limit is enough: with 600 and 3300, a test idle for 600 s is hung, and so is a busy
    // one that has run 3300 s.
    if ((quietS == 0 || idle < quietS) && (limitS == 0 || ran < limitS)) continue;

    std::fprintf(stderr,
                 "\n[  HUNG    ] %s: %s (the test ran %ld s). The stacks of this program and of the "
                 "programs it started follow; they are then ended.\n",
                 test.c_str(),
                 idle >= quietS && quietS ? "nothing was done for a long while" : "no test may run this long", ran);
    // Listed before any gdb is started, so the list holds none of them.
    const std::vector<qint64> below = ProcessesBelow(::getpid());
    // gdb, started below, may read this process's stacks where the system
    // lets only a process's ancestors do so.
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    std::fprintf(stderr, "== process %d (this test program)\n", ::getpid());
    PrintStacks(::getpid());
    for (const qint64 p : below) {
      std::fprintf(stderr, "== process %lld: %s\n", p, CommandLine(pid_t(p)).c_str());
      PrintStacks(pid_t(p));
    }
    for (const qint64 p : below) ::kill(pid_t(p), SIGKILL);
    // Ended, not only signalled, before this program ends: a killed program
    // lives on until the system has taken it down, longer on a busy machine,
    // and whoever waits on this program must find nothing of it left.
    const auto limita = Clock::now() + std::chrono::seconds(60);
    // A killed child that nobody reaps stays a zombie, which counts as not existing, so the loop
    // does not wait for the reaping. The 60 s are shared by the whole list.
    for (const qint64 p : below)
      while (ReadProcessActivity(p).exists && Clock::now() < limita)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // _Exit does not flush the C streams, and it skips exit handlers and static destructors, which
    // could block on the hung test.
    std::fflush(nullptr);
    std::_Exit(1);
  }
}

}  // namespace

HangWatch::HangWatch() {
  // The parent's watch already covers a child, as it looks at the whole tree below it.
  if (IsChildTest()) return;
  const long quietS = Seconds("QUENDEL_TEST_QUIET_S", 600);
  const long limitS = Seconds("QUENDEL_TEST_LIMIT_S", 3300);
  if (quietS == 0 && limitS == 0) return;
  state = new State;
  state->listener = new Listener;
  ::testing::UnitTest::GetInstance()->listeners().Append(state->listener);
  // Started last, since the thread uses the listener from its first look on. std::ref is needed
  // because std::thread copies its arguments and State cannot be copied.
  state->thread = std::thread(Watch, std::ref(*state), quietS, limitS);
}

HangWatch::~HangWatch() {
  if (!state) return;
  {
    std::lock_guard lock(state->mutex);
    // Set under the mutex, so the thread cannot miss it between checking stop and going to sleep.
    // If a look is under way, this waits for it to finish.
    state->stop = true;
  }
  state->wake.notify_all();
  state->thread.join();
  // The listener is not deleted here, as GoogleTest owns it.
  delete state;
  state = nullptr;
}

}  // namespace testsupport
