#include "data/OverrideList.h"

namespace data {

std::unique_ptr<TOverrideAtom> TOverrideAtom::CreateFromReader(TReader& reader) {
  auto atom = std::make_unique<TOverrideAtom>();
  reader.ReadInteger();
  atom->IDVariabila = reader.ReadInteger();
  atom->NumeVariabila = reader.ReadString();
  atom->ClasaVariabila = reader.ReadString();
  atom->Valoare = reader.ReadInt64();
  return atom;
}

void TOverrideAtom::SaveToWriter(TWriter& writer) const {
  writer.WriteInteger(0);
  writer.WriteInteger(IDVariabila);
  writer.WriteString(NumeVariabila);
  writer.WriteString(ClasaVariabila);
  writer.WriteInt64(Valoare);
}

std::unique_ptr<TOverrideList> TOverrideList::CreateFromReader(TReader& reader,
                                                               std::unique_ptr<TOverrideList> refolosit) {
  std::unique_ptr<TOverrideList> list = std::move(refolosit);
  if (list)
    list->items_.clear();
  else
    list = std::make_unique<TOverrideList>();
  reader.ReadInteger();
  const int32_t count = reader.ReadInteger();
  reader.CheckCount(count, 5);
  // A count the bytes left have vouched for takes its room once.
  if (reader.BytesLeft() >= 0) list->items_.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) list->items_.push_back(TOverrideAtom::CreateFromReader(reader));
  return list;
}

void TOverrideList::SaveToWriter(TWriter& writer) const {
  writer.WriteInteger(0);
  writer.WriteInteger(Count());
  for (const auto& atom : items_) atom->SaveToWriter(writer);
}

bool TOverrideList::EsteVariabilaTransfer(const AnsiString& nume) {
  return nume == "PlataCuOraSumaTransfer" || nume == "TotalBrutDePlataTransfer" || nume == "SomajUniversalTransfer";
}

// Inlined into its two callers: the lookup runs for every corrected
// variable of every employee, and a call of its own doubles its entry costs.
[[gnu::always_inline]] inline int TOverrideList::Cauta(int32_t id, const AnsiString& nume,
                                                       const AnsiString& clasa) const {
  // Asked for every corrected variable of every employee, and most lists are
  // empty: whether the name is a transfer's is asked only of an entry that
  // matches by name and class.
  int transfer = -1;
  for (int i = 0; i < Count(); ++i) {
    const TOverrideAtom& a = *items_[i];
    if (a.NumeVariabila != nume || a.ClasaVariabila != clasa) continue;
    if (a.IDVariabila == id) return i;
    if (transfer < 0) transfer = EsteVariabilaTransfer(nume) ? 1 : 0;
    if (transfer == 1) return i;
  }
  return -1;
}

int64_t TOverrideList::Valoare(int32_t id, const AnsiString& nume, const AnsiString& clasa) {
  const int i = Cauta(id, nume, clasa);
  if (i < 0) return 0;
  items_[i]->Folosit = true;
  return items_[i]->Valoare;
}

void TOverrideList::SeteazaValoare(int32_t id, const AnsiString& nume, int64_t valoare, const AnsiString& clasa) {
  const int i = Cauta(id, nume, clasa);
  if (i >= 0) {
    if (valoare != 0) {
      items_[i]->Valoare = valoare;
      // The entry follows the variable's current id.
      items_[i]->IDVariabila = id;
    } else {
      items_.erase(items_.begin() + i);
    }
  } else if (valoare != 0) {
    items_.push_back(std::make_unique<TOverrideAtom>(id, nume, clasa, valoare));
  }
}

}  // namespace data
