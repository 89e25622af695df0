// The take-over of the 13th salary from the archive: the seniority percent of
// a month, the months seen only through holiday pay, the error texts, the
// groups built from the entries, and the tables read through the Paradox layer.
#include <gtest/gtest.h>

#include "data/Angajat.h"
#include "month/Salariul13Preluare.h"
#include "platform/Exceptions.h"
#include "platform/Paradox.h"
#include "tests/month/MonthTestSupport.h"
#include "tools/selbrin/SchemaArhiva.h"

using namespace month;

namespace {

const data::AnsiString kCnp = "1700101123456";

TRandArhiva13 Rand(const char* luna, int64_t baza, int64_t spor, int64_t concediu, const char* anul = "2006",
                   const data::AnsiString& cnp = kCnp) {
  return {cnp, luna, anul, baza, spor, concediu};
}

const data::T13temp& Unic(const TPreluare13& p) {
  EXPECT_EQ(p.Lista.Count(), 1);
  return *p.Lista.Element(0);
}

TEST(Salariul13Preluare, NearestSeniorityPercentTheSmallerOnATie) {
  struct Caz {
    int64_t baza, spor;
    int32_t procent;
  } cazuri[] = {{1000, 152, 15}, {1000, 125, 10}, {1000, 0, 0}, {1000, 24, 0},
                {1000, 26, 5},   {1000, 400, 25}, {999, 50, 5}, {0, 0, 0}};
  for (const Caz& c : cazuri) EXPECT_EQ(ProcentVechimePotrivit(c.baza, c.spor), c.procent) << c.baza << " " << c.spor;
  // Without the bonus: rounding up only from 51 hundredths.
  EXPECT_EQ(ConcediuFaraSpor(1150, 15), 1000);
  EXPECT_EQ(ConcediuFaraSpor(1250, 25), 1000);
  EXPECT_EQ(ConcediuFaraSpor(101, 0), 101);
  EXPECT_EQ(ConcediuFaraSpor(1005, 0), 1005);
}

TEST(Salariul13Preluare, BaseAndHolidayPayOfTheMonths) {
  // 152 on 1000 is 15 %; the holiday pay of the same row loses its bonus.
  auto p = PreiaSalariul13({Rand("1", 1000, 152, 1150), Rand("2", 2000, 250, 0, "2005"), Rand("3", 0, 0, 0)}, "2006");
  const data::T13temp& e = Unic(*p);
  EXPECT_EQ(e.Suma[1], 2000);
  EXPECT_EQ(e.ProcentVechime[1], 15);
  EXPECT_FALSE(e.LunaGasita[2]);  // another year
  EXPECT_FALSE(e.LunaGasita[3]);  // nothing paid
  EXPECT_EQ(p->NumarErori, 0);
}

TEST(Salariul13Preluare, AHolidayMonthBetweenTwoEqualPercentsTakesThem) {
  auto p = PreiaSalariul13({Rand("01", 1000, 150, 0), Rand("02", 0, 0, 1150), Rand("03", 1000, 150, 0)}, "2006");
  const data::T13temp& e = Unic(*p);
  EXPECT_EQ(e.Suma[2], 1000);
  EXPECT_EQ(e.ProcentVechime[2], 15);
  EXPECT_TRUE(e.ProcentStabilit[2]);
  EXPECT_EQ(p->NumarErori, 0);
  // Holiday pay first, then the base of the same month: the stored holiday
  // pay joins the base at the base's percent.
  auto q = PreiaSalariul13({Rand("5", 0, 0, 1150), Rand("5", 1000, 150, 0)}, "2006");
  EXPECT_EQ(Unic(*q).Suma[5], 2000);
  EXPECT_EQ(q->NumarErori, 0);
}

TEST(Salariul13Preluare, TwoRowsOfAMonthWithDifferentPercentsAreAProblem) {
  auto p = PreiaSalariul13({Rand("4", 1000, 100, 0), Rand("4", 1000, 150, 0)}, "2006");
  const data::T13temp& e = Unic(*p);
  EXPECT_EQ(e.Suma[4], 2000);
  EXPECT_EQ(e.ProcentVechime[4], 15);  // the second one kept
  ASSERT_EQ(p->Erori.size(), 1u);
  EXPECT_EQ(p->Erori[0], kCnp + "|Problema in luna: 4");
  EXPECT_EQ(p->NumarErori, 1);
}

TEST(Salariul13Preluare, NoKnownPercentGives25AndSaysSo) {
  auto p = PreiaSalariul13({Rand("6", 0, 0, 1250)}, "2006");
  const data::T13temp& e = Unic(*p);
  EXPECT_EQ(e.ProcentVechime[6], 25);
  EXPECT_EQ(e.Suma[6], 1000);
  ASSERT_EQ(p->Erori.size(), 1u);
  EXPECT_EQ(p->Erori[0], kCnp + "|In luna 6 nu pot decide procentul corect pentru sporul de vechime. Voi utiliza 25.");
  // A known month before: its percent plus 5, at most 25.
  auto q = PreiaSalariul13({Rand("2", 1000, 100, 0), Rand("6", 0, 0, 77777)}, "2006");
  EXPECT_EQ(Unic(*q).ProcentVechime[6], 15);
  EXPECT_EQ(q->Erori.back(),
            kCnp + "|In luna 6 nu pot decide procentul corect pentru sporul de vechime. Voi utiliza 15.");
  // A known month after: its own percent.
  auto r = PreiaSalariul13({Rand("6", 0, 0, 77777), Rand("9", 1000, 100, 0)}, "2006");
  EXPECT_EQ(Unic(*r).ProcentVechime[6], 10);
}

TEST(Salariul13Preluare, DifferentNeighboursAreDecidedByAMatchingMonth) {
  // January at 10 % gives 1100 with its bonus: February's holiday pay of
  // 1100 matches it (no indexation in either month).
  auto p = PreiaSalariul13({Rand("1", 1000, 100, 0), Rand("2", 0, 0, 1100), Rand("3", 5000, 750, 0)}, "2006");
  EXPECT_EQ(Unic(*p).ProcentVechime[2], 10);
  EXPECT_EQ(Unic(*p).Suma[2], 1000);
  EXPECT_EQ(p->NumarErori, 0);
  // March at 15 % with its indexation 1.06: 5750 / 1.06 = 5424.5; February's
  // 5424 matches it.
  auto q = PreiaSalariul13({Rand("1", 1000, 100, 0), Rand("2", 0, 0, 5424), Rand("3", 5000, 750, 0)}, "2006");
  EXPECT_EQ(Unic(*q).ProcentVechime[2], 15);
  EXPECT_EQ(q->NumarErori, 0);
  // Neither matches: the later percent, and the message.
  auto r = PreiaSalariul13({Rand("1", 1000, 100, 0), Rand("2", 0, 0, 99999), Rand("3", 5000, 750, 0)}, "2006");
  EXPECT_EQ(Unic(*r).ProcentVechime[2], 15);
  ASSERT_EQ(r->Erori.size(), 1u);
  EXPECT_EQ(r->Erori[0], kCnp +
                             "|Nu pot decide daca in luna 2 procentul pentru sporul de vechime este 10 sau 15. "
                             "Consider 15.");
}

// Old-lei amounts: 18 million at 125 % is past 2^31, so a 32-bit product
// would wrap and the months would not match.
TEST(Salariul13Preluare, LargeOldLeiAmountsMatchIn64Bits) {
  auto p = PreiaSalariul13({Rand("1", 18000000, 4500000, 0), Rand("2", 0, 0, 22500000)}, "2006");
  const data::T13temp& e = Unic(*p);
  EXPECT_EQ(e.ProcentVechime[2], 25);
  EXPECT_EQ(e.Suma[2], 18000000);
  EXPECT_EQ(p->NumarErori, 0) << (p->Erori.empty() ? "" : p->Erori[0]);
  EXPECT_TRUE(LunilePotrivesc(e, 1, 2));
}

TEST(Salariul13Preluare, AnUnreadableMonthIsAConversionError) {
  EXPECT_THROW(PreiaSalariul13({Rand("x", 1000, 0, 0)}, "2006"), platform::EConvertError);
  EXPECT_THROW(PreiaSalariul13({Rand("13", 1000, 0, 0)}, "2006"), platform::EListError);
  // Said in Romanian, naming the month's text and the employee's code.
  for (const char* luna : {"x", "13"})
    try {
      PreiaSalariul13({Rand(luna, 1000, 0, 0)}, "2006");
    } catch (const platform::Exception& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Luna „%1” a angajatului cu CNP ").arg(QLatin1String(luna))))
          << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("între 1 şi 12"))) << e.Message().toStdString();
    }
}

TEST(Salariul13Preluare, GroupsFromEmployeesPersonsAndStrangers) {
  auto p = PreiaSalariul13(
      {Rand("1", 1200, 0, 0, "2006", "A"), Rand("1", 2400, 0, 0, "2006", "B"), Rand("1", 3600, 0, 0, "2006", "C")},
      "2006");
  const std::map<data::AnsiString, data::AnsiString> persoane = {{"A", "Ionescu Ana"}, {"B", "Pop Dan"}};
  const std::vector<TAngajat13> angajati = {{"A", "IONESCU ANA", "Profesor", 2}, {"A", "IONESCU A.", "Secretar", 5}};
  data::TStat13 s;
  ConstruiesteStatul13(*p, persoane, angajati, s);
  s.SorteazaGrupele();
  ASSERT_EQ(s.Count(), 2);
  EXPECT_EQ(s.Grupa(0)->Cheie, 5);  // the last employee with the code wins
  EXPECT_EQ(s.Grupa(0)->Inregistrare(0)->Nume, "IONESCU A.");
  EXPECT_EQ(s.Grupa(0)->Inregistrare(0)->Functia, "Secretar");
  EXPECT_EQ(s.Grupa(0)->Inregistrare(0)->Media(), 100);
  data::TGrupa13& plecati = *s.Grupa(1);
  EXPECT_EQ(plecati.Cheie, 1024);
  ASSERT_EQ(plecati.Count(), 2);
  EXPECT_EQ(plecati.Inregistrare(0)->Nume, "Pop Dan");
  EXPECT_EQ(plecati.Inregistrare(0)->Functia, "Salariul 13");
  EXPECT_EQ(plecati.Inregistrare(1)->Nume, "");  // in no table
  EXPECT_EQ(plecati.Inregistrare(1)->CNP, "C");
  EXPECT_EQ(plecati.Inregistrare(1)->Luna(1), 3600);

  // 2005: January to May were old lei.
  for (int m = 1; m <= 12; ++m) plecati.Inregistrare(0)->SeteazaLuna(m, 123456789);
  ImparteLuni2005(s);
  EXPECT_EQ(plecati.Inregistrare(0)->Luna(5), 12345);
  EXPECT_EQ(plecati.Inregistrare(0)->Luna(6), 123456789);
}

TEST(Salariul13Preluare, ErrorReportPerPerson) {
  auto p = PreiaSalariul13({Rand("4", 1000, 100, 0, "2006", "A"), Rand("4", 1000, 150, 0, "2006", "A"),
                            Rand("6", 0, 0, 1250, "2006", "A"), Rand("7", 0, 0, 1250, "2006", "B")},
                           "2006");
  const auto l = RaportErori13(*p, {{"A", "Ionescu Ana"}});
  const std::vector<data::AnsiString> asteptat = {
      " ",
      "Lista cu erorile intalnite la preluarea salariului 13 din arhiva",
      "Am identificat 3 erori distincte la un numar de 2 angajati.",
      " ",
      "Va rugam sa modificati MANUAL in statul de plata pentru al XIII-lea salar",
      "salariile de baza pentru angajatii mentionati mai jos, in lunile mentionate",
      "mai jos.",
      " ",
      " ",
      "Ionescu Ana (A)",
      "  Problema in luna: 4",
      "  In luna 6 nu pot decide procentul corect pentru sporul de vechime. Voi utiliza 20.",
      "-----------------",
      " ",
      "B",
      "  In luna 7 nu pot decide procentul corect pentru sporul de vechime. Voi utiliza 25.",
      "-----------------"};
  EXPECT_EQ(l, asteptat);
}

// The tables of a data folder made with the Paradox layer, as the archiver
// writes them, read back by the take-over.
TEST(Salariul13Preluare, ReadsTheArchiveTablesOfTheDataFolder) {
  testsupport::TempRoot root;
  const QString arhiva = "C:\\Date\\arhiva.DB", persoane = "C:\\Date\\persoane.DB";
  platform::ForceDirectories("C:\\Date\\");
  platform::CreateParadoxTable(arhiva, selbrin::SchemaArhiva());
  platform::CreateParadoxTable(persoane, selbrin::SchemaPersoane());
  using P = platform::ParadoxValue;
  auto rand = [](const char* cnp, const char* luna, const char* an, int b, int v, int h) {
    return std::vector<std::pair<std::string, P>>{{"CNPAngajat", P::Text(cnp)},
                                                  {"Luna", P::Text(luna)},
                                                  {"Anul", P::Text(an)},
                                                  {"TotalSalariiDeBazaTL", P::Integer(b)},
                                                  {"SporVechimeTL", P::Integer(v)},
                                                  {"ConcediuOdihna", P::Integer(h)}};
  };
  platform::AppendParadoxRows(arhiva, {rand("2", "1", "2006", 1000, 152, 0), rand("2", "2", "2006", 0, 0, 1150),
                                       rand("2", "3", "2006", 1000, 150, 0), rand("1", "3", "2006", 500, 0, 0),
                                       rand("3", "3", "2005", 700, 0, 0), rand("4", "3", "2006", 0, 0, 0)});
  platform::AppendParadoxRows(persoane,
                              {{{"CNP", P::Text("2")}, {"Nume", P::Text("Ionescu")}, {"Prenume", P::Text("Ana")}},
                               {{"CNP", P::Text("2")}, {"Nume", P::Text("Alta")}, {"Prenume", P::Text("Ana")}}});
  const auto randuri = CitesteArhiva13("C:\\Date\\");
  ASSERT_EQ(randuri.size(), 6u);
  EXPECT_EQ(CoduriDinAn(randuri, "2006"), (std::vector<data::AnsiString>{"1", "2"}));
  const auto nume = CitestePersoane13("C:\\Date\\");
  EXPECT_EQ(nume.at("2"), "Ionescu Ana");
  auto p = PreiaSalariul13(randuri, "2006");
  ASSERT_EQ(p->Lista.Count(), 2);
  EXPECT_EQ(p->Lista.Element(0)->CNP, "2");
  EXPECT_EQ(p->Lista.Element(0)->Suma[2], 1000);
  EXPECT_EQ(p->NumarErori, 0);
}

}  // namespace
