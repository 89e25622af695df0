/*
 * Describes the fields of a record class and uses that description to store, find, copy, write and
 * read the records themselves. A description takes its fields through AdaugaCamp and is then
 * closed by Completeaza, which makes the stream keys, the lookup indexes and the reading plan that
 * the record methods rely on. A record is written as a start signature, a key and value for each
 * streamed field, and an end signature; reading matches the keys in the expected order first and
 * by name otherwise. Both directions have a direct road to the reader or writer and a road through
 * a helper, and the two must stay in step. The lists at the end hold records by pointer and may
 * own them.
 */
#include "data/RecordLayer.h"

#include <algorithm>
#include <cstring>

#include "data/LimiteCampuri.h"
#include "data/TextCase.h"

namespace data {

namespace {

QString Q(std::string_view ansi) { return platform::FromAnsi(ansi); }

// Raised for an enumeration or set value the description has no name for: an ordinal past the
// names when writing, an unknown name when reading.
[[noreturn]] void RaiseUpdate(const TImpObiectGeneric& record) {
  throw platform::Exception(Q("Actualizeaza pentru " + record.ClassName()));
}

}  // namespace

// ------------------------------------------------------------------ helpers

TEnumTypeHelper::TEnumTypeHelper(AnsiString numeTip) : TGenericTypeHelper(std::move(numeTip)) {
  // A type name FindEnumeration does not know leaves both lists empty, so OrdinalOf then answers
  // -1 for every text and writing a field of that type raises.
  if (const EnumerationInfo* e = FindEnumeration(NumeTip())) {
    for (const char* v : e->Values) {
      valori_.emplace_back(v);
      // Position in this list is the ordinal, so it must keep the order of the enumeration's
      // values; the streamed form is the lower-case one.
      streamed_.push_back(LowerAscii(v));
    }
  }
}

// The comparison is exact: a text with capitals is not found, since the streamed names are held in
// lower case. The answer is -1 for an unknown name, which the readers turn into an error.
int TEnumTypeHelper::OrdinalOf(std::string_view streamed) const {
  for (size_t i = 0; i < streamed_.size(); ++i)
    if (streamed_[i] == streamed) return static_cast<int>(i);
  return -1;
}

namespace {
std::unique_ptr<TGenericTypeHelper> Elem(const char* name, ValueType v) {
  return std::make_unique<TElemTypeHelper>(name, v);
}
}  // namespace

std::unique_ptr<TGenericTypeHelper> TipInteger() { return Elem("Integer", ValueType::Integer); }
std::unique_ptr<TGenericTypeHelper> TipInt64() { return Elem("Int64", ValueType::Int64); }
std::unique_ptr<TGenericTypeHelper> TipString() { return Elem("String", ValueType::String); }
std::unique_ptr<TGenericTypeHelper> TipBoolean() { return Elem("Boolean", ValueType::Boolean); }
std::unique_ptr<TGenericTypeHelper> TipTDateTime() { return Elem("TDateTime", ValueType::TDateTime); }
std::unique_ptr<TGenericTypeHelper> TipEnum(const AnsiString& typeName) {
  return std::make_unique<TEnumTypeHelper>(typeName);
}
std::unique_ptr<TGenericTypeHelper> TipTStareDeSanatate() { return TipEnum("TStareDeSanatate"); }
std::unique_ptr<TGenericTypeHelper> TipTTipIncadrare() { return TipEnum("TTipIncadrare"); }
std::unique_ptr<TGenericTypeHelper> TipTBazaDeCalcul() { return TipEnum("TBazaDeCalcul"); }
std::unique_ptr<TGenericTypeHelper> TipTModDeCalcul() { return TipEnum("TModDeCalcul"); }
std::unique_ptr<TGenericTypeHelper> TipTModDecalculRetinere() { return TipEnum("TModDecalculRetinere"); }
std::unique_ptr<TGenericTypeHelper> TipTGradRudenie() { return TipEnum("TGradRudenie"); }
std::unique_ptr<TGenericTypeHelper> TipTMetodaCalculNondidactica() { return TipEnum("TMetodaCalculNondidactica"); }
std::unique_ptr<TGenericTypeHelper> TipTCategorieSpor() { return TipEnum("TCategorieSpor"); }
std::unique_ptr<TGenericTypeHelper> TipTSurseDeVenituri() {
  return std::make_unique<TEnumSetTypeHelper>("TSurseDeVenituri", TSurseDeVenituri::ElementType);
}
std::unique_ptr<TGenericTypeHelper> TipPlaceholder(const AnsiString& typeName) {
  return std::make_unique<TDoNothingTypeHelper>(typeName);
}
std::unique_ptr<TGenericTypeHelper> TipTCalculVechime() { return TipPlaceholder("TCalculVechime"); }
std::unique_ptr<TGenericTypeHelper> TipTIncadrareNondidactica() { return TipPlaceholder("TIncadrareNondidactica"); }
std::unique_ptr<TGenericTypeHelper> TipTIncadrareDidacticaSimpla() {
  return TipPlaceholder("TIncadrareDidacticaSimpla");
}
std::unique_ptr<TGenericTypeHelper> TipTPersoanaInIntretinere() { return TipPlaceholder("TPersoanaInIntretinere"); }
std::unique_ptr<TGenericTypeHelper> TipTStringList() { return TipPlaceholder("TStringList"); }
std::unique_ptr<TGenericTypeHelper> TipTOverrideList() { return TipPlaceholder("TOverrideList"); }
std::unique_ptr<TGenericTypeHelper> TipTFisaFiscala() { return TipPlaceholder("TFisaFiscala"); }
std::unique_ptr<TGenericTypeHelper> TipLista(const AnsiString& elementClass, const AnsiString& module,
                                             bool createdByConstructor, bool owned, bool elementSDP) {
  return std::make_unique<TGenericListTypeHelper>(elementClass, module, createdByConstructor, owned, elementSDP);
}

// ------------------------------------------------------------ descriptions

TCampDeDateMetadata::TCampDeDateMetadata(AnsiString nume, int primaVersiune, int ultimaVersiune,
                                         std::unique_ptr<TGenericTypeHelper> helper)
    : Nume(std::move(nume)),
      NumeLc(LowerAscii(Nume)),
      PrimaVersiune(primaVersiune),
      UltimaVersiune(ultimaVersiune),
      Helper(std::move(helper)) {}

// Tells the kinds that hold a plain value of their own, reached by type, name and version; lists
// and placeholder kinds answer false and so are never streamed as a key and value.
bool TCampDeDateMetadata::ByName() const {
  FieldKind k = Kind();
  return k == FieldKind::Elementary || k == FieldKind::Enumeration || k == FieldKind::Set;
}

bool TCampDeDateMetadata::Streamed() const { return ByName() && !NuGenerezStreamReadWrite; }

TGenericKytData::TGenericKytData(AnsiString className)
    : className_(std::move(className)), classNameLc_(LowerAscii(className_)) {}

// The same name may be added again for another range of versions, since only the clash with the
// F-prefixed twin is refused. The returned reference stays good while more fields are added,
// because the vector holds pointers and not the descriptions.
TCampDeDateMetadata& TGenericKytData::AdaugaCamp(const AnsiString& nume, int primaVersiune, int ultimaVersiune,
                                                 std::unique_ptr<TGenericTypeHelper> helper) {
  // A field F<x> would clash with the storage of a field <x>, and a field <x>
  // with the storage of F<x>.
  AnsiString lower = LowerAscii(nume);
  // For "Fond" the clashing name is "ond"; for "Nume" it is "fnume". The comparison is in lower
  // case and ignores the versions of the two fields.
  AnsiString clash = (!lower.empty() && lower[0] == 'f') ? lower.substr(1) : "f" + lower;
  for (const auto& c : campuri_) {
    if (c->NumeLc == clash)
      throw platform::Exception(
          Q("Deja exista campul \"" + c->Nume + "\" si se incearca adaugarea campului \"" + nume + "\""));
  }
  campuri_.push_back(std::make_unique<TCampDeDateMetadata>(nume, primaVersiune, ultimaVersiune, std::move(helper)));
  // The name index no longer covers every field, so FindByName searches the whole list until
  // Completeaza makes the index again.
  byNameGata_ = false;
  // An open end, written as -1, has no effect here: only real version numbers raise the highest
  // version.
  versiuneaMaxima_ = std::max({versiuneaMaxima_, primaVersiune, ultimaVersiune});
  return *campuri_.back();
}

// Must run after the last AdaugaCamp and before records are read or written. It can run again,
// since it clears what it fills, but the offsets of DeplasariCitire are made once for good: no
// streamed field may be added after the first direct read.
void TGenericKytData::Completeaza() {
  // Field "Nume" of class "TExemplu" starting at version 2 gets the key "texemplu.nume.2". The
  // first version in the key is what tells apart two fields of the same name.
  for (auto& c : campuri_) c->Key = classNameLc_ + "." + c->NumeLc + "." + std::to_string(c->PrimaVersiune);
  sigStart_ = ">" + classNameLc_;
  sigEnd_ = "<" + classNameLc_;
  streamed_.clear();
  cuLimite_.clear();
  cuLimiteNecitite_.clear();
  byKey_.clear();
  byName_.clear();
  for (const auto& c : campuri_) {
    c->ValoareStream = c->Value();
    c->Limita = nullptr;
    // Limits apply to whole numbers and to enumerations, where the ordinal is what gets checked;
    // the other types keep a null Limita.
    if (c->ValoareStream == ValueType::Integer || c->ValoareStream == ValueType::Int64 ||
        c->ValoareStream == ValueType::Enumeration)
      c->Limita = LimitaCampului(className_, c->Nume);
    // Left empty, KeyScris tells the writer to go through WriteString: a key with bytes above 127
    // or longer than 255 does not fit the short form made here.
    c->KeyScris.clear();
    const bool ascii =
        std::all_of(c->Key.begin(), c->Key.end(), [](char ch) { return static_cast<unsigned char>(ch) < 128; });
    if (ascii && c->Key.size() <= 255) {
      // The short text form of the value stream: tag 6, one length byte.
      c->KeyScris.push_back(static_cast<char>(vaString));
      c->KeyScris.push_back(static_cast<char>(c->Key.size()));
      c->KeyScris += c->Key;
    }
    if (c->Limita) cuLimite_.push_back(c.get());
    // These fields have a range but no stream value of their own here, so reading the record's
    // keys does not bring them into it.
    if (c->Limita && !c->Streamed()) cuLimiteNecitite_.push_back(c.get());
    // Entries follow the order of the fields, so the first one that fits the type and version is
    // the same one a search of the whole list would find. The views point into the descriptions'
    // own names, which must not change afterwards.
    if (c->ByName()) byName_[std::string_view(c->NumeLc)].push_back(c.get());
    if (!c->Streamed()) continue;
    // The first field of a key wins, as a search in field order finds it.
    byKey_.emplace(std::string_view(c->Key), streamed_.size());
    streamed_.push_back(c.get());
  }
  // The keys the reader compares with the file's bytes, one after the other
  // in one block, as they follow each other in a record: no field's
  // description is reached before its key is matched.
  cheiScrise_.clear();
  // The whole block is built before any pointer into it is taken: text added later could move its
  // storage and leave the plan's key pointers dangling.
  for (const TCampDeDateMetadata* c : streamed_) cheiScrise_ += c->KeyScris;
  planCitire_.clear();
  planCitire_.reserve(streamed_.size());
  size_t la = 0;
  for (const TCampDeDateMetadata* c : streamed_) {
    // The plan holds exactly one entry per streamed field, at the same index, so one position
    // serves streamed_, the plan and the offsets alike.
    planCitire_.push_back({cheiScrise_.data() + la, c->KeyScris.size(), c, c->ValoareStream, c->Limita});
    la += c->KeyScris.size();
  }
  byNameGata_ = true;
}

// The order of the result matters, not just its content: the three base methods, the by-name
// pairs, the getters and setters of the fields, the added interface methods and last the version
// markers.
std::vector<AnsiString> TGenericKytData::InterfaceOrder() const {
  std::vector<AnsiString> order = {"QueryInterface", "_AddRef", "_Release"};
  // One by-name pair per distinct type (helper class and type name, without
  // case), in the order of the first field of that type.
  std::vector<std::pair<FieldKind, AnsiString>> types;
  for (const auto& c : campuri_) {
    if (!c->ByName()) continue;
    // Two fields of type Integer give one GetIntegerByName and SetIntegerByName pair, at the place
    // of the first of them.
    std::pair<FieldKind, AnsiString> t{c->Kind(), LowerAscii(c->NumeTip())};
    if (std::find(types.begin(), types.end(), t) != types.end()) continue;
    types.push_back(t);
    order.push_back("Get" + c->NumeTip() + "ByName");
    order.push_back("Set" + c->NumeTip() + "ByName");
  }
  for (const auto& c : campuri_) {
    if (!c->HasMember()) continue;
    AnsiString suffix = c->Nume + std::to_string(c->PrimaVersiune);
    order.push_back("Get" + suffix);
    // A list field gets a getter without a setter.
    if (c->Kind() != FieldKind::List) order.push_back("Set" + suffix);
  }
  for (const auto& m : metodeInterfata_) order.push_back(m);
  // At least Versiunea1 is listed, even for a description whose highest version is below 1.
  for (int v = 1; v <= std::max(1, VersiuneaMaxima()); ++v) order.push_back("Versiunea" + std::to_string(v));
  return order;
}

// The keys come from Completeaza, so this is meaningful only after it has run. A field that is not
// streamed is left out.
std::vector<AnsiString> TGenericKytData::StreamKeys() const {
  std::vector<AnsiString> keys;
  for (const auto& c : campuri_)
    if (c->Streamed()) keys.push_back(c->Key);
  return keys;
}

// The name is matched in any letter case, the type name exactly. With a highest version of 5, a
// field from version 2 with an open end (-1) is found for versions 2 to 5 and not for 6. Null when
// nothing fits.
const TCampDeDateMetadata* TGenericKytData::FindByName(std::string_view tip, std::string_view name, int version) const {
  AnsiString lower = LowerAscii(name);
  int maxVer = VersiuneaMaxima();
  if (byNameGata_) {
    // The same search over the fields of that name only.
    const auto it = byName_.find(std::string_view(lower));
    if (it == byName_.end()) return nullptr;
    for (const TCampDeDateMetadata* c : it->second) {
      if (c->NumeTip() != tip) continue;
      int last = c->UltimaVersiune == -1 ? maxVer : c->UltimaVersiune;
      if (c->PrimaVersiune <= version && version <= last) return c;
    }
    return nullptr;
  }
  for (const auto& c : campuri_) {
    if (!c->ByName() || c->NumeTip() != tip || c->NumeLc != lower) continue;
    int last = c->UltimaVersiune == -1 ? maxVer : c->UltimaVersiune;
    if (c->PrimaVersiune <= version && version <= last) return c.get();
  }
  return nullptr;
}

// Works out once where each streamed field lies from the start of a record, measured on the first
// record read, and reuses it for all later ones. This holds only if every record of this
// description has the same layout, with its fields stored inside the object. call_once lets
// several threads ask at the same time.
const std::vector<std::ptrdiff_t>& TGenericKytData::DeplasariCitire(TImpObiectGeneric& primul) const {
  std::call_once(deplasariGata_, [&] {
    std::vector<std::ptrdiff_t> d;
    d.reserve(planCitire_.size());
    const char* inceput = reinterpret_cast<const char*>(&primul);
    for (const TCampCitit& c : planCitire_)
      d.push_back(static_cast<const char*>(c.Camp->Access.Storage(primul)) - inceput);
    deplasari_ = std::move(d);
  });
  return deplasari_;
}

const TCampDeDateMetadata* TGenericKytData::FindByKey(std::string_view key) const {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? nullptr : streamed_[it->second];
}

namespace {
// Equal texts, compared eight bytes at a time: the keys of one record share
// their length and prefix, so a call of memcmp per field costs more than the
// comparison.
inline bool AceleasiOctete(std::string_view a, std::string_view b) {
  // Lengths are compared first, so the reads below stay inside both texts. For 21 bytes the loop
  // compares bytes 0 to 15 and the final step bytes 13 to 20, three of them for the second time.
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n < 8) return std::memcmp(p, q, n) == 0;
  uint64_t x, y;
  for (size_t i = 0; i + 8 <= n; i += 8) {
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, q + i, 8);
    if (x != y) return false;
  }
  // The last eight bytes, overlapping the words compared.
  std::memcpy(&x, p + n - 8, 8);
  std::memcpy(&y, q + n - 8, 8);
  return x == y;
}
}  // namespace

// `from` is the place of the field expected next. With fields A, B, C, D and `from` at 1, key B
// answers at once and moves it to 2, while key D is found through the index and moves it to 4. An
// unknown key gives null and leaves `from` as it was.
const TCampDeDateMetadata* TGenericKytData::FindByKey(std::string_view key, size_t& from) const {
  if (from < streamed_.size() && AceleasiOctete(streamed_[from]->Key, key)) return streamed_[from++];
  auto it = byKey_.find(key);
  if (it == byKey_.end()) return nullptr;
  from = it->second + 1;
  return streamed_[it->second];
}

// ------------------------------------------------------------------ records

const void* TImpObiectGeneric::ByNameStorage(std::string_view tip, std::string_view name, int version) const {
  // The cast is sound because the other overload changes nothing itself; the result is const again
  // for the caller.
  return const_cast<TImpObiectGeneric*>(this)->ByNameStorage(tip, name, version);
}

// A missing field is an error here, not a null: callers can use the pointer at once, but must
// treat it as the type they named in `tip`.
void* TImpObiectGeneric::ByNameStorage(std::string_view tip, std::string_view name, int version) {
  const TCampDeDateMetadata* field = metadata_->FindByName(tip, name, version);
  if (!field)
    throw platform::Exception(QStringLiteral("Campul %1 nu exista in %2.%3 sau nu este de tip %4")
                                  .arg(Q(LowerAscii(name)), Q(ClassName()), QString::number(version), Q(tip)));
  return field->Access.Storage(*this);
}

// A switch of the current thread, handed out by reference so that a caller can set it and must set
// it back. While it is true WriteToStream writes nothing, not even the signatures, so the output
// then holds no record to read back.
bool& FaraInregistrari() {
  thread_local bool fara = false;
  return fara;
}

void TImpObiectGeneric::ClearAllFields() {
  NoteazaSchimbareInregistrare();
  // Fields without a Clear accessor keep their value.
  for (const auto& c : metadata_->Campuri())
    if (c->Access.Clear) c->Access.Clear(*this);
}

// Both records must share the very same description object, since the accessors of one are applied
// to both. Copying a record onto itself returns before the change is noted.
void TImpObiectGeneric::CopyFieldsFrom(const TImpObiectGeneric& OtherObj) {
  if (OtherObj.metadata_ != metadata_) throw platform::EInvalidCast("Invalid class typecast");
  if (&OtherObj == this) return;
  NoteazaSchimbareInregistrare();
  for (const auto& c : metadata_->Campuri())
    if (c->Access.Copy) c->Access.Copy(*this, OtherObj);
}

// Writes the fields between the two signatures, which the caller writes. Any change of form or
// order here must be made in WriteToStream and CitesteValoarea too, or the two roads would give
// different files.
void TImpObiectGeneric::ScrieDirect(TWriter& w) const {
  // What the helper's calls below write, with each key's bytes made once.
  auto& self = const_cast<TImpObiectGeneric&>(*this);
  for (const TCampDeDateMetadata* c : metadata_->CampuriStream()) {
    // Called in each case after the value has passed its checks, so a refused value raises before
    // its key is written.
    const auto cheie = [&] {
      if (c->KeyScris.empty())
        w.WriteString(c->Key);
      else
        w.Write(c->KeyScris.data(), static_cast<qint64>(c->KeyScris.size()));
    };
    void* p = c->Access.Storage(self);
    switch (c->ValoareStream) {
      case ValueType::Integer: {
        const Integer v = *static_cast<const Integer*>(p);
        if (c->Limita) VerificaCampul(*c->Limita, ClassName(), c->Nume, v);
        cheie();
        w.WriteInteger(v);
        break;
      }
      case ValueType::Int64: {
        const Int64 v = *static_cast<const Int64*>(p);
        if (c->Limita) VerificaCampul(*c->Limita, ClassName(), c->Nume, v);
        cheie();
        w.WriteInt64(v);
        break;
      }
      case ValueType::String:
        cheie();
        w.WriteString(*static_cast<const String*>(p));
        break;
      case ValueType::Boolean:
        cheie();
        w.WriteBoolean(*static_cast<const Boolean*>(p));
        break;
      case ValueType::TDateTime:
        cheie();
        w.WriteDate(*static_cast<const TDateTime*>(p));
        break;
      case ValueType::Enumeration: {
        // An enumeration is stored by its lower-case name and not by its number, so the ordinal
        // must lie within the names; the check also guards the indexing below.
        const auto& names = static_cast<const TEnumTypeHelper&>(*c->Helper).NumeStream();
        int ordinal = c->Access.GetOrdinal(*this);
        if (ordinal < 0 || ordinal >= static_cast<int>(names.size())) RaiseUpdate(*this);
        cheie();
        w.WriteString(names[ordinal]);
        break;
      }
      case ValueType::Set: {
        const auto& element = static_cast<const TEnumSetTypeHelper&>(*c->Helper).Element();
        const auto& set = *static_cast<const TSurseDeVenituri*>(p);
        cheie();
        // A set is the names of its members in ordinal order, closed by "!done"; an empty set is
        // the key followed directly by "!done". There is no count, so the reader depends on that
        // closing mark.
        for (size_t i = 0; i < element.NumeStream().size(); ++i)
          if (set.Contains(static_cast<TSurseDeVenit>(i))) w.WriteString(element.NumeStream()[i]);
        w.WriteString("!done");
        break;
      }
      case ValueType::None:
        break;
    }
  }
}

// With a writer at hand from the helper the fields go straight to it; otherwise each passes
// through the helper's calls. Range errors are raised halfway through the record, after the start
// signature and the earlier fields were already written.
void TImpObiectGeneric::WriteToStream(TGenericWriteHelper& Helper) const {
  if (FaraInregistrari()) return;
  auto& self = const_cast<TImpObiectGeneric&>(*this);
  Helper.WriteSig(metadata_->SemnaturaInceput());
  if (TWriter* w = Helper.ScriereDirecta()) {
    ScrieDirect(*w);
    Helper.WriteSig(metadata_->SemnaturaSfarsit());
    return;
  }
  for (const TCampDeDateMetadata* c : metadata_->CampuriStream()) {
    void* p = c->Access.Storage(self);
    switch (c->ValoareStream) {
      case ValueType::Integer:
        if (c->Limita) VerificaCampul(*c->Limita, ClassName(), c->Nume, *static_cast<const Integer*>(p));
        Helper.WriteInteger(c->Key, *static_cast<const Integer*>(p));
        break;
      case ValueType::Int64:
        if (c->Limita) VerificaCampul(*c->Limita, ClassName(), c->Nume, *static_cast<const Int64*>(p));
        Helper.WriteInt64(c->Key, *static_cast<const Int64*>(p));
        break;
      case ValueType::String:
        Helper.WriteString(c->Key, *static_cast<const String*>(p));
        break;
      case ValueType::Boolean:
        Helper.WriteBoolean(c->Key, *static_cast<const Boolean*>(p));
        break;
      case ValueType::TDateTime:
        Helper.WriteTDateTime(c->Key, *static_cast<const TDateTime*>(p));
        break;
      case ValueType::Enumeration: {
        const auto& names = static_cast<const TEnumTypeHelper&>(*c->Helper).NumeStream();
        int ordinal = c->Access.GetOrdinal(*this);
        if (ordinal < 0 || ordinal >= static_cast<int>(names.size())) RaiseUpdate(*this);
        // Key and value are both written as signatures, which is why the reader takes the value
        // back with Semnatura.
        Helper.WriteSig(c->Key);
        Helper.WriteSig(names[ordinal]);
        break;
      }
      case ValueType::Set: {
        const auto& element = static_cast<const TEnumSetTypeHelper&>(*c->Helper).Element();
        const auto& set = *static_cast<const TSurseDeVenituri*>(p);
        Helper.WriteSig(c->Key);
        for (size_t i = 0; i < element.NumeStream().size(); ++i)
          if (set.Contains(static_cast<TSurseDeVenit>(i))) Helper.WriteSig(element.NumeStream()[i]);
        Helper.WriteSig("!done");
        break;
      }
      case ValueType::None:
        break;
    }
  }
  Helper.WriteSig(metadata_->SemnaturaSfarsit());
}

namespace {

// A record's keys and values read through a helper.
struct TCitirePrinAjutor {
  TGenericReadHelper& In;
  std::string_view Semnatura() { return In.ReadSigView(); }
  Integer Intreg() { return In.ReadInteger(); }
  Int64 Intreg64() { return In.ReadInt64(); }
  void Text(String& s) { s = In.ReadString(); }
  Boolean Logic() { return In.ReadBoolean(); }
  TDateTime Data() { return In.ReadTDateTime(); }
};

// The same, straight from the reader the helper would end in.
struct TCitireDirecta {
  TReader& In;
  std::string_view Semnatura() { return In.ReadStringView(); }
  Integer Intreg() { return In.ReadInteger(); }
  Int64 Intreg64() { return In.ReadInt64(); }
  // Reads into the field's existing text instead of making a new one, unlike the helper's road.
  void Text(String& s) { In.ReadStringInto(s); }
  Boolean Logic() { return In.ReadBoolean(); }
  TDateTime Data() { return In.ReadDate(); }
};

}  // namespace

template <typename Citire>
void TImpObiectGeneric::CitesteValoarea(const TCampDeDateMetadata& c, void* p, Citire& in) {
  // Reads one value whose key has already been taken, in the form the writers give it. `p` must
  // point at storage of the type ValoareStream names; enumerations ignore it and go through
  // SetOrdinal.
  switch (c.ValoareStream) {
    case ValueType::Integer:
      *static_cast<Integer*>(p) = in.Intreg();
      // A number outside its range does not stop the load: it is stored and then adjusted in
      // place, whereas the writers raise for the same value.
      if (c.Limita) AduceInLimite(*static_cast<Integer*>(p), *c.Limita);
      break;
    case ValueType::Int64:
      *static_cast<Int64*>(p) = in.Intreg64();
      if (c.Limita) AduceInLimite(*static_cast<Int64*>(p), *c.Limita);
      break;
    case ValueType::String:
      in.Text(*static_cast<String*>(p));
      break;
    case ValueType::Boolean:
      *static_cast<Boolean*>(p) = in.Logic();
      break;
    case ValueType::TDateTime:
      *static_cast<TDateTime*>(p) = in.Data();
      break;
    case ValueType::Enumeration: {
      int ordinal = static_cast<const TEnumTypeHelper&>(*c.Helper).OrdinalOf(in.Semnatura());
      if (ordinal < 0) RaiseUpdate(*this);
      // The ordinal is brought into range before it is stored, so the field itself never holds the
      // one outside.
      if (c.Limita) AduceInLimite(ordinal, *c.Limita);
      c.Access.SetOrdinal(*this, ordinal);
      break;
    }
    case ValueType::Set: {
      const auto& element = static_cast<const TEnumSetTypeHelper&>(*c.Helper).Element();
      auto& set = *static_cast<TSurseDeVenituri*>(p);
      // The record may be one read before, and members left from then would otherwise mix with the
      // new ones.
      set.Clear();
      // Each name is a view of what was just read, so it is turned into an ordinal before the next
      // one is asked for.
      for (std::string_view member = in.Semnatura(); member != "!done"; member = in.Semnatura()) {
        int ordinal = element.OrdinalOf(member);
        if (ordinal < 0) RaiseUpdate(*this);
        set.Include(static_cast<TSurseDeVenit>(ordinal));
      }
      break;
    }
    case ValueType::None:
      break;
  }
}

void TImpObiectGeneric::ReadFromStream(TGenericReadHelper& Helper) { CitesteCampurile(Helper); }

// Answers true when the record held exactly the streamed fields in their described order; false is
// no error, just another order or a missing or repeated field. A field absent from the stream
// keeps the value the object had, so a reused record must be cleared by its caller beforehand.
bool TImpObiectGeneric::CitesteCampurile(TGenericReadHelper& Helper) {
  NoteazaSchimbareInregistrare();
  // The keys are matched as read, in place: no text is made for them.
  const std::string_view end = metadata_->SemnaturaSfarsit();
  if (Helper.ReadSigView() != metadata_->SemnaturaInceput()) throw platform::Exception("stream error");
  size_t next = 0;
  // Whether every field read so far was the one the description writes next.
  bool inOrdine = true;
  if (TReader* reader = Helper.CitireDirecta()) {
    // Each key is first taken for the one the description writes next, its
    // bytes compared as they stand in the file; any other key (another
    // order, a field missing or one more) is found by its name, and the
    // fields after it expected from there on.
    const TGenericKytData::TCampCitit* const plan = metadata_->PlanCitire().data();
    const size_t campuri = metadata_->PlanCitire().size();
    // Indexed like the plan: the field at plan[i] lies deplasari[i] bytes after the start of this
    // object.
    const std::ptrdiff_t* const deplasari = metadata_->DeplasariCitire(*this).data();
    char* const inceput = reinterpret_cast<char*>(this);
    TCitireDirecta in{*reader};
    // The expected field with its value at hand in the plain form its
    // writer gives it is read where it stands, the place kept here and
    // handed back to the reader before any other road of reading and when
    // the record ends (an error included).
    struct TLoculCitit {
      TReader& Reader;
      const char* P;  // null while the reader holds the place
      ~TLoculCitit() {
        if (P) Reader.MutaCursorul(P);
      }
    } loc{*reader, reader->Cursor()};
    // Belongs to the bytes the reader holds now, so it is fetched again after every value read
    // through the reader.
    const char* capat = reader->Capat();
    for (;;) {
      if (next < campuri) {
        // The bytes some fields ahead asked for already: a record's fields
        // are read one after the other, faster than memory brings them.
        __builtin_prefetch(loc.P + 512);
        const TGenericKytData::TCampCitit& k = plan[next];
        const size_t n = k.Lungime;
        // The key and the longest value read here (a date's nine bytes) at hand.
        if (n >= 16 && static_cast<size_t>(capat - loc.P) >= n + 9 && AceiasiOcteti16(loc.P, k.Cheie, n)) {
          const char* const v = loc.P + n;
          char* const camp = inceput + deplasari[next];
          switch (k.Tip) {
            case ValueType::Integer: {
              int32_t x;
              const size_t m = IntregLa(v, x);
              // This break leaves the switch and not the loop. loc.P still stands at the key, so
              // the reader below takes the same key and value again from the start; the other
              // cases give up in the same way.
              if (m == 0) break;
              loc.P = v + m;
              ++next;
              *reinterpret_cast<Integer*>(camp) = x;
              // Only a value outside its range pays for the call.
              if (k.Limita && !k.Limita->Contine(x)) AduceInLimite(*reinterpret_cast<Integer*>(camp), *k.Limita);
              continue;
            }
            case ValueType::Boolean:
              // Any tag: true only for 9, as the reader reads it.
              *reinterpret_cast<Boolean*>(camp) = static_cast<unsigned char>(v[0]) == vaTrue;
              loc.P = v + 1;
              ++next;
              continue;
            case ValueType::String: {
              if (v[0] != vaString) break;
              const size_t m = static_cast<unsigned char>(v[1]);
              // At least nine bytes are known to lie after the key, so the subtraction cannot go
              // below zero. With 40 bytes left from the tag on, a text of up to 38 is read here
              // and a longer one goes to the reader.
              if (m > static_cast<size_t>(capat - v) - 2) break;
              PuneText(*reinterpret_cast<String*>(camp), v + 2, m);
              loc.P = v + 2 + m;
              ++next;
              continue;
            }
            case ValueType::Int64: {
              int64_t x;
              int32_t x32;
              // A 64-bit field may stand in the file in one of the shorter integer forms, so those
              // are tried first; the full form is one tag byte and eight bytes of value, hence the
              // step of nine.
              if (const size_t m = IntregLa(v, x32)) {
                x = x32;
                loc.P = v + m;
              } else if (static_cast<unsigned char>(v[0]) == vaInt64) {
                x = qFromLittleEndian<int64_t>(v + 1);
                loc.P = v + 9;
              } else {
                break;
              }
              ++next;
              *reinterpret_cast<Int64*>(camp) = x;
              if (k.Limita && !k.Limita->Contine(x)) AduceInLimite(*reinterpret_cast<Int64*>(camp), *k.Limita);
              continue;
            }
            case ValueType::TDateTime: {
              if (v[0] != vaDate) break;
              // The date's eight bytes are moved as bits, with no conversion of the number, so the
              // value read is exactly the one stored.
              const uint64_t biti = qFromLittleEndian<uint64_t>(v + 1);
              std::memcpy(camp, &biti, sizeof(TDateTime));
              loc.P = v + 9;
              ++next;
              continue;
            }
            // Enumerations and sets are stored as names and need a lookup, so they are left to
            // CitesteValoarea.
            default:
              break;
          }
        }
      }
      // Through the reader: another key, a value of another form or not at hand.
      reader->MutaCursorul(loc.P);
      // From here the reader holds the place. If a read below raises, the guard must not move the
      // reader back to the old position.
      loc.P = nullptr;
      const TCampDeDateMetadata* c;
      void* p;
      if (next < campuri && reader->SaltaDacaUrmeaza(std::string_view(plan[next].Cheie, plan[next].Lungime))) {
        // The field at its place, its value where the plan says it lies.
        c = plan[next].Camp;
        p = inceput + deplasari[next];
        ++next;
      } else {
        const std::string_view sig = reader->ReadStringView();
        // The reader already stands after the end signature and loc.P is null, so the guard leaves
        // it there for whatever follows the record.
        if (sig == end) break;
        const size_t asteptat = next;
        c = metadata_->FindByKey(sig, next);
        if (!c) throw platform::Exception(QStringLiteral("Nu regasesc campul %1 in %2").arg(Q(sig), Q(ClassName())));
        // With field 3 expected, the key of field 5 moves `next` to 6 instead of 4: fields 3 and 4
        // were passed over, so the record is out of order even if they turn up later.
        if (next != asteptat + 1) inOrdine = false;
        p = c->Access.Storage(*this);
      }
      CitesteValoarea(*c, p, in);
      // The quick road resumes after the value; the reader may have brought in other bytes
      // meanwhile, so both ends are taken anew.
      loc.P = reader->Cursor();
      capat = reader->Capat();
    }
    // The count catches fields missing at the end: with 10 fields and an end signature after the
    // eighth, inOrdine is still true but `next` is 8.
    return inOrdine && next == campuri;
  }
  TCitirePrinAjutor in{Helper};
  // The same matching as above, without the plan: each key is tried as the expected one and then
  // looked up. Both roads must give the same answer for the same record.
  for (std::string_view sig = Helper.ReadSigView(); sig != end; sig = Helper.ReadSigView()) {
    const size_t asteptat = next;
    const TCampDeDateMetadata* c = metadata_->FindByKey(sig, next);
    if (!c) throw platform::Exception(QStringLiteral("Nu regasesc campul %1 in %2").arg(Q(sig), Q(ClassName())));
    if (next != asteptat + 1) inOrdine = false;
    CitesteValoarea(*c, c->Access.Storage(*this), in);
  }
  return inOrdine && next == metadata_->CampuriStream().size();
}

// -------------------------------------------------------------------- lists

TListaImpObiectGeneric::~TListaImpObiectGeneric() { Clear(); }

// In a list that does not own its objects this does nothing, and removing an element just forgets
// the pointer.
void TListaImpObiectGeneric::Release(TImpObiectGeneric* obj) {
  if (ownsObjects_) delete obj;
}

void TListaImpObiectGeneric::CheckIndex(int index) const {
  if (index < 0 || index >= Count())
    throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

// The pointer is kept as given, not copied; an owning list deletes it later, so the same object
// must not be added to two owning lists.
int TListaImpObiectGeneric::Add(TImpObiectGeneric* obj) {
  NoteazaSchimbareInregistrare();
  items_.push_back(obj);
  return Count() - 1;
}

TImpObiectGeneric* TListaImpObiectGeneric::GetObjElem(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)];
}

void TListaImpObiectGeneric::Delete(int index) {
  CheckIndex(index);
  NoteazaSchimbareInregistrare();
  TImpObiectGeneric* obj = items_[static_cast<size_t>(index)];
  // The element leaves the list before it is released, so the list holds no pointer to a deleted
  // object while the destructor runs.
  items_.erase(items_.begin() + index);
  Release(obj);
}

// The result owns the object whatever ownsObjects_ says; taken from a list that does not own its
// elements, it must be released by the caller if another owner exists.
std::unique_ptr<TImpObiectGeneric> TListaImpObiectGeneric::Extract(int index) {
  CheckIndex(index);
  NoteazaSchimbareInregistrare();
  TImpObiectGeneric* obj = items_[static_cast<size_t>(index)];
  items_.erase(items_.begin() + index);
  return std::unique_ptr<TImpObiectGeneric>(obj);
}

void TListaImpObiectGeneric::Clear() {
  NoteazaSchimbareInregistrare();
  std::vector<TImpObiectGeneric*> items;
  // The list is already empty while its elements are released, so nothing reached from their
  // destructors can find a half-deleted one.
  items.swap(items_);
  for (auto* obj : items) Release(obj);
  // The room stays for the elements that come next (a record read again).
  items.clear();
  // Hands the emptied vector back for its capacity, unless something was added while the elements
  // were released.
  if (items_.empty()) items_.swap(items);
}

// Elements are removed from position `count` on, each moving the next into its place: from 5
// elements to 3, Delete(3) runs twice. A count at or above the present one changes nothing.
void TListaImpObiectGeneric::TruncateTo(int count) {
  if (count < 0) throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(count));
  while (Count() > count) Delete(count);
}

// Brings the list to exactly `count` elements: the first ones are kept with their values, the
// surplus is deleted and new ones are made for the rest.
void TListaImpObiectGeneric::ForceCount(int count) {
  TruncateTo(count);
  while (Count() < count) {
    try {
      Add(CreateNewElem());
    } catch (platform::Exception& e) {
      // The class, the call and the count are put before the message and the same exception goes
      // on. The elements added before the failure stay in the list.
      e.SetMessage(QString::fromLatin1(e.ClassName()) + " :: " + Q(ClassName()) + ".ForceCount(" +
                   QString::number(count) + ")\r\n" + e.Message());
      throw;
    }
  }
}

// Differs from the base in handing each new element the list's own id_stat_de_plata, and in
// passing errors on unchanged.
void TListaImpObiectGenericSDP::ForceCount(int count) {
  TruncateTo(count);
  while (Count() < count) Add(CreateNewElem(id_stat_de_plata));
}

void TListaImpObiectGeneric::CopyListFrom(const TListaImpObiectGeneric& other) {
  if (&other == this) return;
  // Elements already present are reused and overwritten, so pointers to the kept ones stay good.
  // An element of another class raises in CopyFieldsFrom, with the earlier elements already
  // copied.
  ForceCount(other.Count());
  for (int i = 0; i < other.Count(); ++i) GetObjElem(i)->CopyFieldsFrom(*other.GetObjElem(i));
}

TGenericRegistrar& GenericRegistrar() {
  // Made at the first call, so it can be used from the start-up code of other units whatever order
  // they are initialised in.
  static TGenericRegistrar registrar;
  return registrar;
}

}  // namespace data
