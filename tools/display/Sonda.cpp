// The probe of the real-display test stage. Loaded as a generic plugin into
// a program, it looks every 100 ms for the request file "cere" in the folder
// named by QUENDEL_SONDA; when the number written there is new, it writes
// "arbore-<pid>.json": every visible top-level window, the visible widgets
// inside with their texts and screen rectangles, the tabs, menu entries and
// item-view cells. The stage's driver reads it to aim its xdotool clicks.
// When the program leaves its event loop (it is ending, and answers no more),
// the probe writes "sfarsit-<pid>", so that the driver waits for its exit
// without asking.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGenericPlugin>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace {

constexpr int kCeluleMaxime = 40000;

QJsonObject Dreptunghi(const QRect& r) {
  return QJsonObject{{QStringLiteral("x"), r.x()},
                     {QStringLiteral("y"), r.y()},
                     {QStringLiteral("w"), r.width()},
                     {QStringLiteral("h"), r.height()}};
}

QRect Global(const QWidget* w, const QRect& r) { return QRect(w->mapToGlobal(r.topLeft()), r.size()); }

QString Text(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText().left(2000);
  if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText().left(2000);
  const QVariant v = w->property("Text");
  return v.canConvert<QString>() ? v.toString() : QString();
}

class TSonda : public QObject {
 public:
  explicit TSonda(QString dosar) : dosar_(std::move(dosar)) {
    // The stage's own folder, outside the drive folders.
    QDir().mkpath(dosar_);
    connect(&ceas_, &QTimer::timeout, this, [this] { Verifica(); });
    ceas_.start(100);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
      // The stage's own folder, outside the drive folders.
      QSaveFile out(dosar_ + QStringLiteral("/sfarsit-%1").arg(QCoreApplication::applicationPid()));
      if (out.open(QIODevice::WriteOnly)) out.commit();
    });
  }

 private:
  void Verifica() {
    QFile f(dosar_ + QStringLiteral("/cere"));  // outside the drive folders
    if (!f.open(QIODevice::ReadOnly)) return;
    bool ok = false;
    const qlonglong nr = QString::fromLatin1(f.readAll()).trimmed().toLongLong(&ok);
    if (!ok || nr == ultima_) return;
    ultima_ = nr;
    QJsonArray ferestre, elemente, celule;
    int n = 0;
    for (QWidget* t : QApplication::topLevelWidgets()) {
      if (!t->isVisible()) continue;
      QJsonObject fe = Dreptunghi(t->frameGeometry());
      fe[QStringLiteral("cls")] = QString::fromLatin1(t->metaObject()->className());
      fe[QStringLiteral("name")] = t->objectName();
      fe[QStringLiteral("title")] = t->windowTitle();
      fe[QStringLiteral("inner")] = Dreptunghi(t->geometry());
      fe[QStringLiteral("modal")] = t->isModal();
      fe[QStringLiteral("active")] = t->isActiveWindow();
      fe[QStringLiteral("wid")] = QString::number(t->winId());
      ferestre.append(fe);
      Parcurge(t, ferestre.size() - 1, elemente, celule, n);
    }
    QJsonObject radacina{{QStringLiteral("seq"), nr},
                         {QStringLiteral("pid"), QCoreApplication::applicationPid()},
                         {QStringLiteral("windows"), ferestre},
                         {QStringLiteral("widgets"), elemente},
                         {QStringLiteral("cells"), celule}};
    if (QWidget* fw = QApplication::focusWidget()) radacina[QStringLiteral("focus")] = fw->objectName();
    // The stage's folder, outside the drive folders.
    QSaveFile out(dosar_ + QStringLiteral("/arbore-%1.json").arg(QCoreApplication::applicationPid()));
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write(QJsonDocument(radacina).toJson(QJsonDocument::Compact));
    out.commit();
  }

  void Element(QJsonArray& elemente, int fereastra, const QWidget* w, const QString& cls, const QString& name,
               const QString& text, const QRect& r, const QString& rol = {}) {
    QJsonObject e = Dreptunghi(r);
    e[QStringLiteral("win")] = fereastra;
    e[QStringLiteral("cls")] = cls;
    e[QStringLiteral("name")] = name;
    e[QStringLiteral("text")] = text;
    e[QStringLiteral("enabled")] = w->isEnabled();
    if (!rol.isEmpty()) e[QStringLiteral("role")] = rol;
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable() && rol.isEmpty())
      e[QStringLiteral("checked")] = b->isChecked();
    if (rol.isEmpty() && !text.isEmpty() && Taiat(w)) e[QStringLiteral("cut")] = true;
    elemente.append(e);
  }

  // A button or label with text that its parents show only in part: cut off
  // by the edge of the window or of a panel. What lies in a scrolled view is
  // meant to be partly hidden and is never counted.
  static bool Taiat(const QWidget* w) {
    if (!qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QLabel*>(w)) return false;
    QRect vizibil = w->rect();
    QPoint origine;  // w's top-left in the coordinates of the parent looked at
    const QWidget* copil = w;
    for (const QWidget* p = w->parentWidget(); p; copil = p, p = p->parentWidget()) {
      if (qobject_cast<const QAbstractScrollArea*>(p)) return false;
      origine += copil->pos();
      vizibil &= p->rect().translated(-origine);
      if (p->isWindow()) break;
    }
    return vizibil.width() < w->width() - 1 || vizibil.height() < w->height() - 1;
  }

  void Celule(QAbstractItemView* v, int fereastra, QJsonArray& celule, int& n) {
    QAbstractItemModel* m = v->model();
    if (!m) return;
    auto* arbore = qobject_cast<QTreeView*>(v);
    const QString vedere =
        v->objectName().isEmpty() ? QString::fromLatin1(v->metaObject()->className()) : v->objectName();
    std::function<void(const QModelIndex&, int)> randuri = [&](const QModelIndex& parinte, int adancime) {
      for (int r = 0; r < m->rowCount(parinte) && n < kCeluleMaxime; ++r) {
        for (int c = 0; c < m->columnCount(parinte) && n < kCeluleMaxime; ++c) {
          const QModelIndex i = m->index(r, c, parinte);
          const QRect vr = v->visualRect(i);
          QJsonObject o = Dreptunghi(vr.isValid() ? Global(v->viewport(), vr) : QRect());
          o[QStringLiteral("win")] = fereastra;
          o[QStringLiteral("view")] = vedere;
          o[QStringLiteral("r")] = r;
          o[QStringLiteral("c")] = c;
          o[QStringLiteral("d")] = adancime;
          o[QStringLiteral("t")] = i.data(Qt::DisplayRole).toString();
          o[QStringLiteral("sel")] = v->selectionModel() && v->selectionModel()->isSelected(i);
          o[QStringLiteral("cur")] = v->currentIndex() == i;
          celule.append(o);
          ++n;
        }
        const QModelIndex prim = m->index(r, 0, parinte);
        if (arbore && m->hasChildren(prim) && arbore->isExpanded(prim)) randuri(prim, adancime + 1);
      }
    };
    randuri(v->rootIndex(), 0);
    // The captions of a table's columns, where the header shows them.
    if (auto* t = qobject_cast<QTableView*>(v); t && t->horizontalHeader()->isVisible()) {
      QHeaderView* h = t->horizontalHeader();
      for (int c = 0; c < m->columnCount() && n < kCeluleMaxime; ++c, ++n) {
        const QRect hr(h->sectionViewportPosition(c), 0, h->sectionSize(c), h->height());
        QJsonObject o = Dreptunghi(Global(h->viewport(), hr));
        o[QStringLiteral("win")] = fereastra;
        o[QStringLiteral("view")] = vedere;
        o[QStringLiteral("r")] = -1;
        o[QStringLiteral("c")] = c;
        o[QStringLiteral("t")] = m->headerData(c, Qt::Horizontal).toString();
        celule.append(o);
      }
    }
  }

  void Parcurge(QWidget* w, int fereastra, QJsonArray& elemente, QJsonArray& celule, int& n) {
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    Element(elemente, fereastra, w, cls, w->objectName(), Text(w), Global(w, w->rect()));
    if (auto* tb = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < tb->count(); ++i)
        Element(elemente, fereastra, w, QStringLiteral("tab"), w->objectName(), tb->tabText(i),
                Global(w, tb->tabRect(i)), tb->currentIndex() == i ? QStringLiteral("current") : QStringLiteral("tab"));
    }
    if (auto* mb = qobject_cast<QMenuBar*>(w)) {
      for (QAction* a : mb->actions())
        if (a->isVisible())
          Element(elemente, fereastra, w, QStringLiteral("action"), a->objectName(), a->text(),
                  Global(w, mb->actionGeometry(a)), QStringLiteral("menubar"));
    }
    if (auto* me = qobject_cast<QMenu*>(w)) {
      for (QAction* a : me->actions())
        if (a->isVisible() && !a->isSeparator())
          Element(elemente, fereastra, w, QStringLiteral("action"), a->objectName(), a->text(),
                  Global(w, me->actionGeometry(a)),
                  a->isEnabled() ? QStringLiteral("menu") : QStringLiteral("disabled"));
    }
    if (auto* v = qobject_cast<QAbstractItemView*>(w); v && !qobject_cast<QHeaderView*>(w))
      Celule(v, fereastra, celule, n);
    for (QObject* o : w->children()) {
      auto* c = qobject_cast<QWidget*>(o);
      if (c && c->isVisible() && !c->isWindow()) Parcurge(c, fereastra, elemente, celule, n);
    }
  }

  QString dosar_;
  QTimer ceas_;
  qlonglong ultima_ = -1;
};

class TPluginSonda : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "sonda.json")
 public:
  QObject* create(const QString&, const QString&) override {
    const QString dosar = qEnvironmentVariable("QUENDEL_SONDA");
    return dosar.isEmpty() ? nullptr : new TSonda(dosar);
  }
};

}  // namespace

#include "Sonda.moc"
