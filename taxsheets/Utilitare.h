// The tax-sheet program's own small routines: the maker's exception,
// character tests, colours of the grid, money and date texts, the block copy
// of a file and the diskette copy with its read-back check.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/SystemFacts.h"
#include "taxsheets/Valoare.h"

namespace taxsheets {

using platform::Exception;
QUENDEL_EXCEPTION(KytException, Exception);

bool EsteCifra(char c);
bool EsteLitera(char c);
bool EsteCifraSauLitera(char c);
bool WindowsMaiNouDecatXP();
bool EgalitateAproximativa(double a, double b);

// A Windows colour: red in the low byte, then green, then blue. A system
// colour (high byte 0x80) is resolved to its RGB value first.
using TColor = std::uint32_t;
TColor CuloareRgb(TColor c);
void ComponenteCuloare(TColor c, int& rosu, int& verde, int& albastru);
void RgbInHsv(int rosu, int verde, int albastru, double& h, double& s, double& v);
void HsvInRgb(double h, double s, double v, int& rosu, int& verde, int& albastru);
void GradientCulori(TColor prima, TColor aDoua, std::vector<TColor>& culori);

int MaxInt(int a, int b);
platform::TDateTime AdunaLuni(platform::TDateTime data, int luni);

// The size of the file (Windows path); the caller makes sure it exists.
std::int32_t DimensiuneFisier(const QString& cale);
// Copies the source to the destination in blocks of 2048 bytes.
void CitesteFisierIntreg(const QString& sursa, const QString& destinatie);

// The diskette limit: the sum of the sizes of the files copied.
constexpr long long kCapacitateDischeta = 1415577;

// The file operations of the diskette copy, replaceable so that tests can
// make a diskette refuse a delete or return a different read-back.
struct OperatiiDischeta {
  std::function<bool(const QString&)> Exista;
  std::function<bool(const QString&)> Sterge;
  std::function<void(const QString&, const QString&)> Copiaza;
  std::function<bool(const QString&, const QString&)> Redenumeste;
  std::function<int()> StareUnitateA;
  static OperatiiDischeta Implicite();
};
// Replaces the operations (tests); an empty set restores the real ones.
void StabilesteOperatiiDischeta(const OperatiiDischeta& op);

// Each file is written beside its destination first ("<destination>.tmp"),
// read back and compared; only a whole copy then replaces the destination,
// so that a failed copy leaves the diskette's previous file as it was.
void CopiazaFisierePeDischeta(const QStringList& surse, const QStringList& destinatii);
void CopiazaFisierPeDischeta(const QString& sursa, const QString& destinatie);

// Money (times 10000) as text with n decimals, groups of three joined by ".".
AnsiString FormateazaSuma(long long zeciMiimi, int n);
AnsiString DataZiLuna(platform::TDateTime d);
AnsiString DataCuBara(platform::TDateTime d);
AnsiString DataOraCuBara(platform::TDateTime d);

}  // namespace taxsheets
