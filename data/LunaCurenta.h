// The current month of a statement: working days, the monthly input lists,
// the medical leaves, the statement's columns, the legal holidays, the
// remembered answers and the display options, stored as "luna curenta.bin".
#pragma once

#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/Limite.h"
#include "data/ListeLunare.h"
#include "data/StatementServices.h"
#include "data/ValueStream.h"

namespace data {

class TImpObiectGeneric;
class TListaAngajati;

// Ranges of what the month's file holds: data/Limite.h.
inline constexpr int32_t kGrupaMaxima = INT32_MAX / 100;

// The name of a medical leave. It reads as the stored text; every change of
// it is counted, so that the leaves' name index (TConcediiMedicaleDB::Cauta)
// knows it must be made again, whoever changed which name.
class TNumeConcediu {
 public:
  TNumeConcediu() = default;
  TNumeConcediu(const TNumeConcediu& o) : text_(o.text_) { Schimbat(); }
  TNumeConcediu& operator=(const TNumeConcediu& o) { return *this = o.text_; }
  TNumeConcediu& operator=(AnsiString text) {
    text_ = std::move(text);
    Schimbat();
    return *this;
  }
  TNumeConcediu& operator=(const char* text) { return *this = AnsiString(text); }

  operator const AnsiString&() const { return text_; }
  operator std::string_view() const { return text_; }
  const AnsiString& Text() const { return text_; }
  bool empty() const { return text_.empty(); }
  size_t size() const { return text_.size(); }
  const char* c_str() const { return text_.c_str(); }
  const char* data() const { return text_.data(); }
  char back() const { return text_.back(); }
  char operator[](size_t i) const { return text_[i]; }

  friend bool operator==(const TNumeConcediu& a, const TNumeConcediu& b) { return a.text_ == b.text_; }
  friend bool operator==(const TNumeConcediu& a, const AnsiString& b) { return a.text_ == b; }
  friend bool operator==(const TNumeConcediu& a, const char* b) { return a.text_ == b; }
  friend AnsiString operator+(const TNumeConcediu& a, const AnsiString& b) { return a.text_ + b; }
  friend AnsiString operator+(const AnsiString& a, const TNumeConcediu& b) { return a + b.text_; }
  friend AnsiString operator+(const TNumeConcediu& a, const char* b) { return a.text_ + b; }
  friend AnsiString operator+(const char* a, const TNumeConcediu& b) { return a + b.text_; }

  // Changes of any leave's name so far.
  static uint64_t Schimbari() { return schimbari_.load(std::memory_order_relaxed); }

 private:
  static void Schimbat() { schimbari_.fetch_add(1, std::memory_order_relaxed); }
  static inline std::atomic<uint64_t> schimbari_{0};
  AnsiString text_;
};

class TConcediiMedicaleItem {
 public:
  static std::unique_ptr<TConcediiMedicaleItem> CreateFromReader(TReader& reader);
  void SaveToWriter(TWriter& writer) const;
  int32_t NumarZile() const { return numarZile_; }
  // Days worked give way first so that both never exceed the working days.
  void SetNumarZile(int32_t n);

  TNumeConcediu Nume;
  AnsiString Functia;
  int32_t SumaCAS = 0;
  int32_t FondSalarii = 0;
  TLunaCurentaDB* Luna = nullptr;

 private:
  friend class TBasicList;
  friend class TLunaCurentaDB;
  int32_t numarZile_ = 0;
};

class TConcediiMedicaleDB {
 public:
  explicit TConcediiMedicaleDB(int32_t idStatDePlata) : id_stat_de_plata(idStatDePlata) {}
  void CitesteDin(TReader& reader);
  void SaveToWriter(TWriter& writer) const;
  void Clear() {
    items_.clear();
    indexValid_ = false;
  }
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  TConcediiMedicaleItem* GetItem(int32_t i) const;
  TConcediiMedicaleItem* Adauga(std::unique_ptr<TConcediiMedicaleItem> item);
  TConcediiMedicaleItem* ItemDupaNume(const AnsiString& nume) const;
  // The first leave of exactly that name; null when absent.
  TConcediiMedicaleItem* Cauta(const AnsiString& nume) const;
  bool ContineNume(const AnsiString& nume) const { return Cauta(nume) != nullptr; }
  void OrdoneazaDupaAngajati();
  // Takes out every item whose name `scoate` answers true for.
  void ScoateIntrarile(const std::function<bool(const AnsiString&)>& scoate);

  const int32_t id_stat_de_plata;
  TLunaCurentaDB* Luna = nullptr;

 private:
  std::vector<std::unique_ptr<TConcediiMedicaleItem>> items_;
  // Asked for every employee while the statement is evaluated: by name, the
  // position of the first leave of that name. Made again after any leave's
  // name changed (TNumeConcediu::Schimbari) or the list did. One flat table
  // of open addressing over the leaves' positions beside their names'
  // hashes: no name is copied, and a name absent from the month (most
  // employees') is usually told by one slot.
  struct LocIndex {
    uint32_t Hash = 0;
    int32_t Pozitie = -1;  // -1: free
  };
  void Indexeaza() const;
  mutable std::vector<LocIndex> index_;
  mutable uint64_t schimbariIndex_ = 0;
  mutable bool indexValid_ = false;
  // The last name asked and its answer (the statement asks for one
  // employee's leave several times in a row); valid with the index.
  mutable AnsiString ultimulNume_;
  mutable int32_t ultimulRaspuns_ = 0;
  mutable bool ultimulValid_ = false;
};

class TIntegerNumberList {
 public:
  void CitesteDin(TReader& reader);
  void SaveToWriter(TWriter& writer) const;
  int32_t GetValoare(int32_t i) const { return valori.at(i); }
  int32_t Count() const { return static_cast<int32_t>(valori.size()); }
  std::vector<int32_t> valori;
};

class TLunaCurentaDB : public ILunaCurentaDate {
 public:
  static constexpr int32_t kVersiune = 62;

  explicit TLunaCurentaDB(int32_t idStatDePlata);
  ~TLunaCurentaDB() override;
  TLunaCurentaDB(const TLunaCurentaDB&) = delete;
  TLunaCurentaDB& operator=(const TLunaCurentaDB&) = delete;

  // Reads every version from 0 to 62 with its conversions. A failure in the
  // first part shows its message and reaches the caller; one in the second
  // part is repaired (RecuperatPartial), or, with nothing to repair it from,
  // reaches the caller, whose loader shows it with the file's path. Counts
  // and amounts past their declared ranges are brought into them (Corectii).
  static std::unique_ptr<TLunaCurentaDB> CreateFromReader(TReader& reader, int32_t idStatDePlata);
  // Writes version 62 and, in passing, "TheNewFile.txt" in the data folder.
  void SaveToWriter(TWriter& writer) const;
  bool RecuperatPartial() const { return recuperat_; }
  // The file held bytes past its last value (a layout of this version or
  // older): what was read is kept, the file counts as damaged.
  bool OctetiNecititi() const { return octetiNecititi_ > 0; }
  // The values read outside their declared range (data/Limite.h) and
  // brought into it, one "<list>, <employee>: <value> (devine <new>)" each.
  const QStringList& Corectii() const { return corectii_; }
  // Entries of the lists that name no employee of the statement, one
  // "<list>: <name> <value>" each (NoteazaIntrariFaraAngajat).
  const QStringList& IntrariFaraAngajat() const { return orfane_; }
  // A damaged file, whatever the damage: its first save keeps a copy.
  bool Deteriorat() const { return recuperat_ || octetiNecititi_ > 0 || !corectii_.isEmpty() || !orfane_.isEmpty(); }
  // After the employees are read: every entry of a list whose name matches
  // no employee is damage, noted in IntrariFaraAngajat; so is an employee
  // left without days worked beside such an entry, who would otherwise get
  // the whole month by default.
  void NoteazaIntrariFaraAngajat(const TListaAngajati& angajati);
  // Takes out every entry of a name no employee has (the entries of an
  // employee the user deleted go with him); true when there was one.
  bool ScoateIntrariFaraAngajat(const TListaAngajati& angajati);
  // Raises EInAfaraLimitelor for a figure of the month outside its declared
  // range (the lists check their values as they are written).
  void VerificaInainteDeSalvare() const;

  // ILunaCurentaDate
  int32_t ZileLucratoare() const override { return FZileLucratoare; }
  int32_t Luna() const override { return FLuna; }
  int32_t An() const override { return FAn; }

  void ListeleLunii(std::vector<TBasicList*>& lista) const;
  // Every list of the month, the two kept apart from ListeleLunii (child
  // care, medical leave paid from the salary fund) included.
  std::vector<TBasicList*> ToateListele() const;

  // The month's own limits (TRegulaLunii). Days of the calendar month (31
  // when the month is not a valid one).
  int32_t ZileCalendaristice() const;
  // The range the month leaves for one employee's value declared by
  // `declarata` (a list's Limita, limite::ZileMedicale for the medical leave,
  // the employee's field of unpaid days): the days the employee's other
  // lists hold come off the working days (days worked and medical leave
  // give way to each other, as typing one adjusts the other); hours end at
  // the calendar month's hours.
  TLimitaLunii LimitaInLuna(const TLimita& declarata, const AnsiString& nume) const;
  // The same range without its reason (Motiv left empty): the load checks
  // every employee's fields and words a reason only for a value past it.
  TLimita MaximInLuna(const TLimita& declarata, const AnsiString& nume) const;
  // A bound no employee's MaximInLuna is below: a value at or under it keeps
  // to the month whoever holds it, without looking at his lists.
  int64_t MaximPentruOricine(const TLimita& declarata) const;
  // The least MaximPentruOricine of any month (the shortest month's hours,
  // no day of an employee's own): a value at or under it keeps to every
  // month. None for a part of a medical leave (the lowest value).
  static int64_t MaximInOriceLuna(const TLimita& declarata);
  // Whether one of the record's fields of days and hours with a month's rule
  // holds more than MaximInOriceLuna: only such an employee's record may
  // pass what a month leaves him (AduceAngajatiiInLuna).
  static bool PoateTrecePesteLuna(const TImpObiectGeneric& inregistrare);
  // The days worked of an employee the days-worked list does not hold: the
  // working days less his other days of the month (rest leave, medical
  // leave, child care, unpaid), never below 0.
  int32_t ZileLucrateImplicite(const AnsiString& nume) const;
  // Brings every stored count to what the month leaves, in the order days
  // worked, medical leave, rest leave, child care (each keeps what the ones
  // before it left), the days paid from the salary fund to the medical
  // leave's and hours to the calendar month's; each change noted in
  // `corectii` as the reader notes values brought into range.
  void AduceInLuna(QStringList& corectii);
  // Brings each employee's own fields of days and hours (those whose
  // declared range carries a month's rule: the unpaid child-care days, the
  // overtime and weekend hours...) to what this month leaves him beside its
  // lists; each change noted in `corectii` as "angajatul <name>: <field> =
  // <old> (devine <new>), cât lasă luna: <why>". True when one changed.
  // `numai`, when given, holds in order the positions of the only employees
  // whose records PoateTrecePesteLuna (the list's reader finds them while
  // each record is at hand): the others are not looked at.
  bool AduceAngajatiiInLuna(TListaAngajati& angajati, QStringList& corectii,
                            const std::vector<int32_t>* numai = nullptr) const;
  static void VerificaListele(const std::vector<TBasicList*>& lista);
  TRetinereLista& ListaSpeciala(int32_t index) const;
  // An employee renamed: his entries in every list of the month, medical
  // leave included, follow the new name (the lists match names in any letter
  // case, and a synchronisation would drop entries left under the old one).
  void RedenumesteAngajat(const AnsiString& vechi, const AnsiString& nou);

  // Columns.
  void AdaugaColoana(int32_t grupa, const AnsiString& nume, int32_t flag, int32_t dupaGrupa, int32_t inainteDeGrupa);
  void RedenumesteColoana(int32_t grupa, const AnsiString& nume);
  void StergeColoana(int32_t grupa);
  void AscundeGrupa(int32_t grupa);
  void AfiseazaGrupa(int32_t grupa);
  void ActualizeazaIndexGrupe();
  // The index entry of one column text (group × 100 + flag mod 100); raises
  // the conversion error for a text whose group or flag is not an Integer or
  // whose group lies outside 0 to kGrupaMaxima.
  static int32_t IndexulLiniei(const AnsiString& linie);
  int32_t PozitiaGrupei(int32_t grupa) const;
  bool GrupaActiva(int32_t grupa) const;
  bool GrupaVizibila(int32_t grupa) const;

  // A day the holiday lines name, read for the day's own year: the program's
  // lines of another year give way to the law's lines of that year.
  bool EsteSarbatoareLegala(platform::TDateTime data) const;
  // A new month opened: its month, year and working days, and the legal
  // holidays of its year (the user's lines kept).
  void DeschideLuna(int32_t luna, int32_t an, int32_t zileLucratoare);
  int32_t CautaRaspuns(const AnsiString& text1, const AnsiString& text2, int64_t cheie);
  void MemoreazaRaspuns(const AnsiString& text1, const AnsiString& text2, int64_t cheie, int32_t raspuns);

  static std::vector<AnsiString> SarbatoriImplicite();

  int32_t FLuna = 0;
  int32_t FAn = 0;
  int32_t FZileLucratoare = 0;
  std::unique_ptr<TBasicList> TimpLucrat;
  std::unique_ptr<TConcediiMedicaleDB> ConcediiMedicaleLunii;
  std::unique_ptr<TNumarOre> NumarOre;
  std::unique_ptr<TPrime> Prime;
  std::unique_ptr<TAlteVenituri> AlteVenituri;
  std::unique_ptr<TPrimeCompletare> PrimeCompletare;
  std::unique_ptr<TNumarOreCompletare> NumarOreCompletare;
  std::unique_ptr<TListaRetineri> Retineri;
  std::unique_ptr<TAvans> Avans;
  std::unique_ptr<TZileOdihna> ZileOdihna;
  std::unique_ptr<TVenituriSuplimentare> VenituriSuplimentare;
  bool Diferente = false, PrimaAnuala = false, CumulDeFunctii = false, DiferenteAlteScoli = false,
       PrimaAnualaAlteScoli = false, CumulDeFunctiiAlteScoli = false;
  std::array<std::unique_ptr<TRetinereLista>, 6> ListeSpeciale;
  bool CalculezAutomatPremiul2 = false;
  int32_t IntregV12 = 31;
  std::unique_ptr<TAvans> CompletareNorma, NumarOre50, NumarOre100, Pontaj1, Pontaj2, AvansAlteVenituri, NumarOreNoapte,
      ListaV21;
  std::array<bool, 7> ComutatoareV21{true, true, true, true, true, true, true};
  TIntegerNumberList IndexGrupe;
  std::vector<AnsiString> Coloane;
  std::vector<AnsiString> SarbatoriLegale;
  int32_t LunaRaspunsuri = 0, AnRaspunsuri = 0;
  std::vector<AnsiString> Raspunsuri;
  int32_t SalariulMinim = 1000000;
  bool AfisezSporulDeNoapte = true, AfisezTotalFaraPlataCuOra = true, AfisezPlataCuOra = true,
       AfisezCumulDeFunctii = true, AfisezTotalInclusivPlataCuOra = true, AfisezPrime2 = true;
  bool AfisezReducere25 = true;
  int32_t VariantaFluturasi = 3, VariantaCentralizator = 0;
  platform::TDateTime Data1 = 0, Data2 = 0, Data3 = 0;
  AnsiString TextV32 = "1";
  int32_t IntregV40 = 6;
  std::unique_ptr<TBasicListDefaultZero> ZileIngrijireCopil, ZileConcediuFondSalarii;
  bool FaraSomajIngrijireCopil = false, FaraImpozitIngrijireCopil = false;
  const int32_t id_stat_de_plata;

 private:
  TLimitaLunii LimitaInLuna(const TLimita& declarata, const AnsiString& nume, bool cuMotiv) const;
  void CitestePartea1(TReader& reader, int32_t v);
  void VerificaPartea1() const;
  void AduceInLimite();
  void CitestePartea2(TReader& reader, int32_t v);
  // The second part repaired with this column list (never empty).
  void Recupereaza(std::vector<AnsiString> coloane);
  void LeagaListele();
  bool recuperat_ = false;
  int64_t octetiNecititi_ = 0;
  QStringList corectii_;
  QStringList orfane_;
  struct ZileSarbatori {
    int32_t An = 0;
    std::vector<AnsiString> Linii;
    std::vector<std::pair<int32_t, int32_t>> Zile;  // day, month
  };
  mutable ZileSarbatori zileSarbatori_;
};

void SalveazaLunaCurenta(const AnsiString& numeFisier);

// Column-list text files (one line per column, code page 1250).
std::vector<AnsiString> CitesteLiniiText(const QString& caleWindows, bool* exista = nullptr);
void ScrieLiniiText(const QString& caleWindows, const std::vector<AnsiString>& linii);

}  // namespace data
