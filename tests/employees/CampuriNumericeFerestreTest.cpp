// Typed numbers in the employee windows besides the personal sheets: each
// window of the table is opened as the user opens it, and every numeric field
// it declares (the controls that mark themselves), on every page the user can
// bring to the front, is walked with "12oo" and a value past its limit; each
// must refuse both aloud, naming the field, and a marked field that no page
// shows fails the walk. A field added later to one of these windows is walked
// without a change here.
#include <QCheckBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "data/Functii.h"
#include "data/Vechime.h"
#include "employees/CalculVechimeHelper.h"
#include "employees/CampuriNumerice.h"
#include "employees/ConcediuMedical.h"
#include "employees/DFuncView.h"
#include "employees/FunctiiLista.h"
#include "employees/FunctiiWiz.h"
#include "employees/ListaAngajatiForm.h"
#include "employees/ZeceLinii.h"
#include "foundation/controls/NumarTastat.h"
#include "tests/employees/SuportFise.h"
#include "tests/support/CampuriNumericeWalk.h"

namespace employees::campuri {
namespace {

using test::Fise;
using Umbla = std::function<void(QWidget*)>;
// The demo school's employee of that name.
using Angajatul = std::function<data::TAngajat*(const char*)>;

data::TFunctie* Functia(const char* nume) {
  data::TListaFunctii& l = calculation::ListaFunctiiCurenta();
  for (int32_t i = 0; i < l.NumarFunctii(); ++i)
    if (l.GetFunctie(i)->Nume == test::A(nume)) return l.GetFunctie(i);
  ADD_FAILURE() << nume;
  return nullptr;
}

// Opens the window, calls `umbla` on it while it is shown and closes it.
struct Fereastra {
  const char* nume;
  std::function<void(const Angajatul&, const Umbla&)> deschide;
  size_t campuriMinime;  // the fields the window has today, at least
};

// A modal window: walked inside its loop, then left by `iesire`.
template <typename W>
void Modal(const Umbla& umbla, std::function<void(W*)> iesire) {
  test::LaFereastraModala([umbla, iesire](QWidget* w) {
    umbla(w);
    iesire(qobject_cast<W*>(w));
  });
}

template <typename W>
void Nemodal(W& w, const Umbla& umbla) {
  test::Arata(w);
  umbla(&w);
}

const Fereastra kFerestre[] = {
    {"TCalculVechimeHelper (seniority periods and corrections)",
     [](const Angajatul& angajat, const Umbla& umbla) {
       TCalculVechimeHelper w;
       Modal<TCalculVechimeHelper>(umbla, [](TCalculVechimeHelper* d) {
         d->AdaugaPerioada();
         QTest::mouseClick(d->BitBtnRenunt, Qt::LeftButton);
       });
       EXPECT_EQ(w.Editeaza(*angajat("Popescu")->Vechime()), nullptr);
     },
     10},
    {"TEditCM (medical leave)",
     [](const Angajatul& angajat, const Umbla& umbla) {
       TEditCM w;
       Modal<TEditCM>(umbla, [](TEditCM* d) { QTest::mouseClick(d->BitBtn2, Qt::LeftButton); });
       w.Editeaza(angajat("Popescu"));
     },
     9},
    // The pages a teaching position shows follow its methods: each of the
    // demo's teaching positions in turn.
    {"TDFuncView (Profesor)",
     [](const Angajatul&, const Umbla& umbla) {
       TDFuncView v;
       v.Incarca(dynamic_cast<data::TFunctieDidactica*>(Functia("Profesor")));
       Nemodal(v, umbla);
     },
     3},
    {"TDFuncView (Invatator)",
     [](const Angajatul&, const Umbla& umbla) {
       TDFuncView v;
       v.Incarca(dynamic_cast<data::TFunctieDidactica*>(Functia("Invatator")));
       Nemodal(v, umbla);
     },
     3},
    {"TDFuncView (Educatoare)",
     [](const Angajatul&, const Umbla& umbla) {
       TDFuncView v;
       v.Incarca(dynamic_cast<data::TFunctieDidactica*>(Functia("Educatoare")));
       Nemodal(v, umbla);
     },
     3},
    {"TNonDFuncProp (non-teaching position)",
     [](const Angajatul&, const Umbla& umbla) {
       TNonDFuncProp p;
       p.Incarca(*dynamic_cast<data::TFunctieNondidactica*>(Functia("Secretar")));
       Nemodal(p, umbla);
     },
     2},
    {"TFunctiiWiz (position wizard)",
     [](const Angajatul&, const Umbla& umbla) {
       auto* w = new TFunctiiWiz;
       w->setAttribute(Qt::WA_DeleteOnClose, false);
       Nemodal(*w, umbla);
       delete w;
     },
     5},
    {"TForm8 (hours at the base and secondary position)",
     [](const Angajatul&, const Umbla& umbla) {
       TForm8& f = Form8();
       Nemodal(f, umbla);
       f.hide();
     },
     2},
    {"TZeceLinii (teaching levels)",
     [](const Angajatul&, const Umbla& umbla) {
       TZeceLinii z;
       z.Aranjeaza();
       z.Aspect(true);
       Nemodal(z, umbla);
     },
     1},
};

// Whether the window in its present state lets the user reach the field by
// turning pages: nothing above it is hidden but a page of a stack.
bool PeOPagina(QWidget* e, QWidget* fereastra) {
  for (QWidget* p = e; p && p != fereastra; p = p->parentWidget())
    if (p->isHidden() && !qobject_cast<QStackedWidget*>(p->parentWidget())) return false;
  return true;
}

TEST_F(Fise, EveryNumericFieldOfTheEmployeeWindowsRefusesUnreadableAndPastLimitTextOnEveryPage) {
  qsizetype pazite = 0;
  for (const Fereastra& c : kFerestre) {
    SCOPED_TRACE(c.nume);
    test::Raspunsuri r;
    testsupport::TPaginiUmblate u;
    bool umblata = false;
    QStringList garzi;
    c.deschide([this](const char* n) { return Dupa(n); },
               [&](QWidget* w) {
                 umblata = true;
                 // The fields the window guards with the range of a stored field.
                 for (TGardaNumerica* g : GarzileNumerice(w))
                   if (PeOPagina(g->Editor(), w))
                     garzi << g->Editor()->objectName() + QStringLiteral(" (") +
                                  foundation::NumeleCampului(g->Editor()) + QLatin1Char(')');
                 u = testsupport::TasteazaPeToatePaginile(w);
               });
    QApplication::processEvents();
    ASSERT_TRUE(umblata);
    EXPECT_GE(size_t(u.Campuri.size()), c.campuriMinime) << u.Campuri.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(u.Greseli.isEmpty()) << u.Greseli.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(u.Nevizitate.isEmpty()) << "on no page: " << u.Nevizitate.join(QLatin1Char('|')).toStdString();
    // Every field the window guards is among those walked: a guarded field
    // that is not a marked numeric field would escape the walk.
    for (const QString& g : garzi) EXPECT_TRUE(u.Campuri.contains(g)) << g.toStdString() << " not walked";
    pazite += garzi.size();
  }
  // The seniority corrections and the medical leave's inputs are guarded.
  EXPECT_GE(pazite, 3 + 9);
}

}  // namespace
}  // namespace employees::campuri
