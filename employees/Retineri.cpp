/*
 * Runs two windows over the shared list from calculation::ListaRetineriCurenta(): one lists the
 * configured deductions, the other edits one of them. The list opens the editor, which checks its
 * fields on OK, builds a new record and places it by the case that PlasareRetinere returns. The
 * list's rows hold plain pointers into the shared list, so a change there has to be followed by
 * ReincarcaLista before a row is used again. Closing the editor brings the list window back, and
 * closing the list brings back the menu it came from.
 */
#include "employees/Retineri.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "employees/CampuriNumerice.h"
#include "employees/EditoareComune.h"
#include "employees/Imagini.h"
#include "employees/RetineriReguli.h"
#include "employees/SmallMessage.h"
#include "foundation/EscapeCaRenunt.h"
#include "foundation/WinUtil.h"
#include "foundation/WindowGuards.h"
#include "foundation/controls/MaskEdit.h"
#include "foundation/controls/NicePopUpMain.h"
#include "foundation/forms/SmartForm.h"
#include "platform/Exceptions.h"
#include "platform/Help.h"

namespace employees {

namespace {

QString URetineri(const char* t) { return QString::fromUtf8(t); }
// The labels are stored with the program's '@' escapes for the letters.
QString DRetineri(const char* t) {
  // DecodificaDiacritice works on ANSI text, so the UTF-8 literal is converted before the escapes
  // are decoded and turned into a QString after.
  return platform::FromAnsi(foundation::DecodificaDiacritice(platform::Utf8ToAnsi(t)));
}
void AjutorSubiectRetineri(int context) {
  platform::ShowHelpTopic(foundation::ApplicationHelpFile(), context, platform::HelpCommand::Context);
}
// Item data role under which a list row keeps the pointer to its deduction.
constexpr int kRolRetineri = Qt::UserRole + 1;

// The position in ComboBox1 is what a deduction stores (SetAsociat1), so the order is part of the
// saved data: "Rate" is 6, and the "Alte retineri" entries added after these eleven begin at 11.
// Inserting or moving a name would change the meaning of stored deductions.
const char* const kStandard[] = {"Sindicat (1)",
                                 "Sindicat (2) (daca este necesar)",
                                 "Sindicat (3) (daca este necesar)",
                                 "CAR (1)",
                                 "CAR (2) (daca este necesar)",
                                 "CAR (3) (daca este necesar)",
                                 "Rate",
                                 "Chirii",
                                 "Popriri",
                                 "Pensie alimentara",
                                 "Regularizare impozit (1)"};

// Returns the frame and hands its layout back through l. The layout belongs to the frame; the
// caller still has to add the frame to the form.
QFrame* Panou(QWidget* parent, const char* nume, QVBoxLayout** l) {
  auto* p = new QFrame(parent);
  p->setObjectName(QLatin1String(nume));
  p->setFrameShape(QFrame::StyledPanel);
  *l = new QVBoxLayout(p);
  return p;
}

}  // namespace

TWizRetineri::TWizRetineri(TListaRetineri* Lista) : QWidget(nullptr), lista_(Lista) {
  setObjectName(QStringLiteral("WizRetineri"));
  setWindowTitle(QStringLiteral("Proprietăţile reţinerii"));
  // The editor deletes itself once closed, which is why the list window holds it in a QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(780, 560);
  auto* principal = new QHBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  auto* continut = new QWidget(scroll);
  auto* stiva = new QVBoxLayout(continut);
  scroll->setWidget(continut);
  principal->addWidget(scroll, 1);

  QVBoxLayout* l = nullptr;
  Panel1 = Panou(continut, "Panel1", &l);
  l->addWidget(new QLabel(DRetineri("Numele re@tinerii"), Panel1));
  Edit1 = new QLineEdit(Panel1);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  l->addWidget(Edit1);
  l->addWidget(new QLabel(DRetineri("Re@tinerea reprezint@a"), Panel1));
  auto radio = [&](QWidget* p, QVBoxLayout* lay, const char* nume, const QString& text) {
    auto* r = new QRadioButton(text, p);
    r->setObjectName(QLatin1String(nume));
    lay->addWidget(r);
    return r;
  };
  // Qt makes radio buttons with the same parent exclude each other. Each question therefore gets a
  // parent widget of its own, and a radio button added here directly to another group's parent
  // would join that group's choice.
  auto* grupMod = new QWidget(Panel1);
  auto* lm = new QVBoxLayout(grupMod);
  lm->setContentsMargins(0, 0, 0, 0);
  RadioButton2 = radio(grupMod, lm, "RadioButton2", QStringLiteral("Valoare Fixa"));
  RadioButton1 = radio(grupMod, lm, "RadioButton1", QStringLiteral("Procent din Salar Conform Incadrarii"));
  RadioButton3 = radio(grupMod, lm, "RadioButton3", QStringLiteral("Procent Din Total Salarii De Baza"));
  RadioButton4 = radio(grupMod, lm, "RadioButton4", QStringLiteral("Procent din VENIT  BRUT"));
  l->addWidget(grupMod);
  CheckBox1 = new QCheckBox(QStringLiteral("Se deduce din impozit"), Panel1);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox2 = new QCheckBox(QStringLiteral("Retinerea se face inainte de Salar net"), Panel1);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  // Matches CheckBox1, which starts unchecked; from then on the toggled connection below shows or
  // hides this box.
  CheckBox2->hide();
  l->addWidget(CheckBox1);
  l->addWidget(CheckBox2);
  l->addWidget(new QLabel(QStringLiteral("Asimilat retinerii cu numele:"), Panel1));
  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  for (const char* s : kStandard) ComboBox1->addItem(QLatin1String(s));
  for (int i = 1; i <= 10; ++i) ComboBox1->addItem(QStringLiteral("Alte retineri (%1)").arg(i));
  l->addWidget(ComboBox1);
  stiva->addWidget(Panel1);

  Panel2 = Panou(continut, "Panel2", &l);
  l->addWidget(new QLabel(DRetineri("În cazul angaja@tilor care au norma distribuit@a la mai multe @scoli"), Panel2));
  auto* grupLocal = new QWidget(Panel2);
  auto* ll = new QVBoxLayout(grupLocal);
  ll->setContentsMargins(0, 0, 0, 0);
  RadioButton5 = radio(grupLocal, ll, "RadioButton5",
                       QStringLiteral("Calculez retinerea numai pentru sumele din acest stat de plata") +
                           DRetineri(" de la @scoala de baz@a"));
  RadioButton6 = radio(grupLocal, ll, "RadioButton6",
                       QStringLiteral("Includ la calcularea retinerii sumele primite de la alte scoli"));
  RadioButton6->setChecked(true);
  l->addWidget(grupLocal);
  l->addWidget(new QLabel(DRetineri("Valoarea re@tinerii"), Panel2));
  auto* rp = new QHBoxLayout();
  MaskEdit1 = new foundation::TMaskEdit(Panel2);
  MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
  // An unfilled place reads as '*', the character ApasaOK looks for to find an incomplete percent.
  // The five places of the mask are also the width TextProcentRetinere pads to.
  MaskEdit1->SetEditMask(QStringLiteral("99,99;1;*"));
  MaskEdit1->setMaximumWidth(80);
  Label7 = new QLabel(Panel2);
  Label7->setObjectName(QStringLiteral("Label7"));
  rp->addWidget(MaskEdit1);
  rp->addWidget(Label7);
  rp->addStretch();
  l->addLayout(rp);
  stiva->addWidget(Panel2);

  Panel3 = Panou(continut, "Panel3", &l);
  l->addWidget(new QLabel(DRetineri("Re@tinerea variaz@a de la un angajat la altul ?"), Panel3));
  auto* grupDist = new QWidget(Panel3);
  auto* ld = new QVBoxLayout(grupDist);
  ld->setContentsMargins(0, 0, 0, 0);
  RadioButton7 = radio(grupDist, ld, "RadioButton7", QStringLiteral("Da"));
  RadioButton8 = radio(grupDist, ld, "RadioButton8", QStringLiteral("Nu"));
  RadioButton7->setChecked(true);
  l->addWidget(grupDist);
  stiva->addWidget(Panel3);

  Panel4 = Panou(continut, "Panel4", &l);
  l->addWidget(new QLabel(DRetineri("Valoarea re@tinerii este"), Panel4));
  auto* rv = new QHBoxLayout();
  Edit2 = new QLineEdit(QStringLiteral("0"), Panel4);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setMaximumWidth(120);
  // The field's range is narrowed to start at 0, because a deduction's amount is not negative;
  // Incarca likewise resets a stored negative value.
  TGardaNumerica::Pune(
      Edit2, Restrans(DomeniuCampului("TRetinere", "Value", URetineri("Valoarea reţinerii"), true), 0, INT64_MAX));
  rv->addWidget(Edit2);
  rv->addWidget(new QLabel(QStringLiteral("LEI"), Panel4));
  rv->addStretch();
  l->addLayout(rv);
  stiva->addWidget(Panel4);
  stiva->addStretch();

  auto* b = new QVBoxLayout();
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setObjectName(QStringLiteral("OK"));
  OK->setDefault(true);
  Renunt = new QPushButton(QStringLiteral("&Renunt"), this);
  Renunt->setObjectName(QStringLiteral("Renunt"));
  Ajutor = new QPushButton(QStringLiteral("&Ajutor"), this);
  Ajutor->setObjectName(QStringLiteral("Ajutor"));
  b->addWidget(OK);
  b->addWidget(Renunt);
  b->addWidget(Ajutor);
  b->addStretch();
  principal->addLayout(b);

  // Set before the signals are connected, so it triggers no update; the call to
  // ActualizeazaPanourile at the end of the constructor brings the panels in line.
  RadioButton2->setChecked(true);
  // RadioButton5 and RadioButton6 are left out because no panel depends on them. One change of
  // choice toggles two buttons and runs the slot twice, which gives the same result since it works
  // from the current state alone.
  for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton7, RadioButton8})
    connect(r, &QRadioButton::toggled, this, &TWizRetineri::ActualizeazaPanourile);
  connect(CheckBox1, &QCheckBox::toggled, CheckBox2, &QWidget::setVisible);
  // Shows the name in red while a different deduction already has it. The edited deduction's own
  // name stays black, which relies on RetinereEditata being set before the text is. This is only a
  // hint; ApasaOK searches for the name again and decides.
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) {
    data::TRetinere* h = HomonimRetinere(calculation::ListaRetineriCurenta(), platform::ToAnsi(t));
    QPalette p = Edit1->palette();
    p.setColor(QPalette::Text, h && h != RetinereEditata ? Qt::red : Qt::black);
    Edit1->setPalette(p);
  });
  connect(OK, &QPushButton::clicked, this, [this] { Ruleaza([this] { ApasaOK(); }); });
  connect(Renunt, &QPushButton::clicked, this, &QWidget::close);
  // Escape goes through the button's click, so it takes the same path as Renunt.
  foundation::EscapeCaRenunt(this, [this] { Renunt->click(); });
  connect(Ajutor, &QPushButton::clicked, this, [] { AjutorSubiectRetineri(1186); });
  ActualizeazaPanourile();
}

// Shows only the questions that fit the chosen mode. A percent mode shows Panel2 with the percent;
// a fixed value shows Panel3, and Panel4 with the amount only when the answer there is "Nu", one
// value for everybody. In fixed mode Label7 keeps its last text, which is not seen because it sits
// in the hidden Panel2.
void TWizRetineri::ActualizeazaPanourile() {
  const bool fix = RadioButton2->isChecked();
  Panel2->setVisible(!fix);
  Panel3->setVisible(fix);
  Panel4->setVisible(fix && RadioButton8->isChecked());
  if (RadioButton1->isChecked()) Label7->setText(URetineri("% din salar conform încadrării"));
  if (RadioButton3->isChecked()) Label7->setText(QStringLiteral("% din total salarii de baza"));
  if (RadioButton4->isChecked()) Label7->setText(QStringLiteral("% din VENIT  BRUT"));
}

void TWizRetineri::Incarca(data::TRetinere* r) {
  auto* i = r->Inregistrare();
  setWindowTitle(QStringLiteral("Proprietăţile reţinerii: ") + platform::FromAnsi(i->GetNumeleRetinerii1()));
  // An unknown mode throws before RetinereEditata or a field is set, and Proprietati then discards
  // the editor.
  switch (i->GetModDeCalcul1()) {
    case data::crValoareFixa:
      RadioButton2->setChecked(true);
      break;
    case data::crProcentSalarConformIncadrarii:
      RadioButton1->setChecked(true);
      break;
    case data::crProcentTotalSalariiDeBaza:
      RadioButton3->setChecked(true);
      break;
    case data::crProcentDinTotal:
      RadioButton4->setChecked(true);
      break;
    default:
      throw platform::Exception(QStringLiteral("Nu cunosc acest mod de calcul pentru retinere"));
  }
  // Must come before Edit1->setText: the textChanged handler compares the namesake it finds with
  // this pointer, and would otherwise paint the deduction's own name red.
  RetinereEditata = r;
  Edit1->setText(platform::FromAnsi(i->GetNumeleRetinerii1()));
  RadioButton5->setChecked(i->GetProcentAlocatLocal1());
  RadioButton6->setChecked(!i->GetProcentAlocatLocal1());
  if (i->GetValue1() < 0) i->SetValue1(0);
  // The one stored number fills both the percent box and the amount box, as its meaning depends on
  // the mode. Only the box that belongs to the chosen mode is read back in ApasaOK.
  MaskEdit1->SetText(TextProcentRetinere(i->GetValue1()));
  Edit2->setText(QString::number(i->GetValue1()));
  RadioButton7->setChecked(i->GetValoriFixeDistincte1());
  RadioButton8->setChecked(!i->GetValoriFixeDistincte1());
  CheckBox1->setChecked(i->GetDedusDinImpozit1());
  CheckBox2->setChecked(i->GetDedusDinImpozit_scazut_inainte_de_salar_net1());
  CheckBox2->setVisible(i->GetDedusDinImpozit1());
  // Stored positions 0 to 20 are taken as they are; a value outside the combo falls back to 11,
  // "Alte retineri (1)", the first entry after the standard names.
  ComboBox1->setCurrentIndex(i->GetAsociat1() >= 0 && i->GetAsociat1() < ComboBox1->count() ? i->GetAsociat1() : 11);
  // toggled fires only when a button changes state, so the panels are set here whichever buttons
  // moved above.
  ActualizeazaPanourile();
}

// Works in three steps: check the fields, build a separate record, then place it. The returns with
// false all come before the shared list is touched, and a record not yet placed is freed by its
// unique_ptr, so a refusal leaves the stored data as it was and the editor open.
bool TWizRetineri::ApasaOK() {
  data::TListaRetineriDB& lista = calculation::ListaRetineriCurenta();
  const platform::AnsiString nume = platform::ToAnsi(Edit1->text());
  data::TRetinere* homonim = HomonimRetinere(lista, nume);
  const bool fix = RadioButton2->isChecked();
  // Edit2 is checked only when its value will be used; with other choices Panel4 is hidden and its
  // content must not block OK.
  if (fix && RadioButton8->isChecked() && !VerificaCampurileNumerice(this)) return false;
  if (fix && RadioButton8->isChecked()) {
    // Refuses signs, spaces and separators as well, so "1.500" does not get past this loop.
    for (QChar c : Edit2->text())
      if (!c.isDigit()) {
        Problema(QStringLiteral("Caseta pentru valoarea retinerii contine si altceva in afara de cifre"));
        return false;
      }
  }
  if (!fix && MaskEdit1->EditText().contains(QLatin1Char('*'))) {
    Problema(QStringLiteral("Valoarea retinerii nu este completata"));
    return false;
  }
  // A new record is filled instead of the edited one, since the answers below can still cancel the
  // change or keep both deductions.
  auto nou = std::make_unique<data::TRetinere>();
  auto* i = nou->Inregistrare();
  i->SetNumeleRetinerii1(nume);
  // The last branch stands for RadioButton4, the only mode left once the other three are ruled
  // out.
  i->SetModDeCalcul1(fix                         ? data::crValoareFixa
                     : RadioButton1->isChecked() ? data::crProcentSalarConformIncadrarii
                     : RadioButton3->isChecked() ? data::crProcentTotalSalariiDeBaza
                                                 : data::crProcentDinTotal);
  i->SetValoriFixeDistincte1(RadioButton7->isChecked());
  if (fix) {
    if (RadioButton8->isChecked()) {
      i->SetValue1(IntregDinCaseta(Edit2->text(), QString::fromUtf8("Valoarea reţinerii este")));
    } else {
      // The amount differs by employee here, so the form does not ask for one and 0 is stored.
      i->SetValue1(0);
    }
  } else {
    i->SetValue1(ProcentRetinereDinText(MaskEdit1->EditText()));
  }
  i->SetProcentAlocatLocal1(RadioButton5->isChecked());
  i->SetDedusDinImpozit1(CheckBox1->isChecked());
  i->SetDedusDinImpozit_scazut_inainte_de_salar_net1(CheckBox2->isChecked());
  i->SetAsociat1(ComboBox1->currentIndex());

  // Inlocuieste is an edit that kept its name; IntreabaDuplicat an edit whose name changed,
  // whether or not the new one is taken; IntreabaInlocuire a new deduction with a name in use;
  // Adauga a new one with a free name.
  switch (PlasareRetinere(RetinereEditata, homonim)) {
    case TPlasareRetinere::Inlocuieste:
      PuneInLocul(lista, RetinereEditata, std::move(nou));
      break;
    case TPlasareRetinere::IntreabaDuplicat: {
      const int r = ConfirmaRetinereDuplicata(this);
      // 101 renames the edited deduction and 102 adds the new record beside it; another answer
      // returns to the editor.
      if (r != 101 && r != 102) return false;
      // When the new name belongs to another deduction both answers are refused, as either would
      // leave two entries with the same name.
      if (!RaspunsPermis(RetinereEditata, homonim, r)) {
        Problema(QString::fromLatin1(kNumeDuplicat));
        return false;
      }
      // The rename has to run before PuneInLocul, because it reads the old name from
      // RetinereEditata, the record that PuneInLocul replaces.
      if (r == 101) {
        // The employees and the month's amounts follow the new name.
        RedenumesteRetinerea(calculation::ListaAngajatiCurenta(), calculation::DateLunaCurenta().Retineri.get(),
                             RetinereEditata->Inregistrare()->GetNumeleRetinerii1(), nume);
        PuneInLocul(lista, RetinereEditata, std::move(nou));
      } else {
        lista.Add(std::move(nou));
      }
      break;
    }
    case TPlasareRetinere::IntreabaInlocuire:
      // Here homonim is the record that gives way, as a new deduction has no earlier version of
      // its own.
      if (ConfirmaInlocuireRetinere(this) != 101) return false;
      PuneInLocul(lista, homonim, std::move(nou));
      break;
    case TPlasareRetinere::Adauga:
      lista.Add(std::move(nou));
      break;
  }
  // The record it pointed to may just have been replaced, so the pointer is dropped before other
  // code runs.
  RetinereEditata = nullptr;
  // Reloaded before close() shows the list again, so its rows do not keep a pointer to a replaced
  // record. lista_ is a QPointer and turns null if that window has been destroyed.
  if (lista_) lista_->ReincarcaLista();
  close();
  return true;
}

// OK, Renunt and the window's own close button all end here, so the list window returns whichever
// way the editor is left.
void TWizRetineri::closeEvent(QCloseEvent* e) {
  if (lista_) lista_->show();
  e->accept();
}

// --------------------------------------------------------------- the list

TListaRetineri::TListaRetineri(QWidget* Meniu) : QWidget(nullptr), meniu_(Meniu) {
  setObjectName(QStringLiteral("ListaRetineri"));
  setWindowTitle(QStringLiteral("Quendel - Lista cu retinerile configurate"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(520, 380);
  auto* l = new QHBoxLayout(this);
  Lista = new QTreeWidget(this);
  Lista->setObjectName(QStringLiteral("Lista"));
  Lista->setRootIsDecorated(false);
  Lista->setHeaderLabels({QStringLiteral("Numele retinerii")});
  // Rows are sorted by name and so need not follow the order of the data list; that is why each
  // row carries its deduction's pointer instead of an index.
  Lista->setSortingEnabled(true);
  Lista->sortByColumn(0, Qt::AscendingOrder);
  l->addWidget(Lista, 1);
  auto* b = new QVBoxLayout();
  auto buton = [&](const char* nume, const QString& text) {
    auto* n = new foundation::TNiceButton(this);
    n->setObjectName(QLatin1String(nume));
    n->SetCaption(text);
    n->setFixedSize(110, 28);
    b->addWidget(n);
    return n;
  };
  Adauga1 = buton("Adauga", QStringLiteral("Adauga"));
  Sterge1 = buton("Sterge", DRetineri("@Sterge"));
  Proprietati1 = buton("Proprietati", DRetineri("Propriet@a@ti"));
  b->addStretch();
  Exit = buton("Exit", QStringLiteral("Exit"));
  Ajutor = buton("Ajutor", QStringLiteral("Ajutor"));
  l->addLayout(b);
  connect(Lista, &QTreeWidget::itemSelectionChanged, this, &TListaRetineri::Selectie);
  connect(Adauga1, &foundation::TNiceButton::OnClick, this, &TListaRetineri::Adauga);
  connect(Proprietati1, &foundation::TNiceButton::OnClick, this, &TListaRetineri::Proprietati);
  connect(Sterge1, &foundation::TNiceButton::OnClick, this, &TListaRetineri::Sterge);
  connect(Exit, &foundation::TNiceButton::OnClick, this, &QWidget::close);
  connect(Ajutor, &foundation::TNiceButton::OnClick, this, [] { AjutorSubiectRetineri(1085); });
  ReincarcaLista();
}

// Rebuilds the rows from the shared list. The selection is lost, and the closing call to Selectie
// disables the buttons that need one.
void TListaRetineri::ReincarcaLista() {
  Lista->clear();
  data::TListaRetineriDB& r = calculation::ListaRetineriCurenta();
  for (int i = 0; i < r.Count(); ++i) {
    auto* it =
        new QTreeWidgetItem(Lista, {platform::FromAnsi(r.GetRetinere(i)->Inregistrare()->GetNumeleRetinerii1())});
    it->setIcon(0, ImagineDinLista(ImaginiMaiMici(), 11));
    // The row does not own the deduction; the pointer is good only while the shared list still
    // holds that record.
    it->setData(0, kRolRetineri, QVariant::fromValue<void*>(r.GetRetinere(i)));
  }
  Selectie();
}

data::TRetinere* TListaRetineri::Selectata() const {
  QTreeWidgetItem* it = Lista->currentItem();
  // A row can stay current after it has been deselected, so being current is not enough to act on
  // it.
  if (!it || !it->isSelected()) return nullptr;
  return static_cast<data::TRetinere*>(it->data(0, kRolRetineri).value<void*>());
}

void TListaRetineri::Selectie() {
  const bool are = Selectata() != nullptr;
  Sterge1->SetEnabled(are);
  Proprietati1->SetEnabled(are);
}

void TListaRetineri::Adauga() {
  // Incarca is not called, so RetinereEditata stays null and ApasaOK treats the entry as new.
  WizRetineri = new TWizRetineri(this);
  foundation::GiveWay(this);
  WizRetineri->show();
}

void TListaRetineri::Proprietati() {
  data::TRetinere* r = Selectata();
  if (!r) return;
  Ruleaza([&] {
    auto* w = new TWizRetineri(this);
    // Incarca throws on an unknown calculation mode. The editor has not been shown, so closing
    // would not clean it up and it is deleted here; the list is hidden only after loading
    // succeeds, so after a failure it stays on screen.
    try {
      w->Incarca(r);
    } catch (...) {
      delete w;
      throw;
    }
    WizRetineri = w;
    hide();
    w->show();
  });
}

void TListaRetineri::Sterge() {
  data::TRetinere* r = Selectata();
  if (!r) return;
  data::TListaRetineriDB& l = calculation::ListaRetineriCurenta();
  // The selected row gives only a pointer, while Scoate needs the position in the data list. The
  // loop stops right after the removal, since the count and the later positions have changed.
  for (int i = 0; i < l.Count(); ++i)
    if (l.GetRetinere(i) == r) {
      l.Scoate(i);
      break;
    }
  ReincarcaLista();
}

void TListaRetineri::closeEvent(QCloseEvent* e) {
  if (meniu_) meniu_->show();
  e->accept();
}

// The window deletes itself on closing, so a caller that keeps the returned pointer should hold it
// in a QPointer.
TListaRetineri* DeschideListaRetineri(QWidget* Meniu) {
  auto* l = new TListaRetineri(Meniu);
  l->show();
  return l;
}

}  // namespace employees

#include "moc_Retineri.cpp"
