// The printed tax sheet, form 210: one A4 page per chosen sheet, drawn in
// code from its captions and boxes and filled from the sheet, the employer
// and the contact person.
#pragma once

#include <array>

#include "taxsheets/KytGenericQRP.h"

namespace taxsheets {

// What a page of form 210 shows in its filled boxes.
struct TContinutFF2005 {
  QString Rectif, Tip1, Tip2;
  QString CifAngajator, DenumireAngajator, AdresaAngajator;
  QString Cod, Nume, Adresa, DataAngajarii, DataIncetarii;
  std::array<QString, 8> CnpPersoane;
  std::array<std::array<QString, 12>, 8> LuniPersoane;
  // Months 1 to 12 (index 0 to 11) of the five amount columns.
  std::array<std::array<QString, 5>, 12> Sume;
  // The sums of the five columns as printed (each month in whole lei).
  std::array<QString, 5> Totaluri;
  // The annual tax of the year's base, under the table.
  QString ImpozitAnual;
};

// The page of a sheet: every filled box reset (a blank, or "0" for the
// amounts except the personal deductions), then filled from the sheet.
// Every month prints its declared whole lei (LeiLuna); the totals row is the
// sum of each column's printed months; the annual tax has a line of its own.
TContinutFF2005 UmpleFF2005(const TInfoFisa& fisa, const TInfoAngajator& angajator);

class TFF2005 : public TKytGenericQRP {
  Q_OBJECT
 public:
  explicit TFF2005(QWidget* owner = nullptr);
  const TInfoAngajator* Angajator;
  const TInfoFisa* FisaCurenta = nullptr;
  QString NumePersoanaContact, FunctiePersoanaContact;

  platform::Report Pregateste() override;
  QString Denumire() const override { return QStringLiteral("Fise fiscale"); }
  // Fills the page of the current record.
  void QuickRep1StartPage(QPainter& p, const TInfoFisa& fisa);
};

}  // namespace taxsheets
