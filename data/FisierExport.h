// The reader of a monthly export file ("zev.export"): the whole file read
// into memory, versions 0 to 4. It needs only the value stream, so every
// layer that reads past months' incomes links it without the engine.
#pragma once

#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/CodePage.h"

namespace data {

using platform::AnsiString;

// The magic values and the newest version of the file.
inline constexpr int32_t kExportMagic1 = 1345355;
inline constexpr const char* kExportMagicText = "zev_export";
inline constexpr int32_t kExportMagic2 = 3245355;
inline constexpr int32_t kExportVersiune = 4;

// One column definition.
struct TInregistrareLC {
  int32_t SpecialId = 0;
  int32_t Grupa = 0;
  int32_t IdSpor = 0;
  AnsiString NumeColoana;
  AnsiString NumeVariabila;
};

struct TInregistrarePersoanaIntretinutaAngajat {
  AnsiString Nume;
  AnsiString Prenume;
  AnsiString CNP;
  int32_t GradRudenie = 0;
  int32_t StareSanatate = 0;
  int32_t Factor = 0;
};

class TListaPersoaneIntretinute {
 public:
  TInregistrarePersoanaIntretinutaAngajat& Adauga() {
    items_.push_back(std::make_unique<TInregistrarePersoanaIntretinutaAngajat>());
    return *items_.back();
  }
  int Count() const { return static_cast<int>(items_.size()); }
  const TInregistrarePersoanaIntretinutaAngajat& Element(int i) const { return *items_.at(size_t(i)); }

 private:
  std::vector<std::unique_ptr<TInregistrarePersoanaIntretinutaAngajat>> items_;
};

struct TInregistrareAngajat {
  AnsiString Nume;
  AnsiString CNP;
  AnsiString Strada;
  std::vector<int64_t> Valori;  // one per column definition
  bool Fara1procent = false;
  bool Fara5procente = false;
  bool Fara7procente = false;
  bool ImpozitatAici = false;
  bool ImpozitezPlataCuOra = false;
  int32_t IncadrareVenit = 0;
  bool Asigurat = false;
  bool AS1 = false;
  bool AS2 = false;
  bool AS3 = false;
  bool NuPrimesteCoeficientCompensare = false;
  bool CalculezContributiaCASAltfel = false;
  bool ConcediuCopilMicCompensat = false;
  bool ContPersonalCuNumarCont = false;
  bool ORetinereCuNumarCont = false;
  AnsiString Banca1, Banca2, Nr1, Nr2, Retinere1, Cod1, Cod2;
  bool ConcediuMaternitate = false;
  int32_t ApareInDeclaratieSanatate = 3;
  char NuRetinSomajAngajator = '0';  // 'Y', 'N', or '0' before version 3
  TListaPersoaneIntretinute PersoaneIntretinute;
  AnsiString TipFunctieBaza;  // "D" or "N"
  int32_t ValoareFunctieBaza1 = 0;
  int32_t ValoareFunctieBaza2 = 0;
  AnsiString NumeFunctieBaza;
  AnsiString TipFunctieSecundara;  // "N" or "X"
  int32_t ValoareFunctieSecundara1 = 0;
  int32_t ValoareFunctieSecundara2 = 0;
  AnsiString NumeFunctieSecundara;
};

class TFisierExport {
 public:
  // Reads and checks the whole file; any failure raises
  // "Eroare la preluarea fisierului " + FileName and gives no object.
  explicit TFisierExport(const QString& FileName);
  ~TFisierExport();
  TFisierExport(const TFisierExport&) = delete;
  TFisierExport& operator=(const TFisierExport&) = delete;

  int32_t Contor = 0;
  int32_t Versiune = 0;
  int32_t An = 0;
  int32_t Luna = 0;
  bool CompensareaDupaBrut = false;
  // The index entries, each with its group.
  std::vector<std::pair<AnsiString, int32_t>> IndexColoane;

  int NumarAngajati() const { return static_cast<int>(angajati_.size()); }
  int NumarColoane() const { return static_cast<int>(coloane_.size()); }
  const TInregistrareAngajat& Angajat(int Index) const { return *angajati_.at(size_t(Index)); }
  const TInregistrareLC& Coloana(int Index) const { return *coloane_.at(size_t(Index)); }
  // The caller's look-ups: -1 when absent.
  int IndexAngajatDupaCNP(const AnsiString& CNP) const;
  int IndexColoanaDupaSpecialId(int32_t SpecialId) const;

 private:
  void Citeste();
  QFile file_;
  std::vector<std::unique_ptr<TInregistrareLC>> coloane_;
  std::vector<std::unique_ptr<TInregistrareAngajat>> angajati_;
};

}  // namespace data
