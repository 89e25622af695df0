// The demo school's data files damaged as an office machine damages them (a
// changed byte, a lowered count, bytes left at the end, values no month can
// hold): each loads what can be trusted and says so, or stops with the
// reader's message; a damaged file's original is kept at the first save.
#include <gtest/gtest.h>

#include <QDir>
#include <climits>

#include "AngajatTestSupport.h"
#include "InstitutieDemoPeDisc.h"
#include "data/Configurare.h"
#include "data/LimiteCampuri.h"
#include "data/Vechime.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

using namespace data;
using namespace monthtest;

namespace {

const AnsiString kFolder = datatest::TInstitutieDemoPeDisc::kFolder;

class Demo : public datatest::TInstitutieDemoPeDisc {
 public:
  bool Exista(const char* nume) const { return QFile::exists(root.Native(Cale(nume))); }
};

// Where the first values of "luna curenta.bin" stand (offsets of their tags).
struct PozitiiLuna {
  qint64 primaZiLucrata = 0, zileLucratoare = 0, luna = 0, an = 0;
};

PozitiiLuna GasestePozitiile(const QByteArray& bytes) {
  return ReadFrom(bytes, [](TReader& r) {
    PozitiiLuna p;
    r.ReadInteger();  // version
    r.ReadInteger();  // the list's 0
    const int32_t n = r.ReadInteger();
    r.ReadString();
    p.primaZiLucrata = r.Position();
    r.ReadInteger();
    for (int32_t i = 1; i <= n; ++i) {
      r.ReadString();
      r.ReadInteger();
    }
    p.zileLucratoare = r.Position();
    r.ReadInteger();
    p.luna = r.Position();
    r.ReadInteger();
    p.an = r.Position();
    return p;
  });
}

// The bytes with the typed integer at the offset replaced by another value.
QByteArray CuIntregul(const QByteArray& bytes, qint64 la, int32_t valoare) {
  const int lungime = bytes[la] == vaInt8 ? 2 : bytes[la] == vaInt16 ? 3 : 5;
  const QByteArray nou = Written([&](TWriter& w) { w.WriteInteger(valoare); });
  return bytes.left(la) + nou + bytes.mid(la + lungime);
}

const char* const kCorupt = "Fisierul LUNA CURENTA este corupt. Nu pot continua!";

}  // namespace

TEST(FisiereDeteriorate, TheDemoFilesLoadWithoutAWord) {
  Demo d;
  Mesaje m;
  d.stat->IncarcaFisierele(kFolder);
  EXPECT_TRUE(m.shown.isEmpty()) << m.shown.join("|").toStdString();
  EXPECT_TRUE(d.stat->FisiereDeteriorate.isEmpty());
  EXPECT_EQ(d.stat->ListaAngajati().NumarAngajati(), 12);
}

// The month's own figures that no month holds stop the load with the damage
// message; the statement keeps what it held.
TEST(FisiereDeteriorate, AMonthValueOutOfItsRangeStopsTheLoad) {
  struct Caz {
    const char* ce;
    qint64 PozitiiLuna::*unde;
    int32_t valoare;
    bool seCiteste;
    // Read, with the days the month no longer holds brought to it and named.
    const char* mesaj = nullptr;
  };
  const Caz cazuri[] = {
      {"luna 13", &PozitiiLuna::luna, 13, false},
      {"luna 0", &PozitiiLuna::luna, 0, false},
      {"luna 12", &PozitiiLuna::luna, 12, true},
      {"anul 0", &PozitiiLuna::an, 0, false},
      {"anul 99999", &PozitiiLuna::an, 99999, false},
      {"anul 2011", &PozitiiLuna::an, 2011, true},
      {"zile lucratoare -1", &PozitiiLuna::zileLucratoare, -1, false},
      {"zile lucratoare 0", &PozitiiLuna::zileLucratoare, 0, false},
      {"zile lucratoare 1", &PozitiiLuna::zileLucratoare, 1, true, "Timp lucrat, "},
      {"zile lucratoare 32", &PozitiiLuna::zileLucratoare, 32, false},
      {"zile lucratoare 23", &PozitiiLuna::zileLucratoare, 23, true},
      {"zile lucrate 0", &PozitiiLuna::primaZiLucrata, 0, true},
  };
  Demo d;
  const QByteArray original = d.Fisier("luna curenta.bin");
  const PozitiiLuna p = GasestePozitiile(original);
  for (const Caz& c : cazuri) {
    d.Scrie("luna curenta.bin", CuIntregul(original, p.*c.unde, c.valoare));
    Mesaje m;
    if (c.seCiteste) {
      EXPECT_NO_THROW(d.stat->IncarcaFisierele(kFolder)) << c.ce;
      if (c.mesaj) {
        ASSERT_EQ(m.shown.size(), 1) << c.ce;
        EXPECT_TRUE(m.shown[0].contains(QString::fromUtf8(c.mesaj))) << c.ce << ": " << m.shown[0].toStdString();
      } else {
        EXPECT_TRUE(m.shown.isEmpty()) << c.ce << ": " << m.shown.join("|").toStdString();
      }
      continue;
    }
    try {
      d.stat->IncarcaFisierele(kFolder);
      ADD_FAILURE() << c.ce << " was loaded";
    } catch (const platform::EReadError& e) {
      // Named with its file.
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Fisierul \"C:\\Date\\luna curenta.bin\" este deteriorat: ") +
                                         QString::fromLatin1(kInAfaraLimitelor)))
          << c.ce << ": " << e.Message().toStdString();
    }
    // Then the file is named with its path and the way back told.
    ASSERT_EQ(m.shown.size(), 2) << c.ce;
    EXPECT_EQ(m.shown[0], kCorupt) << c.ce;
    EXPECT_TRUE(m.shown[1].contains(d.Cale("luna curenta.bin"))) << m.shown[1].toStdString();
  }
  // A count of days worked past its range is brought into it, above to the
  // month's working days, and said (see LimiteFisiereTest): the institution
  // still opens.
  for (const int32_t zile : {INT32_MAX, -3}) {
    d.Scrie("luna curenta.bin", CuIntregul(original, p.primaZiLucrata, zile));
    Mesaje m;
    EXPECT_NO_THROW(d.stat->IncarcaFisierele(kFolder)) << zile;
    ASSERT_EQ(m.shown.size(), 1) << zile;
    const int32_t lucratoare = d.stat->DateLunaCurenta().ZileLucratoare();
    EXPECT_TRUE(m.shown[0].contains(QStringLiteral("%1 (devine %2)").arg(zile).arg(zile < 0 ? 0 : lucratoare)))
        << m.shown[0].toStdString();
  }
}

// The column text that ended the program at the first rebuild: its group is
// not a number. The list is found damaged at loading. Without a column list
// to recover from ("C:\TheFile.txt") the month is refused with its message
// and nothing is saved over the file; with one, the second part is
// recovered with its message and the original is kept at the first save.
TEST(FisiereDeteriorate, AColumnTextWithoutAGroupNumberIsRecoveredOrRefusedAtLoading) {
  Demo d;
  d.stat->IncarcaFisierele(kFolder);
  QByteArray luna = d.Fisier("luna curenta.bin");
  const qsizetype la = luna.indexOf("Codul Numeric Personal|452|0");
  ASSERT_GE(la, 0);
  luna.replace(la, 28, "Codul Numeric Personal|452|x");
  d.Scrie("luna curenta.bin", luna);
  const size_t coloane = d.stat->DateLunaCurenta().Coloane.size();
  for (const QByteArray& fisierColoane : {QByteArray(), QByteArray("")}) {
    if (!fisierColoane.isNull()) d.root.WriteFile(QStringLiteral("C:\\TheFile.txt"), fisierColoane);
    Mesaje m;
    try {
      d.stat->IncarcaFisierele(kFolder);
      ADD_FAILURE() << "a month without columns was loaded";
    } catch (const platform::EReadError& e) {
      EXPECT_TRUE(e.Message().startsWith("Fisierul LUNA CURENTA (\"luna curenta.bin\") este deteriorat:"))
          << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(fisierColoane.isNull() ? "nu exista" : "este gol")) << e.Message().toStdString();
    }
    EXPECT_EQ(m.shown.size(), 1) << m.shown.join("|").toStdString();
    // The statement keeps what it held and its save leaves the file as it was.
    EXPECT_EQ(d.stat->DateLunaCurenta().Coloane.size(), coloane);
    EXPECT_EQ(d.Fisier("luna curenta.bin"), luna);
  }
  d.root.WriteFile(QStringLiteral("C:\\TheFile.txt"), "Salar|1000|1\r\nTotal|1155|1\r\n");
  Mesaje m;
  d.stat->IncarcaFisierele(kFolder);
  ASSERT_EQ(m.shown.size(), 1) << m.shown.join("|").toStdString();
  EXPECT_TRUE(m.shown[0].startsWith("Fisierul LUNA CURENTA este corupt dar a fost recuperat partial."));
  EXPECT_EQ(d.stat->FisiereDeteriorate, QStringList{"luna curenta.bin"});
  EXPECT_EQ(d.stat->DateLunaCurenta().Coloane, (std::vector<AnsiString>{"Salar|1000|1", "Total|1155|1"}));
  d.stat->SalveazaFisierele(kFolder);
  EXPECT_EQ(d.Fisier("luna curenta.bin.corupt"), luna);
}

// One byte of "lista angajati.bin" lowered the count from 12 to 5: the five
// employees read stay, the message says so, and the first save keeps the
// original, where the other seven still are.
TEST(FisiereDeteriorate, ALoweredEmployeeCountKeepsTheEmployeesReadAndTheOriginal) {
  Demo d;
  QByteArray lista = d.Fisier("lista angajati.bin");
  ASSERT_EQ(lista.left(4), QByteArray("\x02\x00\x02\x0c", 4));
  lista[3] = 5;
  d.Scrie("lista angajati.bin", lista);
  Mesaje m;
  d.stat->IncarcaFisierele(kFolder);
  EXPECT_EQ(d.stat->ListaAngajati().NumarAngajati(), 5);
  ASSERT_EQ(m.shown.size(), 1);
  EXPECT_TRUE(m.shown[0].startsWith("Fisierul LISTA ANGAJATI este deteriorat: dupa cele 5 inregistrari anuntate raman"))
      << m.shown[0].toStdString();
  EXPECT_TRUE(m.shown[0].contains("Au fost incarcati doar primii 5 angajati")) << m.shown[0].toStdString();
  EXPECT_EQ(d.stat->FisiereDeteriorate, QStringList{"lista angajati.bin"});
  EXPECT_FALSE(d.Exista("lista angajati.bin.corupt"));
  d.stat->SalveazaFisierele(kFolder);
  EXPECT_EQ(d.Fisier("lista angajati.bin.corupt"), lista);
  // What was saved is whole: five employees. The month's entries of the
  // seven left out now name no employee: said once, the month kept aside.
  {
    Mesaje dupa;
    d.stat->IncarcaFisierele(kFolder);
    EXPECT_EQ(d.stat->ListaAngajati().NumarAngajati(), 5);
    ASSERT_EQ(dupa.shown.size(), 1) << dupa.shown.join("|").toStdString();
    EXPECT_TRUE(dupa.shown[0].contains("nu corespund niciunui angajat")) << dupa.shown[0].toStdString();
    EXPECT_EQ(d.stat->FisiereDeteriorate, QStringList{"luna curenta.bin"});
    d.stat->SalveazaFisierele(kFolder);
  }
  Mesaje apoi;
  d.stat->IncarcaFisierele(kFolder);
  EXPECT_EQ(d.stat->ListaAngajati().NumarAngajati(), 5);
  EXPECT_TRUE(apoi.shown.isEmpty()) << apoi.shown.join("|").toStdString();
  EXPECT_TRUE(d.stat->FisiereDeteriorate.isEmpty());
}

// A damaged name in the month's days-worked list: the entry is set aside and
// named, and the employee it belonged to gets by default what the month
// leaves after his other days, said in the message: his 5 days of rest leave
// stay, through the save and the next load.
TEST(FisiereDeteriorate, ADamagedNameInTheDaysWorkedListKeepsTheEmployeesOtherDays) {
  Demo d;
  QByteArray luna = d.Fisier("luna curenta.bin");
  // The days-worked list comes first in the file.
  const qsizetype la = luna.indexOf("Georgescu");
  ASSERT_GT(la, 0);
  luna[la] = 'X';
  d.Scrie("luna curenta.bin", luna);
  {
    Mesaje m;
    d.stat->IncarcaFisierele(kFolder);
    TLunaCurentaDB& l = d.stat->DateLunaCurenta();
    const int32_t w = l.ZileLucratoare();
    ASSERT_EQ(m.shown.size(), 1) << m.shown.join("|").toStdString();
    EXPECT_TRUE(m.shown[0].contains("Xeorgescu")) << m.shown[0].toStdString();
    EXPECT_TRUE(m.shown[0].contains(QString::fromUtf8("angajatul Georgescu nu are o valoare în lista \"Timp lucrat\" şi "
                                                      "primeşte implicit %1 din cele %2 zile lucrătoare")
                                        .arg(w - 5)
                                        .arg(w)))
        << m.shown[0].toStdString();
    EXPECT_EQ(l.ZileOdihna->GetValoare("Georgescu"), 5);
    EXPECT_EQ(l.TimpLucrat->GetValoare("Georgescu"), w - 5);
    d.stat->SalveazaFisierele(kFolder);
  }
  Mesaje apoi;
  d.stat->IncarcaFisierele(kFolder);
  EXPECT_TRUE(apoi.shown.isEmpty()) << apoi.shown.join("|").toStdString();
  TLunaCurentaDB& l = d.stat->DateLunaCurenta();
  EXPECT_EQ(l.ZileOdihna->GetValoare("Georgescu"), 5);
  EXPECT_EQ(l.TimpLucrat->GetValoare("Georgescu"), l.ZileLucratoare() - 5);
}

// Bytes left after the last value of each file: what was read stays, the
// file counts as damaged and its original is kept at the first save.
TEST(FisiereDeteriorate, BytesLeftAfterTheLastValueMakeTheFileDamaged) {
  struct Caz {
    const char* fisier;
    const char* inceputMesaj;
  };
  const Caz cazuri[] = {
      {"salar.bin", "Fisierul SALAR este deteriorat: dupa lista functiilor raman 2 octeti necititi."},
      {"lista angajati.bin",
       "Fisierul LISTA ANGAJATI este deteriorat: dupa cele 12 inregistrari anuntate raman 2 "
       "octeti necititi"},
      {"luna curenta.bin", "Fisierul LUNA CURENTA este deteriorat: dupa ultima valoare raman 2 octeti necititi."},
  };
  for (const Caz& c : cazuri) {
    Demo d;
    const QByteArray lung = d.Fisier(c.fisier) + QByteArray("\x02\x07", 2);
    d.Scrie(c.fisier, lung);
    Mesaje m;
    d.stat->IncarcaFisierele(kFolder);
    ASSERT_EQ(m.shown.size(), 1) << c.fisier;
    EXPECT_TRUE(m.shown[0].startsWith(c.inceputMesaj)) << m.shown[0].toStdString();
    EXPECT_EQ(d.stat->FisiereDeteriorate, QStringList{c.fisier});
    EXPECT_EQ(d.stat->ListaAngajati().NumarAngajati(), 12) << c.fisier;
    EXPECT_EQ(d.stat->DateLunaCurenta().Luna(), 10) << c.fisier;
    d.stat->SalveazaFisierele(kFolder);
    EXPECT_EQ(d.Fisier(QByteArray(QByteArray(c.fisier) + ".corupt").constData()), lung) << c.fisier;
    EXPECT_EQ(d.Fisier(c.fisier), lung.chopped(2)) << c.fisier;
  }
}

// A seniority value that no calculation can use is damage of that field
// alone: it is brought to the nearest end of its range and reported with its
// employee, who is kept, and the employees after it load too. The list counts
// as damaged, so that its first save keeps the original aside.
TEST(FisiereDeteriorate, SeniorityOutOfItsRangeIsClampedAndTheEmployeesAfterItLoad) {
  struct Caz {
    const char* ce;
    std::function<void(TCalculVechime&)> strica;
    std::function<bool(const TCalculVechime&)> adusa;
  };
  const Caz cazuri[] = {
      {"luna de referinta 13", [](TCalculVechime& v) { v.SetLunaReferinta(13); },
       [](const TCalculVechime& v) { return v.LunaReferinta() == 12; }},
      {"anul de referinta 0", [](TCalculVechime& v) { v.SetAnulReferinta(0); },
       [](const TCalculVechime& v) { return v.AnulReferinta() == 1900; }},
      {"anul de referinta 99999", [](TCalculVechime& v) { v.SetAnulReferinta(99999); },
       [](const TCalculVechime& v) { return v.AnulReferinta() == 9999; }},
      {"procent -5", [](TCalculVechime& v) { v.SetProcent(0, -5); },
       [](const TCalculVechime& v) { return v.GetProcent(0) == 0; }},
      {"procent de crestere 2147483647", [](TCalculVechime& v) { v.SetProcentCrestere(INT32_MAX); },
       [](const TCalculVechime& v) { return v.ProcentCrestere() < INT32_MAX; }},
      {"corectie 2147483647", [](TCalculVechime& v) { v.CorectieTotala = INT32_MAX; },
       [](const TCalculVechime& v) {
         return v.CorectieTotala == LimitaDeclarata("TCalculVechime", "CorectieTotala").Maxim;
       }},
      {"corectie in invatamant -2147483648", [](TCalculVechime& v) { v.CorectieInvatamant = INT32_MIN; },
       [](const TCalculVechime& v) {
         return v.CorectieInvatamant == LimitaDeclarata("TCalculVechime", "CorectieInvatamant").Minim;
       }},
      {"corectie la catedra 12001", [](TCalculVechime& v) { v.CorectieCatedra = 12001; },
       [](const TCalculVechime& v) {
         return v.CorectieCatedra == LimitaDeclarata("TCalculVechime", "CorectieCatedra").Maxim;
       }},
      {"perioada negativa", [](TCalculVechime& v) { v.SetCifrePerioada(0, TCalculVechime::AnSfarsit, -3000000); },
       [](const TCalculVechime& v) { return v.Perioada(0) == 0; }},
  };
  Demo d;
  d.stat->IncarcaFisierele(kFolder);
  const TListaAngajati& demo = d.stat->ListaAngajati();
  for (const Caz& c : cazuri) {
    TListaAngajati trei;
    for (int i = 0; i < 3; ++i) trei.Add(demo.GetAngajat(i)->Cloneaza(demo.GetAngajat(i)->Inregistrare()->GetNume1()));
    ASSERT_GT(trei.GetAngajat(1)->Vechime()->NumarPerioade(), 0);
    c.strica(*trei.GetAngajat(1)->Vechime());
    const QByteArray b = Written([&](TWriter& w) { trei.SaveToWriter(w); });
    Mesaje m;
    auto citita = ReadFrom(b, [](TReader& r) { return TListaAngajati::CreateFromReader(r, 0); });
    ASSERT_EQ(citita->NumarAngajati(), 3) << c.ce;
    EXPECT_TRUE(c.adusa(*citita->GetAngajat(1)->Vechime())) << c.ce;
    EXPECT_EQ(citita->GetAngajat(2)->Inregistrare()->GetNume1(), trei.GetAngajat(2)->Inregistrare()->GetNume1());
    EXPECT_TRUE(citita->Deteriorare.Exista) << c.ce;
    EXPECT_EQ(citita->Deteriorare.Pozitia, 2) << c.ce;
    EXPECT_TRUE(citita->Deteriorare.Eroare.startsWith(kInAfaraLimitelor)) << citita->Deteriorare.Eroare.toStdString();
    ASSERT_EQ(m.shown.size(), 1) << c.ce;
    EXPECT_TRUE(m.shown[0].contains(QStringLiteral("angajatul 2 din 3"))) << m.shown[0].toStdString();
  }
  // Read alone, outside an employee list, the value still stops the reading.
  TCalculVechime v(0);
  v.SetAnulReferinta(0);
  const QByteArray b = Written([&](TWriter& w) { v.SaveToWriter(w); });
  EXPECT_THROW(ReadFrom(b, [](TReader& r) { return TCalculVechime::CreateFromReader(r, 0); }), platform::EReadError);
}

// The demo's employee list with one employee's seniority year out of range,
// loaded and saved: every employee loads and is saved, the original is kept.
TEST(FisiereDeteriorate, ASeniorityYearOutOfRangeLosesNoEmployeeAtTheSave) {
  Demo d;
  d.stat->IncarcaFisierele(kFolder);
  TListaAngajati& lista = d.stat->ListaAngajati();
  ASSERT_EQ(lista.NumarAngajati(), 12);
  lista.GetAngajat(0)->Vechime()->SetAnulReferinta(0);
  const QByteArray stricat = Written([&](TWriter& w) { lista.SaveToWriter(w); });
  d.Scrie("lista angajati.bin", stricat);
  Mesaje m;
  d.stat->IncarcaFisierele(kFolder);
  EXPECT_EQ(d.stat->ListaAngajati().NumarAngajati(), 12);
  EXPECT_EQ(d.stat->FisiereDeteriorate, QStringList{"lista angajati.bin"});
  EXPECT_EQ(m.shown.size(), 1);
  d.stat->SalveazaFisierele(kFolder);
  EXPECT_EQ(d.Fisier("lista angajati.bin.corupt"), stricat);
  TDateStatDePlata inapoi(0);
  inapoi.IncarcaFisierele(kFolder);
  EXPECT_EQ(inapoi.ListaAngajati().NumarAngajati(), 12);
}

// Values set by hand (not read) that are far outside their range give
// results held within 32 bits instead of overflowing.
TEST(FisiereDeteriorate, SeniorityResultsOfExtremeValuesStayWithinRange) {
  StatDeTest s;  // April 2008
  struct Caz {
    const char* ce;
    std::function<void(TCalculVechime&)> seteaza;
    int32_t asteptat;
  };
  const Caz cazuri[] = {
      {"anul de referinta minim",
       [](TCalculVechime& v) {
         v.SetAnulReferinta(INT32_MIN);
         v.SetProcentCrestere(100);
       },
       INT32_MAX},
      {"anul de referinta maxim",
       [](TCalculVechime& v) {
         v.SetAnulReferinta(INT32_MAX);
         v.SetProcentCrestere(100);
       },
       INT32_MIN},
      {"crestere maxima",
       [](TCalculVechime& v) {
         v.SetAnulReferinta(1990);
         v.SetProcentCrestere(INT32_MAX);
       },
       INT32_MAX},
      {"corectie si crestere",
       [](TCalculVechime& v) {
         v.CorectieTotala = INT32_MAX;
         v.CorectieInvatamant = INT32_MAX;
         v.CorectieCatedra = INT32_MAX;
         v.SetAnulReferinta(2000);
         v.SetProcentCrestere(100);
       },
       INT32_MAX},
  };
  for (const Caz& c : cazuri) {
    TCalculVechime v(0);
    c.seteaza(v);
    EXPECT_EQ(v.VechimeTotala(), c.asteptat) << c.ce;
    EXPECT_EQ(v.VechimeInInvatamant(), c.asteptat) << c.ce;
    EXPECT_EQ(v.VechimeLaCatedra(), c.asteptat) << c.ce;
  }
}

// A damaged "salar.bin" is reported naming the file; the statement keeps
// what it held.
TEST(FisiereDeteriorate, ADamagedSalaryFileIsNamedInItsError) {
  Demo d;
  d.stat->IncarcaFisierele(kFolder);
  const QByteArray salar = d.Fisier("salar.bin");
  for (const qsizetype lungime : {qsizetype(0), qsizetype(7), salar.size() / 2, salar.size() - 1}) {
    d.Scrie("salar.bin", salar.left(lungime));
    try {
      d.stat->IncarcaFisierele(kFolder);
      ADD_FAILURE() << lungime << " bytes were loaded";
    } catch (const platform::Exception& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Fisierul \"C:\\Date\\salar.bin\" este deteriorat: ")))
          << e.Message().toStdString();
    }
    EXPECT_EQ(d.stat->ListaAngajati().NumarAngajati(), 12);
  }
}
