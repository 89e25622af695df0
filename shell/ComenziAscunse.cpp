/*
 * Commands that rewrite the current payroll statement in bulk: the change of all amounts to the
 * new leu, the filling of the columns for January 2010 and the division of teaching norms by four.
 * They are registered by name as openers, next to a data transfer window, and receive the menu
 * widget, whose title serves as progress display. The two that convert existing values run inside
 * TotSauNimic, which saves first and reloads on failure. A replaceable step hook is called before
 * each employee in the two commands that show progress.
 */
#include "shell/ComenziAscunse.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "calculation/ColoaneDec2009.h"
#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Incadrari.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "shell/Autosalvare.h"
#include "shell/Deschizatori.h"
#include "shell/TransferDate.h"

namespace shell {

using platform::AnsiString;

namespace {

// Held in a function so that it is built at first use, whatever the order of static
// initialisation. Empty until SetPasComanda installs something.
PasComanda& Pas() {
  static PasComanda p;
  return p;
}

// Positions count from 1. Under ConversieLeuNou the hook runs inside TotSauNimic, so an exception
// thrown by it brings the saved statement back like any other failure.
void PasulComenzii(const QString& Comanda, int Pozitie) {
  if (Pas()) Pas()(Comanda, Pozitie);
}

// The hourglass for the length of a command.
struct TCursorAsteptare {
  // Qt keeps override cursors on a stack, so each one set needs exactly one restore; the
  // destructor gives it even when a command throws.
  TCursorAsteptare() {
    if (qApp) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~TCursorAsteptare() {
    if (qApp) QApplication::restoreOverrideCursor();
  }
};

void Titlu(QWidget* Meniu, const QString& t) {
  if (Meniu) Meniu->setWindowTitle(t);
}

// Exceptions of the platform carry their text as a QString; for the others what() is read as
// UTF-8.
QString Mesaj(const std::exception& e) {
  if (const auto* p = dynamic_cast<const platform::Exception*>(&e)) return p->Message();
  return QString::fromUtf8(e.what());
}

// Runs a command that rewrites the amounts of the whole statement so that a
// failure midway never leaves a part converted: the three files are saved
// first and read back into the statement when anything goes wrong.
void TotSauNimic(const std::function<void()>& Comanda) {
  // Without a complete save there would be nothing to go back to, so the command does not start at
  // all.
  if (!SalveazaCeleTreiFisiere()) throw platform::EAbort(QStringLiteral("Operation aborted"));
  try {
    // Lives inside the try block, so the normal cursor is back before any message below is shown.
    TCursorAsteptare cursor;
    Comanda();
  } catch (const std::exception& e) {
    const QString mesaj = Mesaj(e);
    try {
      // A reload that fails is reported on its own, and the first error is still shown after it.
      ReincarcaStatulCurent();
    } catch (const std::exception& r) {
      platform::ShowMessage(Mesaj(r), QStringLiteral("Quendel"));
    }
    platform::ShowMessage(mesaj, QStringLiteral("Quendel"));
    // The caller must not carry on as if the command had succeeded: this is what skips the closing
    // message of PregatesteLeulNou.
    throw platform::EAbort(QStringLiteral("Operation aborted"));
  }
}

// Both commands that ask overwrite what was typed: Enter answers "No".
bool Da(const QString& Text) {
  platform::Question q{
      QStringLiteral("Confirm"), Text.split(QStringLiteral("\r\n")), {QStringLiteral("Yes"), QStringLiteral("No")}, 2};
  // Answers are numbered from 1 in the order of the buttons: 1 is Yes, 2 is No, and only Yes lets
  // the command run.
  return platform::Ask(q) == 1;
}

using TEvaluare = calculation::TEvaluareAngajat;

}  // namespace

// Returns the hook that was installed before, so a caller can put it back when it is done.
PasComanda SetPasComanda(PasComanda p) {
  std::swap(Pas(), p);
  return p;
}

// Amounts below 5000 are returned unchanged, negative ones included. From there on, 10000 old lei
// make one new leu, and a remainder above 4900 rounds up: 6504900 gives 650, 6504901 gives 651,
// and 5000 gives 1.
int64_t ConversieLeuNou(int64_t Valoare) {
  if (Valoare < 5000) return Valoare;
  return Valoare / 10000 + (Valoare % 10000 > 4900 ? 1 : 0);
}

void PregatesteLeulNou(QWidget* Meniu) {
  if (!Da(QStringLiteral("Sigur doriti sa treceti salariile in lei noi?\r\nATENTIE: Aceasta operatiune este "
                         "IREVERSIBILA!!\r\nNU treceti la moneda noua de proba, asteptati pana\r\nputeti face trecerea "
                         "definitiv!")))
    throw platform::EAbort(QStringLiteral("Operation aborted"));
  TotSauNimic([Meniu] {
    calculation::TImageColection& stat = calculation::StatDePlataCurent();
    auto& cfg = *calculation::ConfigurareCurenta().Inregistrare();
    auto& luna = calculation::DateLunaCurenta();
    cfg.SetCalculezInRON1(true);
    luna.SalariulMinim = int32_t(ConversieLeuNou(luna.SalariulMinim));
    cfg.SetSalarMediuBrut1(int32_t(ConversieLeuNou(cfg.GetSalarMediuBrut1())));
    data::TListaAngajati& angajati = calculation::ListaAngajatiCurenta();
    const int n = angajati.NumarAngajati();
    for (int i = 0; i < n; ++i) {
      Titlu(Meniu, QStringLiteral("Trec la leul greu: %1 / %2").arg(i + 1).arg(n));
      PasulComenzii(QStringLiteral("ConversieLeuNou"), i + 1);
      data::TAngajat* a = angajati.GetAngajat(i);
      auto& r = *a->Inregistrare();
      if (!a->EsteDidactic() && r.GetTipIncadrare1() != data::tiNedefinit) {
        auto& b = *a->GetFunctiaNondidacticaBaza()->Inregistrare();
        b.SetValoareAsociata1(ConversieLeuNou(b.GetValoareAsociata1()));
      }
      // The secondary post is tested for null as well, since the flag alone does not guarantee
      // that there is one.
      if (a->EsteSecondat())
        if (data::TIncadrareNondidactica* s = a->GetFunctiaNondidacticaSecundara())
          s->Inregistrare()->SetValoareAsociata1(ConversieLeuNou(s->Inregistrare()->GetValoareAsociata1()));
      r.SetSalarReferintaPlataCuOra1(ConversieLeuNou(r.GetSalarReferintaPlataCuOra1()));
      r.SetSalarPentru85procente1(int32_t(ConversieLeuNou(r.GetSalarPentru85procente1())));
      // Built after this employee's own base amounts are converted, so the column values below are
      // read over the new ones.
      TEvaluare e(a, true);
      stat.ActualizeazaColoanele(0, false);
      for (int j = 0; j < stat.LiniaDeCalcul.Count(); ++j) {
        calculation::TVariabila* v = stat.Coloana(j).GetVariabila();
        // Only columns backed by a variable of type 0 that accepts changes for this employee are
        // converted; the rest are left alone.
        if (!v || v->GetTipVariabila(&e.X) != 0 || !v->GetVarAcceptaModificari(&e.X)) continue;
        const int64_t vechi = v->GetValoare(&e.X);
        const int64_t nou = ConversieLeuNou(vechi);
        if (nou == vechi) continue;
        v->VarModifica(int32_t(vechi), int32_t(nou), &e.X);
        // Emptied after every change, so that the next column is not read over a table filled
        // before it.
        e.Tablou.Goleste();
      }
    }
    data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
    // Positions and bonuses live in lists of their own and are converted once each, outside the
    // employee loop. Entries of other types fail the cast and are skipped.
    for (int i = 0; i < functii.NumarFunctii(); ++i)
      if (auto* f = dynamic_cast<data::TFunctieNondidactica*>(functii.GetFunctie(i)))
        f->SalarIncadrare = int32_t(ConversieLeuNou(f->SalarIncadrare));
    data::TListaSporuri& sporuri = calculation::ListaSporuriCurenta();
    for (int i = 0; i < sporuri.NumarSporuri(); ++i)
      for (auto& m : sporuri.GetSpor(i)->Variante)
        if (auto* s = dynamic_cast<data::TMetodaCalculSporValoareSimpla*>(m.get()))
          s->InregistrareValoare()->SetVal1(ConversieLeuNou(s->InregistrareValoare()->GetVal1()));
  });
  platform::ShowMessage(QStringLiteral("Trecerea la leul nou s-a finalizat!"), QStringLiteral("Information"));
}

// Runs outside TotSauNimic: nothing is saved beforehand and nothing is reloaded if an exception
// ends it. An employee who cannot be filled does not stop the loop; the names are gathered, shown
// in one message at the end and returned.
QStringList CompleteazaTabeleIan2010(QWidget* Meniu) {
  if (!Da(QStringLiteral("Aceasta comanda completeaza automat coloanele cu datele pentru aplicarea Ordinului 42 / "
                         "2010.\n\rOrice date introduse manual vor fi pierdute!\n\rSigur doriti sa continuati?")))
    throw platform::EAbort(QStringLiteral("Operation aborted"));
  TCursorAsteptare cursor;
  QStringList neprelucrati;
  data::TListaAngajati& angajati = calculation::ListaAngajatiCurenta();
  const int n = angajati.NumarAngajati();
  for (int i = 0; i < n; ++i) {
    Titlu(Meniu, QStringLiteral("Procesez: %1 / %2").arg(i + 1).arg(n));
    PasulComenzii(QStringLiteral("CompleteazaIan2010"), i + 1);
    data::TAngajat* a = angajati.GetAngajat(i);
    // Both employments are filled; what could not be found is left for the
    // December 2009 window of the personal sheet.
    if (!calculation::CompleteazaCifreDec2009(*a)) neprelucrati << platform::FromAnsi(a->Inregistrare()->GetNume1());
  }
  if (!neprelucrati.isEmpty()) {
    QStringList linii{QStringLiteral("Urmatorii angajati nu au fost prelucrati automat."),
                      QStringLiteral("Va rugam completai manual datele din statele de functii ale lunii Dec 2009 in "
                                     "fisa personala:"),
                      QStringLiteral("---------------------------------------")};
    linii << neprelucrati;
    platform::ShowMessage(linii.join(QLatin1Char('\n')), QStringLiteral("Quendel"));
  }
  return neprelucrati;
}

// Asks nothing and shows no progress, so the menu widget goes unused. Positions are divided first,
// then the employees' norms.
void ImparteNormeleLa4(QWidget*) {
  TotSauNimic([] {
    calculation::TImageColection& stat = calculation::StatDePlataCurent();
    data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
    for (int i = 0; i < functii.NumarFunctii(); ++i)
      if (auto* f = dynamic_cast<data::TFunctieDidactica*>(functii.GetFunctie(i)))
        if (f->MetodaNorma()) f->MetodaNorma()->ImparteLa4();
    data::TListaAngajati& angajati = calculation::ListaAngajatiCurenta();
    for (int i = 0; i < angajati.NumarAngajati(); ++i) {
      data::TAngajat* a = angajati.GetAngajat(i);
      // The check on teaching levels below sits after this test, so a statement without teaching
      // staff never raises it. When it does raise, the positions are already divided, and the
      // reload in TotSauNimic undoes that.
      if (!a->EsteDidactic()) continue;
      // The employment refuses a single norm under several teaching levels;
      // here the refusal stops the whole command.
      if (data::NumarNivele(stat.Index()) > 1)
        throw platform::Exception(
            QStringLiteral("Aceast mod de lucru nu este disponibil daca utilizati mai multe nivele de invatamant!"));
      data::TIncadrareDidacticaSimpla* b = a->GetFunctiaDidacticaBaza();
      // The total is replaced by a single norm of a quarter of it: 16 becomes 4. A second run
      // would divide again, giving 1.
      b->SetNormaUnica(b->NormaTotala() / 4);
      if (a->EsteCompletat())
        if (data::TIncadrareDidacticaSimpla* c = a->GetFunctiaDidacticaCompletare())
          c->SetNormaUnica(c->NormaTotala() / 4);
    }
  });
}

// The names are the keys under which the commands are opened, and the first two are also the ones
// passed to the step hook. The list returned by CompleteazaTabeleIan2010 is dropped here, its
// message having been shown already.
void InregistreazaComenzileAscunse() {
  InregistreazaDeschizator(QStringLiteral("ConversieLeuNou"), [](QWidget* m) { PregatesteLeulNou(m); });
  InregistreazaDeschizator(QStringLiteral("CompleteazaIan2010"), [](QWidget* m) { CompleteazaTabeleIan2010(m); });
  InregistreazaDeschizator(QStringLiteral("ImparteNormeleLa4"), [](QWidget* m) { ImparteNormeleLa4(m); });
  InregistreazaDeschizator(QStringLiteral("TTransferDate"), [](QWidget* m) {
    // Created on the heap because show() returns at once and the window must outlive this call.
    auto* t = new TTransferDate(m);
    t->show();
  });
}

}  // namespace shell
