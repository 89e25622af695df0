/*
 * Centres a window on the monitor under the mouse, or sizes it to nearly fill the work area and
 * has it maximised once it is visible. For the second, a thread polls atomic flags that an event
 * filter on the window keeps up to date, then posts the widget work to the application's thread.
 * The flags sit in a shared block held by the thread, the filter and the posted call, so none of
 * them depends on another still being alive.
 */
#include "foundation/WindowPlacement.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace foundation {

struct TCentreazaSiRedimensioneazaFormThread::Stare {
  std::atomic<bool> vizibil{false};
  std::atomic<bool> exista{true};
  QPointer<QWidget> form;  // read only on the user-interface thread
};

namespace {

using Stare = TCentreazaSiRedimensioneazaFormThread::Stare;

// Lives on the window (as its child) and mirrors its visibility into the
// flag that the watch thread reads.
class Urmaritor : public QObject {
 public:
  Urmaritor(QWidget* form, std::shared_ptr<Stare> stare) : QObject(form), stare_(std::move(stare)) {
    form->installEventFilter(this);
  }
  // Qt deletes this child along with its window, which is how the watch learns that the window is
  // gone.
  ~Urmaritor() override { stare_->exista = false; }

 protected:
  bool eventFilter(QObject* obiect, QEvent* eveniment) override {
    if (eveniment->type() == QEvent::Show || eveniment->type() == QEvent::Hide)
      stare_->vizibil = static_cast<QWidget*>(obiect)->isVisible();
    return false;
  }

 private:
  std::shared_ptr<Stare> stare_;
};

// A visible top-level window counts with its title bar and borders; otherwise only the widget's
// own size is used.
QSize MarimeaFerestrei(const QWidget* form) {
  return form->isWindow() && form->isVisible() ? form->frameGeometry().size() : form->size();
}

}  // namespace

Monitor MonitorulDeSubMouse() {
  QScreen* ecran = QGuiApplication::screenAt(QCursor::pos());
  if (!ecran) ecran = QGuiApplication::primaryScreen();
  if (!ecran && !QGuiApplication::screens().isEmpty()) ecran = QGuiApplication::screens().first();
  if (!ecran) return {QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768)};
  return {ecran->geometry(), ecran->availableGeometry()};
}

QPoint PozitieCentrata(const QRect& zona, const QSize& fereastra) {
  // Integer division truncates toward zero, as the original arithmetic does.
  int stinga = zona.left() + (zona.width() - fereastra.width()) / 2;
  int sus = zona.top() + (zona.height() - fereastra.height()) / 2;
  // A window larger than the area gets a negative offset: 2000 wide in 1920 gives -40, pulled back
  // to the left edge here.
  if (stinga < zona.left()) stinga = zona.left();
  if (sus < zona.top()) sus = zona.top();
  return {stinga, sus};
}

// Both sides must be too large: in a 1920 by 1040 area, 1909 by 1029 qualifies, 1920 by 600 does
// not.
bool PreaMarePentru(const QRect& zona, const QSize& fereastra) {
  return fereastra.width() > zona.width() - 12 && fereastra.height() > zona.height() - 12;
}

// 1920 by 1200 is only centred; 1920 by 1080 is too low, and an upright 1200 by 1920 fails the
// second test.
bool DoarCentrare(const QRect& monitor) { return monitor.height() >= 1200 && monitor.width() >= monitor.height(); }

void CentreazaFereastra(QWidget* Form, bool PotMaximiza) {
  if (!Form) return;
  const Monitor monitor = MonitorulDeSubMouse();
  const QSize marime = MarimeaFerestrei(Form);
  if (PotMaximiza && PreaMarePentru(monitor.ZonaDeLucru, marime)) {
    MaximizeazaFereastra(Form);
    return;
  }
  Form->move(PozitieCentrata(monitor.ZonaDeLucru, marime));
}

void MaximizeazaFereastra(QWidget* Form) {
  if (!Form) return;
  const Monitor monitor = MonitorulDeSubMouse();
  if (DoarCentrare(monitor.Geometrie)) {
    // Passing false keeps the two functions from calling each other without end.
    CentreazaFereastra(Form, false);
    return;
  }
  const QRect& zona = monitor.ZonaDeLucru;
  Form->resize(zona.width() - 30, zona.height() - 30);
  Form->move(zona.left() + 15, zona.top() + 15);
  auto* fir = new TCentreazaSiRedimensioneazaFormThread(Form);
  QObject::connect(fir, &QThread::finished, fir, &QObject::deleteLater);
  fir->start();
  // For a visible window this centres again with the frame counted, which the resize above leaves
  // out.
  CentreazaFereastra(Form, false);
}

void ArataMaximizata(QWidget* Form) {
  if (!Form) return;
  if (Form->isVisible())
    Form->showMaximized();
  else
    Form->setWindowState(Form->windowState() | Qt::WindowMaximized);
}

TCentreazaSiRedimensioneazaFormThread::TCentreazaSiRedimensioneazaFormThread(QWidget* Form)
    : stare_(std::make_shared<Stare>()) {
  stare_->form = Form;
  // A window already visible may send no further Show event, so its present state is recorded
  // here.
  stare_->vizibil = Form && Form->isVisible();
  stare_->exista = Form != nullptr;
  if (Form) new Urmaritor(Form, stare_);
}

// The wait keeps run() from using members already destroyed; it can last as long as the nap in
// progress.
TCentreazaSiRedimensioneazaFormThread::~TCentreazaSiRedimensioneazaFormThread() {
  requestInterruption();
  wait();
}

void TCentreazaSiRedimensioneazaFormThread::run() {
  try {
    QElapsedTimer ceas;
    ceas.start();
    while (ceas.elapsed() < LimitaMs && !isInterruptionRequested() && stare_->exista) {
      if (stare_->vizibil) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        std::shared_ptr<Stare> stare = stare_;
        // The QPointer is read in the application's thread; it is null if the window has gone by
        // then, and ArataMaximizata returns at once.
        QMetaObject::invokeMethod(
            app, [stare] { ArataMaximizata(stare->form); }, Qt::QueuedConnection);
        afisat_ = true;
        return;
      }
      QThread::msleep(ceas.elapsed() < PrimaFazaMs ? 1 : PauzaLungaMs);
    }
  } catch (...) {
    // Nothing of the watch may reach the program.
  }
}

}  // namespace foundation
