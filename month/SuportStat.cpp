/*
 * Carries out support commands on the month data reached through TImageColection.
 * MultiplicaAngajatii, RecupereazaCNP and ReintroduCodurile change that data in memory, while
 * other commands turn it, or a grid, into text files. Those build a list of lines, let Linii make
 * ANSI bytes of it and call WriteFileAtomically, which writes at once or, while a FileGroup is
 * current on the thread, holds the content until the group commits. ComparaColoanaDeVerificat
 * reads the file that SalveazaColoanaDeVerificat wrote earlier. No command here calls
 * CodDeAccesCorect, so that check rests with the caller.
 */
#include "month/SuportStat.h"

#include <QFile>
#include <QRegularExpression>
#include <set>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "foundation/WinUtil.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paradox.h"
#include "platform/Paths.h"
#include "printing/SuperStringGrid.h"

namespace month {

namespace {

// Kept in this one place; compared exactly.
const char kCodAcces[] = "Morvane#Suport!";
// sizeof counts the terminating zero, hence the - 1. A code of another length stops the build
// until kLungimeCodAcces in the header is changed with it.
static_assert(sizeof(kCodAcces) - 1 == kLungimeCodAcces);

// Each line, the last one too, ends in CR LF, so an empty list gives an empty file and not one
// blank line.
QByteArray Linii(const QStringList& l) {
  QByteArray b;
  for (const QString& x : l) b += platform::ToAnsi(x).c_str() + QByteArray("\r\n");
  return b;
}
// These lines are ANSI already and are copied by their size, without conversion.
QByteArray Linii(const std::vector<AnsiString>& l) {
  QByteArray b;
  for (const AnsiString& x : l) b += QByteArray(x.data(), qsizetype(x.size())) + "\r\n";
  return b;
}

// Makes the key by which RecupereazaCNP matches names. Only the space character is dropped; tabs,
// hyphens and other signs stay and must agree on both sides.
AnsiString FaraBlancuriMajuscule(const AnsiString& t) {
  AnsiString r;
  for (char c : t)
    if (c != ' ') r += c;
  return foundation::Majuscule(r);
}

}  // namespace

bool CodDeAccesCorect(const QString& Text) { return Text == QLatin1String(kCodAcces); }

// Row 0 is written too, so the grid's first row heads the file. Cells go out as they are, without
// the quoting that TextDelimitat applies.
void SalveazaTabelul(const printing::TModelGrila& g) {
  QStringList l;
  for (int r = 0; r < g.RowCount(); ++r) {
    QStringList celule;
    for (int c = 0; c < g.ColCount(); ++c) celule << g.Cells(c, r);
    l << celule.join(QLatin1Char('\t'));
  }
  platform::WriteFileAtomically(QStringLiteral("c:\\stat.txt"), Linii(l));
}

// Evaluates every column twice for each employee, the second time with AreDiferente cleared, and
// sums the passes apart in A and B. Sums of 1200 and 1000 give a total of 1200 and a difference of
// 200.
void CalculeazaTotalDiferente(calculation::TImageColection& s) {
  const int n = s.LiniaDeCalcul.Count();
  std::vector<int64_t> A(size_t(n), 0), B(size_t(n), 0);
  calculation::TEvaluareAngajat evaluare;
  calculation::TContext& X = evaluare.X;
  data::TListaAngajati& lista = s.ListaAngajati();
  for (int i = 0; i < lista.NumarAngajati(); ++i) {
    evaluare.Angajat(lista.GetAngajat(i));
    for (int c = 0; c < n; ++c) A[size_t(c)] += s.LiniaDeCalcul.Coloana(c).GetVariabila()->GetValoare(&X);
    // Must stay between the two loops: A is read with the flag as evaluare.Angajat left it, B with
    // the flag off. Cleared earlier, it would make both sums equal and every difference zero.
    X.AreDiferente = false;
    for (int c = 0; c < n; ++c) B[size_t(c)] += s.LiniaDeCalcul.Coloana(c).GetVariabila()->GetValoare(&X);
  }
  std::vector<AnsiString> l = {"Obiect\tSuma totala\tDiferenta"};
  for (int c = 0; c < n; ++c)
    l.push_back(s.LiniaDeCalcul.Coloana(c).NumeColoana + "\t" + calculation::ValoareInText(0, A[size_t(c)]) + "\t" +
                calculation::ValoareInText(0, A[size_t(c)] - B[size_t(c)]));
  platform::WriteFileAtomically(QStringLiteral("C:\\Quendel\\lista diferente.txt"), Linii(l));
}

int MultiplicaAngajatii(calculation::TImageColection& s) {
  data::TListaAngajati& lista = s.ListaAngajati();
  data::TLunaCurentaDB& luna = s.DateLunaCurenta();
  std::vector<data::TBasicList*> liste;
  luna.ListeleLunii(liste);
  // Runs before the first copy is added, so an exception raised here leaves the employee list as
  // it was.
  data::TLunaCurentaDB::VerificaListele(liste);
  // The count is taken once, because lista grows inside the loop. Read afresh at each turn, it
  // would take in the new copies and the loop would go on multiplying them. With 3 employees the
  // result is 30 copies.
  const int n = lista.NumarAngajati();
  int adaugati = 0;
  for (int i = 0; i < n; ++i) {
    data::TAngajat* a = lista.GetAngajat(i);
    // The monthly lists are keyed by name, so this text is the link between the employee and all
    // his values; each copy needs a name of its own for the same reason.
    const AnsiString nume = a->Inregistrare()->GetNume1();
    for (int k = 1; k <= 10; ++k) {
      const AnsiString copie = nume + " #" + std::to_string(k);
      lista.Add(a->Cloneaza(copie));
      ++adaugati;
      for (data::TBasicList* l : liste) {
        const int32_t v = l->GetValoare(nume);
        // Days worked always (absent, the copy would have the whole month
        // beside the leave copied after them).
        if (v != 0 || l == luna.TimpLucrat.get()) l->SetValoare(copie, v);
      }
      if (luna.ConcediiMedicaleLunii->ContineNume(nume)) {
        const data::TConcediiMedicaleItem* cm = luna.ConcediiMedicaleLunii->ItemDupaNume(nume);
        // The medical leave is an object with several fields, so each copy gets a new item of its
        // own instead of a single value.
        auto nou = std::make_unique<data::TConcediiMedicaleItem>();
        nou->Nume = copie;
        nou->Functia = cm->Functia;
        nou->SumaCAS = cm->SumaCAS;
        nou->FondSalarii = cm->FondSalarii;
        // Read before the list is changed by Adauga. The days are then set on the item that Adauga
        // returns, since nou is empty once it has been moved.
        const int32_t zile = cm->NumarZile();
        luna.ConcediiMedicaleLunii->Adauga(std::move(nou))->SetNumarZile(zile);
      }
    }
  }
  return adaugati;
}

// Works in two passes: first the employees' own codes by name, then the dependants' codes, looked
// up by the employee's code. Without the person table it returns all counters at zero and neither
// pass runs.
TRecuperareCNP RecupereazaCNP(calculation::TImageColection& s) {
  TRecuperareCNP r;
  const QString persoane = platform::FromAnsi(s.CaleDate() + "persoane.db");
  if (!platform::ParadoxTableExists(persoane)) {
    platform::ShowMessage(
        QStringLiteral("Nu pot recupera codurile din arhiva deoarece arhiva nu exista (%1)").arg(persoane));
    return r;
  }
  data::TListaAngajati& lista = s.ListaAngajati();
  const platform::ParadoxTable t = platform::ParadoxTable::Read(persoane);
  for (size_t i = 0; i < t.Rows().size(); ++i) {
    // Counts rows of the archive, not comparisons, so a row that matches no employee is counted as
    // well.
    ++r.Teste;
    // Surname and first name are joined before the spaces go, so "POP" and "ANA MARIA" give
    // "POPANAMARIA", the same key as the single name "POP ANA MARIA" in the employee's record.
    const AnsiString cheie = FaraBlancuriMajuscule(t.Value(i, "Nume").AsText() + t.Value(i, "Prenume").AsText());
    const AnsiString c = t.Value(i, "CNP").AsText();
    // The search does not stop at the first match: employees who share a key are all handled by
    // the same archive row.
    for (int k = 0; k < lista.NumarAngajati(); ++k) {
      auto* rec = lista.GetAngajat(k)->Inregistrare();
      if (FaraBlancuriMajuscule(rec->GetNume1()) != cheie) continue;
      const AnsiString e = rec->GetCodNumericPersonal1();
      // An empty code, or one that starts with 0, counts as not filled in and is replaced without
      // a question. The empty test comes first so that e[0] is read only when there is a
      // character.
      bool inlocuieste = e.empty() || e[0] == '0';
      if (!inlocuieste) {
        if (e == c) {
          ++r.Corecte;
          continue;
        }
        platform::Question q;
        q.Caption = QStringLiteral("Confirm");
        q.Lines = {QStringLiteral("Angajatul %1 are codul %2 in fisa personala.%3In baza de date apare codul %4.%3"
                                  "Doriti sa inlocuiti codul?")
                       .arg(platform::FromAnsi(rec->GetNume1()), platform::FromAnsi(e), QStringLiteral("\n\r"),
                            platform::FromAnsi(c))};
        q.Buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
        // Only the answer 1 goes on to the replacement. Any other answer keeps the employee's code
        // and counts it among the correct ones.
        if (platform::Ask(q) != 1) {
          ++r.Corecte;
          continue;
        }
      }
      // Padding to 13 characters lets one test catch two cases: a 12-character code gains a
      // leading 0 and is counted as incorrect, like a full-length code that begins with 0. What is
      // stored below is therefore at least 13 characters long.
      const AnsiString completat = c.size() >= 13 ? c : AnsiString(13 - c.size(), '0') + c;
      if (completat[0] == '0') {
        ++r.Incorecte;
      } else {
        ++r.Inlocuite;
        rec->SetCodNumericPersonal1(c);
      }
    }
  }
  // The dependants' codes, when the deduction table names as many as the
  // employee has.
  const platform::ParadoxTable d = platform::ParadoxTable::Read(platform::FromAnsi(s.CaleDate() + "deduceri.db"));
  // Has to follow the first pass, because the rows are matched against the employee's code, which
  // may have been stored just above.
  for (int k = 0; k < lista.NumarAngajati(); ++k) {
    auto* rec = lista.GetAngajat(k)->Inregistrare();
    auto* dep = rec->GetListaPersoaneIntretinute1();
    if (!dep || dep->Count() == 0) continue;
    std::vector<AnsiString> coduri;
    for (size_t i = 0; i < d.Rows().size(); ++i) {
      if (d.Value(i, "CNP Detinator").AsText() != rec->GetCodNumericPersonal1()) continue;
      const AnsiString c = d.Value(i, "CNP Persoana Intretinuta").AsText();
      // Repeated codes are dropped and the table's order is kept, so rows A, A, B count as two
      // dependants.
      if (std::find(coduri.begin(), coduri.end(), c) == coduri.end()) coduri.push_back(c);
    }
    // Codes are given out by position, the first distinct one to the first dependant. With any
    // other count nothing is written for this employee and the user is told to fill them in by
    // hand.
    if (int(coduri.size()) == dep->Count()) {
      for (int j = 0; j < dep->Count(); ++j) dep->GetElem(j)->SetCNP1(coduri[size_t(j)]);
    } else {
      platform::ShowMessage(QStringLiteral("Codurile persoanelor intretinute de %1 vor trebui completate manual!")
                                .arg(platform::FromAnsi(rec->GetNume1())));
    }
  }
  platform::ShowMessage(QStringLiteral("Am efectuat %1 teste, am descoperit %2 coduri corecte in fisele personale, "
                                       "%3 coduri incorecte in baza de date si am inlocuit %4 coduri!")
                            .arg(r.Teste)
                            .arg(r.Corecte)
                            .arg(r.Incorecte)
                            .arg(r.Inlocuite));
  return r;
}

// "Salariu|12" and "Salariu|12|3" have the right form, "|12" and "Salariu|12|7" do not. At most 8
// digits are accepted, so the conversion cannot overflow before the group is compared with
// kGrupaMaxima.
bool LinieDeColoanaValida(const AnsiString& Linie) {
  static const QRegularExpression forma(QStringLiteral("^[^|]+\\|(\\d{1,8})(\\|[0-4])?$"));
  const QRegularExpressionMatch m = forma.match(platform::FromAnsi(Linie));
  return m.hasMatch() && m.captured(1).toLongLong() <= data::kGrupaMaxima;
}

bool ReintroduCodurile(calculation::TImageColection& s, const std::function<QString(const QString&)>& CereCalea) {
  QString cale = QStringLiteral("C:\\TheFile.txt");
  while (!cale.isEmpty() && !platform::FileExists(cale)) cale = CereCalea(cale);
  if (cale.isEmpty()) return false;
  const std::vector<AnsiString> linii = data::CitesteLiniiText(cale);
  // Any text would become the month's columns and be saved with it: only a
  // column list is taken.
  for (size_t i = 0; i < linii.size(); ++i)
    if (!LinieDeColoanaValida(linii[i])) {
      platform::ShowMessage(QStringLiteral("Linia %1 din fisierul %2 nu este de forma nume|grupa|indicator "
                                           "(\"%3\"). Lista coloanelor nu a fost schimbata.")
                                .arg(i + 1)
                                .arg(cale, platform::FromAnsi(linii[i])));
      return false;
    }
  // An empty file has no bad line and passes the loop above, so it needs its own refusal;
  // otherwise it would clear the column list.
  if (linii.empty()) {
    platform::ShowMessage(
        QStringLiteral("Fisierul %1 nu contine nici o coloana. Lista coloanelor nu a fost schimbata.").arg(cale));
    return false;
  }
  data::TLunaCurentaDB& luna = s.DateLunaCurenta();
  luna.Coloane = linii;
  // Called after the assignment so that it works from the new columns.
  luna.ActualizeazaIndexGrupe();
  return true;
}

void ListaDidactici(calculation::TImageColection& s) {
  std::vector<AnsiString> l;
  data::TListaAngajati& lista = s.ListaAngajati();
  for (int i = 0; i < lista.NumarAngajati(); ++i)
    if (lista.GetAngajat(i)->EsteDidactic()) l.push_back(lista.GetAngajat(i)->Inregistrare()->GetCodNumericPersonal1());
  platform::WriteFileAtomically(QStringLiteral("C:\\CNP.TXT"), Linii(l));
}

// Writes the very list that ReintroduCodurile replaces, without a heading line.
void SalveazaCoduriGrupe(calculation::TImageColection& s) {
  platform::WriteFileAtomically(QStringLiteral("C:\\Temp\\CoduriGrupe.txt"), Linii(s.DateLunaCurenta().Coloane));
}

// A field holding a space, a control character or a quote is put in quotes and its inner quotes
// are doubled: a "b" becomes "a ""b""". An empty field stays empty.
AnsiString TextDelimitat(const std::vector<AnsiString>& Campuri) {
  AnsiString r;
  for (size_t i = 0; i < Campuri.size(); ++i) {
    const AnsiString& c = Campuri[i];
    bool citat = false;
    // The cast matters where char is signed: ANSI letters above 127 would be negative, pass as
    // below a space and force quotes.
    for (char ch : c) citat = citat || static_cast<unsigned char>(ch) <= ' ' || ch == '"';
    AnsiString camp = c;
    if (citat) {
      camp = "\"";
      for (char ch : c) {
        camp += ch;
        if (ch == '"') camp += ch;
      }
      camp += "\"";
    }
    if (i) r += '\t';
    r += camp;
  }
  return r;
}

void SalveazaListaColoane(calculation::TImageColection& s) {
  std::vector<AnsiString> l = {TextDelimitat({"Nr", "ID_GRUPA", "ID_VARIABILA", "SPECIAL_ID", "Denumire"})};
  for (int c = 0; c < s.LiniaDeCalcul.Count(); ++c) {
    const calculation::TColoanaVirtuala& col = s.LiniaDeCalcul.Coloana(c);
    l.push_back(TextDelimitat({std::to_string(c + 1), std::to_string(col.Grupa), std::to_string(col.GetIdVariabila()),
                               std::to_string(col.GetSpecialIdVariabila()), col.NumeColoana}));
  }
  platform::WriteFileAtomically(QStringLiteral("C:\\Temp\\Coloane.txt"), Linii(l));
}

QStringList VerificaCheiaPlusUnu(const printing::TModelGrila& g, int c) {
  QStringList r;
  auto numar = [&](int col, int row, bool& ok) {
    QString t = g.Cells(col, row);
    // Dots are thousands separators here, so "1.234" is read as 1234.
    t.remove(QLatin1Char('.'));
    return t.toInt(&ok);
  };
  for (int row = 1; row < g.RowCount(); ++row) {
    bool a = false, b = false, t = false;
    const qint64 x = numar(c, row, a), y = numar(c + 1, row, b), z = numar(c + 2, row, t);
    // A row with an empty or non-numeric cell in any of the three columns is passed over, not
    // reported.
    if (!a || !b || !t) continue;
    // The sum is made in 64 bits and then cut to 32, so it wraps without overflowing: 2147483647 +
    // 1 agrees with -2147483648.
    if (int32_t(x + y) != int32_t(z)) r << g.Cells(0, row);
  }
  return r;
}

// Starts at row 0, so that line and row numbers agree when ComparaColoanaDeVerificat reads the
// file back.
void SalveazaColoanaDeVerificat(const printing::TModelGrila& g, int c) {
  QStringList l;
  for (int r = 0; r < g.RowCount(); ++r) l << g.Cells(c, r);
  platform::WriteFileAtomically(QStringLiteral("C:\\Quendel\\cheie de verificat coloana.txt"), Linii(l));
}

void ComparaColoanaDeVerificat(const printing::TModelGrila& g, int c,
                               const std::function<void(const QString&)>& Arata) {
  const std::vector<AnsiString> linii =
      data::CitesteLiniiText(QStringLiteral("C:\\Quendel\\cheie de verificat coloana.txt"));
  // The length is tested row by row, so differences found before the first missing line have
  // already been shown when the exception is raised. Extra lines in the file are ignored.
  for (int r = 0; r < g.RowCount(); ++r) {
    if (size_t(r) >= linii.size())
      throw platform::EStringListError(
          QString::fromUtf8("Fişierul „C:\\Quendel\\cheie de verificat coloana.txt” are %1 rânduri, coloana are %2: "
                            "salvaţi din nou coloana de verificat.")
              .arg(linii.size())
              .arg(g.RowCount()));
    const QString salvat = platform::FromAnsi(linii[size_t(r)]);
    if (salvat != g.Cells(c, r))
      Arata(QStringLiteral("Valoarea salvata = %1, Valoarea curenta = %2, Pozitia = %3, Header = %4")
                .arg(salvat, g.Cells(c, r), g.Cells(0, r), g.Cells(1, r)));
  }
  Arata(QStringLiteral("Gata!!!!"));
}

}  // namespace month
