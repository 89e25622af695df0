// The transmittal slip that goes with the diskette: the employer and the
// contact person, then one numbered line per chosen sheet with its CNP, name
// and kind, and the place for the signature.
#pragma once

#include "taxsheets/KytGenericQRP.h"

namespace taxsheets {

class TKytGeneratorBorderou : public TKytGenericQRP {
  Q_OBJECT
 public:
  explicit TKytGeneratorBorderou(QWidget* owner = nullptr);
  const TInfoAngajator* Angajator;
  const TInfoFisa* FisaCurenta = nullptr;
  int NumarCurent = 0;
  QString NumePersoanaContact, TelefonPersoanaContact;

  platform::Report Pregateste() override;
  QString Denumire() const override { return QStringLiteral("Borderou fise fiscale"); }

  // Band events: the title resets the counter, each detail line counts.
  void TitleBand1BeforePrint() { NumarCurent = 0; }
  void DetailBand1BeforePrint() { ++NumarCurent; }
  // The texts of one detail line: number, CNP, name, "[1]", "[2]".
  QStringList TexteLinie() const;
};

}  // namespace taxsheets
