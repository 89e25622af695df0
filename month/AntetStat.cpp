/*
 * Builds the column headings of a pay statement, plus its title strings and a CRLF text form of a
 * list of lines. ConstruiesteAntetul puts fixed and optional columns first, then derives a
 * three-part caption for each calculated column from its group and number, and closes with two
 * fixed columns. Captions are set by a chain of ranges, adjusted by later overrides, and finally
 * replaced where the caller's table has a matching row.
 */
#include "month/AntetStat.h"

#include <QByteArray>
#include <QString>

#include "calculation/ValoriText.h"
#include "platform/Exceptions.h"

namespace month {

namespace {

AnsiString A(const char* utf8) { return platform::Utf8ToAnsi(utf8); }

struct Captiuni {
  AnsiString nume, sus, mijloc;
  int32_t flag = 0;
};

}  // namespace

TAntetStat ConstruiesteAntetul(const std::vector<TColoanaStat>& Coloane, const TOptionale& Optionale, bool BASS,
                               const std::vector<AnsiString>& ColoaneIn) {
  TAntetStat r;
  r.Definitii.push_back({A("Număr curent||"), 1});
  r.Definitii.push_back({A("*NUMELE ŞI PRENUMELE||"), 0});
  r.Definitii.push_back({A("*FUNCŢIA||"), 0});
  static const std::array<const char*, 6> optionale = {"Cod numeric personal||", "Studii||",
                                                       "Grad didactic||",        "Tranşa salarizare||",
                                                       "Salar conform grilei||", "Norma didactică||"};
  // The texts and the Optionale flags share an index, so their order must change together.
  for (size_t i = 0; i < optionale.size(); ++i)
    if (Optionale[i]) r.Definitii.push_back({A(optionale[i]), 0});

  // Counted in advance, because the caption of the first such column already depends on the total:
  // 1 gives none, 2 or 3 the short text, 4 or more the long one.
  int k = 0;  // columns of the monthly pay
  for (const auto& c : Coloane)
    if (c.SpecialId >= 1400 && c.SpecialId <= 4999) ++k;
  bool primaFiscala = true;
  const size_t n = Coloane.size();
  for (size_t i = 0; i < n; ++i) {
    const int32_t g = Coloane[i].Grupa, s = Coloane[i].SpecialId;
    Captiuni c{Coloane[i].Nume, "", "", 0};
    const AnsiString alte = "Alte sume cuvenite";
    // The first match wins, so narrow tests must stand before the ranges that contain them: 9225,
    // 9229 and 9260 before 9200 to 9400, and that before 7400 to 9399. The empty branch leaves
    // 9260 without upper captions.
    if (g == 1353 || g == 1357) {
      c.sus = A("Alte şcoli");
    } else if (g == 1223 || g == 1224 || g == 1227) {
      c.sus = alte, c.mijloc = "Ore suplimentare";
    } else if (s >= 1400 && s <= 4999) {
      c.sus = k < 2 ? AnsiString() : k <= 3 ? A("RET.LUNARĂ") : A("RETRIBUŢIA  LUNARĂ");
    } else if (s == 5050) {
      c.flag = 11;
    } else if (s >= 6900 && s <= 7000) {
      c.sus = "Spor vechime";
    } else if (s == 9225 || s == 9229) {
      c.sus = alte, c.mijloc = "Sambata si duminica";
      c.nume = s == 9225 ? "Nr ore" : "Suma";
    } else if (s == 9260) {
    } else if (s >= 9200 && s <= 9400) {
      c.sus = alte, c.mijloc = "Plata cu ora";
    } else if (s >= 9700 && s <= 9800) {
      c.sus = alte, c.mijloc = "Spor de noapte";
    } else if ((s >= 7400 && s <= 9399) || (s >= 9801 && s <= 9899)) {
      c.sus = alte;
    } else if (s >= 15000 && s <= 15100) {
      c.sus = alte, c.mijloc = "Concedii medicale";
    } else if (s == 15150) {
      c.sus = alte;
    } else if (s >= 40000 && s <= 62999) {
      c.sus = A("Alte şcoli");
    } else if ((s >= 90000 && s <= 110000) || s == 35789) {
      c.sus = A("*PENTRU FIŞA FISCALĂ");
      // For numbers 90001, 90002, 90003, 120000 the flags are 1, 0, 10 for the first three. A
      // single column in the range gets 1 and no 10.
      if (primaFiscala) {
        c.flag = 1;
        primaFiscala = false;
      } else {
        // The last statement column closes the box as the end of a run does.
        c.flag = (i + 1 >= n || Coloane[i + 1].SpecialId > 110000) ? 10 : 0;
      }
    } else if (s == 15200) {
      c.sus = alte;
    }
    // These overrides must follow the chain: 62341 arrives here with the caption of the 40000 to
    // 62999 range and 15000 with a middle caption that is dropped. The group tests come last and
    // win over the number; the flag is not altered.
    if (s == 62341 || s == 62342 || s == 62343) c.sus = "COMPENSARE", c.mijloc.clear();
    if (s == 15000) c.sus = alte, c.mijloc.clear();
    if (s == 15100 || s == 15150) c.sus = alte, c.mijloc = BASS ? A("PRESTAŢII BASS") : AnsiString();
    if (g >= 1332 && g <= 1335) c.sus = "VENIT BRUT";
    if (g >= 1333 && g <= 1335) c.mijloc = "Din care";

    const AnsiString id = std::to_string(s);
    // Stored before the replacement below, so ColoaneOut keeps the derived captions, four strings
    // per column, which are also what ColoaneIn rows are matched against.
    r.ColoaneOut.insert(r.ColoaneOut.end(), {id, c.nume, c.sus, c.mijloc});
    // A row is eight strings: 0 to 3 must equal number and captions, 6 and 7 replace the upper and
    // middle caption. An incomplete last row is skipped.
    for (size_t q = 0; q + 8 <= ColoaneIn.size(); q += 8)
      if (ColoaneIn[q] == id && ColoaneIn[q + 1] == c.nume && ColoaneIn[q + 2] == c.sus &&
          ColoaneIn[q + 3] == c.mijloc) {
        c.sus = ColoaneIn[q + 6];
        c.mijloc = ColoaneIn[q + 7];
      }
    r.Definitii.push_back({c.nume + "|" + c.sus + "|" + c.mijloc, c.flag});
  }
  r.Definitii.push_back({A("*SEMNĂTURĂ||"), 0});
  r.Definitii.push_back({A("Număr curent||"), 10});
  return r;
}

std::vector<AnsiString> TitlurileStatului(int32_t An, int32_t Luna, const AnsiString& DenumireUnitate,
                                          const AnsiString& AdresaUnitate, const AnsiString& DirectorUnitate,
                                          const AnsiString& IntocmitDe, const AnsiString& TitluConducator) {
  // Must precede the list below, which indexes NumeLuni directly with the month.
  if (Luna < 1 || Luna > 12) throw platform::Exception(QStringLiteral("Anula are numai 12 luni!"));
  return {std::to_string(An),
          calculation::NumeLuni[static_cast<size_t>(Luna)],
          DenumireUnitate,
          AdresaUnitate,
          DirectorUnitate,
          IntocmitDe,
          platform::ToAnsi(platform::FromAnsi(TitluConducator).toUpper()) + ", "};
}

// The last line gets its CRLF too, and an empty list gives an empty array. Passing the size keeps
// zero bytes inside a line.
QByteArray LiniiCuCrLf(const std::vector<AnsiString>& Linii) {
  QByteArray out;
  for (const auto& l : Linii) out += QByteArray(l.data(), static_cast<qsizetype>(l.size())) + "\r\n";
  return out;
}

}  // namespace month
