/*
 * Prints pay slips, four or six to a page, for the employees ticked in a selection dialog.
 * TiparesteFluturasi drives it: it takes the chosen list rows, builds group labels for the whole
 * staff, computes the page's rectangles, then for each page evaluates an employee and draws the
 * slip straight away. The list row, the index in the employee list and the index given to the slip
 * builder are the same number, so the dialog must be filled in employee order. The layout rules
 * are free functions working on plain values, apart from the printer and the dialog.
 */
#include "month/Fluturasi.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/GrupeFunctii.h"
#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "month/FerestreDocument.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "printing/PrinterInfo.h"

namespace month {

// ---- TForm23

TForm23::TForm23(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Form23"));
  setWindowTitle(QStringLiteral("Quendel"));
  auto* v = new QVBoxLayout(this);
  Lista = new QListWidget(this);
  Lista->setObjectName(QStringLiteral("Lista"));
  v->addWidget(Lista);
  auto* h = new QHBoxLayout;
  Button1 = ButonInRand(this, h, "Button1", "Selecteaza toti angajatii");
  Button2 = ButonInRand(this, h, "Button2", "Inverseaza selectia");
  BitBtn1 = ButonInRand(this, h, "BitBtn1", "OK !");
  BitBtn2 = ButonInRand(this, h, "BitBtn2", "Renunt");
  v->addLayout(h);
  connect(Button1, &QPushButton::clicked, this, &TForm23::SelecteazaToti);
  connect(Button2, &QPushButton::clicked, this, &TForm23::InverseazaSelectia);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
  resize(520, 460);
}

void TForm23::Adauga(const QString& Nume) {
  // Giving Lista as parent appends the item, which keeps rows in the order of the calls.
  auto* i = new QListWidgetItem(Nume, Lista);
  i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
  i->setCheckState(Qt::Unchecked);
}

bool TForm23::Bifat(int Index) const { return Lista->item(Index)->checkState() == Qt::Checked; }

void TForm23::Bifeaza(int Index, bool b) { Lista->item(Index)->setCheckState(b ? Qt::Checked : Qt::Unchecked); }

void TForm23::SelecteazaToti() {
  for (int i = 0; i < Lista->count(); ++i) Bifeaza(i, true);
}

void TForm23::InverseazaSelectia() {
  for (int i = 0; i < Lista->count(); ++i) Bifeaza(i, !Bifat(i));
}

int TForm23::ShowModal() {
  if (AnuntaFaraEcran(this)) {
    // With nobody to tick, a run without a screen prints everyone.
    SelecteazaToti();
    return 1;
  }
  return exec();
}

// ---- rules

AnsiString CaptieFluturas(const AnsiString& NumeColoana) {
  // Header parts are split at "|", trimmed and joined by blanks; empty parts and repeats are
  // dropped. Repeats are compared in upper case and the first spelling stays: "Spor|vechime|SPOR"
  // becomes "Spor vechime".
  const QString nume = platform::FromAnsi(NumeColoana);
  QStringList parti;
  std::set<QString> vazute;
  for (const QString& p : nume.split(QLatin1Char('|'))) {
    const QString t = p.trimmed();
    if (t.isEmpty() || !vazute.insert(t.toUpper()).second) continue;
    parti << t;
  }
  return platform::ToAnsi(parti.join(QLatin1Char(' ')));
}

bool SporVechimeFaraValoare(int32_t Grupa, int64_t Valoare) {
  return Valoare == 0 && (Grupa == kGrupaProcentVechime || Grupa == kGrupaSporVechime);
}

// Rectangles come row by row, left before right, and AsezareFluturasi refers to them by this
// position. A count other than 6 gets the four-slip layout. Wf and Hf are the page size, u and p
// the gaps: with 1000 by 1500, u 20, p 10 and six slips, the first runs from (0,0) to (490,480)
// and the second starts at x 510. QRect made from two points includes both corners.
std::vector<QRect> DreptunghiuriFluturasi(int PePagina, int Wf, int Hf, int u, int p) {
  const int W = Wf / 2;
  auto r = [](int l, int t, int rr, int b) { return QRect(QPoint(l, t), QPoint(rr, b)); };
  if (PePagina == 6) {
    const int H = Hf / 3;
    return {r(0, 0, W - p, H - u),
            r(W + p, 0, Wf, H - p),
            r(0, H + u / 2, W - p, 2 * H - u / 2),
            r(W + p, H + u / 2, Wf, 2 * H - u / 2),
            r(0, 2 * H, W - p, 3 * H - u),
            r(W + p, 2 * H, Wf, 3 * H - u)};
  }
  const int H = Hf / 2;
  return {r(0, 0, W - p, H - u), r(W + p, 0, Wf, H - p), r(0, H + u, W - p, 2 * H), r(W + p, H + u, Wf, 2 * H)};
}

// Each pair is a position among the chosen employees and a rectangle on the page. Full pages go in
// order, but the last, partial page is filled from the end backwards: 6 chosen at 4 a page give 0
// to 3 on the first page, then 5 in rectangle 0 and 4 in rectangle 1. n must be above zero, being
// both step and divisor.
TAsezare AsezareFluturasi(int Alesi, int n) {
  TAsezare r;
  int k = 0;
  for (; k * n + n <= Alesi; ++k) {
    std::vector<std::pair<int, int>> pagina;
    for (int j = 0; j < n; ++j) pagina.push_back({k * n + j, j});
    r.push_back(std::move(pagina));
  }
  const int rest = Alesi % n;
  if (rest != 0) {
    std::vector<std::pair<int, int>> pagina;
    for (int j = 0; j < rest; ++j) pagina.push_back({Alesi - 1 - j, j});
    r.push_back(std::move(pagina));
  }
  return r;
}

// Numbers the employees within each group in list order, so the third of a group gets the group's
// name and " #3". The key is the upper-case name, and lookups must fold it the same way. For equal
// names emplace keeps the first label, while the count still moves on. A group of -1 matches no
// pass and gets no label.
std::map<QString, AnsiString> EticheteGrupe(const std::vector<TAngajatGrupa>& Angajati) {
  std::map<QString, AnsiString> r;
  for (int32_t g = 0; g <= calculation::NumarGrupe(); ++g) {
    int n = 0;
    for (const TAngajatGrupa& a : Angajati) {
      if (a.Grupa != g) continue;
      ++n;
      char buf[32];
      std::snprintf(buf, sizeof buf, " #%d", n);
      r.emplace(platform::FromAnsi(a.Nume).toUpper(), calculation::NumeGrupaInStatulCurent(g) + buf);
    }
  }
  return r;
}

// ---- drawing

void DeseneazaFluturas(QPainter& c, const QRect& d, const TFluturas& f, const QString& luna, int U, int P, bool sase) {
  // A slip has a header strip 10 U high with the name, then the lines flowing down columns from
  // left to right. The layout is measured first to choose a font, then drawn with the same
  // arithmetic. The painter's state is restored at the end, so slips do not affect one another.
  const int L = d.left(), T = d.top(), R = d.right(), B = d.bottom();
  c.save();
  QPen pen(Qt::black);
  pen.setWidth(3);
  c.setPen(pen);
  c.setBrush(Qt::NoBrush);
  c.drawLine(L, T + 10 * U, R, T + 10 * U);

  QFont font(QStringLiteral("Tahoma"));
  // The pixel size is only a starting point: a font's line height is usually larger, so it shrinks
  // until the height fits in 8 U.
  int marime = std::max(1, 8 * U);
  font.setPixelSize(marime);
  while (marime > 1 && QFontMetrics(font, c.device()).height() > 8 * U) font.setPixelSize(--marime);
  c.setFont(font);
  const QRect antet(QPoint(L, T), QPoint(R, T + 10 * U));
  c.save();
  c.setClipRect(antet);
  c.drawText(QPoint(L + P, T + U + c.fontMetrics().ascent()), platform::FromAnsi(f.Nume));
  c.restore();

  // The list's font: half the name's, made smaller (down to about 5 points)
  // until every column of captions and values fits across the slip, so that
  // no figure falls outside it and captions stay whole where they can.
  const int maxFont = std::max(1, marime / 2);
  // 11/144 of the vertical resolution is 5.5 points: 45 pixels at 600 dpi. Capped by maxFont so
  // the search range cannot turn around.
  const int minFont = std::min(maxFont, std::max(1, c.device()->logicalDpiY() * 11 / 144));
  std::vector<std::pair<QString, QString>> linii;
  linii.reserve(f.Linii.size());
  for (const auto& [captie, valoare] : f.Linii)
    linii.push_back({platform::FromAnsi(captie), platform::FromAnsi(valoare)});
  const int n = int(linii.size());
  // The layout at one font size: the list's top, rows per column, and the
  // width the columns take with captions cut to `limita` pixels (none: < 0).
  struct Asezare {
    int sus = 0, hx = 1, K = 1, F = 0, latime = 0;
    bool taiate = false;
  };
  // Walks the columns exactly as the drawing lambda below does: the same rows per column, gaps and
  // jump to the middle. A change in one must be made in the other, or the width found here no
  // longer matches what is drawn.
  auto aseaza = [&](int marimeLista, int limita) {
    font.setPixelSize(marimeLista);
    const QFontMetrics m(font, c.device());
    Asezare a;
    a.hx = std::max(1, m.height());
    a.sus = sase ? T + 10 * U : T + 10 * U + a.hx;
    a.K = std::max(1, (B - a.sus) / a.hx);
    a.F = n / a.K;
    int x = L + P;
    for (int primul = 0; primul < n; primul += a.K) {
      int Cw = 0, Vw = 0;
      for (int i = primul; i < std::min(n, primul + a.K); ++i) {
        int w = m.horizontalAdvance(linii[size_t(i)].first);
        if (limita >= 0 && w > limita) {
          w = limita;
          a.taiate = true;
        }
        Cw = std::max(Cw, w);
        Vw = std::max(Vw, m.horizontalAdvance(linii[size_t(i)].second));
      }
      x += Cw + P + Vw + P;
      if (primul + a.K > n) break;  // the last, partial column has no line after it
      // With exactly one full column, its dividing line moves out to the slip's middle if the
      // column is narrower than that.
      if (a.F == 1 && x < L + (R - L) / 2 - P) x = L + (R - L) / 2;
      x += P;
    }
    a.latime = x - L;
    return a;
  };
  // Tries one pixel less each time and stops at minFont without measuring it, so that size is
  // tested separately afterwards.
  int marimeLista = maxFont, limita = -1;
  for (; marimeLista > minFont; --marimeLista)
    if (aseaza(marimeLista, -1).latime <= R - L) break;
  if (aseaza(marimeLista, -1).latime > R - L) {
    // Even the smallest font leaves too little room: captions are cut to
    // the room their column has, the values always whole.
    const Asezare a = aseaza(marimeLista, -1);
    // Rounded up to count the partial column: 45 lines at 20 a column make 3.
    const int coloane = std::max(1, (n + a.K - 1) / a.K);
    const QFontMetrics m(font, c.device());
    int Vw = 0;
    for (const auto& l : linii) Vw = std::max(Vw, m.horizontalAdvance(l.second));
    // Every column spends the widest value and three gaps P: after the caption, after the value
    // and after the line. With a width of 1000, P 10, 3 columns and values of 80, captions get 990
    // / 3 - 80 - 30 = 220 pixels. With no room left the limit is 0 and captions vanish.
    limita = std::max(0, (R - L - P) / coloane - Vw - 3 * P);
  }
  font.setPixelSize(marimeLista);
  c.setFont(font);
  const QFontMetrics fm = c.fontMetrics();
  const int hx = std::max(1, fm.height());
  int sus;
  // Six slips to a page leave less height, so month and label go into the header, aligned right.
  // Otherwise they take a row of their own under it, which starts the list one line lower; aseaza
  // counts on the same difference.
  if (sase) {
    c.save();
    c.setClipRect(antet);
    const QString eticheta = f.Eticheta.empty() ? QStringLiteral("?") : platform::FromAnsi(f.Eticheta);
    c.drawText(QPoint(R - P - fm.horizontalAdvance(luna), T + fm.ascent()), luna);
    c.drawText(QPoint(R - P - fm.horizontalAdvance(eticheta), T + hx + fm.ascent()), eticheta);
    c.restore();
    sus = T + 10 * U;
  } else {
    const QString text =
        luna + (f.Eticheta.empty() ? QStringLiteral(", #?") : QStringLiteral(", ") + platform::FromAnsi(f.Eticheta));
    c.drawText(QPoint(L + P, T + 10 * U + fm.ascent()), text);
    sus = T + 10 * U + hx;
    c.drawLine(L, sus, R, sus);
  }

  const int M = (R - L) / 2;
  // Cut letter by letter in the final font, before the columns are drawn, because their width
  // comes from the captions.
  if (limita >= 0)
    for (auto& l : linii)
      while (!l.first.isEmpty() && fm.horizontalAdvance(l.first) > limita) l.first.chop(1);
  const int K = std::max(1, (B - sus) / hx);
  const int F = n / K;
  int x = L + P;
  // Draws captions first while measuring both widths, then the values right-aligned in the widest
  // value's room. x is shared between calls and is left where the next column starts.
  auto coloana = [&](int primul, int cate, bool linie) {
    int Cw = 0, Vw = 0;
    c.save();
    c.setClipRect(QRect(QPoint(L, T), QPoint(R, B)));
    for (int i = 0; i < cate; ++i) {
      const auto& [captie, valoare] = linii[size_t(primul + i)];
      c.drawText(QPoint(x, sus + i * hx + fm.ascent()), captie);
      Cw = std::max(Cw, fm.horizontalAdvance(captie));
      Vw = std::max(Vw, fm.horizontalAdvance(valoare));
    }
    x += Cw + P;
    for (int i = 0; i < cate; ++i) {
      const QString& valoare = linii[size_t(primul + i)].second;
      c.drawText(QPoint(x + Vw - fm.horizontalAdvance(valoare), sus + i * hx + fm.ascent()), valoare);
    }
    c.restore();
    x += Vw + P;
    if (!linie) return;
    if (F == 1 && x < L + M - P) x = L + M;
    c.drawLine(x, sus, x, B);
    x += P;
  };
  // With 45 lines and 20 rows, two full columns are drawn with a line after each, then the last 5
  // lines without one.
  for (int k = 0; k < F; ++k) coloana(k * K, K, true);
  if (n - F * K > 0) coloana(F * K, n - F * K, false);

  c.drawLine(L, T, R - 1, T);
  c.drawLine(R - 1, T, R - 1, B - 1);
  c.drawLine(R - 1, B - 1, L, B - 1);
  c.drawLine(L, B - 1, L, T);
  c.restore();
}

// ---- the command

void TiparesteFluturasi(QWidget* Fereastra, int PePagina) {
  auto selectie = std::make_unique<TForm23>(Fereastra);
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  data::TListaAngajati& lista = stat.ListaAngajati();
  for (int i = 0; i < lista.NumarAngajati(); ++i)
    selectie->Adauga(platform::FromAnsi(lista.GetAngajat(i)->Inregistrare()->GetNume1()));
  // Cancelling leaves before a printer device is made.
  if (selectie->ShowModal() != 1) return;

  printing::PrinterInfo info(123456);
  std::unique_ptr<printing::TDeviceContext> dc = info.CreateA4DC(0);
  std::vector<int> alesi;
  for (int i = 0; i < selectie->Lista->count(); ++i)
    if (selectie->Bifat(i)) alesi.push_back(i);

  stat.ActualizeazaColoanele(0, false);
  const data::TListaFunctii& functii = *stat.ListaFunctii();
  std::vector<TAngajatGrupa> grupe;
  // Takes the whole staff, not only the ticked ones, so an employee's number in the group does not
  // depend on who is printed.
  for (int i = 0; i < lista.NumarAngajati(); ++i) {
    data::TAngajat* a = lista.GetAngajat(i);
    const int32_t f = a->IndexFunctieBaza();
    grupe.push_back(
        {a->Inregistrare()->GetNume1(), f >= 0 && f < functii.NumarFunctii() ? functii.GetFunctie(f)->Grupa : -1});
  }
  const std::map<QString, AnsiString> etichete = EticheteGrupe(grupe);
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  const QString textLuna = QStringLiteral("%1 %2").arg(
      QString::fromLatin1(luna.Luna() >= 1 && luna.Luna() <= 12 ? calculation::NumeLuni[size_t(luna.Luna())] : ""),
      QString::number(luna.An()));

  // The gaps are two scaled units each; the drawing gets them halved again, as its own unit.
  const int u = int(info.ScaleY(1)) * 2, p = info.ScaleX(1) * 2;
  const std::vector<QRect> dreptunghiuri = DreptunghiuriFluturasi(PePagina, info.HorzRes, info.VertRes, u, p);
  calculation::TEvaluareAngajat evaluare;
  calculation::TContext& X = evaluare.X;
  const calculation::TLinieDeCalcul& linie = stat.LiniaDeCalcul;
  // The employee must be set in evaluare before the columns are read, because every value is
  // computed through its context X. Slips share that context, so each is built and drawn before
  // the next one starts.
  auto fluturas = [&](int index) {
    data::TAngajat* a = lista.GetAngajat(index);
    TFluturas f;
    f.Nume = a->Inregistrare()->GetNume1();
    const auto it = etichete.find(platform::FromAnsi(f.Nume).toUpper());
    if (it != etichete.end()) f.Eticheta = it->second;
    evaluare.Angajat(a);
    for (int j = 0; j < linie.Count(); ++j) {
      calculation::TVariabila* v = linie.Coloana(j).GetVariabila();
      const int64_t valoare = v->GetValoare(&X);
      if (SporVechimeFaraValoare(linie.Coloana(j).Grupa, valoare)) continue;
      f.Linii.push_back(
          {CaptieFluturas(linie.Coloana(j).NumeColoana), calculation::ValoareInText(v->GetTipVariabila(&X), valoare)});
    }
    return f;
  };

  dc->StartDoc(QStringLiteral("%1 fluturasi pe pagina").arg(PePagina), AnsiString());
  // The document is also ended when a slip throws, and the exception then goes on to the caller.
  // With nobody ticked there are no pages, but the document is still started and ended.
  try {
    for (const auto& pagina : AsezareFluturasi(int(alesi.size()), PePagina)) {
      dc->StartPage();
      QPainter* canvas = dc->Painter();
      // Without a painter the slips are neither computed nor drawn, though the page is still
      // started and ended.
      for (const auto& [angajat, dreptunghi] : pagina)
        if (canvas)
          DeseneazaFluturas(*canvas, dreptunghiuri[size_t(dreptunghi)], fluturas(alesi[size_t(angajat)]), textLuna,
                            u / 2, p / 2, PePagina == 6);
      dc->EndPage();
    }
  } catch (...) {
    dc->EndDoc();
    throw;
  }
  dc->EndDoc();
}

}  // namespace month

#include "moc_Fluturasi.cpp"
