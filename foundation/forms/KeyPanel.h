// A panel that hands the keys its controls leave unhandled to its handlers,
// and on to its form when a handler leaves the key (sets it not to 0).
#pragma once

#include <QFrame>
#include <functional>

namespace foundation {

class TKeyPanel : public QFrame {
  Q_OBJECT
 public:
  using KeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
  using KeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

  explicit TKeyPanel(QWidget* parent = nullptr);

  KeyEvent OnKeyDown;
  KeyPressEvent OnKeyPress;
  KeyEvent OnKeyUp;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace foundation
