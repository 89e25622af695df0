#include "data/Vechime.h"

#include <algorithm>
#include <array>
#include <climits>

#include "data/LimiteCampuri.h"
#include "data/StatementServices.h"
#include "platform/SystemFacts.h"

namespace data {

namespace {

// A packed period has 19 decimal digits at most (the education digit is the
// 19th); percents and corrections as the windows let them be typed, with room.
constexpr int64_t kPerioadaMaxima = 1999999999999999999;
constexpr int32_t kProcentMaxim = 1000;

// A correction's declared range (months, either way), found once.
template <typename T>
void CorecteazaCorectia(T& valoare, const TLimita& l) {
  CorecteazaDomeniul(valoare, l.Minim, l.Maxim, l.Ce);
}
const TLimita& LimitaCorectiei(const char* camp) { return LimitaDeclarata("TCalculVechime", camp); }

// Powers of ten a packed period's digits are cut at, from a table: every
// seniority figure reads a period's dates through them.
constexpr std::array<int64_t, 19> kPuteri10 = [] {
  std::array<int64_t, 19> t{};
  int64_t p = 1;
  for (int64_t& x : t) {
    x = p;
    p = p < INT64_MAX / 10 ? p * 10 : p;
  }
  return t;
}();
int64_t Putere10(int32_t n) {
  if (n >= 0 && n < static_cast<int32_t>(kPuteri10.size())) [[likely]]
    return kPuteri10[static_cast<size_t>(n)];
  // Past the 64-bit range the product wraps, as the loop it stands for did.
  uint64_t p = 1;
  for (int32_t i = 0; i < n; ++i) p *= 10;
  return static_cast<int64_t>(p);
}

// The month and year of the statement's current month; today's when the
// month is not loaded yet (a new employee made before "luna curenta.bin").
void LunaStatului(int32_t idStat, int32_t& luna, int32_t& an, bool& areLuna) {
  if (IStatDePlata* stat = StatulCuIndexul(idStat)) {
    if (const ILunaCurentaDate* l = stat->LunaCurenta()) {
      luna = l->Luna();
      an = l->An();
      areLuna = true;
      return;
    }
  }
  int y = 0, m = 0, d = 0;
  platform::DecodeDate(platform::Now(), y, m, d);
  luna = m;
  an = y;
  areLuna = false;
}

}  // namespace

TCalculVechime::TCalculVechime(int32_t idStatDePlata) : idStat_(idStatDePlata) {
  bool areLuna = false;
  LunaStatului(idStat_, lunaReferinta_, anulReferinta_, areLuna);
}

std::unique_ptr<TCalculVechime> TCalculVechime::CreateCopie(const TCalculVechime& s) {
  auto c = std::make_unique<TCalculVechime>(s.idStat_);
  c->perioade_ = s.perioade_;
  c->CorectieTotala = s.CorectieTotala;
  c->CorectieInvatamant = s.CorectieInvatamant;
  c->CorectieCatedra = s.CorectieCatedra;
  c->lunaReferinta_ = s.lunaReferinta_;
  c->anulReferinta_ = s.anulReferinta_;
  c->procentCrestere_ = s.procentCrestere_;
  return c;
}

std::unique_ptr<TCalculVechime> TCalculVechime::CreateFromReader(TReader& reader, int32_t idStatDePlata,
                                                                 std::unique_ptr<TCalculVechime> refolosit) {
  static const TLimita& kTotala = LimitaCorectiei("CorectieTotala");
  static const TLimita& kInvatamant = LimitaCorectiei("CorectieInvatamant");
  static const TLimita& kCatedra = LimitaCorectiei("CorectieCatedra");
  std::unique_ptr<TCalculVechime> c;
  if (refolosit && refolosit->idStat_ == idStatDePlata) {
    // As one made for reading, the room of its lists kept.
    TCalculVechime gol(idStatDePlata, TCititDinFisier{});
    std::swap(gol.perioade_, refolosit->perioade_);
    *refolosit = std::move(gol);
    c = std::move(refolosit);
  } else {
    c = CreatePentruCitire(idStatDePlata);
  }
  const int32_t v = reader.ReadInteger();
  const int32_t n = reader.ReadInteger();
  reader.CheckCount(n, 4);
  c->perioade_.assign(static_cast<size_t>(n), TPerioada{0, 0, 0});
  // The ranges keep every month count and weighted sum of the calculation
  // far inside 64 bits and its results inside 32. A value outside them is
  // damage of this field alone: read within an employee list it is brought
  // into range and reported with its employee (CorecteazaDomeniul).
  for (int32_t i = 0; i < n; ++i) {
    TPerioada& p = c->perioade_[static_cast<size_t>(i)];
    p.Cifre = reader.ReadInt64();
    CorecteazaDomeniul(p.Cifre, 0, kPerioadaMaxima, "perioada de vechime");
    p.Procent = reader.ReadInteger();
    CorecteazaDomeniul(p.Procent, 0, kProcentMaxim, "procentul perioadei de vechime");
  }
  c->CorectieTotala = reader.ReadInteger();
  CorecteazaCorectia(c->CorectieTotala, kTotala);
  c->CorectieInvatamant = reader.ReadInteger();
  CorecteazaCorectia(c->CorectieInvatamant, kInvatamant);
  c->lunaReferinta_ = reader.ReadInteger();
  CorecteazaDomeniul(c->lunaReferinta_, 1, 12, "luna de referinta a vechimii");
  c->anulReferinta_ = reader.ReadInteger();
  CorecteazaDomeniul(c->anulReferinta_, 1900, 9999, "anul de referinta al vechimii");
  c->procentCrestere_ = v >= 1 ? reader.ReadInteger() : 100;
  CorecteazaDomeniul(c->procentCrestere_, 0, kProcentMaxim, "procentul de crestere a vechimii");
  c->CorectieCatedra = v >= 2 ? reader.ReadInteger() : c->CorectieInvatamant;
  CorecteazaCorectia(c->CorectieCatedra, kCatedra);
  if (v >= 3)
    for (TPerioada& p : c->perioade_) p.Bifa = reader.ReadInteger();
  c->rezultateValide_ = false;
  return c;
}

void TCalculVechime::SaveToWriter(TWriter& w) const {
  w.WriteInteger(3);
  w.WriteInteger(NumarPerioade());
  for (const TPerioada& p : perioade_) {
    w.WriteInt64(p.Cifre);
    w.WriteInteger(p.Procent);
  }
  w.WriteInteger(CorectieTotala);
  w.WriteInteger(CorectieInvatamant);
  w.WriteInteger(lunaReferinta_);
  w.WriteInteger(anulReferinta_);
  w.WriteInteger(procentCrestere_);
  w.WriteInteger(CorectieCatedra);
  for (const TPerioada& p : perioade_) w.WriteInteger(p.Bifa);
}

void TCalculVechime::SetProcentCrestere(int32_t procent) {
  procentCrestere_ = procent;
  rezultateValide_ = false;
}
void TCalculVechime::SetLunaReferinta(int32_t luna) {
  lunaReferinta_ = luna;
  rezultateValide_ = false;
}
void TCalculVechime::SetAnulReferinta(int32_t an) {
  anulReferinta_ = an;
  rezultateValide_ = false;
}

void TCalculVechime::SetNumarPerioade(int32_t n) {
  if (n < 0) n = 0;
  perioade_.resize(static_cast<size_t>(n));
  rezultateValide_ = false;
}

int64_t TCalculVechime::CifrePerioada(int32_t p, int32_t cod) const {
  return (perioade_.at(p).Cifre / Putere10(cod / 10)) % Putere10(cod % 10);
}

void TCalculVechime::SetCifrePerioada(int32_t p, int32_t cod, int64_t valoare) {
  const int64_t d = Putere10(cod / 10), n = Putere10(cod % 10);
  int64_t& packed = perioade_.at(p).Cifre;
  packed = (packed % d) + ((packed / d) / n) * d * n + valoare * d;
}

void TCalculVechime::SetInInvatamant(int32_t p, bool da) {
  SetCifrePerioada(p, InInvatamant, da ? 1 : 0);
  rezultateValide_ = false;
}

bool TCalculVechime::GetBifaPerioada(int32_t p) const { return perioade_.at(p).Bifa % 10 == 1; }

void TCalculVechime::SetBifaPerioada(int32_t p, bool da) {
  int32_t& b = perioade_.at(p).Bifa;
  b = (b / 10) * 10 + (da ? 1 : 0);
  rezultateValide_ = false;
}

void TCalculVechime::SetProcent(int32_t p, int32_t procent) {
  perioade_.at(p).Procent = procent;
  rezultateValide_ = false;
}

namespace {
// A digit field of a packed period (CifrePerioada) by a code known here:
// divided by constants, which cost no division.
template <int32_t Cod>
int64_t CifreDin(int64_t cifre) {
  constexpr auto putere = [](int32_t n) {
    int64_t r = 1;
    while (n-- > 0) r *= 10;
    return r;
  };
  return (cifre / putere(Cod / 10)) % putere(Cod % 10);
}

// The months of a period from its packed digits. The fields lie one above
// the other from the lowest digit up (day, month, year of the start, then
// of the end): each is the rest of the digits above the one before, so
// every field costs one division by a constant.
int32_t LuniDin(int64_t cifre) {
  static_assert(TCalculVechime::ZiInceput == 2 && TCalculVechime::LunaInceput == 22 &&
                TCalculVechime::AnInceput == 44 && TCalculVechime::ZiSfarsit == 82 &&
                TCalculVechime::LunaSfarsit == 102 && TCalculVechime::AnSfarsit == 124);
  // (x / a) / b is x / (a × b) for the division that truncates, whatever x's sign.
  int64_t q = cifre;
  const int64_t zi1 = q % 100;
  q /= 100;
  const int64_t luna1 = q % 100;
  q /= 100;
  const int64_t an1 = q % 10000;
  q /= 10000;
  const int64_t zi2 = q % 100;
  q /= 100;
  const int64_t luna2 = q % 100;
  q /= 100;
  const int64_t an2 = q % 10000;
  int64_t luni = (an2 - an1) * 12 + (luna2 - luna1);
  if (zi2 < zi1) luni -= 1;
  if (zi2 - zi1 >= 31) luni += 1;
  return static_cast<int32_t>(luni);
}
}  // namespace

int32_t TCalculVechime::LuniPerioada(int32_t p) const { return LuniDin(perioade_.at(p).Cifre); }

void TCalculVechime::Calculeaza() {
  int32_t luna = 0, an = 0;
  bool areLuna = false;
  LunaStatului(idStat_, luna, an, areLuna);
  if (rezultateValide_ && luna == lunaCalcul_ && an == anCalcul_) return;
  int64_t ponderat = 0, invatamant = 0, catedra = 0;
  // Each period read once, its fields as GetBifaPerioada and EsteInInvatamant read them.
  for (const TPerioada& perioada : perioade_) {
    const int64_t m = LuniDin(perioada.Cifre);
    ponderat += m * perioada.Procent;
    if (perioada.Bifa % 10 == 1) {
      invatamant += m;
    } else if (CifreDin<InInvatamant>(perioada.Cifre) == 1) {
      invatamant += m;
      catedra += m;
    }
  }
  // In 64 bits throughout (the month and year set by hand are not bounded),
  // each result held within the 32-bit range.
  const int64_t luni = (static_cast<int64_t>(an) - anulReferinta_) * 12 + (static_cast<int64_t>(luna) - lunaReferinta_);
  int64_t crestere = 0;
  if (__builtin_mul_overflow(luni, static_cast<int64_t>(procentCrestere_), &crestere))
    crestere = (luni < 0) != (procentCrestere_ < 0) ? INT64_MIN : INT64_MAX;
  const int64_t g = areLuna ? std::clamp<int64_t>(Rotunjeste(crestere), INT32_MIN, INT32_MAX) : 0;
  auto in32 = [](int64_t x) { return static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)); };
  vechimeTotala_ = in32(Rotunjeste(ponderat) + CorectieTotala + g);
  vechimeInInvatamant_ = in32(invatamant + CorectieInvatamant + g);
  vechimeLaCatedra_ = in32(catedra + CorectieCatedra + g);
  lunaCalcul_ = luna;
  anCalcul_ = an;
  rezultateValide_ = true;
}

int32_t TCalculVechime::VechimeTotala() {
  Calculeaza();
  return vechimeTotala_;
}
int32_t TCalculVechime::VechimeInInvatamant() {
  Calculeaza();
  return vechimeInInvatamant_;
}
int32_t TCalculVechime::VechimeLaCatedra() {
  Calculeaza();
  return vechimeLaCatedra_;
}
void TCalculVechime::Vechimi(int32_t& totala, int32_t& inInvatamant, int32_t& laCatedra) {
  Calculeaza();
  totala = vechimeTotala_;
  inInvatamant = vechimeInInvatamant_;
  laCatedra = vechimeLaCatedra_;
}

}  // namespace data
