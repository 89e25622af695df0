/*
 * Builds the settings window page by page over a model object and carries the values both ways. A
 * control made in the constructor shows its model field at once and leaves a closure in preia_
 * that later writes the field back. Edits are also entered in edituri_ under the address of their
 * text, so a numeric field can be checked when the user leaves it. OK runs the closures in order,
 * has the model check and store, and closes the window when nothing is refused. The closures keep
 * references into the model, so it must stay in place as long as the window lives.
 */
#include "shell/FormConfigurareCifre.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calculation/ImageColection.h"
#include "data/LunaCurenta.h"
#include "foundation/controls/GardaText.h"
#include "foundation/controls/MaskEdit.h"
#include "foundation/controls/NumarTastat.h"
#include "foundation/forms/SmartForm.h"
#include "platform/Exceptions.h"
#include "platform/Help.h"
#include "platform/MessageSink.h"
#include "printing/BankProp.h"
#include "printing/IdentitateUnitate.h"
#include "shell/CadreConfigurare.h"
#include "shell/Deschizatori.h"

namespace shell {

namespace {

// The form opened last, or null. It is not an owner: the form frees itself on close and clears
// this pointer just when it still points to itself, so a newer form's entry survives the late
// destruction of an older one.
TFormConfigurareCifre* g_form = nullptr;

// Digits, and a minus in front. No key is dropped without a word (a minus
// dropped turned -1 into 1, a digit past a count 150000 into 15): the
// field's declared range, checked when the field is left, takes the number
// or refuses it aloud.
// A character no number holds is refused aloud, naming the field.
struct TNumeric {
  // Decimal places handed to the numeric validator; 0 for a whole number.
  int Zecimale = 0;
};
// Both makers ignore their object argument, which is why the callers pass null. Cifre gives 0
// decimals; Zecimale(nullptr, 4) gives 4.
TNumeric Cifre(QObject*) { return {0}; }
TNumeric Zecimale(QObject*, int n) { return {n}; }

}  // namespace

// Null until a form is fully built, and again as soon as it starts to close, so callers must check
// the result.
TFormConfigurareCifre* FormConfigurareCifre() { return g_form; }

// Adds a page and returns its inner widget, on which the caller puts the layout. The caption is
// more than a label: PaginaAscunsa decides by it whether the page shows, and the constructor finds
// the page to reopen by it, so a changed caption affects both. A hidden page is still built, and
// its controls take part in OK like the rest, so its values go back to the model too.
QWidget* TFormConfigurareCifre::Pagina(const QString& Caption) {
  auto* scroll = new QScrollArea(PageControl1);
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("Pagina ") + Caption);
  // The scroll area owns the widget from here on, and the tab widget owns the scroll area after
  // addTab; neither is freed by hand.
  scroll->setWidget(w);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  const int i = PageControl1->addTab(scroll, Caption);
  // Disabled as well as hidden: Ctrl+Tab walks onto hidden pages otherwise.
  const bool aratata = !PaginaAscunsa(Caption);
  PageControl1->setTabVisible(i, aratata);
  PageControl1->setTabEnabled(i, aratata);
  return w;
}

// Creates the model, then the pages in tab order, and last the steps that need all the controls to
// exist: the numeric checks, the visibility, the tax texts and the page to open. Meniu is kept to
// be shown again on close; the dialog itself has no parent.
TFormConfigurareCifre::TFormConfigurareCifre(QWidget* Meniu) : QDialog(nullptr), meniu_(Meniu) {
  setObjectName(QStringLiteral("TConfigurareCifre"));
  setWindowTitle(QStringLiteral("Quendel- Configurare Cifre"));
  // Closing frees the form, so it must be created with new and not used by its creator after it
  // closes.
  setAttribute(Qt::WA_DeleteOnClose);
  model_ = std::make_unique<TConfigurareCifre>(calculation::ConfigurareCurenta(), calculation::DateLunaCurenta());
  // Closures that capture m, or a maker's v, by reference refer to the model's own object and not
  // to the local name, so they stay valid after the constructor returns. This holds for members of
  // the model alone: a local variable passed to a maker would be gone by the time OK runs.
  TConfigurareCifre& m = *model_;

  auto* l = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setUsesScrollButtons(true);
  l->addWidget(PageControl1, 1);
  auto* butoane = new QHBoxLayout;
  BitBtnOK = new QPushButton(QStringLiteral("OK"), this);
  BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
  BitBtnRenunt = new QPushButton(QStringLiteral("Renunt"), this);
  BitBtnRenunt->setObjectName(QStringLiteral("BitBtnRenunt"));
  BitBtnAjutor = new QPushButton(QStringLiteral("Ajutor"), this);
  BitBtnAjutor->setObjectName(QStringLiteral("BitBtnAjutor"));
  butoane->addStretch();
  butoane->addWidget(BitBtnOK);
  butoane->addWidget(BitBtnRenunt);
  butoane->addWidget(BitBtnAjutor);
  l->addLayout(butoane);
  connect(BitBtnOK, &QPushButton::clicked, this, &TFormConfigurareCifre::OkClick);
  // Renunt just closes: the closures do not run and model_->Ok() is not called.
  connect(BitBtnRenunt, &QPushButton::clicked, this, &QWidget::close);
  connect(BitBtnAjutor, &QPushButton::clicked, this,
          [] { platform::ShowHelpTopic(foundation::ApplicationHelpFile(), 0); });

  // Control makers: each shows its model value now and takes it back on OK.
  auto edit = [this](QWidget* p, const char* nume, QString& v, std::optional<TNumeric> numeric = std::nullopt) {
    auto* e = new QLineEdit(v, p);
    e->setObjectName(QString::fromLatin1(nume));
    // Without a TNumeric the edit gets no validator here; the loop over CampuriNumerice() marks it
    // later if the model lists it as numeric.
    if (numeric) e->setValidator(new foundation::TValidatorNumeric(e, numeric->Zecimale));
    preia_.push_back([e, &v] { v = e->text(); });
    // Keyed by the address of the model text, the same pointer a TCampNumeric carries in Text;
    // that is how EditulCampului gets from a field to its edit. An edit made over a copy of the
    // text would not be found.
    edituri_[&v] = e;
    return e;
  };
  auto bifa = [this](QWidget* p, const char* nume, const QString& text, bool& v) {
    auto* c = new QCheckBox(text, p);
    c->setObjectName(QString::fromLatin1(nume));
    c->setChecked(v);
    preia_.push_back([c, &v] { v = c->isChecked(); });
    return c;
  };
  // One choice of several; -1 when none is chosen.
  auto alegere = [this](QWidget* p, const char* nume, const QStringList& texte, int& v, QBoxLayout* in) {
    // The button id is the option's place in texte, and that number is what the model holds. With
    // MetodaRotunjire at 1 the second text, "Rotunjesc grila", is checked. Putting the texts in
    // another order, or a new one in the middle, would change what existing values mean.
    auto* g = new QButtonGroup(p);
    g->setObjectName(QString::fromLatin1(nume));
    for (int i = 0; i < texte.size(); ++i) {
      auto* r = new QRadioButton(texte[i], p);
      r->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(nume)).arg(i));
      g->addButton(r, i);
      in->addWidget(r);
      // A value outside 0 to size - 1 checks no button; checkedId() then gives -1 at OK unless the
      // user picks one.
      if (i == v) r->setChecked(true);
    }
    preia_.push_back([g, &v] { v = g->checkedId(); });
    return g;
  };
  // Two choices over a flag: the first true.
  auto daNu = [this](QWidget* p, const char* nume, const QString& a, const QString& b, bool& v, QBoxLayout* in) {
    auto* g = new QButtonGroup(p);
    g->setObjectName(QString::fromLatin1(nume));
    auto* r1 = new QRadioButton(a, p);
    auto* r2 = new QRadioButton(b, p);
    // Buttons are found by these names later, as the Pco page does with
    // "ProcenteCumulateSumaOre_1", so the suffixes must stay.
    r1->setObjectName(QString::fromLatin1(nume) + QStringLiteral("_0"));
    r2->setObjectName(QString::fromLatin1(nume) + QStringLiteral("_1"));
    g->addButton(r1, 0);
    g->addButton(r2, 1);
    (v ? r1 : r2)->setChecked(true);
    in->addWidget(r1);
    in->addWidget(r2);
    // One button tells the whole answer: the group lets just one be checked, and one is checked
    // from the start.
    preia_.push_back([r1, &v] { v = r1->isChecked(); });
    return g;
  };
  // Captures daNu and the other locals by reference, so it works inside the constructor only and
  // must not be stored.
  auto intrebare = [&](QWidget* p, QVBoxLayout* in, const QString& text, const char* nume, bool& v) {
    in->addWidget(new QLabel(text, p));
    auto* h = new QHBoxLayout;
    daNu(p, nume, QStringLiteral("Da"), QStringLiteral("Nu"), v, h);
    h->addStretch();
    in->addLayout(h);
  };

  // ---- Salarii de baza
  {
    QWidget* p = Pagina(QStringLiteral("Salarii de baza"));
    auto* v = new QVBoxLayout(p);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Salariul de referinta pentru functiile didactice"),
              edit(p, "ReferintaDidactici", m.ReferintaDidactici, Zecimale(nullptr, 4)));
    f->addRow(QStringLiteral("Salariul de referinta pentru functiile nondidactice"),
              edit(p, "ReferintaNondidactici", m.ReferintaNondidactici, Cifre(nullptr)));
    f->addRow(QStringLiteral("Salariul MINIM pentru o functie didactica"),
              edit(p, "SalarMinimProfesori", m.SalarMinimProfesori, Zecimale(nullptr, 4)));
    v->addLayout(f);
    auto* g1 = new QGroupBox(p);
    auto* l1 = new QVBoxLayout(g1);
    alegere(g1, "MetodaRotunjire",
            {QStringLiteral("Nu rotunjesc salariile"), QStringLiteral("Rotunjesc grila"),
             QStringLiteral("Rotunjesc toate salariile de incadrare (inclusiv normele reduse)")},
            m.MetodaRotunjire, l1);
    v->addWidget(g1);
    auto* g2 = new QGroupBox(p);
    auto* l2 = new QHBoxLayout(g2);
    // The model holds the place in this list and not the amount: 2 stands for 100 lei, 4 for
    // 10.000.
    alegere(g2, "RotunjescLa",
            {QStringLiteral("Rotunjesc la 0"), QStringLiteral("Rotunjesc la 10 lei"),
             QStringLiteral("Rotunjesc la 100 lei"), QStringLiteral("Rotunjesc la 1000 lei"),
             QStringLiteral("La 10.000 LEI")},
            m.RotunjescLa, l2);
    v->addWidget(g2);
    auto* g3 = new QGroupBox(p);
    auto* l3 = new QHBoxLayout(g3);
    daNu(g3, "RotunjireNormala", QStringLiteral("Rotunjire normala"),
         QStringLiteral("Rotunjire in favoarea angajatului"), m.RotunjireNormala, l3);
    v->addWidget(g3);
    v->addWidget(bifa(p, "CalculezAutomatDPCO", QStringLiteral("Calculez automat diferente la plata cu ora"),
                      m.CalculezAutomatDPCO));
    QCheckBox* b15 = bifa(p, "AfisezBifaPentruReducere15procente",
                          QStringLiteral("Afisez in fisa personala bifa \"Salar redus cu 15%\""),
                          m.AfisezBifaPentruReducere15procente);
    v->addWidget(b15);
    auto* g4 = new QGroupBox(p);
    g4->setObjectName(QStringLiteral("GroupReducere15"));
    auto* l4 = new QHBoxLayout(g4);
    // True is the exact 15%, false the rule of three. Hiding this group does not change the flag:
    // its closure reads the buttons whether they show or not.
    daNu(g4, "MetodaReducere15procente", QStringLiteral("Scad exact 15%"),
         QStringLiteral("Scad 15% cu regula de 3 simpla"), m.Scad15Exact, l4);
    v->addWidget(g4);
    reducere15_ = g4;
    connect(b15, &QCheckBox::toggled, this, [this] { ActualizeazaVizibilitatea(); });
    v->addStretch();
  }
  // ---- Spor vechime
  {
    QWidget* p = Pagina(QStringLiteral("Spor vechime"));
    auto* v = new QVBoxLayout(p);
    auto* explicatie = new QLabel(QStringLiteral("Procentul sporului de vechime pe tranşe de vechime în muncă (luni). "
                                                 "O tranşă nouă se adaugă cu butonul de mai jos (sau Ctrl+Enter)."),
                                  p);
    explicatie->setWordWrap(true);
    v->addWidget(explicatie);
    transe_ = CreeazaTranseVechime(p);
    v->addWidget(transe_->Widget());
    transe_->SetMascaFactor(kMascaFactorVechime);
    transe_->SetTitluValoare(QStringLiteral("Procent (%)"));
    auto* butoane = new QHBoxLayout;
    auto* adauga = new QPushButton(QStringLiteral("Adaugă o tranşă"), p);
    adauga->setObjectName(QStringLiteral("AdaugaTransa"));
    auto* legale = new QPushButton(QStringLiteral("Tranşele legale ale sporului de vechime"), p);
    legale->setObjectName(QStringLiteral("TranseLegale"));
    butoane->addWidget(adauga);
    butoane->addWidget(legale);
    butoane->addStretch();
    v->addLayout(butoane);
    connect(adauga, &QPushButton::clicked, this, [this] { transe_->AdaugaTransa(); });
    // Works on the bracket frame alone; the model gets the legal brackets when OK runs the closure
    // below.
    connect(legale, &QPushButton::clicked, this, [this] { IncarcaTranseleLegale(*transe_); });
    // The count is set before the values because the calls that follow address brackets by
    // position, counted from 1: m.Transe[0] fills bracket 1, and the last entry fills bracket
    // Transe.size().
    transe_->SetNumarTranse(int(m.Transe.size()));
    for (size_t i = 0; i < m.Transe.size(); ++i) {
      transe_->SetDeLa(int(i + 1), m.Transe[i].DeLa);
      transe_->SetPinaLa(int(i + 1), m.Transe[i].PinaLa);
      transe_->SetFactor(int(i + 1), m.Transe[i].EditareFactor);
    }
    // The number of brackets can change while the window is open, so the list is rebuilt whole
    // instead of entry by entry. Clearing first also keeps a second OK, after a refused one, from
    // adding the same brackets twice. The closures hold no reference to an element of Transe,
    // which push_back could move.
    preia_.push_back([this, &m] {
      m.Transe.clear();
      for (int i = 1; i <= transe_->NumarTranse(); ++i)
        m.Transe.push_back({transe_->GetDeLa(i), transe_->GetPinaLa(i), transe_->GetTextEditareFactor(i)});
    });
  }
  // ---- Deduceri
  {
    QWidget* p = Pagina(QStringLiteral("Deduceri"));
    auto* v = new QVBoxLayout(p);
    auto* text = new QLabel(QStringLiteral("Deducerile personale se calculeaza conform legii. Optiunile de mai jos "
                                           "schimba modul de calcul al deducerii personale de baza."),
                            p);
    text->setWordWrap(true);
    v->addWidget(text);
    v->addWidget(bifa(p, "CalculezDeducereaEronat",
                      QStringLiteral("Deducerea dupa calculatorul (eronat) din monitor, nu strict dupa formula"),
                      m.CalculezDeducereaEronat));
    v->addWidget(bifa(p, "AplicCorectFormulaLaDeducere200501",
                      QStringLiteral("Aplic formula corecta pentru calculul deducerii personale de baza atunci cand "
                                     "omul are Brut de la alte scoli"),
                      m.AplicCorectFormulaLaDeducere200501));
    // Kept as they came: the base deduction and the extra-deduction table.
    QLineEdit* baza = edit(p, "DeducereaPersonalaDeBaza", m.DeducereaPersonalaDeBaza, Cifre(nullptr));
    // Hidden but still bound: its closure runs on OK as for a visible field, and so do those of
    // the table's cells.
    baza->hide();
    auto* tabel = new QTableWidget(11, 3, p);
    tabel->setObjectName(QStringLiteral("DeduceriSuplimentare"));
    tabel->setHorizontalHeaderLabels(
        {QStringLiteral("Sanatos"), QStringLiteral("Invalid grad I"), QStringLiteral("Invalid grad II")});
    QStringList randuri{QStringLiteral("Persoana in cauza"), QStringLiteral("Sot / sotia"),
                        QStringLiteral("Primul copil aflat in intretinere")};
    // The three names above, six children (2 to 7) and two other persons make the 11 rows of the
    // table. A row added here needs the table size, the loop below and the model's array to grow
    // with it.
    for (int k = 2; k <= 7; ++k) randuri << QStringLiteral("Copil aflat in intretinere numarul %1").arg(k);
    randuri << QStringLiteral("Alta persoana aflata in intretinere (1)")
            << QStringLiteral("Alta persoana aflata in intretinere (2)");
    tabel->setVerticalHeaderLabels(randuri);
    tabel->setColumnWidth(0, 200);
    for (int r = 0; r < 11; ++r)
      for (int c = 0; c < 3; ++c) {
        auto* e = new foundation::TMaskEdit(tabel);
        e->SetEditMask(kMascaDeducere);
        e->setText(m.DeduceriSuplimentare[size_t(r)][size_t(c)]);
        e->setFrame(false);
        tabel->setCellWidget(r, c, e);
        // The closure keeps a reference to the model's cell itself, so the row and column need not
        // be captured. The model's array must stay where it is while the window is open.
        QString& celula = m.DeduceriSuplimentare[size_t(r)][size_t(c)];
        preia_.push_back([e, &celula] { celula = e->text(); });
      }
    tabel->hide();
    v->addWidget(baza);
    v->addWidget(tabel);
    v->addStretch();
  }
  // ---- Impozit
  {
    QWidget* p = Pagina(QStringLiteral("Impozit"));
    auto* g = new QGridLayout(p);
    for (int i = 0; i < 4; ++i) {
      // toLatin1() makes a temporary whose bytes last until the end of this statement; edit copies
      // the name into a QString, so the pointer is not kept beyond that.
      EditLimite[size_t(i)] =
          edit(p, QStringLiteral("L%1").arg(i + 1).toLatin1().constData(), m.Limite[size_t(i)], Cifre(nullptr));
      EditLimite[size_t(i)]->setObjectName(QStringLiteral("L%1").arg(i + 1));
    }
    for (int i = 0; i < 5; ++i) {
      EditProcente[size_t(i)] = edit(p, "P", m.Procente[size_t(i)], Cifre(nullptr));
      EditProcente[size_t(i)]->setObjectName(QStringLiteral("P%1").arg(i + 1));
      EditProcente[size_t(i)]->setMaximumWidth(40);
    }
    auto label = [p](const QString& t, const QString& nume = QString()) {
      auto* x = new QLabel(t, p);
      if (!nume.isEmpty()) x->setObjectName(nume);
      return x;
    };
    // Bracket 1.
    g->addWidget(label(QStringLiteral("Pâna la")), 0, 1);
    g->addWidget(EditLimite[0], 0, 2);
    g->addWidget(label(QStringLiteral("impoziteaza cu")), 0, 3);
    g->addWidget(EditProcente[0], 0, 4);
    g->addWidget(label(QStringLiteral("%")), 0, 5);
    // Step b takes two grid rows, 2b for the limits and the rate and 2b + 1 for the computed
    // texts: b = 1 fills rows 2 and 3, b = 4 fills rows 8 and 9, which leaves row 10 for the
    // stretch. Steps 1 to 3 end at EditLimite[b]; the last has no upper limit and shows LabelPeste
    // instead.
    for (int b = 1; b <= 4; ++b) {
      const int r = b * 2;
      if (b < 4) {
        // Array places count from 0 and names carry the bracket number: b = 1 is the second
        // bracket, so LabelDeLa[0] is named LabelDeLa2.
        LabelDeLa[size_t(b - 1)] = label(QString(), QStringLiteral("LabelDeLa%1").arg(b + 1));
        g->addWidget(LabelDeLa[size_t(b - 1)], r, 0);
        g->addWidget(label(QStringLiteral("Pâna la")), r, 1);
        g->addWidget(EditLimite[size_t(b)], r, 2);
      } else {
        LabelPeste = label(QString(), QStringLiteral("LabelPeste"));
        g->addWidget(LabelPeste, r, 0);
      }
      g->addWidget(label(QStringLiteral("impoziteaza cu")), r, 3);
      g->addWidget(EditProcente[size_t(b)], r, 4);
      g->addWidget(label(QStringLiteral("%")), r, 5);
      LabelImpozitSub[size_t(b - 1)] = label(QString(), QStringLiteral("LabelImpozit%1").arg(b + 1));
      LabelDepaseste[size_t(b - 1)] = label(QString(), QStringLiteral("LabelDepaseste%1").arg(b + 1));
      g->addWidget(LabelImpozitSub[size_t(b - 1)], r + 1, 2);
      g->addWidget(LabelDepaseste[size_t(b - 1)], r + 1, 3, 1, 3);
    }
    g->setRowStretch(10, 1);
    g->setColumnStretch(6, 1);
    // textChanged also fires on setText, so a value put back after a refusal refreshes the texts
    // too. The connections come after the labels are made because the slot writes to all of them;
    // the first fill is done at the end of the constructor.
    for (QLineEdit* e : EditLimite) connect(e, &QLineEdit::textChanged, this, [this] { ActualizeazaTexteImpozit(); });
    for (QLineEdit* e : EditProcente) connect(e, &QLineEdit::textChanged, this, [this] { ActualizeazaTexteImpozit(); });
  }
  // ---- Alte informatii
  {
    QWidget* p = Pagina(QStringLiteral("Alte informatii"));
    auto* v = new QVBoxLayout(p);
    auto* f = new QFormLayout;
    // Both texts go to the model as typed; the form itself does not compare them.
    QLineEdit* p1 = edit(p, "Parola", m.Parola);
    QLineEdit* p2 = edit(p, "ConfirmareParola", m.ConfirmareParola);
    p1->setEchoMode(QLineEdit::Password);
    p2->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Parola:"), p1);
    f->addRow(QStringLiteral("Confirmare parola:"), p2);
    v->addLayout(f);
    intrebare(p, v, QStringLiteral("Retin 7% pentru veniturile obtinute pentru concediile medicale?"),
              "Calculez7Aiurea", m.Calculez7Aiurea);
    intrebare(p, v, QStringLiteral("1% si 5% sunt retinute la unitatea care plateste salarul ?"), "Retin1si5Alba",
              m.Retin1si5Alba);
    intrebare(p, v, QStringLiteral("Pontajul pentru salarul pentru timp efectiv lucrat se face în ore?"),
              "CalculezSalarInOre", m.CalculezSalarInOre);
    auto* f2 = new QFormLayout;
    f2->addRow(QStringLiteral("Salariul minim pe economie:"),
               edit(p, "SalariulMinim", m.SalariulMinim, Cifre(nullptr)));
    f2->addRow(QStringLiteral("Salar mediu brut pe economie"),
               edit(p, "SalarMediuBrut", m.SalarMediuBrut, Cifre(nullptr)));
    v->addLayout(f2);
    v->addStretch();
  }
  // ---- Alte informatii (2)
  {
    QWidget* p = Pagina(QStringLiteral("Alte informatii (2)"));
    auto* v = new QVBoxLayout(p);
    v->addWidget(bifa(p, "CalculezSomajInRaportCuNrOreEfectivLucrate",
                      QStringLiteral("Calculez somaj in raport cu numarul de ore efectiv lucrate (in cazul normarii in "
                                     "ore)"),
                      m.CalculezSomajInRaportCuNrOreEfectivLucrate));
    v->addWidget(bifa(p, "FaraSomajIngrijireCopil",
                      QStringLiteral("Nu calculez somaj pentru zilele de concediu ingrijire copil"),
                      m.FaraSomajIngrijireCopil));
    v->addWidget(bifa(p, "FaraImpozitIngrijireCopil",
                      QStringLiteral("Nu calculez impozit pentru concediu ingrijire copil"),
                      m.FaraImpozitIngrijireCopil));
    v->addWidget(bifa(p, "FaraExplicatiiPtDiferenteLaRestDePlata",
                      QStringLiteral("Fara explicatii pentru diferente pe Rest de Plata"),
                      m.FaraExplicatiiPtDiferenteLaRestDePlata));
    v->addWidget(bifa(p, "FolosescRestDePlataNumerarSiRestDePlataCont",
                      QStringLiteral("Folosesc \"Rest de plata - numerar\" si \"Rest de plata - conturi\""),
                      m.FolosescRestDePlataNumerarSiRestDePlataCont));
    v->addWidget(bifa(p, "FolosescFisaPersonalaScurta",
                      QStringLiteral("Folosesc fisa personala scurta (pentru primarii)"),
                      m.FolosescFisaPersonalaScurta));
    v->addWidget(bifa(p, "NuAplicOrdinul42din2010", QStringLiteral("NU aplic Ordinul 42/2010 in luna Ianuarie 2010."),
                      m.NuAplicOrdinul42din2010));
    v->addStretch();
  }
  // ---- Concedii medicale (hidden tab)
  {
    QWidget* p = Pagina(QStringLiteral("Concedii medicale"));
    auto* f = new QFormLayout(p);
    for (int i = 0; i < 7; ++i) {
      QLineEdit* e = edit(p, "CM", m.ConcediiMedicale[size_t(i)], Cifre(nullptr));
      e->setObjectName(QStringLiteral("ConcediiMedicale%1").arg(i + 1));
      f->addRow(QStringLiteral("Cifra %1").arg(i + 1), e);
    }
  }
  // A list page: the list and its buttons.
  auto lista = [this](QWidget* p, const char* nume, const QString& titlu, QStringList& valori,
                      const QStringList& comenzi) {
    // Builds a list with one button per command and returns the buttons in the order of comenzi.
    // The callers connect them by index, so 0 must stay ADAUGA and 1 STERGE. A button's name is
    // the list's name followed by the command, as in "ListaSarbatoriADAUGA".
    auto* v = new QVBoxLayout(p);
    if (!titlu.isEmpty()) v->addWidget(new QLabel(titlu, p));
    auto* h = new QHBoxLayout;
    auto* lw = new QListWidget(p);
    lw->setObjectName(QString::fromLatin1(nume));
    lw->addItems(valori);
    h->addWidget(lw, 1);
    auto* b = new QVBoxLayout;
    std::vector<QPushButton*> r;
    for (const QString& c : comenzi) {
      auto* btn = new QPushButton(c, p);
      btn->setObjectName(QString::fromLatin1(nume) + c);
      b->addWidget(btn);
      r.push_back(btn);
    }
    b->addStretch();
    h->addLayout(b);
    v->addLayout(h);
    // Replaces the model's list with the rows in their shown order. Deleted rows, and levels and
    // banks just added, exist in the widget alone until this runs, so closing without OK leaves
    // them out of the model.
    preia_.push_back([lw, &valori] {
      valori.clear();
      for (int i = 0; i < lw->count(); ++i) valori << lw->item(i)->text();
    });
    return std::make_pair(lw, r);
  };
  const QString adauga = QStringLiteral("ADAUGA"), sterge = QStringLiteral("STERGE");
  // ---- Sarbatori legale
  {
    QWidget* p = Pagina(QStringLiteral("Sarbatori legale"));
    auto [lw, b] = lista(p, "ListaSarbatori", QString(), m.SarbatoriLegale, {adauga, sterge});
    ListaSarbatori = lw;
    connect(b[0], &QPushButton::clicked, this, &TFormConfigurareCifre::AdaugaSarbatoare);
    connect(b[1], &QPushButton::clicked, this, &TFormConfigurareCifre::StergeSarbatoare);
  }
  // ---- Unitatea scolara
  {
    QWidget* p = Pagina(QStringLiteral("Unitatea scolara"));
    auto* v = new QVBoxLayout(p);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Denumirea unitatii"), edit(p, "A_Denumire", m.A_Denumire));
    f->addRow(QStringLiteral("Cod fiscal"), edit(p, "CodFiscalScoala", m.CodFiscalScoala));
    f->addRow(QStringLiteral("Localitatea"), edit(p, "A_Localitatea", m.A_Localitatea));
    f->addRow(QStringLiteral("Strada"), edit(p, "A_Strada", m.A_Strada));
    f->addRow(QStringLiteral("Nr."), edit(p, "A_Nr", m.A_Nr));
    f->addRow(QStringLiteral("Judet"), edit(p, "A_Judet", m.A_Judet));
    f->addRow(QStringLiteral("Cod postal"), edit(p, "A_CodPostal", m.A_CodPostal));
    f->addRow(QStringLiteral("Nr telefon"), edit(p, "A_Telefon", m.A_Telefon));
    f->addRow(QStringLiteral("Nr fax"), edit(p, "A_Fax", m.A_Fax));
    f->addRow(QStringLiteral("Cont bancar nr."), edit(p, "B_C1", m.B_C1));
    f->addRow(QStringLiteral("la trezoreria:"), edit(p, "B_F1", m.B_F1));
    f->addRow(QStringLiteral("Registru comertului"), edit(p, "NumarRegistruComertului", m.NumarRegistruComertului));
    auto* auto_ = new QHBoxLayout;
    auto_->addWidget(bifa(p, "Autosalvare", QStringLiteral("Salveaza automat"), m.Autosalvare));
    auto_->addWidget(new QLabel(QStringLiteral("Interval autosalvare"), p));
    auto_->addWidget(edit(p, "IntervalAutoSalvare", m.IntervalAutoSalvare, Cifre(nullptr)));
    f->addRow(auto_);
    v->addLayout(f);
    auto* g = new QGroupBox(QStringLiteral("Antet si semnaturi documente (statul de salarii)"), p);
    auto* gl = new QGridLayout(g);
    gl->addWidget(new QLabel(QStringLiteral("Antet:"), g), 0, 0);
    for (int i = 0; i < 2; ++i) {
      // Both branches name a model member of the same type, so the conditional yields the member
      // itself and not a copy; the closure made by edit therefore writes back to the right line.
      QLineEdit* e = edit(g, i == 0 ? "AntetLinia1" : "AntetLinia2", i == 0 ? m.AntetLinia1 : m.AntetLinia2);
      // The documents lay out a heading up to this length clear of their titles.
      foundation::LimiteazaTextul(e, printing::kLungimeMaximaAntet, QStringLiteral("Antet"));
      gl->addWidget(e, i, 1, 1, 2);
    }
    gl->addWidget(new QLabel(QStringLiteral("Semnatura #1"), g), 2, 0);
    gl->addWidget(edit(g, "Semnatura1Functia", m.Semnatura1Functia), 2, 1);
    gl->addWidget(edit(g, "Semnatura1Nume", m.Semnatura1Nume), 2, 2);
    gl->addWidget(new QLabel(QStringLiteral("Semnatura #2"), g), 3, 0);
    gl->addWidget(edit(g, "Semnatura2Functia", m.Semnatura2Functia), 3, 1);
    gl->addWidget(edit(g, "Semnatura2Nume", m.Semnatura2Nume), 3, 2);
    gl->addWidget(new QLabel(QStringLiteral("Semnatura #3"), g), 4, 0);
    gl->addWidget(edit(g, "Semnatura3Functia", m.Semnatura3Functia), 4, 1);
    gl->addWidget(edit(g, "Semnatura3Nume", m.Semnatura3Nume), 4, 2);
    v->addWidget(g);
    v->addStretch();
  }
  // ---- Nivele de invatamant
  {
    QWidget* p = Pagina(QStringLiteral("Nivele de invatamant"));
    auto [lw, b] = lista(p, "ListaNivele", QString(), m.Nivele, {adauga, sterge});
    ListaNivele = lw;
    connect(b[0], &QPushButton::clicked, this, &TFormConfigurareCifre::AdaugaNivel);
    connect(b[1], &QPushButton::clicked, this, &TFormConfigurareCifre::StergeNivel);
  }
  // ---- Banci
  {
    QWidget* p = Pagina(QStringLiteral("Banci"));
    auto [lw, b] = lista(p, "ListaBanci", QStringLiteral("Lista cu BANCILE configurate:"), m.Banci,
                         {adauga, sterge, QStringLiteral("PROPRIETATI")});
    ListaBanci = lw;
    connect(b[0], &QPushButton::clicked, this, &TFormConfigurareCifre::AdaugaBanca);
    connect(b[1], &QPushButton::clicked, this, &TFormConfigurareCifre::StergeBanca);
    connect(b[2], &QPushButton::clicked, this, &TFormConfigurareCifre::ProprietatiBanca);
  }
  // ---- Metoda calcul
  {
    QWidget* p = Pagina(QStringLiteral("Metoda calcul"));
    auto* v = new QVBoxLayout(p);
    auto* h = new QHBoxLayout;
    // Place 1 means after April 2001. ActualizeazaVizibilitatea looks for that button as
    // "DataCalculSalarii_1", the name alegere makes from this one and the place.
    QButtonGroup* data = alegere(p, "DataCalculSalarii",
                                 {QStringLiteral("Inainte de aprilie 2001"), QStringLiteral("Dupa aprilie 2001")},
                                 m.DataCalculSalarii, h);
    v->addLayout(h);
    PanouAprilie2001 = new QGroupBox(QStringLiteral("Parametrii de calcul incepand cu Aprilie 2001"), p);
    PanouAprilie2001->setObjectName(QStringLiteral("PanouAprilie2001"));
    auto* pv = new QVBoxLayout(PanouAprilie2001);
    auto* f = new QFormLayout;
    compensare_ = edit(PanouAprilie2001, "CoeficientCompensare", m.CoeficientCompensare, Zecimale(nullptr, 2));
    auto* et = new QLabel(QStringLiteral("Coeficient compensare:"), PanouAprilie2001);
    // The label is kept beside the edit because hiding the field of a QFormLayout row does not
    // hide its label.
    etichetaCompensare_ = et;
    f->addRow(et, compensare_);
    f->addRow(QStringLiteral("Procent CONTRIBUTIE CAS"),
              edit(PanouAprilie2001, "CoeficientContributieCas", m.CoeficientContributieCas, Zecimale(nullptr, 2)));
    pv->addLayout(f);
    pv->addWidget(bifa(PanouAprilie2001, "CalculezCOCompensat",
                       QStringLiteral("Concediile de odihna se calculeaza la salariul compensat"),
                       m.CalculezCOCompensat));
    pv->addWidget(bifa(PanouAprilie2001, "Implicit2aniCompensat",
                       QStringLiteral("Implicit concediile pt. ingrijirea copilului mic se calculeaza la salariul "
                                      "compensat."),
                       m.Implicit2aniCompensat));
    pv->addWidget(bifa(PanouAprilie2001, "PCOCompensat", QStringLiteral("Calculez plata cu ora salariul compensat"),
                       m.PCOCompensat));
    pv->addWidget(bifa(PanouAprilie2001, "CalculezOreleDeNoapteCompensat",
                       QStringLiteral("Calculez orele de noapte la salarul compensat"),
                       m.CalculezOreleDeNoapteCompensat));
    maschez_ = bifa(PanouAprilie2001, "Maschez829", QStringLiteral("Maschez coloana \"COMPENSARE\""), m.Maschez829);
    pv->addWidget(maschez_);
    pv->addWidget(bifa(PanouAprilie2001, "NuRetinCasLaPlataCuOra", QStringLiteral("NU retin CAS din plata cu ora"),
                       m.NuRetinCasLaPlataCuOra));
    v->addWidget(PanouAprilie2001);
    dupaBrut_ = bifa(p, "CompensareaDupaBrut", QStringLiteral("Compensarea dupa brut"), m.CompensareaDupaBrut);
    v->addWidget(dupaBrut_);
    v->addWidget(bifa(p, "PlafonezSanatatePentruIngrijireCopilLaSalarMinim",
                      QStringLiteral("Plafonez contributia la CASS pentru ingrijirea copil la salariul minim pe "
                                     "economie"),
                      m.PlafonezSanatatePentruIngrijireCopilLaSalarMinim));
    v->addStretch();
    // idClicked comes from user clicks and not from setChecked, so the first state has to be set
    // by hand at the end of the constructor.
    connect(data, &QButtonGroup::idClicked, this, [this] { ActualizeazaVizibilitatea(); });
    connect(dupaBrut_, &QCheckBox::toggled, this, [this] { ActualizeazaVizibilitatea(); });
  }
  // ---- Pco
  {
    QWidget* p = Pagina(QStringLiteral("Pco"));
    auto* v = new QVBoxLayout(p);
    auto* inner = new QTabWidget(p);
    inner->setObjectName(QStringLiteral("PageControlPco"));
    inner->setUsesScrollButtons(true);
    v->addWidget(inner);
    auto* pco = new QWidget;
    auto* pl = new QVBoxLayout(pco);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Procent (1):"), edit(pco, "ProcentPco50", m.ProcentPco50));
    f->addRow(QStringLiteral("Procent (2):"), edit(pco, "ProcentPco100", m.ProcentPco100));
    pl->addLayout(f);
    auto* g1 = new QGroupBox(pco);
    auto* l1 = new QVBoxLayout(g1);
    // daNu takes the first choice as true, while the model's flag is true for the second, so it is
    // given an inverted local: ProcenteCumulateSumaOre true makes simple false and checks the
    // recursive choice.
    bool simple = !m.ProcenteCumulateSumaOre;
    // daNu leaves a closure that would write to simple, a local that is gone when OK runs, so the
    // next statement puts another in its place that reads the second button into the model.
    // Nothing may be pushed to preia_ in between: back() would then replace the wrong closure and
    // leave the one with the dead reference.
    daNu(g1, "ProcenteCumulateSumaOre", QStringLiteral("Calculez sporuri simple (procente simple)"),
         QStringLiteral("Calculez sporurile recursiv (procente cumulate)"), simple, l1);
    // The flag is true for the second choice.
    preia_.back() = [g1, &m] {
      m.ProcenteCumulateSumaOre =
          g1->findChild<QRadioButton*>(QStringLiteral("ProcenteCumulateSumaOre_1"))->isChecked();
    };
    pl->addWidget(g1);
    auto* g2 = new QGroupBox(pco);
    auto* l2 = new QGridLayout(g2);
    // There is no button group here: radio buttons with the same parent exclude one another, so
    // both must stay children of g2, and an unrelated radio button must not be added to it.
    auto* r1 = new QRadioButton(QStringLiteral("Raportez la 8 * nr zile lucratoare in luna"), g2);
    auto* r2 = new QRadioButton(QStringLiteral("Raportez la valoarea specificata aici:"), g2);
    r1->setObjectName(QStringLiteral("RaportezPcoLaZileSpecificate_0"));
    r2->setObjectName(QStringLiteral("RaportezPcoLaZileSpecificate_1"));
    (m.RaportezPcoLaZileSpecificate ? r2 : r1)->setChecked(true);
    preia_.push_back([r2, &m] { m.RaportezPcoLaZileSpecificate = r2->isChecked(); });
    l2->addWidget(r1, 0, 0);
    l2->addWidget(r2, 1, 0);
    l2->addWidget(edit(g2, "NrOrePcoSpecificat", m.NrOrePcoSpecificat, Zecimale(nullptr, 2)), 1, 1);
    pl->addWidget(g2);
    pl->addWidget(
        bifa(pco, "AplicProcenteMajorateLaPCO",
             QStringLiteral("Calculez sporurile la plata cu ora majorate (cu influenta de la Salariul de baza "
                            "conform OUG 68/2004)"),
             m.AplicProcenteMajorateLaPCO));
    pl->addWidget(bifa(pco, "AfisezProcentSporPCO", QStringLiteral("Afisez procentul pentru sporul la plata cu ora"),
                       m.AfisezProcentSporPCO));
    pl->addWidget(bifa(pco, "AfisezSporPCO", QStringLiteral("Afisez sporul la plata cu ora"), m.AfisezSporPCO));
    pl->addStretch();
    inner->addTab(pco, QStringLiteral("Pco"));
    // Pages count from 1 and the arrays from 0: page 1 shows m.UserPco[0], page 20 shows
    // m.UserPco[19]. The frames are made without a parent; addTab makes the inner tab widget their
    // owner.
    for (int n = 1; n <= 20; ++n) {
      auto* c = new TConfigUserPco(n);
      c->Incarca(m.UserPco[size_t(n - 1)]);
      CadrePco[size_t(n - 1)] = c;
      inner->addTab(c, QStringLiteral("Pco #%1").arg(n));
      TUserPco& u = m.UserPco[size_t(n - 1)];
      preia_.push_back([c, &u] { c->Preia(u); });
      // The frame makes its own edits, so the edit maker has not entered them in edituri_. These
      // two are added by hand for EditulCampului to find; writing them back is already covered by
      // the closure above.
      edituri_[&u.CifraStabilireNrOre] = c->CifraStabilireNrOre;
      edituri_[&u.SporSuplimentarColoana] = c->SporSuplimentarColoana;
    }
  }
  // ---- Denominare (hidden tab)
  {
    QWidget* p = Pagina(QStringLiteral("Denominare"));
    auto* v = new QVBoxLayout(p);
    daNu(p, "CalculezInRON", QStringLiteral("Calculez salariile in Lei Noi (RON)"),
         QStringLiteral("Calculez salariile in Lei Vechi (ROL)"), m.CalculezInRON, v);
    v->addWidget(
        bifa(p, "RONcompatibilROL", QStringLiteral("Rotunjesc la RON vechile salarii in ROL"), m.RONcompatibilROL));
    v->addStretch();
  }
  // ---- Pco sambata si duminica
  {
    QWidget* p = Pagina(QStringLiteral("Pco sambata si duminica"));
    auto* v = new QVBoxLayout(p);
    v->addWidget(new QLabel(QStringLiteral("Acord urmatorul spor pentru orele lucrare sambata si duminica:"), p));
    v->addWidget(edit(p, "SporPcoSambataSiDuminica", m.SporPcoSambataSiDuminica, Cifre(nullptr)));
    v->addStretch();
  }
  // ---- Alte sume
  {
    QWidget* p = Pagina(QStringLiteral("Alte sume"));
    auto* v = new QVBoxLayout(p);
    auto* inner = new QTabWidget(p);
    inner->setObjectName(QStringLiteral("PageControlAlteSume"));
    v->addWidget(inner);
    auto* red = new QWidget;
    auto* rl = new QVBoxLayout(red);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Aplic automat pentru luna:"), red));
    h->addWidget(edit(red, "Lg319_auto_luna", m.Lg319_auto_luna, Cifre(nullptr)));
    h->addWidget(new QLabel(QStringLiteral(", anul:"), red));
    h->addWidget(edit(red, "Lg319_auto_anul", m.Lg319_auto_anul, Cifre(nullptr)));
    rl->addLayout(h);
    auto* h2 = new QHBoxLayout;
    h2->addWidget(new QLabel(QStringLiteral("Scad din BRUT un procent de:"), red));
    h2->addWidget(edit(red, "Lg319_auto_procent", m.Lg319_auto_procent, Zecimale(nullptr, 4)));
    rl->addLayout(h2);
    auto* g = new QGroupBox(
        QStringLiteral("Exclud urmatoarele sume deja prinse in brut la calculul procentului mai sus mentionat:"), red);
    auto* gl = new QVBoxLayout(g);
    gl->addWidget(bifa(g, "Lg319_auto_exclud_cas",
                       QStringLiteral("Exclud concediile medicale platite din fond CAS (nu se platesc din fondul de "
                                      "salarii)"),
                       m.Lg319_auto_exclud_cas));
    gl->addWidget(bifa(g, "Lg319_auto_exclus_fsalarii", QStringLiteral("Exclud concediile medicale din Fond Salarii"),
                       m.Lg319_auto_exclus_fsalarii));
    gl->addWidget(
        bifa(g, "Lg319_auto_exclus_suma_pre", QStringLiteral("Exclud \"plata cu ora\""), m.Lg319_auto_exclus_suma_pre));
    gl->addWidget(bifa(g, "Lg319_auto_exclus_ore_suplimentare", QStringLiteral("Exclud \"ore suplimentare\""),
                       m.Lg319_auto_exclus_ore_suplimentare));
    gl->addWidget(bifa(g, "Lg319_auto_exclus_prime", QStringLiteral("Exclud PRIME"), m.Lg319_auto_exclus_prime));
    for (int k = 1; k <= 4; ++k) {
      // "U" is replaced just below by a name ending in the column number, 1 to 4, while the flag
      // sits at k - 1 in the array.
      QCheckBox* c = bifa(g, "U", QStringLiteral("Exclud coloana definita de utilizator [%1]").arg(k),
                          m.Lg319_auto_exclus_sume_utilizator[size_t(k - 1)]);
      c->setObjectName(QStringLiteral("Lg319_auto_exclus_sume_utilizator_%1").arg(k));
      gl->addWidget(c);
    }
    rl->addWidget(g);
    rl->addStretch();
    inner->addTab(red, QStringLiteral("Reducere automata salarii conform legii 118/2010"));
    for (int n = 1; n <= 4; ++n) {
      auto* c = new TFrmConfigAlteSume(n);
      c->Incarca(m.AlteSume[size_t(n - 1)]);
      CadreAlteSume[size_t(n - 1)] = c;
      inner->addTab(c, QStringLiteral("Alte sume #%1").arg(n));
      TAlteSume& a = m.AlteSume[size_t(n - 1)];
      preia_.push_back([c, &a] { c->Preia(a); });
    }
  }

  // Ties the model's numeric fields to their edits; a field with no edit in this window is passed
  // over. The slot keeps the index and not the field, and VerificaCampul looks the field up again,
  // so the order of CampuriNumerice() must not change while the form is open.
  for (size_t i = 0; i < m.CampuriNumerice().size(); ++i)
    if (QLineEdit* e = EditulCampului(m.CampuriNumerice()[i])) {
      // Named and bounded as the model declares it, for every walk over the
      // window's numeric fields.
      const TCampNumeric& c = m.CampuriNumerice()[i];
      // An edit that does not count as numeric yet is marked here with the decimals the model
      // declares: 2 for Cu2, 4 for Cu4, otherwise 0.
      if (!foundation::EsteCampNumeric(e))
        foundation::MarcheazaCampNumeric(
            e, c.Fel == TCampNumeric::TFel::Cu2 ? 2 : c.Fel == TCampNumeric::TFel::Cu4 ? 4 : 0);
      foundation::DenumesteCampul(e, c.Nume);
      foundation::DeclaraDomeniulCampului(e, c.Minim, c.Maxim);
      // editingFinished comes on Enter and when the focus leaves, so the check waits for the whole
      // number instead of judging each key.
      connect(e, &QLineEdit::editingFinished, this, [this, i] { VerificaCampul(i); });
    }
  ActualizeazaVizibilitatea();
  ActualizeazaTexteImpozit();
  for (int i = 0; i < PageControl1->count(); ++i)
    if (PageControl1->tabText(i) == m.PaginaActiva) PageControl1->setCurrentIndex(i);
  // The page is kept as its caption and not as its index, so added or moved pages do not upset it.
  // When the caption matches no tab, the loop above changes nothing.
  preia_.push_back([this, &m] { m.PaginaActiva = PageControl1->tabText(PageControl1->currentIndex()); });
  resize(760, 560);
  // Set last, so that FormConfigurareCifre() cannot hand out a half-built form.
  g_form = this;
}

// closeEvent has already cleared the pointer on a normal close; this covers a form destroyed
// without being closed.
TFormConfigurareCifre::~TFormConfigurareCifre() {
  if (g_form == this) g_form = nullptr;
}

// Reads the controls and not the model, because the model gets their values on OK. The look-ups go
// by object name and their results are used directly, so the names here must match the ones given
// in the constructor. It runs at the end of the constructor and again when the user changes one of
// the three controls it reads.
void TFormConfigurareCifre::ActualizeazaVizibilitatea() {
  const bool dupa = findChild<QRadioButton*>(QStringLiteral("DataCalculSalarii_1"))->isChecked();
  PanouAprilie2001->setVisible(dupa);
  const bool brut = dupaBrut_->isChecked();
  // These three are children of PanouAprilie2001, so they are seen just when the panel shows and
  // "Compensarea dupa brut" is off.
  compensare_->setVisible(!brut);
  etichetaCompensare_->setVisible(!brut);
  maschez_->setVisible(!brut);
  reducere15_->setVisible(findChild<QCheckBox*>(QStringLiteral("AfisezBifaPentruReducere15procente"))->isChecked());
}

// Works on the texts as they stand in the edits, checked or not, so the calculation may be given
// empty or unfinished numbers while the user types. Four limits and five rates give three lower
// bounds, one text for the last bracket and four pairs of computed texts.
void TFormConfigurareCifre::ActualizeazaTexteImpozit() {
  std::array<QString, 4> l;
  std::array<QString, 5> p;
  for (int i = 0; i < 4; ++i) l[size_t(i)] = EditLimite[size_t(i)]->text();
  for (int i = 0; i < 5; ++i) p[size_t(i)] = EditProcente[size_t(i)]->text();
  const TTexteImpozit t = CalculeazaTexteImpozit(l, p);
  for (int i = 0; i < 3; ++i) LabelDeLa[size_t(i)]->setText(t.DeLa[size_t(i)]);
  LabelPeste->setText(t.Peste);
  for (int i = 0; i < 4; ++i) {
    LabelImpozitSub[size_t(i)]->setText(t.ImpozitSub[size_t(i)]);
    LabelDepaseste[size_t(i)]->setText(t.Depaseste[size_t(i)]);
  }
}

// Null when no edit in this window shows the field; callers must test for it.
QLineEdit* TFormConfigurareCifre::EditulCampului(const TCampNumeric& Camp) const {
  const auto i = edituri_.find(Camp.Text);
  return i == edituri_.end() ? nullptr : i->second;
}

// Checks the field at place i of the model's list when its edit is left. The typed text goes into
// the model first, because AcceptaCamp is given the field and not the text. An accepted number
// leaves the edit as it is; after a refusal the edit shows what the model then holds.
void TFormConfigurareCifre::VerificaCampul(size_t i) {
  // The message box takes the focus: the field it leaves is not checked twice.
  if (verific_ || i >= model_->CampuriNumerice().size()) return;
  const TCampNumeric& c = model_->CampuriNumerice()[i];
  QLineEdit* e = EditulCampului(c);
  if (!e) return;
  *c.Text = e->text();
  std::optional<QString> refuz = model_->AcceptaCamp(c);
  if (!refuz) return;
  // Raised before the text is put back and the box opens, lowered once the box has closed. While
  // it is up this method checks no field, so it cannot open a second box over the first.
  verific_ = true;
  e->setText(*c.Text);
  platform::ShowMessage(*refuz, QStringLiteral("Problema"));
  verific_ = false;
}

// Brings the numeric edits back to the model's texts after a stopped OK. Edits that already agree
// are left alone, since setText would move the cursor and clear the undo history.
void TFormConfigurareCifre::ArataCampurileNumerice() {
  for (const TCampNumeric& c : model_->CampuriNumerice())
    if (QLineEdit* e = EditulCampului(c); e && e->text() != *c.Text) e->setText(*c.Text);
}

// Runs the closures in the order they were added. They copy without checking, so the model can
// hold unacceptable values until Ok() has judged them. On a second run after a refusal the values
// are overwritten and the lists are cleared before they are filled, so they do not grow.
void TFormConfigurareCifre::PreiaDinControale() {
  for (auto& f : preia_) f();
}

// The closures must run first, since Ok() works on the model and not on the controls. An exception
// from it and a problem it returns both leave the window open with a message; only an empty answer
// closes it.
void TFormConfigurareCifre::OkClick() {
  PreiaDinControale();
  std::optional<QString> problema;
  try {
    problema = model_->Ok();
  } catch (const std::exception& e) {
    // Ok() may have stored the heading and signatures before it threw, so the other windows are
    // told on this path as well.
    printing::AnuntaIdentitateaSchimbata();
    ArataCampurileNumerice();
    platform::ShowMessage(QString::fromUtf8(e.what()), QStringLiteral("Problema"));
    return;
  }
  // The heading and signatures are stored even when a later check stops the
  // rest: the windows show what is stored.
  printing::AnuntaIdentitateaSchimbata();
  if (problema) {
    // A refused number shows its previous text again; nothing else typed
    // on the form is lost.
    ArataCampurileNumerice();
    platform::ShowMessage(*problema, QStringLiteral("Problema"));
    return;
  }
  close();
}

// OK, Renunt and the window's own close button all end here, so this one place brings the menu
// back.
void TFormConfigurareCifre::closeEvent(QCloseEvent* e) {
  // Freed once the event loop comes round; a new form may open before that.
  if (g_form == this) g_form = nullptr;
  if (meniu_) meniu_->show();
  QDialog::closeEvent(e);
}

// When day and month are both filled in they are checked first, and a refusal is shown to the
// user. With either left blank that check is skipped and the model's AdaugaSarbatoare decides
// alone; if it returns false, nothing is added to the list and no message comes from here.
void TFormConfigurareCifre::AdaugaSarbatoare() {
  TFormularSarbatoareLegala d(this);
  if (ExecutaModal(&d) != QDialog::Accepted) return;
  if (!d.Ziua->text().trimmed().isEmpty() && !d.Luna->text().trimmed().isEmpty())
    if (std::optional<QString> refuz = TConfigurareCifre::RefuzSarbatoare(d.Ziua->text(), d.Luna->text())) {
      platform::ShowMessage(*refuz, QStringLiteral("Problema"));
      return;
    }
  // Unlike a level or a bank, a holiday goes into the model at once. The list then takes the
  // model's last entry, so the row shows the model's own wording and not the typed parts.
  if (model_->AdaugaSarbatoare(d.Ziua->text(), d.Luna->text(), d.Descriere->text()))
    ListaSarbatori->addItem(model_->SarbatoriLegale.last());
}

// Removes the row from the list widget alone; the model's holidays are rebuilt from the widget on
// OK.
void TFormConfigurareCifre::StergeSarbatoare() {
  QListWidgetItem* i = ListaSarbatori->currentItem();
  if (!i) return;
  // The question dialog of a window session answers through the sink.
  platform::Question q{QStringLiteral("Quendel"),
                       TConfigurareCifre::IntrebareStergereSarbatoare(i->text()),
                       {QStringLiteral("Da"), QStringLiteral("Renunt")},
                       2};
  // Answer 1 is "Da", the first choice; another answer leaves the row in place. takeItem hands the
  // item over to the caller, so the delete is what frees it.
  if (platform::Ask(q) == 1) delete ListaSarbatori->takeItem(ListaSarbatori->row(i));
}

// Adds to the list widget alone, so the new level reaches the model when OK runs the closure of
// the list.
void TFormConfigurareCifre::AdaugaNivel() {
  TForm22 d(this);
  d.Edit1->clear();
  d.Edit1->setFocus();
  if (ExecutaModal(&d) == QDialog::Accepted) ListaNivele->addItem(d.Edit1->text());
}

void TFormConfigurareCifre::StergeNivel() {
  QListWidgetItem* i = ListaNivele->currentItem();
  if (!i) return;
  platform::Question q{QStringLiteral("Quendel"),
                       {QStringLiteral("Doriti sa stergeti inregistrata selectata?")},
                       {QStringLiteral("Yes"), QStringLiteral("No")},
                       2};
  if (platform::Ask(q) == 1) delete ListaNivele->takeItem(ListaNivele->row(i));
}

// Uses the same dialog as AdaugaNivel, which takes it with its own texts, so the title and the
// label must be set here to speak of a bank.
void TFormConfigurareCifre::AdaugaBanca() {
  TForm22 d(this);
  d.setWindowTitle(QStringLiteral("Adaugare BANCA"));
  d.Label1->setText(QStringLiteral("Introduceti denumirea bancii"));
  d.Edit1->clear();
  d.Edit1->setFocus();
  if (ExecutaModal(&d) == QDialog::Accepted) ListaBanci->addItem(d.Edit1->text());
}

// The question is built from the selected bank's name. On answer 1 the row leaves the list widget,
// and the model's list of banks follows on OK.
void TFormConfigurareCifre::StergeBanca() {
  QListWidgetItem* i = ListaBanci->currentItem();
  if (!i) return;
  platform::Question q{QStringLiteral("Quendel"),
                       {TConfigurareCifre::IntrebareStergereBanca(i->text())},
                       {QStringLiteral("Yes"), QStringLiteral("No")},
                       2};
  if (platform::Ask(q) == 1) delete ListaBanci->takeItem(ListaBanci->row(i));
}

// Opens the properties of the selected bank, identified by its name in the ANSI code page and not
// by its row. The name comes from the list widget, so it can be a bank just added and not yet in
// the model. What is edited there does not pass through preia_.
void TFormConfigurareCifre::ProprietatiBanca() {
  QListWidgetItem* i = ListaBanci->currentItem();
  if (!i) return;
  printing::TBankProp* b = printing::BankProp();
  if (!b) {
    platform::ShowMessage(MesajIndisponibil(), QStringLiteral("Quendel"));
    return;
  }
  b->EditeazaBanca(platform::ToAnsi(i->text()));
}

}  // namespace shell

#include "moc_FormConfigurareCifre.cpp"
