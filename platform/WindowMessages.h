// Messages between windows of different programs, as the system's window
// messages: a window of a class and a title listens on a local socket named
// after the root, the class and the title; another program finds it and posts
// to it through that name.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace platform {

// The listening side of a window. The handler runs on the thread that owns
// this object, from its event loop.
class WindowEndpoint : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void(unsigned message, qint64 wParam, qint64 lParam)>;

  WindowEndpoint(const QString& className, const QString& title, Handler handler, QObject* parent = nullptr);
  ~WindowEndpoint() override;

  // False when another live window of the same class and title listens
  // already (that one is the window found).
  bool IsListening() const;

 private:
  void Accept();
  void Read(QLocalSocket* socket);

  QLocalServer* server_;
  Handler handler_;
};

// The socket name of a window of a class and title below the current root.
QString WindowSocketName(const QString& className, const QString& title);

// True when a window of that class and title listens.
bool FindWindow(const QString& className, const QString& title);

// Delivers a message to the window without waiting for it to be handled;
// false when no such window listens.
bool PostMessage(const QString& className, const QString& title, unsigned message, qint64 wParam = 0,
                 qint64 lParam = 0);

}  // namespace platform
