// The values typed over computed ones for one employee, stored with the
// employee in "lista angajati.bin".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/ValueStream.h"

namespace data {

class TOverrideAtom {
 public:
  TOverrideAtom() = default;
  TOverrideAtom(int32_t id, AnsiString nume, AnsiString clasa, int64_t valoare)
      : IDVariabila(id), NumeVariabila(std::move(nume)), ClasaVariabila(std::move(clasa)), Valoare(valoare) {}
  static std::unique_ptr<TOverrideAtom> CreateFromReader(TReader& reader);
  void SaveToWriter(TWriter& writer) const;

  int32_t IDVariabila = 0;
  AnsiString NumeVariabila;
  AnsiString ClasaVariabila;
  int64_t Valoare = 0;
  bool Folosit = false;  // set when a lookup returned it; not stored
};

class TOverrideList {
 public:
  TOverrideList() = default;
  // `refolosit`, when given, is a list no longer used (of an earlier load),
  // read into; the list read is the same either way.
  static std::unique_ptr<TOverrideList> CreateFromReader(TReader& reader,
                                                         std::unique_ptr<TOverrideList> refolosit = nullptr);
  void SaveToWriter(TWriter& writer) const;

  // The override of a variable, 0 when there is none. The transfer variables
  // match by name and class whatever their id.
  int64_t Valoare(int32_t id, const AnsiString& nume, const AnsiString& clasa);
  // Stores, changes or (value 0) removes an override. A transfer variable's
  // entry is found the way the lookup finds it, so it can still be changed or
  // cleared after the variable's id changed.
  void SeteazaValoare(int32_t id, const AnsiString& nume, int64_t valoare, const AnsiString& clasa);
  void Goleste() { items_.clear(); }

  int Count() const { return static_cast<int>(items_.size()); }
  TOverrideAtom& Item(int index) { return *items_.at(index); }
  const TOverrideAtom& Item(int index) const { return *items_.at(index); }

  static bool EsteVariabilaTransfer(const AnsiString& nume);

 private:
  int Cauta(int32_t id, const AnsiString& nume, const AnsiString& clasa) const;
  std::vector<std::unique_ptr<TOverrideAtom>> items_;
};

}  // namespace data
