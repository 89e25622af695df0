// The configuration's and the employees' files and their table of ranges:
// every numeric field of every record those two files keep has a declared
// range; the save refuses a value outside it before any file is touched and
// names whose it is, the field and the value; a file holding such values
// (written before the table) opens with each brought to the nearest end and
// named with the file's path, and the file as it was is kept at the first save.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <climits>
#include <cstdint>
#include <functional>
#include <set>

#include "AngajatTestSupport.h"
#include "InstitutieDemoPeDisc.h"
#include "data/Configurare.h"
#include "data/Enumerations.h"
#include "data/Functii.h"
#include "data/LimiteCampuri.h"
#include "data/Sporuri.h"
#include "data/generator/Driver.h"
#include "data/records/DataUnit_Angajat_imp.h"
#include "data/records/DataUnit_TStructuraConfigurare_imp.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace limitecampuri {
using namespace data;
using namespace monthtest;

namespace {

const AnsiString kFolder = datatest::TInstitutieDemoPeDisc::kFolder;
// The month's records have their own table (data/Limite.h).
const char* const kClasaLunii = "TLunaCurentaV2";

class Demo : public datatest::TInstitutieDemoPeDisc {
 public:
  TAngajatV2& Angajat(int i) const {
    return *static_cast<TAngajatV2*>(stat->ListaAngajati().GetAngajat(i)->Inregistrare());
  }
  QString NumeAngajat(int i) const {
    return platform::FromAnsi(Angajat(i).GetNume1()) + QLatin1Char(' ') + platform::FromAnsi(Angajat(i).GetPrenume1());
  }
  TTStructuraConfigurareV2& Configurare() const {
    return *static_cast<TTStructuraConfigurareV2*>(stat->Configurare()->Inregistrare());
  }
};

// A field as its description file declares it.
struct CampDescris {
  std::string Clasa, Nume, Tip;
  bool Enumerare = false;
};

// Every field of every record description the program's records are made
// from, the month's apart.
std::vector<CampDescris> CampurileDescrise(std::set<std::string>& clase) {
  std::vector<CampDescris> campuri;
  QDirIterator it(testsupport::SourceDir() + "/data/generator/descriptions", {"*.desc"}, QDir::Files);
  while (it.hasNext()) {
    QFile f(it.next());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::string clasa;
    for (const QByteArray& linie : f.readAll().split('\n')) {
      const QList<QByteArray> w = linie.trimmed().split(' ');
      if (w.size() >= 2 && w[0] == "class") clasa = w[1].toStdString();
      if (clasa == kClasaLunii || w.size() < 3 || w[0] != "field") continue;
      CampDescris c{clasa, w[1].toStdString(), w[2].toStdString()};
      if (c.Tip == "enum" && w.size() >= 4) {
        c.Enumerare = true;
        c.Tip = w[3].toStdString();
      }
      // Not streamed: the statement's index, never stored.
      if (w.size() >= 4 && w[3] == "nostream") continue;
      campuri.push_back(c);
    }
    if (clasa != kClasaLunii) clase.insert(clasa);
  }
  return campuri;
}

}  // namespace

// Every Integer, Int64 and enumeration field of every record the two files
// keep has a declared range, within what the evaluation adds in 32 bits; an
// enumeration's is its value table. The fields come from the record
// descriptions themselves: a field added later fails here until it gets one.
TEST(LimiteCampuri, EveryNumericFieldOfTheTwoFilesHasADeclaredRange) {
  std::set<std::string> clase;
  const std::vector<CampDescris> campuri = CampurileDescrise(clase);
  // Every record class of the program has its description here.
  for (const auto* lista : {&generator::ClaseleRulariiComplete(), &generator::ClaseleDeProba()})
    for (const std::string& c : *lista)
      if (c != kClasaLunii) {
        EXPECT_TRUE(clase.contains(c)) << c;
      }
  int numerice = 0;
  for (const CampDescris& c : campuri) {
    if (!c.Enumerare && c.Tip != "Integer" && c.Tip != "Int64") continue;
    ++numerice;
    const TLimita* l = LimitaCampului(c.Clasa, c.Nume);
    ASSERT_NE(l, nullptr) << c.Clasa << "." << c.Nume << " has no declared range";
    EXPECT_LE(l->Minim, l->Maxim) << c.Clasa << "." << c.Nume;
    // An Integer within what the evaluation adds in 32 bits; an Int64 within
    // what it multiplies by a percent in ten-thousandths in 64 bits.
    const int64_t margine = c.Tip == "Int64" ? INT64_MAX / 1000000 : kSumaMaxima;
    EXPECT_GE(l->Minim, -margine) << c.Clasa << "." << c.Nume;
    EXPECT_LE(l->Maxim, margine) << c.Clasa << "." << c.Nume;
    EXPECT_GT(std::string_view(l->Ce).size(), 3u) << c.Clasa << "." << c.Nume;
    if (c.Enumerare) {
      const EnumerationInfo* e = FindEnumeration(c.Tip);
      ASSERT_NE(e, nullptr) << c.Tip;
      EXPECT_EQ(l->Minim, 0) << c.Clasa << "." << c.Nume;
      EXPECT_EQ(l->Maxim, static_cast<int32_t>(e->Values.size()) - 1) << c.Clasa << "." << c.Nume;
    }
  }
  EXPECT_GT(numerice, 200);
  // Both spellings of a class name, and no range for the month's records.
  EXPECT_EQ(LimitaCampului("TAngajat", "NrOreReferinta"), LimitaCampului("TAngajatV2", "nrorereferinta"));
  EXPECT_EQ(LimitaCampului("TStructuraConfigurare", "ProcentPco50"),
            LimitaCampului("TTStructuraConfigurareV2", "ProcentPco50"));
  EXPECT_EQ(LimitaCampului("TLunaCurentaV2", "NumarZile"), nullptr);
  EXPECT_EQ(LimitaCampului("TAngajat", "Nume"), nullptr);
  // The streamed records carry their ranges, which the stream checks.
  for (const TGenericKytData* md :
       {&TAngajatV2::SingleMetadataInstance(), &TTStructuraConfigurareV2::SingleMetadataInstance()})
    for (const TCampDeDateMetadata* c : md->CampuriStream())
      if (c->ValoareStream == ValueType::Integer || c->ValoareStream == ValueType::Int64) {
        EXPECT_NE(c->Limita, nullptr) << md->ClassName() << "." << c->Nume;
      }
}

// A value past its field's range, put there past every typing path, stops
// the save before any file is touched: the message names whose it is (the
// employee, the configuration, the bonus, the deduction, the position), the
// field as a user reads it and the value. Every record kind of both files.
TEST(LimiteCampuri, ASaveNeverWritesAFieldOutsideItsRange) {
  Demo d;
  d.stat->IncarcaFisierele(kFolder);
  const std::vector<QByteArray> inainte = d.Fisierele();
  struct Caz {
    const char* ce;
    std::function<QString(Demo&)> strica;  // returns whose the value is
    const char* clasa;
    const char* camp;
    int64_t valoare;
  };
  const Caz cazuri[] = {
      {"hours past the top",
       [](Demo& d) {
         d.Angajat(0).SetNrOreReferinta1(kOreMaxim + 1);
         return d.NumeAngajat(0);
       },
       "TAngajat", "NrOreReferinta", kOreMaxim + 1},
      {"a negative count of days",
       [](Demo& d) {
         d.Angajat(1).Setcm_zile_fs1(-1);
         return d.NumeAngajat(1);
       },
       "TAngajat", "cm_zile_fs", -1},
      {"a huge Int64 amount",
       [](Demo& d) {
         d.Angajat(2).SetPrimaDeVacanta1(int64_t{1} << 50);
         return d.NumeAngajat(2);
       },
       "TAngajat", "PrimaDeVacanta", int64_t{1} << 50},
      {"a dependant's coefficient",
       [](Demo& d) {
         auto* p = d.Angajat(3).GetListaPersoaneIntretinute1()->AddNew();
         p->SetFactor1(-2);
         return d.NumeAngajat(3);
       },
       "TPersoanaInIntretinere2", "Factor", -2},
      {"a configuration percent",
       [](Demo& d) {
         d.Configurare().SetProcentPco501(1001);
         return QStringLiteral("configuraţia salariilor");
       },
       "TTStructuraConfigurare", "ProcentPco50", 1001},
      {"a configuration Int64 amount",
       [](Demo& d) {
         d.Configurare().SetReferintaDidactici1(INT64_MAX);
         return QStringLiteral("configuraţia salariilor");
       },
       "TTStructuraConfigurare", "ReferintaDidactici", INT64_MAX},
      {"a table kept beside the configuration's record",
       [](Demo& d) {
         d.stat->Configurare()->ProcenteImpozit[1] = 101;
         return QStringLiteral("configuraţia salariilor");
       },
       "TTStructuraConfigurare", "ProcenteImpozit", 101},
      {"a bonus value",
       [](Demo& d) {
         TSpor* s = d.stat->ListaSporuri()->GetSpor(0);
         s->Inregistrare()->SetV1(-(int64_t{1} << 55));
         return platform::FromAnsi(s->Inregistrare()->GetNumeSpor1());
       },
       "TSpor", "V", -(int64_t{1} << 55)},
      {"a deduction value",
       [](Demo& d) {
         TRetinere* r = d.stat->ListaRetineri()->GetRetinere(0);
         r->Inregistrare()->SetValue1(INT64_MIN);
         return platform::FromAnsi(r->Inregistrare()->GetNumeleRetinerii1());
       },
       "TRetinere", "Value", INT64_MIN},
      {"a position's unit of hours",
       [](Demo& d) {
         for (int32_t i = 0; i < d.stat->ListaFunctii()->NumarFunctii(); ++i)
           if (auto* f = dynamic_cast<TFunctieNondidactica*>(d.stat->ListaFunctii()->GetFunctie(i))) {
             f->Pe = 7;
             return platform::FromAnsi(f->Nume);
           }
         ADD_FAILURE() << "no non-teaching position";
         return QString();
       },
       "TFunctieNondidactica", "Pe", 7},
  };
  for (const Caz& c : cazuri) {
    d.stat->IncarcaFisierele(kFolder);
    const QString cui = c.strica(d);
    const TLimita& l = LimitaDeclarata(c.clasa, c.camp);
    try {
      d.stat->SalveazaFisierele(kFolder);
      ADD_FAILURE() << c.ce << " was saved";
    } catch (const platform::EWriteError& e) {
      const QString m = e.Message();
      EXPECT_TRUE(m.contains(cui)) << c.ce << ": " << m.toStdString();
      EXPECT_TRUE(m.contains(QString::fromUtf8(l.Ce))) << m.toStdString();
      EXPECT_TRUE(m.contains(l.Text(c.valoare))) << m.toStdString();
      EXPECT_TRUE(m.contains(QStringLiteral("rămas neschimbate"))) << m.toStdString();
    }
    EXPECT_EQ(d.Fisierele(), inainte) << c.ce;
  }
  // The configuration's and the employee list's own saves refuse too.
  d.stat->IncarcaFisierele(kFolder);
  d.Configurare().SetCoeficientContributieCas1(-5);
  EXPECT_THROW(SalveazaSalar(kFolder + "salar.bin", 0), platform::EWriteError);
  d.Angajat(0).SetGradDidactic1(13);
  EXPECT_THROW(SalveazaListaAngajati(kFolder + "lista angajati.bin"), platform::EWriteError);
  EXPECT_EQ(d.Fisierele(), inainte);
  // Within their ranges, the files save as before.
  d.stat->IncarcaFisierele(kFolder);
  EXPECT_NO_THROW(d.stat->SalveazaFisierele(kFolder));
  EXPECT_EQ(d.Fisierele(), inainte);
}

namespace {

// The file with one tagged field's value replaced (the key and the value as
// the stream writes them).
template <typename Vechi, typename Nou>
QByteArray CuValoarea(const QByteArray& fisier, const AnsiString& cheie, Vechi vechi, Nou nou) {
  auto pereche = [&](auto v) {
    return Written([&](TWriter& w) {
      w.WriteString(cheie);
      if constexpr (sizeof(v) == 8)
        w.WriteInt64(v);
      else
        w.WriteInteger(v);
    });
  };
  const QByteArray inainte = pereche(vechi);
  EXPECT_EQ(fisier.count(inainte), 1) << cheie;
  QByteArray b = fisier;
  b.replace(inainte, pereche(nou));
  return b;
}

}  // namespace

// An employee list written with a value past the top, a negative one and a
// huge Int64 opens: each is brought to the nearest end, one message names the
// file's path, the employee, the fields and the old and new values, and the
// first save keeps the file as it was; the next start reads it without a word.
TEST(LimiteCampuri, AnEmployeeListWithValuesPastTheirRangesOpensWithEachChangeNamed) {
  Demo d;
  d.stat->IncarcaFisierele(kFolder);
  const QString nume = d.NumeAngajat(1);
  const int64_t maximSuma64 = LimitaDeclarata("TAngajat", "PrimaDeVacanta").Maxim;
  const TAngajatV2& a = d.Angajat(1);
  // The employee's values are each written once in the file for this one.
  d.Angajat(1).SetNrOreReferinta1(4321);
  d.Angajat(1).Setcm_zile_cas1(7);
  d.Angajat(1).SetPrimaDeVacanta1(123457);
  d.stat->SalveazaFisierele(kFolder);
  QByteArray b = d.Fisier("lista angajati.bin");
  b = CuValoarea(b, "tangajatv2.nrorereferinta.1", a.GetNrOreReferinta1(), int32_t{kOreMaxim + 5});
  b = CuValoarea(b, "tangajatv2.cm_zile_cas.1", a.Getcm_zile_cas1(), int32_t{-4});
  b = CuValoarea(b, "tangajatv2.primadevacanta.1", a.GetPrimaDeVacanta1(), int64_t{1} << 50);
  d.Scrie("lista angajati.bin", b);

  Mesaje m;
  ASSERT_NO_THROW(d.stat->IncarcaFisierele(kFolder));
  ASSERT_EQ(m.shown.size(), 1) << m.shown.join("|").toStdString();
  const QString& mesaj = m.shown[0];
  EXPECT_TRUE(mesaj.contains(d.Cale("lista angajati.bin"))) << mesaj.toStdString();
  EXPECT_TRUE(mesaj.contains(nume)) << mesaj.toStdString();
  const TAngajatV2& citit = d.Angajat(1);
  EXPECT_EQ(citit.GetNrOreReferinta1(), kOreMaxim);
  EXPECT_EQ(citit.Getcm_zile_cas1(), 0);
  EXPECT_EQ(citit.GetPrimaDeVacanta1(), maximSuma64);
  for (const auto& [camp, vechi, nou] :
       {std::tuple<const char*, int64_t, int64_t>{"NrOreReferinta", kOreMaxim + 5, kOreMaxim},
        {"cm_zile_cas", -4, 0},
        {"PrimaDeVacanta", int64_t{1} << 50, maximSuma64}}) {
    const TLimita& l = LimitaDeclarata("TAngajat", camp);
    EXPECT_TRUE(
        mesaj.contains(QStringLiteral("%1 = %2 (devine %3)").arg(QString::fromUtf8(l.Ce), l.Text(vechi), l.Text(nou))))
        << mesaj.toStdString();
  }
  EXPECT_EQ(d.stat->ListaAngajati().Corectii.size(), 3);
  EXPECT_TRUE(d.stat->FisiereDeteriorate.contains(QStringLiteral("lista angajati.bin")));
  d.stat->SalveazaFisierele(kFolder);
  EXPECT_EQ(d.root.ReadFile(d.Cale("lista angajati.bin") + ".corupt"), b);
  Mesaje dupa;
  d.stat->IncarcaFisierele(kFolder);
  EXPECT_TRUE(dupa.shown.isEmpty()) << dupa.shown.join("|").toStdString();
  EXPECT_EQ(d.Angajat(1).GetPrimaDeVacanta1(), maximSuma64);
}

// The same for the configuration's file: a month past the top, a negative
// percent and a huge Int64 reference salary (kept twice: in the tagged record
// and after it, where the reader takes it from).
TEST(LimiteCampuri, AConfigurationWithValuesPastTheirRangesOpensWithEachChangeNamed) {
  Demo d;
  d.stat->IncarcaFisierele(kFolder);
  TTStructuraConfigurareV2& c = d.Configurare();
  const int64_t maximSuma64 = LimitaDeclarata("TTStructuraConfigurare", "ReferintaDidactici").Maxim;
  c.SetLg319_auto_luna1(7);
  c.SetLg319_auto_procent1(123457);
  c.SetReferintaDidactici1(7654321);
  d.stat->SalveazaFisierele(kFolder);
  QByteArray b = d.Fisier("salar.bin");
  b = CuValoarea(b, "ttstructuraconfigurarev2.lg319_auto_luna.1", int32_t{7}, int32_t{13});
  b = CuValoarea(b, "ttstructuraconfigurarev2.lg319_auto_procent.1", int32_t{123457}, int32_t{-3});
  b = CuValoarea(b, "ttstructuraconfigurarev2.referintadidactici.1", int64_t{7654321}, int64_t{1} << 45);
  b = CuValoarea(b, "<ttstructuraconfigurarev2", int64_t{7654321}, int64_t{1} << 45);
  d.Scrie("salar.bin", b);

  Mesaje m;
  ASSERT_NO_THROW(d.stat->IncarcaFisierele(kFolder));
  ASSERT_EQ(m.shown.size(), 1) << m.shown.join("|").toStdString();
  const QString& mesaj = m.shown[0];
  EXPECT_TRUE(mesaj.contains(d.Cale("salar.bin"))) << mesaj.toStdString();
  EXPECT_EQ(d.Configurare().GetLg319_auto_luna1(), 12);
  EXPECT_EQ(d.Configurare().GetLg319_auto_procent1(), 0);
  EXPECT_EQ(d.Configurare().GetReferintaDidactici1(), maximSuma64);
  for (const auto& [camp, vechi, nou] : {std::tuple<const char*, int64_t, int64_t>{"Lg319_auto_luna", 13, 12},
                                         {"Lg319_auto_procent", -3, 0},
                                         {"ReferintaDidactici", int64_t{1} << 45, maximSuma64}}) {
    const TLimita& l = LimitaDeclarata("TTStructuraConfigurare", camp);
    EXPECT_TRUE(
        mesaj.contains(QStringLiteral("%1 = %2 (devine %3)").arg(QString::fromUtf8(l.Ce), l.Text(vechi), l.Text(nou))))
        << mesaj.toStdString();
  }
  EXPECT_TRUE(d.stat->FisiereDeteriorate.contains(QStringLiteral("salar.bin")));
  d.stat->SalveazaFisierele(kFolder);
  EXPECT_EQ(d.root.ReadFile(d.Cale("salar.bin") + ".corupt"), b);
  Mesaje dupa;
  d.stat->IncarcaFisierele(kFolder);
  EXPECT_TRUE(dupa.shown.isEmpty()) << dupa.shown.join("|").toStdString();
  EXPECT_EQ(d.Configurare().GetLg319_auto_luna1(), 12);
}

// The parts kept by hand beside the records: a bonus table's band and a
// position's unit of hours read past their ranges are brought into them
// (the band would spill into its neighbour, the unit be cut to a byte).
TEST(LimiteCampuri, HandWrittenPartsReadPastTheirRangesAreBroughtIntoThem) {
  TMetodaCalculSporProcentLista lista;
  lista.SetNumarRinduri(1);
  lista.SetPinaLa(0, 240);
  lista.SetDeLa(0, 12);
  lista.SetProcent(0, 150000);
  QByteArray b = Written([&](TWriter& w) { lista.SaveToWriter(w); });
  const QByteArray rand = Written([](TWriter& w) {
    w.WriteInteger(12);
    w.WriteInteger(240);
  });
  ASSERT_EQ(b.count(rand), 1);
  b.replace(rand, Written([](TWriter& w) {
              w.WriteInteger(-7);
              w.WriteInteger(1234567);
            }));
  TCorectiiDomeniu corectii;
  auto citita = ReadFrom(b, [](TReader& r) {
    EXPECT_EQ(r.ReadInteger(), TMetodaCalculSporProcentLista::kTag);
    return TMetodaCalculSpor::CitesteVarianta(TMetodaCalculSporProcentLista::kTag, r);
  });
  auto* l = dynamic_cast<TMetodaCalculSporProcentLista*>(citita.get());
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->GetDeLa(0), 0);
  EXPECT_EQ(l->GetPinaLa(0), LimitaDeclarata("TMetodaCalculSporProcentLista", "PinaLa").Maxim);
  EXPECT_EQ(l->GetProcent(0), 150000);
  EXPECT_EQ(corectii.Corectii.size(), 2) << corectii.Corectii.join("|").toStdString();

  TFunctieNondidactica f("Ingrijitor", 0);
  f.Pe = 2;
  f.Ore = 8;
  QByteArray bf = Written([&](TWriter& w) { f.SaveToWriter(w); });
  const QByteArray pe = Written([](TWriter& w) {
    w.WriteInteger(8);
    w.WriteInteger(2);
  });
  ASSERT_EQ(bf.count(pe), 1);
  bf.replace(pe, Written([](TWriter& w) {
               w.WriteInteger(8);
               w.WriteInteger(258);
             }));
  auto fc = ReadFrom(bf, [](TReader& r) {
    EXPECT_EQ(r.ReadInteger(), TFunctieNondidactica::kTag);
    return TFunctieNondidactica::CreateFromReader(r);
  });
  EXPECT_EQ(fc->Pe, 2);
  EXPECT_EQ(corectii.Corectii.size(), 3) << corectii.Corectii.join("|").toStdString();
}

}  // namespace limitecampuri

namespace limitecampuri {

// The demo school, as the demo writer makes it for the months and sizes the
// tests and benchmarks use, holds every value inside its range: loaded and
// saved with the ranges checked, nothing is refused or brought into range.
TEST(LimiteCampuri, TheDemoWriterStaysWithinEveryRange) {
  for (const tools::OptiuniDemo& o : {tools::OptiuniDemo{}, tools::OptiuniDemo{40, 1, 2010, 20, true, 300},
                                      tools::OptiuniDemo{13, 12, 2009, 22, false, 60}}) {
    testsupport::TempRoot root;
    QDir().mkpath(root.Native("C:\\Date"));
    tools::ScrieInstitutiaDemo(kFolder, o);
    auto stat = tools::CreeazaInstitutiaDemo(0, o);
    InregistreazaStatele([&](int32_t i) -> IStatDePlata* { return i == 0 ? stat.get() : nullptr; },
                         [&]() -> IStatDePlata* { return stat.get(); });
    CaleDate = kFolder;
    Mesaje m;
    ASSERT_NO_THROW(stat->IncarcaFisierele(kFolder)) << o.NumarAngajati;
    EXPECT_TRUE(stat->ListaAngajati().Corectii.isEmpty()) << stat->ListaAngajati().Corectii.join("|").toStdString();
    EXPECT_FALSE(stat->FisiereDeteriorate.contains(QStringLiteral("salar.bin")));
    EXPECT_FALSE(stat->FisiereDeteriorate.contains(QStringLiteral("lista angajati.bin")));
    EXPECT_NO_THROW(stat->SalveazaFisierele(kFolder)) << o.NumarAngajati << " " << o.An;
    InregistreazaStatele({}, {});
    CaleDate.clear();
  }
}

// A value typed into an employee's field (the statement's columns kept in
// the employee's record) is refused past the field's range before it is
// stored, with the range the place of typing names.
TEST(LimiteCampuri, ATypedEmployeeFieldIsRefusedPastItsRange) {
  const TLimita& zile = LimitaDeclarata("TAngajat", "NrZileFaraPlataIngrijireCopil");
  EXPECT_NO_THROW(VerificaCampulTastat("TAngajat", "NrZileFaraPlataIngrijireCopil", "Pop", kZileMaxim));
  try {
    VerificaCampulTastat("TAngajat", "NrZileFaraPlataIngrijireCopil", "Pop", 1234567);
    ADD_FAILURE() << "1234567 days taken";
  } catch (const EInAfaraLimitelor& e) {
    // The field's own range, carried by the refusal.
    EXPECT_EQ(e.Limita.Ce, zile.Ce);
    EXPECT_EQ(e.Limita.Minim, zile.Minim);
    EXPECT_EQ(e.Limita.Maxim, zile.Maxim);
    EXPECT_EQ(e.Valoare, 1234567);
    EXPECT_EQ(e.Angajat, QStringLiteral("Pop"));
  }
  EXPECT_THROW(VerificaCampulTastat("TAngajat", "UserPco3NrOre", "Pop", -1), EInAfaraLimitelor);
  // A field without a range (a text) is not the table's to refuse.
  EXPECT_NO_THROW(VerificaCampulTastat("TAngajat", "Nume", "Pop", INT32_MAX));
}

}  // namespace limitecampuri
