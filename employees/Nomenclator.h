// The position nomenclature of the schools' statistical program STATOCT,
// read from "C:\Quendel\Nom2003.dta": a list of six-text entries and two menu
// trees of sub-menus and references. Only the first tree is browsed and
// searched. No widgets here: the selection window is in SelectStatoct.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/ValueStream.h"

namespace employees {

using data::AnsiString;

class TMenuEntry;

class TGenericMenuEntry {
 public:
  virtual ~TGenericMenuEntry() = default;
  // The kind code of the file: 1 menu, 2 reference, 3 chosen-as-a-whole
  // menu, 4 automatic reference.
  virtual int32_t Tip() const = 0;
  // Writes the kind code and the entry; a menu writes its children after it.
  virtual void SaveToWriter(data::TWriter& Writer) const;

  int32_t Id = 0;
  AnsiString Caption;
  AnsiString Descriere;
  TMenuEntry* Parinte = nullptr;  // null for a tree's root
};

class TMenuEntry : public TGenericMenuEntry {
 public:
  int32_t Tip() const override { return 1; }
  void SaveToWriter(data::TWriter& Writer) const override;
  int32_t NumarElemente() const { return int32_t(Copii.size()); }
  TGenericMenuEntry* Element(int32_t i) const { return Copii.at(size_t(i)).get(); }
  // The first entry with that id among the children, each child sub-menu
  // searched depth first right after the child itself; null when absent.
  TGenericMenuEntry* CautaDupaId(int32_t id) const;
  TGenericMenuEntry* Adauga(std::unique_ptr<TGenericMenuEntry> e);

  std::vector<std::unique_ptr<TGenericMenuEntry>> Copii;
};

class TAutoSelectMenuEntry final : public TMenuEntry {
 public:
  int32_t Tip() const override { return 3; }
};

class TEntryRefStatoct : public TGenericMenuEntry {
 public:
  int32_t Tip() const override { return 2; }
  void SaveToWriter(data::TWriter& Writer) const override;
  AnsiString Referinta;
};

class TAutoEntryRefStatoct final : public TEntryRefStatoct {
 public:
  int32_t Tip() const override { return 4; }
  void SaveToWriter(data::TWriter& Writer) const override;
  std::array<uint8_t, 3> Numere{};
};

struct TStatoctEntry {
  std::array<AnsiString, 6> Texte;
};

class TFisierNomenclator {
 public:
  TFisierNomenclator() = default;
  // Reads the file; a missing file raises EFOpenError, a kind code other than
  // 1..4 "Nu cunosc codul meniului", damaged data the stream's read error.
  static std::unique_ptr<TFisierNomenclator> Create(const AnsiString& NumeFisier);
  static std::unique_ptr<TFisierNomenclator> CreateFromReader(data::TReader& Reader);
  // The layout the reader takes, ids written (tests build small files with it).
  void SaveToWriter(data::TWriter& Writer) const;

  int32_t NextId = 1;
  std::vector<TStatoctEntry> Lista;
  std::unique_ptr<TMenuEntry> Meniu1;
  std::unique_ptr<TMenuEntry> Meniu2;

  // Deeper menus than this are taken for damaged data.
  static constexpr int kAdincimeMaxima = 64;
};

inline constexpr const char* kFisierNomenclator = "C:\\Quendel\\Nom2003.dta";

// The program's nomenclature, read on the first call; a failed reading
// reaches the caller and the next call reads again.
TFisierNomenclator& NomenclatorStatoct();
// Forgets the nomenclature read (tests).
void UitaNomenclatorul();

}  // namespace employees
