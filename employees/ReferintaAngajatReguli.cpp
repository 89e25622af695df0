/*
 * Turns one employee's payroll into rows of text and carries typed values and corrections back to
 * the statement's variables. Incarca belongs before Actualizeaza: it rebuilds the columns and
 * prepares the context in which they are evaluated. Actualizeaza then fills randuri_ in up to
 * three passes: values, corrections, propagated differences. The calls that store a value or a
 * correction leave the rows alone, so the texts are out of date until the next Actualizeaza.
 */
#include "employees/ReferintaAngajatReguli.h"

#include <QRegularExpression>

#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "calculation/rules/Rotunjiri.h"
#include "data/Angajat.h"
#include "platform/Exceptions.h"

namespace employees {

namespace {

// Marked noreturn so that the switch in TextValoareReferinta may end on this call without
// returning a text.
[[noreturn]] void TipNecunoscut() { throw platform::Exception(QStringLiteral("Nu cunosc tipul de date specificat!")); }

QString Sute(int64_t v) { return platform::FromAnsi(calculation::ValoareInText(2, v)); }

[[noreturn]] void PreaMare(const QString& text) {
  throw platform::ERangeError(QStringLiteral("Valoarea %1 este prea mare pentru a fi memorata").arg(text));
}

}  // namespace

QString TextValoareReferinta(int32_t tip, int64_t v) {
  switch (tip) {
    case 0:
      return platform::FromAnsi(calculation::ValoareInText(0, v));
    case 2:
      return Sute(v);
    case 3:
      // One number carries both amounts: the quotient by 100000 is the first, the remainder the
      // second. 1250000750 gives 12500 and 750, shown as 125,00 + 7,50.
      return Sute(v / 100000) + QStringLiteral(" + ") + Sute(v % 100000);
    default:
      TipNecunoscut();
  }
}

int32_t CitesteEditor(const QString& text) {
  static const QRegularExpression intreg(QStringLiteral("^\\s*[-+]?[0-9]+\\s*$"));
  // Empty text and text such as 12a end here as 0. Digits too long for 64 bits pass the pattern
  // and fail in toLongLong, which raises the range error instead.
  if (!intreg.match(text).hasMatch()) return 0;
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  if (!ok) PreaMare(text.trimmed());
  return calculation::ValoareTastata32(v);
}

int32_t CitesteEditor2(const QString& text) {
  QString t = text.trimmed();
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  const bool negativ = t.startsWith(QLatin1Char('-'));
  // The sign comes off before parsing, so a second '-' fails the character check below. For -12.5
  // the text becomes 12,5, read as 1250 and returned as -1250.
  if (negativ) t.remove(0, 1);
  // Only digits and one comma past the sign: what the editor lets through.
  for (QChar c : t)
    if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char(','))
      throw platform::EConvertError(QStringLiteral("'%1' nu este o suma valida").arg(text));
  int64_t v = 0;
  try {
    v = calculation::TextInSute(platform::ToAnsi(t));
  } catch (const platform::EConvertError&) {
    // A malformed amount keeps its own message; any other platform exception from the reader is
    // reported as a value too large.
    throw;
  } catch (const platform::Exception&) {
    PreaMare(text.trimmed());
  }
  return calculation::ValoareTastata32(negativ ? -v : v);
}

QString TextEditor2(int64_t v) { return Sute(v); }

// ---- The line

TLiniaDeReferinta::TLiniaDeReferinta(data::TAngajat* angajat) : angajat_(angajat) {
  // Its corrections count from Incarca on.
  calculation::PregatesteContextul(context_, angajat, false);
  cache_ = std::make_unique<calculation::TTablouCalculRapid>(&context_);
}

// cache_ is declared after context_ and so destroyed before it; the context must let go of the
// pointer first.
TLiniaDeReferinta::~TLiniaDeReferinta() { context_.SetTablouCalculRapid(nullptr); }

void TLiniaDeReferinta::Incarca() {
  calculation::StatDePlataCurent().ActualizeazaColoanele(0, false);
  calculation::PregatesteContextul(context_, angajat_);
}

int TLiniaDeReferinta::NumarColoane() const { return calculation::StatDePlataCurent().LiniaDeCalcul.Count(); }

// Looked up in the current statement on each call and not kept, so this object holds no variable
// from before a rebuild of the columns.
calculation::TVariabila* TLiniaDeReferinta::Variabila(int c) const {
  return calculation::StatDePlataCurent().Coloana(c).GetVariabila();
}

int32_t TLiniaDeReferinta::Tip(int c) { return Variabila(c)->GetTipVariabila(&context_); }
bool TLiniaDeReferinta::AcceptaValoare(int c) { return Variabila(c)->GetVarAcceptaModificari(&context_); }
bool TLiniaDeReferinta::AcceptaCorectie(int c) { return Variabila(c)->AcceptaOverride(&context_); }
int64_t TLiniaDeReferinta::Valoare(int c) { return Variabila(c)->GetValoare(&context_); }

int64_t TLiniaDeReferinta::Corectie(int c) {
  calculation::TSteagContext pornit(context_.AreDiferente, true);
  return Variabila(c)->GetOverride(&context_);
}

void TLiniaDeReferinta::Actualizeaza() {
  // The data may have changed since the last refresh: nothing cached survives it.
  cache_->Goleste();
  context_.SetTablouCalculRapid(cache_.get());
  // Takes the cache off the context on every way out, early return and exception included.
  // Readings between refreshes, such as Valoare, therefore run without it.
  struct Detaseaza {
    calculation::TContext& c;
    ~Detaseaza() { c.SetTablouCalculRapid(nullptr); }
  } detaseaza{context_};
  const int n = NumarColoane();
  // Rows already present keep their old texts until overwritten: after an error at column 3, rows
  // 0 to 2 are new and the later ones are not.
  randuri_.resize(size_t(n));
  const calculation::TImageColection& stat = calculation::StatDePlataCurent();
  context_.AreDiferente = true;
  for (int c = 0; c < n; ++c) {
    calculation::TVariabila* v = stat.Coloana(c).GetVariabila();
    TRandReferinta& r = randuri_[size_t(c)];
    r.Nume = platform::FromAnsi(stat.Coloana(c).NumeColoana);
    r.Valoare = TextValoareReferinta(v->GetTipVariabila(&context_), v->GetValoare(&context_));
    r.Diferenta.clear();
    r.DiferentaPropagata.clear();
  }
  if (!angajat_->Inregistrare()->GetAreDiferente1()) {
    context_.AreDiferente = false;
    return;
  }
  // Type 0 is used whatever the column's own type: a correction of 1250 on an amount column shows
  // as a whole number, not as 12,50.
  for (int c = 0; c < n; ++c)
    randuri_[size_t(c)].Diferenta = TextValoareReferinta(0, stat.Coloana(c).GetVariabila()->GetOverride(&context_));
  // Each column is evaluated twice, with the flag on and then off. 125000 against 120000 in a
  // column of type 2 gives 5000, shown as 50,00, even if the column has no correction of its own.
  for (int c = 0; c < n; ++c) {
    calculation::TVariabila* v = stat.Coloana(c).GetVariabila();
    context_.AreDiferente = true;
    const int64_t cu = v->GetValoare(&context_);
    const int32_t tip = v->GetTipVariabila(&context_);
    context_.AreDiferente = false;
    const int64_t fara = v->GetValoare(&context_);
    context_.AreDiferente = true;
    randuri_[size_t(c)].DiferentaPropagata = TextValoareReferinta(tip, cu - fara);
  }
  context_.AreDiferente = true;
}

void TLiniaDeReferinta::ModificaValoarea(int c, int32_t valoare) { Variabila(c)->VarModifica(0, valoare, &context_); }

void TLiniaDeReferinta::ModificaPereche(int c) { Variabila(c)->VarModifica(-1, -1, &context_); }

void TLiniaDeReferinta::SetCorectie(int c, int64_t valoare) {
  calculation::TSteagContext pornit(context_.AreDiferente, true);
  Variabila(c)->SetOverride(&context_, valoare);
}

// Two flags change together: the context's steers evaluation, the record's is the one ModDiferente
// and Actualizeaza read.
void TLiniaDeReferinta::SetModDiferente(bool pornit) {
  context_.AreDiferente = pornit;
  angajat_->Inregistrare()->SetAreDiferente1(pornit);
  if (!pornit) angajat_->ListaDiferente().Goleste();
}

bool TLiniaDeReferinta::ModDiferente() const { return angajat_->Inregistrare()->GetAreDiferente1(); }

void TLiniaDeReferinta::ScrieConcediulMedical(int64_t fondSalarii, int64_t fondCAS, int64_t zile) {
  // Checked before anything is written: a refused value stores none of them.
  const int32_t fs = calculation::ValoareTastata32(fondSalarii);
  const int32_t cas = calculation::ValoareTastata32(fondCAS);
  const int32_t z = calculation::ValoareTastata32(zile);
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  // The variables are found by name, not by row index, so these names must match those the
  // statement knows; an unknown one raises the error below.
  for (const auto& [nume, valoare] : {std::pair<const char*, int32_t>{"ConcediuFondSalarii", fs},
                                      std::pair<const char*, int32_t>{"ConcediuCASTransfer", cas},
                                      std::pair<const char*, int32_t>{"ConcediiMedicale", z}}) {
    calculation::TVariabila* v = stat.CautaVariabila(nume);
    if (!v) throw platform::Exception(QStringLiteral("Variabila %1 nu exista").arg(QString::fromLatin1(nume)));
    v->VarModifica(0, valoare, &context_);
  }
}

}  // namespace employees
