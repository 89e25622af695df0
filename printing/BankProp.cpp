/*
 * Keeps each bank's settings as one text entry with fields split by '|' and lets the user edit
 * them in a window that has one panel per bank kind. An entry is parsed into a TSetariBanca, shown
 * in the controls, read back from them, checked when OK is pressed, and only then turned into text
 * and put back in the bank list. The same window imports account numbers from a bank's file,
 * directly or through a decryption program, and writes them into the employees with the same
 * personal code at once, without waiting for OK. One window serves all callers: it is created on
 * first demand and released explicitly.
 */
#include "printing/BankProp.h"

#include <QFile>
#include <QGridLayout>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

#include "calculation/DosarInstitutie.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "foundation/WinUtil.h"
#include "foundation/WindowPlacement.h"
#include "foundation/forms/FileChooser.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "printing/BankDiskette.h"

namespace printing {

namespace {

// Strips control characters as well as blanks from both ends. The casts matter: code-page letters
// above 127 would be negative as a signed char and would be cut as if they were blanks. A text of
// blanks only gives an empty result.
AnsiString Trim(const AnsiString& t) {
  size_t a = 0, b = t.size();
  while (a < b && static_cast<unsigned char>(t[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(t[b - 1]) <= ' ') --b;
  return t.substr(a, b - a);
}

// The result has at least one element, since an empty text gives one empty field, so callers may
// read [0] unchecked. Empty fields are kept: "a||b|" gives "a", "", "b", "".
std::vector<AnsiString> Campuri(const AnsiString& t) {
  std::vector<AnsiString> v;
  size_t p = 0;
  for (;;) {
    const size_t q = t.find('|', p);
    v.push_back(t.substr(p, q == AnsiString::npos ? AnsiString::npos : q - p));
    if (q == AnsiString::npos) return v;
    p = q + 1;
  }
}

// The rest of an entry from its n-th (1-based) field on, '|' included.
AnsiString Restul(const AnsiString& t, int n) {
  // Stepping over n - 1 separators leaves the rest uncut: for n = 6, "B|0|32|x|y|long|name" gives
  // "long|name". A text with fewer fields gives an empty result.
  size_t p = 0;
  for (int i = 1; i < n; ++i) {
    p = t.find('|', p);
    if (p == AnsiString::npos) return {};
    ++p;
  }
  return t.substr(p);
}

// Entries and employee records hold code-page bytes, the controls hold QString; these two convert
// at that border.
QString Q(const AnsiString& a) { return platform::FromAnsi(a); }
AnsiString A(const QString& q) { return platform::ToAnsi(q); }

// Makes the account the employee's first personal one and replaces what was there. Both numbers
// pass through ContBancarAnsi, so an IBAN typed in groups is stored without blanks; an empty nr2
// clears the second number.
void ScrieContul(data::TAngajat& a, const AnsiString& banca, const AnsiString& cod1, const AnsiString& nr1,
                 const AnsiString& nr2) {
  auto* r = a.Inregistrare();
  r->SetAreContPersonal1(true);
  r->SetBanca11(banca);
  r->SetCod11(cod1);
  r->SetCod21("");
  r->SetNr11(ContBancarAnsi(nr1));
  r->SetNr21(ContBancarAnsi(nr2));
  r->SetContPersonalCuNumarCont1(true);
  r->SetORetinereCuNumarCont1(true);
}

const char* const kDirectorRERUZU = "C:\\Temp\\RERUZU";

// A plain pointer: a window must not outlive the application object, so it
// is freed by ElibereazaBankProp, never by a static destructor.
TBankProp*& Instanta() {
  // Handed out by reference, so that creation and release both assign this one pointer.
  static TBankProp* instanta = nullptr;
  return instanta;
}

}  // namespace

// Reads three quoted fields from each line with a small state machine. One bad line raises and
// returns nothing, so the caller never works with half a file.
std::vector<TContBancPost> CitesteConturiBancPost(const std::vector<AnsiString>& Linii, const QString& NumeFisier) {
  std::vector<TContBancPost> rezultat;
  for (size_t i = 0; i < Linii.size(); ++i) {
    const AnsiString& linie = Linii[i];
    // States: 0 before field 1, 1 in field 1, 2 between, 3 in field 2, 4
    // between, 5 in field 3, 6 after field 3.
    int stare = 0;
    AnsiString campuri[3];
    // In a well-formed line the last character is the third field's closing quote. As it is not
    // read, such a line ends in state 5, not 6. A blank after that quote makes the quote itself
    // count, and the line is refused.
    const size_t n = linie.empty() ? 0 : linie.size() - 1;  // the last character is not read
    for (size_t k = 0; k < n; ++k) {
      const char c = linie[k];
      if (c == '"') {
        // Each quote moves one state on, so odd states lie inside a field and even ones outside.
        // Characters in states 2 and 4 are ignored, whatever separates the fields.
        if (stare < 6)
          ++stare;
        else {
          stare = 7;  // a quote after the third field
          break;
        }
      } else if (stare == 1 || stare == 3 || stare == 5) {
        // Integer division maps the states 1, 3 and 5 to the fields 0, 1 and 2.
        campuri[stare / 2].push_back(c);
      } else if (stare == 6) {
        stare = 7;  // anything after the third field's closing quote
        break;
      }
    }
    // No quote was read: an empty line or one without quoted text is skipped, not refused. It
    // still counts in the line number of a later error.
    if (stare == 0) continue;
    if (stare != 5)
      throw platform::Exception(QStringLiteral("Formatul fisierului \"%1\" nu este cel asteptat (eroare la linia %2)")
                                    .arg(NumeFisier)
                                    .arg(i + 1));
    rezultat.push_back({Trim(campuri[0]), Trim(campuri[1]), Trim(campuri[2])});
  }
  return rezultat;
}

// Writes only the fields of the chosen kind, in the order CitesteSetariBanca reads them; the two
// must change together. A kind outside 1 to 4 is written as 0.
AnsiString TextSetariBanca(const AnsiString& Banca, const TSetariBanca& s) {
  switch (s.Tip) {
    case 1:
      return Banca + "|1|" + s.CodOIS + "|" + s.SucursalaBCR;
    case 2:
      return Banca + "|2|" + s.ConventieBRD + "|" + s.SucursalaBRD;
    case 3:
      return Banca + "|3|" + s.SucursalaBancPost;
    case 4:
      return Banca + "|4|" + s.ConventieBRD2005;
    default: {
      // Two digits pack the generic options: the tens hold CNP (1), job title (2) or both (3), the
      // units the number of columns. Both options with two columns give 32; neither with one
      // column gives 1, a single digit that the reader takes as tens 0. A column count of 0 is
      // written as 2.
      const int zeci = s.IncludCnp && s.IncludFunctia ? 3 : s.IncludCnp ? 1 : s.IncludFunctia ? 2 : 0;
      const int steaguri = 10 * zeci + (s.NumarCampuri == 1 ? 1 : 2);
      // The long name goes last because it is read back as the whole rest of the entry, so a '|'
      // inside it survives.
      return Banca + "|0|" + std::to_string(steaguri) + "|" + s.PrimulCamp + "|" + s.AlDoileaCamp + "|" +
             s.DenumireLunga;
    }
  }
}

// Gives the message that refuses the settings, or an empty text when they can be used. Only the
// fields of the selected kind are looked at.
QString MotivSetariInutilizabile(const TSetariBanca& s) {
  // Digits only, from one up to the given count, blanks around them allowed. A sign or a '|' is
  // refused too, so a number that passes cannot split the entry.
  auto numar = [](const AnsiString& t, int cifre) {
    const QString q = Q(t).trimmed();
    if (q.isEmpty() || q.size() > cifre) return false;
    for (const QChar c : q)
      if (!c.isDigit()) return false;
    return true;
  };
  auto fara = [](const AnsiString& t) { return t.find('|') == AnsiString::npos; };
  switch (s.Tip) {
    case 1: {
      bool ok = false;
      const qlonglong v = Q(s.CodOIS).trimmed().toLongLong(&ok);
      // The conversion alone would accept "-5", which the digit check refuses, while "000" passes
      // the digit check and is refused as zero. Eighteen digits fit in 64 bits.
      if (!ok || v == 0 || !numar(s.CodOIS, 18))
        return QStringLiteral(
                   "\"Cod OIS\" are valoarea \"%1\": trebuie să fie codul OIS al sucursalei BCR, un număr "
                   "întreg diferit de 0 (îl puteţi afla telefonic de la B.C.R.). Fără el discheta pentru "
                   "BCR nu poate fi generată.")
            .arg(Q(s.CodOIS));
      return {};
    }
    case 2:
      // The number is padded to eight digits to name the diskette file: 123 gives 00000123.dat. A
      // longer one would not fit that pattern.
      if (!numar(s.ConventieBRD, 8))
        return QStringLiteral(
                   "\"Numarul conventiei:\" are valoarea \"%1\": trebuie să fie numărul convenţiei cu BRD, un "
                   "număr de cel mult 8 cifre, care dă numele fişierului dischetei.")
            .arg(Q(s.ConventieBRD));
      return {};
    case 4:
      if (!fara(s.ConventieBRD2005))
        return QStringLiteral("\"Numarul conventiei:\" are valoarea \"%1\": nu poate conţine caracterul \"|\".")
            .arg(Q(s.ConventieBRD2005));
      return {};
    case 0:
      for (const auto& [camp, text] : {std::pair{"Primul camp:", &s.PrimulCamp}, {"Al doilea camp:", &s.AlDoileaCamp}})
        if (!fara(*text))
          return QStringLiteral(
                     "\"%1\" are valoarea \"%2\": titlul coloanei de pe borderou nu poate conţine "
                     "caracterul \"|\", care desparte setările băncii.")
              .arg(QString::fromUtf8(camp), Q(*text));
      return {};
    default:
      return {};
  }
}

// Fills s from the bank's entry and returns false, with s untouched, when there is none. Only the
// fields of the entry's kind are set; the others keep the caller's values.
bool CitesteSetariBanca(const std::vector<AnsiString>& Lista, const AnsiString& Banca, TSetariBanca& s) {
  bool gasit = false;
  for (const AnsiString& e : Lista) {
    const auto c = Campuri(e);
    // The name must match exactly. The loop does not stop at a match, so the last of several
    // entries decides, as in SetariBancaPentru.
    if (c[0] != Banca) continue;
    gasit = true;
    // Entries may be shorter than their kind expects; a field past the end reads as empty.
    auto camp = [&](size_t i) { return i < c.size() ? c[i] : AnsiString(); };
    bool ok = false;
    const int tip = Q(camp(1)).trimmed().toInt(&ok);
    // A kind that is no number becomes 0, and the default branch does the same for an unknown one
    // such as 7. The kind therefore stays within 0 to 4, the indexes of the module list.
    s.Tip = ok ? tip : 0;
    switch (s.Tip) {
      case 1:
        s.CodOIS = camp(2);
        s.SucursalaBCR = camp(3);
        break;
      case 2:
        s.ConventieBRD = camp(2);
        s.SucursalaBRD = camp(3);
        break;
      case 3:
        s.SucursalaBancPost = camp(2);
        break;
      case 4:
        s.ConventieBRD2005 = camp(2);
        break;
      default: {
        s.Tip = 0;
        const AnsiString f = camp(2);
        // The flags are read from the right: "32" means two columns with CNP and job title, "1"
        // one column with neither. An empty field gives '?', hence a column count of 0, which the
        // window shows as no button chosen.
        const char unitati = f.empty() ? '?' : f.back();
        const char zeci = f.size() >= 2 ? f[f.size() - 2] : '0';
        s.NumarCampuri = unitati == '1' ? 1 : unitati == '2' ? 2 : 0;
        // Any other tens character leaves both options as the caller set them.
        if (zeci >= '0' && zeci <= '3') {
          s.IncludCnp = zeci == '1' || zeci == '3';
          s.IncludFunctia = zeci == '2' || zeci == '3';
        }
        s.PrimulCamp = camp(3);
        s.AlDoileaCamp = camp(4);
        s.DenumireLunga = Restul(e, 6);
      }
    }
  }
  return gasit;
}

// Replaces each entry with this name in its place, so duplicates all get the new text; a bank not
// yet listed is added at the end.
void ScrieSetariBanca(std::vector<AnsiString>& Lista, const AnsiString& Banca, const AnsiString& Intrare) {
  bool inlocuit = false;
  for (AnsiString& e : Lista)
    if (e.substr(0, e.find('|')) == Banca) {
      e = Intrare;
      inlocuit = true;
    }
  if (!inlocuit) Lista.push_back(Intrare);
}

// ---------------------------------------------------------------- window

TBankProp::TBankProp(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("BankProp"));
  setWindowTitle(QStringLiteral("Proprietati Banca"));
  setFixedSize(464, 281);
  // Both lists are fetched at each use, so the window follows the current configuration. The
  // return types are written out as references because edits must reach the real lists, not
  // copies.
  ListaBanci = []() -> std::vector<AnsiString>& { return calculation::ConfigurareCurenta().ListaAsocieriBanci; };
  ListaAngajati = []() -> data::TListaAngajati& { return calculation::ListaAngajatiCurenta(); };
  AlegeFisier = [this]() -> QString {
    // With no screen there is nobody to choose a file; the empty path makes an import stop as if
    // the user had cancelled.
    if (platform::IsHeadless()) return {};
    return foundation::ChooseFile(
        this, {QStringLiteral("OpenDialogBanca"), QString(), QString(), calculation::DosarulInstitutiei()});
  };

  auto* modul = new QLabel(QStringLiteral("Asociata modulului:"), this);
  modul->setGeometry(12, 12, 130, 21);
  ComboModul = new QComboBox(this);
  ComboModul->setObjectName(QStringLiteral("ComboModul"));
  ComboModul->setGeometry(146, 10, 306, 24);
  // The position in this list is the kind number stored in the entries and the panel index in
  // ArataTip. Reordering the items would give saved banks another kind.
  ComboModul->addItems({QStringLiteral("[ banca generica ]"), QStringLiteral("Banca Comerciala Romana (BCR)"),
                        QStringLiteral("Banca Romana de Dezvoltare (BRD)"), QStringLiteral("BancPost"),
                        QStringLiteral("B.R.D  -  2005  - IBAN/RON")});

  const QRect loc(8, 42, 448, 190);  // every panel at the same place
  auto panou = [&](const char* nume) {
    auto* f = new QFrame(this);
    f->setObjectName(QString::fromLatin1(nume));
    f->setFrameShape(QFrame::StyledPanel);
    f->setGeometry(loc);
    return f;
  };
  auto eticheta = [](QWidget* p, const QString& text, int x, int y, int w = 140) {
    auto* l = new QLabel(text, p);
    l->setGeometry(x, y, w, 21);
    return l;
  };
  auto edit = [](QWidget* p, const char* nume, int x, int y, int w) {
    auto* e = new QLineEdit(p);
    e->setObjectName(QString::fromLatin1(nume));
    e->setGeometry(x, y, w, 23);
    return e;
  };

  PanelGeneric = panou("PanelGeneric");
  auto* l1 =
      eticheta(PanelGeneric, QStringLiteral("Aceasta banca nu este asociata nici unui modul extern."), 8, 4, 430);
  l1->setObjectName(QStringLiteral("LabelFaraModul"));
  auto* nu = eticheta(PanelGeneric, QStringLiteral("NU"), 8, 22, 24);
  nu->setStyleSheet(QStringLiteral("font-weight: bold; color: #b00000"));
  eticheta(PanelGeneric, QStringLiteral("puteti genera dischete pentru aceasta banca."), 32, 22, 400);
  eticheta(PanelGeneric, QStringLiteral("Numar campuri utilizate:"), 8, 50, 150);
  RadioUnCamp = new QRadioButton(QStringLiteral("&1"), PanelGeneric);
  RadioUnCamp->setObjectName(QStringLiteral("RadioUnCamp"));
  RadioUnCamp->setGeometry(165, 50, 45, 21);
  RadioDouaCampuri = new QRadioButton(QStringLiteral("&2"), PanelGeneric);
  RadioDouaCampuri->setObjectName(QStringLiteral("RadioDouaCampuri"));
  RadioDouaCampuri->setGeometry(215, 50, 45, 21);
  RadioDouaCampuri->setChecked(true);
  eticheta(PanelGeneric, QStringLiteral("Primul camp:"), 8, 78, 110);
  EditPrimulCamp = edit(PanelGeneric, "EditPrimulCamp", 120, 77, 130);
  LabelAlDoileaCamp = eticheta(PanelGeneric, QStringLiteral("Al doilea camp:"), 8, 104, 110);
  EditAlDoileaCamp = edit(PanelGeneric, "EditAlDoileaCamp", 120, 103, 130);
  eticheta(PanelGeneric, QStringLiteral("Denumire lunga:"), 8, 130, 110);
  EditDenumireLunga = edit(PanelGeneric, "EditDenumireLunga", 120, 129, 318);
  CheckCNP = new QCheckBox(QStringLiteral("Includ CNP"), PanelGeneric);
  CheckCNP->setObjectName(QStringLiteral("CheckCNP"));
  CheckCNP->setGeometry(258, 78, 186, 21);
  CheckFunctie = new QCheckBox(QStringLiteral("Includ denumirea functiei"), PanelGeneric);
  CheckFunctie->setObjectName(QStringLiteral("CheckFunctie"));
  CheckFunctie->setGeometry(258, 104, 186, 21);
  // Hiding the second column's field does not clear it: its text is still read by Setari and saved
  // with the entry.
  connect(RadioUnCamp, &QRadioButton::toggled, this, [this](bool unu) {
    LabelAlDoileaCamp->setVisible(!unu);
    EditAlDoileaCamp->setVisible(!unu);
  });
  connect(RadioDouaCampuri, &QRadioButton::toggled, this, [this](bool doi) {
    if (!doi) return;
    LabelAlDoileaCamp->setVisible(true);
    EditAlDoileaCamp->setVisible(true);
  });

  PanelBCR = panou("PanelBCR");
  eticheta(PanelBCR, QStringLiteral("Cod OIS"), 8, 20, 110);
  EditCodOIS = edit(PanelBCR, "EditCodOIS", 120, 19, 150);
  eticheta(PanelBCR, QStringLiteral("Sucursala"), 8, 50, 110);
  EditSucursalaBCR = edit(PanelBCR, "EditSucursalaBCR", 120, 49, 318);

  PanelBRD = panou("PanelBRD");
  eticheta(PanelBRD, QStringLiteral("Numarul conventiei:"), 8, 20, 130);
  EditConventieBRD = edit(PanelBRD, "EditConventieBRD", 140, 19, 150);
  eticheta(PanelBRD, QStringLiteral("Sucursala"), 8, 50, 130);
  EditSucursalaBRD = edit(PanelBRD, "EditSucursalaBRD", 140, 49, 298);

  PanelBancPost = panou("PanelBancPost");
  eticheta(PanelBancPost, QStringLiteral("Sucursala"), 8, 20, 110);
  EditSucursalaBancPost = edit(PanelBancPost, "EditSucursalaBancPost", 120, 19, 318);
  ButonImportBancPost = new QPushButton(QStringLiteral("Preia numere de cont de pe discheta"), PanelBancPost);
  ButonImportBancPost->setObjectName(QStringLiteral("ButonImportBancPost"));
  ButonImportBancPost->setGeometry(120, 60, 260, 30);

  PanelBRD2005 = panou("PanelBRD2005");
  auto* brd = eticheta(PanelBRD2005, QStringLiteral("B.R.D - Conturi card"), 8, 8, 300);
  brd->setStyleSheet(QStringLiteral("font-weight: bold"));
  eticheta(PanelBRD2005, QStringLiteral("(IBAN / RON)"), 8, 28, 300);
  eticheta(PanelBRD2005, QStringLiteral("Numarul conventiei:"), 8, 60, 130);
  EditConventieBRD2005 = edit(PanelBRD2005, "EditConventieBRD2005", 140, 59, 150);
  ButonImportBRD2005 = new QPushButton(QStringLiteral("Preia numere de cont de pe discheta"), PanelBRD2005);
  ButonImportBRD2005->setObjectName(QStringLiteral("ButonImportBRD2005"));
  ButonImportBRD2005->setGeometry(140, 100, 260, 30);

  ButonOK = new QPushButton(QStringLiteral("OK"), this);
  ButonOK->setObjectName(QStringLiteral("ButonOK"));
  ButonOK->setGeometry(270, 242, 88, 28);
  ButonOK->setDefault(true);
  ButonRenunt = new QPushButton(QStringLiteral("Renunt"), this);
  ButonRenunt->setObjectName(QStringLiteral("ButonRenunt"));
  ButonRenunt->setGeometry(366, 242, 88, 28);
  connect(ButonOK, &QPushButton::clicked, this, [this] {
    // A setting the slip or the diskette cannot use is refused here, where
    // it is corrected, and the window stays open.
    const QString motiv = MotivSetariInutilizabile(Setari());
    if (!motiv.isEmpty()) {
      platform::ShowMessage(motiv, windowTitle());
      return;
    }
    accept();
  });
  connect(ButonRenunt, &QPushButton::clicked, this, &QDialog::reject);
  // Connected after the items were added, so filling the list does not call ArataTip before the
  // panels exist.
  connect(ComboModul, &QComboBox::currentIndexChanged, this, [this](int i) { ArataTip(i); });

  // Imports raise for a bad file or a failed program. The exception is shown here because it must
  // not leave a slot and pass through Qt's event loop. The buttons' handlers hold their own copy
  // of this lambda, which ends with the constructor.
  auto cuMesaj = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const platform::Exception& e) {
      platform::ShowMessage(e.Message());
    }
  };
  connect(ButonImportBancPost, &QPushButton::clicked, this, [this, cuMesaj] { cuMesaj([this] { ImportBancPost(); }); });
  connect(ButonImportBRD2005, &QPushButton::clicked, this, [this, cuMesaj] { cuMesaj([this] { ImportBRD2005(); }); });

  ComboModul->setCurrentIndex(0);
  // Called directly because the list already stands at 0 after being filled, and setting the same
  // index sends no signal.
  ArataTip(0);
  foundation::CentreazaFereastra(this, false);
}

void TBankProp::ArataTip(int Tip) {
  QFrame* panouri[] = {PanelGeneric, PanelBCR, PanelBRD, PanelBancPost, PanelBRD2005};
  // An index outside 0 to 4 hides every panel.
  for (int i = 0; i < 5; ++i) panouri[i]->setVisible(i == Tip);
}

// Reads the controls of all panels, hidden ones too; TextSetariBanca later keeps only those of the
// selected kind.
TSetariBanca TBankProp::Setari() const {
  TSetariBanca s;
  s.Tip = ComboModul->currentIndex();
  s.NumarCampuri = RadioUnCamp->isChecked() ? 1 : RadioDouaCampuri->isChecked() ? 2 : 0;
  s.PrimulCamp = A(EditPrimulCamp->text());
  s.AlDoileaCamp = A(EditAlDoileaCamp->text());
  s.DenumireLunga = A(EditDenumireLunga->text());
  s.IncludCnp = CheckCNP->isChecked();
  s.IncludFunctia = CheckFunctie->isChecked();
  s.CodOIS = A(EditCodOIS->text());
  s.SucursalaBCR = A(EditSucursalaBCR->text());
  s.ConventieBRD = A(EditConventieBRD->text());
  s.SucursalaBRD = A(EditSucursalaBRD->text());
  s.SucursalaBancPost = A(EditSucursalaBancPost->text());
  s.ConventieBRD2005 = A(EditConventieBRD2005->text());
  return s;
}

void TBankProp::AfiseazaSetari(const TSetariBanca& s) {
  if (s.NumarCampuri == 0) {
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness is
    // lifted while both are cleared and then restored.
    RadioUnCamp->setAutoExclusive(false);
    RadioDouaCampuri->setAutoExclusive(false);
    RadioUnCamp->setChecked(false);
    RadioDouaCampuri->setChecked(false);
    RadioUnCamp->setAutoExclusive(true);
    RadioDouaCampuri->setAutoExclusive(true);
  } else {
    (s.NumarCampuri == 1 ? RadioUnCamp : RadioDouaCampuri)->setChecked(true);
  }
  EditPrimulCamp->setText(Q(s.PrimulCamp));
  EditAlDoileaCamp->setText(Q(s.AlDoileaCamp));
  EditDenumireLunga->setText(Q(s.DenumireLunga));
  CheckCNP->setChecked(s.IncludCnp);
  CheckFunctie->setChecked(s.IncludFunctia);
  EditCodOIS->setText(Q(s.CodOIS));
  EditSucursalaBCR->setText(Q(s.SucursalaBCR));
  EditConventieBRD->setText(Q(s.ConventieBRD));
  EditSucursalaBRD->setText(Q(s.SucursalaBRD));
  EditSucursalaBancPost->setText(Q(s.SucursalaBancPost));
  EditConventieBRD2005->setText(Q(s.ConventieBRD2005));
  ComboModul->setCurrentIndex(s.Tip);
  // Needed when the bank has the same kind as the one shown before: the list then sends no change
  // signal.
  ArataTip(s.Tip);
}

// Runs the whole edit of one bank and returns the dialog's result. The bank list changes only
// after OK, whose handler has already checked the settings.
int TBankProp::EditeazaBanca(const AnsiString& Bank) {
  // The imports write this name into the employees' records, so it must be set before the window
  // opens.
  NumeBanca = Bank;
  // Starts from what the controls hold, because reading an entry fills only the fields of its own
  // kind.
  TSetariBanca s = Setari();
  if (!CitesteSetariBanca(ListaBanci(), Bank, s)) {
    // A bank without an entry starts as generic, with the usual column titles.
    s.Tip = 0;
    s.PrimulCamp = "Numar cont";
    s.AlDoileaCamp = "Serie card";
  }
  AfiseazaSetari(s);
  int rezultat;
  // Without a screen exec would wait for an answer that cannot come. The window's title is
  // reported and the edit counts as cancelled, so nothing is written.
  if (platform::IsHeadless()) {
    std::fprintf(stderr, "WIN|%s\n", windowTitle().toUtf8().constData());
    rezultat = QDialog::Rejected;
  } else {
    rezultat = exec();
  }
  if (rezultat != QDialog::Accepted) return rezultat;
  ScrieSetariBanca(ListaBanci(), Bank, TextSetariBanca(Bank, Setari()));
  return rezultat;
}

void TBankProp::ImportBancPost() {
  const QString fisier = AlegeFisier ? AlegeFisier() : QString();
  if (fisier.isEmpty()) return;
  // Every line is checked before any employee changes.
  const auto conturi = CitesteConturiBancPost(LiniiText(CitesteFisier(fisier)), fisier);
  data::TListaAngajati& lista = ListaAngajati();
  QStringList negasiti;
  // Employees are matched by personal code alone; the name serves only for the message. The search
  // goes on after a match, so every record with that code gets the account, as both first and
  // second number.
  for (const TContBancPost& c : conturi) {
    bool gasit = false;
    for (int32_t i = 0; i < lista.NumarAngajati(); ++i) {
      data::TAngajat* a = lista.GetAngajat(i);
      if (a->Inregistrare()->GetCodNumericPersonal1() != c.Cod) continue;
      ScrieContul(*a, NumeBanca, "", c.Cont, c.Cont);
      gasit = true;
    }
    if (!gasit) negasiti << QStringLiteral("Nu gasesc \"%1\" (%2) -> cont: %3").arg(Q(c.Nume), Q(c.Cod), Q(c.Cont));
  }
  // Codes that match nobody are gathered into one message, shown after the others have been
  // written.
  if (!negasiti.isEmpty()) platform::ShowMessage(negasiti.join('\n'));
}

QByteArray ProgramDecriptare() {
  // The bank's own decryption program does not run here: this stand-in says
  // so and leaves no "F2.tmp", which the import reports as a file it could
  // not open.
  return QByteArrayLiteral(
      "#!/bin/sh\n"
      "echo \"Programul de decriptare al bancii BRD nu este disponibil pe acest calculator.\" >&2\n"
      "exit 1\n");
}

// Passes the chosen file through the decryption program and copies the accounts it yields into the
// matching employees. The folder and the program are prepared before the file is asked for, so
// they remain even when the user cancels.
void TBankProp::ImportBRD2005() {
  const QString dir = QString::fromLatin1(kDirectorRERUZU);
  if (!platform::DirectoryExists(dir)) platform::ForceDirectories(dir);
  const QString crip = dir + "\\Crip.exe";
  // Written only when missing, so a program already in the folder is kept.
  if (!platform::FileExists(crip)) {
    platform::WriteFileAtomically(crip, ProgramDecriptare());
    platform::AddOwnerRights(platform::NativePath(crip), /*execute=*/true);
  }
  const QString fisier = AlegeFisier ? AlegeFisier() : QString();
  if (fisier.isEmpty()) return;
  platform::WriteFileAtomically(dir + "\\F2.dat", CitesteFisier(fisier));
  const QString tmp = dir + "\\F2.tmp";
  // The presence of F2.tmp is the only sign of success checked after the run. One left from an
  // earlier import would pass for the new result, so the import stops if it cannot be removed.
  if (platform::FileExists(tmp)) platform::DeleteFile(tmp);
  if (platform::FileExists(tmp)) throw platform::Exception("Nu pot sterge fisierul F2.tmp");
  auto proces = foundation::PornesteProgram(A(dir + "\\CRIP.exe"), "F2.DAT");
  // A program that does not end in time stops the import before any employee is changed.
  if (!proces->Asteapta(10000))
    throw platform::Exception(
        "Programul de decriptare nu si-a terminat treaba in 10 secunde. Probabil fisierul este defect.");
  if (!platform::FileExists(tmp)) throw platform::Exception("Nu am reusit sa deschid fisierul");
  const auto linii = LiniiText(CitesteFisier(tmp));
  data::TListaAngajati& lista = ListaAngajati();
  for (const AnsiString& linie : linii) {
    const auto c = Campuri(linie);
    if (c.size() < 5) continue;  // too few fields: matches nobody
    // Of the line's fields, the fifth is the personal code, the first goes into the record as the
    // account's code and the second as its number. The second account number is cleared, and a
    // line that matches nobody is passed over without a message.
    const AnsiString cnp = Trim(c[4]);
    for (int32_t i = 0; i < lista.NumarAngajati(); ++i) {
      data::TAngajat* a = lista.GetAngajat(i);
      if (a->Inregistrare()->GetCodNumericPersonal1() == cnp) ScrieContul(*a, NumeBanca, c[0], c[1], "");
    }
  }
  // The first field of the last line is offered as the agreement number, or an empty text when the
  // file has no lines. It reaches the bank list only if the user presses OK.
  EditConventieBRD2005->setText(linii.empty() ? QString() : Q(Campuri(linii.back())[0]));
}

// Creates the window on the first call and returns the same one afterwards. It has no parent, so
// no other widget frees it.
TBankProp& CreeazaBankProp() {
  auto& i = Instanta();
  if (!i) i = new TBankProp();
  return *i;
}

// Null before CreeazaBankProp was called and again after ElibereazaBankProp, so callers must check
// it.
TBankProp* BankProp() { return Instanta(); }

void ElibereazaBankProp() {
  delete Instanta();
  // Without the reset a later CreeazaBankProp would return the deleted window. Calling this twice,
  // or with no window made, does nothing.
  Instanta() = nullptr;
}

}  // namespace printing

#include "moc_BankProp.cpp"
