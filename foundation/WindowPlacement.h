// Placement of windows on the monitor under the mouse, and the worker thread
// that shows a window maximised once it becomes visible.
#pragma once

#include <QPointer>
#include <QRect>
#include <QThread>
#include <atomic>
#include <memory>

class QWidget;

namespace foundation {

// The geometry of the monitor under the mouse: the primary one when the
// point lies on none, the first when the system reports none.
struct Monitor {
  QRect Geometrie;
  QRect ZonaDeLucru;  // the work area
};
Monitor MonitorulDeSubMouse();

// The top-left corner of a window of the given size centred on a work area,
// kept inside its top-left corner.
QPoint PozitieCentrata(const QRect& zonaDeLucru, const QSize& fereastra);
// Whether a window of this size is too large for the work area, so that
// centring with PotMaximiza maximises it.
bool PreaMarePentru(const QRect& zonaDeLucru, const QSize& fereastra);
// Whether on this monitor a window is only centred, not maximised.
bool DoarCentrare(const QRect& geometrieMonitor);

void CentreazaFereastra(QWidget* Form, bool PotMaximiza);
void MaximizeazaFereastra(QWidget* Form);
// What the watch does once it saw the window visible, on the user-interface
// thread: a window still visible is shown maximised; one hidden meanwhile (a
// list hidden while its editor is open) stays hidden and is maximised when
// it is shown again.
void ArataMaximizata(QWidget* Form);

// Watches one window from beside the user-interface thread and shows it
// maximised once it is visible; gives up after 30 seconds or when asked to
// stop, or once the window is gone. MaximizeazaFereastra sets it to free
// itself when it ends. It reads only the window's visibility
// (kept in an atomic flag by a watcher on the window) and has the window
// shown on the user-interface thread, so a window closed in between is safe.
class TCentreazaSiRedimensioneazaFormThread : public QThread {
 public:
  explicit TCentreazaSiRedimensioneazaFormThread(QWidget* Form);
  ~TCentreazaSiRedimensioneazaFormThread() override;

  // Limits of the watch; the defaults are 30 s in all, 1 ms naps during the
  // first 10 s and 1000 ms naps after them.
  int LimitaMs = 30000;
  int PrimaFazaMs = 10000;
  int PauzaLungaMs = 1000;

  void Opreste() { requestInterruption(); }
  // Whether the watch ended by showing the window maximised.
  bool AAfisat() const { return afisat_; }

  struct Stare;

 protected:
  void run() override;

 private:
  std::shared_ptr<Stare> stare_;
  std::atomic<bool> afisat_{false};
};

}  // namespace foundation
