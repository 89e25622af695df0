/*
 * Turns archive rows into each person's twelve monthly base salaries and from these builds the
 * groups of the 13th-salary statement. PreiaSalariul13 first passes over all the rows, fixing the
 * seniority percent of the months that have a base salary. A second pass gives the months known
 * through holiday pay alone a percent drawn from the person's other months. Doubtful months leave
 * texts in the shared TPreluare13, which RaportErori13 later lists by person while
 * ConstruiesteStatul13 takes the sums. The table readers at the end supply the rows, names and
 * current employees these steps receive as arguments.
 */
#include "month/Salariul13Preluare.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <set>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Functii.h"
#include "platform/Exceptions.h"
#include "platform/Paradox.h"

namespace month {

namespace {

constexpr int32_t kPlecatiSalariul13Preluare = 1024;

// The month of an archive row; the row is named by its employee's CNP.
int32_t LunaDinText(const AnsiString& t, const AnsiString& cnp) {
  const QString s = platform::FromAnsi(t);
  bool ok = false;
  const int v = s.trimmed().toInt(&ok);
  // The month indexes the per-month arrays of T13temp, so anything outside 1..12 must stop here.
  // Blanks around the number are accepted: " 7 " gives 7.
  if (!ok || v < 1 || v > 12) {
    const QString motiv = QStringLiteral("Luna „%1” a angajatului cu CNP %2 din arhiva salariilor (arhiva.DB) ")
                              .arg(s, platform::FromAnsi(cnp));
    if (!ok) throw platform::EConvertError(motiv + QStringLiteral("nu este un număr întreg între 1 şi 12."));
    throw platform::EListError(motiv + QStringLiteral("nu este între 1 şi 12."));
  }
  return v;
}

bool DinAn(const TRandArhiva13& r, const AnsiString& anul) {
  // The sum is tested, not each amount: a base of 100 with holiday pay of -100 is left out, and a
  // row holding a seniority bonus alone is left out too.
  return r.Anul == anul && r.TotalSalariiDeBazaTL + r.ConcediuOdihna != 0;
}

void AdaugaEroare(TPreluare13& p, const AnsiString& cnp, const QString& mesaj) {
  const AnsiString t = cnp + "|" + platform::ToAnsi(mesaj);
  // The counter also grows for a text already listed, so NumarErori can exceed Erori.size().
  ++p.NumarErori;
  if (std::find(p.Erori.begin(), p.Erori.end(), t) == p.Erori.end()) p.Erori.push_back(t);
}

// Fixes the percent of a month that has holiday pay only and derives its base from that pay. The
// month then counts as decided and serves as a neighbour for the months handled after it.
void StabilesteProcentul(data::T13temp& e, int32_t m, int32_t procent) {
  e.ProcentVechime[m] = procent;
  e.ProcentStabilit[m] = true;
  e.Suma[m] = ConcediuFaraSpor(e.ConcediuOdihna[m], procent);
}

// A month seen through holiday pay only gets the percent of its neighbours.
void DecideProcentul(TPreluare13& p, data::T13temp& e, int32_t m) {
  // Nearest decided months before (a) and after (u); months start at 1, so 0 means there is none
  // on that side.
  int32_t a = 0, u = 0;
  for (int32_t k = m - 1; k >= 1 && !a; --k)
    if (e.ProcentStabilit[k]) a = k;
  for (int32_t k = m + 1; k <= 12 && !u; ++k)
    if (e.ProcentStabilit[k]) u = k;
  if (a && u) {
    const int32_t pa = e.ProcentVechime[a], pu = e.ProcentVechime[u];
    if (pa == pu) return StabilesteProcentul(e, m, pa);
    // The neighbours disagree, say 10 in March and 15 in June for an undecided April. Months with
    // the earlier percent are compared first, going back from March, then those with the later
    // one, going forward from June.
    for (int32_t k = a; k >= 1; --k)
      if (e.ProcentStabilit[k] && e.ProcentVechime[k] == pa && LunilePotrivesc(e, k, m))
        return StabilesteProcentul(e, m, pa);
    for (int32_t k = u; k <= 12; ++k)
      if (e.ProcentStabilit[k] && e.ProcentVechime[k] == pu && LunilePotrivesc(e, k, m))
        return StabilesteProcentul(e, m, pu);
    // No month matched, so the later neighbour's percent is used and the choice is reported.
    AdaugaEroare(p, e.CNP,
                 QStringLiteral("Nu pot decide daca in luna %1 procentul pentru sporul de vechime este %2 sau %3. "
                                "Consider %4.")
                     .arg(m)
                     .arg(pa)
                     .arg(pu)
                     .arg(pu));
    return StabilesteProcentul(e, m, pu);
  }
  // Reached when decided months lie on one side only, or when there are none.
  for (int32_t k = 1; k <= 12; ++k)
    if (k != m && LunilePotrivesc(e, k, m)) return StabilesteProcentul(e, m, e.ProcentVechime[k]);
  int32_t maxim = 0;
  for (int32_t k = 1; k <= 12; ++k)
    if (e.ProcentStabilit[k] && (!maxim || e.ProcentVechime[k] > e.ProcentVechime[maxim])) maxim = k;
  // The fallback is 25 without any decided month, otherwise the highest decided percent, raised by
  // 5 if that month comes earlier, up to 25. With 10 in March as the highest, June gets 15 but
  // February gets 10.
  int32_t valoare = 25;
  if (maxim) valoare = std::min(25, e.ProcentVechime[maxim] + (maxim < m ? 5 : 0));
  AdaugaEroare(p, e.CNP,
               QStringLiteral("In luna %1 nu pot decide procentul corect pentru sporul de vechime. Voi utiliza %2.")
                   .arg(m)
                   .arg(valoare));
  StabilesteProcentul(e, m, valoare);
}

}  // namespace

int32_t ProcentVechimePotrivit(int64_t Baza, int64_t Spor) {
  int32_t ales = 0;
  int64_t distanta = -1;
  for (int32_t procent = 0; procent <= 25; procent += 5) {
    const int64_t produs = Baza * procent;
    // The bonus is rounded half up: 5 % of 1010 is 50.50 and counts as 51. For a base of 1000 and
    // a bonus of 120 the distances are 120, 70, 20, 30, 80 and 130, so 10 is chosen.
    const int64_t spor = produs / 100 + (produs % 100 >= 50 ? 1 : 0);
    const int64_t d = Spor > spor ? Spor - spor : spor - Spor;
    if (distanta < 0 || d < distanta) {
      distanta = d;
      ales = procent;
    }
  }
  return ales;
}

int64_t ConcediuFaraSpor(int64_t Concediu, int32_t Procent) {
  // q holds the result in hundredths, so the rounding stays in integers. 115 at 10 % gives q =
  // 10454 and 105; a remainder of exactly 50 goes down, as 21 at 20 % gives q = 1750 and 17.
  const int64_t q = Concediu * 10000 / (100 + Procent);
  return q / 100 + (q % 100 > 50 ? 1 : 0);
}

long double FactorIndexare(int32_t Luna) {
  if (Luna <= 2) return 1.0L;
  if (Luna == 3) return 1.06L;
  if (Luna <= 5) return 1.1479L;
  if (Luna <= 8) return 1.2167L;
  return 1.3019L;
}

bool LunilePotrivesc(const data::T13temp& E, int32_t K, int32_t M) {
  // The product is taken in 64 bits: a 32-bit one overflows from about 17
  // million old lei at 125 % and the months would match by chance.
  const int64_t produs = E.Suma[K] * (100 + E.ProcentVechime[K]);
  const int64_t x = produs / 100 + (produs % 100 >= 50 ? 1 : 0);
  // Dividing by the factors brings both months to one level before they are compared. A January
  // base of 1000 at 10 % is 1100, and March holiday pay of 1166 / 1.06 is also 1100, so they
  // match; differences under 100 are tolerated.
  const long double X = static_cast<long double>(x) / FactorIndexare(K);
  const long double Y = static_cast<long double>(E.ConcediuOdihna[M]) / FactorIndexare(M);
  return std::fabs(X - Y) < 100.0L;
}

std::unique_ptr<TPreluare13> PreiaSalariul13(const std::vector<TRandArhiva13>& Randuri, const AnsiString& Anul) {
  auto p = std::make_unique<TPreluare13>();
  for (const TRandArhiva13& r : Randuri) {
    if (!DinAn(r, Anul)) continue;
    data::T13temp& e = *p->Lista.CautaSauAdauga(r.CNPAngajat);
    const int32_t m = LunaDinText(r.Luna, r.CNPAngajat);
    const int64_t B = r.TotalSalariiDeBazaTL, V = r.SporVechimeTL, H = r.ConcediuOdihna;
    if (B != 0) {
      const int32_t P = ProcentVechimePotrivit(B, V);
      if (!e.LunaGasita[m]) {
        e.LunaGasita[m] = true;
        e.Suma[m] = B;
      } else if (!e.ProcentStabilit[m]) {
        // The month was first seen through holiday pay alone, and this row supplies the percent
        // needed to strip it. Earlier pay of 1100 and now a base of 500 at 10 % give 1000 + 500 =
        // 1500.
        e.Suma[m] = ConcediuFaraSpor(e.ConcediuOdihna[m], P) + B;
      } else {
        // Two rows of one month with different percents are reported, and the last row's percent
        // stays.
        if (e.ProcentVechime[m] != P) AdaugaEroare(*p, e.CNP, QStringLiteral("Problema in luna: %1").arg(m));
        e.Suma[m] += B;
      }
      if (H != 0) e.Suma[m] += ConcediuFaraSpor(H, P);
      e.ProcentVechime[m] = P;
      e.ProcentStabilit[m] = true;
    } else {
      e.LunaGasita[m] = true;
      e.ConcediuOdihna[m] = static_cast<int32_t>(H);
    }
  }
  // Runs after all the rows are read, because a month may need a later one as neighbour. Months go
  // in ascending order, so a percent decided for April is already available to May.
  for (int32_t i = 0; i < p->Lista.Count(); ++i) {
    data::T13temp& e = *p->Lista.Element(i);
    for (int32_t m = 1; m <= 12; ++m)
      if (e.LunaGasita[m] && !e.ProcentStabilit[m]) DecideProcentul(*p, e, m);
  }
  return p;
}

std::vector<AnsiString> CoduriDinAn(const std::vector<TRandArhiva13>& Randuri, const AnsiString& Anul) {
  std::set<AnsiString> coduri;
  for (const TRandArhiva13& r : Randuri)
    if (DinAn(r, Anul)) coduri.insert(r.CNPAngajat);
  return {coduri.begin(), coduri.end()};
}

void ConstruiesteStatul13(const TPreluare13& Preluare, const std::map<AnsiString, AnsiString>& NumePersoane,
                          const std::vector<TAngajat13>& Angajati, data::TStat13& Stat) {
  Stat.Clear();
  for (int32_t i = 0; i < Preluare.Lista.Count(); ++i) {
    const data::T13temp& e = *Preluare.Lista.Element(i);
    auto r = std::make_unique<data::TInregistrare13>();
    r->CNP = e.CNP;
    // This key stays unless a current employee has the code. A code found in neither source still
    // gets its record here, with name and position left unset.
    int32_t cheie = kPlecatiSalariul13Preluare;
    if (auto n = NumePersoane.find(e.CNP); n != NumePersoane.end()) {
      r->Nume = n->second;
      r->Functia = "Salariul 13";
    }
    for (const TAngajat13& a : Angajati)
      if (a.CNP == e.CNP) {
        r->Nume = a.Nume;
        r->Functia = a.Functie;
        cheie = a.Grupa;
      }
    for (int32_t m = 1; m <= 12; ++m) r->SeteazaLuna(m, e.Suma[m]);
    Stat.GrupaCuCheia(cheie)->Add(std::move(r));
  }
}

std::vector<AnsiString> RaportErori13(const TPreluare13& Preluare,
                                      const std::map<AnsiString, AnsiString>& NumePersoane) {
  std::vector<AnsiString> coduri;
  for (const AnsiString& t : Preluare.Erori) {
    // The code before '|' ties a text to its person; persons are listed in the order of their
    // first error.
    const AnsiString cnp = t.substr(0, t.find('|'));
    if (std::find(coduri.begin(), coduri.end(), cnp) == coduri.end()) coduri.push_back(cnp);
  }
  std::vector<AnsiString> l = {
      " ",
      "Lista cu erorile intalnite la preluarea salariului 13 din arhiva",
      platform::ToAnsi(QStringLiteral("Am identificat %1 erori distincte la un numar de %2 angajati.")
                           .arg(Preluare.Erori.size())
                           .arg(coduri.size())),
      " ",
      "Va rugam sa modificati MANUAL in statul de plata pentru al XIII-lea salar",
      "salariile de baza pentru angajatii mentionati mai jos, in lunile mentionate",
      "mai jos.",
      " "};
  for (const AnsiString& cnp : coduri) {
    l.push_back(" ");
    auto n = NumePersoane.find(cnp);
    l.push_back(n != NumePersoane.end() ? n->second + " (" + cnp + ")" : cnp);
    for (const AnsiString& t : Preluare.Erori)
      if (t.substr(0, t.find('|')) == cnp) l.push_back("  " + t.substr(t.find('|') + 1));
    l.push_back("-----------------");
  }
  return l;
}

std::vector<TRandArhiva13> CitesteArhiva13(const AnsiString& CaleDate) {
  // The file name is appended directly, so CaleDate must end with a path separator.
  const platform::ParadoxTable t = platform::ParadoxTable::Read(platform::FromAnsi(CaleDate + "arhiva.DB"));
  std::vector<TRandArhiva13> r;
  r.reserve(t.Rows().size());
  for (size_t i = 0; i < t.Rows().size(); ++i) {
    TRandArhiva13 x;
    x.CNPAngajat = t.Value(i, "CNPAngajat").AsText();
    x.Luna = t.Value(i, "Luna").AsText();
    x.Anul = t.Value(i, "Anul").AsText();
    x.TotalSalariiDeBazaTL = t.Value(i, "TotalSalariiDeBazaTL").AsInteger();
    x.SporVechimeTL = t.Value(i, "SporVechimeTL").AsInteger();
    x.ConcediuOdihna = t.Value(i, "ConcediuOdihna").AsInteger();
    r.push_back(std::move(x));
  }
  return r;
}

std::map<AnsiString, AnsiString> CitestePersoane13(const AnsiString& CaleDate) {
  const platform::ParadoxTable t = platform::ParadoxTable::Read(platform::FromAnsi(CaleDate + "persoane.DB"));
  std::map<AnsiString, AnsiString> r;
  for (size_t i = 0; i < t.Rows().size(); ++i)
    r.emplace(t.Value(i, "CNP").AsText(), t.Value(i, "Nume").AsText() + " " + t.Value(i, "Prenume").AsText());
  return r;
}

std::vector<TAngajat13> AngajatiCurenti13() {
  data::TListaAngajati& lista = calculation::ListaAngajatiCurenta();
  data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
  std::vector<TAngajat13> r;
  for (int i = 0; i < lista.NumarAngajati(); ++i) {
    data::TAngajat* a = lista.GetAngajat(i);
    TAngajat13 x;
    x.CNP = a->Inregistrare()->GetCodNumericPersonal1();
    x.Nume = a->Inregistrare()->GetNume1();
    x.Functie = a->GetNumeFunctieBaza();
    const int32_t f = a->IndexFunctieBaza();
    // An employee whose position index is outside the list goes to group 0.
    x.Grupa = f >= 0 && f < functii.NumarFunctii() ? functii.GetFunctie(f)->Grupa : 0;
    r.push_back(std::move(x));
  }
  return r;
}

// Works in place and records nothing about it here, so a second run on the same statement would
// divide the five months again.
void ImparteLuni2005(data::TStat13& Stat) {
  for (int32_t g = 0; g < Stat.Count(); ++g) {
    data::TGrupa13& grupa = *Stat.Grupa(g);
    for (int32_t i = 0; i < grupa.Count(); ++i)
      for (int32_t m = 1; m <= 5; ++m) grupa.Inregistrare(i)->SeteazaLuna(m, grupa.Inregistrare(i)->Luna(m) / 10000);
  }
}

}  // namespace month
