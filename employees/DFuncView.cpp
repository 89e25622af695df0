/*
 * Shows one teaching position in a window of nine pages and writes the edited values back into it
 * on OK. The salary and the teaching norm each have four pages, one for each class of calculation
 * method, and the class found in the position decides which page is filled and shown. Incarca must
 * run first, since it keeps the pointer to the position that ApasaOK later checks, rebuilds and
 * changes. The class of a method does not change here: Umple, Verifica and Construieste all branch
 * on the stored method, so a new class needs a branch in each of them. Closing the window brings
 * the calling list back.
 */
#include "employees/DFuncView.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <typeinfo>

#include "calculation/DosarInstitutie.h"
#include "calculation/GrupePersonal.h"
#include "data/Functii.h"
#include "employees/EditoareComune.h"
#include "employees/FunctiiWiz.h"
#include "employees/Nomenclator.h"
#include "employees/SelectStatoct.h"
#include "employees/TabelFactori.h"
#include "employees/TabelStudii.h"
#include "employees/TranseVechime.h"
#include "foundation/EscapeCaRenunt.h"
#include "foundation/controls/KYTEdit.h"
#include "foundation/controls/MaskEdit.h"
#include "foundation/forms/FileChooser.h"
#include "foundation/forms/SmartForm.h"
#include "foundation/forms/StandardHelpPopup.h"
#include "platform/Exceptions.h"
#include "platform/Help.h"
#include "platform/Paths.h"
#include "shell/Erori.h"

namespace employees {

namespace {

// For texts with Romanian letters, which are held as UTF-8 bytes in the source.
QString U(const char* t) { return QString::fromUtf8(t); }

// The factor mask has one digit before the comma and five after it, so a factor is an integer in
// hundred-thousandths: 125000 reads as 1, 25000. The norm mask takes two digits.
const QString kMascaFactor = QStringLiteral("9, 99999;0;*");
const QString kMascaNorma = QStringLiteral("99;0;*");

// Leading zeros put each digit in its own place of the mask: 7 on two places becomes "07". A
// longer number is not cut.
QString Padding(int64_t v, int cifre) { return QString::number(v).rightJustified(cifre, QLatin1Char('0')); }

foundation::TMaskEdit* Masca(QWidget* parent, const char* nume, const QString& masca) {
  auto* e = new foundation::TMaskEdit(parent);
  e->setObjectName(QLatin1String(nume));
  e->SetEditMask(masca);
  e->setMaximumWidth(120);
  return e;
}

// Pages get their index from the order of the calls, so page n sits at index n - 1. The number
// used as tab text is replaced when Incarca runs. The page's layout is handed back through l.
QWidget* Pag(QTabWidget* pc, int n, QVBoxLayout** l) {
  auto* p = new QWidget(pc);
  p->setObjectName(QStringLiteral("TabSheet%1").arg(n));
  *l = new QVBoxLayout(p);
  pc->addTab(p, QString::number(n));
  return p;
}

// Takes the band limits from the stored method. The grid shows them as column titles, so they are
// not read back from the control.
TTranse TranseMetoda(const data::TMetodaCalculV& m) {
  TTranse t;
  for (int i = 0; i < m.Count(); ++i) t.emplace_back(m.GetDeLa(i), m.GetPinaLa(i));
  return t;
}

// Fills the page of a method's class; the page number within the section
// (0 constant, 1 studies, 2 seniority, 3 both), or -1 for another class.
int Umple(const data::TMetodaCalcul* m, int cifre, const QString& masca, foundation::TMaskEdit* constanta,
          TFunctieDeStudii* studii, TTranseVechimeSiSelectie* transe, TTabelStudiiVechime* grila) {
  // A null method matches none of the casts and ends as -1, like an unknown class.
  if (auto* c = dynamic_cast<const data::TValoareConstanta*>(m)) {
    constanta->SetText(Padding(c->Constanta, cifre));
    return 0;
  }
  if (auto* s = dynamic_cast<const data::TMetodaFDeStudii*>(m)) {
    // A method by studies alone keeps its twelve values in row 0, one for each category of
    // studies.
    for (int c = 1; c <= 12; ++c) studii->SetFactor(c, Padding(s->Valoare(0, c), cifre));
    return 1;
  }
  if (auto* v = dynamic_cast<const data::TMetodaFDeVechime*>(m)) {
    transe->SetMascaFactor(masca);
    // Propagation of limits is off while the stored ones are written one by one, so that they go
    // in as they are, and back on afterwards for the user's own edits.
    transe->SetPropagaLimitele(false);
    transe->SetNumarTranse(v->Count());
    for (int i = 0; i < v->Count(); ++i) {
      // Bands count from 0 in the method and from 1 in the control.
      transe->SetDeLa(i + 1, v->GetDeLa(i));
      transe->SetPinaLa(i + 1, v->GetPinaLa(i));
      transe->SetFactor(i + 1, Padding(v->GetValoare(i), cifre));
    }
    transe->SetPropagaLimitele(true);
    return 2;
  }
  if (auto* g = dynamic_cast<const data::TMetodaFDeVechimeSiStudii*>(m)) {
    // The number of columns is set first, because the titles and factors below are addressed by
    // column.
    grila->SetNumarColoane(g->Count());
    grila->SetMascaFactor(masca);
    for (int i = 0; i < g->Count(); ++i) {
      grila->SetTitluColoana(i + 1, TitluTransa(g->GetDeLa(i), g->GetPinaLa(i)));
      for (int c = 1; c <= 12; ++c) grila->SetFactor(c, i + 1, Padding(g->GetValoare(i, c), cifre));
    }
    grila->AjusteazaColoanele();
    return 3;
  }
  return -1;
}

// The messages of one section for values left empty, each joined by TextCuPagina with the name of
// the page it concerns. The name comes in three fields, for the constant, for the seniority bands,
// and for studies and grid together. The two tables below are filled by position, so the order of
// the fields must not change without them.
struct TexteSectiune {
  const char* constanta;
  const char* constantaDupa;
  const char* paginaConstanta;
  const char* studii;
  const char* transe;
  const char* paginaTranse;
  const char* grila;
  const char* pagina;
};

const TexteSectiune kSalar = {
    "Nu aţi introdus factorul de multiplicare pentru calculul Salarului de încadrare, în pagina ",
    "!",
    "Salar incadrare",
    "  Pentru următoarele categorii de studii, nu a fost definit factorul de multiplicare în pagina ",
    "  Valoarea coeficientului de multiplicare nu a fost introdus pentru următoarele tranşe de vechime, în pagina ",
    "Salar încadrare",
    "   Următoarele celule din tabel nu au fost completate, pagina ",
    "Salar încadrare"};
const TexteSectiune kNorma = {
    "  Nu a fost completată Norma Didactică, în pagina ",
    "",
    "Norma didactică",
    "  Pentru următoarele categorii de studii, nu a fost definită Norma didactică, în pagina ",
    "  Norma didactică nu a fost introdusă pentru următoarele tranşe de vechime, în pagina ",
    "Norma Didactică",
    "   Următoarele celule din tabel nu au fost completate, pagina ",
    "Norma didactică"};

// Looks for empty or half-filled entries on the page that belongs to the method's class and
// answers an empty list when there are none. An unknown class also gives an empty list;
// Construieste is the one that throws for it.
TProbleme Verifica(const data::TMetodaCalcul* m, const TexteSectiune& t, foundation::TMaskEdit* constanta,
                   TFunctieDeStudii* studii, TTranseVechimeSiSelectie* transe, TTabelStudiiVechime* grila) {
  if (dynamic_cast<const data::TValoareConstanta*>(m)) {
    // The test reads the text as shown in the mask, where places not yet filled can still be seen.
    if (!Incomplet(constanta->EditText())) return {};
    return ProblemeDFuncConstant(TextCuPagina(t.constanta, t.paginaConstanta, t.constantaDupa));
  }
  if (dynamic_cast<const data::TMetodaFDeStudii*>(m)) {
    QStringList s;
    for (int c = 1; c <= 12; ++c) s << studii->GetTextEditareFactor(c);
    return ProblemeDFuncStudii(s, TextCuPagina(t.studii, t.pagina));
  }
  if (dynamic_cast<const data::TMetodaFDeVechime*>(m)) {
    QStringList s;
    for (int i = 1; i <= transe->NumarTranse(); ++i) s << transe->GetTextEditareFactor(i);
    // The bands come from the control, since their limits can be edited there, while the grid
    // below takes them from the stored method.
    return ProblemeDFuncTranse(TranseDin(*transe), s, TextCuPagina(t.transe, t.paginaTranse));
  }
  if (auto* g = dynamic_cast<const data::TMetodaFDeVechimeSiStudii*>(m))
    return ProblemeDFuncGrila(
        TranseMetoda(*g), [grila](int c, int col) { return grila->GetTextEditareFactor(c, col); },
        TextCuPagina(t.grila, t.pagina));
  return {};
}

// Makes a new method of the same class as m from what the controls hold. m is only read, so the
// position keeps its old method until the caller hands over the new one.
std::unique_ptr<data::TMetodaCalcul> Construieste(const data::TMetodaCalcul* m, foundation::TMaskEdit* constanta,
                                                  TFunctieDeStudii* studii, TTranseVechimeSiSelectie* transe,
                                                  TTabelStudiiVechime* grila, const char* eroare) {
  if (dynamic_cast<const data::TValoareConstanta*>(m))
    return std::make_unique<data::TValoareConstanta>(ValoareDinText(constanta->ValoareFaraLiterali()));
  if (dynamic_cast<const data::TMetodaFDeStudii*>(m)) return MetodaDinStudii(*studii);
  if (dynamic_cast<const data::TMetodaFDeVechime*>(m)) return MetodaDinTranse(*transe);
  if (auto* g = dynamic_cast<const data::TMetodaFDeVechimeSiStudii*>(m))
    return MetodaDinGrila(TranseMetoda(*g), *grila);
  throw platform::Exception(QString::fromLatin1(eroare));
}

}  // namespace

TDFuncView::TDFuncView(QWidget* Lista) : QWidget(nullptr), lista_(Lista) {
  setObjectName(QStringLiteral("DFuncView"));
  setWindowTitle(QStringLiteral("Quendel - Functia "));
  // Qt deletes the window after it closes, so whoever opened it must not keep using the pointer.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(720, 480);
  // The chooser is a replaceable function; this default opens the selection over the STATOCT
  // nomenclature.
  AlegeStatoct = [](QWidget* owner) { return TSelectOneFuncStatoct::AlegeFunctia(NomenclatorStatoct(), owner); };

  auto* principal = new QVBoxLayout(this);
  PC = new QTabWidget(this);
  PC->setObjectName(QStringLiteral("PC"));
  principal->addWidget(PC, 1);
  QVBoxLayout* l = nullptr;

  // Pages 1 to 4 serve the salary: constant, studies, seniority, and seniority with studies. Pages
  // 5 to 8 repeat the same order for the norm, and ArataDoar relies on it.
  QWidget* p = Pag(PC, 1, &l);
  l->addWidget(new QLabel(QStringLiteral("Factorul de multiplicare:"), p));
  MaskEdit1 = Masca(p, "MaskEdit1", kMascaFactor);
  l->addWidget(MaskEdit1);
  auto* r = new QHBoxLayout();
  CheckBox1 = new QCheckBox(QStringLiteral("Forteaza salarul de referinta la suma:"), p);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  KYTEdit1 = new foundation::TKYTEdit(p);
  KYTEdit1->setObjectName(QStringLiteral("KYTEdit1"));
  KYTEdit1->SetZecimale(0);
  r->addWidget(CheckBox1);
  r->addWidget(KYTEdit1);
  r->addStretch();
  l->addLayout(r);
  l->addStretch();

  p = Pag(PC, 2, &l);
  FunctieDeStudii1 = new TFunctieDeStudii(p);
  FunctieDeStudii1->setObjectName(QStringLiteral("FunctieDeStudii1"));
  l->addWidget(FunctieDeStudii1, 1);

  p = Pag(PC, 3, &l);
  TranseVechimeSiSelectie1 = new TTranseVechimeSiSelectie(p);
  TranseVechimeSiSelectie1->setObjectName(QStringLiteral("TranseVechimeSiSelectie1"));
  l->addWidget(TranseVechimeSiSelectie1, 1);

  p = Pag(PC, 4, &l);
  Label11 = new QLabel(U("Factorii de multiplicare pe tranşe de vechime şi categorii de studii (clic pentru tabele de "
                         "factori)"),
                       p);
  Label11->setObjectName(QStringLiteral("Label11"));
  // A label has no click signal, so its mouse presses are caught in eventFilter.
  Label11->installEventFilter(this);
  l->addWidget(Label11);
  TabelStudiiVechime1 = new TTabelStudiiVechime(p);
  TabelStudiiVechime1->setObjectName(QStringLiteral("TabelStudiiVechime1"));
  l->addWidget(TabelStudiiVechime1, 1);

  p = Pag(PC, 5, &l);
  l->addWidget(new QLabel(U("Norma didactică:"), p));
  MaskEdit2 = Masca(p, "MaskEdit2", kMascaNorma);
  l->addWidget(MaskEdit2);
  l->addStretch();

  p = Pag(PC, 6, &l);
  FunctieDeStudii2 = new TFunctieDeStudii(p);
  FunctieDeStudii2->setObjectName(QStringLiteral("FunctieDeStudii2"));
  // The norm has two digits, so the twelve edits get its mask here. The seniority and grid
  // controls get theirs in Umple, at each load.
  for (int c = 1; c <= 12; ++c) FunctieDeStudii2->Edit(c)->SetEditMask(kMascaNorma);
  l->addWidget(FunctieDeStudii2, 1);

  p = Pag(PC, 7, &l);
  TranseVechimeSiSelectie2 = new TTranseVechimeSiSelectie(p);
  TranseVechimeSiSelectie2->setObjectName(QStringLiteral("TranseVechimeSiSelectie2"));
  TranseVechimeSiSelectie2->CatValoare->setText(QStringLiteral("Norma didactica"));
  l->addWidget(TranseVechimeSiSelectie2, 1);

  p = Pag(PC, 8, &l);
  TabelStudiiVechime2 = new TTabelStudiiVechime(p);
  TabelStudiiVechime2->setObjectName(QStringLiteral("TabelStudiiVechime2"));
  l->addWidget(TabelStudiiVechime2, 1);

  p = Pag(PC, 9, &l);
  l->addWidget(new QLabel(QStringLiteral("Numarul de ore la care se raporteaza plata cu ora:"), p));
  MaskEdit3 = Masca(p, "MaskEdit3", kMascaNorma);
  l->addWidget(MaskEdit3);
  l->addWidget(new QLabel(QStringLiteral("Grupa"), p));
  ComboBox1 = new QComboBox(p);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  UmpleCategorii(ComboBox1, false);
  l->addWidget(ComboBox1);
  l->addWidget(new QLabel(QStringLiteral("Retin CAS din plata cu ora?"), p));
  ComboBox2 = new QComboBox(p);
  ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
  // The index of the choice is the stored value of RetinCASDinPlataCuOra: 0 for the configured
  // value, 1 for yes, 2 for no. Reordering the texts would change the meaning of saved positions.
  ComboBox2->addItems({QStringLiteral("Valoarea din Configurare Cifre"), QStringLiteral("Da"), QStringLiteral("Nu")});
  l->addWidget(ComboBox2);
  l->addWidget(new QLabel(QStringLiteral("Clasificarea functiei"), p));
  ComboBox3 = new QComboBox(p);
  ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
  // Entries 0 and 1 are fixed. A third entry, at index 2, exists while a STATOCT function is
  // associated and carries its id as item data.
  ComboBox3->addItems({QStringLiteral("Nu are nici o asociere"), QStringLiteral("Alege ...")});
  l->addWidget(ComboBox3);
  l->addStretch();
  // The activated signal comes from the user's choice and not from setCurrentIndex, so loading a
  // position does not open the chooser.
  connect(ComboBox3, &QComboBox::activated, this, &TDFuncView::SchimbareStatoct);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PopupMenu1->addAction(QStringLiteral("Salveaza"), this, [this] {
    if (DialogAnulatHeadless(QStringLiteral("Salveaza"))) return;
    const QString f = foundation::ChooseFile(
        this, {QStringLiteral("SaveDialogTDF"), QString(), QStringLiteral("Tabele de factori (*.tdf)"),
               calculation::DosarulInstitutiei(), true});
    if (!f.isEmpty())
      Ruleaza([&] { SalveazaTabel(f.endsWith(QStringLiteral(".tdf")) ? f : f + QStringLiteral(".tdf")); });
  });
  PopupMenu1->addAction(QStringLiteral("Recupereaza"), this, [this] {
    if (DialogAnulatHeadless(QStringLiteral("Recupereaza"))) return;
    const QString f =
        foundation::ChooseFile(this, {QStringLiteral("OpenDialogTDF"), QString(),
                                      QStringLiteral("Tabel de factori (*.tdf)"), calculation::DosarulInstitutiei()});
    if (!f.isEmpty()) Ruleaza([&] { RecupereazaTabel(f); });
  });

  auto* b = new QHBoxLayout();
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(U("Renunţ"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn3 = new QPushButton(QStringLiteral("Ajutor"), this);
  BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
  b->addStretch();
  b->addWidget(BitBtn1);
  b->addWidget(BitBtn2);
  b->addWidget(BitBtn3);
  principal->addLayout(b);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Ruleaza([this] { ApasaOK(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
  // Escape goes through the Cancel button, so both leave the position unchanged and close the
  // window in the same way.
  foundation::EscapeCaRenunt(this, [this] { BitBtn2->click(); });
  connect(BitBtn3, &QPushButton::clicked, this,
          [] { platform::ShowHelpTopic(foundation::ApplicationHelpFile(), 1086, platform::HelpCommand::Context); });
  foundation::SetHelpContext(this, 1086);
  foundation::SetHelpContext(BitBtn1, 1087);
  foundation::SetHelpContext(BitBtn2, 1088);
  foundation::SetHelpContext(BitBtn3, 1089);
  // The eight method pages take the consecutive help contexts 1090 to 1097.
  for (int i = 0; i < 8; ++i) foundation::SetHelpContext(PC->widget(i), 1090 + i);
}

// Takes the page number from 1, as in the TabSheet names.
QWidget* TDFuncView::Pagina(int n) const { return PC->widget(n - 1); }

// Both arguments are the 0 to 3 answers of Umple. Salary 2 and norm 1 show the indexes 2, 5 and 8,
// that is TabSheet3, TabSheet6 and the page of other information.
void TDFuncView::ArataDoar(int salar, int norma) {
  // Disabled as well as hidden: Ctrl+Tab walks onto hidden pages otherwise.
  for (int i = 0; i < 9; ++i) {
    const bool aratata = i == salar || i == 4 + norma || i == 8;
    PC->setTabVisible(i, aratata);
    PC->setTabEnabled(i, aratata);
  }
  PC->setCurrentIndex(salar);
}

// Fills the window from f, which must not be null. The pointer is kept and not copied, so the
// position has to live until the window closes. A method of a class the pages cannot show raises
// an exception before the pages are chosen.
void TDFuncView::Incarca(data::TFunctieDidactica* f) {
  incarca_ = true;
  functie_ = f;
  setWindowTitle(QStringLiteral("Quendel - Functia ") + platform::FromAnsi(f->Nume));
  while (ComboBox3->count() > 2) ComboBox3->removeItem(2);
  ComboBox3->setCurrentIndex(0);
  // An id of 0 means no association and leaves the first entry selected.
  if (f->IdFunctieStatoct != 0) {
    // Stays null both when the nomenclature cannot be read and when it lacks the id; the entry
    // then reads, for id 57, "Functia STATOCT cu id-ul 57".
    TGenericMenuEntry* e = nullptr;
    try {
      e = NomenclatorStatoct().Meniu1->CautaDupaId(f->IdFunctieStatoct);
    } catch (const std::exception& x) {
      // The file's error is shown; the association is kept as a bare id.
      shell::ArataExceptia(x);
    }
    // An id the nomenclature lacks stays associated until the user chooses.
    ComboBox3->addItem(
        e ? platform::FromAnsi(e->Caption) : QStringLiteral("Functia STATOCT cu id-ul %1").arg(f->IdFunctieStatoct),
        f->IdFunctieStatoct);
    ComboBox3->setCurrentIndex(2);
  }
  ComboBox2->setCurrentIndex(f->RetinCASDinPlataCuOra);
  CheckBox1->setChecked(f->SalarFortat);
  KYTEdit1->SetIntValue(f->SalarTotal);
  UmpleCategorii(ComboBox1, false, f->Grupa);
  // The four pages of a section can share one title because a single one of them is shown.
  for (int i = 0; i < 4; ++i) PC->setTabText(i, QStringLiteral("Salar Incadrare"));
  for (int i = 4; i < 8; ++i) PC->setTabText(i, QStringLiteral("Norma Didactica"));
  PC->setTabText(8, QStringLiteral("Alte informatii"));
  // Six digits match the factor mask and two digits, further down, the norm mask; the padding and
  // the mask must change together.
  const int salar = Umple(f->MetodaSalar(), 6, kMascaFactor, MaskEdit1, FunctieDeStudii1, TranseVechimeSiSelectie1,
                          TabelStudiiVechime1);
  if (salar < 0)
    throw platform::Exception(QStringLiteral("Nu pot citi Salar de acest tip, Eroare in baza de date (1)"));
  const int norma = Umple(f->MetodaNorma(), 2, kMascaNorma, MaskEdit2, FunctieDeStudii2, TranseVechimeSiSelectie2,
                          TabelStudiiVechime2);
  if (norma < 0)
    throw platform::Exception(QStringLiteral("Nu pot citi Norma de acest tip, eroare in baza de date (1)"));
  // The hours for hourly pay have a single edit and no page for other classes, so a constant
  // method is required.
  auto* ore = dynamic_cast<const data::TValoareConstanta*>(f->MetodaOrePlataCuOra());
  if (!ore) throw platform::Exception(QStringLiteral("Eroare! acest tip de norma nu a fost definit!"));
  MaskEdit3->SetText(Padding(ore->Constanta, 2));
  ArataDoar(salar, norma);
  incarca_ = false;
}

// Answers true once the position is changed and the window closed; false when no position is
// loaded or an entry is missing, and the window then stays open.
bool TDFuncView::ApasaOK() {
  if (!functie_) return false;
  data::TFunctieDidactica& f = *functie_;
  // The sections are checked in turn, salary, norm, then hours, and the first one with problems
  // stops the search, so the user sees the problems of one section at a time.
  probleme_ =
      Verifica(f.MetodaSalar(), kSalar, MaskEdit1, FunctieDeStudii1, TranseVechimeSiSelectie1, TabelStudiiVechime1);
  if (probleme_.empty())
    probleme_ =
        Verifica(f.MetodaNorma(), kNorma, MaskEdit2, FunctieDeStudii2, TranseVechimeSiSelectie2, TabelStudiiVechime2);
  if (probleme_.empty() && Incomplet(MaskEdit3->EditText()))
    probleme_ = ProblemeDFuncConstant(U("Nu aţi introdus numărul de ore la care se raportează plata cu ora"));
  if (!probleme_.empty()) {
    ArataProbleme(this, probleme_);
    return false;
  }
  // Build everything first, so that an error leaves the position untouched.
  auto salar = Construieste(f.MetodaSalar(), MaskEdit1, FunctieDeStudii1, TranseVechimeSiSelectie1, TabelStudiiVechime1,
                            "Nu stiu lucra cu asemenea tipuri de salar");
  auto norma = Construieste(f.MetodaNorma(), MaskEdit2, FunctieDeStudii2, TranseVechimeSiSelectie2, TabelStudiiVechime2,
                            "Nu stiu lucra cu asemenea tip de Norma1");
  // The value is taken without the mask's literals, so that just the digits are converted.
  auto ore = std::make_unique<data::TValoareConstanta>(ValoareDinText(MaskEdit3->ValoareFaraLiterali()));
  f.RetinCASDinPlataCuOra = uint8_t(ComboBox2->currentIndex());
  // Index 2 is the associated function. Any other selection is stored as 0, no association.
  f.IdFunctieStatoct = ComboBox3->currentIndex() == 2 ? ComboBox3->itemData(2).toInt() : 0;
  // Each new method is moved into the position, which takes it over; the three local pointers are
  // empty from here on.
  f.SetMetodaSalar(std::move(salar));
  f.SetMetodaNorma(std::move(norma));
  f.SetMetodaOrePlataCuOra(std::move(ore));
  f.SetGrupa(GrupaDinCategorii(ComboBox1));
  f.SalarFortat = CheckBox1->isChecked();
  f.SalarTotal = int32_t(KYTEdit1->IntValue());
  // The deletion that follows a close is deferred to the event loop, so returning from this method
  // is still valid.
  close();
  return true;
}

// Only "Alege ..." needs work at once. The other entries are simply read when OK is pressed.
void TDFuncView::SchimbareStatoct(int index) {
  if (index != 1) return;
  Ruleaza([&] {
    TGenericMenuEntry* e = nullptr;
    try {
      e = AlegeStatoct ? AlegeStatoct(this) : nullptr;
    } catch (...) {
      // The box must not stay on "Alege ...", which is no value. It goes back to the associated
      // function if there is one, otherwise to no association, and the error travels on.
      ComboBox3->setCurrentIndex(ComboBox3->count() > 2 ? 2 : 0);
      throw;
    }
    AplicaAlegereStatoct(e);
  });
}

// Replaces the third entry with the chosen function, so at most one association is listed. A null
// choice removes it and selects the first entry, which OK stores as 0.
void TDFuncView::AplicaAlegereStatoct(TGenericMenuEntry* e) {
  while (ComboBox3->count() > 2) ComboBox3->removeItem(2);
  if (e) {
    ComboBox3->addItem(platform::FromAnsi(e->Caption), e->Id);
    ComboBox3->setCurrentIndex(2);
  } else {
    ComboBox3->setCurrentIndex(0);
  }
}

// Writes the factors of the salary grid column by column, twelve categories in each. Category 5 of
// column 2 is therefore value 16, counted from 0, and a grid of 3 columns gives 36 values.
void TDFuncView::SalveazaTabel(const QString& cale) {
  QStringList v;
  const int n = TabelStudiiVechime1->NumarColoane();
  for (int col = 1; col <= n; ++col)
    for (int c = 1; c <= 12; ++c) v << TabelStudiiVechime1->GetFactor(c, col);
  SalveazaTabelFactori(cale, n, v);
}

// Reads the values in the order SalveazaTabel wrote them; the two loops must stay the same. The
// grid keeps its number of columns, and the loader is told that number because 12 values are
// needed for each column.
void TDFuncView::RecupereazaTabel(const QString& cale) {
  const int n = TabelStudiiVechime1->NumarColoane();
  const QStringList v = IncarcaTabelFactori(cale, n);
  int k = 0;
  for (int col = 1; col <= n; ++col)
    for (int c = 1; c <= 12; ++c) TabelStudiiVechime1->SetFactor(c, col, v[k++]);
}

bool TDFuncView::eventFilter(QObject* o, QEvent* e) {
  if (o == Label11 && e->type() == QEvent::MouseButtonPress) {
    PopupMenu1->popup(QPoint(0, 0));
    // Answering true ends the handling of the press here; other events take the normal way.
    return true;
  }
  return QWidget::eventFilter(o, e);
}

// Runs for OK, Cancel and Escape alike, so the list window reappears however the editing ends. The
// window may also have been created without a list.
void TDFuncView::closeEvent(QCloseEvent* e) {
  if (lista_) lista_->show();
  e->accept();
}

}  // namespace employees

#include "moc_DFuncView.cpp"
