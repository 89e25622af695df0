// One employee of a loaded statement with the parts its record only marks
// (employments, seniority, deduction names, the older dependants, the values
// typed over computed ones), and the ordered list stored in
// "lista angajati.bin".
#pragma once

#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/Incadrari.h"
#include "data/OverrideList.h"
#include "data/ValueStream.h"
#include "data/Vechime.h"
#include "data/records/DataUnit_Angajat_imp.h"

namespace data {

class TAngajat {
 public:
  static constexpr int32_t kVersiune = 49;

  explicit TAngajat(int32_t idStatDePlata);
  ~TAngajat();
  TAngajat(const TAngajat&) = delete;
  TAngajat& operator=(const TAngajat&) = delete;

  static std::unique_ptr<TAngajat> Create(int32_t idStatDePlata) { return std::make_unique<TAngajat>(idStatDePlata); }
  // `refolosit`, when given, is an employee no longer used (of an earlier
  // load, of the same statement): read into, it keeps the room of its texts
  // and lists instead of a new employee being made and it being freed; the
  // employee read is the same either way.
  static std::unique_ptr<TAngajat> CreateFromReader(TReader& reader, int32_t idStatDePlata,
                                                    std::unique_ptr<TAngajat> refolosit = nullptr);
  void SaveToWriter(TWriter& writer) const;
  std::unique_ptr<TAngajat> Cloneaza(const AnsiString& numeNou) const;
  // Raises the accessor's message when the kind calls for an employment the
  // employee does not hold; the savers check every employee with it first.
  void VerificaIncadrarile() const;

  ITAngajatV2_Ver1* Inregistrare() const { return record_.get(); }
  int32_t id_stat_de_plata() const { return record_->Getid_stat_de_plata1(); }

  // Employments.
  void SetTipIncadrare(TTipIncadrare tip);
  // Inline for the employment the kind holds, as the rules ask it for nearly
  // every value; any other case, with its failures, out of line.
  TIncadrareDidacticaSimpla* GetFunctiaDidacticaBaza() const {
    const TTipIncadrare t = record_->GetTipIncadrare1();
    if ((t == tiDidactica || t == tiDidacticaSecondata) && bazaSimpla_) [[likely]]
      return bazaSimpla_.get();
    return FunctiaDidacticaBazaVerificata();
  }
  void SetFunctiaDidacticaBaza(std::unique_ptr<TIncadrareDidacticaSimpla> incadrare);
  TIncadrareDidacticaSimpla* GetFunctiaDidacticaCompletare() const {
    const TTipIncadrare t = record_->GetTipIncadrare1();
    if ((t == tiDidacticaCompletata || t == tiDidacticaComletataSecondata) && bazaCompletata_ &&
        bazaCompletata_->Completarea) [[likely]]
      return bazaCompletata_->Completarea.get();
    return FunctiaDidacticaCompletareVerificata();
  }
  void SetFunctiaDidacticaCompletare(std::unique_ptr<TIncadrareDidacticaSimpla> incadrare);
  TIncadrareNondidactica* GetFunctiaNondidacticaBaza() const {
    const TTipIncadrare t = record_->GetTipIncadrare1();
    if (!record_->GetFakeNorma1() && (t == tiNondidactica || t == tiNondidacticaSecondata) && bazaNondidactica_)
        [[likely]]
      return bazaNondidactica_.get();
    return FunctiaNondidacticaBazaVerificata();
  }
  void SetFunctiaNondidacticaBaza(std::unique_ptr<TIncadrareNondidactica> incadrare);
  TIncadrareNondidactica* GetFunctiaNondidacticaSecundara() const {
    const TTipIncadrare t = record_->GetTipIncadrare1();
    if ((t == tiDidacticaSecondata || t == tiDidacticaComletataSecondata || t == tiNondidacticaSecondata) &&
        secundara_) [[likely]]
      return secundara_.get();
    return FunctiaNondidacticaSecundaraVerificata();
  }
  void SetFunctiaNondidacticaSecundara(std::unique_ptr<TIncadrareNondidactica> incadrare);
  // The completed employment held in the base slot, or null.
  TIncadrareDidacticaCompletata* IncadrareCompletata() const;

  // Inline: the rules ask them for nearly every value; an unknown kind's
  // failure stays out of line.
  bool EsteDidactic() const {
    const TTipIncadrare t = record_->GetTipIncadrare1();
    if (t > tiNedefinit) [[unlikely]]
      TipNecunoscut();
    if (record_->GetFakeNorma1()) return false;
    return t == tiDidactica || t == tiDidacticaCompletata || t == tiDidacticaSecondata ||
           t == tiDidacticaComletataSecondata;
  }
  bool EsteCompletat() const {
    const TTipIncadrare t = record_->GetTipIncadrare1();
    if (t > tiNedefinit) [[unlikely]]
      TipNecunoscut();
    return t == tiDidacticaCompletata || t == tiDidacticaComletataSecondata;
  }
  bool EsteSecondat() const {
    const TTipIncadrare t = record_->GetTipIncadrare1();
    if (t > tiNedefinit) [[unlikely]]
      TipNecunoscut();
    return t == tiDidacticaSecondata || t == tiDidacticaComletataSecondata || t == tiNondidacticaSecondata;
  }
  TTipIncadrare TipIncadrareEfectiv() const;

  AnsiString GetNumeFunctieBaza() const;
  int32_t IndexFunctieBaza();
  int32_t IndexFunctieSecundara();
  void RedenumesteFunctia(const AnsiString& vechi, const AnsiString& nou);
  void ActualizeazaIndexSporuri();

  // The seniority, in months, that the bonuses by seniority bands read: the
  // seniority at the chair; an employee kept on the town-hall sheet has no
  // chair, only the total seniority typed there, and her bands read that.
  int32_t VechimeSporuri() const;
  // A non-teaching employee whose sheet gives her a rate of hourly pay (the
  // reference salary and the hours it stands for): the hours typed for her in
  // the month's hourly-pay list are paid at that rate, on the position her
  // sheet names for hourly pay.
  bool PlatitLaOraNondidactic() const;

  // Owned parts.
  TCalculVechime* Vechime() const { return vechime_.get(); }
  void SetVechime(std::unique_ptr<TCalculVechime> vechime) { vechime_ = std::move(vechime); }
  TPersoanaInIntretinere* SotInIntretinere() const { return sot_.get(); }
  void SetSotInIntretinere(std::unique_ptr<TPersoanaInIntretinere> sot) { sot_ = std::move(sot); }
  int32_t NumarPersoaneInIntretinere() const { return numarPersoane_; }
  void SetNumarPersoaneInIntretinere(int32_t n);
  TPersoanaInIntretinere* GetPersoanaInIntretinere(int32_t i) const;
  void SetPersoanaInIntretinere(int32_t i, std::unique_ptr<TPersoanaInIntretinere> p);
  TOverrideList& ListaDiferente() const { return *diferente_; }
  // Hands the override list object over (the employee keeps an empty one),
  // and puts one in its place: the list follows an employee replaced by an
  // edited copy.
  std::unique_ptr<TOverrideList> PreiaListaDiferente();
  void SetListaDiferente(std::unique_ptr<TOverrideList> lista);

  std::vector<AnsiString> ListaRetineri;

 private:
  // The parts of an employee read before that the next read reads into.
  struct TPartiRefolosite {
    std::unique_ptr<TIncadrareDidacticaSimpla> Simpla;
    std::unique_ptr<TIncadrareDidacticaCompletata> Completata;
    std::unique_ptr<TIncadrareNondidactica> Nondidactica;
    std::unique_ptr<TIncadrareNondidactica> Secundara;
    std::unique_ptr<TOverrideList> Diferente;
  };
  // An employee read before, as one made for reading: the parts read next
  // are made again, the room of the record's texts and of the seniority
  // kept, the employments and the values typed over computed ones handed
  // to `parti` for the read to read into.
  void PregatesteRecitirea(TPartiRefolosite& parti);
  // `parti`, when given, holds employments to read into.
  void CitesteIncadrari(TReader& reader, bool completataDirect, TPartiRefolosite* parti = nullptr);
  void CitesteVersiuneVeche(TReader& reader, int32_t v);
  void ConvertesteIntretinutiiVechi();
  void ScrieIncadrari(TWriter& writer) const;
  void Scrie(TWriter& writer) const;
  // Every numeric field of the record and its dependants in its declared
  // range (data/LimiteCampuri.h), each change noted; `toateCitite`: the
  // record's streamed fields were all read, and brought into range, by the
  // tagged stream.
  void AduceCampurileInLimite(bool toateCitite);

  // Raises "tip necunoscut" for a kind past the known ones.
  [[noreturn, gnu::cold]] static void TipNecunoscut();
  // The accessors in every case, each failure raised.
  TIncadrareDidacticaSimpla* FunctiaDidacticaBazaVerificata() const;
  TIncadrareNondidactica* FunctiaNondidacticaBazaVerificata() const;
  TIncadrareDidacticaSimpla* FunctiaDidacticaCompletareVerificata() const;
  TIncadrareNondidactica* FunctiaNondidacticaSecundaraVerificata() const;
  // Held inside the employee: one heap object less for each employee read.
  TInregistrareInclusa<TAngajatV2> record_;
  int32_t numarPersoane_ = 0;
  std::array<std::unique_ptr<TPersoanaInIntretinere>, 2> persoane_;
  std::unique_ptr<TCalculVechime> vechime_;
  // TIncadrareDidacticaSimpla, TIncadrareDidacticaCompletata or TIncadrareNondidactica.
  std::unique_ptr<TIncadrareDidacticaSimpla> bazaSimpla_;
  std::unique_ptr<TIncadrareDidacticaCompletata> bazaCompletata_;
  std::unique_ptr<TIncadrareNondidactica> bazaNondidactica_;
  std::unique_ptr<TIncadrareNondidactica> secundara_;
  std::unique_ptr<TPersoanaInIntretinere> sot_;
  std::unique_ptr<TOverrideList> diferente_;
};

class TListaAngajati {
 public:
  TListaAngajati();
  ~TListaAngajati();
  TListaAngajati(const TListaAngajati&) = delete;
  TListaAngajati& operator=(const TListaAngajati&) = delete;

  // Reads the file. A damaged employee ends the reading: the employees read
  // before it stay, and the damage is kept in Deteriorare for the caller.
  // A value out of its range (a seniority year) is brought into range and
  // reported with its employee, who is kept, and the reading goes on.
  // `cale`, when given, is the file's path the messages name.
  // `rezerva`, when given, is a list no longer used whose employees of the
  // same statement are taken (and so left out of it) to be read into
  // (TAngajat::CreateFromReader).
  static std::unique_ptr<TListaAngajati> CreateFromReader(TReader& reader, int32_t idStatDePlata,
                                                          const QString& cale = {}, TListaAngajati* rezerva = nullptr);
  // Checks every employee before the first byte is written.
  void SaveToWriter(TWriter& writer) const;

  int32_t Add(TAngajat* angajat);
  int32_t Add(std::unique_ptr<TAngajat> angajat) { return Add(angajat.release()); }
  TAngajat* GetAngajat(int32_t i) const;
  int32_t NumarAngajati() const { return static_cast<int32_t>(items_.size()); }
  int32_t IndexOf(const TAngajat* angajat) const;
  // The employee that stood in slot i is not freed: the caller owns it.
  void SetAngajat(int32_t i, TAngajat* angajat);
  // Takes the employee out without freeing it.
  void Scoate(TAngajat* angajat);
  void MutaInainte(TAngajat* a, TAngajat* b);
  void Schimba(int32_t i, int32_t j);

  // Set when the reading stopped at a damaged record or brought a value of
  // one into range (the first such record).
  struct TDeteriorare {
    bool Exista = false;
    int32_t Pozitia = 0;   // 1-based number of the bad record
    int32_t Anuntati = 0;  // records the file announced
    QString Eroare;
    int64_t OctetiNecititi = 0;  // bytes left after the records announced
  };
  TDeteriorare Deteriorare;
  // The values read outside their declared ranges and brought into them,
  // each as "angajatul <name>: <field> = <old> (devine <new>)"; each
  // employee's are named in one message with the file's path.
  QStringList Corectii;
  // The positions of the employees read whose fields of days and hours may
  // pass what a month leaves (TLunaCurentaDB::PoateTrecePesteLuna), in
  // order, found as each is read: the load checks those against the month.
  std::vector<int32_t> DeVerificatInLuna;

  // This list among every list made in this process.
  uint64_t Serie() const { return serie_; }
  // A digest of what the list writes outside its records (employments,
  // seniority, deduction names, dependants, values typed over computed
  // ones) and of which employee stands where: with the count of record
  // changes (SchimbariInregistrari), what a save compares to know that the
  // list writes what it wrote at the previous save, without writing it.
  uint64_t AmprentaInAfaraInregistrarilor() const;

 private:
  void CheckIndex(int32_t i) const;
  uint64_t serie_;
  // The last employee, taken out to be read into; null when none is left
  // or it is another statement's.
  std::unique_ptr<TAngajat> ScoateUltimul(int32_t idStatDePlata);
  std::vector<TAngajat*> items_;
};

// Writes the current statement's employee list to the file, through a
// temporary file renamed over it when whole.
void SalveazaListaAngajati(const AnsiString& numeFisier);

}  // namespace data
