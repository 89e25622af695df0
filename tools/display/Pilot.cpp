// The tests' pilot: a generic Qt plugin (QT_QPA_GENERIC_PLUGINS=quendelpilot
// with QT_PLUGIN_PATH=<this folder>/plugins) that walks a road inside a
// program without a display. It reads the script named by QUENDEL_PILOT,
// one command a line, and performs them in order from the program's own
// event loop, inside modal windows' loops too:
//   apasa <name or caption>   clicks a visible, enabled widget of that
//                             object name, or a button with that caption
//   fereastra <expression>    waits for a visible window whose title matches
//   inchide <expression>      closes that window, as its close box does
//   pagina <caption>          shows the page of a tab widget with that tab
//   clic-dreapta <name or caption>
//                             asks a widget for its context menu, as a
//                             right click does
//   meniu <caption>           triggers the entry of a menu shown
//   scrie <name> <text>       types a text over a line edit
//   alege <name> <text>       makes the item with that text current in a
//                             list or combo
//   ferestre 1|0              from here on, the windows that a headless run
//                             closes at once wait for the pilot's clicks (1),
//                             or close at once again (0): QUENDEL_HEADLESS,
//                             read at every use, becomes 0 or 1. Messages
//                             stay lines on standard error, answered from
//                             QUENDEL_ANSWERS, as the run started headless.
// Each command waits for its target while the program works (its processor
// time moving); a program that stays idle through a run of polls without
// the target, or that passes the whole limit, has left the road: the pilot
// says so on standard error ("PILOT|ESEC|...") and ends the process with
// status 3. Every command done is written "PILOT|<line>"; the script's end,
// "PILOT|GATA". It never touches a file but its script.
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

// A command's target is looked for this often: a road's waits for a window
// add up over thousands of runs.
constexpr int kPasMs = 10;
// Whether the program works is judged over spans of this length (its own
// processor time moving by a fifth of it), so that the pilot's own polls
// do not count as the program's work.
constexpr qint64 kFereastraMs = 50;
// Spans in a row with the program idle and no target: it left the road.
constexpr int kInactiveMaxime = 120;
// The whole limit of one command, for a real hang.
constexpr qint64 kLimitaMs = 100000;

qint64 TimpProcesorUs() {
  rusage r{}, c{};
  ::getrusage(RUSAGE_SELF, &r);
  ::getrusage(RUSAGE_CHILDREN, &c);
  const auto us = [](const timeval& t) { return qint64(t.tv_sec) * 1000000 + t.tv_usec; };
  return us(r.ru_utime) + us(r.ru_stime) + us(c.ru_utime) + us(c.ru_stime);
}

QString FaraAccelerator(QString t) { return t.remove(QLatin1Char('&')).trimmed(); }

bool Vizibil(const QWidget* w) { return w->isVisible() && w->window()->isVisible(); }

// The visible top-level windows, the active modal one first.
QList<QWidget*> Ferestre() {
  QList<QWidget*> f;
  if (QWidget* m = QApplication::activeModalWidget()) f << m;
  if (QWidget* p = QApplication::activePopupWidget()) f << p;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && !f.contains(t)) f << t;
  return f;
}

QWidget* Gaseste(const QString& cheie) {
  for (QWidget* t : Ferestre()) {
    QList<QWidget*> toate = t->findChildren<QWidget*>();
    toate.prepend(t);
    for (QWidget* w : toate) {
      if (!Vizibil(w) || !w->isEnabled()) continue;
      if (w->objectName() == cheie) return w;
      if (auto* b = qobject_cast<QAbstractButton*>(w); b && FaraAccelerator(b->text()) == cheie) return w;
    }
  }
  return nullptr;
}

void Clic(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->click();
    return;
  }
  const QPointF c = QPointF(w->rect().center());
  const QPointF g = QPointF(w->mapToGlobal(w->rect().center()));
  QPointer<QWidget> p(w);
  QMouseEvent apasat(QEvent::MouseButtonPress, c, c, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &apasat);
  if (!p) return;
  QMouseEvent eliberat(QEvent::MouseButtonRelease, c, c, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &eliberat);
}

class TPilot : public QObject {
 public:
  explicit TPilot(const QString& script) {
    QFile f(script);  // the test's own file, outside the drive folders
    if (f.open(QIODevice::ReadOnly))
      for (const QByteArray& l : f.readAll().split('\n'))
        if (!l.trimmed().isEmpty() && !l.startsWith('#')) comenzi_ << QString::fromUtf8(l.trimmed());
    connect(&ceas_, &QTimer::timeout, this, [this] { Pas(); });
    ceas_.start(kPasMs);
    ceasComanda_.start();
    ceasFereastra_.start();
    ultimulTimp_ = TimpProcesorUs();
  }

 private:
  // One poll: the current command, done when its target is there.
  void Pas() {
    if (asteptata_ || urmatoarea_ >= comenzi_.size()) return;
    const QString linie = comenzi_[urmatoarea_];
    const QString verb = linie.section(QLatin1Char(' '), 0, 0);
    const QString rest = linie.section(QLatin1Char(' '), 1);
    std::function<void()> fapta;
    if (verb == QLatin1String("apasa")) {
      if (QWidget* w = Gaseste(rest))
        fapta = [pw = QPointer<QWidget>(w)] {
          if (pw) Clic(pw);
        };
    } else if (verb == QLatin1String("clic-dreapta")) {
      if (QWidget* w = Gaseste(rest))
        fapta = [pw = QPointer<QWidget>(w)] {
          if (!pw) return;
          const QPoint c = pw->rect().center();
          QContextMenuEvent e(QContextMenuEvent::Mouse, c, pw->mapToGlobal(c));
          QCoreApplication::sendEvent(pw, &e);
        };
    } else if (verb == QLatin1String("fereastra")) {
      const QRegularExpression re(rest);
      for (QWidget* t : Ferestre())
        if (re.match(t->windowTitle()).hasMatch()) fapta = [] {};
    } else if (verb == QLatin1String("ferestre")) {
      const bool asteapta = rest == QLatin1String("1");
      fapta = [asteapta] { qputenv("QUENDEL_HEADLESS", asteapta ? "0" : "1"); };
    } else if (verb == QLatin1String("pagina")) {
      // A page of a tab widget shown, by its tab's caption.
      for (QWidget* t : Ferestre())
        for (QTabWidget* tw : t->findChildren<QTabWidget*>())
          for (int i = 0; i < tw->count() && !fapta; ++i)
            if (Vizibil(tw) && FaraAccelerator(tw->tabText(i)) == rest)
              fapta = [tw = QPointer<QTabWidget>(tw), i] {
                if (tw) tw->setCurrentIndex(i);
              };
    } else if (verb == QLatin1String("inchide")) {
      const QRegularExpression re(rest);
      for (QWidget* t : Ferestre())
        if (!fapta && re.match(t->windowTitle()).hasMatch()) {
          QPointer<QWidget> pt(t);
          fapta = [pt] {
            if (pt) pt->close();
          };
        }
    } else if (verb == QLatin1String("meniu")) {
      for (QWidget* t : Ferestre())
        if (auto* m = qobject_cast<QMenu*>(t))
          for (QAction* a : m->actions())
            if (a->isVisible() && a->isEnabled() && FaraAccelerator(a->text()) == rest) {
              QPointer<QMenu> pm(m);
              fapta = [a = QPointer<QAction>(a), pm] {
                if (a) a->trigger();
                if (pm) pm->close();
              };
            }
    } else if (verb == QLatin1String("scrie") || verb == QLatin1String("alege")) {
      const QString nume = rest.section(QLatin1Char(' '), 0, 0);
      const QString text = rest.section(QLatin1Char(' '), 1);
      QWidget* w = Gaseste(nume);
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        fapta = [e = QPointer<QLineEdit>(e), text] {
          if (!e) return;
          e->setFocus();
          e->selectAll();
          e->insert(text);
        };
      } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        const QList<QListWidgetItem*> i = l->findItems(text, Qt::MatchExactly);
        if (!i.isEmpty())
          fapta = [l = QPointer<QListWidget>(l), t = i.front()->text()] {
            if (l && !l->findItems(t, Qt::MatchExactly).isEmpty())
              l->setCurrentItem(l->findItems(t, Qt::MatchExactly).front());
          };
      } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (const int i = c->findText(text); i >= 0)
          fapta = [c = QPointer<QComboBox>(c), i] {
            if (c) c->setCurrentIndex(i);
          };
      }
    } else {
      Esec(QStringLiteral("an unknown command: ") + linie);
      return;
    }
    if (!fapta) {
      // Waiting: the program working (its processor time moving) or the
      // whole limit not reached.
      if (ceasFereastra_.elapsed() >= kFereastraMs) {
        const qint64 acum = TimpProcesorUs();
        if (acum - ultimulTimp_ > ceasFereastra_.elapsed() * 1000 / 5)
          inactive_ = 0;
        else
          ++inactive_;
        ultimulTimp_ = acum;
        ceasFereastra_.restart();
      }
      if (inactive_ >= kInactiveMaxime || ceasComanda_.elapsed() > kLimitaMs)
        Esec(QStringLiteral("not found, the program idle: ") + linie);
      return;
    }
    ++urmatoarea_;
    inactive_ = 0;
    std::fprintf(stderr, "PILOT|%s\n", linie.toUtf8().constData());
    std::fflush(stderr);
    // A click may open a modal window whose loop runs the next commands:
    // those go on from within it. The command runs from a posted event,
    // not from this timer's own call, which Qt does not call again while it
    // runs.
    asteptata_ = true;
    const bool ultima = urmatoarea_ == comenzi_.size();
    QTimer::singleShot(0, this, [this, fapta, ultima] {
      asteptata_ = false;
      ceasComanda_.restart();
      ceasFereastra_.restart();
      ultimulTimp_ = TimpProcesorUs();
      if (ultima) {
        std::fprintf(stderr, "PILOT|GATA\n");
        std::fflush(stderr);
      } else {
        // The next command is tried as soon as this one's events are
        // handled (from within the modal loop it may open), not a poll later.
        QTimer::singleShot(0, this, [this] { Pas(); });
      }
      fapta();
    });
  }

  [[noreturn]] static void Esec(const QString& ce) {
    QStringList ferestre;
    for (QWidget* t : Ferestre())
      ferestre << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(t->metaObject()->className()), t->windowTitle());
    std::fprintf(stderr, "PILOT|ESEC|%s (windows shown: %s)\n", ce.toUtf8().constData(),
                 ferestre.join(QStringLiteral(", ")).toUtf8().constData());
    std::fflush(stderr);
    ::_exit(3);
  }

  QStringList comenzi_;
  qsizetype urmatoarea_ = 0;
  QTimer ceas_;
  QElapsedTimer ceasComanda_;
  QElapsedTimer ceasFereastra_;  // the span over which the program's work is judged
  qint64 ultimulTimp_ = 0;
  int inactive_ = 0;
  bool asteptata_ = false;  // a command posted and not yet started
};

class TPluginPilot : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "pilot.json")
 public:
  QObject* create(const QString&, const QString&) override {
    const QString script = qEnvironmentVariable("QUENDEL_PILOT");
    return script.isEmpty() ? nullptr : new TPilot(script);
  }
};

}  // namespace

#include "Pilot.moc"
