// The monthly input lists: one Integer per employee name (days worked, hours,
// bonuses, advances, leave, one list per configured deduction ...), stored in
// "luna curenta.bin".
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/Limite.h"
#include "data/ValueStream.h"

namespace data {

class TAngajat;
class TFunctie;
class TLunaCurentaDB;
class TBasicList;

// The grid window in which a list is edited belongs to the employee windows;
// they register it here. It runs modally over the list's rows and calls back
// ValideazaValoare, AdaugaAngajati and StergeAngajat.
using EditorListaLunara = std::function<void(TBasicList& lista, const AnsiString& titlu, int32_t indexImagine)>;
void InregistreazaEditorulListelor(EditorListaLunara editor);

// One row of the editing grid.
struct TRandLista {
  AnsiString Nume;
  AnsiString Functia;
  int32_t Valoare = 0;
};

// An employee that may be added to a list, with the position he is offered under.
struct TAngajatEligibil {
  AnsiString Nume;
  AnsiString Functia;
  int32_t Imagine = 0;
};

class TBasicList {
 public:
  TBasicList() = default;
  virtual ~TBasicList() = default;
  TBasicList(const TBasicList&) = delete;
  TBasicList& operator=(const TBasicList&) = delete;

  void CitesteDin(TReader& reader);
  // After reading: a value outside [minim, maxim] makes the file damaged
  // (VerificaDomeniul with the list's name).
  void VerificaValorile(int32_t minim, int32_t maxim, const char* ce) const;
  // After reading: every value outside the list's declared range is brought
  // to its nearest end and noted in `corectii`.
  void AduceInLimite(QStringList& corectii);
  // Raises EInAfaraLimitelor, naming the employee, for a value outside the
  // declared range: the save checks what it writes.
  virtual void SaveToWriter(TWriter& writer) const;
  virtual const char* ClassName() const { return "TBasicList"; }
  // While set (on this thread), every list written is added to `scrise`:
  // what a file writes can be compared with the lists its owner knows.
  static void ObservaScrierea(std::vector<const TBasicList*>* scrise);

  // Inline, as is IndexOf's test of an empty list: the rules read most of
  // the month's lists, most of them empty, for every employee.
  int32_t GetValoare(const AnsiString& nume) {
    const int32_t i = IndexOf(nume);
    return i >= 0 ? intrari_[static_cast<size_t>(i)].second : AdaugaImplicit(nume);
  }
  void InmultesteValorile(int32_t factor);

  virtual void SetValoare(const AnsiString& nume, int32_t valoare);
  virtual int32_t AdaugaImplicit(const AnsiString& nume);
  virtual int32_t ValoareImplicita() const;
  // The value an employee the list does not hold gets: for the days-worked
  // list what the month leaves him (TLunaCurentaDB::ZileLucrateImplicite),
  // for the others ValoareImplicita().
  int32_t ImplicitPentru(const AnsiString& nume) const;
  virtual AnsiString Titlu() const { return "Timp Lucrat"; }
  virtual bool PermiteAdaugare() const { return false; }
  virtual void Sincronizeaza();
  virtual int32_t ValideazaValoare(const AnsiString& nume, const AnsiString& functia, int32_t valoare);
  // The values the row check keeps (a list of days: 0 to the month's working
  // days); none for a list that keeps what is typed.
  virtual std::optional<std::pair<int32_t, int32_t>> DomeniuTastare() const;
  // Through the selection the editor offers; see AngajatiEligibili.
  virtual void AdaugaAngajati(const std::vector<AnsiString>& alesi);
  virtual void StergeAngajat(const AnsiString& nume, const AnsiString& functia, int32_t valoare);
  virtual void Editeaza(const AnsiString& titlu, int32_t indexImagine);

  // Entries, in list order.
  int32_t Numar() const { return static_cast<int32_t>(intrari_.size()); }
  const AnsiString& Nume(int32_t i) const { return intrari_.at(i).first; }
  int32_t Valoare(int32_t i) const { return intrari_.at(i).second; }
  // The first entry of that name (any letter case), or -1.
  int32_t IndexOf(const AnsiString& nume) const {
    // Most of the month's lists are empty: nobody to look for, no key to make.
    if (intrari_.empty()) return -1;
    return CautaNumele(nume);
  }
  void Adauga(const AnsiString& nume, int32_t valoare);
  // The value of entry i, as the reader brings it into the month's range.
  void SeteazaValoareaIntrarii(int32_t i, int32_t valoare) { intrari_.at(i).second = valoare; }
  // Takes out every entry whose name `scoate` answers true for.
  void ScoateIntrarile(const std::function<bool(const AnsiString&)>& scoate);
  void Goleste();
  // Every entry of the old name (any letter case) takes the new name.
  void Redenumeste(const AnsiString& vechi, const AnsiString& nou);

  // The grid's rows (name, position of the first employee of that name, value).
  std::vector<TRandLista> RanduriGrila() const;
  // The entries rebuilt from the grid: a single row only when its name is not
  // empty; an unreadable value counts as 0.
  void PreiaGrila(const std::vector<std::pair<AnsiString, AnsiString>>& randuri);
  // The employees the add command offers: not yet listed, eligible for a
  // position of the statement with their position's name.
  std::vector<TAngajatEligibil> AngajatiEligibili() const;

  bool InEditare = false;
  // The list's declared range (data/Limite.h), set by the month that holds it.
  const TLimita* Limita = &limite::ZileLucrate;
  // Raises EInAfaraLimitelor when the value lies outside the declared range.
  void VerificaLimita(const AnsiString& nume, int64_t valoare) const;
  // The range the month leaves for the employee's value
  // (TLunaCurentaDB::LimitaInLuna); where a value is typed it is refused
  // past it (VerificaInLuna), the entry keeping its value.
  TLimitaLunii LimitaLunii(const AnsiString& nume) const;
  void VerificaInLuna(const AnsiString& nume, int64_t valoare) const;
  // The list's own label, as its messages name it; set by the month that
  // declares the list (the class's Titlu when none).
  AnsiString Eticheta;
  AnsiString EtichetaLista() const { return Eticheta.empty() ? Titlu() : Eticheta; }
  // How the editing grid shows and takes the values, as the statement shows
  // the same figures: 0 whole numbers, 2 hundredths (hours, "14,00").
  int32_t TipValoare = 0;
  // The month record the list belongs to; the current statement's when none.
  TLunaCurentaDB* Luna = nullptr;

 protected:
  TLunaCurentaDB& LunaLista() const;
  // The entry's value, or the list's default for a name it does not hold.
  int32_t ValoareAnterioara(const AnsiString& nume) const;
  virtual bool EsteEligibil(const TAngajat& angajat, const TFunctie& functie) const;
  // Keeps days worked plus medical-leave days within the working days.
  void AjustareConcediuMedical(const AnsiString& nume, int32_t valoare) const;
  void SeteazaDirect(const AnsiString& nume, int32_t valoare);
  void SincronizeazaCu(bool adaugaLipsa, bool limiteaza);
  void StergeIntrarea(int32_t i);

 private:
  // IndexOf in a list that is not empty.
  int32_t CautaNumele(const AnsiString& nume) const;
  void Reindexeaza() const;
  // Puts entry i, of key `cheie` and hash `hash`, into the index; false when
  // an entry before it has the same key (the index keeps the first).
  bool Indexeaza(int32_t i, std::string cheie, size_t hash) const;
  // The entry of the key given with its hash, -1 when none.
  int32_t CautaInIndex(std::string_view cheie, size_t hash) const;
  std::vector<std::pair<AnsiString, int32_t>> intrari_;
  // The index by key: open addressing over the entries, a slot one word
  // (the hash's upper half beside the entry's number plus one; 0 empty),
  // each entry's key in a table beside it. A name asked for reads one slot,
  // and a key only when the hash halves agree: at many thousands of
  // employees a name not listed costs one memory access, not a chain's.
  mutable std::vector<uint64_t> sloturi_;
  mutable std::vector<std::string> chei_;
  mutable size_t ocupate_ = 0;
  mutable bool indexValid_ = false;
  // Two entries share a key (the index holds the first).
  mutable bool dubluri_ = false;
  // The entry after the last one the index gave.
  mutable int32_t urmator_ = 0;
  // The last answer, under the number IndexOf gave the name it answered
  // (0: none). Every change of the entries' names or order forgets it.
  mutable uint64_t ultimaCautare_ = 0;
  mutable int32_t ultimulRaspuns_ = -1;
  void UitaUltimaCautare() { ultimaCautare_ = 0; }
};

class TBasicListDefaultZero : public TBasicList {
 public:
  const char* ClassName() const override { return "TBasicListDefaultZero"; }
  int32_t ValoareImplicita() const override { return 0; }
};

class TNumarOre : public TBasicList {
 public:
  const char* ClassName() const override { return "TNumarOre"; }
  void SetValoare(const AnsiString& nume, int32_t valoare) override;
  int32_t AdaugaImplicit(const AnsiString& nume) override { return ValoareImplicita(); }
  int32_t ValoareImplicita() const override { return 0; }
  AnsiString Titlu() const override { return "Numarul de ore plata cu ora"; }
  bool PermiteAdaugare() const override { return true; }
  void Sincronizeaza() override;
  // A value outside the declared range is refused: the entry keeps its value.
  int32_t ValideazaValoare(const AnsiString& nume, const AnsiString&, int32_t valoare) override;
  std::optional<std::pair<int32_t, int32_t>> DomeniuTastare() const override;
  void AdaugaAngajati(const std::vector<AnsiString>& alesi) override;
  void StergeAngajat(const AnsiString& nume, const AnsiString& functia, int32_t valoare) override;

 protected:
  bool EsteEligibil(const TAngajat& angajat, const TFunctie& functie) const override;
};

class TPrime : public TNumarOre {
 public:
  const char* ClassName() const override { return "TPrime"; }
  AnsiString Titlu() const override { return "Prime"; }

 protected:
  bool EsteEligibil(const TAngajat&, const TFunctie&) const override { return true; }
};

class TAlteVenituri : public TPrime {
 public:
  const char* ClassName() const override { return "TAlteVenituri"; }
  AnsiString Titlu() const override { return "Alte venituri"; }
};

class TZileOdihna : public TPrime {
 public:
  const char* ClassName() const override { return "TZileOdihna"; }
  AnsiString Titlu() const override;
  // Days: typed, they go from 0 to what the month leaves beside the
  // employee's other days (TLunaCurentaDB::LimitaInLuna).
  int32_t ValideazaValoare(const AnsiString& nume, const AnsiString& functia, int32_t valoare) override;
  std::optional<std::pair<int32_t, int32_t>> DomeniuTastare() const override;
};

class TVenituriSuplimentare : public TPrime {
 public:
  const char* ClassName() const override { return "TVenituriSuplimentare"; }
  AnsiString Titlu() const override { return "Venituri suplimentare"; }

 protected:
  bool EsteEligibil(const TAngajat& angajat, const TFunctie&) const override;
};

class TPrimeCompletare : public TPrime {
 public:
  const char* ClassName() const override { return "TPrimeCompletare"; }

 protected:
  bool EsteEligibil(const TAngajat& angajat, const TFunctie&) const override;
};

class TAvans : public TNumarOre {
 public:
  const char* ClassName() const override { return "TAvans"; }
  AnsiString Titlu() const override { return "Avans"; }

 protected:
  bool EsteEligibil(const TAngajat&, const TFunctie&) const override { return true; }
};

class TNumarOreCompletare : public TNumarOre {
 public:
  const char* ClassName() const override { return "TNumarOreCompletare"; }

 protected:
  bool EsteEligibil(const TAngajat& angajat, const TFunctie&) const override;
};

class TRetinereLista : public TNumarOre {
 public:
  explicit TRetinereLista(AnsiString nume = {}) : NumeLista(std::move(nume)) { Limita = &limite::Retinere; }
  const char* ClassName() const override { return "TRetinereLista"; }
  void CitesteDin(TReader& reader);
  void SaveToWriter(TWriter& writer) const override;
  AnsiString Titlu() const override { return NumeLista; }
  AnsiString NumeLista;
  // NumeLista's letter-case key (CheieNume), made again only once the name
  // changed: the lists are searched by name for every employee and deduction.
  const std::string& CheieLista() const;

 protected:
  bool EsteEligibil(const TAngajat&, const TFunctie&) const override { return true; }

 private:
  mutable AnsiString cheieDin_;
  mutable std::string cheie_;
  mutable bool areCheie_ = false;
};

// One amount list per configured deduction, by deduction name.
class TListaRetineri {
 public:
  void CitesteDin(TReader& reader);
  void SaveToWriter(TWriter& writer) const;
  // The list of that name (any letter case), created empty when absent.
  TRetinereLista* GetRetinereLista(const AnsiString& nume);
  int32_t NumarListe() const { return static_cast<int32_t>(liste_.size()); }
  const AnsiString& NumeLista(int32_t i) const { return liste_.at(i)->NumeLista; }
  TRetinereLista* Lista(int32_t i) const { return liste_.at(i).get(); }
  void SetLuna(TLunaCurentaDB* luna);

 private:
  std::vector<std::unique_ptr<TRetinereLista>> liste_;
  TLunaCurentaDB* luna_ = nullptr;
};

// Letter-case folding of the lists' name search.
std::string CheieNume(const AnsiString& nume);

}  // namespace data
