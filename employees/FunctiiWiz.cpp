/*
 * Builds a paged dialog that gathers one job position and appends it to the current list of
 * positions. The constructor creates the pages up front and files them by number in a map; pasi_
 * holds the current page and the choices that steer the route, and ArataPagina copies that state
 * onto the widgets. Going forward runs in a fixed order: copy the choices, prepare a dependent
 * grid, check the page, advance, show. Saving reads the widgets again, turns them into calculation
 * method objects and closes the window. The free functions that do this conversion translate
 * between the frames' numbering from 1 and the methods' band numbering from 0.
 */
#include "employees/FunctiiWiz.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "calculation/GrupeFunctii.h"
#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "employees/EditoareComune.h"
#include "employees/Imagini.h"
#include "employees/TabelStudii.h"
#include "employees/TranseVechime.h"
#include "foundation/EscapeCaRenunt.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/MaskEdit.h"
#include "foundation/forms/SmartForm.h"
#include "foundation/forms/StandardHelpPopup.h"
#include "foundation/forms/WaitWin.h"
#include "platform/Help.h"

namespace employees {

namespace {

// Literals with Romanian diacritics must pass through here: they are UTF-8, and QLatin1String or
// QStringLiteral's neighbours for plain text would not decode them the same way.
QString UFunctiiWiz(const char* t) { return QString::fromUtf8(t); }

// The position in this array is also the picture's index in ListaImagini() and its row in
// ListView1, and Salveaza stores that row in the position. Reordering the names alone would pair
// them with other pictures.
const char* const kImagini[10] = {"Administrator", "Mecanic",       "Instalator",   "Bibliotecar",  "Profesor",
                                  "Ingrijitor",    "Director Plin", "Director Adj", "Secretar Sef", "Contabil"};

// A page: its instruction on top, its controls below.
QWidget* FaPagina(QStackedWidget* pc, int n, const char* instructiune, QVBoxLayout** corp) {
  // The page goes into the stack in call order, so its stack index is not n; pages are found
  // through pagini_. The layout handed back in corp already holds the instruction, and what the
  // caller adds lands below it.
  auto* p = new QWidget(pc);
  p->setObjectName(QStringLiteral("Pagina%1").arg(n));
  auto* l = new QVBoxLayout(p);
  auto* t = new QLabel(UFunctiiWiz(instructiune), p);
  t->setWordWrap(true);
  QFont f = t->font();
  f.setBold(true);
  t->setFont(f);
  l->addWidget(t);
  *corp = l;
  pc->addWidget(p);
  return p;
}

// The '*' that ends the masks used here is one of the characters ValoareDinText strips, so another
// blank character would have to be changed in both places.
foundation::TMaskEdit* MascaFunctiiWiz(QWidget* parent, const char* nume, const QString& masca) {
  auto* e = new foundation::TMaskEdit(parent);
  e->setObjectName(QLatin1String(nume));
  e->SetEditMask(masca);
  e->setMaximumWidth(120);
  return e;
}

}  // namespace

// The frame counts its bands from 1 and the result from 0: band 1 becomes element 0. A frame
// without bands gives an empty list.
TTranse TranseDin(const TTranseVechime& t) {
  TTranse r;
  for (int i = 1; i <= t.NumarTranse(); ++i) r.emplace_back(t.GetDeLa(i), t.GetPinaLa(i));
  return r;
}

// Same conversion for the frame that also holds a value per band; the values are not part of the
// pairs and are read separately with GetFactor.
TTranse TranseDin(const TTranseVechimeSiSelectie& t) {
  TTranse r;
  for (int i = 1; i <= t.NumarTranse(); ++i) r.emplace_back(t.GetDeLa(i), t.GetPinaLa(i));
  return r;
}

// Blanks are removed, not read as zeros, so the remaining digits close up: "1 25***" becomes "125"
// and gives 125. Text that still is not a number, or overflows 64 bits, also gives 0, because
// toLongLong returns 0 on failure.
int64_t ValoareDinText(const QString& faraLiterali) {
  QString t = faraLiterali;
  t.remove(QLatin1Char(' '));
  t.remove(QLatin1Char('*'));
  return t.isEmpty() ? 0 : t.toLongLong();
}

// Fills one row per band and one value for each of the 12 study columns. Bands are numbered from 0
// in the method but from 1 in the grid: for i = 0 and c = 3 it reads GetFactor(3, 1) and stores it
// at (0, 3). The grid must therefore have a column for each band in transe, which PregatesteGrila
// arranges in the wizard.
std::unique_ptr<data::TMetodaCalcul> MetodaDinGrila(const TTranse& transe, const TTabelStudiiVechime& grila) {
  auto m = std::make_unique<data::TMetodaFDeVechimeSiStudii>(int32_t(transe.size()));
  for (size_t i = 0; i < transe.size(); ++i) {
    m->SetDeLa(int32_t(i), transe[i].first);
    m->SetPinaLa(int32_t(i), transe[i].second);
    for (int c = 1; c <= 12; ++c) m->SetValoare(int32_t(i), c, ValoareDinText(grila.GetFactor(c, int(i) + 1)));
  }
  return m;
}

// Bands and values come from the same frame, so their counts agree without preparation. The value
// of band i in the method is factor i + 1 in the frame.
std::unique_ptr<data::TMetodaCalcul> MetodaDinTranse(const TTranseVechimeSiSelectie& t) {
  const TTranse transe = TranseDin(t);
  auto m = std::make_unique<data::TMetodaFDeVechime>(int32_t(transe.size()));
  for (size_t i = 0; i < transe.size(); ++i) {
    m->SetDeLa(int32_t(i), transe[i].first);
    m->SetPinaLa(int32_t(i), transe[i].second);
    m->SetValoare(int32_t(i), ValoareDinText(t.GetFactor(int(i) + 1)));
  }
  return m;
}

// With no current item, currentData() is an invalid QVariant. It is tested explicitly because
// toInt() would turn it into 0, which could not be told apart from a group with code 0.
int32_t TFunctiiWiz::GrupaAleasa() const {
  const QVariant g = CategorieNondidactica->currentData();
  return g.isValid() ? g.toInt() : -1;
}

// No bands here: the study number 1 to 12 is the same on both sides and needs no shift.
std::unique_ptr<data::TMetodaCalcul> MetodaDinStudii(const TFunctieDeStudii& s) {
  auto m = std::make_unique<data::TMetodaFDeStudii>();
  for (int c = 1; c <= 12; ++c) m->SetValoare(c, ValoareDinText(s.GetFactor(c)));
  return m;
}

// The widget has no parent and so is a window of its own; Lista is only remembered, to be shown
// again from closeEvent.
TFunctiiWiz::TFunctiiWiz(QWidget* Lista, std::function<void()> LaSalvare)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      lista_(Lista),
      laSalvare_(std::move(LaSalvare)) {
  setObjectName(QStringLiteral("FunctiiWiz"));
  setWindowTitle(UFunctiiWiz("Funcţie nouă"));
  // Closing deletes the object, so the wizard must be created with new, and pointers kept to it
  // elsewhere go stale after a save or a cancel.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(640, 420);

  auto* principal = new QVBoxLayout(this);
  PageControl1 = new QStackedWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  principal->addWidget(PageControl1, 1);

  // Reused for the whole constructor: each FaPagina call points it at the new page's layout, so a
  // widget must be added before the next page is made.
  QVBoxLayout* l = nullptr;
  pagini_[1] = FaPagina(PageControl1, 1, "Start!", &l);
  l->addWidget(new QLabel(
      UFunctiiWiz("Bine aţi venit! Acest asistent vă ajută să configuraţi o funcţie nouă, pagină cu pagină."),
      pagini_[1]));
  l->addStretch();

  pagini_[2] = FaPagina(PageControl1, 2, "Introduceţi numele funcţiei, aşa cum apare în statul de plată:", &l);
  // The hint vanishes as the user types: it is never part of the name.
  NumeFunctie = new QLineEdit(pagini_[2]);
  NumeFunctie->setPlaceholderText(UFunctiiWiz("Aici scrieţi numele funcţiei"));
  NumeFunctie->setObjectName(QStringLiteral("NumeFunctie"));
  l->addWidget(NumeFunctie);
  l->addStretch();

  pagini_[3] = FaPagina(PageControl1, 3, "Aceasta este o functie didactica sau non-didactica ?", &l);
  Didactica = new QRadioButton(QStringLiteral("Didactica"), pagini_[3]);
  Didactica->setObjectName(QStringLiteral("Didactica"));
  // Both radio buttons have the page as parent, which makes them exclusive in Qt: checking
  // Nondidactica just below clears this default.
  Didactica->setChecked(true);
  Nondidactica = new QRadioButton(QStringLiteral("Nondidactica"), pagini_[3]);
  Nondidactica->setObjectName(QStringLiteral("Nondidactica"));
  // A town hall (the short personal sheet) has no teaching posts.
  if (calculation::StatCurent() && calculation::StatCurent()->Configurare() &&
      calculation::StatCurent()->Configurare()->Inregistrare()->GetFolosescFisaPersonalaScurta1())
    Nondidactica->setChecked(true);
  l->addWidget(Didactica);
  l->addWidget(Nondidactica);
  l->addStretch();

  pagini_[4] = FaPagina(PageControl1, 4, "Factorul de multiplicare variază în funcţie de:", &l);
  // The two boxes are independent and give four ways to set the salary factor. Both ticked uses
  // the bands of page 5 with the grid of page 6; studies alone uses page 9, seniority alone page
  // 8, and neither the single value of page 10.
  IncadrareFDeStudii = new QCheckBox(QStringLiteral("In functie de studii"), pagini_[4]);
  IncadrareFDeStudii->setObjectName(QStringLiteral("IncadrareFDeStudii"));
  IncadrareFDeVechime = new QCheckBox(QStringLiteral("In functie de vechimea in invatamint"), pagini_[4]);
  IncadrareFDeVechime->setObjectName(QStringLiteral("IncadrareFDeVechime"));
  l->addWidget(IncadrareFDeStudii);
  l->addWidget(IncadrareFDeVechime);
  l->addStretch();

  pagini_[5] =
      FaPagina(PageControl1, 5, "Completaţi tabelul alăturat cu tranşele de vechime după care se face calculul.", &l);
  // These bands become the columns of TabelStudiiVechime1 when the user moves forward from this
  // page.
  TranseVechime1 = new TTranseVechime(pagini_[5]);
  TranseVechime1->setObjectName(QStringLiteral("TranseVechime1"));
  l->addWidget(TranseVechime1, 1);

  pagini_[6] = FaPagina(PageControl1, 6,
                        "Completati tabelul alaturat cu coeficientii de multiplicare per transe de vechime si nivele "
                        "de studii",
                        &l);
  TabelStudiiVechime1 = new TTabelStudiiVechime(pagini_[6]);
  TabelStudiiVechime1->setObjectName(QStringLiteral("TabelStudiiVechime1"));
  l->addWidget(TabelStudiiVechime1, 1);

  pagini_[7] = FaPagina(PageControl1, 7, "Norma didactică se calculează în funcţie de :", &l);
  // The same four-way choice, for the teaching norm: both boxes use pages 11 and 12, studies alone
  // page 15, seniority alone page 14, neither page 16.
  Norma1FDeVechime = new QCheckBox(QStringLiteral("in functie de vechimea in invatamint"), pagini_[7]);
  Norma1FDeVechime->setObjectName(QStringLiteral("Norma1FDeVechime"));
  Norma1FDeStudii = new QCheckBox(QStringLiteral("In functie de studii"), pagini_[7]);
  Norma1FDeStudii->setObjectName(QStringLiteral("Norma1FDeStudii"));
  l->addWidget(Norma1FDeVechime);
  l->addWidget(Norma1FDeStudii);
  l->addStretch();

  pagini_[8] =
      FaPagina(PageControl1, 8,
               "Completaţi tabelul alăturat cu valoarea coeficientului de multiplicare per tranşe de vechime", &l);
  TranseVechimeSiSelectie1 = new TTranseVechimeSiSelectie(pagini_[8]);
  TranseVechimeSiSelectie1->setObjectName(QStringLiteral("TranseVechimeSiSelectie1"));
  l->addWidget(TranseVechimeSiSelectie1, 1);

  pagini_[9] = FaPagina(PageControl1, 9,
                        "Specificaţi aici valoarea coeficientului de multiplicare pentru calculul  Salarului conform "
                        "încadrarii, în funcţie de studii:",
                        &l);
  FunctieDeStudii1 = new TFunctieDeStudii(pagini_[9]);
  FunctieDeStudii1->setObjectName(QStringLiteral("FunctieDeStudii1"));
  l->addWidget(FunctieDeStudii1, 1);

  pagini_[10] = FaPagina(PageControl1, 10, "Introduceţi valoarea coeficientului de multiplicare aici:", &l);
  // The factor is later read as a whole number without its literals: "1, 25000" is stored as
  // 125000. Urmatoare gives the grid of page 6 the same mask, so the two must change together or
  // the factors would differ in scale.
  MaskEdit1 = MascaFunctiiWiz(pagini_[10], "MaskEdit1", QStringLiteral("9, 99999;0;*"));
  l->addWidget(MaskEdit1);
  l->addStretch();

  pagini_[11] = FaPagina(PageControl1, 11, "Completaţi tabelul alăturat cu Norma didactică per tranşe de vechime", &l);
  TranseVechime2 = new TTranseVechime(pagini_[11]);
  TranseVechime2->setObjectName(QStringLiteral("TranseVechime2"));
  l->addWidget(TranseVechime2, 1);

  pagini_[12] = FaPagina(
      PageControl1, 12, "Completati tabelul alaturat cu Norma didactică per transe de vechime si nivele de studii", &l);
  TabelStudiiVechime2 = new TTabelStudiiVechime(pagini_[12]);
  TabelStudiiVechime2->setObjectName(QStringLiteral("TabelStudiiVechime2"));
  l->addWidget(TabelStudiiVechime2, 1);

  pagini_[13] = FaPagina(PageControl1, 13, "Numărul de ore:", &l);
  // These hours are a separate value: Salveaza reads them for a teaching position whatever was
  // ticked for salary and norm.
  MaskEdit3 = MascaFunctiiWiz(pagini_[13], "MaskEdit3", QStringLiteral("99;0;*"));
  l->addWidget(MaskEdit3);
  l->addStretch();

  pagini_[14] = FaPagina(PageControl1, 14,
                         "Completaţi tabelul alăturat cu tranşele de vechime în funcţie de care este stabilit numărul "
                         "de ore precum şi numărul de ore.",
                         &l);
  TranseVechimeSiSelectie2 = new TTranseVechimeSiSelectie(pagini_[14]);
  TranseVechimeSiSelectie2->setObjectName(QStringLiteral("TranseVechimeSiSelectie2"));
  // The frame class also serves the salary factor on page 8, so its mask and caption are replaced
  // here to take two-digit hours.
  TranseVechimeSiSelectie2->SetMascaFactor(QStringLiteral("99;0;*"));
  TranseVechimeSiSelectie2->CatValoare->setText(QStringLiteral("Numarul de ore:"));
  l->addWidget(TranseVechimeSiSelectie2, 1);

  pagini_[15] = FaPagina(PageControl1, 15, "Specificaţi aici Norma didactică în funcţie de studii:", &l);
  FunctieDeStudii2 = new TFunctieDeStudii(pagini_[15]);
  FunctieDeStudii2->setObjectName(QStringLiteral("FunctieDeStudii2"));
  // The 12 fields are numbered from 1, the same range that Verifica and MetodaDinStudii walk
  // through.
  for (int c = 1; c <= 12; ++c) FunctieDeStudii2->Edit(c)->SetEditMask(QStringLiteral("99;1;*"));
  l->addWidget(FunctieDeStudii2, 1);

  pagini_[16] = FaPagina(PageControl1, 16, "Specificaţi aici norma didactică:", &l);
  NormaDidacticaFericita = MascaFunctiiWiz(pagini_[16], "NormaDidacticaFericita", QStringLiteral("99;0;*"));
  l->addWidget(NormaDidacticaFericita);
  l->addStretch();

  pagini_[18] = FaPagina(PageControl1, 18, "Introduceţi salarul conform încadrării implicit:", &l);
  FullControlEdit1 = new foundation::TFullControlEdit(pagini_[18]);
  FullControlEdit1->setObjectName(QStringLiteral("FullControlEdit1"));
  FullControlEdit1->SetFiltru(QStringLiteral("0123456789"));
  // The field starts filled in; left unchanged, it is read by Salveaza as a salary of 345.
  FullControlEdit1->setText(QStringLiteral("345"));
  l->addWidget(FullControlEdit1);
  // The category and the norm: asked, since the salary is paid for the
  // hours worked of the norm's hours.
  l->addWidget(new QLabel(UFunctiiWiz("Categoria de personal (grupa în care apare pe documente):"), pagini_[18]));
  CategorieNondidactica = new QComboBox(pagini_[18]);
  CategorieNondidactica->setObjectName(QStringLiteral("CategorieNondidactica"));
  // The categories a non-teaching position may take, each with its code.
  for (int32_t g : calculation::GrupeOferiteInStatulCurent(true))
    CategorieNondidactica->addItem(platform::FromAnsi(calculation::NumeGrupaInStatulCurent(g)), g);
  // Qt selects the first item added to an empty combo box. Clearing the selection makes
  // GrupaAleasa return -1 until the user picks a category, instead of silently offering the first
  // one.
  CategorieNondidactica->setCurrentIndex(-1);
  l->addWidget(CategorieNondidactica);
  l->addWidget(new QLabel(UFunctiiWiz("O normă întreagă înseamnă (ore):"), pagini_[18]));
  OreNorma = new foundation::TFullControlEdit(pagini_[18]);
  OreNorma->setObjectName(QStringLiteral("OreNorma"));
  OreNorma->SetFiltru(QStringLiteral("0123456789"));
  l->addWidget(OreNorma);
  NormaPeZiLucratoare = new QRadioButton(UFunctiiWiz("pe zi lucrătoare"), pagini_[18]);
  NormaPeZiLucratoare->setObjectName(QStringLiteral("NormaPeZiLucratoare"));
  NormaPeZiCalendaristica = new QRadioButton(UFunctiiWiz("pe zi calendaristică"), pagini_[18]);
  NormaPeZiCalendaristica->setObjectName(QStringLiteral("NormaPeZiCalendaristica"));
  NormaPeLuna = new QRadioButton(UFunctiiWiz("pe lună"), pagini_[18]);
  NormaPeLuna->setObjectName(QStringLiteral("NormaPeLuna"));
  // The three buttons share the page as parent and exclude one another, so with this default one
  // of them is checked from the start. Salveaza turns the choice into 0, 1 or 2 in the order they
  // are created.
  NormaPeZiLucratoare->setChecked(true);
  for (QRadioButton* r : {NormaPeZiLucratoare, NormaPeZiCalendaristica, NormaPeLuna}) l->addWidget(r);
  l->addStretch();

  pagini_[20] =
      FaPagina(PageControl1, 20, "Selectaţi imaginea care va reprezenta funcţia pe care aţi configurat-o", &l);
  ListView1 = new QListWidget(pagini_[20]);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setViewMode(QListView::IconMode);
  ListView1->setIconSize(QSize(32, 32));
  ListView1->setGridSize(QSize(96, 64));
  // Static keeps the user from dragging items around; the row numbers have to keep matching the
  // picture indexes.
  ListView1->setMovement(QListView::Static);
  for (int i = 0; i < 10; ++i)
    new QListWidgetItem(ImagineDinLista(ListaImagini(), i), QLatin1String(kImagini[i]), ListView1);
  l->addWidget(ListView1, 1);

  pagini_[19] = FaPagina(PageControl1, 19, "Final !", &l);
  l->addWidget(
      new QLabel(UFunctiiWiz("Apăsaţi \"Salvează\" pentru a păstra funcţia configurată, sau reveniţi la paginile "
                             "anterioare pentru a o revedea."),
                 pagini_[19]));
  // Being a child of page 19, the save button is visible only while that page is shown, unlike the
  // three navigation buttons, which belong to the window.
  BitBtn5 = new QPushButton(UFunctiiWiz("Salvează"), pagini_[19]);
  BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
  l->addWidget(BitBtn5, 0, Qt::AlignLeft);
  l->addStretch();

  auto* butoane = new QHBoxLayout();
  BitBtn1 = new QPushButton(UFunctiiWiz("Pagina Anterioară"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = new QPushButton(QStringLiteral("Pagina Urmatoare"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setDefault(true);
  BitBtn3 = new QPushButton(UFunctiiWiz("&Renunţ"), this);
  BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
  butoane->addStretch();
  butoane->addWidget(BitBtn1);
  butoane->addWidget(BitBtn2);
  butoane->addWidget(BitBtn3);
  principal->addLayout(butoane);

  // Help topics of the pages and buttons.
  const std::pair<int, int> kAjutor[] = {{1, 1000},  {2, 1005},  {3, 1007},  {4, 1010},  {5, 1013},
                                         {6, 1016},  {7, 1020},  {8, 1023},  {9, 1025},  {10, 1027},
                                         {11, 1028}, {12, 1031}, {13, 1034}, {14, 1037}, {15, 1039},
                                         {16, 1041}, {18, 1043}, {20, 1073}, {19, 1042}};
  // The topic is set on the page widget itself, so the climb in PregatesteAjutorul reaches it from
  // a control that has no topic of its own.
  for (auto [pagina, context] : kAjutor) foundation::SetHelpContext(pagini_[pagina], context);
  foundation::SetHelpContext(BitBtn2, 1001);
  foundation::SetHelpContext(BitBtn1, 1002);
  foundation::SetHelpContext(BitBtn3, 1003);
  foundation::SetHelpContext(BitBtn5, 1044);
  ContextHelpMenu = new QMenu(this);
  ContextHelpMenu->setObjectName(QStringLiteral("ContextHelpMenu"));
  auto arata = [](int context) {
    platform::ShowHelpTopic(foundation::ApplicationHelpFile(), context, platform::HelpCommand::ContextPopup);
  };
  // The topic is looked up when the item is chosen, not when the menu opens. controlAjutor_ is a
  // QPointer and reads as null if the control was destroyed in between.
  CeEAsta = ContextHelpMenu->addAction(QStringLiteral("Ce-i asta?"), this, [this, arata] {
    if (controlAjutor_) arata(foundation::HelpContext(controlAjutor_));
  });
  CeFacePagina = ContextHelpMenu->addAction(QStringLiteral("Ce face aceasta pagina?"), this, [this, arata] {
    arata(foundation::HelpContext(PageControl1->currentWidget()));
  });
  // The band frames' own menus carry the two help items too.
  auto ajutorCadru = [this, arata](TFrameTranse* cadru, int controlul, int pagina) {
    // These menus open without passing through PregatesteAjutorul, so their topics are fixed
    // numbers captured by value.
    cadru->PopupMenu1->addSeparator();
    cadru->PopupMenu1->addAction(QStringLiteral("Ce-i asta?"), this, [arata, controlul] { arata(controlul); });
    cadru->PopupMenu1->addAction(QStringLiteral("Ce face aceasta pagina?"), this, [arata, pagina] { arata(pagina); });
  };
  // Both numbers are help topics, not page numbers: the first is for the frame, the second repeats
  // its page's topic from kAjutor, so a change there has to be made here too.
  ajutorCadru(TranseVechime1, 1013, 1013);
  ajutorCadru(TranseVechimeSiSelectie1, 1024, 1023);
  ajutorCadru(TranseVechime2, 1030, 1028);
  ajutorCadru(TranseVechimeSiSelectie2, 1038, 1037);
  // On the first band page both frame commands stay in the menu.
  connect(TranseVechime1->PopupMenu1, &QMenu::aboutToShow, this, [this] {
    TranseVechime1->StergeLinia->setVisible(true);
    TranseVechime1->Prelungeste->setVisible(true);
  });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    // The point is in the wizard's coordinates, and childAt returns null over bare background; the
    // wizard itself then stands in as the control.
    QWidget* c = childAt(p);
    PregatesteAjutorul(c ? c : this);
    ContextHelpMenu->popup(mapToGlobal(p));
  });

  connect(BitBtn1, &QPushButton::clicked, this, &TFunctiiWiz::Anterioara);
  connect(BitBtn2, &QPushButton::clicked, this, &TFunctiiWiz::Urmatoare);
  connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);
  // The callback clicks BitBtn3 rather than closing directly, so it follows the same path as the
  // button.
  foundation::EscapeCaRenunt(this, [this] { BitBtn3->click(); });
  connect(BitBtn5, &QPushButton::clicked, this, &TFunctiiWiz::Salveaza);
  // Has to come last: it uses the registered pages and the navigation and save buttons.
  ArataPagina();
}

// Climbs from the clicked control through its parents until one has a topic, or until it reaches
// the wizard or runs out of parents. For BitBtn2 it stops at once, with topic 1001, and both items
// are enabled if the page has a topic too.
void TFunctiiWiz::PregatesteAjutorul(QWidget* control) {
  // The nearest control with a topic of its own.
  QWidget* c = control;
  while (c && c != this && foundation::HelpContext(c) == 0) c = c->parentWidget();
  controlAjutor_ = c;
  // When the climb ends at the page itself, the first item would open the same topic as the
  // second, so it is disabled.
  CeEAsta->setEnabled(c && c != this && c != PageControl1->currentWidget() && foundation::HelpContext(c) != 0);
  CeFacePagina->setEnabled(foundation::HelpContext(PageControl1->currentWidget()) != 0);
}

// Uses find rather than operator[], which would insert an empty entry for an unknown number.
// Numbers are not continuous: 17, for one, has no page and gives null.
QWidget* TFunctiiWiz::Pagina(int n) const {
  auto it = pagini_.find(n);
  return it == pagini_.end() ? nullptr : it->second;
}

// Must follow each change of pasi_, since the widgets do not watch it. The current number needs a
// page in pagini_, otherwise a null widget is passed to the stack.
void TFunctiiWiz::ArataPagina() {
  PageControl1->setCurrentWidget(Pagina(pasi_.Pagina));
  BitBtn1->setEnabled(pasi_.InapoiActiv);
  BitBtn2->setEnabled(pasi_.InainteActiv);
  // The default mark moves between the two buttons: saving has it on page 19, going forward on the
  // others.
  BitBtn5->setDefault(pasi_.Pagina == 19);
  BitBtn2->setDefault(pasi_.Pagina != 19);
}

// Makes the grid match the bands: three bands give three columns, with band t[0] as the title of
// column 1. The count is set before the titles, which need their columns, and the widths are
// adjusted once the titles are known. MetodaDinGrila relies on this pairing of band and column.
void TFunctiiWiz::PregatesteGrila(TTranseVechime* transe, TTabelStudiiVechime* grila, const QString& masca) {
  const TTranse t = TranseDin(*transe);
  grila->SetNumarColoane(int(t.size()));
  for (size_t i = 0; i < t.size(); ++i) grila->SetTitluColoana(int(i) + 1, TitluTransa(t[i].first, t[i].second));
  grila->AjusteazaColoanele();
  grila->SetMascaFactor(masca);
}

// Most pages collect their problems in probleme_, shown together at the end. Pages 2 and 18
// instead show one message through Problema and return at once, leaving probleme_ empty, so
// UltimeleProbleme has nothing to list after those refusals.
bool TFunctiiWiz::Verifica() {
  probleme_.clear();
  // Texts are gathered from band 1 upward, so element i belongs to element i of TranseDin for the
  // same frame.
  auto texteTranse = [](const TTranseVechimeSiSelectie* t) {
    QStringList r;
    for (int i = 1; i <= t->NumarTranse(); ++i) r << t->GetTextEditareFactor(i);
    return r;
  };
  auto texteStudii = [](const TFunctieDeStudii* s) {
    QStringList r;
    for (int c = 1; c <= 12; ++c) r << s->GetTextEditareFactor(c);
    return r;
  };
  switch (pasi_.Pagina) {
    case 6:
    case 12: {
      // A grid is checked against the bands of the page it was built from: 6 goes with the bands
      // of page 5, and 12 with those of page 11.
      TTabelStudiiVechime* g = pasi_.Pagina == 6 ? TabelStudiiVechime1 : TabelStudiiVechime2;
      probleme_ = ProblemeGrilaStudii(TranseDin(pasi_.Pagina == 6 ? *TranseVechime1 : *TranseVechime2),
                                      [g](int c, int col) { return g->GetTextEditareFactor(c, col); });
      break;
    }
    case 8:
      probleme_ = ProblemeTranseValori(TranseDin(*TranseVechimeSiSelectie1), texteTranse(TranseVechimeSiSelectie1),
                                       UFunctiiWiz(kExplicatieFactorVechime));
      break;
    case 14:
      probleme_ = ProblemeTranseValori(TranseDin(*TranseVechimeSiSelectie2), texteTranse(TranseVechimeSiSelectie2),
                                       UFunctiiWiz(kExplicatieNormaVechime));
      break;
    case 9:
      probleme_ = ProblemeStudii(texteStudii(FunctieDeStudii1), UFunctiiWiz(kExplicatieFactorStudii));
      break;
    case 15:
      probleme_ = ProblemeStudii(texteStudii(FunctieDeStudii2), UFunctiiWiz(kExplicatieNormaStudii));
      break;
    case 10:
      if (Incomplet(MaskEdit1->EditText())) probleme_ = ProblemaUnica(UFunctiiWiz(kLipsaFactor));
      break;
    case 16:
      if (Incomplet(NormaDidacticaFericita->EditText())) probleme_ = ProblemaUnica(UFunctiiWiz(kLipsaNorma));
      break;
    case 13:
      if (Incomplet(MaskEdit3->EditText())) probleme_ = ProblemaUnica(UFunctiiWiz(kLipsaOre));
      break;
    case 20:
      // A current item is not enough: in Qt an item can stay current after its selection is
      // cleared, and the user would then see no picture marked.
      if (!ListView1->currentItem() || !ListView1->currentItem()->isSelected())
        probleme_ = ProblemaUnica(UFunctiiWiz(kLipsaImagine));
      break;
    case 2:
      if (NumeFunctie->text().trimmed().isEmpty()) {
        Problema(UFunctiiWiz("Introduceţi numele funcţiei."));
        return false;
      }
      break;
    case 18: {
      // The category and norm are checked once the salary passes, so one message appears at a
      // time.
      QString m = VerificaSalarNondidactic(FullControlEdit1->text());
      if (m.isEmpty()) m = VerificaNormaNondidactica(GrupaAleasa(), OreNorma->text());
      if (!m.isEmpty()) {
        Problema(m);
        return false;
      }
      break;
    }
    // Pages that ask nothing that can be missing, such as 1 and 3, and the plain band pages 5 and
    // 11 are accepted here.
    default:
      break;
  }
  if (probleme_.empty()) return true;
  ArataProbleme(this, probleme_);
  return false;
}

// Moves on only if the page passes its check; a refusal leaves pasi_.Pagina as it was and the user
// on the same page.
void TFunctiiWiz::Urmatoare() {
  Ruleaza([&] {
    // The choices are copied afresh at each step, before Inainte, so that the route follows what
    // is ticked now, even after the user went back and changed it.
    pasi_.Didactica = Didactica->isChecked();
    pasi_.SalarStudii = IncadrareFDeStudii->isChecked();
    pasi_.SalarVechime = IncadrareFDeVechime->isChecked();
    pasi_.NormaVechime = Norma1FDeVechime->isChecked();
    pasi_.NormaStudii = Norma1FDeStudii->isChecked();
    bool asteapta = pasi_.Pagina == 5 || pasi_.Pagina == 6 || pasi_.Pagina == 8 || pasi_.Pagina == 9 ||
                    pasi_.Pagina == 12 || pasi_.Pagina == 14 || pasi_.Pagina == 15;
    if (asteapta) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      foundation::WaitWin().Arata();
    }
    bool bun = false;
    try {
      // The grid is prepared while leaving the band page, so its columns exist when it is shown,
      // and again whenever the user returns and moves forward with other bands.
      if (pasi_.Pagina == 5) PregatesteGrila(TranseVechime1, TabelStudiiVechime1, QStringLiteral("9, 99999;0;*"));
      if (pasi_.Pagina == 11) PregatesteGrila(TranseVechime2, TabelStudiiVechime2, QStringLiteral("99;0;*"));
      // The wait cursor and window go away before Verifica, because a refusal opens a message the
      // user has to answer.
      if (asteapta) {
        QApplication::restoreOverrideCursor();
        foundation::WaitWin().Inchide();
      }
      // Tells the handler below that the cursor is already restored. Qt keeps override cursors on
      // a stack, and a second restore could remove one set by other code.
      asteapta = false;
      bun = Verifica();
    } catch (...) {
      if (asteapta) {
        QApplication::restoreOverrideCursor();
        foundation::WaitWin().Inchide();
      }
      throw;
    }
    if (!bun) return;
    // Kept because Inainte changes pasi_.Pagina, and the focus rule below depends on the page just
    // left.
    const int inainte = pasi_.Pagina;
    pasi_.Inainte();
    ArataPagina();
    if (inainte == 1) NumeFunctie->setFocus();
  });
}

// Going back runs no check, so a half-filled page can be left. What was typed stays in its
// widgets, since pages are merely hidden.
void TFunctiiWiz::Anterioara() {
  pasi_.Inapoi();
  ArataPagina();
}

// Works from the widgets, not from pasi_. A refused name returns before anything is built or
// added, and the wizard stays open for correction.
void TFunctiiWiz::Salveaza() {
  Ruleaza([&] {
    data::TListaFunctii& lista = calculation::ListaFunctiiCurenta();
    const platform::AnsiString nume = platform::ToAnsi(NumeFunctie->text());
    // Employees find their position by name: a second position of the same
    // name (any letter case) would leave one of them unreachable.
    const TVerdictNume v = VerificaNumeFunctie(lista, nullptr, nume);
    if (!v.Refuz.isEmpty()) {
      Problema(v.Refuz);
      return;
    }
    // The row doubles as the picture index, as laid down by kImagini.
    const int imagine = ListView1->currentRow();
    std::unique_ptr<data::TFunctie> f;
    if (Didactica->isChecked()) {
      std::unique_ptr<data::TMetodaCalcul> salar, norma;
      const bool st = IncadrareFDeStudii->isChecked(), ve = IncadrareFDeVechime->isChecked();
      // The case with both boxes must be tested first, since either single test would also be true
      // for it. Values left on pages of the branches not taken are ignored.
      if (st && ve)
        salar = MetodaDinGrila(TranseDin(*TranseVechime1), *TabelStudiiVechime1);
      else if (st)
        salar = MetodaDinStudii(*FunctieDeStudii1);
      else if (ve)
        salar = MetodaDinTranse(*TranseVechimeSiSelectie1);
      else
        salar = std::make_unique<data::TValoareConstanta>(ValoareDinText(MaskEdit1->ValoareFaraLiterali()));
      const bool nv = Norma1FDeVechime->isChecked(), ns = Norma1FDeStudii->isChecked();
      if (nv && ns)
        norma = MetodaDinGrila(TranseDin(*TranseVechime2), *TabelStudiiVechime2);
      else if (ns)
        norma = MetodaDinStudii(*FunctieDeStudii2);
      else if (nv)
        norma = MetodaDinTranse(*TranseVechimeSiSelectie2);
      else
        norma =
            std::make_unique<data::TValoareConstanta>(ValoareDinText(NormaDidacticaFericita->ValoareFaraLiterali()));
      auto ore = std::make_unique<data::TValoareConstanta>(ValoareDinText(MaskEdit3->ValoareFaraLiterali()));
      f = std::make_unique<data::TFunctieDidactica>(nume, std::move(salar), std::move(norma), std::move(ore), imagine);
    } else {
      auto n = std::make_unique<data::TFunctieNondidactica>(nume, imagine);
      // Plain digits pass through ValoareDinText unchanged: "345" gives 345.
      n->SalarIncadrare = int32_t(ValoareDinText(FullControlEdit1->text()));
      n->SetGrupa(GrupaAleasa());
      // Text that is not a number gives 0 here; page 18 has its norm checked by Verifica on the
      // way forward.
      n->Ore = OreNorma->text().trimmed().toInt();
      // Stored as 0 for a working day, 1 for a calendar day and 2 for a month.
      n->Pe = NormaPeZiLucratoare->isChecked() ? 0 : NormaPeZiCalendaristica->isChecked() ? 1 : 2;
      f = std::move(n);
    }
    // Ownership passes to the list, and f is empty from here on. Adding comes before the callback
    // so that it finds the new position in the list.
    lista.Add(std::move(f));
    // The callback is optional; calling an empty std::function would throw.
    if (laSalvare_) laSalvare_();
    close();
  });
}

// Runs for cancel and save alike, so the list window returns either way. lista_ is a QPointer, so
// a list window destroyed in the meantime is simply skipped.
void TFunctiiWiz::closeEvent(QCloseEvent* e) {
  if (lista_) lista_->show();
  e->accept();
}

}  // namespace employees

#include "moc_FunctiiWiz.cpp"
