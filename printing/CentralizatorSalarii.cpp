/*
 * Builds the two salary summaries of the current pay statement as tables of texts and lays the
 * compact one out on pages. Both builders first rebuild the statement's columns, then pass each
 * employee to CentralizeazaAngajat, which yields one vector of column amounts per position. The
 * extended builder keeps one list for all employees, so a position's amounts pile up in a single
 * vector and become one row. The compact builder empties the list after each employee and adds his
 * vectors into one sum per staff group. Both stop at the first employee whose split fails or whose
 * position has no usable group. The page layout depends only on its arguments, with text widths
 * coming from the caller's measuring function.
 */
#include "printing/CentralizatorSalarii.h"

#include <algorithm>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/GrupeFunctii.h"
#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "printing/CalculOIncadrare.h"
#include "printing/IdentitateUnitate.h"

namespace printing {

using calculation::TContext;
using calculation::TTablouCalculRapid;
using platform::FromAnsi;
using platform::ToAnsi;

namespace {

AnsiString ACentralizatorSalarii(const char* utf8) { return platform::Utf8ToAnsi(utf8); }

AnsiString NumeLuna(int32_t luna) {
  // NumeLuni is indexed by the month number itself, 1 to 12, so anything else must be refused
  // before the lookup.
  if (luna < 1 || luna > 12) throw platform::Exception(QStringLiteral("Anula are numai 12 luni!"));
  return calculation::NumeLuni[static_cast<size_t>(luna)];
}

QString FunctiaInterpretataGresit(const data::TAngajat& a) {
  return QStringLiteral("La angajatul %1 functia a fost interpretata gresit")
      .arg(FromAnsi(a.Inregistrare()->GetNume1()));
}

using TContextCentralizator = calculation::TEvaluareAngajat;

}  // namespace

TGrupeColoana GrupeColoanaCentralizator(int32_t s) {
  struct Linie {
    int32_t de, pina;
    const char* g1;
    const char* g2;
  };
  // The first matching range wins, so the order counts where ranges overlap. Id 9300 lies both in
  // 9200-9400 and in 7400-9399 and gets "Plata cu ora" because that line stands first; 9100 falls
  // through to the wider range and gets an empty second caption. Ids between the ranges, such as
  // 9500, get two empty captions.
  static const Linie kLinii[] = {
      {1400, 4999, "RETRIBUŢIA  LUNARĂ", ""},
      {6900, 7000, "Spor vechime", ""},
      {9200, 9400, "Alte sume cuvenite", "Plata cu ora"},
      {9700, 9800, "Alte sume cuvenite", "Spor de noapte"},
      {7400, 9399, "Alte sume cuvenite", ""},
      {9801, 9899, "Alte sume cuvenite", ""},
      {15000, 15100, "Alte sume cuvenite", "Concedii medicale"},
      {40000, 62999, "Alte şcoli", ""},
      {90000, 110000, "*PENTRU FIŞA FISCALĂ", ""},
      {15200, 15200, "Alte sume cuvenite", ""},
  };
  for (const Linie& l : kLinii)
    if (s >= l.de && s <= l.pina) return {ACentralizatorSalarii(l.g1), ACentralizatorSalarii(l.g2)};
  return {};
}

TRezultatCentralizator ConstruiesteCentralizatorExtins() {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  // 1. Columns for the summaries; a work list summed over every employee.
  stat.ActualizeazaColoanele(2, false);
  const int32_t N = stat.LiniaDeCalcul.Count();
  data::TListaAngajati& angajati = calculation::ListaAngajatiCurenta();
  data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
  constexpr int32_t kGrupe = 71;
  auto grupa = [&functii](int32_t indexFunctie) { return functii.GetFunctie(indexFunctie)->Grupa; };

  TRezultatCentralizator rezultat;
  TListaCalcule lista;
  {
    TContextCentralizator c;
    bool stop = false;
    // 2. Every employee split with the month's amounts.
    for (int32_t i = 0; i < angajati.NumarAngajati(); ++i) {
      data::TAngajat* a = angajati.GetAngajat(i);
      // The split merges amounts into the vector a position already has and appends one only for a
      // new position. If the list held 4 vectors and now holds 6, only indexes 4 and 5 need their
      // group checked.
      const size_t vechi = lista.size();
      CentralizeazaAngajat(stop, a, lista, c.X, 0);
      // A stopped split ends the whole build: the result carries only the message and
      // Centralizator stays empty, so no partial table leaves this function.
      if (stop) {
        rezultat.Mesaj = QStringLiteral("Abort la angajatul %1").arg(FromAnsi(a->Inregistrare()->GetNume1()));
        return rezultat;
      }
      // A position new to the list must lie in a group the counts have room for.
      for (size_t v = vechi; v < lista.size(); ++v) {
        const int32_t g = grupa(lista[v]->IndexFunctie);
        // Step 5 uses the group as an unchecked index into an array of kGrupe counts, so only
        // groups 0 to 70 may pass here.
        if (g < 0 || g >= kGrupe) {
          rezultat.Mesaj = FunctiaInterpretataGresit(*a);
          return rezultat;
        }
      }
    }
  }

  TCentralizatorExtins r;
  // 3. Column definitions.
  r.Definitii.push_back({ACentralizatorSalarii("Număr curent||"), 1});
  r.Definitii.push_back({ACentralizatorSalarii("*FUNCŢIA||"), 0});
  for (int32_t j = 0; j < N; ++j) {
    const calculation::TColoanaVirtuala& col = stat.Coloana(j);
    const TGrupeColoana g = GrupeColoanaCentralizator(col.GetSpecialIdVariabila());
    // The caption has three levels separated by '|': the column's name and its two group captions.
    // The fixed columns end in "||" to leave both upper levels empty.
    r.Definitii.push_back({col.NumeColoana + "|" + g.Grupa1 + "|" + g.Grupa2, 0});
  }
  r.Definitii.push_back({ACentralizatorSalarii("Număr curent||"), 10});

  // 4. Texts.
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  const TIdentitateUnitate id = IdentitateUnitate();
  r.Texte = {std::to_string(luna.An()),
             NumeLuna(luna.Luna()),
             id.DenumireUnitate,
             id.AdresaUnitate,
             id.DirectorUnitate,
             id.IntocmitDe,
             ToAnsi(FromAnsi(id.TitluConducator).toUpper()) + ", "};

  // 5. Vectors per staff group.
  std::vector<int32_t> numar(kGrupe, 0);
  for (const auto& v : lista) ++numar[static_cast<size_t>(grupa(v->IndexFunctie))];
  int32_t G = 0;
  for (int32_t n : numar) G += n > 0 ? 1 : 0;
  const int32_t vectori = static_cast<int32_t>(lista.size());
  // One row for the data types, one per vector, one per group in use and one for the general
  // total. With 5 vectors in 2 groups that is 5 + 2 + 2 = 9 rows, against 8 grid rows in Celule.
  // All start at 0, and the total rows are never written afterwards, so a page sum doesn't count
  // an amount twice.
  r.Sume.assign(static_cast<size_t>(vectori + G + 2), std::vector<int64_t>(static_cast<size_t>(N), 0));
  r.Celule.reserve(static_cast<size_t>(vectori + G + 1));

  // 6. Data types, in the context of the first employee (of none without employees).
  std::vector<int32_t> tip(static_cast<size_t>(N), 0);
  {
    TContextCentralizator c;
    if (angajati.NumarAngajati() > 0) c.Angajat(angajati.GetAngajat(0), false);
    for (int32_t j = 0; j < N; ++j) {
      calculation::TVariabila* v = stat.Coloana(j).GetVariabila();
      if (c.X.Angajat) {
        tip[static_cast<size_t>(j)] = v->GetTipVariabila(&c.X);
      } else {
        // Without employees a type that depends on the employee is the
        // variable's own: every amount is 0 anyway.
        try {
          tip[static_cast<size_t>(j)] = v->GetTipVariabila(&c.X);
        } catch (const platform::Exception&) {
          tip[static_cast<size_t>(j)] = v->TipVariabila;
        }
      }
      // Row 0 carries the types, which is why the amounts of grid row r are stored at r + 1.
      r.Sume[0][static_cast<size_t>(j)] = tip[static_cast<size_t>(j)];
    }
  }

  // 7. and 8. Rows by staff group, group totals and the general total.
  auto rindTotal = [&](const AnsiString& eticheta, const std::vector<int64_t>& sume) {
    std::vector<AnsiString> rind(static_cast<size_t>(N + 3));
    rind[0] = rind[static_cast<size_t>(N + 2)] = " ";
    rind[1] = eticheta;
    for (int32_t j = 0; j < N; ++j)
      rind[static_cast<size_t>(j + 2)] =
          calculation::ValoareInText(tip[static_cast<size_t>(j)], sume[static_cast<size_t>(j)]);
    // The '*' goes on last, over the blanks and the label as well, so every cell of a total row is
    // marked.
    for (AnsiString& celula : rind) celula = "*" + celula;
    r.Celule.push_back(std::move(rind));
  };
  std::vector<int64_t> general(static_cast<size_t>(N), 0);
  // The positions are numbered 1, 2, 3... over the groups; a total row takes
  // no number.
  int32_t numarCurent = 0;
  for (int32_t g = 0; g < kGrupe; ++g) {
    // A group without vectors gets neither rows nor a total, matching the count G that sized the
    // sums.
    if (numar[static_cast<size_t>(g)] == 0) continue;
    std::vector<int64_t> sumeGrupa(static_cast<size_t>(N), 0);
    for (const auto& v : lista) {
      if (grupa(v->IndexFunctie) != g) continue;
      // Taken before this row is appended, so it is the row's own index in the grid. Total rows
      // already appended are counted in it, which keeps Sume aligned with Celule across groups.
      const size_t rind = r.Celule.size();
      std::vector<AnsiString> celule(static_cast<size_t>(N + 3));
      celule[0] = celule[static_cast<size_t>(N + 2)] = std::to_string(++numarCurent);
      celule[1] = functii.GetFunctie(v->IndexFunctie)->Nume;
      for (int32_t j = 0; j < N; ++j) {
        const int64_t x = v->Valori()[j];
        celule[static_cast<size_t>(j + 2)] = calculation::ValoareInText(tip[static_cast<size_t>(j)], x);
        r.Sume[rind + 1][static_cast<size_t>(j)] = x;
        sumeGrupa[static_cast<size_t>(j)] = platform::CheckedAdd(sumeGrupa[static_cast<size_t>(j)], x);
        general[static_cast<size_t>(j)] = platform::CheckedAdd(general[static_cast<size_t>(j)], x);
      }
      r.Celule.push_back(std::move(celule));
    }
    rindTotal("Total " + ToAnsi(FromAnsi(calculation::NumeGrupaInStatulCurent(g)).toLower()), sumeGrupa);
  }
  rindTotal("TOTAL GENERAL", general);
  // Set only once everything is built; a caller can tell success by Centralizator holding a value.
  rezultat.Centralizator = std::move(r);
  return rezultat;
}

TCentralizatorRestrans ConstruiesteCentralizatorRestrans() {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  stat.ActualizeazaColoanele(2, false);
  const int32_t N = stat.LiniaDeCalcul.Count();
  data::TListaAngajati& angajati = calculation::ListaAngajatiCurenta();
  data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
  TCentralizatorRestrans r;

  // Positions in use and the staff groups they make use of.
  std::vector<int32_t> folosiri(static_cast<size_t>(functii.NumarFunctii()), 0);
  // Indexes outside the list of positions are ignored here, so an employee without a valid
  // position doesn't open a column.
  auto numara = [&](int32_t index) {
    if (index >= 0 && index < functii.NumarFunctii()) ++folosiri[static_cast<size_t>(index)];
  };
  for (int32_t i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    numara(a->IndexFunctieBaza());
    if (a->EsteSecondat()) numara(a->IndexFunctieSecundara());
    // These two fields number positions from 1, with 0 for none, hence the test and the
    // subtraction before counting.
    if (const int32_t p = a->Inregistrare()->GetIncadrarePCO1()) numara(p - 1);
    if (const int32_t c = a->Inregistrare()->GetIncadrareCumul1()) numara(c - 1);
  }
  const int32_t grupe = calculation::NumarGrupe();
  // Holds -1 for a group not in use, is marked 0 for one in use, and then receives its column
  // number in ascending group order. If groups 2, 5 and 9 are used, they get columns 0, 1 and 2,
  // and grupaColoanei holds 2, 5, 9 for the way back to the names.
  std::vector<int32_t> coloana(static_cast<size_t>(grupe), -1);
  for (int32_t f = 0; f < functii.NumarFunctii(); ++f) {
    const int32_t g = functii.GetFunctie(f)->Grupa;
    if (folosiri[static_cast<size_t>(f)] > 0 && g >= 0 && g < grupe) coloana[static_cast<size_t>(g)] = 0;
  }
  int32_t inFolosinta = 0;
  std::vector<int32_t> grupaColoanei;
  for (int32_t g = 0; g < grupe; ++g) {
    if (coloana[static_cast<size_t>(g)] == -1) continue;
    coloana[static_cast<size_t>(g)] = inFolosinta++;
    grupaColoanei.push_back(g);
  }
  // One row more than the statement's columns for the group names; two columns more than the
  // groups for the captions and the row total.
  r.Celule.assign(static_cast<size_t>(N + 1), std::vector<AnsiString>(static_cast<size_t>(inFolosinta + 2)));
  std::vector<std::vector<int64_t>> sume(static_cast<size_t>(inFolosinta),
                                         std::vector<int64_t>(static_cast<size_t>(N), 0));

  {
    TContextCentralizator c;
    TListaCalcule lista;
    for (int32_t i = 0; i < angajati.NumarAngajati() && !r.Esuat; ++i) {
      data::TAngajat* a = angajati.GetAngajat(i);
      c.Angajat(a);
      // Without this the vectors of earlier employees would be added to the group sums again with
      // each new employee.
      lista.clear();
      // The flag of the result is itself passed as the stop flag, so a stopped split marks the
      // summary as failed directly.
      CentralizeazaAngajat(r.Esuat, a, lista, c.X, 0);
      if (r.Esuat) break;
      for (const auto& v : lista) {
        const int32_t g = functii.GetFunctie(v->IndexFunctie)->Grupa;
        // A position can come out of the split in a group that no counted position uses; it has no
        // column, and the build ends instead of dropping its amounts.
        const int32_t col = g >= 0 && g < grupe ? coloana[static_cast<size_t>(g)] : -1;
        if (col == -1) {
          r.Esuat = true;
          platform::ShowMessage(FunctiaInterpretataGresit(*a));
          // This leaves only the loop over the vectors; the loop over the employees ends by its
          // own test of Esuat.
          break;
        }
        std::vector<int64_t>& s = sume[static_cast<size_t>(col)];
        for (int32_t j = 0; j < N; ++j)
          s[static_cast<size_t>(j)] = platform::CheckedAdd(s[static_cast<size_t>(j)], v->Valori()[j]);
      }
    }
  }
  if (r.Esuat) return r;

  for (int32_t c = 0; c < inFolosinta; ++c)
    r.Celule[0][static_cast<size_t>(c + 1)] = calculation::NumeGrupaInStatulCurent(grupaColoanei[static_cast<size_t>(c)]);
  r.Celule[0][static_cast<size_t>(inFolosinta + 1)] = "TOTAL";
  for (int32_t j = 0; j < N; ++j) {
    std::vector<AnsiString>& rind = r.Celule[static_cast<size_t>(j + 1)];
    rind[0] = stat.Coloana(j).NumeColoana;
    int64_t total = 0;
    for (int32_t c = 0; c < inFolosinta; ++c) {
      const int64_t x = sume[static_cast<size_t>(c)][static_cast<size_t>(j)];
      rind[static_cast<size_t>(c + 1)] = calculation::ValoareInText(0, x);
      total = platform::CheckedAdd(total, x);
    }
    rind[static_cast<size_t>(inFolosinta + 1)] = calculation::ValoareInText(0, total);
  }
  return r;
}

std::vector<std::vector<TEticheta>> PaginiCentralizatorRestrans(
    const std::vector<std::vector<AnsiString>>& Celule, const AnsiString& Denumire, const AnsiString& Adresa,
    int32_t Luna, int32_t An, int32_t HorzRes, int32_t Pas, const std::function<int32_t(const AnsiString&)>& Latime) {
  const int32_t rinduri = static_cast<int32_t>(Celule.size());
  // The first row gives the width of the table, so every row must have as many cells. An empty
  // table has no columns, forms no band and yields no pages.
  const int32_t coloane = rinduri > 0 ? static_cast<int32_t>(Celule[0].size()) : 0;
  const AnsiString titlu =
      ToAnsi(QStringLiteral("Centralizator salarii pe luna %1 anul %2").arg(FromAnsi(NumeLuna(Luna))).arg(An));
  auto celula = [&](int32_t r, int32_t c) -> const AnsiString& {
    return Celule[static_cast<size_t>(r)][static_cast<size_t>(c)];
  };
  auto lata = [&](int32_t c) {
    int32_t l = 0;
    for (int32_t r = 0; r < rinduri; ++r) l = std::max(l, Latime(celula(r, c)));
    return l;
  };
  // The bands of columns beside column 0, measured over every row so that a
  // column stands at one place on all the pages of its band.
  struct TBanda {
    std::vector<std::pair<int32_t, int32_t>> Coloane;  // column, X
  };
  std::vector<TBanda> benzi;
  const int32_t latime0 = coloane > 0 ? lata(0) : 0;
  int32_t c = 1;
  while (c < coloane) {
    TBanda b;
    int32_t d = latime0;
    // Each column starts Pas after the end of the one before. With HorzRes 1000, column 0 300
    // wide, Pas 50 and columns 200 wide, the first stands at 350 and the second at 600; the third
    // would run from 850 to 1050, so it is taken back and opens the next band. Ending exactly at
    // HorzRes still fits.
    while (d < HorzRes && c < coloane) {
      d += Pas;
      b.Coloane.emplace_back(c, d);
      d += lata(c);
      ++c;
    }
    if (d > HorzRes && !b.Coloane.empty()) {
      // The last column placed does not fit: it opens the next page.
      b.Coloane.pop_back();
      --c;
    }
    // Reached when column 0 alone fills the page or when a single column doesn't fit beside it.
    // Then c has not advanced, and without the exception the outer loop would repeat forever.
    if (b.Coloane.empty())
      throw platform::Exception(QStringLiteral(
          "NU pot incadra documentul in pagina, paginile sunt prea inguste sau exista coloane mai late decat pagina"));
    benzi.push_back(std::move(b));
  }
  // The heading's lines, broken at blanks where one would run into the page
  // number or off the page: a longer heading takes lines from the table's
  // rows, so that the title and the rows stay clear of it.
  const AnsiString pagina1 = "Pagina 1";
  const int32_t latimeAntet = std::max<int32_t>(1, HorzRes - Latime(pagina1) - 2 * Pas);
  std::vector<AnsiString> antet;
  for (const AnsiString& t : {Denumire, Adresa})
    for (AnsiString& l : RupeInLinii(t, latimeAntet, Latime)) antet.push_back(std::move(l));
  // Two heading lines fit above the title; each further one costs a table row. With 4 lines, 2 are
  // extra: title and rows move down 10, and a page holds 57 rows under its headings instead of 59.
  // The last row then stays at Y 319 as on a page without extra lines.
  const int32_t liniiInPlus = std::max<int32_t>(0, static_cast<int32_t>(antet.size()) - 2);
  const int32_t jos = 5 * liniiInPlus;  // what the title and the rows move down
  // A statement of more columns than a page has rows goes on over further
  // pages, each with the headings row first.
  const int32_t peRand = std::max<int32_t>(1, kRinduriCentralizatorRestrans - 1 - liniiInPlus);
  std::vector<std::vector<TEticheta>> pagini;
  for (const TBanda& b : benzi) {
    // The test for 1 gives a table with nothing but its headings row one page per band. With 130
    // rows and 59 per page, the pages start at rows 1, 60 and 119. All row pages of a band come
    // before the next band.
    for (int32_t prim = 1; prim == 1 || prim < rinduri; prim += peRand) {
      std::vector<int32_t> randuri{0};
      for (int32_t r = prim; r < std::min(rinduri, prim + peRand); ++r) randuri.push_back(r);
      std::vector<TEticheta> p;
      // Two lines or fewer stand 6 apart; more are set 5 apart, the same step by which the title
      // moves down.
      for (size_t k = 0; k < antet.size(); ++k)
        p.push_back({antet[k], 0, liniiInPlus == 0 ? 6 * int32_t(k) : 5 * int32_t(k)});
      const AnsiString pagina = "Pagina " + std::to_string(pagini.size() + 1);
      p.push_back({pagina, HorzRes - Latime(pagina), 0});
      p.push_back({titlu, (HorzRes - Latime(titlu)) / 2, 12 + jos});
      for (size_t i = 0; i < randuri.size(); ++i) p.push_back({celula(randuri[i], 0), 0, 24 + jos + 5 * int32_t(i)});
      for (const auto& [col, x] : b.Coloane)
        for (size_t i = 0; i < randuri.size(); ++i)
          p.push_back({celula(randuri[i], col), x, 24 + jos + 5 * int32_t(i)});
      pagini.push_back(std::move(p));
    }
  }
  return pagini;
}

}  // namespace printing
