/*
 * Answers a context's requests from what is attached to it: values from the result cache under the
 * key as it stands, corrections from the employee's list, seniorities from his sheet. Two tables
 * are remembered, the current and the previous one, and the key's epoch decides which may be used.
 * Tables and seniorities are kept between calls only once FixeazaOrdinul42 has run; before that
 * they are looked up again.
 */
#include "calculation/Context.h"

#include <QString>
#include <utility>

#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/Variabila.h"
#include "data/Angajat.h"
#include "data/OverrideList.h"
#include "platform/Exceptions.h"

namespace calculation {

TContext::TContext() = default;
TContext::~TContext() = default;

// With the list at 0x1a2b, corrections on and the 2010 rules off, ".$1A2B.10" follows the base
// text; a null list gives "0000".
AnsiString TContext::Cheie() {
  const QString lista =
      QStringLiteral("%1").arg(reinterpret_cast<quintptr>(ListaOverride.get()), 4, 16, QLatin1Char('0')).toUpper();
  return TContextBaza::Cheie() + ".$" + lista.toStdString() + "." + (AreDiferente ? "1" : "0") +
         (AplicOrdinul42din2010() ? "1" : "0");
}

bool TContext::StatulCurentAreConfigurare() {
  const TImageColection* stat = StatCurent();
  return stat && stat->Configurare();
}

void TContext::CautaTabelul() {
  if (ordinul42_ >= 0) {
    // From epoch 8, opening a section gives 9 and closing it gives 8 again, so the tables swap;
    // one key assignment inside gives 11, then 10 on closing, which matches neither.
    const uint64_t epoca = EpocaCheii();
    // Entering or leaving a section of the 2010 rules with nothing else
    // changed finds the epoch, and so the key and table, kept before.
    if (epocaAnterioara_ == epoca) {
      std::swap(epocaTabel_, epocaAnterioara_);
      std::swap(cheieTabel_, cheieAnterioara_);
      std::swap(tabel_, tabelAnterior_);
      std::swap(lungimeTabel_, lungimeAnterioara_);
      std::swap(generatieTabel_, generatieAnterioara_);
      return;
    }
    epocaAnterioara_ = epocaTabel_;
    cheieAnterioara_ = cheieTabel_;
    tabelAnterior_ = tabel_;
    lungimeAnterioara_ = lungimeTabel_;
    generatieAnterioara_ = generatieTabel_;
  }
  cheieTabel_ = CheieRapida();
  tabel_ = tablou_ ? tablou_->Tabel(cheieTabel_, lungimeTabel_) : nullptr;
  // Without a cache the old length would remain, and the slot readers test only the length before
  // reaching into the table.
  if (!tabel_) lungimeTabel_ = 0;
  generatieTabel_ = tablou_ ? tablou_->Generatie() : 0;
  // A key that asks the statement whether the 2010 rules apply may change
  // without the epoch: it is made and its table looked up for every value.
  // A table made for the key steps the epoch.
  epocaTabel_ = ordinul42_ >= 0 ? EpocaCheii() : 0;
}

int TContext::IndexRezultat(const TVariabila* V) {
  if (!tablou_) return -1;
  return tablou_->IndexRezultat(V, CheieRapida());
}

int64_t TContext::Rezultat(int Index) {
  // IndexRezultat answers -1 without a cache, so no index can be valid here; a returned 0 would
  // pass for a result.
  if (!tablou_)
    throw platform::Exception("Aceasta facilitate nu este disponibila in absenta tabelului cu rezultatele memorate!");
  return tablou_->Rezultat(Index);
}

void TContext::MemoreazaRezultat(const TVariabila* V, int64_t Valoare) {
  if (tablou_) tablou_->MemoreazaRezultat(V, CheieRapida(), Valoare);
}

bool TContext::ValoareMemorata(const TVariabila* V, const TCheieContext& Cheie, int64_t& Valoare) {
  return tablou_ && tablou_->CautaNumar(V->IndexCalcul(), Cheie, Valoare);
}

void TContext::MemoreazaCuCheia(const TVariabila* V, const TCheieContext& Cheie, int64_t Valoare) {
  if (tablou_) tablou_->MemoreazaNumar(V->IndexCalcul(), Cheie, Valoare);
}

// Never null: an unknown name is added. The pointer stays good as the list grows, since the
// context owns each item separately.
TContextItem* TContext::Element(const AnsiString& Nume) {
  for (const auto& e : elemente_)
    if (e->Nume == Nume) return e.get();
  elemente_.push_back(std::make_unique<TContextItem>(Nume));
  return elemente_.back().get();
}

void TContext::SetValoareOverride(int32_t IDVariabila, const AnsiString& Nume, int64_t Valoare,
                                  const AnsiString& NumeClasa) {
  if (!ListaOverride) throw platform::Exception("Lista de diferente a angajatului lipseste (X.ListaOverride=nil)");
  ListaOverride->SeteazaValoare(IDVariabila, Nume, Valoare, NumeClasa);
}

int64_t TContext::GetValoareOverride(int32_t IDVariabila, const AnsiString& Nume, const AnsiString& NumeClasa) {
  if (!ListaOverride) throw platform::Exception("Lista de diferente a angajatului lipseste (X.ListaOverride=nil)");
  return ListaOverride->Valoare(IDVariabila, Nume, NumeClasa);
}

TVechimiAngajat CitesteVechimi(data::TAngajat& a) {
  TVechimiAngajat v;
  data::TCalculVechime* c = a.Vechime();
  if (!c) return v;
  c->Vechimi(v.Totala, v.InInvatamant, v.LaCatedra);
  // With Totala 120 and LaCatedra 96, model 2 gives 120 and any other model 96.
  v.Sporuri = a.Inregistrare()->GetModelFisaPersonala1() == 2 ? v.Totala : v.LaCatedra;
  return v;
}

TVechimiAngajat VechimiAngajat(data::TAngajat& a, TContextBaza* X) {
  if (TContext* c = X ? X->ContextCuTablou() : nullptr) return c->Vechimi(a);
  return CitesteVechimi(a);
}

// The reference is to the context's single buffer, which a later call may overwrite;
// VechimiAngajat returns a copy.
const TVechimiAngajat& TContext::Vechimi(data::TAngajat& a) {
  const bool fixate = ordinul42_ >= 0 && tablou_;
  if (fixate && vechimiPentru_ == &a && vechimiGeneratie_ == tablou_->Generatie()) return vechimi_;
  vechimi_ = CitesteVechimi(a);
  // Null when nothing is fixed, so that a later call cannot match this reading.
  vechimiPentru_ = fixate ? &a : nullptr;
  vechimiGeneratie_ = fixate ? tablou_->Generatie() : 0;
  return vechimi_;
}

}  // namespace calculation
