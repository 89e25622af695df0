// A town hall written the README's way (the demo writer with no employees
// for January 2010, made a town hall by "Folosesc fisa personala scurta",
// its staff hired on non-teaching positions) and the demo school, side by
// side: every document the current-month window declares, the statement
// window and the windows that name a staff group, a category or a bonus.
// The town hall's show no school name; the school keeps its names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>
#include <memory>

#include "calculation/GrupeFunctii.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/CacheFunctii.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "employees/FisaPersonala.h"
#include "employees/FunctiiLista.h"
#include "employees/FunctiiWiz.h"
#include "month/ComenziLunii.h"
#include "month/DocumenteleLunii.h"
#include "month/FerestreStat.h"
#include "month/ListaNominala.h"
#include "month/ListaSemnaturi.h"
#include "month/Salariul13SiDischete.h"
#include "month/StatDePlata.h"
#include "printing/CentralizatorSalarii.h"
#include "printing/Form21.h"
#include "printing/IdentitateUnitate.h"
#include "printing/StatDeFunctiuni.h"
#include "printing/SuperStringGrid.h"
#include "tests/month/DocumenteTestSupport.h"
#include "tools/InstitutieDemo.h"

namespace month {
namespace primarie_documente_test {
namespace {

// The names only a school's staff, columns and bonuses bear.
struct NumeScolar {
  const char* nume;
  QRegularExpression re;
};
const NumeScolar kNumeScolare[] = {
    {"Didactic", QRegularExpression(QStringLiteral("\\bdidactic"), QRegularExpression::CaseInsensitiveOption)},
    {"Profesori", QRegularExpression(QStringLiteral("profesori"), QRegularExpression::CaseInsensitiveOption)},
    {"Invatatori",
     QRegularExpression(QStringLiteral("(i|î)nv(a|ă)(t|ţ|ț)atori"), QRegularExpression::CaseInsensitiveOption)},
    {"Grad didactic",
     QRegularExpression(QStringLiteral("grad\\s+didactic"), QRegularExpression::CaseInsensitiveOption)},
    {"Norma didactic",
     QRegularExpression(QStringLiteral("norma\\s+didactic"), QRegularExpression::CaseInsensitiveOption)},
    {"dirigentie", QRegularExpression(QStringLiteral("dirigen(t|ţ|ț)ie"), QRegularExpression::CaseInsensitiveOption)},
    {"alte scoli", QRegularExpression(QStringLiteral("alte\\s+(s|ş|ș)coli"), QRegularExpression::CaseInsensitiveOption)},
    {"Postliceala", QRegularExpression(QStringLiteral("postlicea"), QRegularExpression::CaseInsensitiveOption)},
    {"Completare norma",
     QRegularExpression(QStringLiteral("completare\\s+norm"), QRegularExpression::CaseInsensitiveOption)},
};

// The words of one document or window, by where they were read.
struct Text {
  QString unde, text;
};

// The texts a combo offers.
QString Elemente(const QComboBox* c) {
  QStringList r;
  for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
  return r.join(QLatin1Char('\n'));
}

// The texts a list shows (its hidden items left out).
QString Elemente(const QListWidget* l) {
  QStringList r;
  for (int i = 0; i < l->count(); ++i)
    if (!l->item(i)->isHidden()) r << l->item(i)->text();
  return r.join(QLatin1Char('\n'));
}

class SchoolAndTownHall : public ::testing::TestWithParam<bool> {
 protected:
  bool Primarie() const { return GetParam(); }

  void SetUp() override {
    QDir(pdfDosar).removeRecursively();
    QDir().mkpath(pdfDosar);
    calculation::ElibereazaStatele();
    caleVeche_ = data::CaleDate;
    tools::OptiuniDemo o;
    o.Luna = 1;
    o.An = 2010;
    o.ZileLucratoare = 20;
    const data::AnsiString folder = Primarie() ? "C:\\Primarie\\" : "C:\\Scoala\\";
    // As the README adds a town hall: the demo writer with no employees.
    if (Primarie()) o.NumarAngajati = 0;
    tools::ScrieInstitutiaDemo(folder, o);
    stat = &calculation::CreeazaStatDePlata(folder);
    calculation::SetStatCurent(stat);
    data::CaleDate = folder;
    if (Primarie()) {
      // "Folosesc fisa personala scurta (pentru primarii)", then its staff on
      // the school's non-teaching positions it keeps: the secretary (group
      // "Didactic auxiliar"), the administrator with a guard's second post,
      // a guard and a cleaner.
      stat->Configurare()->Inregistrare()->SetFolosescFisaPersonalaScurta1(true);
      for (int32_t model : {4, 5, 8, 9}) tools::AngajeazaDinDemo(*stat, model, o);
      data::TListaAngajati& l = stat->ListaAngajati();
      for (int32_t i = 0; i < l.NumarAngajati(); ++i)
        data::ActualizeazaIndexFunctii(*l.GetAngajat(i), *stat->ListaFunctii());
    }
    printing::InregistreazaIdentitateUnitate([this] {
      printing::TIdentitateUnitate id;
      id.DenumireUnitate = Primarie() ? "Primaria Comunei Demo" : "Scoala Generala nr. 1 Demo";
      id.DirectorUnitate = "Popa Vasile";
      id.IntocmitDe = "Ene Maria";
      return id;
    });
    InregistreazaSalariul13SiDischete();
    InregistreazaDocumenteleLunii();
  }
  void TearDown() override {
    ElibereazaListaDeSemnaturi();
    printing::InregistreazaIdentitateUnitate(nullptr);
    StergeComenzileLunii();
    calculation::SetStatCurent(nullptr);
    calculation::ElibereazaStatele();
    data::CaleDate = caleVeche_;
  }

  // Every PDF printed so far, as text, each once.
  void CitestePdfurile(const QString& dupa) {
    QDir d(pdfDosar);
    for (const QString& f : d.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
      if (citite_.contains(f)) continue;
      citite_ << f;
      texte.push_back({dupa + QStringLiteral(" > ") + f, test::TextPdf(d.filePath(f))});
    }
  }

  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  QTemporaryDir pdfTemp;
  QString pdfDosar = pdfTemp.path();
  testsupport::ScopedEnv pdfEnv{"QUENDEL_PDF", pdfDosar.toLocal8Bit()};
  calculation::TImageColection* stat = nullptr;
  std::vector<Text> texte;

 private:
  data::AnsiString caleVeche_;
  QStringList citite_;
};

TEST_P(SchoolAndTownHall, NoSchoolNameOnATownHallsDocumentsAndWindows) {
  test::Stderr err;
  // Every document the month's commands declare (the current-month window
  // starts them by these names), as a user starts them one after the other;
  // copying for the consolidation prints nothing.
  const QStringList comenzi = ComenziLuniiInregistrate();
  ASSERT_GE(comenzi.size(), 5);
  for (const QString& c : comenzi) {
    if (c == ComandaCopiazaCentralizare) continue;
    SCOPED_TRACE(c.toStdString());
    std::printf("document: %s\n", c.toUtf8().constData());
    std::fflush(stdout);
    TCerereLuna cerere;
    if (c == ComandaBorderouBanca) {
      for (int banca = 0; banca < int(stat->Configurare()->ListaBanci.size()); ++banca)
        for (int tip : {0, 2}) {
          cerere.Banca = banca;
          cerere.Tip = tip;
          RuleazaComandaLunii(c, cerere);
        }
    } else {
      RuleazaComandaLunii(c, cerere);
    }
    // The signature list's preview closes at once headless: its
    // "TIPARESTE" prints what it showed.
    if (c == ComandaListaSemnaturi && Form42()) Form42()->Tipareste();
    if (c == ComandaListaNominala && ListaNominalaView().Raport) ListaNominalaView().Tipareste();
    CitestePdfurile(c);
  }
  // The documents the current-month window prints itself: the staffing
  // table and the salary summaries.
  std::printf("document: staffing table, summaries\n");
  std::fflush(stdout);
  printing::TiparesteCentralizatorSalarii();
  CitestePdfurile(QStringLiteral("CENTRALIZATOR"));
  {
    printing::TForm21 f;
    f.IncarcaCentralizatorul();
    f.Tipareste();
  }
  CitestePdfurile(QStringLiteral("CENTRALIZATOR restrans"));
  {
    // The staffing table as its window, its print and its export show it.
    const printing::TStatDeFunctiuni t = printing::ConstruiesteStatDeFunctiuni();
    QStringList celule;
    for (const auto& rand : t.Celule)
      for (const data::AnsiString& c : rand) celule << platform::FromAnsi(c);
    texte.push_back({QStringLiteral("the staffing table"), celule.join(QLatin1Char('\n'))});
  }

  // The statement window: its columns and totals on the screen, then its
  // print, with the choice of groups it offers.
  std::printf("document: statement\n");
  std::fflush(stdout);
  auto propriu = std::make_unique<TStatDePlata>();
  TStatDePlata* st = propriu.get();
  st->show();
  {
    QStringList celule;
    for (int r = 0; r < st->Stat->RowCount(); ++r)
      for (int c = 0; c < st->Stat->ColCount(); ++c) celule << st->Stat->Cells(c, r);
    texte.push_back({QStringLiteral("the statement window"), celule.join(QLatin1Char('\n'))});
  }
  // Its menus: a town hall without teaching staff takes nothing from other schools.
  {
    QStringList meniuri;
    for (QAction* m : st->menuBar()->actions())
      if (m->isVisible()) meniuri << m->text();
    texte.push_back({QStringLiteral("the statement window's menus"), meniuri.join(QLatin1Char('\n'))});
    EXPECT_EQ(meniuri.contains(QStringLiteral("Alte scoli")), !Primarie()) << meniuri.join('|').toStdString();
  }
  QTest::mouseClick(st->SpeedButton3, Qt::LeftButton);
  CitestePdfurile(QStringLiteral("the statement's print"));
  texte.push_back({QStringLiteral("the print choice of groups"), Elemente(Form6().CheckListBox1)});

  // The windows of the positions: the category list of a new position and
  // of a non-teaching one's properties.
  {
    employees::TFunctiiWiz wiz(nullptr, {});
    texte.push_back({QStringLiteral("the position wizard's categories"), Elemente(wiz.CategorieNondidactica)});
    data::TListaFunctii& functii = *stat->ListaFunctii();
    auto* secretar = dynamic_cast<data::TFunctieNondidactica*>(functii.GetFunctie(functii.IndexDupaNume("Secretar")));
    ASSERT_TRUE(secretar);
    employees::TNonDFuncProp p;
    p.Incarca(*secretar);
    texte.push_back({QStringLiteral("a non-teaching position's categories"), Elemente(p.ComboBox1)});
  }
  // The personal sheet of each employee of a non-teaching base position:
  // the bonuses it offers.
  data::TListaAngajati& angajati = stat->ListaAngajati();
  for (int32_t i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    if (a->EsteDidactic()) continue;
    QPointer<employees::TFisaPersonala> f = employees::DeschideFisaPersonala(a, nullptr, Primarie());
    ASSERT_TRUE(f);
    QStringList sporuri;
    for (const QListWidget* l :
         {static_cast<QListWidget*>(f->ListaSporuriBaza), static_cast<QListWidget*>(f->ListaSporuriSecundare)})
      sporuri << Elemente(l);
    texte.push_back({QStringLiteral("the personal sheet of ") + platform::FromAnsi(a->Inregistrare()->GetNume1()),
                     sporuri.join(QLatin1Char('\n'))});
    delete f.data();
  }

  // Each document printed something, the statement, the slips and the
  // signature list among them.
  int pdfuri = 0;
  for (const Text& t : texte) pdfuri += t.unde.endsWith(QLatin1String(".pdf")) ? 1 : 0;
  EXPECT_GE(pdfuri, 5) << err.Linii().join('\n').toStdString();
  for (const char* document : {"Statul de plata", "Lista de semnaturi", "fluturasi"}) {
    bool gasit = false;
    for (const Text& t : texte) gasit = gasit || t.unde.contains(QLatin1String(document), Qt::CaseInsensitive);
    EXPECT_TRUE(gasit) << document << " was not printed\n" << err.Linii().join('\n').toStdString();
  }

  for (const NumeScolar& n : kNumeScolare) {
    SCOPED_TRACE(n.nume);
    QStringList unde;
    for (const Text& t : texte)
      if (t.text.contains(n.re)) unde << t.unde;
    if (Primarie()) {
      EXPECT_TRUE(unde.isEmpty()) << "a town hall shows \"" << n.nume << "\" on: " << unde.join(", ").toStdString();
    } else if (QByteArray(n.nume) != "Profesori" && QByteArray(n.nume) != "Invatatori") {
      // The demo school's staff are in "Didactic", "Didactic auxiliar",
      // "Personal tesa" and "Muncitori".
      EXPECT_FALSE(unde.isEmpty()) << "the school lost \"" << n.nume << "\"";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Institutii, SchoolAndTownHall, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& i) {
  return std::string(i.param ? "TownHall" : "School");
});

}  // namespace
}  // namespace primarie_documente_test
}  // namespace month
