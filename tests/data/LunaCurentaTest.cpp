#include <gtest/gtest.h>

#include <QDir>

#include "AngajatTestSupport.h"
#include "data/Configurare.h"
#include "data/Sporuri.h"
#include "platform/MessageSink.h"
#include "tests/support/TestSupport.h"

namespace luna_curenta_test {

using namespace data;
using namespace monthtest;

namespace {

QByteArray Scrie(const TLunaCurentaDB& l) {
  return Written([&](TWriter& w) { l.SaveToWriter(w); });
}

std::unique_ptr<TLunaCurentaDB> Citeste(const QByteArray& b) {
  return ReadFrom(b, [](TReader& r) { return TLunaCurentaDB::CreateFromReader(r, 0); });
}

std::vector<AnsiString> Coloane() {
  std::vector<AnsiString> c;
  for (int g : {300,  400,  500,  800,  900,  1000, 1080, 1090, 1100, 1110, 1120, 1130, 1140, 1150, 1190, 1200,
                1210, 1220, 1230, 1240, 1250, 1260, 1270, 1300, 1310, 1320, 1330, 1331, 1332, 1333, 1334, 1350,
                1360, 1370, 1380, 1390, 1400, 1410, 1420, 1430, 1470, 1480, 1490, 1530, 1550, 1560})
    c.push_back((g == 1150 ? AnsiString("TOTAL") : "C?" + std::to_string(g)) + "|" + std::to_string(g) + "|" +
                (g == 1270 ? "4" : "1"));
  return c;
}

// A month file of an older version, every item the version holds.
QByteArray LunaVeche(int v, int ore = 3) {
  return Written([&](TWriter& w) {
    auto lista = [&](int valoare) {
      TNumarOre o;
      o.Adauga("Popescu", valoare);
      o.SaveToWriter(w);
    };
    w.WriteInteger(v);
    lista(20);
    w.WriteInteger(21);
    w.WriteInteger(4);
    w.WriteInteger(2008);
    if (v >= 1) TConcediiMedicaleDB(0).SaveToWriter(w);
    if (v >= 2) lista(ore);
    if (v >= 3) lista(1), lista(2);
    if (v >= 4) lista(3), lista(4);
    if (v >= 5) {
      w.WriteInteger(1);
      TRetinereLista r("Sindicat");
      r.Adauga("Popescu", 10);
      r.SaveToWriter(w);
    }
    if (v >= 6) lista(5);
    if (v >= 7) lista(6);
    if (v >= 8) lista(7);
    if (v >= 9)
      for (int i = 0; i < 6; ++i) w.WriteBoolean(i == 1);
    if (v >= 10)
      for (int i = 0; i < 6; ++i) TRetinereLista("Speciala" + std::to_string(i)).SaveToWriter(w);
    if (v >= 11) w.WriteBoolean(true);
    if (v >= 12) w.WriteInteger(12);
    if (v >= 14) lista(14);
    if (v >= 15) lista(15), lista(15);
    if (v >= 16) lista(16), lista(16);
    if (v >= 17) lista(17);
    if (v >= 18) lista(18);
    if (v >= 21) {
      lista(21);
      for (int i = 0; i < 7; ++i) w.WriteBoolean(false);
    }
    if (v >= 22) {
      w.WriteInteger(0);
      w.WriteInteger(0);
    }
    if (v >= 23) {
      const auto c = Coloane();
      w.WriteInteger(static_cast<int>(c.size()));
      for (const auto& l : c) w.WriteString(l);
    }
    if (v >= 24) w.WriteString("ziua 3, luna 3: Test\r\n");
    if (v >= 25) w.WriteInteger(4), w.WriteInteger(2008), w.WriteString("a|b|1|2\r\n");
    if (v >= 27) w.WriteInteger(700);
    if (v >= 28)
      for (int i = 0; i < 6; ++i) w.WriteBoolean(false);
    if (v >= 29) w.WriteInteger(1), w.WriteInteger(1);
    if (v >= 32) {
      for (int i = 0; i < 3; ++i) w.WriteDate(39000 + i);
      w.WriteString("t");
    }
    if (v >= 40) w.WriteInteger(40);
    // Days lists: values a month can hold.
    if (v >= 46) lista(16);
    if (v >= 48) w.WriteBoolean(true), w.WriteBoolean(true);
    if (v >= 51) lista(21);
    if (v >= 62) w.WriteBoolean(false);
  });
}

}  // namespace

TEST(ListeLunare, SectionLayout) {
  StatDeTest s;
  TNumarOre l;
  EXPECT_EQ(Written([&](TWriter& w) { l.SaveToWriter(w); }), QByteArray("\x02\x00\x02\xff", 4));
  for (const char* n : {"A", "B", "C"}) l.Adauga(n, 1);
  const QByteArray b = Written([&](TWriter& w) { l.SaveToWriter(w); });
  EXPECT_EQ(b.mid(2, 2), QByteArray("\x02\x02", 2));
  TNumarOre back;
  ReadFrom(b, [&](TReader& r) {
    back.CitesteDin(r);
    return 0;
  });
  EXPECT_EQ(back.Numar(), 3);
}

TEST(ListeLunare, AbsentNamesAndLetterCase) {
  StatDeTest s;
  TLunaCurentaDB& luna = s.Luna();
  EXPECT_EQ(luna.TimpLucrat->GetValoare("Nou"), 21);
  EXPECT_EQ(luna.TimpLucrat->Numar(), 1);
  EXPECT_EQ(luna.NumarOre->GetValoare("Nou"), 0);
  EXPECT_EQ(luna.NumarOre->Numar(), 0);
  luna.NumarOre->SetValoare("Ţuţu", 5);
  EXPECT_EQ(luna.NumarOre->GetValoare(platform::Utf8ToAnsi("ŢUŢU")), 0);  // not the same letters
  luna.NumarOre->SetValoare(platform::Utf8ToAnsi("Ştefan"), 5);
  EXPECT_EQ(luna.NumarOre->GetValoare(platform::Utf8ToAnsi("ştefan")), 5);
  EXPECT_EQ(luna.TimpLucrat->GetValoare("NOU"), 21);
  EXPECT_EQ(luna.TimpLucrat->Numar(), 1);
}

TEST(ListeLunare, DaysWorkedAndMedicalLeaveShareTheMonth) {
  StatDeTest s;
  TLunaCurentaDB& luna = s.Luna();
  auto item = std::make_unique<TConcediiMedicaleItem>();
  item->Nume = "A";
  TConcediiMedicaleItem* cm = luna.ConcediiMedicaleLunii->Adauga(std::move(item));
  // Days worked typed in the list's window: past the month the row keeps
  // its value (0); within it the leave gives way.
  struct Caz {
    int tastat, zile, concediu;
  } cazuri[] = {{20, 20, 1}, {25, 0, 3}, {-5, 0, 3}};
  for (const Caz& c : cazuri) {
    cm->SetNumarZile(0);
    luna.TimpLucrat->SetValoare("A", 0);
    cm->SetNumarZile(3);
    const int v = luna.TimpLucrat->ValideazaValoare("A", "", c.tastat);
    luna.TimpLucrat->SetValoare("A", v);
    EXPECT_EQ(luna.TimpLucrat->GetValoare("A"), c.zile) << c.tastat;
    EXPECT_EQ(cm->NumarZile(), c.concediu) << c.tastat;
  }
  EXPECT_EQ(luna.NumarOre->ValideazaValoare("A", "", 7), 7);
  // Raising the leave takes days worked away first.
  luna.TimpLucrat->SetValoare("A", 18);
  cm->SetNumarZile(0);
  cm->SetNumarZile(5);
  EXPECT_EQ(luna.TimpLucrat->GetValoare("A"), 16);
  // More leave than the month has is refused; the days stay.
  EXPECT_THROW(cm->SetNumarZile(25), EInAfaraLimitelor);
  EXPECT_EQ(luna.TimpLucrat->GetValoare("A"), 16);
  EXPECT_EQ(cm->NumarZile(), 5);
  cm->SetNumarZile(21);
  EXPECT_EQ(luna.TimpLucrat->GetValoare("A"), 0);
  EXPECT_EQ(cm->NumarZile(), 21);
}

// What the programs say while it lives (the window session's messages).
struct MesajeSpuse {
  QStringList texte;
  testsupport::ScopedEnv fereastra{"QUENDEL_HEADLESS", "0"};
  platform::QuestionHandler vechi;
  MesajeSpuse() {
    vechi = platform::SetQuestionHandler([this](const platform::Question& q) {
      texte << q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
  }
  ~MesajeSpuse() { platform::SetQuestionHandler(vechi); }
};

// Days worked typed that cut the medical leave say so, naming the employee,
// the days before and after and the month's working days; child-care days
// beside the leave are refused past what it leaves them (the leave is not
// cut for them); the days paid from the salary fund are a part of the leave
// and cut nothing; more leave than the month has is refused, saying why.
TEST(ListeLunare, AMedicalLeaveIsNeverCutWithoutAWord) {
  StatDeTest s;
  TLunaCurentaDB& luna = s.Luna();
  ASSERT_EQ(luna.ZileLucratoare(), 21);
  auto item = std::make_unique<TConcediiMedicaleItem>();
  item->Nume = "A";
  TConcediiMedicaleItem* cm = luna.ConcediiMedicaleLunii->Adauga(std::move(item));
  struct Caz {
    const char* ce;
    TBasicList* lista;
    int tastat;
    int concediu;   // the leave's days after
    int valoare;    // the list's value after
    QString mesaj;  // empty: nothing said; for a refusal, its message
    bool refuzat = false;
  };
  const QString redus = QStringLiteral(
      "Concediul medical al angajatului A a fost redus de la 5 la %1 zile: împreună cu "
      "cele %2 zile trecute acum nu poate depăşi cele 21 zile lucrătoare ale lunii.");
  const Caz cazuri[] = {
      {"days worked within the month", luna.TimpLucrat.get(), 16, 5, 16, {}},
      {"days worked that cut the leave", luna.TimpLucrat.get(), 19, 2, 19, redus.arg(2).arg(19)},
      {"days worked of the whole month", luna.TimpLucrat.get(), 21, 0, 21, redus.arg(0).arg(21)},
      {"child-care days past what the leave leaves", luna.ZileIngrijireCopil.get(), 18, 5, 0,
       QString::fromUtf8("Valoarea 18 nu poate fi trecută în lista \"Zile îngrijire copil\" la angajatul A: luna lasă "
                         "numai valori între 0 şi 16 (luna are 21 zile lucrătoare, din care angajatul mai are: "
                         "Concedii medicale 5). A rămas valoarea anterioară."),
       true},
      {"child-care days beside the leave", luna.ZileIngrijireCopil.get(), 16, 5, 16, {}},
      {"days paid from the salary fund", luna.ZileConcediuFondSalarii.get(), 4, 5, 4, {}},
  };
  for (const Caz& c : cazuri) {
    cm->SetNumarZile(0);
    luna.TimpLucrat->SetValoare("A", 0);
    luna.ZileIngrijireCopil->SetValoare("A", 0);
    cm->SetNumarZile(5);
    MesajeSpuse m;
    if (c.refuzat) {
      try {
        c.lista->SetValoare("A", c.tastat);
        ADD_FAILURE() << c.ce << ": taken";
      } catch (const EInAfaraLimitelor& e) {
        EXPECT_EQ(e.Message(), c.mesaj) << c.ce;
      }
      EXPECT_TRUE(m.texte.isEmpty()) << c.ce;
    } else {
      c.lista->SetValoare("A", c.tastat);
      EXPECT_EQ(m.texte, c.mesaj.isEmpty() ? QStringList() : QStringList{c.mesaj}) << c.ce;
    }
    EXPECT_EQ(cm->NumarZile(), c.concediu) << c.ce;
    EXPECT_EQ(c.lista->GetValoare("A"), c.valoare) << c.ce;
  }
  // Checked in the list's window, the row says it at once; taken after, nothing more.
  cm->SetNumarZile(0);
  luna.TimpLucrat->SetValoare("A", 0);
  cm->SetNumarZile(5);
  {
    MesajeSpuse m;
    const int v = luna.TimpLucrat->ValideazaValoare("A", "", 20);
    luna.TimpLucrat->SetValoare("A", v);
    EXPECT_EQ(m.texte, QStringList{redus.arg(1).arg(20)});
  }
  // More days of leave than the month has: refused, the leave keeps its days.
  {
    MesajeSpuse m;
    try {
      cm->SetNumarZile(25);
      ADD_FAILURE() << "25 days of leave taken";
    } catch (const EInAfaraLimitelor& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8("Valoarea 25 nu poate fi trecută în lista \"Concedii medicale\" la "
                                               "angajatul A: luna lasă numai valori între 0 şi 21 (luna are 21 zile "
                                               "lucrătoare). A rămas valoarea anterioară."));
    }
    EXPECT_EQ(cm->NumarZile(), 1);
    EXPECT_TRUE(m.texte.isEmpty());
  }
}

// A month file read back brings days worked and leave that together pass
// the month to what it leaves, in the order days worked, medical leave,
// child care, each change noted for the loader to name; nothing else of the
// file changes, and a month within its days reads back byte for byte.
TEST(ListeLunare, ReadingAMonthBringsItsDaysToWhatTheMonthLeaves) {
  StatDeTest s;
  TLunaCurentaDB& l = s.Luna();
  l.TimpLucrat->Adauga("A", 20);
  l.ZileIngrijireCopil->Adauga("A", 4);
  // Stored as an older month or another program left it (no name yet: no
  // balancing against the days worked).
  auto item = std::make_unique<TConcediiMedicaleItem>();
  item->SetNumarZile(7);
  item->Nume = "A";
  l.ConcediiMedicaleLunii->Adauga(std::move(item));
  l.Coloane = Coloane();
  const QByteArray b = Scrie(l);
  MesajeSpuse m;
  auto back = Citeste(b);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->TimpLucrat->GetValoare("A"), 20);
  EXPECT_EQ(back->ConcediiMedicaleLunii->ItemDupaNume("A")->NumarZile(), 1);
  EXPECT_EQ(back->ZileIngrijireCopil->GetValoare("A"), 0);
  EXPECT_EQ(back->Corectii(),
            (QStringList{QString::fromUtf8("Concedii medicale, A: 7 (devine 1), cât lasă luna: 21 zile lucrătoare, din "
                                           "care 20 în listele dinaintea acesteia"),
                         QString::fromUtf8("Zile îngrijire copil, A: 4 (devine 0), cât lasă luna: 21 zile lucrătoare, "
                                           "din care 21 în listele dinaintea acesteia")}));
  EXPECT_TRUE(back->Deteriorat());
  // Said by the loader, which names the file; nothing here.
  EXPECT_TRUE(m.texte.isEmpty()) << m.texte.join(QLatin1Char('|')).toStdString();
  // Within the month's days it reads back byte for byte.
  const QByteArray dupa = Scrie(*back);
  auto inca = Citeste(dupa);
  ASSERT_TRUE(inca);
  EXPECT_TRUE(inca->Corectii().isEmpty());
  EXPECT_EQ(Scrie(*inca), dupa);
}

TEST(ListeLunare, SynchroniseWithTheEmployees) {
  StatDeTest s;
  MesajeSpuse m;
  for (const char* n : {"Ana", "Dan"}) {
    auto a = TAngajat::Create(0);
    a->Inregistrare()->SetNume1(n);
    s.Angajati().Add(std::move(a));
  }
  TLunaCurentaDB& luna = s.Luna();
  luna.TimpLucrat->Adauga("Plecat", 10);
  luna.TimpLucrat->Adauga("dan", 23);
  luna.NumarOre->Adauga("Plecat", 10);
  luna.NumarOre->Adauga("Dan", 300);
  luna.TimpLucrat->Sincronizeaza();
  luna.NumarOre->Sincronizeaza();
  ASSERT_EQ(luna.TimpLucrat->Numar(), 2);
  EXPECT_EQ(luna.TimpLucrat->Nume(0), "Ana");
  EXPECT_EQ(luna.TimpLucrat->Valoare(0), 21);
  EXPECT_EQ(luna.TimpLucrat->Valoare(1), 21);
  ASSERT_EQ(luna.NumarOre->Numar(), 1);
  EXPECT_EQ(luna.NumarOre->Valoare(0), 300);
  // The stored 23 days cut to the month's 21 are said; the hours list has no cap.
  EXPECT_EQ(m.texte, QStringList{QStringLiteral("În lista \"Timp lucrat\" valorile mai mari decât cele 21 zile "
                                                "lucrătoare ale lunii au fost reduse la 21: dan (23).")});
}

TEST(LunaCurenta, WrittenReadAndWrittenAgainIsIdentical) {
  StatDeTest s;
  TLunaCurentaDB& l = s.Luna();
  l.TimpLucrat->Adauga("A", 20);
  l.Retineri->GetRetinereLista("Sindicat")->SetValoare("A", 1500);
  l.ListaSpeciala(3).SetValoare("A", 9);
  l.Coloane = Coloane();
  l.ActualizeazaIndexGrupe();
  l.MemoreazaRaspuns("t1", "t2", 5, 1);
  l.Data1 = l.Data2 = l.Data3 = 39500.25;
  const QByteArray b = Scrie(l);
  auto back = Citeste(b);
  EXPECT_EQ(Scrie(*back), b);
  EXPECT_EQ(back->Retineri->GetRetinereLista("SINDICAT")->GetValoare("A"), 1500);
  EXPECT_EQ(back->CautaRaspuns("t1", "t2", 5), 1);
  EXPECT_EQ(back->SarbatoriLegale.size(), 7u);
}

// A deduction's list is found by its name in any letter case, and once
// renamed by its new name only: the old one makes a list of its own.
TEST(LunaCurenta, DeductionListsAreFoundByTheirNameAsItStands) {
  StatDeTest s;
  TLunaCurentaDB& l = s.Luna();
  TRetinereLista* sindicat = l.Retineri->GetRetinereLista("Sindicat");
  TRetinereLista* car = l.Retineri->GetRetinereLista("CAR");
  EXPECT_NE(sindicat, car);
  EXPECT_EQ(l.Retineri->GetRetinereLista("sindicat"), sindicat);
  EXPECT_EQ(l.Retineri->GetRetinereLista("car"), car);
  sindicat->NumeLista = "Sindicat nou";
  EXPECT_EQ(l.Retineri->GetRetinereLista("SINDICAT NOU"), sindicat);
  EXPECT_EQ(l.Retineri->NumarListe(), 2);
  TRetinereLista* vechi = l.Retineri->GetRetinereLista("Sindicat");
  EXPECT_NE(vechi, sindicat);
  EXPECT_EQ(vechi->NumeLista, "Sindicat");
  EXPECT_EQ(l.Retineri->NumarListe(), 3);
}

TEST(LunaCurenta, VersionZeroTakesDefaultsAndTheColumnFile) {
  testsupport::TempRoot root;
  StatDeTest s;
  AnsiString text;
  for (const AnsiString& c : Coloane()) text += c + "\r\n";
  root.WriteFile("C:\\numecod.txt", QByteArray::fromStdString(text));
  Mesaje m;
  auto l = Citeste(LunaVeche(0));
  EXPECT_EQ(l->FZileLucratoare, 21);
  EXPECT_EQ(l->TimpLucrat->GetValoare("Popescu"), 20);
  EXPECT_EQ(l->NumarOre->Numar(), 0);
  EXPECT_EQ(l->SarbatoriLegale, TLunaCurentaDB::SarbatoriImplicite());
  EXPECT_EQ(l->SalariulMinim, 1000000);
  EXPECT_EQ(l->VariantaFluturasi, 3);
  EXPECT_EQ(l->IntregV40, 6);
  EXPECT_TRUE(l->AfisezReducere25);
  EXPECT_FALSE(l->RecuperatPartial());
  // The 1270 line split, TOTAL SALAR before TOTAL, the insured-income lines
  // before 1330, the renames, the '?' of old captions, the later columns.
  auto cauta = [&](const std::string& utf8) {
    return std::find(l->Coloane.begin(), l->Coloane.end(), platform::Utf8ToAnsi(utf8)) - l->Coloane.begin();
  };
  const long capat = static_cast<long>(l->Coloane.size());
  EXPECT_EQ(cauta("Alte sporuri permanente|1270|4") + 1, cauta("Alte sporuri |1275|4"));
  EXPECT_EQ(cauta("TOTAL SALAR|1155|0") + 1, cauta("TOTAL SALARII DE BAZĂ|1150|1"));
  EXPECT_EQ(cauta("Total Venit Asigurati|1386|1") + 1, cauta("Ct1330|1330|1"));
  EXPECT_EQ(cauta("Ct1330|1330|1") + 1, cauta("Venit brut fără sume plătite din CAS|1331|0"));
  EXPECT_LT(cauta("Număr curent|300|1"), capat);
  EXPECT_LT(cauta("Ct1260|1260|0"), capat);  // hidden by step 3
  EXPECT_LT(cauta("Diferenţe în şcoală|1310|0"), capat);
  EXPECT_EQ(cauta("Codul Numeric Personal|452|0") + 1, cauta("Funcţia|500|1"));
  EXPECT_EQ(cauta("Ct1130|1130|1") + 1, cauta("Compensare salar|1131|0"));
  EXPECT_EQ(cauta("Compensare salar|1131|0") + 2, cauta("Salar pentru timp lucrat compensat (varianta #2)|1133|0"));
  EXPECT_EQ(cauta("Retineri deduse din impozit|1425|1") - 1, cauta("Ct1420|1420|1"));
  EXPECT_LT(cauta("Sume compensatorii tranzitorii|1308|4"), cauta("Ct1330|1330|1"));
  EXPECT_EQ(cauta("Grupa pentru testare|45000|0"), capat);
  EXPECT_EQ(cauta("Salar conform O.U.G.|1145|0"), capat);
  EXPECT_LT(cauta("Salar conform O.U.G.|1143|4"), capat);
  EXPECT_FALSE(l->GrupaVizibila(1310));
  // Re-read as version 62 nothing changes any more.
  const QByteArray b = Scrie(*l);
  EXPECT_EQ(Scrie(*Citeste(b)), b);
  EXPECT_TRUE(m.shown.isEmpty()) << m.shown.join("|").toStdString();
}

TEST(LunaCurenta, HoursOfOldFilesBecomeHundredths) {
  testsupport::TempRoot root;
  // Without "C:\numecod.txt" the old layouts' second part fails and is
  // recovered from the column list of "C:\TheFile.txt".
  root.WriteFile("C:\\TheFile.txt", "Salar|1000|1\r\n");
  StatDeTest s;
  Mesaje m(2);
  EXPECT_EQ(Citeste(LunaVeche(12))->NumarOre->GetValoare("Popescu"), 300);
  EXPECT_EQ(Citeste(LunaVeche(2))->NumarOre->GetValoare("Popescu"), 300);
}

TEST(LunaCurenta, ColumnOperations) {
  StatDeTest s;
  TLunaCurentaDB& l = s.Luna();
  l.Coloane = {"A|100|1", "B|200|2", "C|300|4", "D|1500"};
  l.ActualizeazaIndexGrupe();
  EXPECT_EQ(l.IndexGrupe.valori, (std::vector<int32_t>{10001, 20002, 30004, 150001}));
  EXPECT_TRUE(l.GrupaActiva(999));
  EXPECT_TRUE(l.GrupaVizibila(999));
  EXPECT_EQ(l.PozitiaGrupei(999), 0);
  EXPECT_FALSE(l.GrupaVizibila(100));
  EXPECT_TRUE(l.GrupaActiva(200));
  // A flag-2 line is no anchor: the new line goes after the last line in range.
  l.AdaugaColoana(250, "N", 0, 200, 290);
  EXPECT_EQ(l.Coloane[2], "N|250|0");
  EXPECT_THROW(l.AdaugaColoana(260, "X", 0, 700, -1), platform::Exception);
  l.AdaugaColoana(110, "M", 0, 100, -1);
  EXPECT_EQ(l.Coloane[1], "M|110|0");
  l.Coloane.push_back("E|300|1");
  const auto inainte = l.Coloane;
  try {
    l.StergeColoana(300);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(),
              "Numarul de coloane trebuie sa fie egal sau mai mic cu o unitate in urma stergerii unei coloane");
  }
  EXPECT_EQ(l.Coloane, inainte);
  l.RedenumesteColoana(300, "Z");
  EXPECT_EQ(l.Coloane.back(), "Z|300|1");
  l.ActualizeazaIndexGrupe();
  l.AscundeGrupa(300);
  EXPECT_EQ(l.Coloane[4], "Z|300|0");
  EXPECT_EQ(l.Coloane.back(), "Z|300|1");
  l.AfiseazaGrupa(300);
  EXPECT_TRUE(l.GrupaVizibila(300));
}

TEST(LunaCurenta, HolidaysAndRememberedAnswers) {
  StatDeTest s;
  TLunaCurentaDB& l = s.Luna();
  EXPECT_TRUE(l.EsteSarbatoareLegala(platform::EncodeDate(2031, 12, 25)));
  // The older lines' Easter ("ziua 16, luna 4: Pasti") gives way to the
  // year's own: Orthodox Easter Monday 2008 was 28 April.
  EXPECT_TRUE(l.EsteSarbatoareLegala(platform::EncodeDate(2008, 4, 28)));
  EXPECT_FALSE(l.EsteSarbatoareLegala(platform::EncodeDate(2008, 4, 16)));
  EXPECT_FALSE(l.EsteSarbatoareLegala(platform::EncodeDate(2008, 4, 17)));
  l.MemoreazaRaspuns("a", "b", 12345678901LL, 2);
  EXPECT_EQ(l.CautaRaspuns("a", "b", 12345678901LL), 2);
  EXPECT_EQ(l.CautaRaspuns("a", "b", 1), -1);
  l.FLuna = 5;
  EXPECT_EQ(l.CautaRaspuns("a", "b", 12345678901LL), -1);
  EXPECT_THROW(l.ListaSpeciala(7), platform::Exception);
}

// A failure in the first part is reported and stops the load.
TEST(LunaCurenta, FirstPartFailureStopsTheLoad) {
  StatDeTest s;
  Mesaje m;
  QByteArray b = LunaVeche(2);
  b.chop(3);
  EXPECT_THROW(Citeste(b), platform::Exception);
  ASSERT_EQ(m.shown.size(), 1);
  EXPECT_EQ(m.shown[0], "Fisierul LUNA CURENTA este corupt. Nu pot continua!");
}

// A failure in the second part is repaired: columns from C:\TheFile.txt,
// default holidays, no answers; and the first save keeps the damaged original.
TEST(LunaCurenta, SecondPartIsRepairedAndTheOriginalKept) {
  testsupport::TempRoot root;
  root.WriteFile("C:\\TheFile.txt", "X|100|1\r\nY|200|1\r\n");
  QDir().mkpath(root.Native("C:\\Date"));
  StatDeTest s;
  TLunaCurentaDB& l = s.Luna();
  l.Coloane = Coloane();
  l.SarbatoriLegale = {"ziua 3, luna 3: Test"};
  l.MemoreazaRaspuns("a", "b", 1, 1);
  l.TimpLucrat->Adauga("A", 20);
  QByteArray b = Scrie(l);
  b.chop(10);
  root.WriteFile("C:\\Date\\luna curenta.bin", b);
  root.WriteFile("C:\\Date\\lista angajati.bin", QByteArray("\x02\x00\x02\x00", 4));
  root.WriteFile("C:\\Date\\salar.bin", Written([&](TWriter& w) {
                   ScrieSalar(w, *s.stat->ListaSporuri(), *s.stat->ListaRetineri(), *s.stat->Configurare(),
                              *s.stat->ListaFunctii());
                 }));
  Mesaje m;
  s.stat->IncarcaFisierele("C:\\Date\\");
  TLunaCurentaDB& r = s.stat->DateLunaCurenta();
  EXPECT_TRUE(r.RecuperatPartial());
  EXPECT_EQ(r.Coloane, (std::vector<AnsiString>{"X|100|1", "Y|200|1"}));
  EXPECT_EQ(r.SarbatoriLegale, TLunaCurentaDB::SarbatoriImplicite());
  EXPECT_TRUE(r.Raspunsuri.empty());
  EXPECT_EQ(r.TimpLucrat->GetValoare("A"), 20);
  ASSERT_EQ(m.shown.size(), 1);
  EXPECT_TRUE(m.shown[0].startsWith("Fisierul LUNA CURENTA este corupt dar a fost recuperat partial."));
  CaleDate = "C:\\Date\\";
  SalveazaLunaCurenta("C:\\Date\\luna curenta.bin");
  EXPECT_EQ(root.ReadFile("C:\\Date\\luna curenta.bin.corupt"), b);
  const QByteArray salvat = root.ReadFile("C:\\Date\\luna curenta.bin");
  EXPECT_NE(salvat, b);
  // Only once: a second save leaves the kept copy alone.
  root.WriteFile("C:\\Date\\luna curenta.bin.corupt", "kept");
  SalveazaLunaCurenta("C:\\Date\\luna curenta.bin");
  EXPECT_EQ(root.ReadFile("C:\\Date\\luna curenta.bin.corupt"), "kept");
  EXPECT_EQ(root.ReadFile("C:\\Date\\TheNewFile.txt"), "X|100|1\r\nY|200|1\r\n");
  CaleDate.clear();
}

TEST(LunaCurenta, SaverRefusalsLeaveTheFiles) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native("C:\\Date"));
  root.WriteFile("C:\\Date\\luna curenta.bin", "old");
  root.WriteFile("C:\\Date\\lista angajati.bin", "old");
  StatDeTest s;
  s.stat->SetCaleDate("C:\\Date\\");
  auto mesaj = [](auto&& f) {
    try {
      f();
    } catch (const platform::Exception& e) {
      return e.Message();
    }
    return QString();
  };
  CaleDate = "C:\\date\\";  // compared exactly
  EXPECT_EQ(mesaj([] { SalveazaLunaCurenta("C:\\Date\\luna curenta.bin"); }), "Nu corespunde locatia in care salvez!");
  EXPECT_EQ(mesaj([] { SalveazaListaAngajati("C:\\Date\\lista angajati.bin"); }),
            "Nu corespunde locatia in care salvez!");
  CaleDate = "C:\\Date\\";
  SchimbareInCurs = true;
  EXPECT_EQ(mesaj([] { SalveazaLunaCurenta("C:\\Date\\luna curenta.bin"); }), "NU salvez automat");
  EXPECT_EQ(mesaj([] { SalveazaListaAngajati("C:\\Date\\lista angajati.bin"); }), "NU salvez automat");
  SchimbareInCurs = false;
  EXPECT_EQ(root.ReadFile("C:\\Date\\luna curenta.bin"), "old");
  EXPECT_EQ(root.ReadFile("C:\\Date\\lista angajati.bin"), "old");
  // A failing write leaves the old file whole.
  platform::SetWriteFault([](int, qint64) -> qint64 { return -1; });
  EXPECT_THROW(SalveazaListaAngajati("C:\\Date\\lista angajati.bin"), platform::Exception);
  platform::SetWriteFault({});
  EXPECT_EQ(root.ReadFile("C:\\Date\\lista angajati.bin"), "old");
  SalveazaListaAngajati("C:\\Date\\lista angajati.bin");
  EXPECT_EQ(root.ReadFile("C:\\Date\\lista angajati.bin"), QByteArray("\x02\x00\x02\x00", 4));
  CaleDate.clear();
}

// Every version reads whole, with no repair, and its per-version values.
TEST(LunaCurenta, EveryVersionReadsWhole) {
  testsupport::TempRoot root;
  AnsiString text;
  for (const AnsiString& c : Coloane()) text += c + "\r\n";
  root.WriteFile("C:\\numecod.txt", QByteArray::fromStdString(text));
  StatDeTest s;
  Mesaje m;
  for (int v = 0; v <= 63; ++v) {
    const QByteArray b = LunaVeche(v);
    auto l = ReadFrom(b, [](TReader& r) {
      auto x = TLunaCurentaDB::CreateFromReader(r, 0);
      EXPECT_TRUE(r.EndOfStream());
      return x;
    });
    EXPECT_FALSE(l->RecuperatPartial()) << v;
    EXPECT_EQ(l->NumarOre->GetValoare("Popescu"), v >= 2 ? (v < 13 ? 300 : 3) : 0) << v;
    EXPECT_EQ(l->Retineri->NumarListe(), v >= 5 ? 1 : 0) << v;
    EXPECT_EQ(l->PrimaAnuala, v >= 9) << v;
    EXPECT_EQ(l->ListaSpeciala(1).NumeLista, v >= 10 ? AnsiString("Speciala0") : platform::Utf8ToAnsi("Diferenţe"));
    EXPECT_EQ(l->IntregV12, v >= 12 ? 12 : 31) << v;
    EXPECT_EQ(l->ComutatoareV21[0], v < 21) << v;
    EXPECT_EQ(l->SarbatoriLegale.size(), v >= 24 ? 1u : 7u) << v;
    EXPECT_EQ(l->CautaRaspuns("a", "b", 1), v >= 25 ? 2 : -1) << v;
    EXPECT_EQ(l->SalariulMinim, v >= 27 ? 700 : 1000000) << v;
    EXPECT_EQ(l->VariantaFluturasi, v >= 29 ? 1 : 3) << v;
    EXPECT_EQ(l->TextV32, v >= 32 ? "t" : "1") << v;
    EXPECT_EQ(l->IntregV40, v >= 40 ? 40 : 6) << v;
    EXPECT_EQ(l->ZileIngrijireCopil->Numar(), v >= 46 ? 1 : 0) << v;
    EXPECT_EQ(l->FaraImpozitIngrijireCopil, v >= 48) << v;
    EXPECT_EQ(l->ZileConcediuFondSalarii->Numar(), v >= 51 ? 1 : 0) << v;
    EXPECT_EQ(l->AfisezReducere25, v < 62) << v;
    const QByteArray scris = Scrie(*l);
    EXPECT_EQ(Scrie(*Citeste(scris)), scris) << v;
  }
  EXPECT_TRUE(m.shown.isEmpty()) << m.shown.join("|").toStdString();
}

}  // namespace luna_curenta_test
