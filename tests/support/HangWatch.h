// Watches a test program for a test that hangs: when the program and the
// programs it started did nothing for a long while (no processor time spent,
// no thread running or waiting on the disk), or one test ran far longer than
// any test may, it names the test, prints the stacks of every process of the
// tree (when gdb is there), ends the programs it started and ends the test
// program with a failure. A slow machine makes a test slow, not hung; a hang
// is then found in minutes, with its place, instead of at the run's limit.
//
// QUENDEL_TEST_QUIET_S (600) and QUENDEL_TEST_LIMIT_S (3300, just below the
// hour a test program is given in all, so that a slow machine is never
// failed sooner than by that hour, only with the place named) set the two
// limits, 0 turning one off; QUENDEL_TEST_STACKS=0 leaves the stacks out. A copy of the program started by a test as
// its child is watched by its parent, not by itself.
#pragma once

namespace testsupport {

class HangWatch {
 public:
  HangWatch();   // starts watching; registers with GoogleTest
  ~HangWatch();  // stops and joins the watch
  HangWatch(const HangWatch&) = delete;
  HangWatch& operator=(const HangWatch&) = delete;
};

}  // namespace testsupport
