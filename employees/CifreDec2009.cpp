/*
 * Lets the user edit one set of December 2009 figures in a modal window, and separately offers to
 * have an employee's figures filled in. Editeaza builds one line per bonus, loads the set into the
 * edits and copies them back only when the window ended with 1, which Ok alone gives. NumeSporuri
 * and EditSporuri grow in the same order and share their index; loading, the seniority warning and
 * the writing back all rely on it. OferaCifreDec2009 passes employees who already have figures to
 * OferaCifreDec2009FaraVechimeDubla, and both fill through CompleteazaPentruAngajat.
 */
#include "employees/CifreDec2009.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "calculation/ColoaneDec2009.h"
#include "calculation/ImageColection.h"
#include "calculation/taxes/Ordinul42.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "employees/CampuriNumerice.h"
#include "employees/Modal.h"
#include "foundation/WindowPlacement.h"
#include "foundation/controls/KytNumEdit.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace employees {

namespace {
// The edit belongs to `parent` through Qt, so nothing here deletes it. It has no decimals because
// the figures are whole amounts in lei.
foundation::TKytNumEdit* Numar(QWidget* parent, const char* nume) {
  auto* e = new foundation::TKytNumEdit(parent);
  e->setObjectName(QLatin1String(nume));
  e->SetNrCifreDupaVirgula(0);
  e->setMinimumSize(140, 22);
  return e;
}
}  // namespace

// The three fixed edits are made here but enter the grid only in ConstruiesteSporurile, since the
// bonus lines, not known yet, go between the first and the other two.
TCifreDec2009::TCifreDec2009(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("CifreDec2009"));
  setWindowTitle(QStringLiteral("Cifrele din Decembrie 2009"));
  auto* l = new QVBoxLayout(this);
  grila_ = new QGridLayout;
  KytNumEdit1 = Numar(this, "KytNumEdit1");
  KytNumEdit2 = Numar(this, "KytNumEdit2");
  KytNumEdit3 = Numar(this, "KytNumEdit3");
  l->addLayout(grila_);
  auto* jos = new QHBoxLayout;
  BitBtn1 = new QPushButton(QStringLiteral("Ok"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("Renunt"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  jos->addStretch();
  jos->addWidget(BitBtn1);
  jos->addWidget(BitBtn2);
  l->addLayout(jos);
  // The button goes through Ok, which may keep the window open. Giving up ends with 2, the value
  // Editeaza also hands to ArataModal.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Ok(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { done(2); });
  for (QWidget* w : {static_cast<QWidget*>(KytNumEdit1), static_cast<QWidget*>(KytNumEdit2),
                     static_cast<QWidget*>(KytNumEdit3)})
    w->installEventFilter(this);
}

// Only a plain Escape is taken; with a modifier held it goes on to the edit. Answering true stops
// the key there, so the edit does not handle it as well.
bool TCifreDec2009::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
      static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier) {
    done(2);
    return true;
  }
  return QDialog::eventFilter(o, e);
}

// QDialog comes here for Escape on the window itself and for its close button. The base version
// would end with 0; 2 keeps a single result for giving up.
void TCifreDec2009::reject() { done(2); }

void TCifreDec2009::Ok() {
  // The range check comes first: when a text is refused the window stays open, and the seniority
  // question below is asked only about values that were taken.
  if (!VerificaCampurileNumerice(this)) return;
  std::vector<int64_t> valori;
  // Collected in the order of NumeSporuri, as the warning pairs names and amounts by position.
  for (auto* e : EditSporuri) valori.push_back(e->FaraZecimale());
  const QString avertisment = AvertismentVechimeDublata(
      KytNumEdit2->FaraZecimale(), NumeSporuri, valori,
      SporuriPrimite ? SporuriDeVechimeInStat(*SporuriPrimite) : SporuriDeVechimeInStat(Angajat));
  if (!avertisment.isEmpty()) {
    platform::Question q;
    q.Caption = QStringLiteral("Atentie");
    q.Lines = avertisment.split(QLatin1Char('\n'));
    q.Buttons = QStringList{QStringLiteral("Da"), QStringLiteral("Nu")};
    q.DefaultButton = 2;
    // Answers count from 1, so 1 is "Da". Any other answer keeps the window open, with the focus
    // on the seniority the warning is about.
    if (platform::Ask(q) != 1) {
      KytNumEdit2->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  done(1);
}

// Lines and edits are only added here, so one dialog object serves one Editeaza: the index shared
// by NumeSporuri and EditSporuri holds for a single build.
void TCifreDec2009::ConstruiesteSporurile() {
  NumeSporuri = SporuriDec2009();
  // The label takes `rand` and its edit `rand++`, so both land on the same row. With two bonuses
  // the base salary is on row 0, the bonuses on 1 and 2, the seniority on 3 and the compensation
  // on 4.
  int rand = 0;
  grila_->addWidget(new QLabel(QStringLiteral("Salar de baza:"), this), rand, 0);
  grila_->addWidget(KytNumEdit1, rand++, 1);
  // The amounts of the first set stand for both: the two sets share their ranges.
  TGardaNumerica::Pune(KytNumEdit1,
                       DomeniuCampului("TAngajat", "BazaDec2009_1", QStringLiteral("Salar de baza"), true));
  QWidget* anterior = KytNumEdit1;
  for (const AnsiString& n : NumeSporuri) {
    auto* e = Numar(this, "KytNumEditSpor");
    e->installEventFilter(this);
    grila_->addWidget(new QLabel(platform::FromAnsi(n) + QLatin1Char(':'), this), rand, 0);
    grila_->addWidget(e, rand++, 1);
    EditSporuri.push_back(e);
    // Every bonus line takes the range of this one field; only the name said in a refusal differs.
    TGardaNumerica::Pune(e, DomeniuCampului("TAngajat", "ValSporDec2009_1_idx_1", platform::FromAnsi(n), true));
    // The Tab order is chained by hand. The seniority and compensation edits were created before
    // the bonus edits, so in order of creation Tab would visit them ahead of the bonuses shown
    // above them.
    QWidget::setTabOrder(anterior, e);
    anterior = e;
  }
  grila_->addWidget(new QLabel(QStringLiteral("Spor de vechime:"), this), rand, 0);
  grila_->addWidget(KytNumEdit2, rand++, 1);
  grila_->addWidget(new QLabel(QStringLiteral("Sume compensatorii tranzitorii:"), this), rand, 0);
  grila_->addWidget(KytNumEdit3, rand++, 1);
  TGardaNumerica::Pune(KytNumEdit2,
                       DomeniuCampului("TAngajat", "VechimeDec2009_1", QStringLiteral("Spor de vechime"), true));
  TGardaNumerica::Pune(KytNumEdit3, DomeniuCampului("TAngajat", "CompensareTranzitorie_1",
                                                    QStringLiteral("Sume compensatorii tranzitorii"), true));
  QWidget::setTabOrder(anterior, KytNumEdit2);
  QWidget::setTabOrder(KytNumEdit2, KytNumEdit3);
  // Sized only now that all the lines are in the grid, and before centring, which has to work with
  // the final size.
  adjustSize();
  foundation::CentreazaFereastra(this, false);
}

// `s` stays untouched unless the window ends with 1. The lines must be built before anything is
// loaded, because EditSporuri is empty until then.
void TCifreDec2009::Editeaza(TSablonCifreDec2009& s) {
  ConstruiesteSporurile();
  KytNumEdit1->SetFaraZecimale(s.SalarBaza);
  KytNumEdit2->SetFaraZecimale(s.Vechime);
  KytNumEdit3->SetFaraZecimale(s.Compensare);
  for (size_t i = 0; i < NumeSporuri.size(); ++i) EditSporuri[i]->SetFaraZecimale(s.ValoareSpor(NumeSporuri[i]));
  if (ArataModal(*this, 2) != 1) return;
  s.SalarBaza = KytNumEdit1->FaraZecimale();
  s.Vechime = KytNumEdit2->FaraZecimale();
  s.Compensare = KytNumEdit3->FaraZecimale();
  std::vector<int64_t> valori;
  for (auto* e : EditSporuri) valori.push_back(e->FaraZecimale());
  // By now the window is closed and the other figures are already in the set, so the message below
  // only informs and cannot undo the write.
  const std::vector<AnsiString> pierdute = s.ScrieSporuri(NumeSporuri, valori);
  // Only five places exist: say which figures were not kept.
  if (!pierdute.empty()) platform::ShowMessage(TextSporuriPierdute(pierdute), QStringLiteral("Atentie"));
}

namespace {

// The fill run for one employee, its failure said; false when it failed.
bool CompleteazaPentruAngajat(data::TAngajat& a) {
  // Two outcomes are told apart: a false answer is reported as a missing secondary position and
  // still returns true, while an exception is shown with its text and returns false.
  try {
    if (!calculation::CompleteazaCifreDec2009(a))
      platform::ShowMessage(QStringLiteral("Functia secundara a angajatului nu mai exista in lista functiilor: "
                                           "cifrele din Decembrie 2009 nu au putut fi calculate. Completati-le in "
                                           "fereastra \"Cifrele din Decembrie 2009\" a fisei personale."),
                            QStringLiteral("Atentie"));
  } catch (const platform::Exception& e) {
    platform::ShowMessage(QStringLiteral("Cifrele din Decembrie 2009 nu au putut fi calculate: ") + e.Message() +
                              QStringLiteral("\nCompletati-le in fereastra \"Cifrele din Decembrie 2009\" a fisei "
                                             "personale."),
                          QStringLiteral("Atentie"));
    return false;
  }
  return true;
}

}  // namespace

bool OferaCifreDec2009FaraVechimeDubla(data::TAngajat& a) {
  const data::TAngajatV2& r = *a.Inregistrare();
  // Seniority can be paid twice only when there is a compensation above 0 and the employee
  // receives seniority; otherwise nothing is computed or asked.
  if (r.GetCompensareTranzitorie_11() <= 0 || !r.GetPrimesteSporDeVechime1()) return false;
  // The bonuses of an employee just accepted, found by name as the next
  // rebuild finds them.
  a.ActualizeazaIndexSporuri();
  const auto c = calculation::CompensareCuVechimeDec2009(calculation::StatDePlataCurent(), a, nullptr);
  // No value means no overlap was found. Otherwise `c` carries the amounts and the bonus name
  // quoted in the question.
  if (!c) return false;
  platform::Question q;
  q.Caption = QStringLiteral("Cifrele din Decembrie 2009");
  q.Lines = QStringList{
      QStringLiteral("Suma compensatorie tranzitorie din cifrele din Decembrie 2009 ale angajatului %1 (%2 LEI) "
                     "cuprinde sporul de vechime legal din Decembrie 2009 (%3 LEI), iar vechimea lui se plateste si "
                     "prin sporul \"%4\" (%5 LEI): vechimea s-ar plati de doua ori.")
          .arg(platform::FromAnsi(a.Inregistrare()->GetNume1()), QString::number(c->Compensare),
               QString::number(c->VechimeLegala), platform::FromAnsi(c->Spor), QString::number(c->SumaSpor)),
      QStringLiteral("Le completez din nou pentru acest angajat, asa cum le completeaza comanda \"Completeaza "
                     "tabele pentru Ian 2010\", fara vechimea platita de spor?"),
      QStringLiteral("Ele pot fi corectate oricand in fereastra \"Cifrele din Decembrie 2009\" a fisei personale.")};
  q.Buttons = QStringList{QStringLiteral("Da"), QStringLiteral("Nu")};
  // The figures typed are kept unless the user asks otherwise.
  q.DefaultButton = 2;
  if (platform::Ask(q) != 1) return false;
  return CompleteazaPentruAngajat(a);
}

// The order of the tests decides the question: outside the 2010 rules nothing is asked, figures
// already there are only checked for seniority paid twice, and empty figures lead to the offer
// below.
bool OferaCifreDec2009(data::TAngajat& a) {
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  const bool nuAplic = calculation::ConfigurareCurenta().Inregistrare()->GetNuAplicOrdinul42din20101();
  if (!calculation::taxes::AplicOrdinul42din2010(luna.FAn, nuAplic)) return false;
  if (!calculation::CifreDec2009Goale(a)) return OferaCifreDec2009FaraVechimeDubla(a);
  platform::Question q;
  q.Caption = QStringLiteral("Cifrele din Decembrie 2009");
  q.Lines = QStringList{
      QStringLiteral("Angajatul %1 nu are cifrele din Decembrie 2009, din care se calculeaza salariul sau in 2010: "
                     "fara ele salariul ar fi 0.")
          .arg(platform::FromAnsi(a.Inregistrare()->GetNume1())),
      QStringLiteral("Le completez acum pentru acest angajat, asa cum le completeaza comanda \"Completeaza tabele "
                     "pentru Ian 2010\"?"),
      QStringLiteral("Ele pot fi corectate oricand in fereastra \"Cifrele din Decembrie 2009\" a fisei personale.")};
  q.Buttons = QStringList{QStringLiteral("Da"), QStringLiteral("Nu")};
  // Enter fills here, unlike in the double seniority question, because all the figures are empty
  // and nothing typed can be lost.
  q.DefaultButton = 1;
  if (platform::Ask(q) != 1) return false;
  return CompleteazaPentruAngajat(a);
}

}  // namespace employees

#include "moc_CifreDec2009.cpp"
