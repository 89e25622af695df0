#include "calculation/ImageColection.h"

#include "calculation/DateRebuild.h"
#include "calculation/GrupeFunctii.h"
#include "calculation/Ordinul42.h"
#include "calculation/Restaurare.h"
#include "calculation/SteaguriTemporare.h"
#include "calculation/rules/CampuriAngajat.h"
#include "calculation/rules/LegareReguli.h"
#include "calculation/taxes/Contributii.h"
#include "calculation/taxes/LegareTaxe.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/ImgCollection.h"
#include "data/LunaCurenta.h"
#include "data/RecordLayer.h"
#include "data/Sporuri.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"

namespace calculation {

namespace {

// Element i is the statement numbered i; element 0 stays empty. Inlined: the
// data layer finds a statement by its number for many values of an employee.
[[gnu::always_inline]] inline std::vector<std::unique_ptr<TImageColection>>& Statele() {
  static std::vector<std::unique_ptr<TImageColection>> v(1);
  return v;
}
int32_t g_numarStateIncarcate = 1;
TImageColection* g_statCurent = nullptr;
// The same as the data layer reads it, without a call for every question.
data::IStatDePlata* g_statCurentDate = nullptr;
void FaCurent(TImageColection* Stat) {
  g_statCurent = Stat;
  g_statCurentDate = Stat;
}

// The registry as the data layer's look-up reads it: set before the look-up
// is registered, and the registry itself never moves. Read without the
// registry's first-use check, the look-up needs no frame of its own.
const std::vector<std::unique_ptr<TImageColection>>* g_stateleDate = nullptr;

// The data layer reaches the statements through these.
void InregistreazaLaStratulDeDate() {
  g_stateleDate = &Statele();
  // The statements are registered at every creation and every change of the
  // current one: a stand-in statement (tests, tools) may have taken the
  // data layer's registration meanwhile.
  data::InregistreazaStateleCuAdresa(
      +[](int32_t index) -> data::IStatDePlata* {
        // ImgCollectionArray's look-up in place: asked for many values of an
        // employee. A negative index is past every statement as unsigned.
        const auto& state = *g_stateleDate;
        const size_t i = static_cast<uint32_t>(index);
        return i < state.size() ? state[i].get() : nullptr;
      },
      &g_statCurentDate);
  static bool facut = false;
  if (facut) return;
  facut = true;
  // Every saver writes the real values of the flags an evaluation forces.
  data::InregistreazaGardaSalvarii([] { return std::make_shared<TValoriSalvate>(); });
  // The catalogue's field variables and the rules read the employee record by field name.
  InregistreazaCampurileAngajatului();
}

// A remembered pool column's wrapper: the held variable for an employee taxed
// here, zero for the others. Both references are weak.
class TVariabilaRetinuta : public TVariabilaReferinta {
 public:
  TVariabilaRetinuta() {
    OnForward = [this](TVariabila*, TContextBaza* X) -> TVariabila* {
      if (!X) throw platform::Exception("X=nil");
      if (!X->Angajat) throw platform::Exception("X.Angajat=nil");
      return X->Angajat->Inregistrare()->GetImpozitatAici1() ? Tinuta.get() : Zero.get();
    };
  }
  TReferintaVariabila Tinuta;
  TReferintaVariabila Zero;
};

}  // namespace

TImageColection::TImageColection(int32_t index, const AnsiString& directorDate)
    : data::TDateStatDePlata(index),
      DirectorDate(directorDate),
      LiniaDeCalcul(Catalog.LiniaDeCalcul),
      LiniaDeCalculA(Catalog.LiniaDeCalculA),
      LiniaDeCalculB(Catalog.LiniaDeCalculB),
      LiniaDeCalculC(Catalog.LiniaDeCalculC) {
  SetCaleDate(directorDate);
}

TImageColection::~TImageColection() {
  // The wrappers and the rebuild's variables go first; every reference to
  // them is weak.
  ColoaneRetinute.clear();
  variabile_.clear();
}

TVariabila* TImageColection::CautaVariabila(const AnsiString& Name) const {
  if (TVariabila* v = Catalog.Variabila(Name)) return v;
  for (const auto& v : variabile_)
    if (v->Name == Name) return v.get();
  return nullptr;
}

TVariabila& TImageColection::CereVariabila(const char* Name) const {
  TVariabila* v = CautaVariabila(Name);
  if (!v) throw platform::Exception(QStringLiteral("Nu gasesc variabila %1").arg(QLatin1String(Name)));
  return *v;
}

std::vector<const TVariabila*> TImageColection::VariabileProprii() const {
  std::vector<const TVariabila*> r;
  r.reserve(variabile_.size());
  for (const auto& v : variabile_) r.push_back(v.get());
  return r;
}

int32_t TImageColection::SporulColoanei(int32_t IndexColoana) const {
  for (int32_t e : Coloane.ColoaneSporuri)
    if (e % 1000 == IndexColoana) return e / 1000;
  return -1;
}

void TImageColection::RetineColoanele() {
  TVariabila* zero = CautaVariabila("ZeroConstant");
  if (!zero) {
    auto& z = CreeazaVariabila<TVariabilaReferinta>("ZeroConstant");
    z.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return 0; };
    zero = &z;
  }
  auto retine = [&](TColoanaVirtuala& c) {
    TVariabila* tinuta = c.GetVariabila();
    // A column wrapped before keeps its wrapper.
    for (TVariabilaReferinta* w : ColoaneRetinute)
      if (w == tinuta) return;
    auto& w = CreeazaVariabila<TVariabilaRetinuta>(AnsiString());
    w.Tag = reinterpret_cast<intptr_t>(tinuta);
    w.Tinuta = tinuta;
    w.Zero = zero;
    if (tinuta) {
      w.IDVariabila = tinuta->IDVariabila;
      w.SpcialID = tinuta->SpcialID;
    }
    ColoaneRetinute.push_back(&w);
    c.SetVariabila(&w);
  };
  auto numeVariabila = [](const TColoanaVirtuala& c) {
    return c.GetVariabila() ? c.GetVariabila()->Name : AnsiString();
  };
  struct Pereche {
    int32_t grupa;
    const char* nume;
  };
  static constexpr Pereche kLunare[] = {
      {1350, "Completare norma"}, {1360, "Prima anuala"}, {1370, "Diferente"}, {1380, "Cumul de functii"}};
  for (int i = 0; i < LiniaDeCalculC.Count(); ++i) {
    TColoanaVirtuala& c = LiniaDeCalculC.Coloana(i);
    for (const Pereche& p : kLunare)
      if (c.Grupa == p.grupa && c.NumeColoana == p.nume) {
        retine(c);
        break;
      }
  }
  if (Configurare() && !Configurare()->Inregistrare()->GetRetin1si5Alba1()) {
    for (int i = 0; i < LiniaDeCalculC.Count(); ++i) {
      TColoanaVirtuala& c = LiniaDeCalculC.Coloana(i);
      const AnsiString n = numeVariabila(c);
      if (n == "SomajUniversalTransfer" || n == "ContributieCASTransfer") retine(c);
    }
  }
  for (int i = 0; i < LiniaDeCalculC.Count(); ++i) {
    TColoanaVirtuala& c = LiniaDeCalculC.Coloana(i);
    const AnsiString n = numeVariabila(c);
    if (n == "SalarNetCumulat" || n == "CheltuieliProfesionale" || n == "VenitNet" || n == "DeducereaPersonalaDeBaza")
      retine(c);
  }
}

void TImageColection::ActualizeazaColoanele(int32_t Varianta, bool FaraVerificare) {
  data::TLunaCurentaDB& luna = DateLunaCurenta();
  TDateRebuild d;
  d.CaleDate = DirectorDate;
  CompleteazaDateRebuild(d, Configurare(), ListaSporuri(), ListaRetineri());
  d.Luna = luna.Luna();
  d.Anul = luna.An();
  d.ZileLucratoare = luna.ZileLucratoare();
  d.PrimaAnuala = luna.PrimaAnuala;
  d.Diferente = luna.Diferente;
  d.CumulDeFunctii = luna.CumulDeFunctii;
  d.PrimaAnualaAlteScoli = luna.PrimaAnualaAlteScoli;
  d.DiferenteAlteScoli = luna.DiferenteAlteScoli;
  d.CumulDeFunctiiAlteScoli = luna.CumulDeFunctiiAlteScoli;
  d.ProcentSomaj = taxes::ProcentSomaj(AnLuna(d.Anul, d.Luna));
  d.ProcentCAS = d.CoeficientContributieCas;
  // The 2010 rules as they stand for this statement, current or not.
  d.AplicOrdinul42 = StatCurent() == this ? AplicOrdinul42din2010()
                                          : (d.Anul >= 2010 && Configurare() &&
                                             !Configurare()->Inregistrare()->GetNuAplicOrdinul42din20101());

  // The rebuild refreshes the position index and every employee's bonus
  // positions from the statement's own lists.
  d.VariabileStat = VariabileProprii();
  d.Functii = ListaFunctii();
  d.Angajati = &ListaAngajati();
  const bool primarie = EstePrimarie(Configurare());
  // The group of the "Alte scoli" menu: only teaching staff fill it.
  d.FaraAlteScoli = ColoanaLasataDeoparte(primarie, 700, d.Angajati);
  if (const data::TListaSporuri* sporuri = ListaSporuri()) {
    for (int32_t i = 0; i < sporuri->NumarSporuri() && i < static_cast<int32_t>(d.Sporuri.size()); ++i)
      d.Sporuri[size_t(i)].LasatDeoparte = SporLasatDeoparte(primarie, *sporuri->GetSpor(i), d.Angajati);
  }

  // The rebuild works on a copy of the month's column list; the month takes
  // it back even when the uniqueness check fails, as the columns stay built.
  std::vector<AnsiString> coloane = luna.Coloane;
  d.ColoaneLuna = &coloane;
  struct Inapoi {
    data::TLunaCurentaDB& luna;
    std::vector<AnsiString>& coloane;
    // A column text that does not parse must not end the program here: the
    // month is given its list back, and the failure of the index is logged.
    ~Inapoi() {
      RestaureazaFaraExceptii("lista coloanelor lunii", [this] {
        luna.Coloane = coloane;
        luna.ActualizeazaIndexGrupe();
      });
    }
  } inapoi{luna, coloane};
  calculation::ActualizeazaColoanele(Catalog, Coloane, d, Varianta, FaraVerificare);
}

namespace {
std::function<AnsiString()>& PrefixFisierListare() {
  static std::function<AnsiString()> f;
  return f;
}
}  // namespace

void InregistreazaPrefixFisierListare(std::function<AnsiString()> prefix) { PrefixFisierListare() = std::move(prefix); }

AnsiString TImageColection::FisierDeTiparire() const {
  return PrefixFisierListare() ? PrefixFisierListare()() : AnsiString();
}

// ---- registry

TImageColection& CreeazaStatDePlata(const AnsiString& DirectorDate) {
  InregistreazaLaStratulDeDate();
  auto& state = Statele();
  const int32_t index = g_numarStateIncarcate;
  if (static_cast<int32_t>(state.size()) <= index) state.resize(index + 1);
  // The loading already finds the statement at its number.
  state[index].reset(new TImageColection(index, DirectorDate));
  TImageColection& stat = *state[index];
  try {
    RecreeazaVariabilele(stat.Catalog);
    // The payroll rules fill the catalogue's handler slots; a slot left empty fails when evaluated.
    LeagaReguli(stat.Catalog);
    taxes::LeagaTaxe(stat.Catalog);
    stat.IncarcaFisierele(DirectorDate);
    stat.RetineColoanele();
  } catch (...) {
    // A failed creation leaves no slot behind: the number goes to the next one.
    if (g_statCurent == &stat) FaCurent(nullptr);
    state[index].reset();
    state.resize(index);
    throw;
  }
  ++g_numarStateIncarcate;
  return stat;
}

TImageColection* ImgCollectionArray(int32_t Index) {
  auto& state = Statele();
  if (Index < 0 || Index >= static_cast<int32_t>(state.size())) return nullptr;
  return state[Index].get();
}

int32_t NumarStateIncarcate() { return g_numarStateIncarcate; }
TImageColection* StatCurent() { return g_statCurent; }
void SetStatCurent(TImageColection* Stat) {
  InregistreazaLaStratulDeDate();
  FaCurent(Stat);
}

void ElibereazaStatele() {
  FaCurent(nullptr);
  Statele().clear();
  Statele().resize(1);
  g_numarStateIncarcate = 1;
}

TImageColection& StatDePlataCurent() {
  if (!g_statCurent) throw platform::Exception("NU am stabilit statul de plata curent!");
  return *g_statCurent;
}

namespace {
template <typename T>
T& Obiect(T* p, const char* ce) {
  if (!p)
    throw platform::Exception(QStringLiteral("Statul de plata curent nu are %1 incarcata!").arg(QLatin1String(ce)));
  return *p;
}
}  // namespace

data::TListaSporuri& ListaSporuriCurenta() { return Obiect(StatDePlataCurent().ListaSporuri(), "lista sporurilor"); }
data::TListaRetineriDB& ListaRetineriCurenta() {
  return Obiect(StatDePlataCurent().ListaRetineri(), "lista retinerilor");
}
data::TStructuraConfigurare& ConfigurareCurenta() { return Obiect(StatDePlataCurent().Configurare(), "configurarea"); }
data::TListaFunctii& ListaFunctiiCurenta() { return Obiect(StatDePlataCurent().ListaFunctii(), "lista functiilor"); }
data::TListaAngajati& ListaAngajatiCurenta() { return StatDePlataCurent().ListaAngajati(); }
data::TLunaCurentaDB& DateLunaCurenta() { return StatDePlataCurent().DateLunaCurenta(); }

}  // namespace calculation
