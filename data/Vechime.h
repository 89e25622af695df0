// The employment periods of one employee and the three seniorities computed
// from them, in months.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/ValueStream.h"

namespace data {

class TCalculVechime {
 public:
  // Digit fields of a packed period: code div 10 is the lowest digit's
  // position, code mod 10 the number of digits.
  enum : int32_t {
    ZiInceput = 2,
    LunaInceput = 22,
    AnInceput = 44,
    ZiSfarsit = 82,
    LunaSfarsit = 102,
    AnSfarsit = 124,
    InInvatamant = 181
  };
  static constexpr int64_t kPerioadaNoua = 1999010119990101LL;

  explicit TCalculVechime(int32_t idStatDePlata);
  static std::unique_ptr<TCalculVechime> Create(int32_t idStatDePlata) {
    return std::make_unique<TCalculVechime>(idStatDePlata);
  }
  static std::unique_ptr<TCalculVechime> CreateCopie(const TCalculVechime& sursa);
  // `refolosit`, when given and of the same statement, is read into: its
  // lists keep their room.
  static std::unique_ptr<TCalculVechime> CreateFromReader(TReader& reader, int32_t idStatDePlata,
                                                          std::unique_ptr<TCalculVechime> refolosit = nullptr);
  // A calculation that stands only until one is read from a file
  // (CreateFromReader): its month of reference is not looked up.
  static std::unique_ptr<TCalculVechime> CreatePentruCitire(int32_t idStatDePlata) {
    return std::unique_ptr<TCalculVechime>(new TCalculVechime(idStatDePlata, TCititDinFisier{}));
  }
  void SaveToWriter(TWriter& writer) const;

  int32_t LunaReferinta() const { return lunaReferinta_; }
  int32_t AnulReferinta() const { return anulReferinta_; }
  int32_t ProcentCrestere() const { return procentCrestere_; }
  int32_t NumarPerioade() const { return static_cast<int32_t>(perioade_.size()); }
  int64_t Perioada(int32_t p) const { return perioade_.at(p).Cifre; }
  int32_t BifaPerioada(int32_t p) const { return perioade_.at(p).Bifa; }
  int32_t id_stat_de_plata() const { return idStat_; }

  void SetProcentCrestere(int32_t procent);
  void SetLunaReferinta(int32_t luna);
  void SetAnulReferinta(int32_t an);
  void SetNumarPerioade(int32_t n);

  int64_t CifrePerioada(int32_t p, int32_t cod) const;
  // Does not clear the cached results (as the assistant relies on).
  void SetCifrePerioada(int32_t p, int32_t cod, int64_t valoare);
  bool EsteInInvatamant(int32_t p) const { return CifrePerioada(p, InInvatamant) == 1; }
  void SetInInvatamant(int32_t p, bool da);
  bool GetBifaPerioada(int32_t p) const;
  void SetBifaPerioada(int32_t p, bool da);
  int32_t GetProcent(int32_t p) const { return perioade_.at(p).Procent; }
  void SetProcent(int32_t p, int32_t procent);
  // Months of one period.
  int32_t LuniPerioada(int32_t p) const;

  int32_t VechimeTotala();
  int32_t VechimeInInvatamant();
  int32_t VechimeLaCatedra();
  // The three at once, the month looked up once.
  void Vechimi(int32_t& totala, int32_t& inInvatamant, int32_t& laCatedra);
  bool RezultateValide() const { return rezultateValide_; }

  // Corrections typed by the user; setting them keeps the cached results.
  int32_t CorectieTotala = 0;
  int32_t CorectieInvatamant = 0;
  int32_t CorectieCatedra = 0;

  // R(x): x div 100, plus 1 when x mod 100 is above 50.
  static int64_t Rotunjeste(int64_t x) { return x / 100 + (x % 100 > 50 ? 1 : 0); }

 private:
  // A calculation whose month of reference is read next (CreateFromReader):
  // the statement's month is not looked up for it.
  struct TCititDinFisier {};
  TCalculVechime(int32_t idStatDePlata, TCititDinFisier) : idStat_(idStatDePlata) {}

  void Calculeaza();

  int32_t lunaReferinta_ = 0;
  int32_t anulReferinta_ = 0;
  int32_t procentCrestere_ = 0;
  // A period's packed digits, its percent and its ticks, together: one
  // block for every period of an employee.
  struct TPerioada {
    int64_t Cifre = kPerioadaNoua;
    int32_t Procent = 100;
    int32_t Bifa = 0;
  };
  std::vector<TPerioada> perioade_;
  int32_t vechimeTotala_ = 0;
  int32_t vechimeInInvatamant_ = 0;
  int32_t vechimeLaCatedra_ = 0;
  bool rezultateValide_ = false;
  // The month the cached results grew to: a new month computes them again.
  int32_t lunaCalcul_ = 0;
  int32_t anCalcul_ = 0;
  int32_t idStat_;
};

}  // namespace data
