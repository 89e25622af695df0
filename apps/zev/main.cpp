// The payroll program.
#include <QApplication>
#include <QLabel>
#include <QTimer>

#include "platform/MessageSink.h"

int main(int argc, char** argv) {
  platform::PrepareHeadlessEnvironment();
  QApplication app(argc, argv);
  QLabel menu(QStringLiteral("Quendel - Meniul Principal"));
  menu.setWindowTitle(QStringLiteral("Quendel - Meniul Principal"));
  menu.resize(480, 200);
  menu.show();
  if (platform::IsHeadless()) {
    const int ms = qEnvironmentVariableIntValue("QUENDEL_MENU_MS");
    QTimer::singleShot(ms, &menu, &QWidget::close);
  }
  return app.exec();
}
