// The list of sheets: its lines and remarks, the search boxes, and the
// commands that add, change and delete sheets through the editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "platform/MessageSink.h"
#include "taxsheets/Deschizatoare.h"
#include "taxsheets/EdFisa.h"
#include "taxsheets/FiseFiscale2005Main.h"
#include "taxsheets/ListaFF2005Form.h"
#include "tests/taxsheets/TaxTestSupport.h"

namespace lista_fise_test {

using namespace taxsheets;
using namespace taxtest;

namespace {

class Raspunsuri {
 public:
  explicit Raspunsuri(std::vector<int> r = {}) : r_(std::move(r)) {
    vechi_ = platform::SetQuestionHandler([this](const platform::Question& q) {
      Texte << q.Lines.join(QLatin1Char('\n'));
      if (q.Buttons.size() <= 1 || i_ >= r_.size()) return 1;
      return r_[i_++];
    });
  }
  ~Raspunsuri() { platform::SetQuestionHandler(vechi_); }
  QStringList Texte;

 private:
  std::vector<int> r_;
  size_t i_ = 0;
  platform::QuestionHandler vechi_;
};

void Poza(QWidget& w, const char* nume) {
  const QByteArray dir = qgetenv("QUENDEL_SCREENSHOTS");
  if (dir.isEmpty()) return;
  w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(nume) + QStringLiteral(".png"));
}

TInfoFisa* Adauga(TDocFise& d, const char* nume, int tip, const char* cod, const char* adresa = "Str. Mare 1") {
  auto f = std::make_unique<TInfoFisa>();
  f->DENUMIRE = T(nume);
  f->TIP = I(tip);
  f->COD = T(cod);
  f->ADRESA = T(adresa);
  return d.Fise().Adauga(std::move(f));
}

QStringList Coloana(const TListaFF2005Form& w, int c) {
  QStringList r;
  for (size_t i = 0; i < w.FCF->Noduri().size(); ++i) r << w.FCF->VTGetText(int(i), c);
  return r;
}

void Selecteaza(TListaFF2005Form& w, int rand) {
  w.FCF->VT->selectionModel()->select(w.FCF->VT->model()->index(rand, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Runs steps in the next modal window, then closes it with the button.
template <typename F>
void InFereastraModala(F pasi) {
  QTimer::singleShot(0, [pasi] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    pasi(w);
  });
}

// Runs steps in a window of class W once it is shown, looking every 10 ms
// for at most five seconds.
template <typename W, typename F>
void CindEsteModal(F pasi) {
  auto* t = new QTimer;
  auto incercari = std::make_shared<int>(0);
  QObject::connect(t, &QTimer::timeout, [t, pasi, incercari] {
    W* w = nullptr;
    for (QWidget* x : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<W*>(x); c && c->isVisible()) w = c;
    if (w) {
      t->deleteLater();
      t->stop();
      pasi(w);
    } else if (++*incercari > 500) {
      t->deleteLater();
      t->stop();
      ADD_FAILURE() << "the window was not shown";
      if (QWidget* m = QApplication::activeModalWidget()) m->close();
    }
  });
  t->start(10);
}

}  // namespace

TEST(TListaFF2005Form, LinesWithRemarksColumnsAndSearch) {
  DocumentTest t;
  Adauga(t.doc, "Popescu Ion", 1, "1800101221144");
  TInfoFisa* b = Adauga(t.doc, "Ionescu Maria", 2, "123", "** adresa negasita **");
  b->DATA_ANGAJ = Valoare::DinData(platform::EncodeDate(2010, 3, 1));
  Adauga(t.doc, "Ştefan Ana", 1, "2960229400011");
  TListaFF2005Form w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Lista fise fiscale 2010"));
  // Opening the list saved the document.
  EXPECT_TRUE(platform::FileExists(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt")));
  QStringList titluri;
  for (int c = 0; c < 4; ++c) titluri << w.FCF->VT->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titluri, (QStringList{"Fel fisa", "Numele si prenumele", "CNP", "Alte informatii"}));
  EXPECT_EQ(Coloana(w, 0),
            (QStringList{"1: La functia de baza", "2: In afara functiei de baza", "1: La functia de baza"}));
  EXPECT_EQ(Coloana(w, 3), (QStringList{"", "** adresa **; **CNP-uri gresite; 01/03-prezent", ""}));
  ASSERT_EQ(w.FCF->PaneluriCautare().size(), 4u);
  EXPECT_EQ(w.FCF->PaneluriCautare()[3]->Eticheta->text(), QStringLiteral("Alte informatii:"));
  QTest::keyClicks(w.FCF->CasetaCautare(QStringLiteral("Numele si prenumele")), QStringLiteral("stefan"));
  EXPECT_EQ(Coloana(w, 2), (QStringList{"2960229400011"}));
  w.FCF->CasetaCautare(QStringLiteral("Numele si prenumele"))->clear();
  QTest::keyClicks(w.FCF->CasetaCautare(QStringLiteral("Alte informatii")), QStringLiteral("**"));
  EXPECT_EQ(Coloana(w, 1), (QStringList{"Ionescu Maria"}));
  w.FCF->CasetaCautare(QStringLiteral("Alte informatii"))->clear();
  Poza(w, "ListaFF2005Form");
  // Without a selection "Modifica" and "Sterge" do nothing.
  Raspunsuri r;
  w.FCF->VT->clearSelection();
  QTest::mouseClick(w.RzBitBtn4, Qt::LeftButton);
  QTest::mouseClick(w.RzBitBtn5, Qt::LeftButton);
  EXPECT_TRUE(r.Texte.isEmpty());
  QTest::mouseClick(w.RzBitBtn1, Qt::LeftButton);
  EXPECT_EQ(w.result(), 3);
}

TEST(TListaFF2005Form, DeletingAsksAndSaves) {
  DocumentTest t;
  TInfoFisa* faraCod = Adauga(t.doc, "Fara cod", 1, "");
  faraCod->COD = Valoare::Nul();
  Adauga(t.doc, "Cod cu litere", 2, "12A");
  std::unique_ptr<TListaFF2005Form> w;
  {
    // A code that is no number stops the save of the opening; the list still opens.
    Raspunsuri r;
    w = std::make_unique<TListaFF2005Form>();
    EXPECT_EQ(r.Texte.size(), 1);
  }
  w->show();
  // "No" keeps the sheet.
  {
    Raspunsuri r({2});
    Selecteaza(*w, 1);
    QTest::mouseClick(w->RzBitBtn5, Qt::LeftButton);
    EXPECT_EQ(r.Texte, QStringList{QStringLiteral("Sigur doriti sa stergeti Cod cu litere (12A)")});
    EXPECT_EQ(t.doc.Fise().Numar(), 2);
  }
  // That code is shown as text and the sheet can go.
  {
    Raspunsuri r({1});
    Selecteaza(*w, 1);
    QTest::mouseClick(w->RzBitBtn5, Qt::LeftButton);
    EXPECT_EQ(t.doc.Fise().Numar(), 1);
    EXPECT_EQ(r.Texte.size(), 1);  // and the document saves again
  }
  // Deleting the only sheet empties the list and saves the empty document.
  platform::DeleteFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt"));
  Raspunsuri r({1});
  Selecteaza(*w, 0);
  QTest::mouseClick(w->RzBitBtn5, Qt::LeftButton);
  EXPECT_EQ(r.Texte, QStringList{QStringLiteral("Sigur doriti sa stergeti Fara cod ()")});
  EXPECT_EQ(t.doc.Fise().Numar(), 0);
  EXPECT_FALSE(w->FCF->VT->isVisible());
  EXPECT_TRUE(w->FCF->Noduri().empty());
  TDocFise citit;
  citit.Incarca(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt"));
  EXPECT_EQ(citit.Fise().Numar(), 0);
}

TEST(TListaFF2005Form, AddAndChangeGoThroughTheEditor) {
  DocumentTest t;
  Adauga(t.doc, "Vechi", 1, "1800101221144");
  TListaFF2005Form w;
  w.show();
  // "Adauga": the list hides while the editor is open; Ok appends the new sheet.
  bool listaAscunsa = false;
  InFereastraModala([&](QWidget* m) {
    auto* ed = qobject_cast<TEdFisa*>(m);
    ASSERT_NE(ed, nullptr);
    listaAscunsa = !w.isVisible();
    ed->RzEdit1->setText(QStringLiteral("2960229400011"));
    ed->RzEdit2->setText(QStringLiteral("Nou Nou"));
    ed->RzEdit3->setText(QStringLiteral("Str. Noua 2"));
    QTest::mouseClick(ed->RzBitBtn1, Qt::LeftButton);
  });
  QTest::mouseClick(w.RzBitBtn3, Qt::LeftButton);
  EXPECT_TRUE(listaAscunsa);
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(t.doc.Fise().Numar(), 2);
  EXPECT_EQ(Coloana(w, 1), (QStringList{"Vechi", "Nou Nou"}));
  TDocFise citit;
  citit.Incarca(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt"));
  EXPECT_EQ(citit.Fise().Numar(), 2);

  // A double click opens the selected sheet; "Renunt" changes nothing.
  const QRect r = w.FCF->VT->visualRect(w.FCF->VT->model()->index(1, 1));
  QTest::mouseClick(w.FCF->VT->viewport(), Qt::LeftButton, {}, r.center());
  InFereastraModala([&](QWidget* m) {
    auto* ed = qobject_cast<TEdFisa*>(m);
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->RzEdit2->text(), QStringLiteral("Nou Nou"));
    ed->RzEdit2->setText(QStringLiteral("Schimbat"));
    QTest::mouseClick(ed->RzBitBtn2, Qt::LeftButton);
  });
  QTest::mouseDClick(w.FCF->VT->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(t.doc.Fise().Fisa(1)->DENUMIRE.CaText(), "Nou Nou");
  // "Modifica" with Ok writes the sheet and rebuilds the list.
  InFereastraModala([&](QWidget* m) {
    auto* ed = qobject_cast<TEdFisa*>(m);
    ASSERT_NE(ed, nullptr);
    ed->RzEdit2->setText(QStringLiteral("Schimbat"));
    QTest::mouseClick(ed->RzBitBtn1, Qt::LeftButton);
  });
  Selecteaza(w, 1);
  QTest::mouseClick(w.RzBitBtn4, Qt::LeftButton);
  EXPECT_EQ(t.doc.Fise().Fisa(1)->DENUMIRE.CaText(), "Schimbat");
  EXPECT_EQ(Coloana(w, 1), (QStringList{"Vechi", "Schimbat"}));
}

TEST(TListaFF2005Form, OpensFromTheMainWindowWhichHidesMeanwhile) {
  DocumentTest t;
  Adauga(t.doc, "Popescu Ion", 1, "1800101221144");
  Deschizatoare vechi = DeschizatoareFise();
  DeschizatoareFise() = Deschizatoare();
  {
    TFiseFiscale2005Main main;
    main.show();
    bool mainAscunsa = false;
    int linii = 0;
    InFereastraModala([&](QWidget* m) {
      auto* lista = qobject_cast<TListaFF2005Form*>(m);
      ASSERT_NE(lista, nullptr);
      mainAscunsa = !main.isVisible();
      linii = int(lista->FCF->Noduri().size());
      QTest::mouseClick(lista->RzBitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(main.RzBitBtn1, Qt::LeftButton);
    EXPECT_TRUE(mainAscunsa);
    EXPECT_EQ(linii, 1);
    EXPECT_TRUE(main.isVisible());
  }
  DeschizatoareFise() = vechi;
}

// "Adauga" hides the list while the editor is open without ending the list's
// own modal loop: after the editor's Ok the list is back and still waits;
// after its "Exit" no modal window is left, the main window is enabled and
// takes a click.
TEST(TListaFF2005Form, AfterTheEditorNoModalWindowIsLeftBehind) {
  DocumentTest t;
  Deschizatoare vechi = DeschizatoareFise();
  DeschizatoareFise() = Deschizatoare();
  {
    TFiseFiscale2005Main main;
    main.show();
    QWidget* modalaDupaOk = nullptr;
    TListaFF2005Form* lista = nullptr;
    bool listaVizibila = false;
    InFereastraModala([&](QWidget* m) {
      lista = qobject_cast<TListaFF2005Form*>(m);
      ASSERT_NE(lista, nullptr);
      CindEsteModal<TEdFisa>([&](TEdFisa* ed) {
        ed->RzEdit1->setText(QStringLiteral("1800101221144"));
        ed->RzEdit2->setText(QStringLiteral("Popescu Ion"));
        ed->RzEdit3->setText(QStringLiteral("Str. Mare 1"));
        QTest::mouseClick(ed->RzBitBtn1, Qt::LeftButton);
      });
      QTest::mouseClick(lista->RzBitBtn3, Qt::LeftButton);
      QCoreApplication::processEvents();
      modalaDupaOk = QApplication::activeModalWidget();
      listaVizibila = lista->isVisible();
      QTest::mouseClick(lista->RzBitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(main.RzBitBtn1, Qt::LeftButton);
    EXPECT_EQ(t.doc.Fise().Numar(), 1);
    EXPECT_EQ(modalaDupaOk, static_cast<QWidget*>(lista));
    EXPECT_TRUE(listaVizibila);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.isEnabled());
    // The main window takes a click: the list opens again.
    bool deschisa = false;
    InFereastraModala([&](QWidget* m) {
      auto* l = qobject_cast<TListaFF2005Form*>(m);
      deschisa = l != nullptr;
      if (l) QTest::mouseClick(l->RzBitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(main.RzBitBtn1, Qt::LeftButton);
    EXPECT_TRUE(deschisa);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  DeschizatoareFise() = vechi;
}

}  // namespace lista_fise_test
