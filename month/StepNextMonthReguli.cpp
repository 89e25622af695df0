/*
 * Computes what the next-month wizard shows: the new month, the proposed ticks, and who changes
 * bonus percent, seniority percent or salary. The changes are found by comparison: every employee
 * is written as a text line, the month record is moved to the new month for a moment, the lines
 * are written again, and differing pairs become sentences. These functions share no state of their
 * own; they work on the statement passed in and leave its month as they found it. The new month
 * from CalculeazaLunaNoua is the input of the comparisons.
 */
#include "month/StepNextMonthReguli.h"

#include <algorithm>
#include <cstdlib>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/ReducereSalarii.h"
#include "calculation/ValoriText.h"
#include "calculation/taxes/Ordinul42.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Incadrari.h"
#include "data/Limite.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "data/Vechime.h"
#include "month/LunaCurentaReguli.h"
#include "month/ZileAngajare.h"
#include "platform/Exceptions.h"

namespace month {

namespace {

QString QStepNextMonthReguli(const AnsiString& s) { return platform::FromAnsi(s); }

// The month record moved to another month for the time of a computation,
// put back also when the computation raises.
class TLunaMutata {
 public:
  // The old month and year are saved before being overwritten. Only these two fields move: the
  // other fields of the record, its working days among them, stay those of the closing month.
  TLunaMutata(data::TLunaCurentaDB& l, int32_t luna, int32_t an) : l_(l), luna_(l.FLuna), an_(l.FAn) {
    l.FLuna = luna;
    l.FAn = an;
  }
  // Runs on normal exit and during an exception alike, so the statement is not left standing in
  // the new month.
  ~TLunaMutata() {
    l_.FLuna = luna_;
    l_.FAn = an_;
  }

 private:
  // Held by reference, so the month record must outlive this object.
  data::TLunaCurentaDB& l_;
  int32_t luna_, an_;
};

// The lines of one pass over the employees, each line produced by Linii.
template <typename F>
std::vector<QString> Treci(calculation::TImageColection& Stat, F Linii) {
  // Linii may add no line, one or several per employee. Diferente compares by position, so a
  // callback must add the same number of lines in the same order before and after the move.
  std::vector<QString> out;
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  for (int i = 0; i < angajati.NumarAngajati(); ++i) Linii(angajati.GetAngajat(i), out);
  return out;
}

// Positions present in both lists whose lines differ.
template <typename F>
QStringList Diferente(const std::vector<QString>& inainte, const std::vector<QString>& dupa, F Text) {
  QStringList r;
  // Lines beyond the shorter list have no partner and are ignored.
  const size_t n = std::min(inainte.size(), dupa.size());
  for (size_t i = 0; i < n; ++i)
    if (inainte[i] != dupa[i]) r << Text(inainte[i].split(QLatin1Char('|')), dupa[i].split(QLatin1Char('|')));
  return r;
}

template <typename TIncadrare>
void LiniiSporuri(const data::TListaSporuri& sporuri, data::TAngajat* a, const TIncadrare* inc,
                  std::vector<QString>& out) {
  // An employee without this employment adds no lines.
  if (!inc) return;
  for (int32_t k = 0; k < inc->NumarSporuri(); ++k) {
    const AnsiString numeSpor = inc->GetNumeSpor(k);
    const data::TSpor* spor = sporuri.SporDupaNume(numeSpor);
    // Bonuses missing from the bonus list, variants out of range and methods that are not a
    // percent list are skipped. These checks do not look at the percent, so a changing percent
    // alone does not shift the lines.
    if (!spor) continue;
    const int32_t varianta = inc->GetVariantaSpor(k);
    if (varianta < 0 || varianta >= static_cast<int32_t>(spor->Variante.size())) continue;
    const auto* lista =
        dynamic_cast<const data::TMetodaCalculSporProcentLista*>(spor->Variante[static_cast<size_t>(varianta)].get());
    if (!lista) continue;
    const int32_t luni = a->VechimeSporuri();
    int32_t procent = 0;
    // Both ends of a row's interval count, and if several rows match, the last one wins. With rows
    // 0-35 at 50000 and 36-60 at 100000, a seniority of 35 gives 50000 and 36 gives 100000. No
    // matching row gives 0 and still a line, which keeps the two passes aligned.
    for (int32_t r = 0; r < lista->NumarRinduri(); ++r)
      if (lista->GetDeLa(r) <= luni && lista->GetPinaLa(r) >= luni) procent = lista->GetProcent(r);
    out.push_back(QStepNextMonthReguli(a->Inregistrare()->GetNume1()) + QLatin1Char('|') +
                  QStepNextMonthReguli(numeSpor) + QLatin1Char('|') + QString::number(procent));
  }
}

}  // namespace

// Works out the month after the closing one, its working days and the texts that name them, then
// raises if the month's file could not hold the result. The texts are built before the checks, but
// a raise discards them with the rest, so the caller gets a complete month or none.
TLunaNoua CalculeazaLunaNoua(calculation::TImageColection& Stat) {
  const data::TLunaCurentaDB& l = Stat.DateLunaCurenta();
  TLunaNoua n;
  LunaUrmatoare(l.FLuna, l.FAn, n.Luna, n.An);
  n.Zile = ZileLucratoare(n.Luna, n.An, l);
  n.TextPagina2 =
      QStringLiteral("Luna %1 anul %2 are %3 zile lucrătoare").arg(NumeLunaMic(n.Luna)).arg(n.An).arg(n.Zile);
  n.TitluPagina10 = QStringLiteral("Cu zile lucrate mai puţin de ") + QString::number(n.Zile);
  // The new month is written to the month's file, which keeps only a month
  // with working days and a year of four digits: refused here, before month
  // closing archives anything.
  if (!data::limite::An.Contine(n.An))
    throw platform::Exception(
        QStringLiteral("Luna următoare ar fi în anul %1: fişierul lunii păstrează numai anii între %2 şi %3. Luna nu "
                       "poate fi închisă.")
            .arg(n.An)
            .arg(data::limite::An.Minim)
            .arg(data::limite::An.Maxim));
  if (!data::limite::ZileLucratoare.Contine(n.Zile))
    throw platform::Exception(
        QStringLiteral("Luna %1 anul %2 ar avea %3 zile lucrătoare: fişierul lunii păstrează numai între %4 şi %5 "
                       "zile lucrătoare. Verificaţi sărbătorile legale (Configurare > Cifre, pagina "
                       "\"Sarbatori legale\"); luna nu poate fi închisă.")
            .arg(NumeLunaMic(n.Luna))
            .arg(n.An)
            .arg(n.Zile)
            .arg(data::limite::ZileLucratoare.Minim)
            .arg(data::limite::ZileLucratoare.Maxim));
  return n;
}

// Fills the check lists with their proposed ticks in two passes: the first finds the employees and
// amounts, the second ticks whatever belongs to contracts ending in the closing month. Earlier
// entries in these lists are dropped, while the month fields of R are left alone.
void UmpleListeleBifate(calculation::TImageColection& Stat, TRaspunsuriLunaUrmatoare& R) {
  // Replaced whole so that Detalii is emptied together with Intrari; the two must stay the same
  // length.
  R.Avansuri = {};
  R.Purtate = {};
  R.Medicale.Intrari.clear();
  R.Odihna.Intrari.clear();
  R.Prime.Intrari.clear();
  R.Diferente.Intrari.clear();
  const TVariabileleListelor v(Stat);
  calculation::TContext X;
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  for (int i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    // One context serves the whole loop and is prepared again for each employee before any
    // variable is read.
    calculation::PregatesteContextul(X, a);
    const AnsiString nume = a->Inregistrare()->GetNume1();
    // Any one of the three medical amounts puts the employee on the list, once. Leave, bonuses and
    // differences are proposed ticked, that is, cleared.
    if (v.ConcediiMedicale.GetValoare(&X) != 0 || v.ConcediuCASTransfer.GetValoare(&X) != 0 ||
        v.ConcediuFondSalarii.GetValoare(&X) != 0)
      R.Medicale.Intrari.push_back({nume, true});
    if (v.ConcediiOdihna.GetValoare(&X) != 0) R.Odihna.Intrari.push_back({nume, true});
    if (a->Inregistrare()->GetAreDiferente1()) R.Diferente.Intrari.push_back({nume, true});
    if (v.PrimaScoalaBaza.GetValoare(&X) != 0 || v.PrimaAlteScoli.GetValoare(&X) != 0)
      R.Prime.Intrari.push_back({nume, true});
    const int64_t a1 = v.Avans.GetValoare(&X), a2 = v.AvansAlteVenituri.GetValoare(&X);
    // An advance for other income alone also lists the employee. The text names the ordinary
    // advance in every case and the second one only when it is not 0.
    if (a1 != 0 || a2 != 0) {
      QString d = QStringLiteral("avans %1 lei")
                      .arg(QStepNextMonthReguli(calculation::ValoareInText(v.Avans.GetTipVariabila(&X), a1)));
      if (a2 != 0)
        d += QStringLiteral(", avans alte venituri %1 lei")
                 .arg(QStepNextMonthReguli(calculation::ValoareInText(v.AvansAlteVenituri.GetTipVariabila(&X), a2)));
      // Unticked: advances pass into the new month unless the user, or the pass over ending
      // contracts below, ticks them.
      R.Avansuri.Intrari.push_back({nume, false});
      R.Avansuri.Detalii.push_back(d);
    }
  }
  // Whatever else the month's lists and the employees' month fields hold.
  R.Purtate = SumePurtate(Stat, R);
  // A contract that ends in the month closed takes nothing into the next:
  // its advances and carried figures are offered for clearing, ticked.
  const data::TLunaCurentaDB& l = Stat.DateLunaCurenta();
  // A separate pass, because it changes entries of both the advances and the carried sums, and the
  // latter exist only after the call above.
  for (int i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    if (!ContractulSeIncheieInLuna(*a, l.FLuna, l.FAn)) continue;
    const AnsiString nume = a->Inregistrare()->GetNume1();
    // Advances carry only the name and are matched by it; carried sums hold the employee's index
    // in the list and are matched by that.
    for (auto& [n, bifat] : R.Avansuri.Intrari)
      if (n == nume) bifat = true;
    for (TSumaPurtata& s : R.Purtate.Intrari)
      if (s.Angajat == i) s.Eliminat = true;
  }
}

// Decides whether the wizard offers the automatic reduction. If the closing month is reduced, the
// question is whether that goes on; if it is not, an offer is made only on entering the first
// month of the law. Without a configuration, or in any other case, the result stays empty.
// ProcentNou is set only when the reduction starts, and keeps its default when it goes on.
TReducereLunaNoua ReducereaLunii(calculation::TImageColection& Stat, int32_t LunaNoua, int32_t AnNou) {
  TReducereLunaNoua r;
  const data::TLunaCurentaDB& l = Stat.DateLunaCurenta();
  if (!Stat.Configurare()) return r;
  const calculation::TReducereSalarii c = calculation::ReducereaConfigurata(*Stat.Configurare());
  // Percent x 10000: "25%", "12,5%".
  auto text = [](int32_t p) -> QString {
    QString procent = QString::number(p / 10000);
    if (int32_t rest = std::abs(p % 10000)) {
      // Padding to four digits keeps the zeros after the comma: 120500 gives 12 and rest 500,
      // padded to "0500", trimmed to "05", so "12,05%". The trimming stops because the rest is not
      // 0.
      QString z = QStringLiteral("%1").arg(rest, 4, 10, QLatin1Char('0'));
      while (z.endsWith(QLatin1Char('0'))) z.chop(1);
      procent += QLatin1Char(',') + z;
    }
    return procent + QLatin1Char('%');
  };
  // Year and month in one number that sorts by time: December 2010 is 201012 and January 2011 is
  // 201101.
  const int32_t anLunaNoua = AnNou * 100 + LunaNoua;
  if (!calculation::ReducereaConfigurataPentru(*Stat.Configurare(), l.FLuna, l.FAn)) {
    // The first month the law cut, entered from one it did not: offered
    // ticked, unless the configuration already applies it there.
    if (anLunaNoua != calculation::kPrimaLunaReducere ||
        calculation::ReducereaConfigurataPentru(*Stat.Configurare(), LunaNoua, AnNou))
      return r;
    // A percent already in the configuration goes before the one of the law, which serves only
    // when the configured one is 0.
    r.ProcentNou = c.Procent != 0 ? c.Procent : calculation::kProcentReducereLege;
    const QString procent = text(r.ProcentNou);
    r.Exista = true;
    r.Text = QStringLiteral(
                 "Din luna %1 %2 legea 118/2010 reduce salariile cu %3 (Configurare Cifre, \"Reducere "
                 "automata salarii conform legii 118/2010\").")
                 .arg(NumeLunaMic(LunaNoua))
                 .arg(AnNou)
                 .arg(procent);
    r.TextBifa = QStringLiteral("Aplic reducerea de %1 în luna %2 %3").arg(procent, NumeLunaMic(LunaNoua)).arg(AnNou);
    r.Implicit = true;
    return r;
  }
  const QString procent = text(c.Procent);
  r.Exista = true;
  r.Text = QStringLiteral(
               "În luna %1 %2 salariile se reduc automat cu %3 (Configurare Cifre, \"Reducere automata "
               "salarii conform legii 118/2010\").")
               .arg(NumeLunaMic(l.FLuna))
               .arg(l.FAn)
               .arg(procent);
  r.TextBifa = QStringLiteral("Aplic reducerea de %1 şi în luna %2 %3").arg(procent, NumeLunaMic(LunaNoua)).arg(AnNou);
  // Proposed ticked only while the new month lies within the law's months, both ends included.
  // Outside them the offer is still shown, unticked.
  r.Implicit = anLunaNoua >= calculation::kPrimaLunaReducere && anLunaNoua <= calculation::kUltimaLunaReducere;
  return r;
}

// Lists the employees whose percent-list bonuses change with the new month, by comparing the lines
// of LiniiSporuri before and after the move. Without a bonus list there is nothing to compare and
// the result is empty.
QStringList ProcenteSporuri(calculation::TImageColection& Stat, int32_t LunaNoua, int32_t AnNou) {
  const data::TListaSporuri* sp = Stat.ListaSporuri();
  if (!sp) return {};
  const data::TListaSporuri& sporuri = *sp;
  auto linii = [&](data::TAngajat* a, std::vector<QString>& out) {
    // The base employment is read from the teaching or the non-teaching record, whichever applies.
    // A second employment adds its own lines after it.
    if (a->EsteDidactic())
      LiniiSporuri(sporuri, a, a->GetFunctiaDidacticaBaza(), out);
    else
      LiniiSporuri(sporuri, a, a->GetFunctiaNondidacticaBaza(), out);
    if (a->EsteSecondat()) LiniiSporuri(sporuri, a, a->GetFunctiaNondidacticaSecundara(), out);
  };
  const std::vector<QString> inainte = Treci(Stat, linii);
  // Declared outside the block so that the lines outlive the move; the closing brace puts the real
  // month back before the texts are made.
  std::vector<QString> dupa;
  {
    TLunaMutata m(Stat.DateLunaCurenta(), LunaNoua, AnNou);
    dupa = Treci(Stat, linii);
  }
  QStringList r = Diferente(inainte, dupa, [](const QStringList& a, const QStringList& d) {
    return QStringLiteral("%1: pentru %2 trece de la %3% la %4%")
        .arg(d.value(0), d.value(1))
        .arg(a.value(2).toInt() / 10000)
        .arg(d.value(2).toInt() / 10000);
  });
  // An employee's base and secondary employments often carry the same bonus
  // (the seniority bonus), whose percent follows the employee's seniority:
  // one change, said once.
  r.removeDuplicates();
  return r;
}

namespace {
// Pages 7 and 8: one variable before and after the move.
std::pair<std::vector<QString>, std::vector<QString>> InainteSiDupa(calculation::TImageColection& Stat,
                                                                    const char* Nume, int32_t LunaNoua, int32_t AnNou) {
  calculation::TVariabila& v = Stat.CereVariabila(Nume);
  // Exactly one line per employee, "name|value", so equal positions in the two lists are the same
  // employee. The context is new for each evaluation, so nothing prepared for the old month is
  // used in the new one.
  auto linii = [&v](data::TAngajat* a, std::vector<QString>& out) {
    calculation::TContext X;
    calculation::PregatesteContextul(X, a);
    out.push_back(QStepNextMonthReguli(a->Inregistrare()->GetNume1()) + QLatin1Char('|') +
                  QString::number(v.GetValoare(&X)));
  };
  std::vector<QString> inainte = Treci(Stat, linii);
  // Created after the first pass and alive until the function returns, so only the second pass
  // sees the new month and the callers compare with the old one restored.
  TLunaMutata m(Stat.DateLunaCurenta(), LunaNoua, AnNou);
  std::vector<QString> dupa = Treci(Stat, linii);
  return {std::move(inainte), std::move(dupa)};
}
}  // namespace

// The variable's value is shown as it is, without the division by 10000 that ProcenteSporuri
// needs: "10" before and "15" after read "de la 10% la 15%".
QStringList ProcenteVechime(calculation::TImageColection& Stat, int32_t LunaNoua, int32_t AnNou) {
  const auto [inainte, dupa] = InainteSiDupa(Stat, "ProcentVechime", LunaNoua, AnNou);
  return Diferente(inainte, dupa, [](const QStringList& a, const QStringList& d) {
    return QStringLiteral("%1 trece de la %2% la %3% la sporul de vechime").arg(d.value(0), a.value(1), d.value(1));
  });
}

// Compares the salary variable in the two months and writes both amounts as text. NotaSalariiLa0
// recognises the salaries that fall to 0 by the end of this sentence, so the wording here and the
// search there must change together.
QStringList SalariiIncadrare(calculation::TImageColection& Stat, int32_t LunaNoua, int32_t AnNou) {
  const auto [inainte, dupa] = InainteSiDupa(Stat, "IncadrareUniversala", LunaNoua, AnNou);
  return Diferente(inainte, dupa, [](const QStringList& a, const QStringList& d) {
    return QStringLiteral("Salarul de incadrare al %1 trece de la %2 la %3 LEI")
        .arg(d.value(0), QStepNextMonthReguli(calculation::ValoareInText(0, a.value(1).toLongLong())),
             QStepNextMonthReguli(calculation::ValoareInText(0, d.value(1).toLongLong())));
  });
}

// Gives the advice shown under the salary list, or an empty text when the order does not apply to
// the new year or no salary falls to 0. January 2010 has a command that completes all employees at
// once; other months point to the personal file.
QString NotaSalariiLa0(const QStringList& Salarii, int32_t LunaNoua, int32_t AnNou, bool NuAplicOrdinul42) {
  if (!calculation::taxes::AplicOrdinul42din2010(AnNou, NuAplicOrdinul42)) return {};
  // The blank and "la" before the 0 matter: "la 700 LEI" also ends in "0 LEI" but must not count.
  const bool la0 = std::any_of(Salarii.begin(), Salarii.end(),
                               [](const QString& s) { return s.endsWith(QStringLiteral(" la 0 LEI")); });
  if (!la0) return {};
  const QString temei = QStringLiteral(
      "Salariile care trec la 0 LEI se calculează de acum din cifrele din Decembrie "
      "2009 ale fiecărui angajat. ");
  if (AnNou == 2010 && LunaNoua == 1)
    return temei + QStringLiteral(
                       "După trecerea în luna nouă, completaţi-le cu comanda \"Completeaza tabele pentru Ian "
                       "2010\" din meniul principal; pentru un singur angajat, în fereastra \"Cifrele din "
                       "Decembrie 2009\" a fişei personale.");
  return temei + QStringLiteral(
                     "Completaţi-le în fereastra \"Cifrele din Decembrie 2009\" a fişei personale "
                     "(butonul \"Decembrie 2009\"), sau acceptaţi fişa şi alegeţi completarea lor.");
}

// Names the employees whose days in the closing month ZileleLuniiExplicate does not account for.
// The measure is the closing month's own working days, and the wizard's answers are accepted but
// not used.
QStringList ZileInsuficiente(calculation::TImageColection& Stat, const TRaspunsuriLunaUrmatoare&) {
  // The rule month closing applies: a leave cleared or kept counts alike,
  // as its days go to the days worked or stay in the new month.
  const int32_t zile = Stat.DateLunaCurenta().FZileLucratoare;
  QStringList r;
  calculation::TContext X;
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  for (int i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    calculation::PregatesteContextul(X, a);
    if (!ZileleLuniiExplicate(Stat, X, zile)) r << QStepNextMonthReguli(a->Inregistrare()->GetNume1());
  }
  return r;
}

}  // namespace month
