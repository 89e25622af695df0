#include "foundation/EscapeCaRenunt.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace foundation {

namespace {

// Sees the Escape that reaches the window: a control that uses the key
// accepts it on its way and it never gets here.
class TFiltruEscape : public QObject {
 public:
  TFiltruEscape(QWidget* window, std::function<void()> renunt) : QObject(window), window_(window), renunt_(std::move(renunt)) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == window_ && e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) {
        if (renunt_)
          renunt_();
        else
          window_->close();
        return true;
      }
    }
    return false;
  }

 private:
  QWidget* window_;
  std::function<void()> renunt_;
};

}  // namespace

void EscapeCaRenunt(QWidget* window, std::function<void()> renunt) {
  window->installEventFilter(new TFiltruEscape(window, std::move(renunt)));
}


}  // namespace foundation
