/*
 * Reads a tab-separated staff listing into a grid of text and turns its rows into employees of the
 * current payroll. Transfera builds the new staff aside and exchanges it for the old one only when
 * the whole listing has been read. The bonus and chair-seniority steps then find employees by
 * name, so they are meant to follow it. Row 0 of the grid holds headings, and the columns are
 * addressed by fixed numbers throughout. The window runs each step as a command, shows any
 * exception as a message and redraws the grid.
 */
#include "shell/TransferDate.h"

#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Functii.h"
#include "data/Incadrari.h"
#include "data/LunaCurenta.h"
#include "foundation/TextFisier.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace shell {

using platform::AnsiString;
using platform::FromAnsi;
using platform::ToAnsi;

namespace {

// The listing's mark for a value it does not have. It is compared exactly, without trimming.
const QString kLipsa = QStringLiteral("NOT_FOUND");

// Blanks around the number are accepted; empty text is not a number and throws.
int64_t Intreg(const QString& t) {
  bool ok = false;
  const qlonglong v = t.trimmed().toLongLong(&ok);
  if (!ok) throw platform::EConvertError(QStringLiteral("„%1” nu este un număr întreg.").arg(t));
  return v;
}

// Gives no value for anything but a real calendar date, so an empty cell and a date such as
// 31.02.2001 are treated alike.
std::optional<QDate> Data(const QString& t) {
  const QDate d = QDate::fromString(t.trimmed(), QStringLiteral("dd.MM.yyyy"));
  if (!d.isValid()) return std::nullopt;
  return d;
}

// Calendar months from the date to the current payroll month, ignoring the day. With FAn 2004 and
// FLuna 3, the date 15.10.2001 gives 3 * 12 + 3 - 10 = 29. A date after the current month gives a
// negative count.
int LuniDeLa(const QDate& d) {
  const data::TLunaCurentaDB& l = calculation::DateLunaCurenta();
  return (l.FAn - d.year()) * 12 + l.FLuna - d.month();
}

// For dates that may be absent: an unreadable one counts as no seniority instead of stopping the
// transfer.
int LuniSauZero(const QString& t) {
  const auto d = Data(t);
  return d ? LuniDeLa(*d) : 0;
}

// A date that must be one: the class library's conversion error otherwise.
int LuniObligatoriu(const QString& t) {
  const auto d = Data(t);
  if (!d) throw platform::EConvertError(QStringLiteral("„%1” nu este o dată de forma zz.ll.aaaa.").arg(t));
  return LuniDeLa(*d);
}

// Decides which of the three branches of Transfera builds the employee.
enum class Fel { Didactic, Nondidactic, Director };
// What a job title of the listing becomes. Rezerva names a second function, tried when the salary
// table of the first does not hold the employee's factor; it is empty where there is none.
struct TPost {
  QString Functie;
  QString Rezerva;
  Fel Tip;
};

// Keys are the titles as the listings spell them, misspellings included. They must be in upper
// case without outer blanks, because Transfera brings the cell to that form before the lookup.
const std::map<QString, TPost>& Posturi() {
  static const std::map<QString, TPost> m = [] {
    std::map<QString, TPost> r;
    auto add = [&r](std::initializer_list<const char*> titluri, const QString& f, const QString& rez, Fel t) {
      for (const char* s : titluri) r[QString::fromUtf8(s)] = {f, rez, t};
    };
    add({"DIRECTOR"}, QStringLiteral("Director"), QString(), Fel::Director);
    add({"PROF", "PROFESOR", "PROFESOARA", "RPOFESOR"}, QStringLiteral("Profesor"),
        QStringLiteral("Profesor necalificat"), Fel::Didactic);
    add({"INSTITUTOR", "INSTITUTOARE", "???"}, QStringLiteral("Institutor I"), QStringLiteral("Institutor II"),
        Fel::Didactic);
    add({"INVATATOR", "INVATATOARE", "INV", "INVTATOR", "INVTATORE", "INVTATOARE"}, QStringLiteral("Învăţător"),
        QStringLiteral("Învăţător necalificat"), Fel::Didactic);
    add({"EDUCATOARE", "EDUCATOR", "+++"}, QStringLiteral("Educator"), QStringLiteral("Educator necalificat"),
        Fel::Didactic);
    add({"MAISTRU INSTRUCTOR"}, QStringLiteral("Maistru instructor"), QStringLiteral("Maistru instructor necalificat"),
        Fel::Didactic);
    add({"INGRIJITOR", "INGRIJIT", "INGRIJITOARE"}, QStringLiteral("Îngrijitor"), QString(), Fel::Nondidactic);
    add({"MUNCITOR"}, QStringLiteral("Muncitor"), QString(), Fel::Nondidactic);
    add({"PAZNIC"}, QStringLiteral("Paznic"), QString(), Fel::Nondidactic);
    add({"CONTABIL SEF"}, QStringLiteral("Contabil şef"), QString(), Fel::Nondidactic);
    add({"CONTABIL"}, QStringLiteral("Contabil"), QString(), Fel::Nondidactic);
    add({"TEHNICIAN LABORANT"}, QStringLiteral("Tehnician laborant"), QString(), Fel::Nondidactic);
    add({"TEHNICIAN ATELIER"}, QStringLiteral("Tehnician atelier"), QString(), Fel::Nondidactic);
    add({"LABORANT"}, QStringLiteral("Laborant"), QString(), Fel::Nondidactic);
    add({"BIBLIOTECAR"}, QStringLiteral("Bibliotecar"), QString(), Fel::Nondidactic);
    add({"SECRETAR SEF"}, QStringLiteral("Secretar şef"), QString(), Fel::Nondidactic);
    add({"SECRETAR"}, QStringLiteral("Secretar"), QString(), Fel::Nondidactic);
    add({"BUCATAR"}, QStringLiteral("Bucatar"), QString(), Fel::Nondidactic);
    add({"FUNCTIONAR II"}, QStringLiteral("Funcţionar II"), QString(), Fel::Nondidactic);
    return r;
  }();
  return m;
}

// The position of a title is its column number, and the rest of the code relies on it: 1 the name,
// 2 the sort key, 3 the job, 5 and 12 the norms, 7 to 9 the dates, 10 the salary, 11 the factor,
// 16 to 22 the bonuses. A title inserted in the middle would label the wrong data.
const QStringList& Titluri() {
  static const QStringList t = [] {
    QStringList r{QStringLiteral("Nr"),
                  QStringLiteral("Numele si prenumele"),
                  QStringLiteral("Marca"),
                  QStringLiteral("Functie"),
                  QStringLiteral("Denumire functie"),
                  QStringLiteral("Norma"),
                  QStringLiteral("Grupa vechime"),
                  QStringLiteral("Data ref. munca"),
                  QStringLiteral("Data ref. invatamint"),
                  QStringLiteral("Data ref. stres"),
                  QStringLiteral("Salar incadrare"),
                  QStringLiteral("Factor ierarhizare"),
                  QStringLiteral("Norma reala"),
                  QStringLiteral("Zile lucrate"),
                  QStringLiteral("Zile concediu < 10Z"),
                  QStringLiteral("Zile ingrijire copil"),
                  QStringLiteral("% conducere"),
                  QStringLiteral("% dirigentie"),
                  QStringLiteral("% salar merit"),
                  QStringLiteral("% gradatia merit"),
                  QStringLiteral("% stres"),
                  QStringLiteral("% stabilitate"),
                  QStringLiteral("% zona")};
    return r;
  }();
  return t;
}

// One band and level of a didactic salary table.
struct TCandidat {
  // Both ends are in months and belong to the band.
  int32_t DeLa = 0, PinaLa = 0;
  // From 1 to 12; TextCandidat splits it into a study group and a grade.
  int Nivel = 0;
  int64_t Valoare = 0;
};

// Flattens a function's salary table, band by band and level by level. A null function, one that
// is not didactic or one whose salary is computed by another method gives an empty list, which
// callers take as having no candidates.
std::vector<TCandidat> Tabel(const data::TFunctie* f) {
  std::vector<TCandidat> r;
  const auto* d = dynamic_cast<const data::TFunctieDidactica*>(f);
  if (!d) return r;
  const auto* m = dynamic_cast<const data::TMetodaFDeVechimeSiStudii*>(d->MetodaSalar());
  if (!m) return r;
  for (int32_t b = 0; b < m->Count(); ++b)
    for (int nivel = 1; nivel <= 12; ++nivel)
      r.push_back({m->GetDeLa(b), m->GetPinaLa(b), nivel, m->GetValoare(b, nivel)});
  return r;
}

data::TFunctie* Functia(data::TListaFunctii& l, const QString& nume) {
  return l.GetFunctie(l.IndexDupaNume(ToAnsi(nume)));
}

// A cell of the listing read by `citeste`: a failure names the listing's row,
// the column and the employee of the row.
template <class F>
auto DinCelula(const TTransferDateModel& m, int rand, int coloana, F citeste) {
  // Only conversion errors are reworded; other exceptions pass through unchanged. The row number
  // in the message counts the data rows from 1, since row 0 holds the headings.
  try {
    return citeste(m.Celula(rand, coloana));
  } catch (const platform::EConvertError& e) {
    const QString nume = m.Celula(rand, 1).trimmed();
    throw platform::EConvertError(QStringLiteral("Listarea de transfer, rândul %1%2, coloana „%3”: %4")
                                      .arg(rand)
                                      .arg(nume.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(nume))
                                      .arg(m.Celula(0, coloana), e.Message()));
  }
}
int64_t IntregDin(const TTransferDateModel& m, int rand, int coloana) {
  return DinCelula(m, rand, coloana, [](const QString& t) { return Intreg(t); });
}
int LuniDin(const TTransferDateModel& m, int rand, int coloana) {
  return DinCelula(m, rand, coloana, [](const QString& t) { return LuniObligatoriu(t); });
}

}  // namespace

// Reads a decimal number with a point as whole hundredths, without floating point: "18.5" gives
// 1850, "7" gives 700 and ".5" gives 50. The digits after the point are added as they stand, so
// there may be at most two.
int64_t InHundredths(const QString& Text) {
  const int p = Text.indexOf(QLatin1Char('.'));
  const QString inainte = p < 0 ? Text : Text.left(p);
  QString dupa = p < 0 ? QString() : Text.mid(p + 1);
  const int64_t intreg = inainte.trimmed().isEmpty() ? 0 : Intreg(inainte);
  if (dupa.isEmpty()) return intreg * 100;
  if (dupa.size() < 2) dupa += QLatin1Char('0');
  return intreg * 100 + Intreg(dupa);
}

// The same reading in hundred-thousandths: "1.234" is padded to five decimals and gives 123400.
// Empty text gives 0.
int64_t FactorDinText(const QString& Text) {
  const int p = Text.indexOf(QLatin1Char('.'));
  const QString inainte = p < 0 ? Text : Text.left(p);
  QString dupa = p < 0 ? QString() : Text.mid(p + 1);
  while (dupa.size() < 5) dupa += QLatin1Char('0');
  return (inainte.trimmed().isEmpty() ? 0 : Intreg(inainte)) * 100000 + Intreg(dupa);
}

// Shows the months as years and the level as group and grade. Months 36 to 59 at level 6 give
// "Transa [3-5], IP3-Gr.II", since (6 - 1) / 4 = 1 and (6 - 1) % 4 = 1. Nivel must lie between 1
// and 12, or the arrays are read outside their bounds.
QString TextCandidat(int32_t DeLaLuni, int32_t PinaLaLuni, int Nivel) {
  static const char* grupe[] = {"SUP", "IP3", "MED"};
  static const char* grade[] = {"Gr.I", "Gr.II", "Def", "Deb"};
  return QStringLiteral("Transa [%1-%2], %3-%4")
      .arg(DeLaLuni / 12)
      .arg((PinaLaLuni + 1) / 12)
      .arg(QString::fromLatin1(grupe[(Nivel - 1) / 4]), QString::fromLatin1(grade[(Nivel - 1) % 4]));
}

TTransferDateModel::TTransferDateModel(const QString& CaleListare) {
  QFile f;
  if (!platform::OpenForReading(f, platform::NativePath(CaleListare)))
    throw platform::EFOpenError(QStringLiteral("Fişierul \"%1\" nu poate fi deschis: %2.")
                                    .arg(CaleListare, foundation::MotivulCitiriiEsuate(CaleListare)));
  // The listing may have been saved by another editor, as UTF-8.
  QString text = foundation::TextulFisierului(f.readAll());
  // Pairs are replaced before single carriage returns; the other way round each pair would become
  // two breaks and add an empty line.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList linii = text.split(QLatin1Char('\n'));
  // A last line break ends the last line; it starts none.
  if (!linii.isEmpty() && linii.last().isEmpty()) linii.removeLast();
  Construieste(linii);
}

TTransferDateModel::TTransferDateModel(const QStringList& Linii) { Construieste(Linii); }

// Skips the first three lines and takes the column count from the tabs of the fourth, so 22 tabs
// make 23 columns. A listing of three lines or fewer leaves only an empty heading row. Columns
// beyond the known titles are headed "?".
void TTransferDateModel::Construieste(const QStringList& Linii) {
  Grila.clear();
  const int coloane = Linii.size() > 3 ? int(Linii[3].count(QLatin1Char('\t'))) + 1 : 0;
  QStringList titluri;
  for (int c = 0; c < coloane; ++c) titluri << (c < Titluri().size() ? Titluri()[c] : QStringLiteral("?"));
  Grila.push_back(titluri);
  for (int i = 3; i < Linii.size(); ++i) {
    QStringList rand;
    QString rest = Linii[i];
    // Cuts at most coloane - 1 times, so surplus tabs stay inside the last cell. A line with fewer
    // tabs gives a shorter row, which Celula covers.
    for (int c = 0; c < coloane - 1; ++c) {
      const int t = rest.indexOf(QLatin1Char('\t'));
      if (t < 0) break;
      rand << rest.left(t);
      rest = rest.mid(t + 1);
    }
    rand << rest;
    Grila.push_back(rand);
  }
}

// Accepts any row and column and gives empty text outside the grid, so callers can read the fixed
// columns of short rows without checking.
QString TTransferDateModel::Celula(int Rand, int Coloana) const {
  if (Rand < 0 || Rand >= Randuri()) return QString();
  const QStringList& r = Grila[size_t(Rand)];
  return Coloana >= 0 && Coloana < r.size() ? r[Coloana] : QString();
}

// Bubble sort on column 2, repeated until a pass swaps nothing. Only a strictly greater key moves
// down, so rows with equal keys keep their order. A key that is no whole number throws, and rows
// already moved stay moved.
void TTransferDateModel::Sorteaza() {
  auto marca = [this](int r) { return IntregDin(*this, r, 2); };
  bool schimbat = true;
  while (schimbat) {
    schimbat = false;
    for (int r = 1; r + 1 < Randuri(); ++r) {
      if (marca(r) <= marca(r + 1)) continue;
      // Reports once per pass, at its first swap.
      if (!schimbat && Progres) Progres(r);
      schimbat = true;
      QStringList& a = Grila[size_t(r)];
      QStringList& b = Grila[size_t(r + 1)];
      // Rows can differ in length; the shorter one is filled with empty cells so that the swap
      // below stays inside both.
      const int n = std::max(a.size(), b.size());
      while (a.size() < n) a << QString();
      while (b.size() < n) b << QString();
      // Starts at column 1: the running number in column 0 stays with its place, not with the
      // employee.
      for (int c = 1; c < n; ++c) std::swap(a[c], b[c]);
    }
  }
}

// Works in two stages: the loop turns rows into employees held in noi, then the code after it
// changes the director's function and the staff list. An exception in the loop therefore leaves
// the current staff list as it was, and the employees built so far are released with noi.
void TTransferDateModel::Transfera() {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  const int32_t id = stat.Index();
  data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
  functii.ActualizeazaIndex();
  std::vector<std::unique_ptr<data::TAngajat>> noi;
  // The "Director" change, applied with the new staff.
  std::optional<std::pair<int64_t, int64_t>> director;  // norm, salary

  for (int rand = 1; rand < Randuri(); ++rand) {
    if (Progres) Progres(rand);
    const QString titlu = Celula(rand, 3).toUpper().trimmed();
    const auto it = Posturi().find(titlu);
    // An unknown title is reported with its row number and the row is skipped. The old staff is
    // still replaced at the end, so that person is not in the new list.
    if (it == Posturi().end()) {
      platform::ShowMessage(titlu + QStringLiteral(" [") + QString::number(rand) + QStringLiteral("]"),
                            QStringLiteral("Nu cunosc"));
      continue;
    }
    const TPost& post = it->second;
    const QString nume = Celula(rand, 1);
    auto a = data::TAngajat::Create(id);
    auto& r = *a->Inregistrare();
    r.SetNume1(ToAnsi(nume));
    r.SetImpozitatAici1(true);
    data::TCalculVechime& v = *a->Vechime();

    // Non-teaching staff take the salary of column 10 directly, with no factor or grade to find. A
    // missing work date counts as 0 months, but a salary that is no whole number stops the
    // transfer.
    if (post.Tip == Fel::Nondidactic) {
      Functia(functii, post.Functie);
      v.CorectieTotala = LuniSauZero(Celula(rand, 7));
      v.CorectieInvatamant = 0;
      v.CorectieCatedra = 0;
      a->SetTipIncadrare(data::tiNondidactica);
      auto inc = data::TIncadrareNondidactica::Create(id);
      auto& ir = *inc->Inregistrare();
      ir.SetNumeFunctie1(ToAnsi(post.Functie));
      ir.SetValoareAsociata1(IntregDin(*this, rand, 10));
      ir.SetMetodaCalcul1(data::mcSpecificat);
      ir.SetDimensiuneNorma1(100);
      a->SetFunctiaNondidacticaBaza(std::move(inc));
      noi.push_back(std::move(a));
      continue;
    }

    if (post.Tip == Fel::Director) {
      Functia(functii, post.Functie);
      // Unlike for the other posts, all three dates must be valid here; a missing one stops the
      // transfer and names the cell.
      v.CorectieTotala = LuniDin(*this, rand, 7);
      v.CorectieInvatamant = LuniDin(*this, rand, 8);
      v.CorectieCatedra = LuniDin(*this, rand, 9);
      a->SetTipIncadrare(data::tiDidactica);
      auto inc = data::TIncadrareDidacticaSimpla::Create(id);
      inc->Inregistrare()->SetNumeFunctie1(ToAnsi(post.Functie));
      a->SetFunctiaDidacticaBaza(std::move(inc));
      a->GetFunctiaDidacticaBaza()->SetNormaUnica(int32_t(InHundredths(Celula(rand, 12))));
      // Only remembered here, because it changes the shared "Director" function and not this
      // employee. A salary of 8000 is kept as 1000. With several director rows the last one
      // counts.
      director = std::make_pair(IntregDin(*this, rand, 5), IntregDin(*this, rand, 10) / 8);
      noi.push_back(std::move(a));
      continue;
    }

    // 4.1
    const auto dataInvatamant = Data(Celula(rand, 8));
    // Missing dates count as 0 here, and a missing education date makes the code below estimate
    // that seniority from the group in column 6.
    v.CorectieTotala = LuniSauZero(Celula(rand, 7));
    v.CorectieInvatamant = dataInvatamant ? LuniDeLa(*dataInvatamant) : 0;
    v.CorectieCatedra = LuniSauZero(Celula(rand, 9));
    // 4.2 seniority in education, in months
    int64_t S = 0;
    if (dataInvatamant) {
      S = v.CorectieInvatamant;
    } else {
      // Without the date, the lower end of the seniority group is used, in years: "10-14" is cut
      // to 10 and gives 10 * 12 + 1 = 121 months. An empty group gives 1.
      QString g = Celula(rand, 6);
      const int p = g.indexOf(QRegularExpression(QStringLiteral("[-_]")));
      if (p >= 0) g = g.left(p);
      g = g.trimmed();
      S = (g.isEmpty() || g == kLipsa ? 0 : DinCelula(*this, rand, 6, [&g](const QString&) { return Intreg(g); })) *
              12 +
          1;
    }
    // 4.3 the factor
    data::TFunctie* prima = Functia(functii, post.Functie);
    // Must end up in the unit of the salary table's values, because candidates are chosen by exact
    // equality with it.
    int64_t F = 0;
    if (Celula(rand, 11) != kLipsa) {
      F = FactorDinText(Celula(rand, 11));
    } else {
      if (Celula(rand, 5) == kLipsa)
        throw platform::Exception(QStringLiteral("Nu exista nici coeficientul de ierarhizare, nici norma"));
      if (Celula(rand, 10) == kLipsa)
        throw platform::Exception(QStringLiteral("Nu exista nici coeficientul de ierarhizare, nici salarul"));
      if (Celula(rand, 12) == kLipsa)
        throw platform::Exception(QStringLiteral("Nu exista nici coeficientul de ierarhizare, nici salarul"));
      // Derives the factor from norm, salary and real norm. A norm of 18, a salary of 8000 and a
      // real norm of "18.00" give 18 * 8000 * 100 / (1800 * 8) = 1000. The factor 100 cancels the
      // hundredths of the divisor.
      const int64_t impartitor = InHundredths(Celula(rand, 12)) * 8;
      // A real norm of 0 has to end in an exception, as integer division by zero has no defined
      // result.
      if (impartitor == 0) throw platform::EDivByZero();
      F = IntregDin(*this, rand, 5) * IntregDin(*this, rand, 10) * 100 / impartitor;
      const int64_t calculat = F;
      // Marks that a table value has been taken. F starts equal to the computed value, at distance
      // 0, so without the flag no table value could ever be nearer.
      bool gasit = false;
      for (const TCandidat& c : Tabel(prima))
        if (!gasit || std::llabs(c.Valoare - calculat) < std::llabs(F - calculat)) {
          // Moves to the nearest table value, the first one on a tie, so that the equality test
          // below can find it. With an empty table the computed value stays.
          F = c.Valoare;
          gasit = true;
        }
      platform::ShowMessage(QStringLiteral("Coeficientul de ierarhizare determinat in prima faza este ") +
                                QString::number(calculat) + QStringLiteral(" -> ") + QString::number(F),
                            nume);
    }
    // 4.4 candidates
    QString functie = post.Functie;
    // The table entries that pay exactly F. One value may occur in several bands and levels, and
    // seniority decides between them.
    std::vector<TCandidat> candidati;
    for (const TCandidat& c : Tabel(prima))
      if (c.Valoare == F) candidati.push_back(c);
    // The second function is tried only when the first has no match, and the employee is then
    // given that function's name.
    if (candidati.empty() && !post.Rezerva.isEmpty()) {
      functie = post.Rezerva;
      for (const TCandidat& c : Tabel(Functia(functii, functie)))
        if (c.Valoare == F) candidati.push_back(c);
    }
    // 4.5 the teaching grade
    bool ales = false;
    // The first band that holds S, both ends included, gives the grade.
    for (const TCandidat& c : candidati)
      if (c.DeLa <= S && S <= c.PinaLa) {
        r.SetGradDidactic1(c.Nivel);
        ales = true;
        break;
      }
    if (!ales) {
      platform::ShowMessage(QStringLiteral("Nu am gasit o grupa de studii / virsta corespunzatoare"), nume);
      // With a single candidate the factor leaves no choice, so the seniority is made to fit: a
      // band from 120 sets 121 months.
      if (candidati.size() == 1) {
        const TCandidat& c = candidati.front();
        platform::ShowMessage(QStringLiteral("Fortez trecerea la: ") + TextCandidat(c.DeLa, c.PinaLa, c.Nivel));
        r.SetGradDidactic1(c.Nivel);
        v.CorectieInvatamant = c.DeLa + 1;
      } else if (titlu == QLatin1String("MAISTRU INSTRUCTOR")) {
        // Every candidate is offered, with no stop after a Yes, so a later Yes overwrites an
        // earlier one.
        for (const TCandidat& c : candidati) {
          platform::Question q{QStringLiteral("Aleg ?"),
                               {QStringLiteral("Pt. ") + nume + QStringLiteral(" leg metoda ") +
                                TextCandidat(c.DeLa, c.PinaLa, c.Nivel)},
                               {QStringLiteral("Yes"), QStringLiteral("No")},
                               1};
          if (platform::Ask(q) == 1) {
            r.SetGradDidactic1(c.Nivel);
            v.CorectieInvatamant = c.DeLa + 1;
          }
        }
      } else {
        // Several candidates, or none, with no rule to choose by: the whole transfer ends here,
        // before the staff list is touched.
        throw platform::Exception(QStringLiteral("am nevoie de modificari!"));
      }
    }
    // 4.6
    a->SetTipIncadrare(data::tiDidactica);
    auto inc = data::TIncadrareDidacticaSimpla::Create(id);
    inc->Inregistrare()->SetNumeFunctie1(ToAnsi(functie));
    a->SetFunctiaDidacticaBaza(std::move(inc));
    int32_t norma = 16;
    if (Celula(rand, 12) == kLipsa)
      platform::ShowMessage(QStringLiteral("Am initializat norma didactica la 16!"), nume);
    else
      norma = int32_t(InHundredths(Celula(rand, 12)));
    a->GetFunctiaDidacticaBaza()->SetNormaUnica(norma);
    noi.push_back(std::move(a));
  }

  // The whole listing went through: the new staff replaces the old one.
  if (director) {
    // Done after the loop so that a listing that fails halfway does not alter the shared function.
    // A "Director" that is not a didactic function is left alone.
    auto* d = dynamic_cast<data::TFunctieDidactica*>(Functia(functii, QStringLiteral("Director")));
    if (d) {
      d->SetMetodaNorma(std::make_unique<data::TValoareConstanta>(director->first));
      d->SetMetodaOrePlataCuOra(std::make_unique<data::TValoareConstanta>(72));
      d->SetMetodaSalar(std::make_unique<data::TValoareConstanta>(director->second));
    }
  }
  data::TListaAngajati& angajati = calculation::ListaAngajatiCurenta();
  // Empties the list from its end. Each employee is taken out before a unique_ptr takes hold of
  // it, and that pointer is then handed to the payroll object.
  while (angajati.NumarAngajati() > 0) {
    data::TAngajat* vechi = angajati.GetAngajat(angajati.NumarAngajati() - 1);
    angajati.Scoate(vechi);
    stat.PastreazaAngajatInlocuit(std::unique_ptr<data::TAngajat>(vechi));
  }
  // The new employees enter in the order of the grid's rows, so sorting before the transfer
  // decides the order of the staff.
  for (auto& a : noi) angajati.Add(std::move(a));
}

// Gives employees the bonuses marked in their row, matching names exactly in the ANSI form
// Transfera also uses. Employees who share a name all receive them, and a later row with that name
// replaces what an earlier one set.
void TTransferDateModel::PuneSporuri() {
  // In the order of columns 16 to 22: the entry for column c is found at c - 16.
  static const std::array<QString, 7> sporuri{QStringLiteral("Indemnizaţia de conducere"),
                                              QStringLiteral("Dirigenţie"),
                                              QStringLiteral("Salar de merit"),
                                              QStringLiteral("Gradaţie de merit"),
                                              QStringLiteral("Încordare neuropsihică"),
                                              QStringLiteral("Spor de stabilitate"),
                                              QStringLiteral("Spor de zonă")};
  data::TListaAngajati& angajati = calculation::ListaAngajatiCurenta();
  for (int rand = 1; rand < Randuri(); ++rand) {
    const AnsiString nume = ToAnsi(Celula(rand, 1));
    for (int i = 0; i < angajati.NumarAngajati(); ++i) {
      data::TAngajat* a = angajati.GetAngajat(i);
      if (a->Inregistrare()->GetNume1() != nume) continue;
      std::vector<int> coloane;
      // Collects the columns that hold something other than "0" or the missing mark. Only their
      // presence matters, as the percent itself is not copied. Columns 17 and 20 filled give two
      // bonuses, "Dirigenţie" and "Încordare neuropsihică".
      for (int c = 16; c <= 22; ++c) {
        const QString t = Celula(rand, c);
        if (!t.isEmpty() && t != QLatin1String("0") && t != kLipsa) coloane.push_back(c);
      }
      const int n = int(coloane.size());
      // The employee's kind tells which base function is set. Transfera sets the kind and the
      // matching function together.
      if (a->EsteDidactic()) {
        data::TIncadrareDidacticaSimpla* b = a->GetFunctiaDidacticaBaza();
        // The count is set before the entries 0 to n - 1 are written. A row without bonuses sets
        // it to 0.
        b->SetNumarSporuri(n);
        for (int k = 0; k < n; ++k) {
          b->SetNumeSpor(k, ToAnsi(sporuri[size_t(coloane[size_t(k)] - 16)]));
          b->SetVariantaSpor(k, 0);
        }
      } else {
        data::TIncadrareNondidactica* b = a->GetFunctiaNondidacticaBaza();
        b->SetNumarSporuri(n);
        for (int k = 0; k < n; ++k) {
          b->SetNumeSpor(k, ToAnsi(sporuri[size_t(coloane[size_t(k)] - 16)]));
          b->SetVariantaSpor(k, 0);
        }
      }
    }
  }
}

// Recomputes the seniority from column 9 alone, matching employees by name as PuneSporuri does. A
// row without a valid date leaves the employee's present value, where Transfera would write 0.
void TTransferDateModel::PuneVechimeaLaCatedra() {
  data::TListaAngajati& angajati = calculation::ListaAngajatiCurenta();
  for (int rand = 1; rand < Randuri(); ++rand) {
    const auto d = Data(Celula(rand, 9));
    if (!d) continue;
    const AnsiString nume = ToAnsi(Celula(rand, 1));
    for (int i = 0; i < angajati.NumarAngajati(); ++i) {
      data::TAngajat* a = angajati.GetAngajat(i);
      if (a->Inregistrare()->GetNume1() == nume) a->Vechime()->CorectieCatedra = LuniDeLa(*d);
    }
  }
}

// ------------------------------------------------------------------ window

TTransferDate::TTransferDate(QWidget* Meniu, const QString& CaleListare)
    : QDialog(nullptr), model_(CaleListare), meniu_(Meniu) {
  setObjectName(QStringLiteral("TTransferDate"));
  setWindowTitle(QStringLiteral("Transfer date din alt program in Quendel!"));
  // The window deletes itself on closing, so it must be created with new and its pointer must not
  // be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* l = new QVBoxLayout(this);
  StringGrid1 = new QTableWidget(this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  // Both header views are hidden because the titles are already row 0 of the grid.
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  l->addWidget(StringGrid1, 1);
  auto* b = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("Sort"), this);
  Button2 = new QPushButton(QStringLiteral("Transfer!"), this);
  Button3 = new QPushButton(QStringLiteral("Pune sporuri ..."), this);
  Button4 = new QPushButton(QStringLiteral("Pune vechimea la catedră!"), this);
  int k = 1;
  for (QPushButton* x : {Button1, Button2, Button3, Button4}) {
    x->setObjectName(QStringLiteral("Button%1").arg(k++));
    b->addWidget(x);
  }
  b->addStretch();
  l->addLayout(b);
  // Long commands show the current row number in the window title.
  model_.Progres = [this](int r) { setWindowTitle(QString::number(r)); };
  // Each button goes through Ruleaza, which handles the errors and the redraw for all four.
  connect(Button1, &QPushButton::clicked, this, [this] { Ruleaza([this] { model_.Sorteaza(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { Ruleaza([this] { model_.Transfera(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { Ruleaza([this] { model_.PuneSporuri(); }); });
  connect(Button4, &QPushButton::clicked, this, [this] { Ruleaza([this] { model_.PuneVechimeaLaCatedra(); }); });
  Afiseaza();
  resize(900, 500);
}

// Rebuilds the whole table from the model. Edits made in the cells are not read back, so the next
// redraw drops them.
void TTransferDate::Afiseaza() {
  StringGrid1->clear();
  StringGrid1->setRowCount(model_.Randuri());
  StringGrid1->setColumnCount(model_.Coloane());
  const QFontMetrics fm(StringGrid1->font());
  // The widest text of each column, headings included, measured with two trailing blanks.
  std::vector<int> latimi(size_t(model_.Coloane()), 0);
  for (int r = 0; r < model_.Randuri(); ++r)
    for (int c = 0; c < model_.Coloane(); ++c) {
      const QString t = model_.Celula(r, c);
      StringGrid1->setItem(r, c, new QTableWidgetItem(t));
      latimi[size_t(c)] = std::max(latimi[size_t(c)], fm.horizontalAdvance(t + QStringLiteral("  ")));
    }
  for (int c = 0; c < model_.Coloane(); ++c) StringGrid1->setColumnWidth(c, latimi[size_t(c)] + 8);
}

// Stops exceptions here, since they must not escape into Qt's event handling. The grid is redrawn
// after a failure too, because an interrupted sort may already have moved rows.
void TTransferDate::Ruleaza(const std::function<void()>& Comanda) {
  try {
    Comanda();
  } catch (const platform::Exception& e) {
    platform::ShowMessage(e.Message(), QStringLiteral("Quendel"));
  } catch (const std::exception& e) {
    platform::ShowMessage(QString::fromUtf8(e.what()), QStringLiteral("Quendel"));
  }
  Afiseaza();
}

// Brings the menu window back before closing, when one was given.
void TTransferDate::closeEvent(QCloseEvent* e) {
  if (meniu_) meniu_->show();
  QDialog::closeEvent(e);
}

}  // namespace shell

#include "moc_TransferDate.cpp"
