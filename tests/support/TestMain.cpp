// Entry point of every test program: an offscreen application, so that
// windows can be built and grabbed without a screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "tests/support/HangWatch.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>
#endif

int main(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__)
  // A sanitizer report goes to the standard error the program started with,
  // on a descriptor of its own: a test that catches standard error (by
  // pointing descriptor 2 at a file) never hides a report, which then ends
  // the program with a failure. A copy started by a test as its child keeps
  // the sanitizer's own setting (the stage's report folder), since its
  // standard error is what the parent test reads.
  if (qgetenv("QUENDEL_TEST_CHILD") != "1")
    if (const int reports = ::dup(2); reports >= 0)
      __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(reports)));
#endif
  // The program's own temporary folder, made the system's (TMPDIR) for it
  // and every program it starts: whatever a test leaves in the temporary
  // folder, under a fixed name or not, meets no other run's files (another
  // run's, another user's) and goes when the program ends. A copy started
  // by a test as its child keeps its parent's.
  std::unique_ptr<QTemporaryDir> temporar;
  if (qgetenv("QUENDEL_TEST_CHILD") != "1") {
    temporar = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quendel-test-XXXXXX"));
    if (temporar->isValid()) qputenv("TMPDIR", QFile::encodeName(temporar->path()));
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  int result = 0;
  {
    const testsupport::HangWatch watch;
    result = RUN_ALL_TESTS();
  }
  return result;
}
