#include "month/DocumentStat.h"

#include <algorithm>

#include "calculation/CititorRand.h"
#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/Variabila.h"
#include "data/Angajat.h"
#include "data/Limite.h"
#include "platform/Exceptions.h"
#include "printing/SuperStringGrid.h"

namespace month {

QString TEroareEvaluare::Text() const {
  return QStringLiteral(
             "Am constatat o eroare la calculul <%1> la angajatul <%2>.\r\n\r\nDetalii despre eroare:\r\n"
             "  Clasa: <%3>\r\n  Mesajul: <%4>")
      .arg(Coloana, Angajat, Clasa, Mesaj);
}

TDocumentStat::TDocumentStat(calculation::TImageColection& Stat, TTotaluriStat::Latime Latime)
    : stat_(Stat),
      sporuri_(Stat.ListaSporuri()),
      retineri_(Stat.ListaRetineri()),
      configurare_(Stat.Configurare()),
      functii_(Stat.ListaFunctii()),
      angajati_(&Stat.ListaAngajati()),
      luna_(&Stat.DateLunaCurenta()),
      tablou_(std::make_unique<calculation::TTablouCalculRapid>(nullptr)),
      totaluri_(std::move(Latime)) {
  totaluri_.SetFormat([this](int j) { return j >= 0 && j < static_cast<int>(formate_.size()) ? formate_[j] : 0; });
  totaluri_.SetSursa([this](const printing::TModelGrila& g, int Row, int Col, TCelulaStat& c) {
    return CitesteAmanat(g, Row, Col, c);
  });
}

TDocumentStat::~TDocumentStat() {
  // A grid that outlives the statement keeps its texts.
  if (grila_) {
    ScrieAmanatele(*grila_);
    grila_->SetFormatare(nullptr);
  }
}

void TDocumentStat::ParasesteGrila() {
  if (grila_) grila_->SetFormatare(nullptr);
  grila_ = nullptr;
}

QString TDocumentStat::TextAmanat(int Col, int Row) const {
  if (Col < 2 && Col >= 0 && Row >= 1 && static_cast<size_t>(Row) <= nume_.size())
    return Col == 0 ? QString::number(Row) : platform::FromAnsi(nume_[static_cast<size_t>(Row - 1)]);
  const size_t j = static_cast<size_t>(Col - 2), r = static_cast<size_t>(Row - 1);
  if (Col < 2 || Row < 1 || j >= coloaneValori_ || (r + 1) * coloaneValori_ > valori_.size()) return {};
  const TValoareCelula& v = valori_[r * coloaneValori_ + j];
  // The opening checked that every cell has a text in its column's format.
  return TextCelulaInColoana(v.Tip, v.Valoare, j < formate_.size() ? formate_[j] : v.Tip);
}

bool TDocumentStat::CitesteAmanat(const printing::TModelGrila& g, int Row, int Col, TCelulaStat& c) const {
  if (&g != grila_.data() || !g.CelulaAmanata(Col, Row)) return false;
  const size_t j = static_cast<size_t>(Col - 2), r = static_cast<size_t>(Row - 1);
  if (Col < 2 || Row < 1 || j >= coloaneValori_ || (r + 1) * coloaneValori_ > valori_.size()) return false;
  const TValoareCelula& v = valori_[r * coloaneValori_ + j];
  c = {v.Valoare, v.Tip, j < formate_.size() ? formate_[j] : v.Tip};
  return true;
}

void TDocumentStat::ScrieAmanatele(printing::TModelGrila& g) {
  if (&g != grila_.data()) return;
  for (int r = 1; r < g.RowCount(); ++r)
    for (int c = 0; c < g.ColCount(); ++c)
      if (g.CelulaAmanata(c, r)) g.Cells(c, r);
}

bool TDocumentStat::ObiecteValabile() const {
  return calculation::StatCurent() == &stat_ && stat_.ListaSporuri() == sporuri_ &&
         stat_.ListaRetineri() == retineri_ && stat_.Configurare() == configurare_ &&
         stat_.ListaFunctii() == functii_ && &stat_.ListaAngajati() == angajati_ && &stat_.DateLunaCurenta() == luna_;
}

void TDocumentStat::VerificaObiectele() const {
  if (!ObiecteValabile()) throw platform::Exception(QStringLiteral("Assertion failure (StatDePlataUnit)"));
}

// The rows opened: a reload may have freed the list they were taken from,
// so the count is never read through it.
int TDocumentStat::NumarAngajati() const { return static_cast<int>(contexte_.size()); }

calculation::TContext& TDocumentStat::Context(int Angajat) const {
  std::unique_ptr<calculation::TContext>& X = contexte_.at(static_cast<size_t>(Angajat));
  if (!X) {
    // Made from the employee list of the opening, which must still be the statement's.
    VerificaObiectele();
    X = std::make_unique<calculation::TContext>();
    calculation::PregatesteContextul(*X, angajati_->GetAngajat(Angajat));
  }
  return *X;
}
int TDocumentStat::NumarColoane() const { return stat_.LiniaDeCalcul.Count(); }

std::vector<TColoanaStat> TDocumentStat::Coloane() const {
  std::vector<TColoanaStat> r;
  for (int i = 0; i < NumarColoane(); ++i) {
    const auto& c = stat_.LiniaDeCalcul.Coloana(i);
    r.push_back({c.NumeColoana, c.Grupa, c.GetSpecialIdVariabila()});
  }
  return r;
}

calculation::TVariabila* TDocumentStat::Variabila(int i) const { return stat_.LiniaDeCalcul.Coloana(i).GetVariabila(); }

bool TDocumentStat::ScrieRandul(printing::TModelGrila& g, calculation::TContext& Context, int Row, int* curenta,
                                bool Amanat) {
  calculation::TContext* X = &Context;
  const int m = NumarColoane();
  if (formate_.size() != static_cast<size_t>(m)) {
    // The texts left to the formatter are made in the formats they had
    // (an opening has none left yet).
    if (!formate_.empty()) ScrieAmanatele(g);
    formate_.assign(static_cast<size_t>(m), -1);
    reformatate_.assign(static_cast<size_t>(m), 0);
  }
  // The opening reads the columns' variables once for all its rows.
  const bool citite = variabile_.size() == static_cast<size_t>(m);
  const size_t baza = static_cast<size_t>(Row - 1) * coloaneValori_;
  const bool pastrat = static_cast<size_t>(m) == coloaneValori_ && baza + coloaneValori_ <= valori_.size();
  const bool amanat = Amanat && pastrat && &g == grila_.data();
  bool schimbat = false;
  // The column's format takes in the cell's type.
  const auto formateaza = [&](int j, int32_t tip) -> int32_t {
    int32_t& format = formate_[static_cast<size_t>(j)];
    if (format != tip) {
      const int32_t nou = FormatColoana(format, tip);
      if (nou != format) {
        if (format >= 0) {
          reformatate_[static_cast<size_t>(j)] = 1;
          schimbat = true;
        }
        format = nou;
      }
    }
    return format;
  };
  calculation::TVariabila* const* const variabile = citite ? variabile_.data() : nullptr;
  TValoareCelula* const pastrate = pastrat ? valori_.data() + baza : nullptr;
  // The values already computed are read from the cache's table as taken
  // once for the row, as the engine's row loop reads them.
  calculation::TCititorRand citire(*X);
  int i = 0;
  try {
    // The value first, as the engine's evaluation asks it (a value another
    // column already computed is read from the cache): a forwarding
    // variable's type is then read from the target its value cached. A value
    // that stops the row leaves the column's format as its type would have
    // made it (and a type that stops too is the row's error).
    if (amanat && variabile && totalizez_) {
      // The opening: every cell kept, its text made when read, and summed.
      // No column changes its format's place while the row is written.
      const int32_t* const formate = formate_.data();
      TTotaluriStat::TRand total(totaluri_);
      for (; i < m; ++i) {
        calculation::TVariabila* const V = variabile[i];
        int64_t v = 0;
        try {
          v = citire.Valoare(V);
        } catch (...) {
          formateaza(i, calculation::TipulVariabilei(V, X));
          throw;
        }
        const int32_t tip = citire.Tip(V);
        int32_t format = formate[i];
        if (format != tip) format = formateaza(i, tip);
        pastrate[i] = {v, tip};
        // The text is made when the cell is read; what would stop its making
        // stops the row now, as the written text would have.
        if (tip == 0) {
          if (format == 2) platform::CheckedMul(v, int64_t{100});
        } else if (tip != 2 && tip != 3) {
          TextCelula(tip, v);
        }
        // Summed and measured while its value is at hand; a row that stops
        // stops the opening, which forgets the count.
        total.Adauga(i, v, tip, format);
      }
    }
    for (; i < m; ++i) {
      calculation::TVariabila* V = variabile ? variabile[i] : Variabila(i);
      int64_t v = 0;
      try {
        v = citire.Valoare(V);
      } catch (...) {
        formateaza(i, calculation::TipulVariabilei(V, X));
        throw;
      }
      const int32_t tip = citire.Tip(V);
      const int32_t format = formateaza(i, tip);
      if (pastrate) pastrate[i] = {v, tip};
      if (amanat) {
        // The text is made when the cell is read; what would stop its making
        // stops the row now, as the written text would have.
        if (tip != 0 && tip != 2 && tip != 3) TextCelula(tip, v);
        if (tip == 0 && format == 2) platform::CheckedMul(v, int64_t{100});
        // Summed and measured while its value is at hand; a row that stops
        // stops the opening, which forgets the count.
        if (totalizez_) totaluri_.AdaugaCelula(i, {v, tip, format});
      } else {
        const QString text = TextCelulaInColoana(tip, v, format);
        g.SetCells(i + 2, Row, text);
        if (totalizez_) totaluri_.AdaugaText(Row, i + 2, text);
        // The grid told of its new text may have run anything.
        citire.Reia();
      }
    }
  } catch (...) {
    // The column that stopped the row; the cells evaluated before it show their values.
    if (curenta) *curenta = i;
    if (amanat) g.SetCeluleAmanate(2, Row, i);
    throw;
  }
  // A row written whole leaves its last column as the current one.
  if (curenta && m > 0) *curenta = m - 1;
  if (amanat) g.SetCeluleAmanate(2, Row, m);
  return schimbat;
}

void TDocumentStat::ReformateazaColoana(printing::TModelGrila& g, int i) {
  if (!reformatate_.at(static_cast<size_t>(i))) return;
  reformatate_[static_cast<size_t>(i)] = 0;
  if (formate_[static_cast<size_t>(i)] != 2) return;
  for (int r = 1; r <= static_cast<int>(contexte_.size()) && r < g.RowCount(); ++r) {
    if (g.CelulaAmanata(i + 2, r)) {
      // Made in the column's format when read: a whole value only has to
      // fit in hundredths.
      const size_t k = static_cast<size_t>(r - 1) * coloaneValori_ + static_cast<size_t>(i);
      if (k < valori_.size() && valori_[k].Tip == 0) platform::CheckedMul(valori_[k].Valoare, int64_t{100});
      continue;
    }
    g.SetCells(i + 2, r, TextIntregInSutimi(g.Cells(i + 2, r)));
  }
}

void TDocumentStat::Deschide(printing::TModelGrila& g, const std::function<void(int)>& PeAngajat) {
  // A grid opened before keeps its texts, made in its formats before they
  // go, as it would when this statement went.
  if (grila_ && grila_.data() != &g) ScrieAmanatele(*grila_);
  eroare_ = {};
  areTotal_ = false;
  contexte_.clear();
  formate_.clear();
  reformatate_.clear();
  editabile_.clear();
  coloaneEditabile_.clear();
  // The rows are made from the objects the statement holds now, which the
  // commands then check they still are.
  sporuri_ = stat_.ListaSporuri();
  retineri_ = stat_.ListaRetineri();
  configurare_ = stat_.Configurare();
  functii_ = stat_.ListaFunctii();
  angajati_ = &stat_.ListaAngajati();
  luna_ = &stat_.DateLunaCurenta();
  stat_.ActualizeazaColoanele(0, false);
  const int n = angajati_->NumarAngajati(), m = NumarColoane();
  perechi_ = calculation::TPerechiStat(stat_);
  perechi_.Pregateste(n);
  sumeLipsa_.clear();
  g.IncepeActualizarea();
  g.SetRowCount(0);
  g.SetColCount(m + 2);
  g.SetRowCount(n + 1);
  if (grila_ && grila_.data() != &g) ParasesteGrila();
  grila_ = &g;
  g.SetFormatare([this](int Col, int Row) { return TextAmanat(Col, Row); });
  coloaneValori_ = static_cast<size_t>(m);
  valori_.assign(static_cast<size_t>(n) * coloaneValori_, TValoareCelula{});
  // Each row's own context is made when the row is asked for again (typed
  // over, edited); the opening evaluates every row in one context, as the
  // engine's whole-statement evaluation does.
  contexte_.resize(static_cast<size_t>(n));
  g.SetCells(0, 0, QStringLiteral("Nr"));
  g.SetCells(1, 0, QStringLiteral("Numele si prenumele"));
  for (int i = 0; i < m; ++i) {
    const auto& c = stat_.LiniaDeCalcul.Coloana(i);
    const AnsiString& h = c.GetVariabila()->NumeTabel.empty() ? c.NumeColoana : c.GetVariabila()->NumeTabel;
    g.SetCells(i + 2, 0, platform::FromAnsi(h));
  }
  // Each row's number and name are made when read, as its values are.
  nume_.clear();
  nume_.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    nume_.push_back(angajati_->GetAngajat(i)->Inregistrare()->GetNume1());
    g.SetCeluleAmanate(0, i + 1, 2);
  }
  // While the window opens nothing changes the month or the configuration:
  // whether the 2010 rules apply is taken once. A row evaluated later, after
  // a typed value, asks again.
  calculation::TEvaluareAngajat evaluare;
  calculation::TContext& X = evaluare.X;
  X.FixeazaOrdinul42(calculation::AplicOrdinul42din2010());
  // Each row is summed and measured for the TOTAL row as it is written,
  // while its values are at hand.
  totaluri_.Incepe(g, n);
  totalizez_ = true;
  // The columns do not change while the rows are written: their variables
  // are read once, and forgotten when the opening ends however it ends.
  variabile_.resize(static_cast<size_t>(m));
  for (int j = 0; j < m; ++j) variabile_[static_cast<size_t>(j)] = Variabila(j);
  struct TUitaVariabilele {
    std::vector<calculation::TVariabila*>& v;
    ~TUitaVariabilele() { v.clear(); }
  } uita{variabile_};
  for (int i = 0; i < n; ++i) {
    if (PeAngajat) PeAngajat(i);
    // A fresh employee and an empty cache for every row.
    evaluare.Angajat(angajati_->GetAngajat(i));
    int coloana = 0;
    try {
      ScrieRandul(g, X, i + 1, &coloana, true);
      perechi_.Evalueaza(i, X);
    } catch (const platform::Exception& e) {
      X.LasaOrdinul42();
      totalizez_ = false;
      totaluri_.Goleste();
      eroare_.Exista = true;
      eroare_.Coloana = platform::FromAnsi(stat_.LiniaDeCalcul.Coloana(coloana).NumeColoana);
      eroare_.Angajat = platform::FromAnsi(angajati_->GetAngajat(i)->Inregistrare()->GetNume1());
      eroare_.Clasa = QString::fromLatin1(e.ClassName());
      eroare_.Mesaj = e.Message();
      for (int c = 0; c < static_cast<int>(reformatate_.size()); ++c) ReformateazaColoana(g, c);
      sumeLipsa_.clear();
      g.TerminaActualizarea();
      return;
    }
    // His missing amounts, from the values his row just evaluated.
    AdaugaSumeFaraExplicatie(stat_, perechi_, i, &X, sumeLipsa_);
  }
  X.LasaOrdinul42();
  totalizez_ = false;
  // A column whose format changed after rows were summed is read again.
  std::vector<int> recitite;
  for (int c = 0; c < m; ++c)
    if (c < static_cast<int>(reformatate_.size())) {
      if (reformatate_[static_cast<size_t>(c)]) recitite.push_back(c);
      ReformateazaColoana(g, c);
    }
  // The TOTAL row is no employee: its number cell stays empty.
  g.SetRowCount(g.RowCount() + 1);
  g.SetCells(1, g.RowCount() - 1, QStringLiteral("TOTAL"));
  areTotal_ = true;
  g.TerminaActualizarea();
  for (int c : recitite) totaluri_.RecitesteColoana(g, c + 2);
  totaluri_.Incheie(g);
  FondulDePremiere(g);
}

bool TDocumentStat::CelulaDeAngajat(int Col, int Row) const {
  // A grid whose evaluation stopped has no TOTAL row and takes no typed values.
  return areTotal_ && Col >= 2 && Col < NumarColoane() + 2 && Row >= 1 && Row <= NumarAngajati();
}

bool TDocumentStat::AcceptaModificari(int Col, int Row) const {
  if (!CelulaDeAngajat(Col, Row) || !ObiecteValabile()) return false;
  return Variabila(Col - 2)->GetVarAcceptaModificari(&Context(Row - 1));
}

bool TDocumentStat::CelulaEditabila(int Col, int Row) const {
  if (!CelulaDeAngajat(Col, Row)) return false;
  const size_t m = static_cast<size_t>(NumarColoane());
  if (editabile_.size() != contexte_.size() * m) editabile_.assign(contexte_.size() * m, -1);
  int8_t& e = editabile_[static_cast<size_t>(Row - 1) * m + static_cast<size_t>(Col - 2)];
  if (e < 0) {
    try {
      e = AcceptaModificari(Col, Row) ? 1 : 0;
    } catch (const platform::Exception&) {
      e = 0;
    }
  }
  return e == 1;
}

bool TDocumentStat::ColoanaEditabila(int Col) const {
  if (!areTotal_ || Col < 2 || Col >= NumarColoane() + 2) return false;
  if (coloaneEditabile_.size() != static_cast<size_t>(NumarColoane())) coloaneEditabile_.assign(NumarColoane(), -1);
  int8_t& e = coloaneEditabile_[static_cast<size_t>(Col - 2)];
  if (e < 0) {
    e = 0;
    for (int r = 1; r <= NumarAngajati() && !e; ++r)
      if (CelulaEditabila(Col, r)) e = 1;
  }
  return e == 1;
}

int64_t TDocumentStat::Valoare(int Col, int Row) const { return Variabila(Col - 2)->GetValoare(&Context(Row - 1)); }

TEditare TDocumentStat::Enter(printing::TModelGrila& g, int Col, int Row) {
  if (!CelulaDeAngajat(Col, Row)) return TEditare::Nimic;
  VerificaObiectele();
  calculation::TVariabila* V = Variabila(Col - 2);
  calculation::TContext* X = &Context(Row - 1);
  if (!V->GetVarAcceptaModificari(X)) return TEditare::Nimic;
  switch (const int32_t tip = V->GetTipVariabila(X)) {
    case 0:
      return TEditare::Editor;
    case 2:
      return TEditare::Editor2;
    case 3:
      Stocheaza(g, Col, Row, 0);
      return TEditare::Stocat;
    default:
      throw platform::Exception(QStringLiteral("Nu pot edita (deocamdata) variabile de tipul %1").arg(tip));
  }
}

void TDocumentStat::Stocheaza(printing::TModelGrila& g, int Col, int Row, int32_t v) {
  if (!CelulaDeAngajat(Col, Row)) return;
  VerificaObiectele();
  calculation::TVariabila* V = Variabila(Col - 2);
  try {
    V->VarModifica(0, v, &Context(Row - 1));
  } catch (const data::EInAfaraLimitelor& e) {
    // The list or field behind the column refused the value before it
    // changed: past what its file keeps, or past what the month leaves.
    throw platform::Exception(MesajRefuzColoana(e, NumeColoana(g, Col), g.Cells(Col, Row)));
  } catch (const platform::EConvertError& e) {
    // A rule of the column refused the value: said with the column's name.
    throw platform::EConvertError(MesajRefuzRegula(e.Message(), NumeColoana(g, Col), g.Cells(Col, Row)));
  } catch (const platform::EIntOverflow& e) {
    throw platform::EConvertError(MesajRefuzRegula(e.Message(), NumeColoana(g, Col), g.Cells(Col, Row)));
  }
  // What the row takes may follow from the value just stored.
  const size_t m = static_cast<size_t>(NumarColoane());
  if (editabile_.size() == contexte_.size() * m)
    std::fill_n(editabile_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(Row - 1) * m),
                static_cast<std::ptrdiff_t>(m), int8_t{-1});
  coloaneEditabile_.clear();
  EvalueazaRandul(g, Row);
}

QString TDocumentStat::NumeColoana(const printing::TModelGrila& g, int Col) const {
  QString nume = platform::FromAnsi(stat_.LiniaDeCalcul.Coloana(Col - 2).NumeColoana);
  if (nume.isEmpty()) nume = QString(g.Cells(Col, 0)).replace(QLatin1Char('|'), QLatin1Char(' '));
  return nume;
}

void TDocumentStat::EvalueazaRandul(printing::TModelGrila& g, int Row) {
  // Computed afresh: the cache is emptied first and only spares the row's
  // repeated reads of one value, as at the opening.
  calculation::TContext& X = Context(Row - 1);
  tablou_->Goleste();
  X.SetTablouCalculRapid(tablou_.get());
  bool reformatat = false;
  try {
    reformatat = ScrieRandul(g, X, Row, nullptr);
    perechi_.Evalueaza(Row - 1, X);
  } catch (...) {
    X.SetTablouCalculRapid(nullptr);
    throw;
  }
  X.SetTablouCalculRapid(nullptr);
  if (reformatat && areTotal_) {
    // A column that changed its format was written again whole.
    for (int c = 0; c < static_cast<int>(reformatate_.size()); ++c) ReformateazaColoana(g, c);
    totaluri_.Calculeaza(g);
  } else {
    totaluri_.ActualizeazaRandul(g, Row);
  }
  FondulDePremiere(g);
}

void TDocumentStat::CalculeazaTotaluri(printing::TModelGrila& g) {
  totaluri_.Calculeaza(g);
  FondulDePremiere(g);
}

void TDocumentStat::FondulDePremiere(printing::TModelGrila& g) {
  int a = -1, b = -1, c = -1;
  calculation::TVariabila* va = stat_.Catalog["TotalSalariiDeBazaUniversal"];
  calculation::TVariabila* vc = stat_.Catalog["SporVechimeTransfer"];
  calculation::TVariabila* vb = stat_.Catalog["PRIME"];
  for (int i = 0; i < NumarColoane(); ++i) {
    calculation::TVariabila* v = Variabila(i);
    if (a < 0 && v == va) a = i + 2;
    if (c < 0 && v == vc) c = i + 2;
    if (b < 0 && v == vb) b = i + 2;
  }
  if (a < 0 || b < 0 || c < 0) {
    fond_ = {};
    return;
  }
  const int last = g.RowCount() - 1;
  auto total = [&](int col) {
    QString t = g.Cells(col, last);
    t.remove(QLatin1Char('.'));
    t.remove(QLatin1Char(','));
    return ValoareDeTotalizat(t);
  };
  fond_ = FondPremiere(total(a), total(c), total(b));
}

}  // namespace month
