// "Proprietati Banca": the settings of one bank of the institution's bank
// list (its diskette module and the module's codes, or the captions of a
// bank without a module) and the imports of the employees' account numbers
// from the files the BancPost and BRD banks supply.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <vector>

#include "platform/CodePage.h"

namespace data {
class TListaAngajati;
}

namespace printing {

using platform::AnsiString;

// One line of a BancPost account file.
struct TContBancPost {
  AnsiString Nume, Cod, Cont;  // trimmed
};

// Reads a BancPost account file's lines: three double-quoted fields per line
// (name, personal numeric code, account); a line without a quote before its
// last character is skipped. Any other line raises Exception
// "Formatul fisierului \"<file>\" nu este cel asteptat (eroare la linia <n>)"
// before anything is changed.
std::vector<TContBancPost> CitesteConturiBancPost(const std::vector<AnsiString>& Linii, const QString& NumeFisier);

// The settings entry of a bank as the window builds it on OK.
struct TSetariBanca {
  int Tip = 0;           // 0 generic, 1 BCR, 2 BRD, 3 BancPost, 4 BRD 2005
  int NumarCampuri = 2;  // "&1" or "&2"; 0 when neither is chosen
  AnsiString PrimulCamp = "Numar cont", AlDoileaCamp = "Serie card", DenumireLunga;
  bool IncludCnp = false, IncludFunctia = false;
  AnsiString CodOIS, SucursalaBCR, ConventieBRD, SucursalaBRD, SucursalaBancPost, ConventieBRD2005;
};
// Why the bank account slip or the bank's diskette could not use the
// settings: the setting, its value and what it must be; empty when they can
// be used. The window refuses OK with it.
QString MotivSetariInutilizabile(const TSetariBanca& s);

// The entry text "name|kind|fields".
AnsiString TextSetariBanca(const AnsiString& Banca, const TSetariBanca& s);
// Reads the entries of a bank into s (the last matching one decides the
// kind); false when the list has none.
bool CitesteSetariBanca(const std::vector<AnsiString>& Lista, const AnsiString& Banca, TSetariBanca& s);
// Replaces every entry of the bank by the given one, or appends it.
void ScrieSetariBanca(std::vector<AnsiString>& Lista, const AnsiString& Banca, const AnsiString& Intrare);

class TBankProp : public QDialog {
  Q_OBJECT
 public:
  explicit TBankProp(QWidget* owner = nullptr);

  // Edits the entry of one bank and writes it back on OK; the modal result.
  // Headless the window closes as Cancel.
  int EditeazaBanca(const AnsiString& Bank);

  // Where the bank list and the employees are taken from: the current
  // statement's unless set (tests).
  std::function<std::vector<AnsiString>&()> ListaBanci;
  std::function<data::TListaAngajati&()> ListaAngajati;
  // The file the user picks for an import, empty when cancelled. Headless the
  // dialog is cancelled.
  std::function<QString()> AlegeFisier;

  // The import buttons' actions; their exceptions reach the caller (the
  // buttons show them).
  void ImportBancPost();
  void ImportBRD2005();

  // Shows the kind's panel and hides the others.
  void ArataTip(int Tip);
  TSetariBanca Setari() const;
  void AfiseazaSetari(const TSetariBanca& s);

  AnsiString NumeBanca;

  QComboBox* ComboModul;
  QFrame* PanelGeneric;
  QFrame* PanelBCR;
  QFrame* PanelBRD;
  QFrame* PanelBancPost;
  QFrame* PanelBRD2005;
  QRadioButton* RadioUnCamp;
  QRadioButton* RadioDouaCampuri;
  QLineEdit* EditPrimulCamp;
  QLabel* LabelAlDoileaCamp;
  QLineEdit* EditAlDoileaCamp;
  QLineEdit* EditDenumireLunga;
  QCheckBox* CheckCNP;
  QCheckBox* CheckFunctie;
  QLineEdit* EditCodOIS;
  QLineEdit* EditSucursalaBCR;
  QLineEdit* EditConventieBRD;
  QLineEdit* EditSucursalaBRD;
  QLineEdit* EditSucursalaBancPost;
  QPushButton* ButonImportBancPost;
  QLineEdit* EditConventieBRD2005;
  QPushButton* ButonImportBRD2005;
  QPushButton* ButonOK;
  QPushButton* ButonRenunt;
};

// The window the start-up makes once and keeps (a second call returns the
// same window); the payroll-figures form reaches it through BankProp().
TBankProp& CreeazaBankProp();
TBankProp* BankProp();      // none before CreeazaBankProp
void ElibereazaBankProp();  // at the end of the program

// The decryption stand-in written to "C:\Temp\RERUZU\Crip.exe".
QByteArray ProgramDecriptare();

}  // namespace printing
