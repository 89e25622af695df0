/*
 * Passes each help request to the log hook, then to the handler, or to standard error when there
 * is no handler or the run is headless. One mutex guards both globals. They are copied under it
 * and called after it is released, so a hook may call back into these functions without deadlock.
 */
#include "platform/Help.h"

#include <QMutex>
#include <cstdio>

#include "platform/MessageSink.h"

namespace platform {
namespace {

QMutex g_mutex;
HelpHandler g_handler;
HelpLogHook g_log;

}  // namespace

HelpHandler SetHelpHandler(HelpHandler handler) {
  QMutexLocker lock(&g_mutex);
  std::swap(g_handler, handler);
  return handler;
}

HelpLogHook SetHelpLogHook(HelpLogHook hook) {
  QMutexLocker lock(&g_mutex);
  std::swap(g_log, hook);
  return hook;
}

void ShowHelpTopic(const QString& helpFile, int context, HelpCommand command) {
  HelpHandler handler;
  HelpLogHook log;
  {
    QMutexLocker lock(&g_mutex);
    if (!IsHeadless()) handler = g_handler;
    log = g_log;
  }
  if (log) log(QStringLiteral("help topic %2 of %1").arg(helpFile).arg(context));
  if (handler) {
    handler(helpFile, context, command);
    return;
  }
  std::fprintf(stderr, "HELP|%s|%d\n", helpFile.toUtf8().constData(), context);
  std::fflush(stderr);
}

}  // namespace platform
