#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <map>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "month/ComunicationImplementation.h"
#include "platform/Paradox.h"
#include "tests/month/MonthTestSupport.h"

namespace selbrin_test {

using namespace month;
using platform::ParadoxTable;

namespace {

const QString kSelbrin = "C:\\Quendel\\DLL\\Selbrin.dll";

using Rand = std::map<std::string, std::string>;

// Every row of a table as field name -> text.
std::vector<Rand> Randuri(const QString& tabela) {
  const ParadoxTable t = ParadoxTable::Read(tabela);
  std::vector<Rand> out;
  for (size_t r = 0; r < t.Rows().size(); ++r) {
    Rand rand;
    for (size_t f = 0; f < t.Fields().size(); ++f) rand[t.Fields()[f].Name] = t.Rows()[r][f].AsText();
    out.push_back(std::move(rand));
  }
  return out;
}

// The table's data blocks, past its header (whose size is the word at 2).
QByteArray Blocuri(const QByteArray& fisier) {
  const int antet = static_cast<unsigned char>(fisier[2]) | static_cast<unsigned char>(fisier[3]) << 8;
  return fisier.mid(antet);
}

int64_t ValoareaColoanei(const calculation::TStatEvaluat& v, size_t angajat, int32_t id) {
  for (size_t k = 0; k < v.Coloane.size(); ++k)
    if (v.Coloane[k].SpecialId == id) return v.Valori[angajat][k];
  return 0;
}

// The rows the archiver must write for the current month, from the
// statement's records and its own evaluation.
struct Asteptate {
  std::vector<Rand> arhiva, deduceri;
  std::map<std::string, Rand> persoane;
};
Asteptate Calculeaza() {
  Asteptate e;
  const calculation::TStatEvaluat v = calculation::EvalueazaStatul(calculation::StatDePlataCurent(), 0);
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  const std::string l = std::to_string(luna.Luna()), an = std::to_string(luna.An());
  const int32_t baza = calculation::ConfigurareCurenta().Inregistrare()->GetDeducereaPersonalaDeBaza1();
  data::TListaAngajati& lista = calculation::ListaAngajatiCurenta();
  for (int32_t a = 0; a < lista.NumarAngajati(); ++a) {
    const data::TAngajatV2& r = *lista.GetAngajat(a)->Inregistrare();
    const std::string cnp = r.GetCodNumericPersonal1();
    e.arhiva.push_back({{"CNPAngajat", cnp},
                        {"Luna", l},
                        {"Anul", an},
                        {"TotalSalariiDeBazaTL", std::to_string(ValoareaColoanei(v, a, 5000))},
                        {"SporVechimeTL", std::to_string(ValoareaColoanei(v, a, 7000))},
                        {"ConcediuOdihna", std::to_string(ValoareaColoanei(v, a, 14000))}});
    const std::string nume = r.GetNume1();
    const size_t blanc = nume.find(' ');
    e.persoane[cnp] = {{"CNP", cnp},
                       {"Nume", nume.substr(0, blanc)},
                       {"Prenume", blanc == std::string::npos ? "" : nume.substr(blanc + 1)},
                       {"Localitate", r.GetAdrLocalitatea1()},
                       {"Judet", r.GetJudetul1()},
                       {"Numar", r.GetNumar1()},
                       {"CodPostal", r.GetCodPostal1()},
                       {"Bloc", r.GetBloc1()},
                       {"Scara", r.GetScara1()},
                       {"Etaj", r.GetEtaj1()},
                       {"Ap", r.GetApartament1()}};
    const auto* persoane = r.GetListaPersoaneIntretinute1();
    for (int32_t d = 0; d < persoane->Count(); ++d) {
      const data::TPersoanaInIntretinere2V2& p = *persoane->GetElem(d);
      const int32_t g = p.GetGradRudenie1(), s = p.GetStareSanatate1();
      e.deduceri.push_back({{"CNP Detinator", cnp},
                            {"Luna", l},
                            {"Anul", an},
                            {"CNP Persoana Intretinuta", p.GetCNP1()},
                            {"SotCopilAlta", g == 0 ? "1" : g <= 7 ? "2" : g <= 10 ? "3" : "0"},
                            {"Handicap", s == 1 ? "2" : s == 2 ? "1" : "0"},
                            {"CoeficientDeducere", std::to_string(p.GetFactor())},
                            {"DeducereCalculata", std::to_string(DeducereDinFactor(p.GetFactor(), baza))}});
    }
  }
  return e;
}

class Selbrin : public month::test::DemoCurent {
 protected:
  void SetUp() override {
    DemoCurent::SetUp();
    month::test::Instaleaza(QUENDEL_SELBRIN, kSelbrin);
  }
  int32_t Arhiveaza() {
    const month::test::Rulare r = month::test::Ruleaza(kSelbrin);
    EXPECT_TRUE(r.Incarcata && r.UtilInfo && r.UtilInit && r.UtilExec) << platform::LastLibraryError().toStdString();
    EXPECT_EQ(r.Eroare, "");
    return r.Rezultat;
  }
  void MutaLuna(int32_t luna) {
    calculation::DateLunaCurenta().FLuna = luna;
  }
  // The persons table keyed by CNP.
  std::map<std::string, Rand> Persoane() {
    std::map<std::string, Rand> p;
    for (Rand& r : Randuri("C:\\Scoala\\PERSOANE.DB")) p[r["CNP"]] = r;
    return p;
  }
};


// One run on the demo school: the three tables hold a row per employee, per
// person and per dependant with the statement's figures, and the blank
// templates of the install folder stand with the same fields.
TEST_F(Selbrin, ArhiveazaLunaInCeleTreiTabele) {
  // A dependant of an unknown kinship and one with its own coefficient.
  data::TListaAngajati& lista = calculation::ListaAngajatiCurenta();
  for (int32_t a = 0; a < lista.NumarAngajati(); ++a) {
    auto* l = lista.GetAngajat(a)->Inregistrare()->GetListaPersoaneIntretinute1();
    if (l->Count() >= 2) {
      l->GetElem(0)->SetGradRudenie1(9);
      l->GetElem(1)->SetStareSanatate1(2);
      break;
    }
  }
  const Asteptate e = Calculeaza();
  ASSERT_FALSE(e.deduceri.empty());
  month::test::Mesaje m;
  ASSERT_EQ(Arhiveaza(), 0);
  EXPECT_EQ(Randuri("C:\\Scoala\\ARHIVA.DB"), e.arhiva);
  EXPECT_EQ(Randuri("C:\\Scoala\\deduceri.DB"), e.deduceri);
  EXPECT_EQ(Persoane(), e.persoane);
  // The base-salary column is there in the demo: the figures are not all 0.
  EXPECT_TRUE(std::any_of(e.arhiva.begin(), e.arhiva.end(),
                          [](const Rand& r) { return r.at("TotalSalariiDeBazaTL") != "0"; }));
  for (const auto& [sablon, tabela] : {std::pair{"BlankDB.DB", "arhiva.DB"}, std::pair{"persoane_blank.DB", "persoane.DB"},
                                       std::pair{"deducre_blank.DB", "deduceri.DB"}}) {
    const ParadoxTable s = ParadoxTable::Read(QStringLiteral("C:\\Quendel\\") + sablon);
    const ParadoxTable t = ParadoxTable::Read(QStringLiteral("C:\\Scoala\\") + tabela);
    EXPECT_TRUE(s.Rows().empty()) << sablon;
    ASSERT_EQ(s.Fields().size(), t.Fields().size()) << sablon;
    for (size_t f = 0; f < s.Fields().size(); ++f) {
      EXPECT_EQ(s.Fields()[f].Name, t.Fields()[f].Name);
      EXPECT_EQ(s.Fields()[f].Type, t.Fields()[f].Type);
      EXPECT_EQ(s.Fields()[f].Size, t.Fields()[f].Size);
    }
  }
}

// A month archived again replaces its own rows and the persons met again;
// another month's rows stay; deleting a month by its month and year leaves
// the other month's rows byte for byte.
TEST_F(Selbrin, OLunaArhivataDinNouIsiInlocuiesteRandurile) {
  ASSERT_EQ(Arhiveaza(), 0);
  const QByteArray oLuna = root.ReadFile("C:\\Scoala\\arhiva.DB");
  const QByteArray deduceriOLuna = root.ReadFile("C:\\Scoala\\deduceri.DB");
  const size_t n = Randuri("C:\\Scoala\\arhiva.DB").size();

  // The next month, with a changed address and a changed name.
  const int32_t luna = calculation::DateLunaCurenta().Luna();
  MutaLuna(luna + 1);
  data::TAngajatV2& r0 = *calculation::ListaAngajatiCurenta().GetAngajat(0)->Inregistrare();
  r0.SetAdrLocalitatea1("Sibiu");
  r0.SetNume1("Ionescu Maria Elena");
  ASSERT_EQ(Arhiveaza(), 0);
  const Asteptate doua = Calculeaza();
  // And the same month once more.
  ASSERT_EQ(Arhiveaza(), 0);
  const std::vector<Rand> arhiva = Randuri("C:\\Scoala\\arhiva.DB");
  ASSERT_EQ(arhiva.size(), 2 * n);
  EXPECT_EQ(std::vector<Rand>(arhiva.begin() + static_cast<long>(n), arhiva.end()), doua.arhiva);
  EXPECT_EQ(std::count_if(arhiva.begin(), arhiva.end(),
                          [&](const Rand& r) { return r.at("Luna") == std::to_string(luna); }),
            static_cast<long>(n));
  const std::map<std::string, Rand> persoane = Persoane();
  EXPECT_EQ(persoane, doua.persoane);
  const Rand& p0 = persoane.at(r0.GetCodNumericPersonal1());
  EXPECT_EQ(p0.at("Nume"), "Ionescu");
  EXPECT_EQ(p0.at("Prenume"), "Maria Elena");
  EXPECT_EQ(p0.at("Localitate"), "Sibiu");

  // The step back deletes the later month's rows of both tables.
  const std::string an = std::to_string(calculation::DateLunaCurenta().An());
  EXPECT_EQ(platform::DeleteParadoxRows("C:\\Scoala\\ARHIVA.DB", {{"LUNA", std::to_string(luna + 1)}, {"ANUL", an}}),
            static_cast<int>(n));
  platform::DeleteParadoxRows("C:\\Scoala\\deduceri.DB", {{"LUNA", std::to_string(luna + 1)}, {"ANUL", an}});
  EXPECT_EQ(Blocuri(root.ReadFile("C:\\Scoala\\arhiva.DB")), Blocuri(oLuna));
  EXPECT_EQ(Blocuri(root.ReadFile("C:\\Scoala\\deduceri.DB")), Blocuri(deduceriOLuna));
}

// Any error answers 1: no current statement, or a data folder that does not
// exist, and nothing is written then.
TEST_F(Selbrin, OEroareRaspunde1) {
  data::CaleDate = "C:\\Lipsa\\";
  EXPECT_EQ(Arhiveaza(), 1);
  EXPECT_FALSE(QDir(root.Native("C:\\Lipsa")).exists());
  data::CaleDate = "C:\\Scoala\\";
  calculation::SetStatCurent(nullptr);
  EXPECT_EQ(Arhiveaza(), 1);
  EXPECT_FALSE(platform::ParadoxTableExists("C:\\Scoala\\arhiva.DB"));
}

// The test libraries fail in the ways the callers must survive: an answer of
// 1, a missing UtilInit, an error that passes out of UtilExec.
TEST_F(Selbrin, BiblioteciDeTest) {
  struct Caz {
    const char* construita;
    const char* nume;
    bool init;
    int32_t rezultat;
    const char* eroare;
  };
  const Caz cazuri[] = {
      {QUENDEL_UTIL_RASPUNDE1, "Raspunde1.dll", true, 1, ""},
      {QUENDEL_UTIL_FARAUTILINIT, "FaraUtilInit.dll", false, -1, ""},
      {QUENDEL_UTIL_ARUNCA, "Arunca.dll", true, -1, "Utilitarul a esuat in UtilExec"},
  };
  for (const Caz& c : cazuri) {
    const QString cale = QStringLiteral("C:\\Quendel\\DLL\\") + c.nume;
    month::test::Instaleaza(c.construita, cale);
    const month::test::Rulare r = month::test::Ruleaza(cale);
    EXPECT_TRUE(r.Incarcata && r.UtilInfo && r.UtilExec) << c.nume;
    EXPECT_EQ(r.UtilInit, c.init) << c.nume;
    EXPECT_EQ(r.Rezultat, c.rezultat) << c.nume;
    EXPECT_EQ(r.Eroare, c.eroare) << c.nume;
  }
}

}  // namespace
}  // namespace selbrin_test
