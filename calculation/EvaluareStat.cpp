#include "calculation/EvaluareStat.h"

#include "calculation/CititorRand.h"
#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "platform/Exceptions.h"

namespace calculation {

namespace {

// A column as the row loop reads it: its variable, and whether the variable
// is a leaf of the reference kind, whose own type it has for every employee.
struct TColoanaRand {
  TVariabila* V;
  bool TipFix;
};

// Notes the failure that reached the evaluator in column j of the last row.
[[gnu::cold, gnu::noinline]] void NoteazaEroarea(TStatEvaluat& r, const TLinieDeCalcul& linie, size_t j,
                                                 const platform::Exception& e) {
  r.Erori.push_back(platform::FromAnsi(r.Angajati.back()) + QStringLiteral(" / ") +
                    platform::FromAnsi(linie.Coloana(int(j)).NumeColoana) + QStringLiteral(": ") +
                    QString::fromLatin1(e.ClassName()) + QStringLiteral(": ") + e.Message());
}

// Row i: every column's value and type for the employee X evaluates, the
// values already computed read from the cache's table as taken once (a value
// computed or a type asked of a rule takes it again). On its own, the loop
// keeps what it reads in registers.
[[gnu::noinline]] void EvalueazaRandul(TContext& X, std::span<const TColoanaRand> coloane, std::span<int64_t> rand,
                                       size_t i, TStatEvaluat& r, const TLinieDeCalcul& linie) {
  TCititorRand citire(X);
  for (size_t j = 0; j < coloane.size(); ++j) {
    TVariabila* const v = coloane[j].V;
    int32_t tip = 0;
    try {
      rand[j] = citire.Valoare(v);
      if (coloane[j].TipFix) {
        tip = v->TipVariabila;
        // Once the column's type is recorded the other rows hold it. The
        // first row finds the column's type 0 as the table starts it: a type
        // 0 it skips is the one it would record.
        if (r.Tipuri.TipColoana(j) == tip) continue;
      } else {
        tip = citire.Tip(v);
      }
    } catch (const platform::Exception& e) {
      rand[j] = 1;
      citire.Reia();
      NoteazaEroarea(r, linie, j, e);
    }
    r.Tipuri.Seteaza(i, j, tip);
  }
}

}  // namespace

TStatEvaluat EvalueazaColoanele(TImageColection& Stat) {
  if (StatCurent() != &Stat)
    throw platform::Exception(QStringLiteral("Statul evaluat trebuie sa fie statul de plata curent"));
  TStatEvaluat r;
  const TLinieDeCalcul& linie = Stat.LiniaDeCalcul;
  const int n = linie.Count();
  r.Coloane.resize(n);
  for (int j = 0; j < n; ++j) {
    const TColoanaVirtuala& col = linie.Coloana(j);
    r.Coloane[j].NumeColoana = col.NumeColoana;
    r.Coloane[j].Grupa = col.Grupa;
    r.Coloane[j].IdVariabila = col.GetIdVariabila();
    r.Coloane[j].SpecialId = col.GetSpecialIdVariabila();
  }

  // The columns' variables, read once: the evaluation changes no column.
  std::vector<TColoanaRand> coloane(static_cast<size_t>(n));
  for (int j = 0; j < n; ++j) {
    TVariabila* v = linie.Coloana(j).GetVariabila();
    coloane[size_t(j)] = {v, v->TipDupaTinta() && !static_cast<TVariabilaReferinta*>(v)->OnForward};
  }

  TEvaluareAngajat evaluare;
  TContext& X = evaluare.X;
  X.FixeazaOrdinul42(AplicOrdinul42din2010());
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  const int m = angajati.NumarAngajati();
  r.Angajati.reserve(m);
  // Every row is written whole below.
  r.Valori.RedimensioneazaFaraValori(size_t(m), size_t(n));
  r.Tipuri.Redimensioneaza(size_t(m), size_t(n));
  r.Perechi = TPerechiStat(Stat);
  r.Perechi.Pregateste(m);
  for (int i = 0; i < m; ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    r.Angajati.push_back(a->Inregistrare()->GetNume1());
    evaluare.Angajat(a);
    EvalueazaRandul(X, coloane, r.Valori[size_t(i)], size_t(i), r, linie);
    r.Perechi.Evalueaza(i, X);
  }
  for (int j = 0; j < n; ++j) r.Coloane[j].Tip = r.Tipuri.TipColoana(size_t(j));
  return r;
}

namespace {
QString Camp(const AnsiString& text) {
  QString t = platform::FromAnsi(text);
  t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + t + QLatin1Char('"');
}
}  // namespace

QString StatInCsv(const TStatEvaluat& r) {
  QString out = Camp("Angajat");
  for (const auto& c : r.Coloane) out += QLatin1Char(';') + Camp(c.NumeColoana);
  out += QLatin1Char('\n');
  for (size_t i = 0; i < r.Angajati.size(); ++i) {
    out += Camp(r.Angajati[i]);
    for (size_t j = 0; j < r.Coloane.size(); ++j)
      out += QLatin1Char(';') + platform::FromAnsi(ValoareInText(r.Tipuri[i][j], r.Valori[i][j]));
    out += QLatin1Char('\n');
  }
  return out;
}

QString VariabileleAngajatului(TImageColection& Stat, const AnsiString& Nume) {
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  data::TAngajat* a = nullptr;
  for (int i = 0; i < angajati.NumarAngajati() && !a; ++i)
    if (angajati.GetAngajat(i)->Inregistrare()->GetNume1() == Nume) a = angajati.GetAngajat(i);
  if (!a) throw platform::Exception(QStringLiteral("Nu gasesc angajatul %1").arg(platform::FromAnsi(Nume)));
  TEvaluareAngajat evaluare(a);
  TContext& X = evaluare.X;
  QString out;
  for (const auto& v : Stat.Catalog.Toate()) {
    out += platform::FromAnsi(v->NumeVariabila) + QLatin1Char(';') + platform::FromAnsi(v->Name) + QLatin1Char(';');
    try {
      out += QString::number(ValoareaVariabilei(v.get(), &X));
    } catch (const platform::Exception& e) {
      out += QString::fromLatin1(e.ClassName()) + QStringLiteral(": ") + e.Message();
    }
    out += QLatin1Char('\n');
  }
  return out;
}

TStatEvaluat EvalueazaStatul(TImageColection& Stat, int32_t Varianta) {
  Stat.ActualizeazaColoanele(Varianta, Varianta == 1);
  return EvalueazaColoanele(Stat);
}

}  // namespace calculation
