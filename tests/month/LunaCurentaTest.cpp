// The current-month window: its rules as tables, and the window itself
// offscreen (header, commands, column flags and moves written back, the
// staffing-table boxes, the opener and the switch).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "calculation/ImageColection.h"
#include "data/Configurare.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "foundation/forms/CommandButton.h"
#include "month/ComenziLunii.h"
#include "month/FluturasiText.h"
#include "month/ListeleLunii.h"
#include "month/LunaCurenta.h"
#include "month/LunaCurentaReguli.h"
#include "month/StatDePlata.h"
#include "platform/AtomicFile.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "shell/Autosalvare.h"
#include "shell/Deschizatori.h"
#include "shell/QuickChangeSDP.h"
#include "tests/month/MonthTestSupport.h"
#include "tests/month/StatTestSupport.h"

using namespace month;

namespace {

TEST(LunaCurentaReguli, NumeSiChei) {
  EXPECT_EQ(NumeLuna(1, "?"), "Ianuarie");
  EXPECT_EQ(NumeLuna(12, "?"), "Decembrie");
  EXPECT_EQ(NumeLuna(0, "Decembrie"), "Decembrie");
  EXPECT_EQ(NumeLuna(13, "?"), "?");
  EXPECT_EQ(NumeLunaMic(10), "octombrie");
  EXPECT_EQ(CheieLuna(3, 2006), "3-7");
  EXPECT_EQ(CheieLuna(1, 2010), "1-11");
  EXPECT_EQ(CheieLuna(12, 2019), "12-20");
  int l = 0, a = 0;
  LunaUrmatoare(12, 2009, l, a);
  EXPECT_EQ(l * 10000 + a, 1 * 10000 + 2010);
  LunaPrecedenta(1, 2008, l, a);
  EXPECT_EQ(l * 10000 + a, 12 * 10000 + 2007);
}

TEST(LunaCurentaReguli, ZileLucratoareCuSarbatori) {
  data::TLunaCurentaDB faraSarbatori(0);
  faraSarbatori.SarbatoriLegale.clear();
  data::TLunaCurentaDB implicit(0);
  implicit.SarbatoriLegale = data::TLunaCurentaDB::SarbatoriImplicite();
  struct Caz {
    int luna, an, fara, cu;
  };
  // January 2010: 21 weekdays, New Year's 1 (Friday) a holiday, 2 a Saturday.
  // February 2009: 20 weekdays, no holiday; April 2008 (30 days): 22.
  for (const Caz& c : {Caz{1, 2010, 21, 20}, Caz{2, 2009, 20, 20}, Caz{4, 2008, 22, -1}, Caz{10, 2008, 23, 23}}) {
    EXPECT_EQ(ZileLucratoare(c.luna, c.an, faraSarbatori), c.fara) << c.luna << "/" << c.an;
    if (c.cu >= 0) { EXPECT_EQ(ZileLucratoare(c.luna, c.an, implicit), c.cu) << c.luna << "/" << c.an; }
  }
}

TEST(LunaCurentaReguli, ColoaneFlaguriSiMutari) {
  EXPECT_EQ(CitesteColoanaLunii("Salar|1400|4"), (TColoanaLunii{"Salar", 1400, 4}));
  EXPECT_EQ(CitesteColoanaLunii("Salar|1400"), (TColoanaLunii{"Salar", 1400, 1}));
  EXPECT_EQ(ScrieColoanaLunii({"Salar", 1400, 3}), "Salar|1400|3");
  // Green half: 0->1, 1->0, 4->3, others -> 4 (a fixed column becomes movable).
  const int verde[5] = {1, 0, 4, 4, 3};
  const int albastru[5] = {3, 4, 4, 0, 1};
  for (int f = 0; f <= 4; ++f) {
    EXPECT_EQ(ComutaVerde(f), verde[f]) << f;
    EXPECT_EQ(ComutaAlbastru(f), albastru[f]) << f;
  }
  EXPECT_EQ(ZonaApasare(2), 0);
  EXPECT_EQ(ZonaApasare(3), 1);
  EXPECT_EQ(ZonaApasare(20), 1);
  EXPECT_EQ(ZonaApasare(22), 0);
  EXPECT_EQ(ZonaApasare(49), 2);
  EXPECT_EQ(ZonaApasare(50), 0);

  std::vector<TColoanaLunii> r = {{"A", 1, 2}, {"B", 2, 1}, {"C", 3, 4}};
  int i = 0;
  EXPECT_EQ(MutaColoana(r, i, -1), "Coloana \"A\" nu poate fi deplasata");
  i = 1;
  EXPECT_EQ(MutaColoana(r, i, -1),
            "Coloana \"B\" nu poate fi deplasata in directia solicitata deoarece coloana \"A\" are pozitia fixa");
  EXPECT_EQ(MutaColoana(r, i, +1), "");
  EXPECT_EQ(i, 2);
  EXPECT_EQ(r[2].Nume, "B");
  EXPECT_EQ(r[1].Nume, "C");
  EXPECT_EQ(MutaColoana(r, i, +1), "");  // beyond the end: nothing
  EXPECT_EQ(i, 2);
  EXPECT_EQ(r[2].Nume, "B");
}

TEST(LunaCurentaReguli, ConfigIniSiCaptiuni) {
  const TConfigAvans lipsa = CitesteConfigAvans(QByteArray(), false);
  EXPECT_EQ(lipsa.Retinere, "?");
  EXPECT_EQ(lipsa.Include1, "nu");
  const TConfigAvans c =
      CitesteConfigAvans("altceva\r\navans+retinere=\"CAR\"\r\navans+include1=da\r\navans+include2=nu\r\n", true);
  EXPECT_EQ(c.Retinere, "CAR");
  EXPECT_EQ(c.Include1, "da");
  EXPECT_EQ(c.Include2, "nu");
  EXPECT_EQ(TextFluturasiLaCreare(2), "TEXT, 2 pe pagina");
  EXPECT_EQ(TextFluturasiDinMeniu(2), "TEXT 2 pe pagina");
  EXPECT_EQ(TextFluturasiDinMeniu(0), "Grafici 4 pe pagina A4");
  EXPECT_EQ(TextCentralizator(1), "Format extins");
}

class FereastraLunii : public month::test::DemoCurent {
 protected:
  void SetUp() override {
    DemoCurent::SetUp();
    StergeComenzileLunii();
    vechi_ = platform::SetQuestionHandler([this](const platform::Question& q) {
      mesaje << q.Lines.join('\n');
      return 1;
    });
  }
  void TearDown() override {
    platform::SetQuestionHandler(vechi_);
    DemoCurent::TearDown();
  }
  data::TLunaCurentaDB& Luna() { return calculation::DateLunaCurenta(); }
  QStringList mesaje;

 private:
  platform::QuestionHandler vechi_;
};

TEST_F(FereastraLunii, AntetComenziSiListavar) {
  Luna().FLuna = 13;
  Luna().VariantaFluturasi = 2;
  TLunaCurenta w;
  EXPECT_EQ(w.windowTitle(), "Quendel - Luna curenta");
  EXPECT_EQ(FereastraLunaCurenta, &w);
  EXPECT_EQ(w.LunaLabel->text(), "Decembrie");
  EXPECT_EQ(w.AnLabel->text(), "2008");
  EXPECT_EQ(w.ZileLabel->text(), "23");
  EXPECT_EQ(w.AnLabel->x(), w.LunaLabel->geometry().right() + 1 + 7);
  EXPECT_EQ(w.Comanda("FLUTURASI")->Caption2(), "TEXT, 2 pe pagina");
  EXPECT_EQ(w.Comanda("CENTRALIZATOR")->Caption2(), "Format A4 (restrans)");
  for (const char* ascunsa : {"DEFINESTE COLOANE", "STAT  DE  AVANS", "Prima 2%"})
    EXPECT_TRUE(w.Comanda(ascunsa)->isHidden()) << ascunsa;
  EXPECT_EQ(w.PageControl1->count(), 5);
  EXPECT_EQ(w.PageControl1->currentIndex(), 0);

  // "listavar.var": six heads, then five lines per column.
  const QByteArray lv = root.ReadFile("C:\\Scoala\\listavar.var");
  const QList<QByteArray> linii = lv.split('\n');
  const int n = calculation::StatDePlataCurent().LiniaDeCalcul.Count();
  ASSERT_GT(n, 0);
  EXPECT_EQ(linii.size(), 6 + 5 * n + 1);
  EXPECT_EQ(linii[0], "SPECIAL ID VARIABILA\r");
  EXPECT_EQ(linii[5], "------------\r");
  EXPECT_EQ(linii[10], QByteArray::fromStdString(calculation::StatDePlataCurent().Coloana(0).NumeColoana) + "\r");

  // The commands save the files first, and a save refuses a month the
  // files cannot hold: back to December before starting them.
  Luna().FLuna = 12;
  // A menu variant for the slips: the caption of the menu, stored.
  w.MeniuFluturasi->actions()[2]->trigger();
  EXPECT_EQ(Luna().VariantaFluturasi, 2);
  EXPECT_EQ(w.Comanda("FLUTURASI")->Caption2(), "TEXT 2 pe pagina");
  // A variant outside 0..5 is one the files cannot hold: the save before the
  // command refuses it, names it, and the command stops.
  Luna().VariantaFluturasi = 9;
  Q_EMIT w.Comanda("FLUTURASI")->OnClick();
  const QString refuz = mesaje.value(mesaje.size() - 1);
  EXPECT_TRUE(refuz.startsWith(QStringLiteral("Fişierele de date nu au putut fi salvate")) &&
              refuz.contains(QStringLiteral("varianta de fluturasi are valoarea 9")) &&
              refuz.endsWith(QStringLiteral("Comanda a fost oprită.")))
      << refuz.toStdString();
  // A command whose document is not registered says so.
  Luna().VariantaFluturasi = 0;
  Q_EMIT w.Comanda("FLUTURASI")->OnClick();
  EXPECT_EQ(mesaje.last(), shell::MesajIndisponibil());
}

// The pay-slip command's menu opens the text slips' options and the short
// names of the columns, refilled from the current statement.
TEST_F(FereastraLunii, MeniulFluturasilorDeschideOptiunileSiDenumirile) {
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  TLunaCurenta w;
  QAction* optiuni = w.MeniuFluturasi->findChild<QAction*>(QStringLiteral("FluturasiModText"));
  QAction* denumiri = w.MeniuFluturasi->findChild<QAction*>(QStringLiteral("DenumiriRubrici"));
  ASSERT_TRUE(optiuni && denumiri);
  // After the six slip variants.
  EXPECT_GT(w.MeniuFluturasi->actions().indexOf(optiuni), 5);
  test::Stderr err;
  optiuni->trigger();
  denumiri->trigger();
  EXPECT_EQ(err.Linii(), (QStringList{QStringLiteral("WIN|Fluturasi mod TEXT"),
                                      QStringLiteral("WIN|Denumirile rubricilor pentru fluturasii mod text")}));
  EXPECT_EQ(Form12().Grid->rowCount(), calculation::StatDePlataCurent().LiniaDeCalcul.Count());
  ElibereazaFerestreleFluturasilor();
}

// When the month moves (closing it or stepping back), the banner above the
// header names the new month, as the header does.
TEST_F(FereastraLunii, BanerulUrmeazaLunaMutata) {
  TLunaCurenta w;
  EXPECT_EQ(w.Label1->text(), "Luna curentă:");
  EXPECT_TRUE(w.QuickChangeSDP1->Label1->text().endsWith("(Octombrie 2008)"))
      << w.QuickChangeSDP1->Label1->text().toStdString();
  Luna().FLuna = 11;
  w.ActualizeazaAntet("?");
  EXPECT_EQ(w.LunaLabel->text(), "Noiembrie");
  // The whole header, "Timpul inapoi" included, fits the window as shown.
  w.show();
  QApplication::processEvents();
  const QWidget* antet = w.TimpulInapoi->parentWidget();
  EXPECT_LE(w.TimpulInapoi->geometry().right(), antet->width() - 1) << antet->width();
  EXPECT_LE(antet->mapTo(&w, QPoint(antet->width(), 0)).x(), w.width());
  EXPECT_TRUE(w.QuickChangeSDP1->Label1->text().endsWith("(Noiembrie 2008)"))
      << w.QuickChangeSDP1->Label1->text().toStdString();
}

// A hovered command stays readable: its caption and tip stand out from the
// hover colour as the idle caption does from the idle colour (a contrast
// ratio of at least 4.5, as for body text).
TEST_F(FereastraLunii, ComandaDeSubMouseSeCiteste) {
  auto luminanta = [](const QColor& c) {
    auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
  };
  auto contrast = [&](const QColor& a, const QColor& b) {
    const double la = luminanta(a), lb = luminanta(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  };
  TLunaCurenta w;
  const auto comenzi = w.findChildren<foundation::TColorMenuMainCommand*>();
  ASSERT_FALSE(comenzi.isEmpty());
  for (const foundation::TColorMenuMainCommand* c : comenzi) {
    EXPECT_GE(contrast(c->IdleComandFontColor, c->IdleBackColor), 4.5) << c->Caption().toStdString();
    EXPECT_GE(contrast(c->FocusCommndFontColor, c->FocusBackColor), 4.5) << c->Caption().toStdString();
    EXPECT_GE(contrast(c->FocusTipFontColor, c->FocusBackColor), 4.5) << c->Caption().toStdString();
  }
}

TEST_F(FereastraLunii, ComenzileAjungLaDocumente) {
  std::vector<std::pair<QString, TCerereLuna>> primite;
  for (const QString& c : {ComandaFluturasi, ComandaStateDeAvans, ComandaListaNominala, ComandaListaSemnaturi,
                           ComandaFelPrestatii, ComandaSalariul13, ComandaCopiazaCentralizare, ComandaBorderouBanca})
    InregistreazaComandaLunii(c, [c, &primite](const TCerereLuna& r) { primite.push_back({c, r}); });
  calculation::ConfigurareCurenta().ListaBanci = {"BCR Valcea", "Alta"};
  Luna().VariantaFluturasi = 4;
  TLunaCurenta w;
  ASSERT_EQ(w.ComenziBanci.size(), 4);
  EXPECT_EQ(w.ComenziBanci[2]->Caption(), "Tipareste borderou conturi pentru banca Alta");
  EXPECT_EQ(w.ComenziBanci[3]->Caption2(), "pentru alimentarea cu RESTUL DE PLATA");
  EXPECT_EQ(w.ComenziBanci[3]->y(), 150);
  EXPECT_FALSE(w.Comanda("Tipareste")->isHidden());
  Q_EMIT w.Comanda("FLUTURASI")->OnClick();
  Q_EMIT w.Comanda("Copiaza pentru")->OnClick();
  Q_EMIT w.ComenziBanci[3]->OnClick();
  w.MeniuBanci->actions()[0]->trigger();
  ASSERT_EQ(primite.size(), 4u);
  EXPECT_EQ(primite[0].first, ComandaFluturasi);
  EXPECT_EQ(primite[0].second.Varianta, 4);
  EXPECT_EQ(primite[0].second.Fereastra, &w);
  EXPECT_EQ(primite[1].first, ComandaCopiazaCentralizare);
  EXPECT_EQ(primite[2].second.Banca, 1);
  EXPECT_EQ(primite[2].second.Tip, 2);
  EXPECT_EQ(primite[3].second.Banca, 0);
  EXPECT_EQ(primite[3].second.Tip, 0);
}
// The month's commands from the keyboard alone: the window opens with the
// focus on its first command, Tab and the arrows go through the visible
// commands in reading order, Enter and Space start the focused one; on
// "Banci" (reached by Ctrl+Tab) the same holds for the bank slips.
TEST_F(FereastraLunii, ComenzileDeLaTastatura) {
  std::vector<std::pair<QString, TCerereLuna>> primite;
  for (const QString& c : {ComandaFluturasi, ComandaStateDeAvans, ComandaListaNominala, ComandaListaSemnaturi,
                           ComandaFelPrestatii, ComandaSalariul13, ComandaCopiazaCentralizare, ComandaBorderouBanca})
    InregistreazaComandaLunii(c, [c, &primite](const TCerereLuna& r) { primite.push_back({c, r}); });
  calculation::ConfigurareCurenta().ListaBanci = {"BCR Valcea", "Alta"};
  TLunaCurenta w;
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QApplication::setActiveWindow(&w);
  auto focus = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
  ASSERT_EQ(focus(), "STAT DE SALARII");

  // The visible commands of "Documente", top to bottom.
  QList<foundation::TColorMenuMainCommand*> vizibile;
  for (auto* c : w.Documente->findChildren<foundation::TColorMenuMainCommand*>())
    if (!c->isHidden()) vizibile << c;
  std::sort(vizibile.begin(), vizibile.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
  ASSERT_EQ(vizibile.size(), 11);
  // From the page's tab, Tab goes straight to the first command.
  w.PageControl1->tabBar()->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(focus(), "STAT DE SALARII");
  for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Down}) {
    vizibile.front()->setFocus(Qt::OtherFocusReason);
    for (qsizetype i = 1; i < vizibile.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), k);
      ASSERT_EQ(focus(), vizibile[i]->objectName()) << "key " << k << " step " << i;
      EXPECT_TRUE(vizibile[i]->FocusMark());
      EXPECT_FALSE(vizibile[i - 1]->FocusMark());
    }
  }
  for (qsizetype i = vizibile.size() - 2; i >= 0; --i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    ASSERT_EQ(focus(), vizibile[i]->objectName()) << "up, step " << i;
  }

  // Enter and Space start the focused command, and only it.
  w.Comanda(ComandaFluturasi)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // "CENTRALIZATOR"
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // "Tipareste"
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  ASSERT_EQ(focus(), ComandaListaNominala);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  ASSERT_EQ(primite.size(), 2u);
  EXPECT_EQ(primite[0].first, ComandaFluturasi);
  EXPECT_EQ(primite[1].first, ComandaListaNominala);

  // "Tipareste" from the keyboard opens the bank menu under the command.
  w.Comanda(QStringLiteral("Tipareste"))->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(w.MeniuBanci->isVisible());
  auto* tip = w.Comanda(QStringLiteral("Tipareste"));
  EXPECT_TRUE(QRect(tip->mapToGlobal(QPoint(0, 0)), tip->size() + QSize(0, 2)).contains(w.MeniuBanci->pos()))
      << w.MeniuBanci->pos().x() << "," << w.MeniuBanci->pos().y();
  w.MeniuBanci->hide();
  QApplication::setActiveWindow(&w);

  // "Banci": three pages on by Ctrl+Tab, then the slips by the arrows and Enter.
  tip->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_EQ(w.PageControl1->currentIndex(), 3);
  w.ComenziBanci[0]->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(focus(), w.ComenziBanci[2]->objectName());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
  ASSERT_EQ(primite.size(), 3u);
  EXPECT_EQ(primite[2].first, ComandaBorderouBanca);
  EXPECT_EQ(primite[2].second.Banca, 1);
  EXPECT_EQ(primite[2].second.Tip, 1);
}

// The commands that print what is paid or handed on save the three files
// first; the lists and the copies only read them. The bank menu's items do
// not save again: "Tipareste" saved before it opened the menu.
TEST_F(FereastraLunii, ComenzileCareSalveazaIntai) {
  for (const QString& c : {ComandaFluturasi, ComandaStateDeAvans, ComandaListaNominala, ComandaListaSemnaturi,
                           ComandaFelPrestatii, ComandaSalariul13, ComandaCopiazaCentralizare, ComandaBorderouBanca})
    InregistreazaComandaLunii(c, [](const TCerereLuna&) {});
  calculation::ConfigurareCurenta().ListaBanci = {"BCR Valcea", "Alta"};
  Luna().VariantaFluturasi = 0;
  int salvari = 0;
  const auto vechi = shell::SetObservatorAnunturi([&salvari](const QString& t) {
    if (t.startsWith(QStringLiteral("Autosalvat in "))) ++salvari;
  });
  TLunaCurenta w;
  ASSERT_EQ(w.ComenziBanci.size(), 4);
  struct Caz {
    QString nume;
    std::function<void()> apasa;
    bool salveaza;
  };
  const std::vector<Caz> cazuri = {
      {"STATE DE AVANS", [&] { Q_EMIT w.Comanda(ComandaStateDeAvans)->OnClick(); }, true},
      {"FLUTURASI", [&] { Q_EMIT w.Comanda(ComandaFluturasi)->OnClick(); }, true},
      {"Tipareste",
       [&] {
         Q_EMIT w.Comanda("Tipareste")->OnClick();
         w.MeniuBanci->hide();
       },
       true},
      {"Salariul 13", [&] { Q_EMIT w.Comanda(ComandaSalariul13)->OnClick(); }, true},
      {"Banci avans", [&] { Q_EMIT w.ComenziBanci[0]->OnClick(); }, true},
      {"Banci rest de plata", [&] { Q_EMIT w.ComenziBanci[3]->OnClick(); }, true},
      {"TABEL FEL PRESTATII", [&] { Q_EMIT w.Comanda(ComandaFelPrestatii)->OnClick(); }, false},
      {"Lista nominala", [&] { Q_EMIT w.Comanda(ComandaListaNominala)->OnClick(); }, false},
      {"Copiaza pentru", [&] { Q_EMIT w.Comanda("Copiaza pentru")->OnClick(); }, false},
      {"Lista de semnaturi", [&] { Q_EMIT w.Comanda(ComandaListaSemnaturi)->OnClick(); }, false},
      {"meniul Tipareste", [&] { w.MeniuBanci->actions()[1]->trigger(); }, false},
  };
  for (const Caz& c : cazuri) {
    salvari = 0;
    c.apasa();
    EXPECT_EQ(salvari, c.salveaza ? 1 : 0) << c.nume.toStdString();
  }
  shell::SetObservatorAnunturi(vechi);
}

// A save that fails stops the command that asked for it: the command does
// not run, the message says so, and memory keeps what it held.
TEST_F(FereastraLunii, ASaveThatFailsStopsTheCommand) {
  int rulate = 0;
  for (const QString& c : {ComandaFluturasi, ComandaStateDeAvans, ComandaSalariul13, ComandaListaNominala})
    InregistreazaComandaLunii(c, [&rulate](const TCerereLuna&) { ++rulate; });
  Luna().VariantaFluturasi = 0;
  Luna().FZileLucratoare = 7;
  TLunaCurenta w;
  platform::SetWriteFault([](int, qint64) { return -1; });
  for (const QString& c : {ComandaStateDeAvans, ComandaFluturasi, ComandaSalariul13}) {
    mesaje.clear();
    Q_EMIT w.Comanda(c)->OnClick();
    EXPECT_EQ(rulate, 0) << c.toStdString();
    ASSERT_EQ(mesaje.size(), 1) << c.toStdString();
    EXPECT_TRUE(mesaje[0].contains(QStringLiteral("Comanda a fost oprită"))) << mesaje[0].toStdString();
  }
  // A command that does not save first still runs.
  Q_EMIT w.Comanda(ComandaListaNominala)->OnClick();
  EXPECT_EQ(rulate, 1);
  platform::SetWriteFault({});
  EXPECT_EQ(Luna().FZileLucratoare, 7);
}

TEST_F(FereastraLunii, FaraBanciTiparesteAscuns) {
  calculation::ConfigurareCurenta().ListaBanci.clear();
  TLunaCurenta w;
  EXPECT_TRUE(w.Comanda("Tipareste")->isHidden());
  EXPECT_TRUE(w.ComenziBanci.isEmpty());
}

TEST_F(FereastraLunii, ColoaneleSeScriuInapoi) {
  // A column without a flag, a fixed first column.
  std::vector<AnsiString>& col = Luna().Coloane;
  ASSERT_GE(col.size(), 3u);
  TColoanaLunii c0 = CitesteColoanaLunii(col[0]);
  c0.Flag = 2;
  col[0] = ScrieColoanaLunii(c0);
  const TColoanaLunii c1 = CitesteColoanaLunii(col[1]);
  col[1] = c1.Nume + "|" + std::to_string(c1.Grupa);
  const TColoanaLunii c2 = CitesteColoanaLunii(col[2]);

  TLunaCurenta w;
  w.show();
  w.PageControl1->setCurrentIndex(1);
  ASSERT_EQ(w.ListaColoane->count(), static_cast<int>(col.size()));
  EXPECT_EQ(w.RanduriColoane()[1].Flag, 1);
  // The green half of the fixed column: flag 4, so it can move.
  const QRect r0 = w.ListaColoane->visualItemRect(w.ListaColoane->item(0));
  QTest::mouseClick(w.ListaColoane->viewport(), Qt::LeftButton, {}, QPoint(r0.left() + 10, r0.center().y()));
  EXPECT_EQ(w.RanduriColoane()[0].Flag, 4);
  // The blue half of row 1: 1 -> 4.
  const QRect r1 = w.ListaColoane->visualItemRect(w.ListaColoane->item(1));
  QTest::mouseClick(w.ListaColoane->viewport(), Qt::LeftButton, {}, QPoint(r1.left() + 30, r1.center().y()));
  EXPECT_EQ(w.RanduriColoane()[1].Flag, 4);
  EXPECT_EQ(w.ListaColoane->currentRow(), 1);
  QTest::mouseClick(w.Jos, Qt::LeftButton);
  EXPECT_EQ(w.ListaColoane->currentRow(), 2);
  // Moving the first row up does nothing and says nothing.
  w.ListaColoane->setCurrentRow(0);
  mesaje.clear();
  QTest::mouseClick(w.Sus, Qt::LeftButton);
  EXPECT_TRUE(mesaje.isEmpty());
  // Leaving the page writes the list back.
  w.PageControl1->setCurrentIndex(2);
  ASSERT_GE(Luna().Coloane.size(), 3u);
  EXPECT_EQ(Luna().Coloane[0], c0.Nume + "|" + std::to_string(c0.Grupa) + "|4");
  EXPECT_EQ(Luna().Coloane[1], c2.Nume + "|" + std::to_string(c2.Grupa) + "|" + std::to_string(c2.Flag));
  EXPECT_EQ(Luna().Coloane[2], c1.Nume + "|" + std::to_string(c1.Grupa) + "|4");
  w.close();
}

TEST_F(FereastraLunii, BifeleStatuluiDeFunctiuni) {
  Luna().AfisezPlataCuOra = false;
  Luna().AfisezReducere25 = true;
  TLunaCurenta w;
  w.show();
  EXPECT_FALSE(w.BifeStatFunctiuni[2]->isChecked());
  EXPECT_TRUE(w.BifeStatFunctiuni[6]->isChecked());
  w.PageControl1->setCurrentIndex(2);
  QTest::mouseClick(w.BifeStatFunctiuni[6], Qt::LeftButton, {}, QPoint(5, w.BifeStatFunctiuni[6]->height() / 2));
  EXPECT_FALSE(Luna().AfisezReducere25);
  EXPECT_FALSE(Luna().AfisezPlataCuOra);
  w.close();
}

TEST_F(FereastraLunii, DeschizatorulSiInchidereaArataMeniul) {
  InregistreazaLunaCurenta();
  QWidget meniu;
  meniu.hide();
  ASSERT_TRUE(shell::Deschide("TLunaCurenta", &meniu));
  TLunaCurenta* w = FereastraLunaCurenta;
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  QPointer<TLunaCurenta> p(w);
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(p.isNull());
  EXPECT_EQ(FereastraLunaCurenta, nullptr);
  EXPECT_TRUE(meniu.isVisible());
}

TEST_F(FereastraLunii, SchimbareaUnitatiiFaceOFereastraNoua) {
  QWidget meniu;
  auto* w = new TLunaCurenta(&meniu);
  w->show();
  QPointer<TLunaCurenta> vechi(w);
  TLunaCurenta* nou = w->SchimbaUnitatea();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(vechi.isNull());
  EXPECT_EQ(FereastraLunaCurenta, nou);
  EXPECT_FALSE(meniu.isVisible());
  EXPECT_EQ(nou->Meniu(), &meniu);
  nou->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(meniu.isVisible());
}

TEST_F(FereastraLunii, Imagini) {
  calculation::ConfigurareCurenta().ListaBanci = {"BCR Valcea"};
  TLunaCurenta w;
  w.resize(720, 860);
  w.show();
  const QString dir = QDir::tempPath() + "/quendel-luna-curenta";
  QDir().mkpath(dir);
  for (int i = 0; i < 4; ++i) {
    w.PageControl1->setCurrentIndex(i);
    const QImage img = w.grab().toImage();
    EXPECT_FALSE(img.isNull());
    img.save(dir + QStringLiteral("/pagina%1.png").arg(i));
  }
  w.close();
}

// The switch of institution from inside the statement window: the old
// month window closes without showing the menu, a new one (hidden until the
// new statement window closes) takes its place and its registration.
TEST_F(FereastraLunii, SchimbareaDinStatulDePlata) {
  QWidget meniu;
  auto* w = new TLunaCurenta(&meniu);
  w->show();
  QPointer<TLunaCurenta> vechi(w);
  Q_EMIT w->Comanda("STAT DE SALARII")->OnClick();
  QPointer<TStatDePlata> stat = w->FereastraStatDePlata.data();
  ASSERT_FALSE(stat.isNull());
  EXPECT_FALSE(w->isVisible());
  ASSERT_TRUE(stat->LaSchimbareaUnitatii);
  stat->LaSchimbareaUnitatii(*stat);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(vechi.isNull());
  EXPECT_TRUE(stat.isNull());
  TLunaCurenta* nou = FereastraLunaCurenta;
  ASSERT_NE(nou, nullptr);
  EXPECT_FALSE(nou->isVisible());
  EXPECT_FALSE(meniu.isVisible());
  TStatDePlata* statNou = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* s = qobject_cast<TStatDePlata*>(t); s && s->isVisible()) statNou = s;
  ASSERT_NE(statNou, nullptr);
  EXPECT_EQ(statNou->FereastraLunii, nou);
  statNou->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(nou->isVisible());
  nou->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(meniu.isVisible());
}

// The super-user's menus on the month and the working days set the month
// record and leave the labels as they were.
TEST_F(FereastraLunii, MeniurileSuperUtilizatorului) {
  {
    TLunaCurenta w;
    EXPECT_EQ(w.MeniuLuni, nullptr);
  }
  calculation::ConfigurareCurenta().Inregistrare()->SetParolaSuperUser1(true);
  TLunaCurenta w;
  ASSERT_NE(w.MeniuLuni, nullptr);
  ASSERT_EQ(w.MeniuLuni->actions().size(), 12);
  ASSERT_EQ(w.MeniuZile->actions().size(), 16);
  w.MeniuLuni->actions()[2]->trigger();
  w.MeniuZile->actions().last()->trigger();
  EXPECT_EQ(Luna().FLuna, 3);
  EXPECT_EQ(Luna().FZileLucratoare, 31);
  EXPECT_EQ(w.LunaLabel->text(), "Octombrie");
}

// A switch closes the old window after another statement became current:
// its column list goes back into its own statement, not the new one.
TEST_F(FereastraLunii, ColoaneleMergInStatulFerestrei) {
  calculation::TImageColection& vechi = calculation::StatDePlataCurent();
  auto* w = new TLunaCurenta(nullptr);
  w->show();
  w->PageControl1->setCurrentIndex(1);
  w->ListaColoane->setCurrentRow(1);
  QTest::mouseClick(w->Jos, Qt::LeftButton);
  const std::vector<AnsiString> asteptat = [&] {
    std::vector<AnsiString> l;
    for (const TColoanaLunii& c : w->RanduriColoane()) l.push_back(ScrieColoanaLunii(c));
    return l;
  }();
  tools::ScrieInstitutiaDemo("C:\\Alta\\");
  calculation::TImageColection& alta = calculation::CreeazaStatDePlata("C:\\Alta\\");
  calculation::SetStatCurent(&alta);
  const std::vector<AnsiString> altaInainte = alta.DateLunaCurenta().Coloane;
  w->MarcheazaSchimbare();
  w->close();
  EXPECT_EQ(alta.DateLunaCurenta().Coloane, altaInainte);
  EXPECT_EQ(vechi.DateLunaCurenta().Coloane, asteptat);
  EXPECT_NE(asteptat, altaInainte);
}

// "Informatii stat de salarii": each row opens the grid editor of its own
// list of the current statement's month, by double click or Enter; a
// failing editor is reported and the month stays as it was.
TEST_F(FereastraLunii, ListeleLuniiSeDeschidInGrila) {
  struct Deschisa {
    data::TBasicList* lista;
    std::string titlu;
  };
  std::vector<Deschisa> deschise;
  bool esueaza = false;
  data::InregistreazaEditorulListelor([&](data::TBasicList& l, const platform::AnsiString& t, int32_t) {
    if (esueaza) throw std::runtime_error("grila nu se poate deschide");
    deschise.push_back({&l, t});
    l.SetValoare("Popescu", 17);
  });
  TLunaCurenta w;
  ASSERT_EQ(w.PageControl1->tabText(4), "Informatii stat de salarii");
  w.PageControl1->setCurrentIndex(4);
  auto* pagina = w.findChild<TPaginaListelorLunii*>(QStringLiteral("ListeleLunii"));
  ASSERT_NE(pagina, nullptr);
  ASSERT_EQ(pagina->count(), int(ListeleLunii().size()));
  struct Caz {
    const char* titlu;
    data::TBasicList* lista;
  };
  const Caz cazuri[] = {{"Timp lucrat", Luna().TimpLucrat.get()},
                        {"Ore suplimentare 50%", Luna().NumarOre50.get()},
                        {"Ore suplimentare 100%", Luna().NumarOre100.get()},
                        {"Prime", Luna().Prime.get()}};
  for (const Caz& c : cazuri) {
    QList<QListWidgetItem*> r = pagina->findItems(QString::fromUtf8(c.titlu), Qt::MatchExactly);
    ASSERT_EQ(r.size(), 1) << c.titlu;
    deschise.clear();
    const QPoint p = pagina->visualItemRect(r[0]).center();
    QTest::mouseClick(pagina->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(pagina->viewport(), Qt::LeftButton, {}, p);
    ASSERT_EQ(deschise.size(), 1u) << c.titlu;
    EXPECT_EQ(deschise[0].lista, c.lista) << c.titlu;
    EXPECT_EQ(deschise[0].titlu, c.titlu);
    EXPECT_EQ(c.lista->GetValoare("Popescu"), 17) << c.titlu;
  }
  // Enter on the current row.
  deschise.clear();
  pagina->setCurrentRow(0);
  QTest::keyClick(pagina, Qt::Key_Return);
  ASSERT_EQ(deschise.size(), 1u);
  EXPECT_EQ(deschise[0].lista, Luna().TimpLucrat.get());
  // A failure is told, nothing else happens.
  esueaza = true;
  mesaje.clear();
  QTest::keyClick(pagina, Qt::Key_Return);
  EXPECT_EQ(mesaje.join('|').toStdString(), "grila nu se poate deschide");
  data::InregistreazaEditorulListelor({});
}

}  // namespace
