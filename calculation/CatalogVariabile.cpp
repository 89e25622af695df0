#include "calculation/CatalogVariabile.h"

#include <QString>
#include <atomic>
#include <cstring>
#include <ostream>

#include "platform/Exceptions.h"

namespace calculation {

// Every catalogue's end makes the answers remembered before it stale.
std::atomic<uint64_t> detail::g_epocaCataloagelor{1};
using detail::g_epocaCataloagelor;

// What a field named by a constant is read through, kept beside the
// registration: the rules read dozens of fields of every employee.
bool detail::g_areCiteste = false;
int64_t (*detail::g_citesteConstant)(data::TAngajat*, TNumeConstant) = nullptr;
int64_t (*detail::g_citesteConstantGata)(data::TAngajat*, TNumeConstant) = nullptr;
using detail::g_areCiteste;
using detail::g_citesteConstant;

namespace {

TCampuriAngajat& Campuri() {
  static TCampuriAngajat campuri;
  return campuri;
}
// The same readers once registered, null before: a field variable reads them
// for every value without passing the guard of the function's static.
const TCampuriAngajat* g_campuriInregistrate = nullptr;
// Their bound reader when a reader by name is registered beside it, null
// otherwise: the one test of a field variable's read.
int64_t (*g_citesteLegatGata)(data::TAngajat*, const AnsiString&, TLegaturaCamp&) = nullptr;

[[noreturn]] void RegulaLipsa(const std::string& cheie) {
  throw platform::Exception(
      QStringLiteral("Regula de calcul \"%1\" nu este disponibila").arg(QString::fromStdString(cheie)));
}

TLinieDeCalcul& Linie(TCatalogVariabile& c, TLinieCatalog l) {
  switch (l) {
    case TLinieCatalog::LiniaDeCalcul:
      return c.LiniaDeCalcul;
    case TLinieCatalog::LiniaDeCalculA:
      return c.LiniaDeCalculA;
    case TLinieCatalog::LiniaDeCalculB:
      return c.LiniaDeCalculB;
    case TLinieCatalog::LiniaDeCalculC:
      return c.LiniaDeCalculC;
  }
  return c.LiniaDeCalcul;
}

// The catalogue's few references that no rule computes (a utility library or
// a user total may still name them): they count 0.
class TVariabilaFaraRegula : public TVariabilaReferinta {
 public:
  int64_t GetValoare(TContextBaza*) override { return 0; }
};

std::unique_ptr<TVariabila> Creeaza(TTipCatalog tip) {
  switch (tip) {
    case TTipCatalog::Referinta:
      return std::make_unique<TVariabilaReferinta>();
    case TTipCatalog::ReferintaGen:
      return std::make_unique<TVariabilaReferintaGen>();
    case TTipCatalog::Transfer:
      return std::make_unique<TVariabilaTransfer>();
    case TTipCatalog::SumaNedefinita:
      return std::make_unique<TVariabilaSumaNedefinita>();
    case TTipCatalog::Proportionala:
      return std::make_unique<TVariabilaProportionala>();
    case TTipCatalog::Procent:
      return std::make_unique<TVariabilaProcent>();
  }
  return nullptr;
}

// The variable held at a row of the table (also the two without a name).
TVariabila* DupaCheie(const TCatalogVariabile& c, std::string_view cheie) {
  const int i = IndexInCatalog(cheie);
  return i < 0 ? nullptr : c.Toate()[i].get();
}

void Leaga(TCatalogVariabile& c, TVariabila* v, const char* cheie, uint32_t ev) {
  auto* ref = dynamic_cast<TVariabilaReferinta*>(v);
  if (ev & kEvValoare) {
    const std::string k = CheieHandler(cheie, kEvValoare);
    ref->OnGetValue.Leaga(&c.Handlere.Valoare[k], k);
  }
  if (ev & kEvForward) {
    const std::string k = CheieHandler(cheie, kEvForward);
    ref->OnForward.Leaga(&c.Handlere.Forward[k], k);
  }
  if (ev & kEvAltereaza) {
    const std::string k = CheieHandler(cheie, kEvAltereaza);
    auto* slot = &c.Handlere.Altereaza[k];
    ref->OnAltereaza = [slot, k](TVariabila* s, int32_t nou, int32_t vechi, TContextBaza* X) {
      if (!*slot) RegulaLipsa(k);
      (*slot)(s, nou, vechi, X);
    };
  }
  if (ev & kEvNume) {
    const std::string k = CheieHandler(cheie, kEvNume);
    auto* slot = &c.Handlere.Nume[k];
    // A display name is never worth a failure: without its rule the variable shows its own name.
    v->OnGetName = [slot, v](TContextBaza* X) -> AnsiString { return *slot ? (*slot)(v, X) : v->NumeVariabila; };
  }
}

}  // namespace

void InregistreazaCampuriAngajat(TCampuriAngajat campuri) {
  Campuri() = std::move(campuri);
  g_campuriInregistrate = &Campuri();
  g_areCiteste = static_cast<bool>(Campuri().Citeste);
  g_citesteConstant = Campuri().CitesteConstant;
  detail::g_citesteConstantGata = g_areCiteste ? g_citesteConstant : nullptr;
  g_citesteLegatGata = g_areCiteste ? Campuri().CitesteLegat : nullptr;
}
const TCampuriAngajat& CampuriAngajat() { return Campuri(); }

int64_t CitesteCampAngajat(TContextBaza* X, const AnsiString& camp) {
  if (!X) throw platform::Exception("X=nil");
  const TCampuriAngajat& campuri = Campuri();
  if (!X->Angajat || !campuri.Citeste) throw platform::Exception("X.Angajat=nil");
  return campuri.Citeste(X->Angajat, camp);
}

int64_t detail::CitesteCampConstantLent(TContextBaza* X, TNumeConstant camp) {
  if (!X) throw platform::Exception("X=nil");
  if (!X->Angajat || !g_areCiteste) throw platform::Exception("X.Angajat=nil");
  if (!g_citesteConstant) return Campuri().Citeste(X->Angajat, camp.Text());
  return g_citesteConstant(X->Angajat, camp);
}

void ScrieCampAngajat(TContextBaza* X, const AnsiString& camp, int32_t valoare) {
  if (!X) throw platform::Exception("X=nil");
  if (!X->Angajat || !Campuri().Scrie) throw platform::Exception("X.Angajat=nil");
  Campuri().Scrie(X->Angajat, camp, valoare);
}

std::ostream& operator<<(std::ostream& o, const TNumeCamp& n) { return o << n.Text(); }

int64_t TVariabilaReferintaGen::GetValoare(TContextBaza* X) {
  if (!X) throw platform::Exception("X=nil");
  if (!X->Angajat) throw platform::Exception("X.Angajat=nil");
  if (g_citesteLegatGata) [[likely]]
    return g_citesteLegatGata(X->Angajat, NumeCamp.Text(), NumeCamp.Legatura());
  const TCampuriAngajat* campuri = g_campuriInregistrate;
  if (!campuri || !campuri->Citeste) RegulaLipsa("campuri angajat");
  return campuri->Citeste(X->Angajat, NumeCamp);
}

void TVariabilaReferintaGen::VarModifica(int32_t, int32_t ValNou, TContextBaza* X) {
  if (!X) throw platform::Exception("X=nil");
  if (!X->Angajat) throw platform::Exception("X.Angajat=nil");
  if (!Campuri().Scrie) RegulaLipsa("campuri angajat");
  Campuri().Scrie(X->Angajat, NumeCamp, ValNou);
}

TCatalogVariabile::TCatalogVariabile() = default;

TCatalogVariabile::~TCatalogVariabile() {
  g_epocaCataloagelor.fetch_add(1, std::memory_order_relaxed);
  // Columns first, then the variables, newest first: no reference outlives its target.
  LiniaDeCalcul.Goleste();
  LiniaDeCalculA.Goleste();
  LiniaDeCalculB.Goleste();
  LiniaDeCalculC.Goleste();
  while (!variabile_.empty()) variabile_.pop_back();
}

TVariabila* TCatalogVariabile::Variabila(std::string_view nume) const {
  if (nume.empty()) return nullptr;
  const auto it = dupaNume_.find(std::string(nume));
  return it == dupaNume_.end() ? nullptr : it->second;
}

namespace {
using detail::RaspunsCere;
using detail::SetRaspunsuri;
using detail::SetulRaspunsului;
// The name of a variable compared with a text: the text's length first, read
// no further than one letter past the name's, then the letters at once.
bool AcelasiNume(const AnsiString& nume, const char* text) {
  const size_t n = nume.size();
  return strnlen(text, n + 1) == n && std::memcmp(text, nume.data(), n) == 0;
}
}  // namespace

TVariabila* TCatalogVariabile::CereText(const char* nume) const {
  // The name is compared as well, in case a text built at run time reused a
  // freed text's address.
  const SetRaspunsuri& set = SetulRaspunsului(nume);
  const uint64_t epoca = g_epocaCataloagelor.load(std::memory_order_relaxed);
  for (const RaspunsCere& r : set.cai)
    if (r.nume == nume && r.catalog == this && r.epoca == epoca && AcelasiNume(r.variabila->Name, nume))
      return r.variabila;
  return CautaSiMemoreaza(nume);
}

TVariabila* TCatalogVariabile::CautaSiMemoreaza(const char* nume) const {
  TVariabila* v = nullptr;
  if (const auto it = dupaAdresa_.find(nume); it != dupaAdresa_.end() && AcelasiNume(it->second->Name, nume)) {
    v = it->second;
  } else {
    v = Variabila(nume);
    if (!v) throw platform::Exception(QStringLiteral("Nu gasesc variabila %1").arg(QString::fromLatin1(nume)));
    dupaAdresa_[nume] = v;
  }
  SetRaspunsuri& set = SetulRaspunsului(nume);
  const RaspunsCere nou = {g_epocaCataloagelor.load(std::memory_order_relaxed), this, nume, v};
  if (set.cai[0].nume == nume)
    set.cai[0] = nou;
  else if (set.cai[1].nume == nume)
    set.cai[1] = nou;
  else {
    set.cai[1] = set.cai[0];
    set.cai[0] = nou;
  }
  return v;
}

void RecreeazaVariabilele(TCatalogVariabile& c) {
  if (!c.variabile_.empty()) return;
  c.LiniaDeCalcul.Name = "LiniaDeCalcul";
  c.LiniaDeCalculA.Name = "LiniaDeCalculA";
  c.LiniaDeCalculB.Name = "LiniaDeCalculB";
  c.LiniaDeCalculC.Name = "LiniaDeCalculC";

  // 1. The variables with their properties, in creation order.
  for (const auto& e : IntrariCatalog()) {
    auto v = e.Tip == TTipCatalog::Referinta && e.Evenimente == 0 && std::string_view(e.NumeCamp).empty()
                 ? std::make_unique<TVariabilaFaraRegula>()
                 : Creeaza(e.Tip);
    if (!e.FaraNume) {
      v->Name = e.Cheie;
      v->NumeVariabila = e.NumeVariabila;
      v->NumeTabel = e.NumeTabel;
      v->SetAcceptaModificari(e.AcceptaModificari);
      v->AtribuieIDVariabila(e.IDVariabila);
      v->TipVariabila = e.TipVariabila;
      v->AtribuieSpecialID(e.SpcialID);
      c.dupaNume_.emplace(e.Cheie, v.get());
    }
    if (auto* gen = dynamic_cast<TVariabilaReferintaGen*>(v.get())) gen->NumeCamp = e.NumeCamp;
    c.variabile_.push_back(std::move(v));
  }
  c.DiferenteFaraSomaj = dynamic_cast<TVariabilaReferinta*>(DupaCheie(c, "DiferenteFaraSomaj"));
  c.DiferenteFaraSanatate = dynamic_cast<TVariabilaReferinta*>(DupaCheie(c, "DiferenteFaraSanatate"));

  // 2. Members, events, then the transfers' targets (their copied identity wins).
  for (const auto& m : MembriCatalog()) {
    if (m.Rol == TRolMembru::ForwardVar) continue;
    TVariabila* tinta = m.Membru[0] ? DupaCheie(c, m.Membru) : nullptr;
    TVariabila* v = DupaCheie(c, m.Variabila);
    if (auto* p = dynamic_cast<TVariabilaProcent*>(v)) {
      (m.Rol == TRolMembru::Procent ? p->Procent : p->Sursa) = tinta;
    } else if (auto* q = dynamic_cast<TVariabilaProportionala*>(v)) {
      (m.Rol == TRolMembru::Inmultit1   ? q->Inmultit1
       : m.Rol == TRolMembru::Inmultit2 ? q->Inmultit2
                                        : q->Impartit) = tinta;
      // The statement's divisors are figures the user types (a norm, the
      // reference hours): one not typed leaves the money missing, 0, which
      // the check of amounts paid as 0 names, never a failure paid as 1.
      q->ZeroFaraImpartitor = true;
    }
  }
  // The completion salary is a salary for the time worked like its three
  // twins: without a divisor it would be multiplied by the days worked.
  c.Ca<TVariabilaProportionala>("TimpLucratCompletare")->Impartit = c.Variabila("NumarZileLuna");
  for (const auto& e : IntrariCatalog()) {
    if (e.Evenimente) Leaga(c, DupaCheie(c, e.Cheie), e.Cheie, e.Evenimente);
  }
  for (const auto& m : MembriCatalog()) {
    if (m.Rol != TRolMembru::ForwardVar || !m.Membru[0]) continue;
    static_cast<TVariabilaTransfer*>(DupaCheie(c, m.Variabila))->SetForwardVar(DupaCheie(c, m.Membru));
  }
  // The net salary column is found by this id (control keys, summary, overview).
  c.Variabila("SalarNetTransfer")->AtribuieSpecialID(85000);

  // 3. Summands.
  for (const auto& t : TermeniCatalog())
    static_cast<TVariabilaSumaNedefinita*>(DupaCheie(c, t.Suma))->Adauga(DupaCheie(c, t.Termen));
  for (const char* s : SumeFaraOrdinul42()) c.Ca<TVariabilaSumaNedefinita>(s)->FaraOrdinul42 = true;

  // 4. Default columns.
  for (const auto& col : ColoaneCatalog()) {
    auto& nou = Linie(c, col.Linie).Adauga();
    nou.NumeColoana = col.NumeColoana;
    nou.Grupa = col.Grupa;
    nou.SetVariabila(DupaCheie(c, col.Variabila));
  }
}

std::vector<std::string> VerificaLegaturile(const TCatalogVariabile& c) {
  std::vector<std::string> p;
  const auto& intrari = IntrariCatalog();
  if (c.Toate().size() != intrari.size()) {
    p.push_back("numarul variabilelor difera");
    return p;
  }
  for (size_t i = 0; i < intrari.size(); ++i) {
    const auto& e = intrari[i];
    const TVariabila* v = c.Toate()[i].get();
    const std::string n = e.Cheie;
    if (!e.FaraNume && (v->Name != e.Cheie || v->NumeVariabila != e.NumeVariabila || v->NumeTabel != e.NumeTabel))
      p.push_back(n + ": texte");
    const auto* ref = dynamic_cast<const TVariabilaReferinta*>(v);
    auto are = [&](uint32_t ev) { return (e.Evenimente & ev) != 0; };
    if (ref && (are(kEvValoare) != static_cast<bool>(ref->OnGetValue) ||
                are(kEvForward) != static_cast<bool>(ref->OnForward) ||
                are(kEvAltereaza) != static_cast<bool>(ref->OnAltereaza)))
      p.push_back(n + ": evenimente");
    if (are(kEvNume) != static_cast<bool>(v->OnGetName)) p.push_back(n + ": evenimentul numelui");
    const bool tipBun =
        (e.Tip == TTipCatalog::Transfer) == (dynamic_cast<const TVariabilaTransfer*>(v) != nullptr) &&
        (e.Tip == TTipCatalog::SumaNedefinita) == (dynamic_cast<const TVariabilaSumaNedefinita*>(v) != nullptr) &&
        (e.Tip == TTipCatalog::ReferintaGen) == (dynamic_cast<const TVariabilaReferintaGen*>(v) != nullptr);
    if (!tipBun) p.push_back(n + ": felul variabilei");
  }
  for (const auto& m : MembriCatalog()) {
    TVariabila* v = DupaCheie(c, m.Variabila);
    TVariabila* asteptat = m.Membru[0] ? DupaCheie(c, m.Membru) : nullptr;
    if (std::string_view(m.Variabila) == "TimpLucratCompletare" && m.Rol == TRolMembru::Impartit)
      asteptat = c.Variabila("NumarZileLuna");
    TVariabila* real = nullptr;
    if (auto* t = dynamic_cast<TVariabilaTransfer*>(v))
      real = t->GetForwardVar();
    else if (auto* pc = dynamic_cast<TVariabilaProcent*>(v))
      real = m.Rol == TRolMembru::Procent ? pc->Procent.get() : pc->Sursa.get();
    else if (auto* q = dynamic_cast<TVariabilaProportionala*>(v))
      real = m.Rol == TRolMembru::Inmultit1   ? q->Inmultit1.get()
             : m.Rol == TRolMembru::Inmultit2 ? q->Inmultit2.get()
                                              : q->Impartit.get();
    if (real != asteptat) p.push_back(std::string(m.Variabila) + ": membru");
  }
  std::map<std::string, int> termeni;
  for (const auto& t : TermeniCatalog()) ++termeni[t.Suma];
  for (const auto& e : intrari) {
    if (e.Tip != TTipCatalog::SumaNedefinita) continue;
    auto* s = static_cast<TVariabilaSumaNedefinita*>(DupaCheie(c, e.Cheie));
    if (s->Count() != termeni[e.Cheie]) p.push_back(std::string(e.Cheie) + ": termeni");
  }
  int linii[4] = {c.LiniaDeCalcul.Count(), c.LiniaDeCalculA.Count(), c.LiniaDeCalculB.Count(),
                  c.LiniaDeCalculC.Count()};
  if (linii[1] != 19 || linii[2] != 22 || linii[3] != 36) p.push_back("coloanele implicite");
  return p;
}

std::vector<std::string> HandlereNecompletate(const TCatalogVariabile& c) {
  std::vector<std::string> lipsa;
  for (const auto& [k, f] : c.Handlere.Valoare)
    if (!f) lipsa.push_back(k);
  for (const auto& [k, f] : c.Handlere.Forward)
    if (!f) lipsa.push_back(k);
  for (const auto& [k, f] : c.Handlere.Altereaza)
    if (!f) lipsa.push_back(k);
  for (const auto& [k, f] : c.Handlere.Nume)
    if (!f) lipsa.push_back(k);
  return lipsa;
}

}  // namespace calculation
