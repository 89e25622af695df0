// The generic record layer: record descriptions (ordered field lists), the
// record and list base classes, by-name access, and the tagged record stream
// driven by the field list.
//
// How a record class is declared. One field list names every field once; it
// drives the members, the accessors, the description (and through it the
// stream keys, the interface order, clearing, copying and by-name access):
//
//   // Header. Kinds: FIELD (Integer, Int64, String, Boolean, TDateTime, an
//   // enumeration of Enumerations.h or TSurseDeVenituri), NOSTREAM (the same,
//   // marked NuGenerezStreamReadWrite), LIST (Type = element record class; its
//   // list class TLista<Type> must be declared before), NONE (placeholder:
//   // Type is only a name, no member is made).
//   #define TPERSOANAININTRETINEREV2_FIELDS(X)   (each line ends in a backslash)
//     X(FIELD, Stare, TStareDeSanatate)
//     X(FIELD, NumeSiPrenume, String)
//     X(FIELD, GradRudenie, TGradRudenie)
//     X(FIELD, CNP, String)
//   class TPersoanaInIntretinereV2 : public data::TImpObiectGeneric {
//     QUENDEL_RECORD(TPersoanaInIntretinereV2, TPERSOANAININTRETINEREV2_FIELDS)
//    public:
//     // hand-written members, if any
//   };
//   QUENDEL_RECORD_LIST(TPersoanaInIntretinereV2)   // TListaTPersoanaInIntretinereV2
//
//   // Source file, at namespace scope of the class:
//   QUENDEL_RECORD_IMPL(TPersoanaInIntretinereV2, TPERSOANAININTRETINEREV2_FIELDS)
//
// A record tied to a statement derives from data::TImpObiectGenericSDP, uses
// QUENDEL_RECORD_SDP / QUENDEL_RECORD_SDP_IMPL and has the field
// X(NOSTREAM, id_stat_de_plata, Integer) in its list. Each field gets the
// storage F<Name>1, Get<Name>1 and (not lists) Set<Name>1. The interface
// I<CLASS>_Ver1 (and I<CLASS>) is the record class itself reached through a
// non-owning pointer; its method order is kept as data (InterfaceOrder).
// A record class with hand-written interface methods declares
//   public: static void AdaugaFragmente(data::TGenericKytData& md);
// which is called once when the description is built (AdaugaMetodaInterfata,
// Fragmente, UnitatiImplementare).
// A list class with hand-written members derives from
// data::TListaRecord<CLASS> under the name TLista<CLASS> instead of using
// QUENDEL_RECORD_LIST (then declare the I<CLASS> aliases by hand too).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "data/Enumerations.h"
#include "data/RecordStream.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/SystemFacts.h"

namespace data {

struct TLimita;

// The elementary field types by their names in the descriptions.
using Integer = int32_t;
using Int64 = int64_t;
using String = AnsiString;
using Boolean = bool;
using platform::TDateTime;

// ------------------------------------------------------------------ helpers

enum class FieldKind { Elementary, Enumeration, Set, List, Placeholder };
// The value type of an elementary, enumeration or set field.
enum class ValueType { None, Integer, Int64, String, Boolean, TDateTime, Enumeration, Set };

class TGenericTypeHelper {
 public:
  explicit TGenericTypeHelper(AnsiString numeTip) : numeTip_(std::move(numeTip)) {}
  virtual ~TGenericTypeHelper() = default;
  virtual FieldKind Kind() const = 0;
  virtual ValueType Value() const { return ValueType::None; }
  const AnsiString& NumeTip() const { return numeTip_; }

 private:
  AnsiString numeTip_;
};

class TElemTypeHelper final : public TGenericTypeHelper {
 public:
  TElemTypeHelper(AnsiString numeTip, ValueType value) : TGenericTypeHelper(std::move(numeTip)), value_(value) {}
  FieldKind Kind() const override { return FieldKind::Elementary; }
  ValueType Value() const override { return value_; }

 private:
  ValueType value_;
};

// Holds the enumeration's value names in ordinal order, from the value table.
class TEnumTypeHelper final : public TGenericTypeHelper {
 public:
  explicit TEnumTypeHelper(AnsiString numeTip);
  FieldKind Kind() const override { return FieldKind::Enumeration; }
  ValueType Value() const override { return ValueType::Enumeration; }
  const std::vector<AnsiString>& Valori() const { return valori_; }        // as declared
  const std::vector<AnsiString>& NumeStream() const { return streamed_; }  // lower-cased
  int OrdinalOf(std::string_view streamed) const;                          // -1 when unknown

 private:
  std::vector<AnsiString> valori_;
  std::vector<AnsiString> streamed_;
};

class TEnumSetTypeHelper final : public TGenericTypeHelper {
 public:
  TEnumSetTypeHelper(AnsiString numeTip, AnsiString elementType)
      : TGenericTypeHelper(std::move(numeTip)), element_(std::move(elementType)) {}
  FieldKind Kind() const override { return FieldKind::Set; }
  ValueType Value() const override { return ValueType::Set; }
  const TEnumTypeHelper& Element() const { return element_; }

 private:
  TEnumTypeHelper element_;
};

class TGenericListTypeHelper final : public TGenericTypeHelper {
 public:
  TGenericListTypeHelper(AnsiString elementClass, AnsiString module, bool createdByConstructor, bool owned,
                         bool elementSDP)
      : TGenericTypeHelper("TLista" + elementClass),
        ElementClass(std::move(elementClass)),
        Module(std::move(module)),
        CreatedByConstructor(createdByConstructor),
        Owned(owned),
        ElementSDP(elementSDP) {}
  FieldKind Kind() const override { return FieldKind::List; }
  const AnsiString ElementClass;
  const AnsiString Module;
  const bool CreatedByConstructor;
  const bool Owned;
  const bool ElementSDP;
};

class TDoNothingTypeHelper final : public TGenericTypeHelper {
 public:
  using TGenericTypeHelper::TGenericTypeHelper;
  FieldKind Kind() const override { return FieldKind::Placeholder; }
};

// Helper factories; each call returns a new helper.
std::unique_ptr<TGenericTypeHelper> TipInteger();
std::unique_ptr<TGenericTypeHelper> TipInt64();
std::unique_ptr<TGenericTypeHelper> TipString();
std::unique_ptr<TGenericTypeHelper> TipBoolean();
std::unique_ptr<TGenericTypeHelper> TipTDateTime();
std::unique_ptr<TGenericTypeHelper> TipTStareDeSanatate();
std::unique_ptr<TGenericTypeHelper> TipTTipIncadrare();
std::unique_ptr<TGenericTypeHelper> TipTBazaDeCalcul();
std::unique_ptr<TGenericTypeHelper> TipTModDeCalcul();
std::unique_ptr<TGenericTypeHelper> TipTModDecalculRetinere();
std::unique_ptr<TGenericTypeHelper> TipTGradRudenie();
std::unique_ptr<TGenericTypeHelper> TipTMetodaCalculNondidactica();
std::unique_ptr<TGenericTypeHelper> TipTCategorieSpor();
std::unique_ptr<TGenericTypeHelper> TipTSurseDeVenituri();
std::unique_ptr<TGenericTypeHelper> TipTCalculVechime();
std::unique_ptr<TGenericTypeHelper> TipTIncadrareNondidactica();
std::unique_ptr<TGenericTypeHelper> TipTIncadrareDidacticaSimpla();
std::unique_ptr<TGenericTypeHelper> TipTPersoanaInIntretinere();
std::unique_ptr<TGenericTypeHelper> TipTStringList();
std::unique_ptr<TGenericTypeHelper> TipTOverrideList();
std::unique_ptr<TGenericTypeHelper> TipTFisaFiscala();
std::unique_ptr<TGenericTypeHelper> TipEnum(const AnsiString& typeName);         // any enumeration of the table
std::unique_ptr<TGenericTypeHelper> TipPlaceholder(const AnsiString& typeName);  // any placeholder name
std::unique_ptr<TGenericTypeHelper> TipLista(const AnsiString& elementClass, const AnsiString& module,
                                             bool createdByConstructor, bool owned, bool elementSDP);

// ------------------------------------------------------------ descriptions

class TImpObiectGeneric;
class TListaImpObiectGeneric;

// How generic code reaches one field of a record: bound by the record class.
struct FieldAccess {
  void* (*Storage)(TImpObiectGeneric&) = nullptr;                 // value fields: the member itself
  TListaImpObiectGeneric* (*List)(TImpObiectGeneric&) = nullptr;  // list fields
  void (*Clear)(TImpObiectGeneric&) = nullptr;
  void (*Copy)(TImpObiectGeneric&, const TImpObiectGeneric&) = nullptr;
  int (*GetOrdinal)(const TImpObiectGeneric&) = nullptr;  // enumeration fields
  void (*SetOrdinal)(TImpObiectGeneric&, int) = nullptr;
};

class TCampDeDateMetadata {
 public:
  TCampDeDateMetadata(AnsiString nume, int primaVersiune, int ultimaVersiune,
                      std::unique_ptr<TGenericTypeHelper> helper);

  const AnsiString Nume;  // as declared, case kept
  const AnsiString NumeLc;
  const int PrimaVersiune;
  const int UltimaVersiune;  // -1: still present in the latest version
  const std::unique_ptr<TGenericTypeHelper> Helper;
  bool NuGenerezStreamReadWrite = false;
  FieldAccess Access;
  // "classlc.namelc.version", set when the description is completed.
  AnsiString Key;
  // Value(), kept when the description is completed: the stream asks it for
  // every field of every record.
  ValueType ValoareStream = ValueType::None;
  // The key as the value stream writes it as a text (its tag, length and
  // bytes), made when the description is completed; empty for a key the
  // stream would write otherwise.
  AnsiString KeyScris;
  // The declared range of a numeric or enumeration field of a record kept in
  // "salar.bin" or "lista angajati.bin" (data/LimiteCampuri.h), found when
  // the description is completed; null for any other field. The stream
  // refuses to write a value outside it and brings one read into it.
  const TLimita* Limita = nullptr;

  const AnsiString& NumeTip() const { return Helper->NumeTip(); }
  FieldKind Kind() const { return Helper->Kind(); }
  ValueType Value() const { return Helper->Value(); }
  bool Streamed() const;  // written and read by the tagged stream
  bool ByName() const;    // reachable through Get/Set{TIP}ByName
  bool HasMember() const { return Kind() != FieldKind::Placeholder; }
};

// A code fragment the generator places into a record class.
struct TFragmentDeCod {
  int InInterfata = 0;  // 0: interface of each version in range, 1: module text
  AnsiString Sectiune;
  int DeLaVersiunea = -1;
  int PanaLaVersiunea = -1;
  std::vector<AnsiString> Linii;
};

// The description of one record class. Built once, never changed afterwards.
class TGenericKytData {
 public:
  explicit TGenericKytData(AnsiString className);
  virtual ~TGenericKytData() = default;
  TGenericKytData(const TGenericKytData&) = delete;
  TGenericKytData& operator=(const TGenericKytData&) = delete;

  // Appends a field; raises "Deja exista campul ..." on a name clash.
  TCampDeDateMetadata& AdaugaCamp(const AnsiString& nume, int primaVersiune, int ultimaVersiune,
                                  std::unique_ptr<TGenericTypeHelper> helper);
  // Names an interface method of a hand-written fragment (placed before Versiunea1).
  void AdaugaMetodaInterfata(const AnsiString& name) { metodeInterfata_.push_back(name); }
  // Fixes the stream keys; called once after the last field.
  void Completeaza();

  const AnsiString& ClassName() const { return className_; }
  const AnsiString& ClassNameLc() const { return classNameLc_; }
  const std::vector<std::unique_ptr<TCampDeDateMetadata>>& Campuri() const { return campuri_; }
  int VersiuneaMaxima() const { return versiuneaMaxima_; }

  // The record's interface method table after IInterface, as names, in order:
  // QueryInterface, _AddRef, _Release, the by-name pairs per distinct type,
  // the field accessors, fragment methods, Versiunea1.
  std::vector<AnsiString> InterfaceOrder() const;
  // The keys of the streamed fields, in writing order.
  std::vector<AnsiString> StreamKeys() const;
  // The field of the given type, name (any case) and version, or nullptr.
  const TCampDeDateMetadata* FindByName(std::string_view tip, std::string_view name, int version) const;
  // The streamed field with the given key, or nullptr, through the key table
  // built by Completeaza.
  const TCampDeDateMetadata* FindByKey(std::string_view key) const;
  // The same, trying first the streamed field at position `from` of the
  // writing order: a record is written in that order, so reading it back finds
  // each key at once. `from` becomes the position after the field found.
  const TCampDeDateMetadata* FindByKey(std::string_view key, size_t& from) const;
  // The streamed fields in writing order (field order), set by Completeaza.
  const std::vector<const TCampDeDateMetadata*>& CampuriStream() const { return streamed_; }
  // One streamed field as the reader expects it next: its key's bytes as
  // the stream writes them (none for a key written otherwise), which lie
  // with every other key of the description in one block, in writing order.
  struct TCampCitit {
    const char* Cheie = nullptr;
    size_t Lungime = 0;
    const TCampDeDateMetadata* Camp = nullptr;
    // The field's ValoareStream and Limita, beside its key.
    ValueType Tip = ValueType::None;
    const TLimita* Limita = nullptr;
  };
  // The reader's plan: CampuriStream's fields with their keys, set by Completeaza.
  const std::vector<TCampCitit>& PlanCitire() const { return planCitire_; }
  // Where each field of the plan lies in a record of the class, from the
  // record's start (every record of a class lays its members out alike):
  // found once, from the first record the reader meets.
  const std::vector<std::ptrdiff_t>& DeplasariCitire(TImpObiectGeneric& primul) const;
  // The fields with a declared range (Limita), in field order, set by Completeaza.
  const std::vector<const TCampDeDateMetadata*>& CampuriCuLimite() const { return cuLimite_; }
  // Those of them the stream does not read (no value of theirs in the file).
  const std::vector<const TCampDeDateMetadata*>& CampuriCuLimiteNecitite() const { return cuLimiteNecitite_; }
  // A record's opening and closing signatures: ">classlc" and "<classlc".
  const AnsiString& SemnaturaInceput() const { return sigStart_; }
  const AnsiString& SemnaturaSfarsit() const { return sigEnd_; }

  bool SDP_Ver = false;
  AnsiString ClasaParinte = "TImpObiectGeneric";
  AnsiString ClasaParinteSDP = "TImpObiectGenericSDP";
  AnsiString ClasaParinteLista = "TListaImpObiectGeneric";
  AnsiString ClasaParinteSDPLista = "TListaImpObiectGenericSDP";
  std::vector<TFragmentDeCod> Fragmente;
  std::vector<AnsiString> UnitatiImplementare;

 private:
  AnsiString className_;
  AnsiString classNameLc_;
  std::vector<std::unique_ptr<TCampDeDateMetadata>> campuri_;
  std::vector<AnsiString> metodeInterfata_;
  int versiuneaMaxima_ = 0;
  AnsiString sigStart_, sigEnd_;
  std::vector<const TCampDeDateMetadata*> streamed_;  // in writing order
  AnsiString cheiScrise_;                             // every KeyScris, in writing order
  std::vector<TCampCitit> planCitire_;
  mutable std::once_flag deplasariGata_;
  mutable std::vector<std::ptrdiff_t> deplasari_;
  std::vector<const TCampDeDateMetadata*> cuLimite_;
  std::vector<const TCampDeDateMetadata*> cuLimiteNecitite_;
  std::unordered_map<std::string_view, size_t> byKey_;  // key -> position in streamed_
  // The by-name fields of each lower-case name, in field order, made by
  // Completeaza: the evaluation asks for fields by name for every employee.
  std::unordered_map<std::string_view, std::vector<const TCampDeDateMetadata*>> byName_;
  bool byNameGata_ = false;
};

// ------------------------------------------------------- change counting

// Every change of a record or of a record list in this process is counted
// here: the setters, the by-name writes, clearing, copying, reading, the list
// changes, and the writers that reach a field through its storage. A save
// that finds the count as it was at its previous save knows that no record
// changed since.
inline std::atomic<uint64_t> g_schimbariInregistrari{0};
inline void NoteazaSchimbareInregistrare() { g_schimbariInregistrari.fetch_add(1, std::memory_order_relaxed); }
inline uint64_t SchimbariInregistrari() { return g_schimbariInregistrari.load(std::memory_order_relaxed); }
// While true on a thread, records write nothing of themselves: what a
// writer writes then is all that lies outside its records.
bool& FaraInregistrari();

// ------------------------------------------------------------------ records

class TImpObiectGeneric;
// The common interface of every record: the record itself, non-owning.
using IImpObiectGeneric = TImpObiectGeneric;

class TImpObiectGeneric {
 public:
  virtual ~TImpObiectGeneric() = default;
  TImpObiectGeneric(const TImpObiectGeneric&) = delete;
  TImpObiectGeneric& operator=(const TImpObiectGeneric&) = delete;

  TImpObiectGeneric* GetObj() { return this; }
  const TGenericKytData& Metadata() const { return *metadata_; }
  const AnsiString& ClassName() const { return metadata_->ClassName(); }

  // Tagged record: ">class", every streamed field's key and value, "<class".
  virtual void WriteToStream(TGenericWriteHelper& Helper) const;
  // Reads keys in any order until "<class"; fields absent keep their values.
  virtual void ReadFromStream(TGenericReadHelper& Helper);
  // ReadFromStream's reading; true when the record held every streamed
  // field once, in the description's order: each was then brought into its
  // declared range as it was read, and only the fields the stream does not
  // carry are left to check (AduceInregistrareaCititaInLimite).
  bool CitesteCampurile(TGenericReadHelper& Helper);
  // The streamed fields' keys and values, as WriteToStream writes them
  // between the signatures through a helper whose mark is written.
  void ScrieDirect(TWriter& w) const;
  // Every field back to its default; list fields emptied. A record class
  // does it through its field list at once (QUENDEL_RECORD); texts keep their room.
  virtual void ClearAllFields();
  // Same class only (else EInvalidCast, nothing copied); lists via CopyListFrom.
  virtual void CopyFieldsFrom(const TImpObiectGeneric& OtherObj);

  // By-name access: the name compared lower-cased (A to Z); an unknown name,
  // a field of another type or version raises
  // "Campul %s nu exista in %s.%d sau nu este de tip %s".
#define QUENDEL_BYNAME(TIP, CPP)                                                                 \
  CPP GenericGet##TIP##ByName(std::string_view name, int version) const {                        \
    return *static_cast<const CPP*>(ByNameStorage(#TIP, name, version));                         \
  }                                                                                              \
  void GenericSet##TIP##ByName(std::string_view name, int version, const CPP& value) {           \
    *static_cast<CPP*>(ByNameStorage(#TIP, name, version)) = value;                              \
    NoteazaSchimbareInregistrare();                                                              \
  }                                                                                              \
  CPP Get##TIP##ByName(std::string_view name) const { return GenericGet##TIP##ByName(name, 1); } \
  void Set##TIP##ByName(std::string_view name, const CPP& value) { GenericSet##TIP##ByName(name, 1, value); }
  QUENDEL_BYNAME(Integer, Integer)
  QUENDEL_BYNAME(Int64, Int64)
  QUENDEL_BYNAME(String, String)
  QUENDEL_BYNAME(Boolean, Boolean)
  QUENDEL_BYNAME(TDateTime, TDateTime)
  QUENDEL_BYNAME(TStareDeSanatate, TStareDeSanatate)
  QUENDEL_BYNAME(TTipIncadrare, TTipIncadrare)
  QUENDEL_BYNAME(TCategorieSpor, TCategorieSpor)
  QUENDEL_BYNAME(TBazaDeCalcul, TBazaDeCalcul)
  QUENDEL_BYNAME(TModDeCalcul, TModDeCalcul)
  QUENDEL_BYNAME(TModDecalculRetinere, TModDecalculRetinere)
  QUENDEL_BYNAME(TMetodaCalculNondidactica, TMetodaCalculNondidactica)
  QUENDEL_BYNAME(TGradRudenie, TGradRudenie)
  QUENDEL_BYNAME(TSurseDeVenituri, TSurseDeVenituri)
#undef QUENDEL_BYNAME

 protected:
  explicit TImpObiectGeneric(const TGenericKytData& metadata) : metadata_(&metadata) {}

 private:
  const void* ByNameStorage(std::string_view tip, std::string_view name, int version) const;
  void* ByNameStorage(std::string_view tip, std::string_view name, int version);
  // One streamed field's value, read through Citire (ReadFromStream's two roads).
  template <typename Citire>
  void CitesteValoarea(const TCampDeDateMetadata& c, void* p, Citire& in);
  const TGenericKytData* metadata_;
};

// A record tied to one loaded statement (its index in ImgCollectionArray).
class TImpObiectGenericSDP : public TImpObiectGeneric {
 public:
  // The record's id_stat_de_plata field.
  virtual int32_t StatementId() const = 0;

 protected:
  using TImpObiectGeneric::TImpObiectGeneric;
};

template <typename R>
inline constexpr bool IsSDPRecord = std::is_base_of_v<TImpObiectGenericSDP, R>;

// -------------------------------------------------------------------- lists

// An owning list of records.
class TListaImpObiectGeneric {
 public:
  explicit TListaImpObiectGeneric(bool ownsObjects = true) : ownsObjects_(ownsObjects) {}
  virtual ~TListaImpObiectGeneric();
  TListaImpObiectGeneric(const TListaImpObiectGeneric&) = delete;
  TListaImpObiectGeneric& operator=(const TListaImpObiectGeneric&) = delete;

  // "TLista" followed by the element class name.
  virtual AnsiString ClassName() const = 0;
  virtual std::unique_ptr<TImpObiectGeneric> CreateNewElem() = 0;
  // Deletes from the end or appends new elements until Count() == count.
  virtual void ForceCount(int count);
  // ForceCount to the other's count, then element-wise CopyFieldsFrom.
  virtual void CopyListFrom(const TListaImpObiectGeneric& other);

  int Count() const { return static_cast<int>(items_.size()); }
  // Room for `count` elements in all, taken once (a reader that knows how many follow).
  void Rezerva(int count) {
    if (count > 0) items_.reserve(static_cast<size_t>(count));
  }
  // Takes ownership (when the list owns its objects).
  int Add(TImpObiectGeneric* obj);
  int Add(std::unique_ptr<TImpObiectGeneric> obj) { return Add(obj.release()); }
  IImpObiectGeneric* GetIntfElem(int index) const { return GetObjElem(index); }
  TImpObiectGeneric* GetObjElem(int index) const;
  void Delete(int index);  // frees the element
  // Takes the element out without freeing it.
  std::unique_ptr<TImpObiectGeneric> Extract(int index);
  void Clear();
  bool OwnsObjects() const { return ownsObjects_; }

 protected:
  void CheckIndex(int index) const;
  void TruncateTo(int count);

 private:
  void Release(TImpObiectGeneric* obj);
  std::vector<TImpObiectGeneric*> items_;
  bool ownsObjects_;
};

class TListaImpObiectGenericSDP : public TListaImpObiectGeneric {
 public:
  TListaImpObiectGenericSDP(int32_t idStatDePlata, bool ownsObjects = true)
      : TListaImpObiectGeneric(ownsObjects), id_stat_de_plata(idStatDePlata) {}
  virtual std::unique_ptr<TImpObiectGeneric> CreateNewElem(int32_t idStatDePlata) = 0;
  // New elements carry the list's id; exceptions pass through unchanged.
  void ForceCount(int count) override;
  const int32_t id_stat_de_plata;

 private:
  // A statement-tied list always creates its elements with its id.
  std::unique_ptr<TImpObiectGeneric> CreateNewElem() final { return CreateNewElem(id_stat_de_plata); }
};

namespace detail {
// Element creation of a list class, by whether its records are tied to a statement.
template <typename R, bool SDP = IsSDPRecord<R>>
class TListaRecordBase;
template <typename R>
class TListaRecordBase<R, false> : public TListaImpObiectGeneric {
 public:
  using TListaImpObiectGeneric::TListaImpObiectGeneric;
  std::unique_ptr<TImpObiectGeneric> CreateNewElem() override { return std::make_unique<R>(); }

 protected:
  std::unique_ptr<R> NewRecord() { return std::make_unique<R>(); }
};
template <typename R>
class TListaRecordBase<R, true> : public TListaImpObiectGenericSDP {
 public:
  using TListaImpObiectGenericSDP::TListaImpObiectGenericSDP;
  std::unique_ptr<TImpObiectGeneric> CreateNewElem(int32_t idStatDePlata) override {
    return std::make_unique<R>(idStatDePlata);
  }

 protected:
  std::unique_ptr<R> NewRecord() { return std::make_unique<R>(id_stat_de_plata); }
};
}  // namespace detail

// The list class of record class R (TLista{CLASS}).
template <typename R>
class TListaRecord : public detail::TListaRecordBase<R> {
  using Base = detail::TListaRecordBase<R>;

 public:
  using Base::Base;
  AnsiString ClassName() const override {
    AnsiString name(R::kClassName);
    name.insert(0, "TLista");
    return name;
  }

  // Element i through the record's interface; EListError outside 0..Count-1.
  R* GetElem(int index) const {
    auto* r = dynamic_cast<R*>(this->GetObjElem(index));
    if (!r) throw platform::EInvalidCast("Invalid class typecast");
    return r;
  }
  R* Elem(int index) const { return GetElem(index); }
  R* operator[](int index) const { return GetElem(index); }
  [[noreturn]] void SetElem(int, R*) { throw platform::Exception("Ne implementat!"); }

  using Base::Add;
  int Add(R* record) { return Base::Add(static_cast<TImpObiectGeneric*>(record)); }
  int Add(std::unique_ptr<R> record) { return Add(record.release()); }
  // Creates a record (with the list's id when tied to a statement) and appends it.
  R* AddNew() {
    auto r = this->NewRecord();
    R* raw = r.get();
    Base::Add(static_cast<TImpObiectGeneric*>(r.release()));
    return raw;
  }
};

// A record held inside the object it belongs to (an employee, an employment)
// instead of as a heap object of its own, reached as through an owning
// pointer: a const owner hands out the record's interface as before.
template <typename R>
class TInregistrareInclusa {
 public:
  template <typename... A>
  explicit TInregistrareInclusa(A&&... a) : r_(std::forward<A>(a)...) {}
  R* get() const { return &r_; }
  R* operator->() const { return &r_; }
  R& operator*() const { return r_; }

 private:
  mutable R r_;
};

// ----------------------------------------------------------------- registrar

// Classes register at start-up; the registrar keeps nothing.
class TGenericRegistrar {
 public:
  void RegImpObiectGeneric(const char*) {}
  void RegImpListaObiectGeneric(const char*, const char*) {}
  void RegImpObiectGenericSDP(const char*) {}
  void RegImpListaObiectGenericSDP(const char*, const char*) {}
};
TGenericRegistrar& GenericRegistrar();

// ------------------------------------------------------ field binding detail

namespace detail {

template <typename M>
struct MemberOf;
template <typename C, typename T>
struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};

template <typename T>
std::unique_ptr<TGenericTypeHelper> HelperFor() {
  if constexpr (std::is_same_v<T, Integer>)
    return TipInteger();
  else if constexpr (std::is_same_v<T, Int64>)
    return TipInt64();
  else if constexpr (std::is_same_v<T, String>)
    return TipString();
  else if constexpr (std::is_same_v<T, Boolean>)
    return TipBoolean();
  else if constexpr (std::is_same_v<T, TDateTime>)
    return TipTDateTime();
  else if constexpr (std::is_same_v<T, TSurseDeVenituri>)
    return TipTSurseDeVenituri();
  else if constexpr (std::is_enum_v<T>)
    return TipEnum(EnumTypeName<T>::Value);
  else
    static_assert(sizeof(T) == 0, "not a field type of the record layer");
}

template <auto M>
FieldAccess ValueAccess() {
  using C = typename MemberOf<decltype(M)>::Class;
  using T = typename MemberOf<decltype(M)>::Type;
  FieldAccess a;
  a.Storage = [](TImpObiectGeneric& r) -> void* { return &(static_cast<C&>(r).*M); };
  a.Clear = [](TImpObiectGeneric& r) {
    static_cast<C&>(r).*M = T{};
    NoteazaSchimbareInregistrare();
  };
  a.Copy = [](TImpObiectGeneric& d, const TImpObiectGeneric& s) {
    static_cast<C&>(d).*M = static_cast<const C&>(s).*M;
    NoteazaSchimbareInregistrare();
  };
  if constexpr (std::is_enum_v<T>) {
    a.GetOrdinal = [](const TImpObiectGeneric& r) { return static_cast<int>(static_cast<const C&>(r).*M); };
    a.SetOrdinal = [](TImpObiectGeneric& r, int v) {
      static_cast<C&>(r).*M = static_cast<T>(v);
      NoteazaSchimbareInregistrare();
    };
  }
  return a;
}

template <auto M>
FieldAccess ListAccess() {
  using C = typename MemberOf<decltype(M)>::Class;
  FieldAccess a;
  a.List = [](TImpObiectGeneric& r) -> TListaImpObiectGeneric* { return &*(static_cast<C&>(r).*M); };
  a.Clear = [](TImpObiectGeneric& r) { (static_cast<C&>(r).*M)->Clear(); };
  a.Copy = [](TImpObiectGeneric& d, const TImpObiectGeneric& s) {
    (static_cast<C&>(d).*M)->CopyListFrom(*(static_cast<const C&>(s).*M));
  };
  return a;
}

// Runs the record class's public static AdaugaFragmente, when it has one.
template <typename C>
void AddFragments(TGenericKytData& md) {
  if constexpr (requires { C::AdaugaFragmente(md); }) C::AdaugaFragmente(md);
}

// A value field back to its default; a text keeps its room for the next value.
template <typename T>
void Goleste(T& v) {
  if constexpr (std::is_same_v<T, String>)
    v.clear();
  else
    v = T{};
}

// A list field is made inside its record, not as a heap object of its own.
template <typename L>
void MakeListField(std::optional<L>& field, int32_t idStatDePlata) {
  if constexpr (std::is_base_of_v<TListaImpObiectGenericSDP, L>)
    field.emplace(idStatDePlata, true);
  else
    field.emplace(true);
}

}  // namespace detail

// The list class of a record class; a hand-written list derives from
// TListaRecord<CLASS> under the same name instead.
#define QUENDEL_RECORD_LIST(CLASS)                           \
  class TLista##CLASS : public ::data::TListaRecord<CLASS> { \
   public:                                                   \
    using ::data::TListaRecord<CLASS>::TListaRecord;         \
  };                                                         \
  using I##CLASS##_Ver1 = CLASS;                             \
  using I##CLASS = CLASS;

// Per-field expansions, dispatched on the kind.
#define QUENDEL_F_STORAGE(KIND, Name, Type) QUENDEL_F_STORAGE_##KIND(Name, Type)
#define QUENDEL_F_STORAGE_FIELD(Name, Type) Type F##Name##1 {};
#define QUENDEL_F_STORAGE_NOSTREAM(Name, Type) Type F##Name##1 {};
#define QUENDEL_F_STORAGE_LIST(Name, Type) mutable std::optional<TLista##Type> F##Name##1;
#define QUENDEL_F_STORAGE_NONE(Name, Type)

#define QUENDEL_F_ACCESSORS(KIND, Name, Type) QUENDEL_F_ACCESSORS_##KIND(Name, Type)
#define QUENDEL_F_ACCESSORS_FIELD(Name, Type)             \
  const Type& Get##Name##1() const { return F##Name##1; } \
  void Set##Name##1(const Type& value) {                  \
    F##Name##1 = value;                                   \
    ::data::NoteazaSchimbareInregistrare();               \
  }
#define QUENDEL_F_ACCESSORS_NOSTREAM(Name, Type) QUENDEL_F_ACCESSORS_FIELD(Name, Type)
#define QUENDEL_F_ACCESSORS_LIST(Name, Type) \
  TLista##Type* Get##Name##1() const { return &*(F##Name##1); }
#define QUENDEL_F_ACCESSORS_NONE(Name, Type)

#define QUENDEL_F_DESCRIBE(KIND, Name, Type) QUENDEL_F_DESCRIBE_##KIND(Name, Type)
#define QUENDEL_F_DESCRIBE_FIELD(Name, Type)                                                     \
  md->AdaugaCamp(#Name, 1, -1, ::data::detail::HelperFor<decltype(Self::F##Name##1)>()).Access = \
      ::data::detail::ValueAccess<&Self::F##Name##1>();
#define QUENDEL_F_DESCRIBE_NOSTREAM(Name, Type)                                                      \
  {                                                                                                  \
    auto& f = md->AdaugaCamp(#Name, 1, -1, ::data::detail::HelperFor<decltype(Self::F##Name##1)>()); \
    f.Access = ::data::detail::ValueAccess<&Self::F##Name##1>();                                     \
    f.NuGenerezStreamReadWrite = true;                                                               \
  }
#define QUENDEL_F_DESCRIBE_LIST(Name, Type)                                                                 \
  md->AdaugaCamp(#Name, 1, -1, ::data::TipLista(#Type, "", true, true, ::data::IsSDPRecord<Type>)).Access = \
      ::data::detail::ListAccess<&Self::F##Name##1>();
#define QUENDEL_F_DESCRIBE_NONE(Name, Type) md->AdaugaCamp(#Name, 1, -1, ::data::TipPlaceholder(#Type));

#define QUENDEL_F_CLEAR(KIND, Name, Type) QUENDEL_F_CLEAR_##KIND(Name, Type)
#define QUENDEL_F_CLEAR_FIELD(Name, Type) ::data::detail::Goleste(F##Name##1);
#define QUENDEL_F_CLEAR_NOSTREAM(Name, Type) ::data::detail::Goleste(F##Name##1);
#define QUENDEL_F_CLEAR_LIST(Name, Type) F##Name##1->Clear();
#define QUENDEL_F_CLEAR_NONE(Name, Type)

#define QUENDEL_F_INIT(KIND, Name, Type) QUENDEL_F_INIT_##KIND(Name, Type)
#define QUENDEL_F_INIT_FIELD(Name, Type)
#define QUENDEL_F_INIT_NOSTREAM(Name, Type)
#define QUENDEL_F_INIT_LIST(Name, Type) ::data::detail::MakeListField(F##Name##1, quendelListId);
#define QUENDEL_F_INIT_NONE(Name, Type)

#define QUENDEL_RECORD_COMMON(CLASS, FIELDS)                      \
 public:                                                          \
  static constexpr const char* kClassName = #CLASS;               \
  static const ::data::TGenericKytData& SingleMetadataInstance(); \
  ~CLASS() override;                                              \
  /* Each field as its description's Clear does, at once. */      \
  void ClearAllFields() override {                                \
    FIELDS(QUENDEL_F_CLEAR);                                      \
    ::data::NoteazaSchimbareInregistrare();                       \
  }                                                               \
  CLASS* Versiunea1() { return this; }                            \
  FIELDS(QUENDEL_F_ACCESSORS)                                     \
                                                                  \
 private:                                                         \
  static ::data::TGenericKytData* BuildMetadata();                \
  void CreateListFields(int32_t quendelListId);                   \
  FIELDS(QUENDEL_F_STORAGE)                                       \
                                                                  \
 public:

// Inside the class body of a plain record.
#define QUENDEL_RECORD(CLASS, FIELDS)                                                      \
 public:                                                                                   \
  CLASS();                                                                                 \
  explicit CLASS(::data::TGenericReadHelper& helper) : CLASS() { ReadFromStream(helper); } \
  QUENDEL_RECORD_COMMON(CLASS, FIELDS)

// Inside the class body of a record tied to a statement.
#define QUENDEL_RECORD_SDP(CLASS, FIELDS)                                                         \
 public:                                                                                          \
  explicit CLASS(int32_t id_stat_de_plata);                                                       \
  CLASS(int32_t id_stat_de_plata, ::data::TGenericReadHelper& helper) : CLASS(id_stat_de_plata) { \
    ReadFromStream(helper);                                                                       \
  }                                                                                               \
  int32_t StatementId() const override { return Fid_stat_de_plata1; }                             \
  QUENDEL_RECORD_COMMON(CLASS, FIELDS)

#define QUENDEL_RECORD_IMPL_COMMON(CLASS, FIELDS, SDP)                                                           \
  const ::data::TGenericKytData& CLASS::SingleMetadataInstance() {                                               \
    /* Built once, on first use, from any thread. */                                                             \
    static const std::unique_ptr<::data::TGenericKytData> instance(BuildMetadata());                             \
    return *instance;                                                                                            \
  }                                                                                                              \
  ::data::TGenericKytData* CLASS::BuildMetadata() {                                                              \
    using Self = CLASS;                                                                                          \
    auto md = std::make_unique<::data::TGenericKytData>(#CLASS);                                                 \
    FIELDS(QUENDEL_F_DESCRIBE)                                                                                   \
    md->SDP_Ver = SDP;                                                                                           \
    ::data::detail::AddFragments<Self>(*md);                                                                     \
    md->Completeaza();                                                                                           \
    return md.release();                                                                                         \
  }                                                                                                              \
  void CLASS::CreateListFields([[maybe_unused]] int32_t quendelListId){FIELDS(QUENDEL_F_INIT)} CLASS::~CLASS() = \
      default;

#define QUENDEL_RECORD_IMPL(CLASS, FIELDS)                                                 \
  QUENDEL_RECORD_IMPL_COMMON(CLASS, FIELDS, false)                                         \
  static_assert(!::data::IsSDPRecord<CLASS>, #CLASS " derives from TImpObiectGenericSDP"); \
  CLASS::CLASS() : ::data::TImpObiectGeneric(SingleMetadataInstance()) { CreateListFields(0); }

#define QUENDEL_RECORD_SDP_IMPL(CLASS, FIELDS)                                                      \
  QUENDEL_RECORD_IMPL_COMMON(CLASS, FIELDS, true)                                                   \
  static_assert(::data::IsSDPRecord<CLASS>, #CLASS " must derive from TImpObiectGenericSDP");       \
  CLASS::CLASS(int32_t id_stat_de_plata) : ::data::TImpObiectGenericSDP(SingleMetadataInstance()) { \
    Fid_stat_de_plata1 = id_stat_de_plata;                                                          \
    CreateListFields(id_stat_de_plata);                                                             \
  }

}  // namespace data
