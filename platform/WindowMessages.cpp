/*
 * Carries fixed-size messages between programs over local sockets. Both sides derive the socket
 * name from the root folder, class and title, so they meet only when all three agree. The endpoint
 * listens on that name, and Accept ties each connection to Read, which cuts the bytes into frames
 * and calls the handler. FindWindow and PostMessage are blocking clients that open a connection
 * for one call.
 */
#include "platform/WindowMessages.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include "platform/Paths.h"

namespace platform {
namespace {

// One message on the wire: a tag, the message number and its two parameters.
constexpr quint32 kTag = 0x51574d31;  // "QWM1"
// Tag, number and two 64-bit parameters make 24 bytes. Frame and Read must stream the same types
// in the same order to match this.
constexpr qsizetype kFrameSize = 4 + 4 + 8 + 8;

QByteArray Frame(unsigned message, qint64 wParam, qint64 lParam) {
  QByteArray out;
  QDataStream s(&out, QIODevice::WriteOnly);
  s << kTag << quint32(message) << wParam << lParam;
  return out;
}

constexpr int kConnectMs = 2000;

}  // namespace

// The line breaks between the parts keep "ab" + "c" apart from "a" + "bc". The hash gives a short
// name of fixed length, whatever characters the title holds.
QString WindowSocketName(const QString& className, const QString& title) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData(QByteArray(RootFolder().toUtf8() + '\n' + className.toUtf8() + '\n' + title.toUtf8()));
  return QStringLiteral("quendel-window-") + QString::fromLatin1(hash.result().toHex().left(24));
}

WindowEndpoint::WindowEndpoint(const QString& className, const QString& title, Handler handler, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), handler_(std::move(handler)) {
  const QString name = WindowSocketName(className, title);
  // A socket left by a program that ended without closing is taken over; a
  // live window keeps its name.
  if (FindWindow(className, title)) return;
  // Only reached after the probe above found nobody: removing first would take the name from a
  // live window.
  QLocalServer::removeServer(name);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(name)) return;
  connect(server_, &QLocalServer::newConnection, this, &WindowEndpoint::Accept);
}

WindowEndpoint::~WindowEndpoint() { server_->close(); }

bool WindowEndpoint::IsListening() const { return server_->isListening(); }

void WindowEndpoint::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    // The sender disconnects right after writing, so its last frame may still be unread here.
    // deleteLater is needed because the socket is emitting this signal.
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
      Read(socket);
      socket->deleteLater();
    });
    Read(socket);  // what came before the connection was taken
  }
}

// An incomplete frame stays in the socket's buffer: of 30 bytes, 24 are handled and 6 wait for the
// next call.
void WindowEndpoint::Read(QLocalSocket* socket) {
  // The handler may close the window, and this endpoint with it.
  const QPointer<QLocalSocket> alive(socket);
  while (alive && socket->bytesAvailable() >= kFrameSize) {
    QDataStream s(socket->read(kFrameSize));
    quint32 tag, message;
    qint64 wParam, lParam;
    s >> tag >> message >> wParam >> lParam;
    if (tag != kTag) {
      socket->abort();  // not one of ours
      return;
    }
    // The copy keeps the callable alive if the handler destroys this endpoint and handler_ with
    // it.
    const Handler handler = handler_;
    if (handler) handler(message, wParam, lParam);
  }
}

bool FindWindow(const QString& className, const QString& title) {
  QLocalSocket socket;
  socket.connectToServer(WindowSocketName(className, title));
  const bool found = socket.waitForConnected(kConnectMs);
  socket.abort();
  return found;
}

bool PostMessage(const QString& className, const QString& title, unsigned message, qint64 wParam, qint64 lParam) {
  QLocalSocket socket;
  socket.connectToServer(WindowSocketName(className, title));
  if (!socket.waitForConnected(kConnectMs)) return false;
  socket.write(Frame(message, wParam, lParam));
  // The waits push the bytes out without an event loop, each for at most kConnectMs.
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(kConnectMs)) return false;
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectMs);
  return true;
}

}  // namespace platform

#include "moc_WindowMessages.cpp"
