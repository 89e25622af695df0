#include "tests/support/ChildProcess.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

namespace testsupport {

bool IsChildTest() { return qgetenv("QUENDEL_TEST_CHILD") == "1"; }

std::unique_ptr<QProcess> StartChildTest(const QString& test, const QStringList& environment) {
  auto child = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QUENDEL_TEST_CHILD"), QStringLiteral("1"));
  for (const QString& entry : environment) {
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    env.insert(entry.left(eq), entry.mid(eq + 1));
  }
  child->setProcessEnvironment(env);
  child->setProcessChannelMode(QProcess::MergedChannels);
  child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
  child->waitForStarted();
  return child;
}

int FinishChildTest(QProcess& child, QString* output) {
  const bool ended = child.waitForFinished(60000);
  if (output) *output = QString::fromLocal8Bit(child.readAll());
  if (!ended) {
    child.kill();
    child.waitForFinished();
    return -1;
  }
  return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

int RunChildTest(const QString& test, const QStringList& environment, QString* output) {
  auto child = StartChildTest(test, environment);
  return FinishChildTest(*child, output);
}

}  // namespace testsupport
