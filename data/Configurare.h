// The configuration of one institution in one loaded statement, and the
// configuration file "salar.bin": bonuses, deductions, configuration and
// positions, in this order.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/ListeText.h"
#include "data/Salariul13.h"
#include "data/ValueStream.h"
#include "data/records/DataUnit_Angajat_imp.h"
#include "data/records/DataUnit_TStructuraConfigurare_imp.h"
#include "data/records/DeduceriSuplimentare.h"

namespace data {

class TListaSporuri;
class TListaRetineriDB;
class TListaFunctii;

// Per employee name, his income at another school: sorted by name without
// regard to case; a name already present is not added again.
class TListaAlteVenituri {
 public:
  struct Intrare {
    AnsiString Nume;
    int32_t Valoare = 0;
  };
  int32_t Count() const { return static_cast<int32_t>(intrari_.size()); }
  const Intrare& Element(int32_t i) const;
  // The index of the name (any case), or -1.
  int32_t IndexOf(const AnsiString& Nume) const;
  // Adds the name with the value, or finds it when present (value kept);
  // returns its index.
  int32_t Add(const AnsiString& Nume, int32_t Valoare);
  void SetValoare(int32_t i, int32_t Valoare);

 private:
  // The first index whose name is not below Nume.
  size_t LowerBound(const AnsiString& Nume) const;
  std::vector<Intrare> intrari_;
};

struct TCategorieVechime {
  int32_t DeLa = 0;    // first month
  int32_t PinaLa = 0;  // last month
  int32_t Valoare = 0;
};

class TStructuraConfigurare final : public ITabelaDeduceriSuplimentare {
 public:
  static constexpr int32_t kVersiune = 52;
  static constexpr int kMaxCategorii = 30;

  // A configuration with every table empty (a new institution, tests).
  explicit TStructuraConfigurare(int32_t id_stat_de_plata);
  ~TStructuraConfigurare() override;
  TStructuraConfigurare(const TStructuraConfigurare&) = delete;
  TStructuraConfigurare& operator=(const TStructuraConfigurare&) = delete;

  // Reads the configuration section of any version 0 to 52 and hands
  // ListaAlteVenituri1 to the statement of that index.
  static std::unique_ptr<TStructuraConfigurare> CreateFromReader(TReader& Reader, int32_t id_stat_de_plata);
  // Writes the configuration section, version 52.
  void SaveToWriter(TWriter& Writer) const;

  ITTStructuraConfigurareV2_Ver1* Inregistrare() const { return record_.get(); }
  int32_t id_stat_de_plata() const { return record_->Getid_stat_de_plata1(); }

  // The income tax of a taxable income, by the year of the statement's month.
  int64_t CalculeazaImpozit(int64_t VenitImpozabil) const;
  // The compensation coefficient of an employee.
  int32_t CoeficientCompensareAngajat(const ITAngajatV2_Ver1& Angajat) const;
  // The kind of the bank of that name in ListaAsocieriBanci; 0 when absent.
  int32_t CodBanca(const AnsiString& NumeBanca) const;

  // Rows 1..30 at 1..30 (index 0 unused).
  TCategorieVechime& CategorieVechime(int rand);
  const TCategorieVechime& CategorieVechime(int rand) const;
  // Rows 1..11, columns 1..3, in hundred-thousandths.
  int32_t DeduceriSuplimentare(int rand, int coloana) const override;
  void SetDeduceriSuplimentare(int rand, int coloana, int32_t valoare);

  TStat13& Stat13() const { return *stat13_; }
  TListaTexte ListaBanci;
  TListaTexte ListaAsocieriBanci;
  std::array<int32_t, 4> LimiteImpozit{};
  std::array<int32_t, 5> ProcenteImpozit{};
  std::array<int32_t, 7> ConcediiMedicale{};
  TListaAlteVenituri ListaAlteVenituri1;
  TListaTexte ListaEchivalente1;
  TListaTexte ListaNivele;

 private:
  // While a save checks: every value of the tables kept beside the record in
  // its declared range (data/LimiteCampuri.h).
  void VerificaTabelele() const;
  std::unique_ptr<TTStructuraConfigurareV2> record_;
  std::unique_ptr<TStat13> stat13_;
  std::array<TCategorieVechime, kMaxCategorii + 1> categoriiVechime_{};
  std::array<std::array<int32_t, 3>, 11> deduceriSuplimentare_{};
  int32_t rezervat_ = 0;  // carried from the file and written back
};

// The four sections of "salar.bin".
struct TFisierSalar {
  std::unique_ptr<TListaSporuri> Sporuri;
  std::unique_ptr<TListaRetineriDB> Retineri;
  std::unique_ptr<TStructuraConfigurare> Configurare;
  std::unique_ptr<TListaFunctii> Functii;
  // Bytes left after the position list, when read from a file: the file is
  // damaged although every section was read.
  int64_t OctetiNecititi = 0;
  // The values read outside their declared ranges (data/LimiteCampuri.h)
  // and brought into them, each as "<field> = <old> (devine <new>)".
  QStringList Corectii;
  TFisierSalar();
  TFisierSalar(TFisierSalar&&) noexcept;
  TFisierSalar& operator=(TFisierSalar&&) noexcept;
  ~TFisierSalar();
};

// Reads the four sections in order for the statement of that index.
TFisierSalar CitesteSalar(TReader& Reader, int32_t id_stat_de_plata);
// Reads a "salar.bin" (a Windows path) with a 1024-byte reader buffer.
// The file's bytes are read from Octeti when given (already in memory); the
// file is named in every message either way.
TFisierSalar CitesteSalar(const QString& CaleFisier, int32_t id_stat_de_plata, const QByteArray* Octeti = nullptr);
void ScrieSalar(TWriter& Writer, const TListaSporuri& Sporuri, const TListaRetineriDB& Retineri,
                const TStructuraConfigurare& Configurare, const TListaFunctii& Functii);

// Writes "salar.bin" of the statement with that index. Refuses with "NU salvez
// automat" while the active institution is being switched and with "Nu
// corespunde locatia in care salvez!" when the statement's data folder is not
// CaleDate. The file is replaced only when the whole new content is written.
void SalveazaSalar(const AnsiString& NumeFisier, int32_t id_stat_de_plata);

}  // namespace data
