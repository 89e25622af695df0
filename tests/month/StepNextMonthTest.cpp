// The next-month wizard on the demo school: its pages walked forward, the
// new month, the check lists and the information lists, the month record
// left as it was after every page; headless it walks itself to the end.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Incadrari.h"
#include "data/LunaCurenta.h"
#include "data/RecordLayer.h"
#include "data/Sporuri.h"
#include "data/Vechime.h"
#include "month/StepNextMonth.h"
#include "month/StepNextMonthReguli.h"
#include "month/SumePurtate.h"
#include "platform/MessageSink.h"
#include "tests/month/MonthTestSupport.h"
#include "tests/month/StatTestSupport.h"

using namespace month;

namespace {

class Vrajitor : public month::test::DemoCurent {
 protected:
  calculation::TImageColection& Stat() { return calculation::StatDePlataCurent(); }
  void Seteaza(const char* var, int angajat, int32_t v) {
    calculation::TContext X;
    data::TAngajat* a = Stat().ListaAngajati().GetAngajat(angajat);
    X.Angajat = a;
    X.AreDiferente = a->Inregistrare()->GetAreDiferente1();
    X.ListaOverride = &a->ListaDiferente();
    calculation::TVariabila* V = Stat().CautaVariabila(var);
    V->VarModifica(static_cast<int32_t>(V->GetValoare(&X)), v, &X);
  }
  QString Nume(int i) {
    return platform::FromAnsi(Stat().ListaAngajati().GetAngajat(i)->Inregistrare()->GetNume1());
  }
  // A numeric field of a record, read or (with a value) written.
  static int64_t Camp(const data::TCampDeDateMetadata& c, data::TImpObiectGeneric& r, int64_t v = -1) {
    void* p = c.Access.Storage(r);
    if (c.ValoareStream == data::ValueType::Int64) {
      if (v >= 0) *static_cast<data::Int64*>(p) = v;
      return *static_cast<data::Int64*>(p);
    }
    if (v >= 0) *static_cast<data::Integer*>(p) = static_cast<data::Integer>(v);
    return *static_cast<data::Integer*>(p);
  }
  static QStringList Texte(QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
  }
};

TEST_F(Vrajitor, PaginileInainte) {
  data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  const int n = Stat().ListaAngajati().NumarAngajati();
  ASSERT_GE(n, 4);
  // Employee 0: no medical days but leave money from the salary fund;
  // 1: differences; 2: a yearly bonus; 3: medical and holiday leave.
  luna.ConcediiMedicaleLunii->Clear();
  luna.PrimaAnuala = true;
  for (int i = 0; i < n; ++i) {
    Seteaza("ConcediiMedicale", i, 0);
    Seteaza("ConcediiOdihna", i, 0);
    Seteaza("ConcediuFondSalarii", i, 0);
    Seteaza("PrimaAnualaScoalaBaza", i, 0);
    Seteaza("TimpLucrat", i, 23);
    Stat().ListaAngajati().GetAngajat(i)->Inregistrare()->SetAreDiferente1(false);
  }
  Seteaza("ConcediuFondSalarii", 0, 12000);
  Stat().ListaAngajati().GetAngajat(1)->Inregistrare()->SetAreDiferente1(true);
  Seteaza("PrimaAnualaScoalaBaza", 2, 50000);
  Seteaza("TimpLucrat", 3, 15);
  Seteaza("ConcediiMedicale", 3, 3);
  Seteaza("ConcediiOdihna", 3, 5);
  // Advances: 400 for employee 1, none for the others.
  for (int i = 0; i < n; ++i) Seteaza("Avans", i, i == 1 ? 400 : 0);

  TStepNextMonth w;
  w.show();
  w.PageControl()->setCurrentWidget(w.Pagini[0]);
  std::vector<QImage> imagini;
  auto inainte = [&] {
    imagini.push_back(w.grab().toImage());
    w.WizardInainte();
    EXPECT_EQ(luna.FLuna, 10);
    EXPECT_EQ(luna.FAn, 2008);
    EXPECT_EQ(luna.FZileLucratoare, 23);
  };
  inainte();
  EXPECT_EQ(w.TextLuna->text(), "Luna noiembrie anul 2008 are 20 zile lucrătoare");
  EXPECT_EQ(w.TitluPagina10->text(), "Cu zile lucrate mai puţin de 20");
  inainte();
  EXPECT_EQ(Texte(w.CheckListBox1), QStringList({Nume(0), Nume(3)}));
  EXPECT_EQ(Texte(w.CheckListBox2), QStringList({Nume(3)}));
  EXPECT_EQ(Texte(w.CheckListBox3), QStringList({Nume(2)}));
  EXPECT_EQ(Texte(w.CheckListBox4), QStringList({Nume(1)}));
  EXPECT_EQ(w.CheckListBox1->item(1)->checkState(), Qt::Checked);
  // Untick employee 3's holiday leave: his days then fall short.
  w.CheckListBox2->item(0)->setCheckState(Qt::Unchecked);
  for (int p = 3; p <= 9; ++p) inainte();
  EXPECT_EQ(Texte(w.ListBox4), QStringList({Nume(3)}));
  EXPECT_EQ(w.PaginaActiva(), w.Pagini[9]);
  inainte();
  // The advances the new month takes again, with their amounts, kept unless ticked.
  EXPECT_EQ(w.PaginaActiva(), w.Pagini[10]);
  EXPECT_EQ(Texte(w.CheckListBox5), QStringList({Nume(1) + QStringLiteral(": avans 400 lei")}));
  EXPECT_EQ(w.CheckListBox5->item(0)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(w.Raspunsuri().Avansuri.Bifat(platform::ToAnsi(Nume(1))));
  w.CheckListBox5->item(0)->setCheckState(Qt::Checked);
  inainte();
  EXPECT_EQ(w.PaginaActiva(), w.Pagini[11]);
  const TRaspunsuriLunaUrmatoare r = w.Raspunsuri();
  EXPECT_TRUE(r.Avansuri.Bifat(platform::ToAnsi(Nume(1))));
  // No reduction configured for October 2008: the page says nothing of one.
  EXPECT_FALSE(w.TextReducere->isVisibleTo(&w));
  EXPECT_FALSE(r.MutaReducerea);
  EXPECT_EQ(r.Luna * 10000 + r.An, 112008);
  EXPECT_EQ(r.Zile, 20);
  EXPECT_FALSE(r.Odihna.Bifat(platform::ToAnsi(Nume(3))));
  EXPECT_TRUE(r.Medicale.Bifat(platform::ToAnsi(Nume(3))));
  imagini.push_back(w.grab().toImage());
  const QString dir = QDir::tempPath() + "/quendel-luna-urmatoare";
  QDir().mkpath(dir);
  for (size_t i = 0; i < imagini.size(); ++i) imagini[i].save(dir + QStringLiteral("/pagina%1.png").arg(i + 1));
}

// Every list the month declares, and every month field of an employee's
// record, is shown by the wizard when it holds a figure: on the page of its
// own (leave, yearly bonuses, advances; the days worked by the page of the
// employees without enough days) or among the figures the new month takes
// again, with its title and amount; ticked there, it is 0 afterwards. A list
// or field declared later is covered here without the test naming it.
TEST_F(Vrajitor, FiecareListaSiCampAlLuniiEsteAratat) {
  data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  // A configured deduction, so that the deductions' lists are among them.
  luna.Retineri->GetRetinereLista("Sindicat");
  data::TAngajat* a = Stat().ListaAngajati().GetAngajat(1);
  const AnsiString nume = a->Inregistrare()->GetNume1();
  const std::vector<data::TBasicList*> liste = luna.ToateListele();
  ASSERT_GE(liste.size(), 27u);
  for (data::TBasicList* l : liste) {
    const int32_t j = l->IndexOf(nume);
    if (j >= 0)
      l->SeteazaValoareaIntrarii(j, 7);
    else
      l->Adauga(nume, 7);
  }
  std::vector<const data::TCampDeDateMetadata*> campuri;
  QStringList numeCampuri;
  for (const auto& c : a->Inregistrare()->Metadata().Campuri())
    if (CampAlLunii(*c)) {
      Camp(*c, *a->Inregistrare(), 3);
      campuri.push_back(c.get());
      numeCampuri << QString::fromStdString(c->Nume);
    }
  // The hours and days of the month, and the amounts typed for one month.
  for (const char* n : {"NrOreSuplimentare75", "NrZileFaraPlataIngrijireCopil", "PrimaDeVacanta",
                        "ValPrimaDeInstalare", "ValAltePrime", "Dif4Valoare"})
    EXPECT_TRUE(numeCampuri.contains(QLatin1String(n))) << n;
  EXPECT_FALSE(numeCampuri.contains(QStringLiteral("ValAlteSporuri")));

  TRaspunsuriLunaUrmatoare r;
  UmpleListeleBifate(Stat(), r);
  auto rand = [&](int32_t lista, const AnsiString& camp) -> TSumaPurtata* {
    for (TSumaPurtata& s : r.Purtate.Intrari)
      if (s.Nume == nume && s.IndexLista == lista && s.Camp == camp) return &s;
    return nullptr;
  };
  const QStringList zileInsuficiente = ZileInsuficiente(Stat(), r);
  for (size_t k = 0; k < liste.size(); ++k) {
    const QString titlu = platform::FromAnsi(liste[k]->EtichetaLista());
    SCOPED_TRACE(titlu.toStdString());
    bool faraPagina = false;
    const TListaBifata* pagina = PaginaListei(luna, liste[k], r, faraPagina);
    TSumaPurtata* s = rand(static_cast<int32_t>(k), {});
    if (faraPagina) {
      // The days worked: the page of the employees without enough days.
      EXPECT_TRUE(zileInsuficiente.contains(Nume(1)));
      EXPECT_EQ(s, nullptr);
    } else if (pagina && pagina->Contine(nume)) {
      EXPECT_EQ(s, nullptr);
    } else {
      ASSERT_NE(s, nullptr) << "not shown by the wizard";
      EXPECT_EQ(s->Titlu, titlu);
      EXPECT_EQ(s->Valoare, 7);
      EXPECT_TRUE(s->Text.contains(titlu)) << s->Text.toStdString();
      EXPECT_FALSE(s->Eliminat);
      s->Eliminat = true;
    }
  }
  for (const data::TCampDeDateMetadata* c : campuri) {
    SCOPED_TRACE(c->Nume);
    TSumaPurtata* s = rand(-1, c->Nume);
    ASSERT_NE(s, nullptr) << "not shown by the wizard";
    EXPECT_EQ(s->Valoare, 3);
    EXPECT_TRUE(s->Text.contains(QString::fromUtf8(c->Limita->Ce))) << s->Text.toStdString();
    s->Eliminat = true;
  }
  // Cleared: each ticked figure is 0, the others as they were.
  EliminaSumelePurtate(Stat(), r.Purtate);
  for (size_t k = 0; k < liste.size(); ++k) {
    SCOPED_TRACE(liste[k]->EtichetaLista());
    const TSumaPurtata* s = rand(static_cast<int32_t>(k), {});
    EXPECT_EQ(liste[k]->Valoare(liste[k]->IndexOf(nume)), s ? 0 : 7);
  }
  for (const data::TCampDeDateMetadata* c : campuri)
    EXPECT_EQ(Camp(*c, *a->Inregistrare()), 0) << c->Nume;
}

// The page of the figures the new month takes again: the demo school's
// month with a bonus and an overtime figure, shown with the employee's
// name, the list's title and the amount, none ticked; a month without any
// says so.
TEST_F(Vrajitor, PaginaSumelorPreluate) {
  data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  for (data::TBasicList* l : luna.ToateListele())
    if (l != luna.TimpLucrat.get())
      for (int32_t i = 0; i < l->Numar(); ++i) l->SeteazaValoareaIntrarii(i, 0);
  data::TListaAngajati& angajati = Stat().ListaAngajati();
  for (int i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TImpObiectGeneric& rec = *angajati.GetAngajat(i)->Inregistrare();
    for (const auto& c : rec.Metadata().Campuri())
      if (CampAlLunii(*c)) Camp(*c, rec, 0);
  }
  TStepNextMonth w;
  w.show();
  w.PageControl()->setCurrentWidget(w.Pagini[0]);
  for (int p = 0; p < 11; ++p) w.WizardInainte();
  EXPECT_EQ(w.PaginaActiva(), w.Pagini[11]);
  EXPECT_EQ(w.CheckListBox6->count(), 0);
  EXPECT_TRUE(w.FaraSumePurtate->isVisibleTo(&w));

  luna.Prime->SetValoare(platform::ToAnsi(Nume(0)), 150);
  angajati.GetAngajat(2)->Inregistrare()->SetNrOreSuplimentare751(1250);
  w.PageControl()->setCurrentWidget(w.Pagini[0]);
  for (int p = 0; p < 11; ++p) w.WizardInainte();
  ASSERT_EQ(w.CheckListBox6->count(), 2);
  EXPECT_FALSE(w.FaraSumePurtate->isVisibleTo(&w));
  auto cine = [&](int i) {
    const auto& r = *angajati.GetAngajat(i)->Inregistrare();
    const QString n = platform::FromAnsi(r.GetNume1()), p = platform::FromAnsi(r.GetPrenume1()).trimmed();
    return p.isEmpty() ? n : n + QLatin1Char(' ') + p;
  };
  EXPECT_EQ(w.CheckListBox6->item(0)->text(), cine(0) + QStringLiteral(": Prime 150 lei"));
  EXPECT_EQ(w.CheckListBox6->item(1)->text(), cine(2) + QStringLiteral(": orele suplimentare 75% 12,50 ore"));
  for (int i = 0; i < 2; ++i) EXPECT_EQ(w.CheckListBox6->item(i)->checkState(), Qt::Unchecked);
  w.CheckListBox6->item(0)->setCheckState(Qt::Checked);
  const TRaspunsuriLunaUrmatoare r = w.Raspunsuri();
  ASSERT_EQ(r.Purtate.Intrari.size(), 2u);
  EXPECT_TRUE(r.Purtate.Intrari[0].Eliminat);
  EXPECT_FALSE(r.Purtate.Intrari[1].Eliminat);
  const QString dir = QDir::tempPath() + "/quendel-luna-urmatoare";
  QDir().mkpath(dir);
  w.grab().save(dir + "/sume-preluate.png");
}

// What each page says, the first page shown with its texts when the wizard
// opens, and the last page naming the button that finishes.
TEST_F(Vrajitor, TextelePaginilor) {
  TStepNextMonth w;
  auto texte = [&](int pagina) {
    QStringList r;
    for (QLabel* l : w.Pagini[size_t(pagina)]->findChildren<QLabel*>()) r << l->text();
    return r;
  };
  struct Caz {
    int pagina;
    const char* text;
  };
  const Caz cazuri[] = {
      {0, "Pentru a începe apăsaţi butonul \"Înainte\""},
      {2, "Bifaţi persoanele la care concediul medical trebuie eliminat"},
      {3, "Bifaţi persoanele la care concediul de odihnă trebuie eliminat"},
      {6, "începând cu luna aceasta:"},
      {7, "începând cu luna aceasta:"},
      {8, "începând cu luna aceasta:"},
      {9, "Actualizarea numărului de zile va trebui realizat manual."},
      {10, "Bifaţi persoanele la care avansul trebuie eliminat"},
      {11, "Bifaţi-le pe cele care trebuie eliminate în luna următoare (luna care se închide şi arhiva ei le "
           "păstrează)."},
      {12, "Apăsaţi butonul Finalizează pentru a finaliza"},
  };
  for (const Caz& c : cazuri) EXPECT_TRUE(texte(c.pagina).contains(QString::fromUtf8(c.text))) << c.text;
  EXPECT_FALSE(texte(3).join(' ').contains("medical"));
  // The last page's button is the one its text names.
  EXPECT_TRUE(texte(12).join(' ').contains(w.ButonFinalizeaza()->text().remove('&')));

  bool vazut = false;
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(w.PaginaActiva(), w.Pagini[0]);
    EXPECT_TRUE(w.Pagini[0]->isVisible());
    for (QLabel* l : w.Pagini[0]->findChildren<QLabel*>()) EXPECT_TRUE(l->isVisible()) << l->text().toStdString();
    vazut = true;
    w.WizardRenunta();
  });
  EXPECT_EQ(w.ShowModal(), foundation::kRezultatRenuntare);
  EXPECT_TRUE(vazut);
}

TEST_F(Vrajitor, FaraEcranMergeSinguraPanaLaCapat) {
  testsupport::ScopedEnv h("QUENDEL_HEADLESS", "1");
  month::test::Stderr err;
  TRaspunsuriLunaUrmatoare r;
  ASSERT_TRUE(AlegeLunaUrmatoare(nullptr, r));
  EXPECT_TRUE(err.Linii().contains("WIN|Luna urmatoare ..."));
  EXPECT_EQ(r.Luna, 11);
  EXPECT_EQ(r.An, 2008);
  EXPECT_EQ(calculation::DateLunaCurenta().FLuna, 10);
}

// The new month the wizard works out is written to the month's file: a month
// without working days (every weekday a legal holiday) or a year past the
// file's range is refused on page 1 with the reason, the wizard stays there,
// and headless it ends cancelled; the month record is left as it was.
TEST_F(Vrajitor, OLunaPeCareFisierulNuOPastreazaEsteRefuzata) {
  testsupport::ScopedEnv h("QUENDEL_HEADLESS", "1");
  data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  std::vector<AnsiString> toateZilele;
  for (int zi = 1; zi <= 31; ++zi) toateZilele.push_back("ziua " + std::to_string(zi) + ", luna 11: Test");
  struct Caz {
    const char* nume;
    int32_t luna, an;
    std::vector<AnsiString> sarbatori;
    const char* motiv;
  } cazuri[] = {
      {"no working day", 10, 2008, toateZilele, "ar avea 0 zile lucrătoare"},
      {"year past the file", 12, 9999, data::TLunaCurentaDB::SarbatoriImplicite(), "ar fi în anul 10000"},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    luna.FLuna = c.luna;
    luna.FAn = c.an;
    luna.SarbatoriLegale = c.sarbatori;
    EXPECT_THROW(CalculeazaLunaNoua(Stat()), platform::Exception);
    {
      // The window: "Inainte" on page 1 says why and stays.
      month::test::Stderr err;
      TStepNextMonth w;
      w.show();
      w.PageControl()->setCurrentWidget(w.Pagini[0]);
      w.ActualizeazaButoanele();
      w.ButonInainte()->click();
      EXPECT_EQ(w.PaginaActiva(), w.Pagini[0]);
      const QStringList l = err.Linii();
      ASSERT_EQ(l.size(), 1) << l.join('\n').toStdString();
      EXPECT_TRUE(l.front().contains(QString::fromUtf8(c.motiv))) << l.front().toStdString();
      EXPECT_TRUE(l.front().contains(QStringLiteral("luna nu poate fi închisă"), Qt::CaseInsensitive))
          << l.front().toStdString();
    }
    month::test::Stderr err;
    TRaspunsuriLunaUrmatoare r;
    EXPECT_FALSE(AlegeLunaUrmatoare(nullptr, r));
    EXPECT_TRUE(err.Linii().join('\n').contains(QString::fromUtf8(c.motiv))) << err.Linii().join('\n').toStdString();
    EXPECT_EQ(luna.FLuna, c.luna);
    EXPECT_EQ(luna.FAn, c.an);
  }
}

TEST_F(Vrajitor, DecembrieDaIanuarie) {
  data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  luna.FLuna = 12;
  luna.FAn = 2009;
  luna.SarbatoriLegale = data::TLunaCurentaDB::SarbatoriImplicite();
  const TLunaNoua n = CalculeazaLunaNoua(Stat());
  EXPECT_EQ(n.Luna, 1);
  EXPECT_EQ(n.An, 2010);
  EXPECT_EQ(n.Zile, 20);
  EXPECT_EQ(n.TextPagina2, "Luna ianuarie anul 2010 are 20 zile lucrătoare");
  // The information lists compute with the month moved and put it back.
  ProcenteSporuri(Stat(), n.Luna, n.An);
  ProcenteVechime(Stat(), n.Luna, n.An);
  SalariiIncadrare(Stat(), n.Luna, n.An);
  EXPECT_EQ(luna.FLuna, 12);
  EXPECT_EQ(luna.FAn, 2009);
}

// Page 6: a bonus paid by a seniority percent list whose row changes with
// the new month is listed (12.5 % shown as 12); the month record stays.
TEST_F(Vrajitor, ProcentulSporuluiSeSchimba) {
  data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  data::TListaAngajati& l = Stat().ListaAngajati();
  // An employee whose months at the chair grow with the next month.
  int ales = -1;
  int32_t acum = 0;
  for (int i = 0; i < l.NumarAngajati() && ales < 0; ++i) {
    data::TAngajat* a = l.GetAngajat(i);
    if (!a->Vechime() || !a->EsteDidactic()) continue;
    const int32_t m0 = a->Vechime()->VechimeLaCatedra();
    luna.FLuna = 11;
    const int32_t m1 = a->Vechime()->VechimeLaCatedra();
    luna.FLuna = 10;
    if (m1 > m0) {
      ales = i;
      acum = m0;
    }
  }
  if (ales < 0) GTEST_SKIP() << "no employee's seniority grows";
  auto spor = std::make_unique<data::TSpor>();
  spor->Inregistrare()->SetNumeSpor1("Spor de test");
  auto metoda = std::make_unique<data::TMetodaCalculSporProcentLista>();
  metoda->SetNumarRinduri(2);
  metoda->SetDeLa(0, 0);
  metoda->SetPinaLa(0, acum);
  metoda->SetProcent(0, 125000);
  metoda->SetDeLa(1, acum + 1);
  metoda->SetPinaLa(1, 99999);
  metoda->SetProcent(1, 150000);
  spor->Variante.push_back(std::move(metoda));
  Stat().ListaSporuri()->Add(std::move(spor));
  data::TIncadrareDidacticaSimpla* inc = l.GetAngajat(ales)->GetFunctiaDidacticaBaza();
  inc->Sporuri.push_back("00Spor de test");
  const QStringList r = ProcenteSporuri(Stat(), 11, 2008);
  // The demo's own seniority-list bonuses may change too; ours is among them.
  EXPECT_TRUE(r.contains(Nume(ales) + ": pentru Spor de test trece de la 12% la 15%")) << r.join("\n").toStdString();
  EXPECT_EQ(luna.FLuna, 10);
}

// Page 2 names the automatic reduction of the closing month and offers to
// carry it on, ticked while the new month is one the law cut; a reduction
// of another month, or one without a percent, is not mentioned. Closing
// June 2010, the first month the law cut is offered, ticked, with the
// configuration's percent or the law's 25 %, unless July already has it.
TEST_F(Vrajitor, ReducereaLuniiEsteAratataSiPoateFiDusaMaiDeparte) {
  data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  auto& c = *Stat().Configurare()->Inregistrare();
  struct Caz {
    int32_t luna, an, lunaRed, anRed, procent;
    bool aratata, bifata;
    const char* bifa;
    int32_t procentNou = 0;
  };
  const Caz cazuri[] = {
      {7, 2010, 7, 2010, 250000, true, true, "Aplic reducerea de 25% şi în luna august 2010"},
      {11, 2010, 11, 2010, 250000, true, true, "Aplic reducerea de 25% şi în luna decembrie 2010"},
      {12, 2010, 12, 2010, 250000, true, false, "Aplic reducerea de 25% şi în luna ianuarie 2011"},
      {8, 2010, 8, 2010, 125000, true, true, "Aplic reducerea de 12,5% şi în luna septembrie 2010"},
      {8, 2010, 7, 2010, 250000, false, false, ""},
      {7, 2010, 7, 2010, 0, false, false, ""},
      {6, 2010, 0, 0, 0, true, true, "Aplic reducerea de 25% în luna iulie 2010", 250000},
      {6, 2010, 3, 2010, 125000, true, true, "Aplic reducerea de 12,5% în luna iulie 2010", 125000},
      {6, 2010, 7, 2010, 250000, false, false, ""},
      {5, 2010, 0, 0, 0, false, false, ""},
  };
  for (const Caz& k : cazuri) {
    SCOPED_TRACE(k.luna * 10000 + k.an);
    luna.FLuna = k.luna;
    luna.FAn = k.an;
    c.SetLg319_auto_luna1(k.lunaRed);
    c.SetLg319_auto_anul1(k.anRed);
    c.SetLg319_auto_procent1(k.procent);
    TStepNextMonth w;
    w.PageControl()->setCurrentWidget(w.Pagini[0]);
    w.WizardInainte();
    EXPECT_EQ(w.TextReducere->isVisibleTo(w.Pagini[1]), k.aratata);
    EXPECT_EQ(w.BifaReducere->isVisibleTo(w.Pagini[1]), k.aratata);
    EXPECT_EQ(w.Raspunsuri().MutaReducerea, k.bifata);
    EXPECT_EQ(w.Raspunsuri().ProcentReducere, k.procentNou);
    if (!k.aratata) continue;
    EXPECT_EQ(w.BifaReducere->text(), QString::fromUtf8(k.bifa));
    EXPECT_TRUE(w.TextReducere->text().contains(QStringLiteral("118/2010")));
    // Untick: the reduction stays with the closing month.
    w.BifaReducere->setChecked(false);
    EXPECT_FALSE(w.Raspunsuri().MutaReducerea);
    if (k.luna == 7) w.grab().save(QDir::tempPath() + "/quendel-luna-urmatoare-reducere.png");
  }
  luna.FLuna = 10;
  luna.FAn = 2008;
}

}  // namespace
