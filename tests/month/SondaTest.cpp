/*
 * Checks a probe library's answers about the current payroll statement against answers worked out
 * here from the same data. The fixture installs the library and finds its output file; a check
 * then deletes the old output, runs the library, reads the file and compares it line by line with
 * an expected list. Both sides use lines of the form key, indexes, answer, joined by "|", so the
 * order in which the expected list is built is part of the test. The expected list reads the
 * global current statement, configuration and data folder, so these must be set before a check and
 * stay unchanged during it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cstdio>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "month/ComunicationImplementation.h"
#include "platform/CodePage.h"
#include "printing/CalculOIncadrare.h"
#include "tests/month/MonthTestSupport.h"

namespace sonda_test {

using namespace month;
using month::test::Mesaje;

namespace {

const QString kSonda = "C:\\Quendel\\DLL\\Sonda.dll";

// The text must match the probe's own rendering of an address character for character, because
// addresses are compared as strings.
std::string Hex(const void* p) {
  char b[32];
  std::snprintf(b, sizeof b, "%p", p);
  return b;
}
// Takes a function pointer of whatever signature; the cast to an object pointer is needed because
// "%p" expects a void pointer.
template <class F>
std::string HexF(F f) {
  return Hex(reinterpret_cast<const void*>(f));
}

// The answers the probe must write for the current statement, worked out
// from the statement's own records and from the statement's own evaluation,
// in the probe's order.
std::vector<std::string> Asteptat() {
  std::vector<std::string> e;
  // The key may already carry indexes: "CNP|2" with an answer x becomes "CNP|2|x".
  auto linie = [&](const std::string& ce, const std::string& r) { e.push_back(ce + "|" + r); };
  InterfataComunicare* rad = InterfataRadacina;
  linie("Radacina", Hex(rad));
  linie("Obiecte", Hex(rad->ListaAngajati()) + "|" + Hex(rad->ConfigurareCifre()) + "|" + Hex(rad->Calcule()) + "|" +
                       Hex(rad->LunaCurenta()));
  linie("FunctiiContext", HexF(&CreeazaContextCuTablou) + "|" + HexF(&GolesteTablouContext) + "|" +
                              HexF(&PregatesteContext) + "|" + HexF(&ActualizeazaColoaneStat) + "|" +
                              HexF(&ElibereazaContext));
  linie("FisierArhiva", data::CaleDate + "arhiva.DB");
  linie("FisierPersoane", data::CaleDate + "persoane.DB");
  linie("FisierDeduceri", data::CaleDate + "deduceri.DB");
  data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
  for (int32_t i = 0; i < functii.NumarFunctii(); ++i)
    linie("NumeFunctie|" + std::to_string(i), functii.GetFunctie(i)->Nume);
  // One index past the end: with 5 functions the valid indexes are 0 to 4, and index 5 must give
  // the error text. The leading "!" marks an answer that is an exception's text.
  linie("NumeFunctie|" + std::to_string(functii.NumarFunctii()),
        "!List index out of bounds (" + std::to_string(functii.NumarFunctii()) + ")");
  // These entries already hold key and answer, so they are appended as they stand, without the
  // joining helper.
  for (const char* c : {"Denumirea|Denumirea", "CodFiscal|Cod Fiscal", "Localitatea|Localitatea", "Strada|Strada",
                        "Numar|Numar", "Judet|Judet", "CodPostal|Cod postal", "Telefon|Numar de telefon",
                        "Fax|Numar de fax", "ContBancar|Cont bancar", "Trezoreria|Trezoreria",
                        "Verificare|Aceasta instanta a interfetei de configurare este OK!"})
    e.push_back(c);
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  linie("ZileLucratoare", std::to_string(luna.ZileLucratoare()));
  linie("Luna", std::to_string(luna.Luna()));
  linie("Anul", std::to_string(luna.An()));

  data::TListaAngajati& lista = calculation::ListaAngajatiCurenta();
  const int32_t baza = calculation::ConfigurareCurenta().Inregistrare()->GetDeducereaPersonalaDeBaza1();
  linie("NumarAngajati", std::to_string(lista.NumarAngajati()));
  for (int32_t a = 0; a < lista.NumarAngajati(); ++a) {
    const data::TAngajatV2& r = *lista.GetAngajat(a)->Inregistrare();
    const std::string p = "|" + std::to_string(a);
    const int32_t stare = r.GetStare1();
    linie("Nume" + p, r.GetNume1());
    linie("CNP" + p, r.GetCodNumericPersonal1());
    // States 1 and 2 keep their number and any other state answers 0.
    linie("CodStare" + p, stare == 1 ? "1" : stare == 2 ? "2" : "0");
    // The state is shifted by one for the lookup, so states 0, 1 and 2 ask for 1, 2 and 3. A state
    // outside that range must not reach the lookup and answers 0.
    linie("CoeficientDeducere" + p,
          std::to_string(stare >= 0 && stare <= 2 ? calculation::ConfigurareCurenta().DeduceriSuplimentare(1, stare + 1)
                                                  : 0));
    const auto* persoane = r.GetListaPersoaneIntretinute1();
    linie("NumarPersoane" + p, std::to_string(persoane->Count()));
    linie("Angajat" + p, Hex(lista.GetAngajat(a)));
    linie("ImpozitatAici" + p, r.GetImpozitatAici1() ? "1" : "0");
    linie("ImpozitezPlataCuOra" + p, r.GetImpozitezPlataCuOra1() ? "1" : "0");
    linie("Localitatea" + p, r.GetAdrLocalitatea1());
    linie("Judetul" + p, r.GetJudetul1());
    linie("Numar" + p, r.GetNumar1());
    linie("CodPostal" + p, r.GetCodPostal1());
    linie("Bloc" + p, r.GetBloc1());
    linie("Scara" + p, r.GetScara1());
    linie("Etaj" + p, r.GetEtaj1());
    linie("Apartament" + p, r.GetApartament1());
    linie("Sector" + p, r.GetSector1());
    for (int32_t d = 0; d < persoane->Count(); ++d) {
      const data::TPersoanaInIntretinere2V2& pi = *persoane->GetElem(d);
      const std::string q = p + "|" + std::to_string(d);
      const int32_t g = pi.GetGradRudenie1(), s = pi.GetStareSanatate1();
      linie("CNPPersoana" + q, pi.GetCNP1());
      linie("NumePersoana" + q, pi.GetNume1());
      linie("PrenumePersoana" + q, pi.GetPrenume1());
      // Kinship 0 answers 1, 1 to 7 answer 2, 8 to 10 answer 3, and anything else, such as 11,
      // answers 0.
      linie("CodRudenie" + q, g == 0 ? "1" : g >= 1 && g <= 7 ? "2" : g >= 8 && g <= 10 ? "3" : "0");
      // Health codes 1 and 2 change places: 1 answers 2, 2 answers 1, the rest 0.
      linie("CodStarePersoana" + q, s == 1 ? "2" : s == 2 ? "1" : "0");
      linie("CoeficientPersoana" + q, std::to_string(pi.GetFactor()));
      linie("DeducerePersoana" + q, std::to_string(DeducereDinFactor(pi.GetFactor(), baza)));
    }
    // Asks for the dependant just past the last one; for an employee without dependants that is
    // index 0.
    linie("CNPPersoana" + p + "|" + std::to_string(persoane->Count()),
          // An exception's text reaches the library as UTF-8.
          "!Angajatul " + platform::AnsiToUtf8(r.GetNume1()) + " are numai " + std::to_string(persoane->Count()) +
              " persoane in intretinere");
  }

  const calculation::TStatEvaluat v = calculation::EvalueazaStatul(calculation::StatDePlataCurent(), 0);
  linie("NumarColoane", std::to_string(v.Coloane.size()));
  for (size_t k = 0; k < v.Coloane.size(); ++k) {
    const std::string p = "|" + std::to_string(k);
    linie("GrupaColoanei" + p, std::to_string(v.Coloane[k].Grupa));
    linie("SpecialIdColoanei" + p, std::to_string(v.Coloane[k].SpecialId));
    linie("NumeColoanei" + p, v.Coloane[k].NumeColoana);
  }
  // Values go employee by employee, with the columns running inside, and a value's index k is that
  // of its column in Coloane.
  for (size_t a = 0; a < v.Valori.size(); ++a)
    for (size_t k = 0; k < v.Coloane.size(); ++k)
      linie("Valoare|" + std::to_string(a) + "|" + std::to_string(k), std::to_string(v.Valori[a][k]));
  // Without employees there is no first one to split, and no line is expected.
  if (lista.NumarAngajati() > 0) {
    // The first employee's split, as the printing layer makes it.
    calculation::TContext* x = CreeazaContextCuTablou();
    PregatesteContext(x, lista.GetAngajat(0));
    // The array is emptied after the context is prepared and before the split uses it; the context
    // is released only once the split is done.
    GolesteTablouContext(x);
    printing::TListaCalcule impartire;
    bool stop = false;
    printing::CentralizeazaAngajat(stop, lista.GetAngajat(0), impartire, *x, 0);
    ElibereazaContext(x);
    // Three parts without a stop would read "DistribuiePeFunctii|0|3|0".
    linie("DistribuiePeFunctii|0", std::to_string(impartire.size()) + "|" + (stop ? "1" : "0"));
  }
  return e;
}

// A file that cannot be opened gives an empty list, which then fails the line count in Verifica.
std::vector<std::string> Linii(const QString& fisier) {
  QFile f(fisier);
  if (!f.open(QIODevice::ReadOnly)) return {};
  std::vector<std::string> out;
  // The newline ending the last line leaves an empty piece after the split, which is dropped so
  // that it does not count as an answer.
  for (const QByteArray& l : f.readAll().split('\n'))
    if (!l.isEmpty()) out.push_back(l.toStdString());
  return out;
}

class Sonda : public month::test::DemoCurent {
 protected:
  void SetUp() override {
    DemoCurent::SetUp();
    month::test::Instaleaza(QUENDEL_UTIL_SONDA, kSonda);
    fisier = root.Native("C:\\Temp\\sonda.txt");
  }
  // Runs the probe and checks its whole file against the statement.
  void Verifica(const char* unde) {
    // Without this, a run that wrote nothing could be judged by the file of an earlier run, since
    // a test may call this twice.
    QFile::remove(fisier);
    const month::test::Rulare r = month::test::Ruleaza(kSonda);
    ASSERT_TRUE(r.Incarcata) << platform::LastLibraryError().toStdString();
    ASSERT_EQ(r.Rezultat, 0) << r.Eroare;
    const std::vector<std::string> obtinut = Linii(fisier);
    const std::vector<std::string> asteptat = Asteptat();
    // Equal counts are required first, so that the loop cannot index past the end of the obtained
    // lines.
    ASSERT_EQ(obtinut.size(), asteptat.size()) << unde;
    for (size_t i = 0; i < asteptat.size(); ++i) EXPECT_EQ(obtinut[i], asteptat[i]) << unde << ", line " << i;
  }
  QString fisier;
};


// The probe, which never uses the program's declarations of the objects,
// reaches every operation through the objects' tables in the fixed order:
// its answers are the statement's own, kinship codes 0, 7, 8, 10 and 11 (with its message), the
// health codes, the deduction's rounding, the message past the last
// dependant, the context functions in their order, and every value as the
// statement's evaluation computes it.
TEST_F(Sonda, RaspundeCaStatulCurentPrinTabeleleDeOperatii) {
  data::TListaAngajati& lista = calculation::ListaAngajatiCurenta();
  // Dependants of every kinship code and health code, and a coefficient
  // whose deduction lands exactly on the rounding edge.
  std::vector<data::TPersoanaInIntretinere2V2*> toti;
  // The pointers lead into the statement's own records, so the changes below are what the probe
  // will read.
  for (int32_t a = 0; a < lista.NumarAngajati(); ++a) {
    auto* l = lista.GetAngajat(a)->Inregistrare()->GetListaPersoaneIntretinute1();
    for (int32_t d = 0; d < l->Count(); ++d) toti.push_back(l->GetElem(d));
  }
  ASSERT_GE(toti.size(), 6u);
  // Both ends of the range 8 to 10, the last code before it and the first after it; the expected
  // answers are 1, 2, 3, 3, 0, 2.
  const int32_t grade[] = {0, 7, 8, 10, 11, 1};
  for (size_t i = 0; i < 6; ++i) {
    toti[i]->SetGradRudenie1(grade[i]);
    // Health codes run 0, 1, 2, 0, 1, 2 over the six dependants.
    toti[i]->SetStareSanatate1(static_cast<int32_t>(i % 3));
  }
  // With the base of 3 set below, this coefficient must give a deduction of 1, which the search at
  // the end looks for.
  toti[0]->SetFactor1(50000);
  calculation::ConfigurareCurenta().Inregistrare()->SetDeducereaPersonalaDeBaza1(3);

  Mesaje m;
  Verifica("demo school");
  // The unknown kinship's message names the employee, the dependant and the code.
  ASSERT_EQ(m.lista.size(), 1);
  EXPECT_TRUE(m.lista[0].endsWith(QStringLiteral(",11"))) << m.lista[0].toStdString();
  const std::vector<std::string> linii = Linii(fisier);
  // The first dependant collected belongs to the first employee who has any, so the line sought is
  // that employee's index, dependant 0, deduction 1. The literal 1 pins the rounding, which the
  // comparison in Verifica takes from DeducereDinFactor.
  EXPECT_NE(std::find(linii.begin(), linii.end(), "DeducerePersoana|" + [&] {
              for (int32_t a = 0; a < lista.NumarAngajati(); ++a)
                if (lista.GetAngajat(a)->Inregistrare()->GetListaPersoaneIntretinute1()->Count() > 0)
                  return std::to_string(a) + "|0|1";
              return std::string();
            }()),
            linii.end());
}

// After the current statement changes to another institution the same root
// answers for it.
TEST_F(Sonda, AceeasiRadacinaRaspundePentruAltaInstitutie) {
  Verifica("demo school");
  // The first line carries the root's address and is kept because the second run replaces the
  // file.
  const std::string radacina = Linii(fisier).front();
  tools::OptiuniDemo o;
  o.NumarAngajati = 4;
  o.Luna = 2;
  o.An = 2009;
  tools::ScrieInstitutiaDemo("C:\\Alta\\", o);
  calculation::TImageColection& alta = calculation::CreeazaStatDePlata("C:\\Alta\\");
  calculation::SetStatCurent(&alta);
  // The data folder is a separate global: the three file path answers come from it and not from
  // the statement.
  data::CaleDate = "C:\\Alta\\";
  Verifica("other school");
  const std::vector<std::string> linii = Linii(fisier);
  EXPECT_EQ(linii.front(), radacina);
  // Verifica reads the same globals as the probe, so these fixed figures show that the switch
  // itself took effect.
  EXPECT_NE(std::find(linii.begin(), linii.end(), "NumarAngajati|4"), linii.end());
  EXPECT_NE(std::find(linii.begin(), linii.end(), "Luna|2"), linii.end());
}

}  // namespace
}  // namespace sonda_test
