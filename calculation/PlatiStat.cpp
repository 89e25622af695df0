#include "calculation/PlatiStat.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "calculation/CititorRand.h"
#include "calculation/ColoaneOre.h"
#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "data/Angajat.h"
#include "platform/Exceptions.h"

namespace calculation {

AnsiString CaptieColoana(const TImageColection& Stat, int i) {
  const TColoanaVirtuala& c = Stat.LiniaDeCalcul.Coloana(i);
  const TVariabila* v = c.GetVariabila();
  return v && !v->NumeTabel.empty() ? v->NumeTabel : c.NumeColoana;
}

namespace {

// Whether the bytes hold "zile" or "ore" in ASCII letters of either case:
// what every caption naming days or hours holds. The code page's other
// letters are no case of an ASCII one, so a caption without either needs no
// search by words.
bool ContineZileSauOre(std::string_view t) {
  auto mica = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i + 3 <= t.size(); ++i) {
    const char a = mica(t[i]);
    if (a == 'o' && mica(t[i + 1]) == 'r' && mica(t[i + 2]) == 'e') return true;
    if (a == 'z' && i + 4 <= t.size() && mica(t[i + 1]) == 'i' && mica(t[i + 2]) == 'l' && mica(t[i + 3]) == 'e')
      return true;
  }
  return false;
}

// The catalogue's terms of the sums computed with the 2010 rules suspended:
// both tables are fixed, so the set is made once.
const std::unordered_set<std::string_view>& TermeniFaraOrdinul42() {
  static const std::unordered_set<std::string_view> termeni = [] {
    std::unordered_set<std::string_view> r;
    for (const TTermenCatalog& t : TermeniCatalog())
      for (const char* s : SumeFaraOrdinul42())
        if (std::string_view(s) == t.Suma) r.insert(t.Termen);
    return r;
  }();
  return termeni;
}

}  // namespace

bool CaptieDeZileSauOre(const AnsiString& captie) {
  if (!ContineZileSauOre(captie)) return false;
  static const QRegularExpression zileSauOre(QStringLiteral("\\b(zile|zilele|ore|orele)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
  QString t = platform::FromAnsi(captie);
  t.replace(QLatin1Char('|'), QLatin1Char(' '));
  return zileSauOre.match(t).hasMatch();
}

std::vector<TIntrareLipsa> IntrariSalariului() {
  if (const TPlataColoanei* p = PlataVariabilei("TimpLucrat"))
    for (const TPlataDeclarata& d : p->Plati)
      if (d.Intrare == TIntrarePlata::Salariu) return d.Intrari;
  return {};
}

TPerechiStat::TPerechiStat(const TImageColection& Stat, const std::function<void(TPerecheStat&)>& Declaratie) {
  const TLinieDeCalcul& linie = Stat.LiniaDeCalcul;
  const int n = linie.Count();
  auto coloanaVariabilei = [&](const TVariabila* v) {
    for (int j = 0; j < n; ++j)
      if (linie.Coloana(j).GetVariabila() == v) return j;
    return -1;
  };
  std::vector<char> bani(static_cast<size_t>(n), 0), numara(static_cast<size_t>(n), 0);
  auto faraOrdinul42 = [](const TVariabila* b) { return TermeniFaraOrdinul42().count(b->Name) > 0; };
  auto adauga = [&](int j, std::vector<TVariabila*> plata, TIntrarePlata intrare, std::vector<TIntrareLipsa> intrari) {
    TPerecheStat p;
    p.ColoanaNumar = j;
    p.NumeNumar = CaptieColoana(Stat, j);
    p.Numar = linie.Coloana(j).GetVariabila();
    p.Bani = std::move(plata);
    p.Intrare = intrare;
    p.Intrari = std::move(intrari);
    p.BaniFaraOrdinul42 = std::all_of(p.Bani.begin(), p.Bani.end(), faraOrdinul42);
    p.ColoanaBani = coloanaVariabilei(p.Bani.front());
    for (const TVariabila* b : p.Bani) {
      const int cb = coloanaVariabilei(b);
      if (cb >= 0) bani[static_cast<size_t>(cb)] = 1;
      if (!p.NumeBani.empty()) p.NumeBani += " + ";
      p.NumeBani += cb >= 0 ? CaptieColoana(Stat, cb) : !b->NumeTabel.empty() ? b->NumeTabel : b->NumeVariabila;
    }
    numara[static_cast<size_t>(j)] = 1;
    if (Declaratie) Declaratie(p);
    perechi_.push_back(std::move(p));
  };
  for (int j = 0; j < n; ++j) {
    TVariabila* v = linie.Coloana(j).GetVariabila();
    if (!v) continue;
    // A user hour column is paid by the amount column that reads its hours,
    // from the monthly salary (the inputs of the days worked's salary) by
    // the hours the column relates it to.
    if (dynamic_cast<TSporUtilizator_NrOre*>(v)) {
      for (const auto& alta : Stat.Coloane.VariabileOreUtilizator)
        if (auto* suma = dynamic_cast<TSporUtilizator_SumaOre*>(alta.get());
            suma && static_cast<TVariabila*>(suma->Ore) == v) {
          std::vector<TIntrareLipsa> intrari = IntrariSalariului();
          intrari.push_back(TIntrareLipsa::OreColoana);
          adauga(j, {suma}, TIntrarePlata::ColoanaOre, std::move(intrari));
        }
      continue;
    }
    const TPlataColoanei* plata = PlataVariabilei(v->Name);
    if (!plata || !plata->Numara) continue;
    if (plata->FaraPlata) {
      numara[static_cast<size_t>(j)] = 1;
      continue;
    }
    for (const TPlataDeclarata& d : plata->Plati) {
      std::vector<TVariabila*> vs;
      for (const std::string& b : d.Bani)
        if (TVariabila* x = Stat.Catalog[b]) vs.push_back(x);
      if (vs.size() == d.Bani.size()) adauga(j, std::move(vs), d.Intrare, d.Intrari);
    }
  }
  for (int j = 0; j < n; ++j)
    if (!numara[static_cast<size_t>(j)] && !bani[static_cast<size_t>(j)] && CaptieDeZileSauOre(CaptieColoana(Stat, j)))
      faraPereche_.push_back(j);
  rest_ = Stat.Catalog["RestDePlata"];
  citiri_.reserve(perechi_.size());
  for (const TPerecheStat& p : perechi_) {
    TCitirePereche c;
    c.Numar = p.Numar;
    if (p.Bani.size() == 1) c.Bani = p.Bani.front();
    // A reference that forwards nowhere answers its own data type, read or not.
    if (p.Numar->TipDupaTinta() && !static_cast<const TVariabilaReferinta*>(p.Numar)->OnForward)
      c.TipNumar = p.Numar->TipVariabila;
    c.Secundar = p.Intrare == TIntrarePlata::Secundar;
    c.FaraOrdinul42 = p.BaniFaraOrdinul42;
    citiri_.push_back(c);
  }
  // Which secondary pair each base salary's pair leaves out: the pairs stay
  // as they are for every employee, so they are matched once.
  for (size_t k = 0; k < perechi_.size(); ++k) {
    if (perechi_[k].Intrare != TIntrarePlata::Salariu) continue;
    for (size_t s = 0; s < perechi_.size(); ++s)
      if (perechi_[s].Intrare == TIntrarePlata::Secundar && perechi_[s].ColoanaNumar == perechi_[k].ColoanaNumar)
        secundare_.emplace_back(k, s);
  }
}

const TValoriPereche& TValoriAngajat::at(size_t k) const {
  if (k >= numar_) throw std::out_of_range("TValoriAngajat::at");
  return valori_[k];
}

namespace {

// A pair's money read under a section without the 2010 rules, which closes
// when the money is read or fails; the sum so far stays in Bani.
[[gnu::noinline]] void AdunaBaniFaraOrdinul42(const TPerecheStat& p, TCititorRand& citire, int64_t& Bani) {
  TFaraOrdinul42 sectiune;
  citire.Reia();
  for (TVariabila* b : p.Bani) Bani = platform::CheckedAdd(Bani, citire.Valoare(b));
}

}  // namespace

TValoriAngajat TPerechiStat::Valori(int i) const {
  if (i < 0 || i >= NumarAngajati()) throw std::out_of_range("TPerechiStat::Valori");
  return TValoriAngajat(valori_.data() + static_cast<size_t>(i) * perechi_.size(), perechi_.size());
}

void TPerechiStat::Pregateste(int n) {
  valori_.clear();
  valori_.resize(static_cast<size_t>(n) * perechi_.size());
  resturi_.assign(static_cast<size_t>(n), {false, 0});
  angajati_.assign(static_cast<size_t>(n), nullptr);
}

void TPerechiStat::Evalueaza(int i, TContextBaza& X) {
  if (i < 0 || i >= NumarAngajati()) return;
  angajati_[static_cast<size_t>(i)] = X.Angajat;
  TValoriPereche* r = valori_.data() + static_cast<size_t>(i) * perechi_.size();
  // The values (his row's, already computed) read from the cache as taken
  // once; taken again after a section or a failure.
  TCititorRand citire(X);
  const TCitirePereche* const citiri = citiri_.data();
  const size_t numar = citiri_.size();
  for (size_t k = 0; k < numar; ++k) {
    const TCitirePereche& c = citiri[k];
    // Written in place: a value that fails leaves what was read before it.
    TValoriPereche& v = r[k];
    v = TValoriPereche();
    // A secondary employment's pay exists only for an employee who has one:
    // evaluating it for another reports a failure and pays 1.
    if (c.Secundar && !(X.Angajat && X.Angajat->EsteSecondat() && X.Angajat->GetFunctiaNondidacticaSecundara()))
      continue;
    bool reia = false;
    try {
      v.Numar = citire.Valoare(c.Numar);
      v.Ore = (c.TipNumar >= 0 ? c.TipNumar : citire.Tip(c.Numar)) == 2;
      if (c.FaraOrdinul42 && SectiuneFaraOrdinul42Utila(&X)) {
        reia = true;
        AdunaBaniFaraOrdinul42(perechi_[k], citire, v.Bani);
      } else if (c.Bani) {
        v.Bani = citire.Valoare(c.Bani);
      } else {
        for (TVariabila* b : perechi_[k].Bani) v.Bani = platform::CheckedAdd(v.Bani, citire.Valoare(b));
      }
      v.Evaluat = true;
    } catch (const platform::Exception&) {
      // The statement shows the error of its row itself.
      reia = true;
    }
    // The section closed, or the failure left the key as it then stood.
    if (reia) citire.Reia();
  }
  // The base employment's salary of a count sums the secondary one's beside
  // it, which its own pair declares: the base's part alone is what a missing
  // base input leaves at 0, whatever the secondary employment pays.
  for (const auto& [k, s] : secundare_)
    if (r[k].Evaluat && r[s].Evaluat) r[k].Bani = platform::CheckedSub(r[k].Bani, r[s].Bani);
  auto& rest = resturi_[static_cast<size_t>(i)];
  rest = {false, 0};
  if (rest_) try {
      rest = {true, citire.Valoare(rest_)};
    } catch (const platform::Exception&) {
    }
}

bool TPerechiStat::Rest(int i, int64_t& v) const {
  if (i < 0 || i >= NumarAngajati() || !resturi_[static_cast<size_t>(i)].first) return false;
  v = resturi_[static_cast<size_t>(i)].second;
  return true;
}

}  // namespace calculation
