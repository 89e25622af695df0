// Runs one test of this test program in a child process, for what must be
// seen across processes (locks, shared files, messages between programs).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace testsupport {

// True inside a child started by StartChildTest; the child's tests skip
// themselves otherwise.
bool IsChildTest();

// Starts "<this program> --gtest_filter=<test>" with QUENDEL_TEST_CHILD=1
// and the extra "NAME=value" entries; the environment of this process
// (QUENDEL_ROOT included) is inherited.
std::unique_ptr<QProcess> StartChildTest(const QString& test, const QStringList& environment = {});

// Starts the child and waits for its end; its exit code, or -1 when it did
// not end in a minute. Its output goes to *output when given.
int RunChildTest(const QString& test, const QStringList& environment = {}, QString* output = nullptr);

// Waits for a started child; exit code or -1.
int FinishChildTest(QProcess& child, QString* output = nullptr);

}  // namespace testsupport
