// Every numeric field of every window the program opens, found from the
// running program rather than from a list: each window the menus open (the
// openers the layers register, as the program wires them at start-up), each
// window those open by a button, and each kept window of the start-up, is
// walked page by page; "12oo" and a value past the field's limit must be
// refused aloud naming the field, and the field must keep the value it held.
// A window added later behind a menu or a button is walked without a change
// here.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>
#include <functional>

#include "calculation/ImageColection.h"
#include "data/ListeLunare.h"
#include "data/StatementServices.h"
#include "employees/Inregistrare.h"
#include "month/FluturasiText.h"
#include "month/InregistrareStat.h"
#include "platform/MessageSink.h"
#include "printing/BankProp.h"
#include "shell/Deschizatori.h"
#include "shell/MeniuConfigurare.h"
#include "shell/Tiparire.h"
#include "tests/month/StatTestSupport.h"
#include "tests/support/CampuriNumericeWalk.h"
#include "tests/support/TestSupport.h"

namespace ferestreleprogramuluitest {

QSet<QWidget*> FerestreVizibile() {
  QSet<QWidget*> r;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) r.insert(w);
  return r;
}

// The buttons of a window that may open another one: push and tool buttons
// the user can press now, in creation order.
QList<QAbstractButton*> Butoane(QWidget* w) {
  QList<QAbstractButton*> r;
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
    if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) continue;
    if (b->isCheckable() || !b->isEnabled() || !b->isVisibleTo(w)) continue;
    r << b;
  }
  return r;
}

// A row chosen in each list, as the user picks one before its commands.
void AlegePrimulRand(QWidget* w) {
  for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>()) {
    QAbstractItemModel* m = v->model();
    if (!m || m->rowCount() == 0) continue;
    const int rand = m->rowCount() > 1 && qobject_cast<QTableWidget*>(v) ? 1 : 0;
    if (QItemSelectionModel* s = v->selectionModel())
      s->setCurrentIndex(m->index(rand, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
      v->setCurrentIndex(m->index(rand, 0));
  }
  QApplication::processEvents();
}

// A text field in front that takes the digits of "12oo" and drops the
// letters without a word reads numbers without saying so: a numeric field
// the walk cannot find. Each such field is named; its text is put back.
QStringList CampuriNumericeNedeclarate(QWidget* w) {
  QStringList r, mesaje;
  testsupport::ScopedEnv fereastraReala("QUENDEL_HEADLESS", "0");
  platform::QuestionHandler vechi = platform::SetQuestionHandler([&mesaje](const platform::Question& q) {
    mesaje << q.Lines.join(QLatin1Char('\n'));
    return q.DefaultButton > 0 ? q.DefaultButton : 1;
  });
  for (QLineEdit* l : w->findChildren<QLineEdit*>()) {
    if (foundation::EsteCampNumeric(l) || !testsupport::CampEditabil(l, w) || l->maxLength() < 4) continue;
    const QString inainte = l->text();
    const qsizetype n = mesaje.size();
    testsupport::TasteazaInCamp(l, QStringLiteral("12oo"));
    if (l->text().trimmed() == QLatin1String("12") && mesaje.size() == n)
      r << l->objectName() + QStringLiteral(" (") + foundation::NumeleCampului(l) + QLatin1Char(')');
    l->setText(inainte);
  }
  platform::SetQuestionHandler(std::move(vechi));
  return r;
}

class Plimbare {
 public:
  QStringList Greseli, Ferestre, Campuri;
  QSet<QString> Clase, Chei;

  // Walks the window's numeric fields once per class of window and set of
  // fields (a bonus's window with its variants and without are both walked).
  void Umbla(QWidget* w, const QString& drum) {
    const QString clasa = QLatin1String(w->metaObject()->className());
    QStringList campuri;
    for (QWidget* e : foundation::CampuriNumerice(w)) campuri << e->objectName();
    campuri.sort();
    const QString cheie = clasa + QLatin1Char('|') + campuri.join(QLatin1Char(','));
    if (Chei.contains(cheie)) return;
    Chei.insert(cheie);
    Clase.insert(clasa);
    const QString unde = drum + QStringLiteral(" > ") + clasa;
    Ferestre << unde;
    QApplication::setActiveWindow(w);
    const testsupport::TPaginiUmblate u = testsupport::TasteazaPeToatePaginile(w);
    Campuri += u.Campuri;
    for (const QString& g : u.Greseli) Greseli << unde + QStringLiteral(": ") + g;
    for (const QString& n : u.Nevizitate) Greseli << unde + QStringLiteral(": on no page: ") + n;
    for (const QString& c : CampuriNumericeNedeclarate(w))
      Greseli << unde + QStringLiteral(": ") + c + QStringLiteral(" drops the letters of \"12oo\" without a word");
  }

  // Runs `actiune`; every modal window it opens is walked, then closed as
  // Cancel, and every window it leaves shown is walked, then closed.
  void Ruleaza(const QString& drum, const std::function<void()>& actiune) {
    const QSet<QWidget*> inainte = FerestreVizibile();
    QSet<QWidget*> modale;
    QTimer paznic;
    paznic.setInterval(20);
    QObject::connect(&paznic, &QTimer::timeout, [&] {
      if (QWidget* p = QApplication::activePopupWidget()) {
        p->close();
        return;
      }
      QWidget* m = QApplication::activeModalWidget();
      if (!m || modale.contains(m)) return;
      modale.insert(m);
      paznic.stop();
      Umbla(m, drum);
      if (auto* d = qobject_cast<QDialog*>(m))
        d->reject();
      else
        m->close();
      paznic.start();
    });
    paznic.start();
    std::printf("walk: %s\n", drum.toUtf8().constData());
    std::fflush(stdout);
    try {
      actiune();
    } catch (const std::exception&) {
      // A command given up (answered as cancelled): the program's top
      // level says it; what it opened is walked all the same.
    }
    QApplication::processEvents();
    paznic.stop();
    for (QWidget* w : FerestreVizibile())
      if (!inainte.contains(w) && !modale.contains(w)) Umbla(w, drum);
    InchideNoi(inainte);
  }

  static void InchideNoi(const QSet<QWidget*>& inainte) {
    for (int runda = 0; runda < 3; ++runda) {
      for (QWidget* w : FerestreVizibile())
        if (!inainte.contains(w)) w->close();
      QApplication::processEvents();
    }
    for (QWidget* w : FerestreVizibile())
      if (!inainte.contains(w)) w->hide();
    QApplication::processEvents();
    // The windows that delete themselves once closed go now: with no event
    // loop running, nothing else would delete them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST(FerestreleProgramului, EveryNumericFieldOfEveryWindowTheMenusAndButtonsOpenRefusesTwelveOhOh) {
  testsupport::TempRoot root;
  testsupport::ScopedEnv pdf("QUENDEL_PDF", root.Root().toLocal8Bit());
  month::test::IncarcaScoala();
  // The institution's data folder, where the windows write their files.
  const data::AnsiString caleVeche = data::CaleDate;
  data::CaleDate = "C:\\Scoala\\";
  shell::StergeDeschizatorii();
  shell::InregistreazaTiparirea();
  shell::InregistreazaConfigurarea();
  employees::Inregistreaza();
  month::InregistreazaFerestreleStatului();
  // Questions answered with their default, which never throws work away;
  // messages taken.
  platform::QuestionHandler vechi = platform::SetQuestionHandler(
      [](const platform::Question& q) { return q.DefaultButton > 0 ? q.DefaultButton : 1; });
  testsupport::ScopedEnv fereastra("QUENDEL_HEADLESS", "0");

  QSet<QWidget*> dinainte;
  for (QWidget* w : QApplication::topLevelWidgets()) dinainte.insert(w);
  QWidget meniu;
  meniu.setObjectName(QStringLiteral("MeniuPrincipal"));
  meniu.show();
  Plimbare p;
  const QStringList deschizatori = shell::DeschizatoriInregistrati();
  ASSERT_FALSE(deschizatori.isEmpty());
  for (const QString& c : deschizatori) {
    SCOPED_TRACE(c.toStdString());
    // The window itself.
    int butoane = 0;
    QPointer<QWidget> deschisa;
    p.Ruleaza(c, [&] {
      const QSet<QWidget*> inainte = FerestreVizibile();
      shell::Deschide(c, &meniu);
      QApplication::processEvents();
      for (QWidget* w : FerestreVizibile())
        if (!inainte.contains(w)) deschisa = w;
      if (deschisa) {
        AlegePrimulRand(deschisa);
        butoane = int(Butoane(deschisa).size());
      }
    });
    // Each of its buttons, on the window opened afresh: what each opens.
    for (int i = 0; i < butoane; ++i) {
      const QSet<QWidget*> inainte = FerestreVizibile();
      try {
        shell::Deschide(c, &meniu);
      } catch (const std::exception&) {
        break;
      }
      QApplication::processEvents();
      QWidget* w = nullptr;
      for (QWidget* x : FerestreVizibile())
        if (!inainte.contains(x)) w = x;
      if (!w) break;
      AlegePrimulRand(w);
      const QList<QAbstractButton*> b = Butoane(w);
      if (i < b.size()) {
        QPointer<QAbstractButton> buton = b[i];
        const QString drum = c + QStringLiteral(" > ") + buton->objectName() + QStringLiteral(" \"") +
                             buton->text().remove(QLatin1Char('&')) + QLatin1Char('"');
        const QSet<QWidget*> cuFereastra = FerestreVizibile();
        p.Ruleaza(drum, [&] {
          if (buton) buton->click();
        });
        Plimbare::InchideNoi(cuFereastra);
      }
      Plimbare::InchideNoi(inainte);
      meniu.show();
    }
  }
  // The kept windows of the start-up, shown as their commands show them.
  for (const QString& c : shell::FerestreDePornireInregistrate()) {
    SCOPED_TRACE(c.toStdString());
    p.Ruleaza(c, [&] {
      QSet<QWidget*> toate;
      for (QWidget* w : QApplication::topLevelWidgets()) toate.insert(w);
      shell::CreeazaFereastraDePornire(c);
      for (QWidget* w : QApplication::topLevelWidgets())
        if (!toate.contains(w) && !w->isVisible()) w->show();
      QApplication::processEvents();
    });
  }
  platform::SetQuestionHandler(std::move(vechi));

  EXPECT_TRUE(p.Greseli.isEmpty()) << p.Greseli.join(QLatin1Char('\n')).toStdString();
  // The walk reaches the windows behind the menus' buttons: a bonus's
  // properties ("Configurare" > "Sporuri" > a bonus > "Proprietăţi").
  EXPECT_TRUE(p.Clase.contains(QStringLiteral("employees::TSporPropWin")))
      << p.Ferestre.join(QLatin1Char('\n')).toStdString();
  EXPECT_GE(p.Clase.size(), 10) << p.Ferestre.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(p.Campuri.contains(QStringLiteral("Valoare (Valoarea sporului este)")))
      << p.Campuri.join(QLatin1Char('|')).toStdString();
  std::printf("%s\n", p.Ferestre.join(QLatin1Char('\n')).toStdString().c_str());

  data::InregistreazaEditorulListelor(nullptr);
  printing::ElibereazaBankProp();
  month::ElibereazaFerestreleFluturasilor();
  // The windows the walk left hidden that were to go once closed go too
  // (the program's kept windows stay its own).
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QList<QPointer<QWidget>> ramase;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!dinainte.contains(w) && w != &meniu && w->testAttribute(Qt::WA_DeleteOnClose)) ramase << w;
  for (const QPointer<QWidget>& w : ramase)
    if (w && !w->parentWidget()) delete w.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  shell::StergeDeschizatorii();
  month::test::ElibereazaScoala();
  data::CaleDate = caleVeche;
}

}  // namespace ferestreleprogramuluitest
