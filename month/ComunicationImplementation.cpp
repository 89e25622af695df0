/*
 * Answers the calls of utility libraries by forwarding them to the current statement, its
 * employees, its configuration and its month. A library starts from the root object, takes the
 * four partial objects and five context functions from it, and passes employees and columns back
 * as indexes. The objects hold no statement data, so an index means whatever the list active at
 * that moment makes of it. A context goes through creation, preparation for an employee, reading
 * of values and release, in that order.
 */
#include "month/ComunicationImplementation.h"

#include <QString>

#include "calculation/ColoaneDec2009.h"
#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/taxes/DiferenteVariabile.h"
#include "data/Sporuri.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "data/StatementServices.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "printing/CalculOIncadrare.h"
#include "shell/Deschizatori.h"

namespace month {

using calculation::TContext;
using calculation::TTablouCalculRapid;
using calculation::TVariabila;
using data::TAngajat;

namespace {

// The reference points into the current list and is looked up again for each answer; it should not
// be kept across a change of statement.
data::TAngajatV2& Inregistrare(int32_t Angajat) {
  return *calculation::ListaAngajatiCurenta().GetAngajat(Angajat)->Inregistrare();
}

// The dependant at an index; the list raises its index error outside it.
data::TPersoanaInIntretinere2V2& Persoana(int32_t Angajat, int32_t Persoana) {
  return *Inregistrare(Angajat).GetListaPersoaneIntretinute1()->GetElem(Persoana);
}

class TImpConfigurareCifre final : public TInterfataConfigurareCifre {
 public:
  void Denumirea(std::string& R) override { R = "Denumirea"; }
  void CodFiscal(std::string& R) override { R = "Cod Fiscal"; }
  void Localitatea(std::string& R) override { R = "Localitatea"; }
  void Strada(std::string& R) override { R = "Strada"; }
  void Numar(std::string& R) override { R = "Numar"; }
  void Judet(std::string& R) override { R = "Judet"; }
  void CodPostal(std::string& R) override { R = "Cod postal"; }
  void Telefon(std::string& R) override { R = "Numar de telefon"; }
  void Fax(std::string& R) override { R = "Numar de fax"; }
  void ContBancar(std::string& R) override { R = "Cont bancar"; }
  void Trezoreria(std::string& R) override { R = "Trezoreria"; }
};

class TImpListaAngajati final : public TInterfataListaAngajati {
 public:
  int32_t NumarAngajati() override { return calculation::ListaAngajatiCurenta().NumarAngajati(); }
  void Nume(int32_t A, std::string& R) override { R = Inregistrare(A).GetNume1(); }
  void CNP(int32_t A, std::string& R) override { R = Inregistrare(A).GetCodNumericPersonal1(); }
  void CodStare(int32_t A, std::string& R) override {
    switch (Inregistrare(A).GetStare1()) {
      case data::ssInvalidUNU: R = "1"; break;
      case data::ssInvalidDOI: R = "2"; break;
      default: R = "0"; break;
    }
  }
  int32_t CoeficientDeducere(int32_t A) override {
    const int32_t stare = Inregistrare(A).GetStare1();
    // States 0 to 2 become positions 1 to 3 in the configuration, so state 2 reads
    // DeduceriSuplimentare(1, 3). Other states have no position there and answer 0 without a
    // lookup.
    if (stare < 0 || stare > 2) return 0;
    return calculation::ConfigurareCurenta().DeduceriSuplimentare(1, stare + 1);
  }
  int32_t NumarPersoane(int32_t A) override { return Inregistrare(A).GetListaPersoaneIntretinute1()->Count(); }
  void CNPPersoana(int32_t A, int32_t P, std::string& R) override {
    data::TAngajatV2& angajat = Inregistrare(A);
    const int32_t n = angajat.GetListaPersoaneIntretinute1()->Count();
    // Only the upper bound is tested here, to give a message with the employee's name and count. A
    // negative index goes on to the list, which raises its own index error.
    if (P >= n)
      throw platform::Exception(QStringLiteral("Angajatul %1 are numai %2 persoane in intretinere")
                                    .arg(platform::FromAnsi(angajat.GetNume1()))
                                    .arg(n));
    R = Persoana(A, P).GetCNP1();
  }
  data::TAngajat* Angajat(int32_t A) override { return calculation::ListaAngajatiCurenta().GetAngajat(A); }
  bool ImpozitatAici(int32_t A) override { return Inregistrare(A).GetImpozitatAici1(); }
  bool ImpozitezPlataCuOra(int32_t A) override { return Inregistrare(A).GetImpozitezPlataCuOra1(); }
  void Localitatea(int32_t A, std::string& R) override { R = Inregistrare(A).GetAdrLocalitatea1(); }
  void Judetul(int32_t A, std::string& R) override { R = Inregistrare(A).GetJudetul1(); }
  void Numar(int32_t A, std::string& R) override { R = Inregistrare(A).GetNumar1(); }
  void CodPostal(int32_t A, std::string& R) override { R = Inregistrare(A).GetCodPostal1(); }
  void Bloc(int32_t A, std::string& R) override { R = Inregistrare(A).GetBloc1(); }
  void Scara(int32_t A, std::string& R) override { R = Inregistrare(A).GetScara1(); }
  void Etaj(int32_t A, std::string& R) override { R = Inregistrare(A).GetEtaj1(); }
  void Apartament(int32_t A, std::string& R) override { R = Inregistrare(A).GetApartament1(); }
  void Sector(int32_t A, std::string& R) override { R = Inregistrare(A).GetSector1(); }
  void NumePersoana(int32_t A, int32_t P, std::string& R) override { R = Persoana(A, P).GetNume1(); }
  void PrenumePersoana(int32_t A, int32_t P, std::string& R) override { R = Persoana(A, P).GetPrenume1(); }
  void CodRudenie(int32_t A, int32_t P, std::string& R) override {
    // The ranges meet without gaps: 7 still answers "2" and 8 already answers "3". A negative
    // grade or one above 10 reaches the last branch.
    const int32_t grad = Persoana(A, P).GetGradRudenie1();
    if (grad == 0) {
      R = "1";
    } else if (grad >= 1 && grad <= 7) {
      R = "2";
    } else if (grad >= 8 && grad <= 10) {
      R = "3";
    } else {
      // An unknown kinship is shown, not raised: the library goes on with "0".
      platform::ShowMessage(QStringLiteral("%1,%2,%3").arg(A).arg(P).arg(grad));
      R = "0";
    }
  }
  void CodStarePersoana(int32_t A, int32_t P, std::string& R) override {
    // The two codes are crossed on purpose of the mapping: stored 1 answers "2" and stored 2
    // answers "1", so the number cannot simply be turned into text.
    switch (Persoana(A, P).GetStareSanatate1()) {
      case 1: R = "2"; break;
      case 2: R = "1"; break;
      default: R = "0"; break;
    }
  }
  int32_t CoeficientPersoana(int32_t A, int32_t P) override { return Persoana(A, P).GetFactor(); }
  int32_t DeducerePersoana(int32_t A, int32_t P) override {
    const int32_t factor = Persoana(A, P).GetFactor();
    return DeducereDinFactor(factor, calculation::ConfigurareCurenta().Inregistrare()->GetDeducereaPersonalaDeBaza1());
  }
};

class TImpInterfataCalcule final : public TInterfataCalcule {
 public:
  int32_t NumarColoane() override { return calculation::StatDePlataCurent().LiniaDeCalcul.Count(); }
  int32_t GrupaColoanei(int32_t C) override { return calculation::StatDePlataCurent().Coloana(C).Grupa; }
  int32_t SpecialIdColoanei(int32_t C) override {
    return calculation::StatDePlataCurent().Coloana(C).GetSpecialIdVariabila();
  }
  void NumeColoanei(int32_t C, std::string& R) override { R = calculation::StatDePlataCurent().Coloana(C).NumeColoana; }
  int64_t Valoare(TVariabila* Variabila, TContext* Context) override {
    // Raised as an exception the library can catch, where calling through a null pointer would be
    // undefined behaviour.
    if (!Variabila) throw platform::EAccessViolation("Access violation: the variable is nil");
    return Variabila->GetValoare(Context);
  }
  // A null result is possible to pass on: ParteaColoanei treats a column without a variable as 0,
  // while Valoare raises an exception for it.
  TVariabila* VariabilaColoanei(int32_t C) override {
    return calculation::StatDePlataCurent().Coloana(C).GetVariabila();
  }
  int32_t ParteaColoanei(int32_t C) override {
    calculation::TImageColection& stat = calculation::StatDePlataCurent();
    const TVariabila* v = stat.Coloana(C).GetVariabila();
    if (!v) return 0;
    for (const auto& s : stat.Coloane.SumeSporuri) {
      // Matched by address, not by name: the column must hold the very object that SumeSporuri
      // owns. A column whose variable is not in that list falls out of the loop and answers 0.
      if (s.get() != v) continue;
      // The sum's variable name is the key to the bonus itself; when no bonus of that name exists
      // the column counts as neither kind.
      const data::TSpor* spor = calculation::ListaSporuriCurenta().SporDupaNume(s->NumeVariabila);
      if (!spor) return 0;
      // Tested before seniority, so a bonus that is both part of the base salary and pays
      // seniority answers 1, never 2.
      if (spor->Inregistrare()->GetSalarDeBaza1()) return 1;
      return calculation::SporPlatesteVechime(*spor) ? 2 : 0;
    }
    return 0;
  }
  int32_t ProcentReducereLuna() override {
    // Reducere319 is null when the statement has no such cut, and 0 stands for that.
    const auto& r = calculation::StatDePlataCurent().Coloane.PachetDif.Reducere319;
    return r ? r->ProcentReducere : 0;
  }
  void DistribuiePeFunctii(bool& Stop, data::TAngajat* Angajat, TListaCalculeInterfata* Lista,
                           TContext* Context) override {
    // Checked before Angajat is dereferenced below; a null list is reported with the same text as
    // a null context.
    if (!Context || !Lista) throw platform::Exception("X=nil");
    if (!Angajat) throw platform::Exception("X.Angajat=nil");
    // The three types with a secondary post go to the function for mixed assignments and the rest
    // to the simple one. Both receive the caller's own list, context and Stop flag, so a new type
    // of assignment takes the simple path unless it is added here.
    switch (Angajat->Inregistrare()->GetTipIncadrare1()) {
      case data::tiDidacticaSecondata:
      case data::tiDidacticaComletataSecondata:
      case data::tiNondidacticaSecondata:
        printing::CentralizeazaAngajatIncurcat(Stop, Angajat, *Lista, *Context, 0);
        break;
      default:
        printing::CentralizeazaAngajatSimplu(Stop, Angajat, *Lista, *Context, 0);
        break;
    }
  }
};

class TImpInterfataLunaCurenta final : public TInterfataLunaCurenta {
 public:
  int32_t ZileLucratoare() override { return calculation::DateLunaCurenta().ZileLucratoare(); }
  int32_t Luna() override { return calculation::DateLunaCurenta().Luna(); }
  int32_t Anul() override { return calculation::DateLunaCurenta().An(); }
};

class TImpConfigurare final : public InterfataComunicare {
 public:
  TImpConfigurare(TInterfataListaAngajati* lista, TInterfataConfigurareCifre* cifre, TInterfataCalcule* calcule,
                  TInterfataLunaCurenta* luna)
      : lista_(lista), cifre_(cifre), calcule_(calcule), luna_(luna) {}

  TInterfataListaAngajati* ListaAngajati() override { return lista_; }
  TInterfataConfigurareCifre* ConfigurareCifre() override { return cifre_; }
  TInterfataCalcule* Calcule() override { return calcule_; }
  TInterfataLunaCurenta* LunaCurenta() override { return luna_; }
  // Hands out addresses of the free functions defined below, so a library can manage contexts
  // without linking to the program or knowing how TContext is built.
  void FunctiiContext(TCreeazaContextCuTablou& Creeaza, TGolesteTablouContext& Goleste, TPregatesteContext& Pregateste,
                      TActualizeazaColoaneStat& Actualizeaza, TElibereazaContext& Elibereaza) override {
    Creeaza = &CreeazaContextCuTablou;
    Goleste = &GolesteTablouContext;
    Pregateste = &PregatesteContext;
    Actualizeaza = &ActualizeazaColoaneStat;
    Elibereaza = &ElibereazaContext;
  }
  // The file name is appended as it is, so CaleDate has to end with its own separator. The path is
  // put together at each call and follows a change of CaleDate.
  void FisierArhiva(std::string& R) override { R = data::CaleDate + "arhiva.DB"; }
  void FisierPersoane(std::string& R) override { R = data::CaleDate + "persoane.DB"; }
  void FisierDeduceri(std::string& R) override { R = data::CaleDate + "deduceri.DB"; }
  void NumeFunctie(int32_t F, std::string& R) override { R = calculation::ListaFunctiiCurenta().GetFunctie(F)->Nume; }

 private:
  TInterfataListaAngajati* lista_;
  TInterfataConfigurareCifre* cifre_;
  TInterfataCalcule* calcule_;
  TInterfataLunaCurenta* luna_;
};

// Made once, in this order, when the program starts; never freed, since a
// library may hold them for as long as it runs.
InterfataComunicare* CreeazaObiectele() {
  // The four parts come before the root because its constructor takes their pointers and nothing
  // sets them later.
  auto* cifre = new TImpConfigurareCifre;
  auto* lista = new TImpListaAngajati;
  auto* calcule = new TImpInterfataCalcule;
  auto* luna = new TImpInterfataLunaCurenta;
  return new TImpConfigurare(lista, cifre, calcule, luna);
}

}  // namespace

// Set during static initialization, before any statement needs to be open: the constructors only
// store pointers and a fixed text. Code in another file that runs in the same phase may still find
// it null.
InterfataComunicare* const InterfataRadacina = CreeazaObiectele();

void InregistreazaInterfataRadacina() {
  // The loader receives an untyped pointer made from InterfataComunicare*, so it must be cast back
  // to exactly that type.
  shell::InregistreazaInterfataRadacina([] { return static_cast<void*>(InterfataRadacina); });
}

// The table is built with the address of its context and the context then points back to it.
// ElibereazaContext releases the pair.
TContext* CreeazaContextCuTablou() {
  auto* context = new TContext;
  context->SetTablouCalculRapid(new TTablouCalculRapid(context));
  return context;
}

// Does nothing for a null context or one without a table.
void GolesteTablouContext(TContext* Context) {
  if (Context && Context->GetTablouCalculRapid()) Context->GetTablouCalculRapid()->Goleste();
}

void PregatesteContext(TContext* Context, TAngajat* Angajat) {
  // A null argument is turned into an exception here because the next step dereferences the
  // context.
  if (!Context) throw platform::Exception("X=nil");
  if (!Angajat) throw platform::Exception("X.Angajat=nil");
  calculation::PregatesteContextul(*Context, Angajat);
}

void ActualizeazaColoaneStat(int32_t Varianta) { calculation::StatDePlataCurent().ActualizeazaColoanele(Varianta, true); }

void ElibereazaContext(TContext* Context) {
  if (!Context) return;
  // The table goes first, while the context it was given is still alive. The pointer is then
  // cleared so that the context holds no dangling address while it is destroyed. Deleting a null
  // table has no effect.
  delete Context->GetTablouCalculRapid();
  Context->SetTablouCalculRapid(nullptr);
  delete Context;
}

int32_t DeducereDinFactor(int32_t Factor, int32_t DeducereaPersonalaDeBaza) {
  // Widened before multiplying, since two 32-bit factors can exceed 32 bits. With a base of 250,
  // factor 35000 gives 8750000, so 87 with remainder 50000, and stays 87; factor 35001 gives
  // 8750250, remainder 50250, and becomes 88. A product of -8750250 stays at -87.
  const int64_t p = int64_t{Factor} * int64_t{DeducereaPersonalaDeBaza};
  int64_t r = p / 100000;
  if (p > 0 && p % 100000 > 50000) ++r;
  return static_cast<int32_t>(r);
}

}  // namespace month
