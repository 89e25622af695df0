/*
 * Turns the chosen employees' statement columns into framed text slips, saves them, and on request
 * prints them or copies them to a diskette. Control runs from the options window, or straight from
 * FluturasiText, to the employee list, whose OK computes the cells, lays out the boxes and writes
 * the file before asking about the printer. Layout is pure text work on code page 437 bytes; only
 * printing translates them to Unicode and looks for slip borders again. The windows are shared
 * state: the slips-per-row number lives in the options field and is read at layout time, and the
 * short names live in Liste between file reads. The short names are therefore rebuilt from the
 * current statement before each use.
 */
#include "month/FluturasiText.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Sporuri.h"
#include "data/ValueStream.h"
#include "foundation/controls/NumarTastat.h"
#include "foundation/controls/QPop.h"
#include "month/FerestreDocument.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "printing/PrinterInfo.h"
#include "printing/SuperStringGrid.h"
#include "shell/Erori.h"

namespace month {

namespace {

// Only a fallback for reading: saves go to the path below, so once that file exists this one is no
// longer consulted.
const QString kNumeScurteCitit = QStringLiteral("C:\\SalarNAS.BIN");
const QString kNumeScurteScris = QStringLiteral("C:\\Temp\\SalarNAS.BIN");

// Code page 437 frame characters.
constexpr char kStangaSus = char(0xC9), kOrizontal = char(0xCD), kDreaptaSus = char(0xBB), kTJos = char(0xCB),
               kTSus = char(0xCA), kVertical = char(0xBA), kTDreapta = char(0xCC), kTStanga = char(0xB9),
               kTJosSimplu = char(0xD1), kTSusSimplu = char(0xCF), kVerticalSimplu = char(0xB3),
               kStangaJos = char(0xC8), kDreaptaJos = char(0xBC);

// Pads but never cuts, so a text longer than n passes through whole and pushes the frame outwards.
// Callers measure the widest text or cut it first.
AnsiString Completeaza(AnsiString s, size_t n) {
  if (s.size() < n) s.append(n - s.size(), ' ');
  return s;
}
AnsiString LaDreapta(const AnsiString& s, size_t n) { return s.size() < n ? AnsiString(n - s.size(), ' ') + s : s; }

}  // namespace

// Replaces one byte by one byte, so the length stays the same and widths measured on the original
// text remain valid. Several of these letters, 0xBA and 0xC2 among them, lie in the range that
// TextFluturasiPentruTiparire reads as frame characters, so a name left as it is would print with
// pieces of frame in it.
AnsiString FaraDiacritice(const AnsiString& Text) {
  AnsiString r = Text;
  for (char& c : r) {
    switch (static_cast<unsigned char>(c)) {
      case 0xAA:
        c = 'S';
        break;
      case 0xBA:
        c = 's';
        break;
      case 0xC2:
      case 0xC3:
        c = 'A';
        break;
      case 0xE2:
      case 0xE3:
        c = 'a';
        break;
      case 0xCE:
        c = 'I';
        break;
      case 0xEE:
        c = 'i';
        break;
      case 0xDE:
        c = 'T';
        break;
      case 0xFE:
        c = 't';
        break;
      default:
        break;
    }
  }
  return r;
}

TNumeScurte CitesteNumeScurte() {
  const QString cale = platform::FileExists(kNumeScurteScris) ? kNumeScurteScris : kNumeScurteCitit;
  TNumeScurte r;
  try {
    QFile f;
    if (!platform::OpenForReading(f, platform::NativePath(cale))) return r;
    data::TReader rd(f);
    // The leading comment is read only to move past it; its text is not checked.
    rd.ReadString();
    const int32_t n = rd.ReadInteger();
    // A negative count means the file is not in the expected form, so everything is dropped, just
    // as after a read error.
    if (n < 0) return {};
    for (int32_t i = 0; i < n; ++i) r.Nume.push_back(rd.ReadString());
    const int32_t m = rd.ReadInteger();
    if (m < 0) return {};
    for (int32_t i = 0; i < m; ++i) r.Scurte.push_back(rd.ReadString());
  } catch (const std::exception&) {
    // Names already read are thrown away too, so the caller gets either a complete file or empty
    // lists.
    return {};
  }
  // The lists are parallel: extra names or short names are not kept.
  const size_t k = std::min(r.Nume.size(), r.Scurte.size());
  r.Nume.resize(k);
  r.Scurte.resize(k);
  return r;
}

// Writes the fields in exactly the order CitesteNumeScurte reads them: comment, count, names,
// count, short names. All of it is built in memory first, so an error while building leaves the
// file on disk untouched.
void ScrieNumeScurte(const TNumeScurte& N) {
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  {
    // The inner block ends the writer's life, after its flush, before b.data() is taken for the
    // file.
    data::TWriter w(b);
    w.WriteString(kComentariuNumeScurte);
    w.WriteInteger(int32_t(N.Nume.size()));
    for (const AnsiString& s : N.Nume) w.WriteString(s);
    w.WriteInteger(int32_t(N.Scurte.size()));
    for (const AnsiString& s : N.Scurte) w.WriteString(s);
    w.FlushBuffer();
  }
  platform::WriteFileAtomically(kNumeScurteScris, b.data());
}

AnsiString TextProcent(int64_t Procent) {
  const int64_t intreg = Procent / 10000, fractie = std::llabs(Procent % 10000);
  if (fractie == 0) return std::to_string(intreg);
  char buf[8];
  // The zero padding keeps the place value: 10500 gives 1 and 500, written "0500", then trimmed to
  // "05", so the result is "1,05" and not "1,5". At most four digits and the end mark fit the
  // buffer.
  std::snprintf(buf, sizeof buf, "%04lld", static_cast<long long>(fractie));
  AnsiString f = buf;
  while (!f.empty() && f.back() == '0') f.pop_back();
  return std::to_string(intreg) + "," + f;
}

std::vector<AnsiString> LiniiFluturasiText(const std::vector<AnsiString>& Scurte,
                                           const std::vector<TFluturasText>& Fluturasi, int PeRand) {
  const size_t C = Scurte.size();
  // An odd column goes to the left half: 5 columns give 3 rows on the left and 2 on the right.
  const size_t H1 = (C + 1) / 2, H2 = C - H1;
  size_t SL = 0, SR = 0, VL = 0, VR = 0;
  // Widths are the maximum over all slips, not per slip, so every box comes out with the same
  // columns and boxes can be joined line by line.
  for (size_t k = 0; k < C; ++k) (k < H1 ? SL : SR) = std::max(k < H1 ? SL : SR, Scurte[k].size());
  for (const TFluturasText& f : Fluturasi)
    for (size_t k = 0; k < C && k < f.Celule.size(); ++k)
      (k < H1 ? VL : VR) = std::max(k < H1 ? VL : VR, f.Celule[k].size());
  // The 7 is what a row holds besides its texts: three vertical bars, two colons and two blanks.
  // With SL 6, VL 5, SR 4 and VR 3 the box is 25 wide.
  const size_t W = SL + SR + VL + VR + 7;
  // Index of the thin bar between the halves: left bar, label, colon, blank and value come before
  // it, so 6 + 5 + 3 = 14 in the same example.
  const size_t mijloc = SL + VL + 3;
  auto eticheta = [&](size_t k, size_t latime) { return Completeaza(FaraDiacritice(Scurte[k]) + ":", latime + 1); };
  // A slip with fewer cells than there are short names gets blanks, which keeps the row count
  // equal in all boxes.
  auto celula = [](const TFluturasText& f, size_t k) { return k < f.Celule.size() ? f.Celule[k] : AnsiString(); };

  std::vector<std::vector<AnsiString>> cutii;
  for (const TFluturasText& f : Fluturasi) {
    const size_t N = f.Numar.size();
    // Room for the name once three frame characters and the number box are taken off: W 25 and "
    // 12 " leave 18. The test keeps the unsigned subtraction from wrapping when the number alone
    // is wider than the box.
    const size_t stanga = W >= 3 + N ? W - 3 - N : 0;
    std::vector<AnsiString> l;
    AnsiString sus =
        AnsiString(1, kStangaSus) + AnsiString(stanga, kOrizontal) + kTJos + AnsiString(N, kOrizontal) + kDreaptaSus;
    l.push_back(sus);
    // The name is cut to its field, otherwise a long one would shift the number box and the right
    // border.
    AnsiString nume = f.Nume.substr(0, stanga);
    l.push_back(AnsiString(1, kVertical) + Completeaza(nume, stanga) + kVertical + f.Numar + kVertical);
    // The separator starts as a copy of the top line. Its ends become side junctions, the number
    // box is closed from below, and the thin bar begins. If both junctions fall on the same
    // position, the thin bar's wins because it is set last.
    AnsiString sep = sus;
    sep.front() = kTDreapta;
    sep.back() = kTStanga;
    sep[1 + stanga] = kTSus;
    if (mijloc < sep.size()) sep[mijloc] = kTJosSimplu;
    l.push_back(sep);
    for (size_t k = 0; k < H1; ++k) {
      AnsiString r = AnsiString(1, kVertical) + eticheta(k, SL) + ' ' + LaDreapta(celula(f, k), VL) + kVerticalSimplu;
      // With an odd number of columns the last row has no right half; it is filled with blanks up
      // to the right border.
      if (k < H2)
        r += eticheta(H1 + k, SR) + ' ' + LaDreapta(celula(f, H1 + k), VR);
      else
        r = Completeaza(r, W - 1);
      l.push_back(r + kVertical);
    }
    AnsiString jos = AnsiString(1, kStangaJos) + AnsiString(W - 2, kOrizontal) + kDreaptaJos;
    if (mijloc < jos.size()) jos[mijloc] = kTSusSimplu;
    l.push_back(jos);
    cutii.push_back(std::move(l));
  }

  std::vector<AnsiString> r;
  size_t i = 0;
  // Only full groups are joined side by side; the rest follow one under another. Five slips at
  // PeRand 2 give two joined pairs and a single slip. A PeRand of 1, 0 or less skips the joining
  // altogether.
  if (PeRand > 1)
    for (; i + size_t(PeRand) <= cutii.size(); i += size_t(PeRand))
      for (size_t linie = 0; linie < H1 + 4; ++linie) {
        AnsiString s;
        for (size_t j = i; j < i + size_t(PeRand); ++j) s += cutii[j][linie];
        r.push_back(s);
      }
  for (; i < cutii.size(); ++i) r.insert(r.end(), cutii[i].begin(), cutii[i].end());
  return r;
}

AnsiString CelulaProcent(const AnsiString& Procent, const AnsiString& Valoare) {
  return Procent.empty() ? Valoare : Procent + "% " + Valoare;
}

// Finds the bonus by name in the employee's base position, takes the variant chosen there, and
// lets that variant's calculation method decide the text.
AnsiString ProcentulSporului(calculation::TImageColection& Stat, data::TAngajat& a, int32_t IndexSpor) {
  const data::TSpor* spor = Stat.ListaSporuri()->GetSpor(IndexSpor);
  const AnsiString& nume = spor->Inregistrare()->GetNumeSpor1();
  int32_t varianta = -1;
  // Generic because the two kinds of position are different types. No position, or none with this
  // bonus, leaves varianta at -1 and so gives an empty percent. The first entry of the name
  // decides.
  auto cauta = [&](const auto* inc) {
    if (!inc) return;
    for (int32_t k = 0; k < inc->NumarSporuri(); ++k)
      if (inc->GetNumeSpor(k) == nume) {
        varianta = inc->GetVariantaSpor(k);
        return;
      }
  };
  if (a.EsteDidactic())
    cauta(a.GetFunctiaDidacticaBaza());
  else
    cauta(a.GetFunctiaNondidacticaBaza());
  if (varianta < 0) return {};
  // The position stores only an index, which can point past the variants now configured. It is
  // checked before the vector is accessed, and the message tells the user which employee to
  // correct.
  if (varianta >= int32_t(spor->Variante.size()))
    throw platform::EListError(QString::fromUtf8("Sporul „%1” nu are varianta %2 (are %3 variante): alegeţi din nou "
                                                 "varianta sporului în fişa angajatului %4.")
                                   .arg(platform::FromAnsi(nume))
                                   .arg(varianta + 1)
                                   .arg(spor->Variante.size())
                                   .arg(platform::FromAnsi(a.Inregistrare()->GetNume1())));
  const data::TMetodaCalculSpor* m = spor->Variante[size_t(varianta)].get();
  if (dynamic_cast<const data::TMetodaCalculSporValoareSimpla*>(m)) return "?";
  if (auto* p = dynamic_cast<const data::TMetodaCalculSporProcent*>(m))
    return TextProcent(p->InregistrareProcent()->GetProcent1());
  if (auto* l = dynamic_cast<const data::TMetodaCalculSporProcentLista*>(m)) {
    const int32_t vechime = a.VechimeSporuri();
    int32_t procent = 0;
    // Both ends of a band are inclusive and the loop does not stop at a match, so the last
    // matching band wins. With bands 0 to 5 and 5 to 10, a seniority of 5 takes the second. No
    // match gives "0".
    for (int32_t r = 0; r < l->NumarRinduri(); ++r)
      if (l->GetDeLa(r) <= vechime && vechime <= l->GetPinaLa(r)) procent = l->GetProcent(r);
    return TextProcent(procent);
  }
  throw platform::Exception(QStringLiteral("Nu cunosc metoda"));
}

// ---- TForm12

TForm12::TForm12(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Form12"));
  setWindowTitle(QStringLiteral("Denumirile rubricilor pentru fluturasii mod text"));
  auto* v = new QVBoxLayout(this);
  Grid = new QTableWidget(this);
  Grid->setObjectName(QStringLiteral("StringGrid1"));
  Grid->setColumnCount(3);
  Grid->setHorizontalHeaderLabels(
      {QStringLiteral("Nr."), QStringLiteral("Denumire coloana"), QStringLiteral("Denumire scurta")});
  Grid->verticalHeader()->hide();
  v->addWidget(Grid, 1);
  ButonOK = new QPushButton(QStringLiteral("OK"), this);
  ButonOK->setObjectName(QStringLiteral("BitBtn1"));
  v->addWidget(ButonOK, 0, Qt::AlignRight);
  // A failed save is shown but the window still closes; the names stay in Liste for this session.
  connect(ButonOK, &QPushButton::clicked, this, [this] {
    Preia();
    try {
      ScrieNumeScurte(Liste);
    } catch (const std::exception& e) {
      shell::ArataExceptia(e);
    }
    accept();
  });
  resize(640, 600);
}

TForm12::~TForm12() {
  // The grid is a child widget, deleted only after this body, so its cells can still be read here.
  // No exception may leave a destructor.
  try {
    Preia();
    ScrieNumeScurte(Liste);
  } catch (const std::exception&) {
    // The program is ending; the names of this session are lost.
  }
}

void TForm12::Incarca() {
  // Takes over what was typed before the rows are rebuilt, otherwise those edits would be lost.
  // The file is read only while Liste is empty, so it does not overwrite the session's names
  // later.
  Preia();
  if (Liste.Nume.empty()) Liste = CitesteNumeScurte();
  // Without a current statement the grid stays empty, and so does the answer of NumeScurteColoane.
  Grid->setRowCount(0);
  calculation::TImageColection* stat = calculation::StatCurent();
  if (!stat) return;
  const calculation::TLinieDeCalcul& linie = stat->LiniaDeCalcul;
  Grid->setRowCount(linie.Count());
  for (int j = 0; j < linie.Count(); ++j) {
    const AnsiString nume = linie.Coloana(j).NumeColoana;
    AnsiString scurt;
    const auto it = std::find(Liste.Nume.begin(), Liste.Nume.end(), nume);
    if (it != Liste.Nume.end()) {
      scurt = Liste.Scurte[size_t(it - Liste.Nume.begin())];
    } else {
      scurt = nume;
      // Both lists grow together, because a name and its short name are matched by index. Names of
      // columns absent from this statement stay in the lists and are saved again.
      Liste.Nume.push_back(nume);
      Liste.Scurte.push_back(nume);
    }
    auto* nr = new QTableWidgetItem(QString::number(j + 1));
    nr->setFlags(nr->flags() & ~Qt::ItemIsEditable);
    auto* n = new QTableWidgetItem(platform::FromAnsi(nume));
    // Preia uses this text as the key into Liste, so it must not be edited.
    n->setFlags(n->flags() & ~Qt::ItemIsEditable);
    Grid->setItem(j, 0, nr);
    Grid->setItem(j, 1, n);
    // The short name is the one text typed here: marked as every editable cell.
    auto* s = new QTableWidgetItem(platform::FromAnsi(scurt));
    s->setBackground(printing::CuloareEditabila());
    Grid->setItem(j, 2, s);
  }
  // Each column as wide as its widest cell framed by "ww" on both sides.
  const QFontMetrics fm(Grid->font());
  for (int c = 0; c < 3; ++c) {
    int w = fm.horizontalAdvance(QStringLiteral("ww") + Grid->horizontalHeaderItem(c)->text() + QStringLiteral("ww"));
    for (int r = 0; r < Grid->rowCount(); ++r)
      w = std::max(w, fm.horizontalAdvance(QStringLiteral("ww") + Grid->item(r, c)->text() + QStringLiteral("ww")));
    Grid->setColumnWidth(c, w);
  }
}

void TForm12::Preia() {
  for (int r = 0; r < Grid->rowCount(); ++r) {
    // Rows may exist before their items are set; such rows have nothing to take over.
    if (!Grid->item(r, 1) || !Grid->item(r, 2)) continue;
    const AnsiString nume = platform::ToAnsi(Grid->item(r, 1)->text());
    const auto it = std::find(Liste.Nume.begin(), Liste.Nume.end(), nume);
    if (it != Liste.Nume.end())
      Liste.Scurte[size_t(it - Liste.Nume.begin())] = platform::ToAnsi(Grid->item(r, 2)->text());
  }
}

std::vector<AnsiString> TForm12::NumeScurteColoane() {
  // Rebuilding first gives exactly one entry per current column, in order; the layout pairs entry
  // k with cell k of a slip.
  Incarca();
  std::vector<AnsiString> r;
  for (int j = 0; j < Grid->rowCount(); ++j) r.push_back(platform::ToAnsi(Grid->item(j, 2)->text()));
  return r;
}

// ---- TForm15

TForm15::TForm15(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Form15"));
  setWindowTitle(QStringLiteral("Avans ...."));
  auto* v = new QVBoxLayout(this);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  v->addWidget(Label1);
  v->addWidget(Gauge1);
  resize(520, 90);
}

// ---- TForm14

TForm14::TForm14(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Form14"));
  setWindowTitle(QStringLiteral("Selectie angajati"));
  auto* v = new QVBoxLayout(this);
  Lista = new QListWidget(this);
  Lista->setObjectName(QStringLiteral("CheckListBox1"));
  v->addWidget(Lista, 1);
  auto* h = new QHBoxLayout;
  ButonSelecteazaTot = ButonInRand(this, h, "Button1", "Selecteaza tot");
  ButonInverseaza = ButonInRand(this, h, "Button2", "Inverseaza selectia");
  ButonOK = ButonInRand(this, h, "BitBtn1", "OK");
  ButonRenunt = ButonInRand(this, h, "BitBtn2", "Renunt");
  v->addLayout(h);
  connect(ButonSelecteazaTot, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < Lista->count(); ++i) Lista->item(i)->setCheckState(Qt::Checked);
  });
  connect(ButonInverseaza, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < Lista->count(); ++i)
      Lista->item(i)->setCheckState(Lista->item(i)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
  connect(ButonOK, &QPushButton::clicked, this, &TForm14::Ok);
  connect(ButonRenunt, &QPushButton::clicked, this, [this] { done(2); });
  resize(480, 520);
}

int TForm14::ShowModal() {
  Lista->clear();
  if (calculation::TImageColection* stat = calculation::StatCurent()) {
    data::TListaAngajati& l = stat->ListaAngajati();
    for (int i = 0; i < l.NumarAngajati(); ++i) {
      // Row i of the list stands for employee i of the statement; ScrieFluturasii relies on this,
      // so the list must be neither sorted nor filtered.
      auto* it = new QListWidgetItem(platform::FromAnsi(l.GetAngajat(i)->Inregistrare()->GetNume1()), Lista);
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      it->setCheckState(Qt::Unchecked);
    }
  }
  if (AnuntaFaraEcran(this)) {
    for (int i = 0; i < Lista->count(); ++i) Lista->item(i)->setCheckState(Qt::Checked);
    // Ok runs directly in place of the button; its done(1) sets the result returned here.
    Ok();
    return result();
  }
  return exec();
}

// Closes with 1 even after an error, which has been shown by then, so a 1 does not prove that the
// slips were written.
void TForm14::Ok() {
  try {
    ScrieFluturasii();
  } catch (const std::exception& e) {
    shell::ArataExceptia(e);
  }
  done(1);
}

std::vector<AnsiString> TForm14::ScrieFluturasii() {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  data::TListaAngajati& l = stat.ListaAngajati();
  const std::vector<AnsiString> scurte = Form12().NumeScurteColoane();
  std::vector<int> alesi;
  // Both bounds are checked because the list was filled earlier and the statement may hold a
  // different number of employees now.
  for (int i = 0; i < Lista->count() && i < l.NumarAngajati(); ++i)
    if (Lista->item(i)->checkState() == Qt::Checked) alesi.push_back(i);

  TForm15& progres = Form15();
  progres.Gauge1->setRange(0, int(alesi.size()));
  progres.Gauge1->setValue(0);
  if (!platform::IsHeadless()) progres.show();
  std::vector<TFluturasText> fluturasi;
  const calculation::TLinieDeCalcul& linie = stat.LiniaDeCalcul;
  try {
    calculation::TContext X;
    int numar = 0;
    for (int i : alesi) {
      data::TAngajat* a = l.GetAngajat(i);
      // One context serves all employees, so it must be set to the current one before any column
      // is evaluated.
      calculation::PregatesteContextul(X, a);
      TFluturasText f;
      for (int j = 0; j < linie.Count(); ++j) {
        AnsiString celula;
        try {
          calculation::TVariabila* v = linie.Coloana(j).GetVariabila();
          celula = calculation::ValoareInText(v->GetTipVariabila(&X), v->GetValoare(&X));
        } catch (const std::exception&) {
          // A failing cell stays empty; the slip goes on.
        }
        const int32_t spor = stat.SporulColoanei(j);
        // This part lies outside the inner try: an error from ProcentulSporului ends the loop, and
        // only the slips finished before it are written.
        if (spor >= 0) {
          const auto* s = stat.ListaSporuri()->GetSpor(spor)->Inregistrare();
          if (s->GetCategorieSpor1() == data::csNormal && s->GetVreauProcentInStatulDePlata1())
            celula = CelulaProcent(ProcentulSporului(stat, *a, spor), celula);
        }
        f.Celule.push_back(celula);
      }
      f.Nume = FaraDiacritice(a->Inregistrare()->GetNume1());
      // The position in the whole list, not among the ticked ones: index 11 gives " 12 " even when
      // it is the only one chosen. The blanks count in the width of the number box.
      f.Numar = " " + std::to_string(i + 1) + " ";
      fluturasi.push_back(std::move(f));
      ++numar;
      progres.Label1->setText(QStringLiteral("Am ajuns la angajatul numarul %1 (%2). Numar total: %3")
                                  .arg(numar)
                                  .arg(platform::FromAnsi(a->Inregistrare()->GetNume1()))
                                  .arg(alesi.size()) +
                              QString(34, QLatin1Char(' ')));
      progres.Gauge1->setValue(numar);
    }
  } catch (const std::exception& e) {
    // What was computed is still written.
    shell::ArataExceptia(e);
  }
  // Placed after the catch so that the progress window disappears on both paths.
  progres.hide();

  const std::vector<AnsiString> linii = LiniiFluturasiText(scurte, fluturasi, Form13().PeRand());
  QByteArray text;
  for (const AnsiString& s : linii) text += QByteArray(s.data(), qsizetype(s.size())) + "\r\n";
  // Written before the question, so the file exists whatever the answer. The bytes go out
  // unconverted, in code page 437 for the frames.
  platform::WriteFileAtomically(QStringLiteral("C:\\FLUTURASI QUENDEL.TXT"), text);
  // The answer is the button's position counted from 1; 2 needs no action.
  const int raspuns =
      foundation::Intreaba({QStringLiteral("Doriti sa listati la imprimanta?")},
                           {QStringLiteral("Da"), QStringLiteral("Nu"), QStringLiteral("Nu. Salvez pe discheta")},
                           QStringLiteral("Quendel"), this);
  // The parallel port's raw text has no counterpart here: the same lines go
  // to the printer (a PDF without one), which says where they went.
  if (raspuns == 1) TiparesteFluturasiiText(linii);
  if (raspuns == 3) {
    platform::WriteFileAtomically(QStringLiteral("A:\\fluturasi.txt"), text);
    platform::ShowMessage(QStringLiteral("Fluturasii au fost salvati pe discheta, in fisierul A:\\fluturasi.txt."),
                          QStringLiteral("Quendel"));
  }
  return linii;
}

QString TextFluturasiPentruTiparire(const AnsiString& Linie) {
  // The slips' frames are the DOS printers' box characters (0xB0 to 0xDF of
  // code page 437); every other byte is the program's own code page.
  static const char16_t kCadre[] =
      u"\u2591\u2592\u2593\u2502\u2524\u2561\u2562\u2556\u2555\u2563\u2551\u2557\u255D\u255C\u255B\u2510"
      u"\u2514\u2534\u252C\u251C\u2500\u253C\u255E\u255F\u255A\u2554\u2569\u2566\u2560\u2550\u256C\u2567"
      u"\u2568\u2564\u2565\u2559\u2558\u2552\u2553\u256B\u256A\u2518\u250C\u2588\u2584\u258C\u2590\u2580";
  QString r;
  r.reserve(qsizetype(Linie.size()));
  for (const char c : Linie) {
    const auto b = static_cast<unsigned char>(c);
    // The table starts at 0xB0, so the top left corner 0xC9 is entry 25, U+2554.
    // TiparesteFluturasiiText looks for that character to find where a slip begins.
    if (b >= 0xB0 && b <= 0xDF)
      r += QChar(kCadre[b - 0xB0]);
    else
      r += platform::FromAnsi(AnsiString(1, c));
  }
  return r;
}

void TiparesteFluturasiiText(const std::vector<AnsiString>& Linii) {
  if (Linii.empty()) return;
  printing::PrinterInfo info(78);  // landscape A4
  std::unique_ptr<printing::TDeviceContext> dc = info.CreateA4DC(0);
  dc->StartDoc(QStringLiteral("Fluturasi"), AnsiString());
  try {
    std::vector<QString> text;
    for (const AnsiString& l : Linii) text.push_back(TextFluturasiPentruTiparire(l));
    // The face, measured once on the first page's device: the size that
    // makes the widest line as wide as the page, unless the tallest slip
    // would then not fit the page's height.
    size_t slipMaxim = 1;
    // A slip's height is the distance between two lines that start with a top left corner. The
    // extra turn at i == text.size() closes the last slip: 24 lines with corners at 0 and 12 give
    // 12.
    for (size_t i = 0, inceput = 0; i <= text.size(); ++i)
      if (i == text.size() || (i > inceput && text[i].startsWith(QChar(0x2554)))) {
        slipMaxim = std::max(slipMaxim, i - inceput);
        inceput = i;
      }
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    int rand = 0;
    double ascent = 0;
    // Zero means not measured yet; measuring needs the painter's device, which is asked for only
    // once the first page has started.
    size_t incap = 0;
    for (size_t i = 0; i < text.size();) {
      dc->StartPage();
      QPainter* p = dc->Painter();
      if (!p) throw platform::Exception(QStringLiteral("Imprimanta nu poate tipari fluturasii."));
      if (incap == 0) {
        // The widest line as the device lays it out: the frames' letters may
        // come from another face than the digits, with other advances, and
        // the advances do not grow exactly with the size.
        const auto celMaiLat = [&] {
          const QFontMetricsF m(f, p->device());
          double w = 0;
          for (const QString& t : text) w = std::max(w, m.horizontalAdvance(t));
          return w;
        };
        f.setPointSizeF(10);
        const QFontMetricsF m10(f, p->device());
        // Measured at 10 points and scaled: a page 3000 wide and a widest line of 2000 give 15
        // points. The height limit uses 9.8 in place of 10 to keep a small reserve.
        const double dupaLatime = 10.0 * info.HorzRes / std::max(1.0, celMaiLat());
        const double dupaInaltime = 9.8 * info.VertRes / (m10.lineSpacing() * double(slipMaxim));
        double marime = std::min(dupaLatime, dupaInaltime);
        f.setPointSizeF(marime);
        // The scaled size can still come out too wide, so it is reduced by the measured excess and
        // a further 0.2 percent until it fits, in at most 50 tries.
        for (int k = 0; k < 50; ++k) {
          const double w = celMaiLat();
          if (w <= info.HorzRes) break;
          marime *= 0.998 * info.HorzRes / w;
          f.setPointSizeF(marime);
        }
        const QFontMetricsF m(f, p->device());
        // At least one pixel per line and one line per page, so the division below is valid and
        // the page loop always advances.
        rand = std::max(1, int(m.lineSpacing()));
        ascent = m.ascent();
        incap = std::max<size_t>(1, size_t(info.VertRes / rand));
      }
      p->setFont(f);
      // A page ends before the top border of a slip that would not fit whole.
      size_t sfarsit = std::min(text.size(), i + incap);
      if (sfarsit < text.size())
        for (size_t k = sfarsit; k > i + 1; --k)
          if (text[k].startsWith(QChar(0x2554))) {
            sfarsit = k;
            break;
          }
      // drawText takes the baseline, hence the ascent added to the top of the line.
      for (int sus = 0; i < sfarsit; ++i, sus += rand) p->drawText(QPointF(0, sus + ascent), text[i]);
      dc->EndPage();
    }
  } catch (...) {
    // The document is closed on failure as well, then the error goes on to the caller.
    dc->EndDoc();
    throw;
  }
  dc->EndDoc();
}

// ---- TForm13

TForm13::TForm13(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Form13"));
  setWindowTitle(QStringLiteral("Fluturasi mod TEXT"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("Numarul fluturasilor pe pagina"), this));
  Edit1 = new QLineEdit(QStringLiteral("2"), this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setValidator(new foundation::TValidatorNumeric(Edit1, 0, false));
  v->addWidget(Edit1);
  ButonDenumiri = ButonInRand(this, v, "Button1", "Stabileste denumirile coloanelor");
  ButonListeaza = ButonInRand(this, v, "Button2", "Listeaza fluturasii");
  ButonExit = ButonInRand(this, v, "Button3", "Exit");
  connect(ButonDenumiri, &QPushButton::clicked, this, [] { ArataDenumirileColoanelor(); });
  connect(ButonListeaza, &QPushButton::clicked, this, &TForm13::Listeaza);
  connect(ButonExit, &QPushButton::clicked, this, &QDialog::reject);
  resize(340, 170);
}

// Empty or unreadable text gives 0, which the layout treats as one slip under another.
int TForm13::PeRand() const { return Edit1->text().trimmed().toInt(); }

void ArataDenumirileColoanelor() {
  TForm12& f = Form12();
  // Refilled before each showing, since the statement's columns may have changed since the last
  // one.
  f.Incarca();
  ArataModal(&f);
}

void ArataOptiunileFluturasilorText() { ArataModal(&Form13()); }

void TForm13::Listeaza() {
  QString t = Edit1->text().trimmed();
  if (t.isEmpty()) t = QStringLiteral("0");
  bool ok = false;
  const int n = t.toInt(&ok);
  if (!ok) {
    platform::ShowMessage(
        QStringLiteral("Valoarea „%1” din câmpul „Numărul fluturaşilor pe pagină” nu este un număr întreg.")
            .arg(Edit1->text()));
    return;
  }
  // The cleaned number goes back into the field because ScrieFluturasii reads it from there
  // through PeRand: an empty field becomes "0", "007" becomes "7".
  Edit1->setText(QString::number(n));
  Form14().ShowModal();
}

// ---- kept windows

namespace {
// QPointer turns null when its window is deleted, so the functions below make a new one instead of
// returning a dangling reference.
QPointer<TForm12> g12;
QPointer<TForm13> g13;
QPointer<TForm14> g14;
QPointer<TForm15> g15;
}  // namespace

TForm12& Form12() {
  if (!g12) {
    g12 = new TForm12;
    // The short names reach their file when the program ends.
    if (QCoreApplication* app = QCoreApplication::instance())
      QObject::connect(app, &QCoreApplication::aboutToQuit, g12.data(), [] { ElibereazaFerestreleFluturasilor(); });
  }
  return *g12;
}
TForm13& Form13() {
  if (!g13) g13 = new TForm13;
  return *g13;
}
TForm14& Form14() {
  if (!g14) g14 = new TForm14;
  return *g14;
}
TForm15& Form15() {
  if (!g15) g15 = new TForm15;
  return *g15;
}

// Can be called repeatedly: the pointers are null after the first call, and deleting null does
// nothing. Deleting g12 is what saves the short names.
void ElibereazaFerestreleFluturasilor() {
  delete g14.data();
  delete g13.data();
  delete g15.data();
  delete g12.data();
}

void FluturasiText(int Varianta) {
  // The options window is not shown here; its field only carries the number to ScrieFluturasii, so
  // it must be set before the selection opens.
  Form13().Edit1->setText(QString::number(Varianta));
  Form14().ShowModal();
}

}  // namespace month

#include "moc_FluturasiText.cpp"
