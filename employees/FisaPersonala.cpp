/*
 * Drives the sheet on which one employee's personal data, employments, dependants, bonuses and
 * deductions are edited. Pregateste fills the choices and IncarcaAngajatul copies the employee
 * into the fields; later edits go through Recalculeaza, which gathers the fields, has the free
 * function of the same name work out the result and shows it with AplicaRecalcularea. On OK,
 * Valori collects the fields and AcceptaFisa takes them. Seniority is different: it is written
 * into the employee at once and put back by closeEvent when the sheet is abandoned. The flag
 * inIncarcare_ silences recomputation while code sets the fields.
 */
#include "employees/FisaPersonala.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "calculation/taxes/Contributii.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "employees/Advance.h"
#include "employees/CalculVechimeHelper.h"
#include "employees/CampuriNumerice.h"
#include "employees/CifreDec2009.h"
#include "employees/FisaPersonalaIntern.h"
#include "employees/Imagini.h"
#include "employees/ReguliConturi.h"
#include "employees/SelectConturi.h"
#include "employees/ZeceLinii.h"
#include "foundation/UVistaKey.h"
#include "foundation/WindowGuards.h"
#include "foundation/WindowPlacement.h"
#include "foundation/controls/DataEdit.h"
#include "foundation/controls/FullControlEdit.h"
#include "foundation/controls/KytNumEdit.h"
#include "foundation/controls/MaskEdit.h"
#include "foundation/forms/SmartForm.h"
#include "platform/Exceptions.h"
#include "platform/Help.h"
#include "platform/MessageSink.h"
#include "platform/Registry.h"
#include "platform/SystemFacts.h"

namespace employees {

namespace {

QString UFisaPersonala(const char* utf8) { return QString::fromUtf8(utf8); }

// Holds the registered way to reach the list window. It is empty until InregistreazaListaVeche is
// called, so it must be tested before it is called.
ListaVecheFn& ListaVeche() {
  static ListaVecheFn f;
  return f;
}

// The order is part of the data: the combo index is what the dependant's record keeps as degree of
// kinship, and index + 2 selects the configured deduction. The last entry, index 10, is the only
// one whose coefficient the user types.
const char* kRudenie[11] = {"Soţ - soţie",
                            "Copil numărul 1",
                            "Copil numărul 2",
                            "Copil numărul 3",
                            "Copil numărul 4",
                            "Copil numărul 5",
                            "Copil numărul 6",
                            "Copil numărul 7",
                            "Altă persoană 1",
                            "Altă persoană 2",
                            "Persoană aflată în întreţinerea mai multor persoane."};
// The index is kept in the dependant's record, and index + 1 selects the configured deduction, so
// entries must not be reordered.
const char* kSanatate[3] = {"Sănătos", "Invalid gradul II, handicap accentuat", "Invalid gradul I, handicap grav"};

void MesajFisaPersonala(const TMesajFisa& m) { platform::ShowMessage(m.Text, m.Titlu); }

// A missing value means "leave as it is", which lets a recomputation speak only about the panels
// it decided on.
void SeteazaVizibil(QWidget* w, const std::optional<bool>& v) {
  if (w && v) w->setVisible(*v);
}

}  // namespace

void InregistreazaListaVeche(ListaVecheFn lista) { ListaVeche() = std::move(lista); }

// ------------------------------------------------------------ preparation

void TFisaPersonala::Pregateste() {
  // Angajat must be set before this runs, because IncarcaAngajatul reads it. The position combos
  // are filled before that call, since loading looks the employee's positions up in them.
  const data::TStructuraConfigurare& c = calculation::ConfigurareCurenta();
  if (!Primarie())
    fara5_->setText(
        c.Inregistrare()->GetDataCalculSalarii1() > 0
            ? QStringLiteral("Fara ") +
                  platform::FromAnsi(calculation::ValoareInText(2, c.Inregistrare()->GetCoeficientContributieCas1())) +
                  QStringLiteral("%")
            : QStringLiteral("Fara 5%"));
  // Shown without a bank too: it then says where the bank is configured.
  BitBtnConturi->setVisible(true);
  maximizeazaLaActivare_ = false;
  // Positions for the per-hour and plurality combos.
  const data::TListaFunctii& f = calculation::ListaFunctiiCurenta();
  if (auto* pco = findChild<QComboBox*>(QStringLiteral("ComboIncadrarePCO"))) {
    auto* cumul = findChild<QComboBox*>(QStringLiteral("ComboIncadrareCumul"));
    // Each combo starts with an entry that is no position, so position i of the list stands at
    // index i + 1.
    pco->addItem(QStringLiteral("Functia de baza(din fisa personala)"));
    cumul->addItem(QStringLiteral("Nedefinit"));
    for (int32_t i = 0; i < f.NumarFunctii(); ++i) {
      pco->addItem(platform::FromAnsi(f.GetFunctie(i)->Nume));
      cumul->addItem(platform::FromAnsi(f.GetFunctie(i)->Nume));
    }
    cumul->setCurrentIndex(0);
  }
  CitesteRegistrul();
  {
    // Filling a combo moves its current index; the blockers keep that from reaching the sheet as
    // if the user had chosen a position.
    const QSignalBlocker b1(ComboBaza), b2(ComboSecundara);
    for (int32_t i = 0; i < f.NumarFunctii(); ++i) {
      const data::TFunctie* fn = f.GetFunctie(i);
      const QIcon icon = ImagineDinLista(ImaginiMaiMici(), fn->Imagine);
      // The item data carries the index in the list of positions, because rows and indexes differ
      // once teaching positions are skipped: if position 0 is a teaching one and 1 is not, row 0
      // of ComboSecundara holds 1. FunctieBaza and FunctieSecundara read this data, never the row.
      if (!Primarie() || !fn->EsteDidactica()) ComboBaza->addItem(icon, platform::FromAnsi(fn->Nume), i);
      if (!fn->EsteDidactica()) ComboSecundara->addItem(icon, platform::FromAnsi(fn->Nume), i);
    }
    ComboBaza->setCurrentIndex(-1);
    ComboSecundara->setCurrentIndex(-1);
  }
  {
    const QSignalBlocker b(ComboGrad);
    // Index 11 stands for grade 12, as Recalculeaza and Valori add 1 to the index.
    ComboGrad->setCurrentIndex(11);
  }
  IncarcaAngajatul();
  const std::vector<int32_t> oferite = SporuriOferite();
  ListaSporuriBaza->Umple(oferite);
  ListaSporuriCompletare->Umple(oferite);
  ListaSporuriSecundare->Umple(oferite);
  panouSporuriCompletare_->setVisible(!c.Inregistrare()->GetRetin1si5Alba1());
  ListaRetineri->clear();
  const data::TListaRetineriDB& r = calculation::ListaRetineriCurenta();
  for (int32_t i = 0; i < r.Count(); ++i) {
    const auto* x = r.GetRetinere(i)->Inregistrare();
    // Deductions of a fixed amount that differs from one employee to another are not offered as a
    // tick.
    if (x->GetModDeCalcul1() == data::crValoareFixa && x->GetValoriFixeDistincte1()) continue;
    auto* it = new QListWidgetItem(platform::FromAnsi(x->GetNumeleRetinerii1()), ListaRetineri);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // Items start unticked; it is IncarcaAngajatul that ticks the employee's own, by comparing
    // names.
    it->setCheckState(Qt::Unchecked);
  }
  ListaRetineri->setVisible(ListaRetineri->count() > 0);
  LabelRetineri->setVisible(ListaRetineri->count() > 0);
  // 20 pixels a row and 6 for the frame: three deductions give 66. An empty list is measured as
  // one row, though it is hidden.
  ListaRetineri->setFixedHeight(std::max(1, ListaRetineri->count()) * 20 + 6);
  RecalculeazaDoarAfisare();
  // Taken last, so that the snapshot has the fields as they stand after the lists were filled and
  // the display recomputed.
  PastreazaIncarcarea();
}

void TFisaPersonala::PastreazaIncarcarea() {
  // Valori points Incarcate at the previous snapshot, which the assignment below destroys.
  // Clearing the pointer keeps the new snapshot from referring to freed memory.
  auto v = std::make_unique<TValoriFisa>(Valori());
  v->Incarcate = nullptr;
  incarcate_ = std::move(v);
}

void TFisaPersonala::CitesteRegistrul() {
  platform::TRegistry reg(foundation::CheiaRadacina());
  // Opened without creating it. Each value is looked up on its own, so a missing one leaves that
  // part of the current geometry alone.
  if (reg.OpenKey(QStringLiteral("Software\\Morvane\\Quendel\\Fisa Personala"), false)) {
    QRect g = geometry();
    if (reg.ValueExists(QStringLiteral("Left"))) g.moveLeft(reg.ReadInteger(QStringLiteral("Left")));
    if (reg.ValueExists(QStringLiteral("Top"))) g.moveTop(reg.ReadInteger(QStringLiteral("Top")));
    if (reg.ValueExists(QStringLiteral("Width"))) g.setWidth(reg.ReadInteger(QStringLiteral("Width")));
    if (reg.ValueExists(QStringLiteral("Height"))) g.setHeight(reg.ReadInteger(QStringLiteral("Height")));
    setGeometry(g);
    // Only noted here; showEvent does the maximising, once the window is being shown.
    if (reg.ValueExists(QStringLiteral("Max")) && reg.ReadInteger(QStringLiteral("Max")) == 1)
      maximizeazaLaActivare_ = true;
    reg.CloseKey();
  }
  if (reg.OpenKey(QStringLiteral("Software\\Morvane\\Quendel\\General"), true)) {
    const QString track =
        reg.ValueExists(QStringLiteral("Track")) ? reg.ReadString(QStringLiteral("Track")) : QString();
    // Anything but the two exact words, a missing value included, is replaced by "False" in the
    // registry. The scroll bar then follows the mouse during a drag only for "True".
    if (track != QLatin1String("True") && track != QLatin1String("False"))
      reg.WriteString(QStringLiteral("Track"), QStringLiteral("False"));
    Scroll->verticalScrollBar()->setTracking(track == QLatin1String("True"));
    reg.CloseKey();
  }
}

void TFisaPersonala::ScrieRegistrul() {
  platform::TRegistry reg(foundation::CheiaRadacina());
  if (!reg.OpenKey(QStringLiteral("Software\\Morvane\\Quendel\\Fisa Personala"), true)) return;
  // A maximised window stores its normal geometry, so that leaving the maximised state next time
  // gives back the earlier size.
  const QRect g = isMaximized() ? normalGeometry() : geometry();
  reg.WriteInteger(QStringLiteral("Left"), g.left());
  reg.WriteInteger(QStringLiteral("Top"), g.top());
  reg.WriteInteger(QStringLiteral("Width"), g.width());
  reg.WriteInteger(QStringLiteral("Height"), g.height());
  reg.WriteInteger(QStringLiteral("Max"), isMaximized() ? 1 : 0);
}

// ------------------------------------------------------------ loading

void TFisaPersonala::IncarcaAngajatul() {
  // From here Recalculeaza returns at once, so setting the fields one by one does not recompute
  // from a half-loaded sheet. The flag must be down again before the recomputation at the end, or
  // that one would do nothing either.
  inIncarcare_ = true;
  const data::TAngajatV2& a = *Angajat->Inregistrare();
  const data::TStructuraConfigurare& c = calculation::ConfigurareCurenta();
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  const int an = luna.FAn;
  if (!Primarie()) {
    // The year tests build on each other and the last that holds sets the text: 2008 passes the
    // first two and shows 2%, 2010 passes all three and shows the text without a percentage.
    if (an >= 2005) {
      compensare829_->hide();
      copii12_->hide();
      copil3_->hide();
      compensareConcediu_->hide();
      somajAngajator_->setText(QStringLiteral("Angajatorul nu datoreaza 3% pentru acest angajat"));
    }
    if (an >= 2007) somajAngajator_->setText(QStringLiteral("Angajatorul nu datoreaza 2% pentru acest angajat"));
    if (an >= 2010) somajAngajator_->setText(QStringLiteral("Angajatorul nu datoreaza somaj pentru acest angajat"));
    const bool dec = an >= 2010 && !c.Inregistrare()->GetNuAplicOrdinul42din20101();
    BitBtnDec1->setVisible(dec);
    BitBtnDec2->setVisible(dec);
    // The rate is asked for by year and month in one number: March of 2009 is 2009 * 100 + 3 =
    // 200903.
    fara050_->setText(
        QStringLiteral("Fara ") +
        platform::FromAnsi(calculation::ValoareInText(2, calculation::taxes::ProcentSomaj(an * 100 + luna.FLuna))) +
        QStringLiteral("%"));
  } else {
    if (an >= 2005) {
      compensare829_->hide();
      somajAngajator_->setText(QStringLiteral("Angajatorul nu datoreaza 2,5% pentru acest angajat"));
    }
    BitBtnDec1->setVisible(an >= 2010 && !c.Inregistrare()->GetNuAplicOrdinul42din20101());
  }
  acceptata_ = false;
  // Both sets are read for the town hall too, since Valori hands both on when the sheet is
  // accepted.
  sablonBaza_.Citeste(a, 1);
  sablonSecundar_.Citeste(a, 2);
  for (const Legatura& l : legaturi_) l.Incarca(a);
  // Keeps the index inside the three buttons: a stored 5 ticks the third one instead of reaching
  // past the array.
  const int st = std::clamp(int(a.GetStare1()), 0, 2);
  stare_[size_t(st)]->setChecked(true);
  if (!Primarie())
    for (int i = 0; i < 4; ++i) venituri_[size_t(i)]->setChecked(a.GetVenituri1().Contains(data::TSurseDeVenit(i)));
  reduc15_->setVisible(c.Inregistrare()->GetAfisezBifaPentruReducere15procente1());
  ReguliDeclaratie();
  if (!Primarie()) {
    // The employee's own choice counts only while the leave is on; otherwise the box shows the
    // configured default.
    compensareConcediu_->setChecked(a.GetConcediuMaternitate1() ? a.GetConcediuCopilMicCompensat1()
                                                                : c.Inregistrare()->GetImplicit2aniCompensat1());
    // Called with false, so that only the enabling follows the leave and the boxes just loaded are
    // not overwritten.
    ReguliConcediu(false);
  }
  contractTemporar_->setEnabled(contractMunca_->isChecked());
  EditCNP->SetText(platform::FromAnsi(a.GetCodNumericPersonal1()));

  NormePeNivele->Aranjeaza();
  // With two or more levels the norm is typed per level and the single field is hidden; with fewer
  // it is the other way round. Other methods repeat this test to know where the norm comes from.
  const bool peNivele = NormePeNivele->NumarNivele() >= 2;
  NormePeNivele->setVisible(peNivele);
  EditNorma->setVisible(!peNivele);
  AltiIndicatori(false);
  listaDiferenteInitiala_ = &Angajat->ListaDiferente();

  while (!secvente_.empty()) StergePersoana(int(secvente_.size()) - 1);
  // The panels of an earlier load were removed just above, last to first, so the indexes still to
  // be removed stayed valid.
  const auto* persoane = a.GetListaPersoaneIntretinute1();
  for (int i = 0; i < persoane->Count(); ++i) {
    const auto* p = persoane->GetElem(i);
    AdaugaPersoana();
    TSecventa& s = *secvente_.back();
    // Remembers which stored record the panel came from, because positions on screen shift when a
    // dependant is removed.
    s.Origine = i;
    s.Nume->setText(platform::FromAnsi(p->GetNume1()));
    s.Prenume->setText(platform::FromAnsi(p->GetPrenume1()));
    s.CNP->SetText(platform::FromAnsi(p->GetCNP1()));
    s.Grad->setCurrentIndex(p->GetGradRudenie1());
    s.Stare->setCurrentIndex(p->GetStareSanatate1());
    // Must follow the two combos: changing them runs ActualizeazaCoeficientul, which would replace
    // a coefficient set earlier. A factor of -1 means none is stored and leaves the text as it is.
    if (p->GetFactor1() != -1) s.Coeficient->SetText(employees::TextCoeficient(p->GetFactor1()));
  }
  AranjeazaPersoanele();
  // Brings every row to the rule of its kinship: the stored factor survives only for index 10, the
  // others show the configured coefficient again.
  for (int i = 0; i < int(secvente_.size()); ++i) ActualizeazaCoeficientul(i);

  for (int i = 0; i < ListaRetineri->count(); ++i) {
    QListWidgetItem* it = ListaRetineri->item(i);
    const bool bifat = std::find(Angajat->ListaRetineri.begin(), Angajat->ListaRetineri.end(),
                                 platform::ToAnsi(it->text())) != Angajat->ListaRetineri.end();
    it->setCheckState(bifat ? Qt::Checked : Qt::Unchecked);
  }

  // A deep copy for closeEvent: the seniority assistant changes the employee directly, so this is
  // the only way back when the sheet is abandoned.
  vechimeInitiala_ = data::TCalculVechime::CreateCopie(*Angajat->Vechime());
  if (!Primarie()) {
    ScrieTexteleVechimii(false);
  } else {
    const int32_t m = Angajat->Vechime()->VechimeTotala();
    // The same total is shown twice, in months and as years with a remainder: 45 months give 3
    // years and 9 months.
    EditVechimeLuni->SetFaraZecimale(m);
    EditVechimeAni->SetFaraZecimale(m / 12);
    EditVechimeLuniRest->SetFaraZecimale(m % 12);
  }
  EditNume->setText(platform::FromAnsi(a.GetNume1()));
  setWindowTitle(QStringLiteral("Fisa personala: ") + EditNume->text());
  IncarcaIncadrarea();
  {
    const QSignalBlocker b(ComboGrad);
    // Grades 1 to 12 map to indexes 0 to 11. Any other stored value leaves the combo where it was.
    if (a.GetGradDidactic1() >= 1 && a.GetGradDidactic1() <= 12) ComboGrad->setCurrentIndex(a.GetGradDidactic1() - 1);
  }
  inIncarcare_ = false;
  // An earlier answer to keep the secondary employment does not carry over to a newly loaded
  // employee.
  pastreazaSecundara_ = false;
  // Shows the results of the loaded fields; the snapshot that follows therefore has the computed
  // values too.
  RecalculeazaDoarAfisare();
  PastreazaIncarcarea();
}

void TFisaPersonala::ScrieTexteleVechimii(bool efectiva) {
  data::TCalculVechime& v = *Angajat->Vechime();
  LabelVechimeTotala->setText(TextLuni(v.VechimeTotala()));
  LabelVechimeInvatamant->setText(TextLuni(v.VechimeInInvatamant()));
  LabelVechimeCatedra->setText(
      (efectiva ? UFisaPersonala("Vechimea efectivă la catedră: ") : UFisaPersonala("Vechimea la catedră: ")) +
      TextLuni(v.VechimeLaCatedra()));
}

void TFisaPersonala::IncarcaIncadrarea() {
  // Choosing positions and answers here is loading, not editing, so the two combos and the two
  // "Da" buttons stay silent until the end of the method.
  const QSignalBlocker b1(ComboBaza), b2(ComboSecundara), b3(RadioCompletareDa), b4(RadioSecundaraDa);
  data::TAngajat& a = *Angajat;
  const data::TListaFunctii& f = calculation::ListaFunctiiCurenta();
  // Looks a position up by name through the item data. There is no early exit, so of two equal
  // names the later one wins; -1 means the combo does not offer it.
  auto indexCombo = [](QComboBox* c, const AnsiString& nume, const data::TListaFunctii& lista) {
    int gasit = -1;
    for (int i = 0; i < c->count(); ++i)
      if (lista.GetFunctie(c->itemData(i).toInt())->Nume == nume) gasit = i;
    return gasit;
  };
  // Everything is first brought to the state of "no employment", so nothing of a previous employee
  // remains when the method returns early below or a branch sets only part of the fields.
  ComboBaza->setCurrentIndex(-1);
  ComboSecundara->setCurrentIndex(-1);
  normaIntrodusa_ = 0;
  normaCompletare_ = 0;
  EditNorma->clear();
  EditCompletare->clear();
  EditOre->clear();
  EditSalar->clear();
  EditOreSecundar->clear();
  EditSalarSecundar->clear();
  RadioCompletareNu->setChecked(true);
  RadioSecundaraNu->setChecked(true);
  RadioMetoda2->setChecked(true);
  RadioMetodaSecundar1->setChecked(true);
  const data::TTipIncadrare tip = a.Inregistrare()->GetTipIncadrare1();
  if (tip == data::tiNedefinit) return;
  const std::vector<int32_t> oferite = SporuriOferite();
  // The same vector fills the lists and is given to MarcheazaSporurile, so that marks and rows
  // speak of the same bonuses in the same order.
  ListaSporuriBaza->Umple(oferite);
  ListaSporuriCompletare->Umple(oferite);
  ListaSporuriSecundare->Umple(oferite);
  if (a.EsteDidactic()) {
    const data::TIncadrareDidacticaSimpla* baza = a.GetFunctiaDidacticaBaza();
    ComboBaza->setCurrentIndex(indexCombo(ComboBaza, baza->NumeFunctie(), f));
    // A position that the combo does not offer leaves norm and bonuses empty, as there is nothing
    // to relate them to.
    if (ComboBaza->currentIndex() >= 0) {
      normaIntrodusa_ = baza->NormaTotala();
      EditNorma->setText(platform::FromAnsi(calculation::ValoareInText(2, normaIntrodusa_)));
      EditNorma->setProperty("ultim", EditNorma->text());
      if (NormePeNivele->NumarNivele() >= 2) {
        for (int i = 0; i < NormePeNivele->NumarNivele(); ++i) NormePeNivele->SetValoare(i, baza->GetNormaNivel(i));
        NormePeNivele->Aspect(true);
      }
      ListaSporuriBaza->Marcheaza(MarcheazaSporurile(oferite, baza->Sporuri));
    }
    if (a.EsteCompletat()) {
      RadioCompletareDa->setChecked(true);
      const data::TIncadrareDidacticaSimpla* c = a.GetFunctiaDidacticaCompletare();
      normaCompletare_ = c->NormaTotala();
      EditCompletare->setText(TextOre(normaCompletare_));
      ListaSporuriCompletare->Marcheaza(MarcheazaSporurile(oferite, c->Sporuri));
    }
  } else if (tip == data::tiNondidactica || tip == data::tiNondidacticaSecondata) {
    const data::TIncadrareNondidactica* n = a.GetFunctiaNondidacticaBaza();
    ComboBaza->setCurrentIndex(indexCombo(ComboBaza, n->NumeFunctie(), f));
    EditOre->setText(platform::FromAnsi(calculation::ValoareInText(2, n->Inregistrare()->GetDimensiuneNorma1())));
    // The proportional method computes the salary from the norm; any other stored method is shown
    // as a salary given by the user.
    if (n->Inregistrare()->GetMetodaCalcul1() == data::mcProportional)
      RadioMetoda1->setChecked(true);
    else
      RadioMetoda2->setChecked(true);
    EditSalar->setText(QString::number(n->Inregistrare()->GetValoareAsociata1()));
    ListaSporuriBaza->Marcheaza(MarcheazaSporurile(oferite, n->Sporuri));
  }
  // Independent of the branch above: a teaching or a non-teaching base may both have a secondary
  // employment. The town hall sheet does not show one.
  if (a.EsteSecondat() && !Primarie()) {
    const data::TIncadrareNondidactica* s = a.GetFunctiaNondidacticaSecundara();
    ComboSecundara->setCurrentIndex(indexCombo(ComboSecundara, s->NumeFunctie(), f));
    EditOreSecundar->setText(
        platform::FromAnsi(calculation::ValoareInText(2, s->Inregistrare()->GetDimensiuneNorma1())));
    if (s->Inregistrare()->GetMetodaCalcul1() == data::mcProportional)
      RadioMetodaSecundar1->setChecked(true);
    else
      RadioMetodaSecundar2->setChecked(true);
    EditSalarSecundar->setText(QString::number(s->Inregistrare()->GetValoareAsociata1()));
    ListaSporuriSecundare->Marcheaza(MarcheazaSporurile(oferite, s->Sporuri));
    RadioSecundaraDa->setChecked(true);
  }
}

// ------------------------------------------------------------ recomputation

const data::TFunctie* TFisaPersonala::FunctieBaza() const {
  // No choice gives null, which callers have to expect; Recalculeaza passes it on and only guards
  // its own use of the name.
  if (ComboBaza->currentIndex() < 0) return nullptr;
  return calculation::ListaFunctiiCurenta().GetFunctie(ComboBaza->currentData().toInt());
}

const data::TFunctie* TFisaPersonala::FunctieSecundara() const {
  if (ComboSecundara->currentIndex() < 0) return nullptr;
  return calculation::ListaFunctiiCurenta().GetFunctie(ComboSecundara->currentData().toInt());
}

bool TFisaPersonala::Recalculeaza() {
  // Also the guard against re-entry: applying a result changes widgets, and a handler that ends up
  // here again must not start a second round. It reports success because nothing was attempted.
  if (inIncarcare_) return true;
  inIncarcare_ = true;
  TIntrariRecalculare in;
  in.Baza = FunctieBaza();
  if (in.Baza) in.NumeBaza = in.Baza->Nume;
  in.Vechime = Angajat->Vechime()->VechimeInInvatamant();
  // No grade chosen is index -1 and becomes 0.
  in.Grad = ComboGrad->currentIndex() + 1;
  in.ReferintaDidactici = calculation::ConfigurareCurenta().Inregistrare()->GetReferintaDidactici1();
  in.CalculezInRON = calculation::ConfigurareCurenta().Inregistrare()->GetCalculezInRON1();
  in.NormaIntrodusa = normaIntrodusa_;
  in.Completare = RadioCompletareDa->isChecked();
  in.NormaCompletare = normaCompletare_;
  in.TextOre = EditOre->text();
  // The town hall hides the two methods: they keep the employee's own.
  in.SalarSpecificat = RadioMetoda2->isChecked();
  in.TextSalar = EditSalar->text();
  in.Secundara = RadioSecundaraDa->isChecked();
  in.FunctieSecundara = FunctieSecundara();
  in.TextOreSecundar = EditOreSecundar->text();
  in.SalarSecundarSpecificat = RadioMetodaSecundar2->isChecked();
  in.TextSalarSecundar = EditSalarSecundar->text();
  in.Primarie = Primarie();
  in.TextNormaAnterior = LabelNorma->text();
  in.DoarAfisare = doarAfisare_;
  in.PastreazaSecundara = pastreazaSecundara_;
  TRezultatRecalculare r = employees::Recalculeaza(in);
  // A value not yet taken (still typed, or refused and being put back) is
  // not asked about: the secondary employment stands as it is and no word is
  // said; the fields recomputed on every key ask once their value is taken.
  const bool refuz = TGardaNumerica::ValoareNepreluata(this);
  // The first result dropped the secondary employment on the strength of a number that may still
  // change. It is computed again with the employment kept, so no button flips while the user is
  // typing.
  if (refuz && in.Secundara && !r.Secundara && !in.Primarie) {
    in.PastreazaSecundara = true;
    r = employees::Recalculeaza(in);
  }
  if (refuz) r.Mesaje.clear();
  // Asked only about a clean result: the value is taken, there is no error, and the computation
  // itself turned the secondary employment off although it was on.
  if (!refuz && in.Secundara && !r.Secundara && r.Eroare.isEmpty() && !in.Primarie) {
    // The norm leaves no room for the secondary employment: it goes only
    // when the user says so; Enter keeps it.
    platform::Question q;
    q.Caption = QStringLiteral("Confirmare");
    q.Lines = QStringList{
        QStringLiteral("Angajatul are deja norma intreaga la functia de baza, iar incadrarea secundara se adauga "
                       "peste ea."),
        QStringLiteral("Eliminati incadrarea secundara?")};
    q.Buttons = QStringList{QStringLiteral("Da"), QStringLiteral("Nu")};
    q.DefaultButton = 2;
    if (platform::Ask(q) == 1) {
      // Asked and answered: no second word about it.
      std::erase_if(r.Mesaje, [](const TMesajFisa& m) {
        // Recognised by its exact wording. If the texts produced by the recomputation change,
        // these two must change with them, or the user gets the message after having answered.
        return m.Text == QLatin1String("Anulez a doua incadrare deoarece angajatul are deja norma intraga") ||
               m.Text == QLatin1String(
                             "Incadrarea secundara a fost eliminata deoarece norma didactica este deja 1, 00");
      });
    } else {
      // Remembered, so that the question does not return at each recomputation. Loading an
      // employee or answering the secondary question anew clears it.
      pastreazaSecundara_ = true;
      in.PastreazaSecundara = true;
      r = employees::Recalculeaza(in);
    }
  }
  // Applied even when the result carries an error, so the sheet shows whatever was decided. The
  // caller learns of the failure from the return value.
  AplicaRecalcularea(r);
  // Cleared on every way out, the failure included: a sheet left loading
  // would never recompute again.
  inIncarcare_ = false;
  if (r.Eroare.isEmpty()) return true;
  // While a value is still being typed, the failure is returned without a message box that would
  // interrupt the typing.
  if (!refuz) platform::ShowMessage(r.Eroare, QStringLiteral("Quendel"));
  return false;
}

bool TFisaPersonala::RecalculeazaDoarAfisare() {
  // The former value is restored rather than set to false, so a call made while the flag is
  // already up does not lower it for the outer one.
  const bool vechi = doarAfisare_;
  doarAfisare_ = true;
  const bool ok = Recalculeaza();
  doarAfisare_ = vechi;
  return ok;
}

// Only what the result decided is touched: visibility without a value and empty texts leave the
// widget as it was. A text therefore cannot be cleared this way, except LabelNorma, which is
// written each time.
void TFisaPersonala::AplicaRecalcularea(const TRezultatRecalculare& r) {
  LabelNorma->setText(r.TextNorma);
  SeteazaVizibil(SectiuneDetalii, r.Detalii);
  if (!r.TitluDetalii.isEmpty()) SectiuneDetalii->SetGroupName(r.TitluDetalii);
  SeteazaVizibil(PanouNormaDidactica, r.PanouNormaDidactica);
  SeteazaVizibil(PanouGrad, r.PanouGrad);
  SeteazaVizibil(ListaSporuriBaza, r.Sporuri);
  SeteazaVizibil(LabelSporuri, r.Sporuri);
  SeteazaVizibil(PanouIntrebareCompletare, r.IntrebareCompletare);
  SeteazaVizibil(SectiuneCompletare, r.SectiuneCompletare);
  SeteazaVizibil(PanouOre, r.PanouOre);
  SeteazaVizibil(PanouSalar, r.PanouSalar);
  // Forced hidden for the town hall, whatever the result says.
  SeteazaVizibil(PanouIntrebareSecundara, Primarie() ? std::optional<bool>(false) : r.IntrebareSecundara);
  SeteazaVizibil(PanouFunctieSecundara, r.PanouFunctieSecundara);
  SeteazaVizibil(PanouNormaSecundara, r.PanouNormaSecundara);
  SeteazaVizibil(PanouSalarSecundar, r.PanouSalarSecundar);
  SeteazaVizibil(ListaSporuriSecundare, r.SporuriSecundare);
  if (!r.TextNormaCalculata.isEmpty()) LabelNormaCalculata->setText(r.TextNormaCalculata);
  if (!r.TextSalarBaza.isEmpty()) LabelSalarBaza->setText(r.TextSalarBaza);
  if (!r.TextSalarCompletare.isEmpty()) LabelSalarCompletare->setText(r.TextSalarCompletare);
  if (!r.TextOreNondidactic.isEmpty()) LabelOre->setText(r.TextOreNondidactic);
  // The hours typed go no higher than the full norm of the position chosen.
  if (TGardaNumerica* g = TGardaNumerica::A(EditOre))
    g->Plafoneaza(r.OreNormaIntreaga > 0 ? r.OreNormaIntreaga : -1, r.TextNormaIntreaga);
  // A full norm that is zero or unknown is passed on as -1 instead of as a ceiling of 0, which
  // would leave no hours to type.
  if (TGardaNumerica* g = TGardaNumerica::A(EditOreSecundar))
    g->Plafoneaza(r.OreNormaIntreagaSecundara > 0 ? r.OreNormaIntreagaSecundara : -1, r.TextNormaIntreagaSecundara);
  if (!r.TextMetoda1.isEmpty()) RadioMetoda1->setText(r.TextMetoda1);
  if (!r.TextSalarNondidactic.isEmpty()) LabelSalarCalculat->setText(r.TextSalarNondidactic);
  if (!r.TextOreSecundar.isEmpty()) LabelOreSecundar->setText(r.TextOreSecundar);
  if (!r.TextMetodaSecundar.isEmpty()) RadioMetodaSecundar1->setText(r.TextMetodaSecundar);
  if (!r.TextSalarSecundar.isEmpty()) LabelSalarSecundar->setText(r.TextSalarSecundar);
  // A result that says nothing about the panel counts as "not shown": the computed norm and the
  // colours then keep their last values.
  if (r.PanouNormaDidactica.value_or(false)) {
    normaCalculata_ = r.NormaCalculata;
    QPalette p = EditNorma->palette();
    // Red on light grey marks a norm the computation objects to. Otherwise the application's
    // colours are put back, so a mark from an earlier result does not stay.
    p.setColor(QPalette::Text, r.NormaRosie ? Qt::red : QApplication::palette().color(QPalette::Text));
    p.setColor(QPalette::Base, r.NormaRosie ? QColor(Qt::lightGray) : QApplication::palette().color(QPalette::Base));
    EditNorma->setPalette(p);
    QPalette pc = EditCompletare->palette();
    pc.setColor(QPalette::Text, r.CompletareRosie ? Qt::red : QApplication::palette().color(QPalette::Text));
    pc.setColor(QPalette::Base,
                r.CompletareRosie ? QColor(Qt::lightGray) : QApplication::palette().color(QPalette::Base));
    EditCompletare->setPalette(pc);
  }
  // A negative maximum means the result has none to give.
  if (r.MaximCompletare >= 0) maximCompletare_ = r.MaximCompletare;
  // The computation may overrule the answer. The button is set with its signal blocked, so the
  // correction is not handled as a new answer of the user.
  if (r.Completare != RadioCompletareDa->isChecked()) {
    const QSignalBlocker b(RadioCompletareDa);
    (r.Completare ? RadioCompletareDa : RadioCompletareNu)->setChecked(true);
  }
  if (r.Secundara != RadioSecundaraDa->isChecked()) {
    const QSignalBlocker b(RadioSecundaraDa);
    (r.Secundara ? RadioSecundaraDa : RadioSecundaraNu)->setChecked(true);
  }
  // After the fields, so that the sheet already shows the new state behind a message that waits
  // for the user.
  AplicaMesaje(r.Mesaje);
  PotrivesteSectiunile();
}

void TFisaPersonala::AplicaMesaje(const std::vector<TMesajFisa>& m) {
  for (const TMesajFisa& x : m) MesajFisaPersonala(x);
}

void TFisaPersonala::NormaSchimbata() {
  // The single place where a typed norm is taken: from the sum of the levels when there are two or
  // more, else from the text of the one field.
  normaIntrodusa_ = NormePeNivele->NumarNivele() >= 2 ? NormePeNivele->Total() : TextInNorma(EditNorma->text());
  // Judged against the norm computed by the last recomputation; the new one is made only further
  // down.
  const TSchimbareNorma s = employees::NormaSchimbata(normaIntrodusa_, normaCalculata_, RadioCompletareDa->isChecked());
  if (s.MaximCompletare >= 0) {
    maximCompletare_ = s.MaximCompletare;
    EditCompletare->setText(TextOre(normaCompletare_));
  }
  if (s.CompletareAnulata) {
    // The answer is withdrawn silently and the section hidden here, leaving one recomputation at
    // the end to settle the rest.
    const QSignalBlocker b(RadioCompletareDa);
    RadioCompletareNu->setChecked(true);
    SectiuneCompletare->hide();
  }
  if (s.Mesaj) MesajFisaPersonala(*s.Mesaj);
  Recalculeaza();
  // Evaluated after the recomputation, which may have changed normaCalculata_. The levels get the
  // normal look as long as their total does not exceed it: a total of 20 against 18 turns it off,
  // 18 against 18 does not.
  if (NormePeNivele->NumarNivele() >= 2) NormePeNivele->Aspect(!(normaCalculata_ < normaIntrodusa_));
}

void TFisaPersonala::CompletareSchimbata(bool da) {
  if (da) {
    // With the norm already full there is nothing to complete. The answer goes back to "Nu"
    // without a signal, and no recomputation is needed as nothing has changed.
    if (normaIntrodusa_ == normaCalculata_) {
      MesajFisaPersonala({QStringLiteral("Nu se poate"),
                          QStringLiteral("Angajatul are norma maxima pentru categoria sa de studii si vechime"), true});
      const QSignalBlocker b(RadioCompletareDa);
      RadioCompletareNu->setChecked(true);
      return;
    }
    // What is left of the norm: 18 computed and 12 typed leave at most 6 for the completion.
    maximCompletare_ = normaCalculata_ - normaIntrodusa_;
    EditCompletare->setText(TextOre(normaCompletare_));
    SectiuneCompletare->show();
  } else {
    SectiuneCompletare->hide();
  }
  Recalculeaza();
}

void TFisaPersonala::SecundaraSchimbata(bool da) {
  // A secondary employment the user turns on again is weighed again.
  pastreazaSecundara_ = false;
  if (!da) {
    // Cleared with the signal blocked, so that the recomputation below is the only one.
    const QSignalBlocker b(ComboSecundara);
    ComboSecundara->setCurrentIndex(-1);
  }
  Recalculeaza();
}

// ------------------------------------------------------------ bonus variants

void TFisaPersonala::ArataVariante(TListaSporuriFisa* lista, int rand, QPoint global) {
  // The window's popup: its help items, a separator, then the variants.
  Meniu->clear();
  Meniu->addAction(QStringLiteral("Ce-i asta?"), this, [] {
    platform::ShowHelpTopic(foundation::ApplicationHelpFile(), 1140, platform::HelpCommand::Context);
  });
  Meniu->addAction(QStringLiteral("Ce face aceasta pagina?"), this, [] {
    platform::ShowHelpTopic(foundation::ApplicationHelpFile(), 1112, platform::HelpCommand::Context);
  });
  Meniu->addSeparator();
  // An element is one number that packs the bonus, its variant and whether it is granted; the
  // helper functions take it apart and ElementSpor puts it together.
  const int32_t element = lista->Element(rand);
  const data::TSpor* s = calculation::ListaSporuriCurenta().GetSpor(SporulElementului(element));
  for (size_t v = 0; v < s->Variante.size(); ++v) {
    QAction* a = Meniu->addAction(platform::FromAnsi(s->Variante[v]->Inregistrare()->GetNumeMetoda1()));
    a->setCheckable(true);
    a->setChecked(int(v) == VariantaElementului(element));
    // One number names list, row and variant: variant 2 in row 3 of list 1 gives 2 + 3000 + 100 =
    // 3102. The digits stay apart only below 100 variants and 10 lists.
    a->setData(int(v) + rand * 1000 + lista->Numar() * 100);
    connect(a, &QAction::triggered, this, [lista, rand, v] {
      // Read again at the moment of the click, so that only the variant is replaced and the
      // granted mark is the current one.
      const int32_t e = lista->Element(rand);
      lista->SetElement(rand, ElementSpor(SporulElementului(e), int32_t(v), ElementAcordat(e)), false);
    });
  }
  // Headless the menu is filled but not opened; its actions can still be reached through Meniu.
  if (!platform::IsHeadless()) Meniu->popup(global);
}

// ------------------------------------------------------------ dependants

void TFisaPersonala::AdaugaPersoana() {
  auto s = std::make_unique<TSecventa>();
  // The panel belongs to PanouPersoane and the fields to the panel. TSecventa only keeps pointers
  // to them, which is why StergePersoana has to delete the panel itself.
  s->Panou = new QFrame(PanouPersoane);
  s->Panou->setObjectName(QStringLiteral("Secventa"));
  s->Panou->setFrameShape(QFrame::StyledPanel);
  auto* g = new QGridLayout(s->Panou);
  s->Nume = new QLineEdit(s->Panou);
  s->Nume->setObjectName(QStringLiteral("SecventaNume"));
  s->Prenume = new QLineEdit(s->Panou);
  s->Prenume->setObjectName(QStringLiteral("SecventaPrenume"));
  s->CNP = new foundation::TMaskEdit(s->Panou);
  s->CNP->setObjectName(QStringLiteral("SecventaCNP"));
  s->CNP->SetEditMask(QStringLiteral("9999999999999;1;*"));
  s->CNP->setMaxLength(13);
  s->CNP->SetText(QString(13, QLatin1Char(' ')));
  s->Grad = new QComboBox(s->Panou);
  s->Grad->setObjectName(QStringLiteral("SecventaGrad"));
  for (const char* t : kRudenie) s->Grad->addItem(QString::fromUtf8(t));
  s->Stare = new QComboBox(s->Panou);
  s->Stare->setObjectName(QStringLiteral("SecventaStare"));
  for (const char* t : kSanatate) s->Stare->addItem(QString::fromUtf8(t));
  s->Coeficient = new foundation::TMaskEdit(s->Panou);
  s->Coeficient->setObjectName(QStringLiteral("SecventaCoeficient"));
  s->Coeficient->SetEditMask(QStringLiteral("9,99999;1;*"));
  s->Coeficient->setMaxLength(8);
  // The arguments 2 and 1 are those of the first entries of both combos, index 0 + 2 and index 0 +
  // 1, as in ActualizeazaCoeficientul.
  s->Coeficient->SetText(employees::TextCoeficient(calculation::ConfigurareCurenta().DeduceriSuplimentare(2, 1)));
  s->Coeficient->setEnabled(false);
  const char* etichete[6] = {"Numele persoanei aflate în întreţinere:",
                             "Prenumele persoanei aflate în întreţinere:",
                             "Codul numeric personal al persoanei aflate în întreţinere:",
                             "Gradul de rudenie faţă de persoana aflată în întreţinere:",
                             "Starea de sănătate a persoanei aflate în întreţinere:",
                             "Coeficientul de deducere suplimentară pentru persoana aflată în întreţinere:"};
  QWidget* controale[6] = {s->Nume, s->Prenume, s->CNP, s->Grad, s->Stare, s->Coeficient};
  for (int i = 0; i < 6; ++i) {
    auto* eticheta = new QLabel(QString::fromUtf8(etichete[i]), s->Panou);
    eticheta->setWordWrap(true);
    g->addWidget(eticheta, i, 0);
    g->addWidget(controale[i], i, 1);
  }
  g->setColumnStretch(0, 3);
  g->setColumnStretch(1, 2);
  // The handler keeps the address of the record, not its index, because removing an earlier
  // dependant shifts the indexes. The address holds when the unique_ptr moves into the vector.
  TSecventa* p = s.get();
  for (QComboBox* c : {s->Grad, s->Stare})
    connect(c, &QComboBox::currentIndexChanged, this, [this, p] {
      // Finds the present index of the record; if it is no longer in the vector, nothing happens.
      for (size_t i = 0; i < secvente_.size(); ++i)
        if (secvente_[i].get() == p) ActualizeazaCoeficientul(int(i));
    });
  PanouPersoane->layout()->addWidget(s->Panou);
  // Shown now, so that the section measures it at once.
  s->Panou->show();
  // Must come before the call below, which reaches the record by its index in the vector.
  secvente_.push_back(std::move(s));
  ActualizeazaCoeficientul(int(secvente_.size()) - 1);
}

void TFisaPersonala::StergePersoana(int k) {
  if (k < 0 || k >= int(secvente_.size())) return;
  // Takes the fields and their connections with it. It goes before the erase, which destroys the
  // record holding the pointer. An index out of range was ignored above.
  delete secvente_[size_t(k)]->Panou;
  secvente_.erase(secvente_.begin() + k);
  AranjeazaPersoanele();
}

// Renumbers the fields after an addition or a removal, so that "Tag" again equals the position of
// the dependant. During loading the sections are not fitted for each person; the recomputation at
// the end of the load does it once.
void TFisaPersonala::AranjeazaPersoanele() {
  for (size_t i = 0; i < secvente_.size(); ++i) {
    const TSecventa& s = *secvente_[i];
    for (QWidget* w :
         {static_cast<QWidget*>(s.Nume), static_cast<QWidget*>(s.Prenume), static_cast<QWidget*>(s.CNP),
          static_cast<QWidget*>(s.Grad), static_cast<QWidget*>(s.Stare), static_cast<QWidget*>(s.Coeficient)})
      w->setProperty("Tag", int(i));
  }
  if (!inIncarcare_) PotrivesteSectiunile();
}

void TFisaPersonala::ActualizeazaCoeficientul(int rand) {
  TSecventa& s = *secvente_[size_t(rand)];
  QPalette p = s.Coeficient->palette();
  // Only the last kinship, index 10, has a coefficient of its own; its field opens with the text
  // it already had. For the others the configuration decides: the first child in good health has
  // index 1 and state 0, hence DeduceriSuplimentare(3, 1).
  if (s.Grad->currentIndex() > 9) {
    s.Coeficient->setEnabled(true);
    p.setColor(QPalette::Base, Qt::white);
  } else {
    s.Coeficient->SetText(employees::TextCoeficient(calculation::ConfigurareCurenta().DeduceriSuplimentare(
        s.Grad->currentIndex() + 2, s.Stare->currentIndex() + 1)));
    s.Coeficient->setEnabled(false);
    p.setColor(QPalette::Base, QColor(Qt::lightGray));
  }
  // Read-only, the configuration's coefficient is still read by the user:
  // dark text on the grey, not the disabled grey on grey.
  p.setColor(QPalette::Disabled, QPalette::Base, QColor(Qt::lightGray));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(Qt::black));
  s.Coeficient->setPalette(p);
}

// ------------------------------------------------------------ rules of enabling

void TFisaPersonala::ReguliDeclaratie() {
  // The fourth choice closes the whole group. Otherwise each value field is open only while its
  // own box is ticked, so this has to run again after either changes.
  const bool apare = comboDeclaratie_->currentIndex() != 3;
  for (auto& [c, w] : declaratie_) {
    c->setEnabled(apare);
    w->setEnabled(apare && c->isChecked());
  }
}

void TFisaPersonala::ReguliConcediu(bool clic) {
  const bool da = concediu_->isChecked();
  copii12_->setEnabled(da);
  copil3_->setEnabled(da);
  compensareConcediu_->setEnabled(da);
  // The defaults are ticked only on the user's own click; a load passes false and keeps what the
  // employee has.
  if (clic && da) {
    copii12_->setChecked(true);
    compensareConcediu_->setChecked(true);
  }
}

void TFisaPersonala::AltiIndicatori(bool arata) {
  // Page 1 has a single way out, its own button: OK, cancel and help are hidden while it is shown,
  // so the sheet is not accepted from there.
  Pagini->setCurrentIndex(arata ? 1 : 0);
  BitBtn1->setVisible(!arata);
  BitBtnRenunt->setVisible(!arata);
  BitBtnAjutor->setVisible(!arata);
  BitBtnAmTerminat->setVisible(arata);
}

// ------------------------------------------------------------ commands

void TFisaPersonala::Modifica() {
  TCalculVechimeHelper asistent(this);
  std::unique_ptr<data::TCalculVechime> nou = asistent.Editeaza(*Angajat->Vechime());
  // A null result means the assistant gave nothing back, and the seniority stays as it was. A new
  // one goes straight into the employee, outside Valori.
  if (nou) {
    Angajat->SetVechime(std::move(nou));
    ScrieTexteleVechimii(true);
  }
  Recalculeaza();
}

void TFisaPersonala::Conturi() {
  // Gives the text explaining why accounts cannot be edited; an empty text means they can.
  const QString lipsa = LipsaBanci(!calculation::ConfigurareCurenta().ListaBanci.empty());
  if (!lipsa.isEmpty()) {
    platform::ShowMessage(lipsa, QStringLiteral("Quendel"));
    return;
  }
  EditeazaConturile(*Angajat->Inregistrare(), this);
}

void TFisaPersonala::Decembrie(int set) {
  TCifreDec2009 d(this);
  d.Angajat = Angajat;
  // What the sheet grants now: a sheet not yet accepted has no employments
  // stored, and an accepted one may have been changed since.
  d.SporuriPrimite = SporuriAcordate();
  d.Editeaza(SablonDec2009(set));
}

// Lists the names of granted bonuses as ticked now. Completion and secondary employment count only
// while their answer is "Da", as their lists keep ticks when hidden. An element whose bonus number
// is past the current list is skipped, and a bonus granted in two employments appears twice.
std::vector<AnsiString> TFisaPersonala::SporuriAcordate() const {
  const data::TListaSporuri& l = calculation::ListaSporuriCurenta();
  std::vector<AnsiString> r;
  auto adauga = [&](const std::vector<int32_t>& elemente) {
    for (int32_t e : elemente)
      if (ElementAcordat(e) && SporulElementului(e) < l.NumarSporuri())
        r.push_back(l.GetSpor(SporulElementului(e))->Inregistrare()->GetNumeSpor1());
  };
  adauga(ListaSporuriBaza->Elemente());
  if (RadioCompletareDa->isChecked()) adauga(ListaSporuriCompletare->Elemente());
  if (RadioSecundaraDa->isChecked()) adauga(ListaSporuriSecundare->Elemente());
  return r;
}

// A plain reading of the sheet that changes nothing; it serves both the snapshot after a load and
// the acceptance. The norms come from the values already taken, not from the text in the fields,
// so an open edit must be taken first, as BitBtn1Click does.
TValoriFisa TFisaPersonala::Valori() const {
  TValoriFisa v;
  for (const Legatura& l : legaturi_) l.Colecteaza(v);
  v.Nume = platform::ToAnsi(EditNume->text());
  v.CNP = platform::ToAnsi(EditCNP->Text());
  for (int i = 0; i < 3; ++i)
    if (stare_[size_t(i)]->isChecked()) v.Stare = data::TStareDeSanatate(i);
  if (!Primarie())
    for (int i = 0; i < 4; ++i)
      if (venituri_[size_t(i)]->isChecked()) v.Venituri.Include(data::TSurseDeVenit(i));
  for (int i = 0; i < ListaRetineri->count(); ++i) {
    // The names offered are listed beside the ticked ones, so that an unticked deduction can be
    // told from one the sheet did not offer.
    v.RetineriOferite.push_back(platform::ToAnsi(ListaRetineri->item(i)->text()));
    if (ListaRetineri->item(i)->checkState() == Qt::Checked) v.Retineri.push_back(v.RetineriOferite.back());
  }
  for (const auto& s : secvente_)
    v.Persoane.push_back({platform::ToAnsi(s->Nume->text()), platform::ToAnsi(s->Prenume->text()),
                          platform::ToAnsi(s->CNP->Text()), s->Grad->currentIndex(), s->Stare->currentIndex(),
                          s->Coeficient->EditText(), s->Origine});
  v.IndexBaza = ComboBaza->currentIndex() >= 0 ? ComboBaza->currentData().toInt() : -1;
  v.Grad = ComboGrad->currentIndex() + 1;
  v.NormaIntrodusa = normaIntrodusa_;
  v.NormaCalculata = normaCalculata_;
  if (NormePeNivele->NumarNivele() >= 2)
    for (int i = 0; i < NormePeNivele->NumarNivele(); ++i) v.NormeNivele.push_back(NormePeNivele->Valoare(i));
  // isHidden asks about the panel itself. isVisible would also be false when the whole sheet or
  // its page is not shown, and the answer would be lost.
  v.IntrebareCompletareVizibila = !PanouIntrebareCompletare->isHidden();
  v.Completare = RadioCompletareDa->isChecked();
  v.NormaCompletare = normaCompletare_;
  v.TextOre = EditOre->text();
  v.TextSalar = EditSalar->text();
  v.SalarSpecificat = RadioMetoda2->isChecked();
  // Unlike the completion, the visible question and the "Da" answer are joined in one value here.
  v.IntrebareSecundaraVizibila = !PanouIntrebareSecundara->isHidden() && RadioSecundaraDa->isChecked();
  v.IndexSecundara = ComboSecundara->currentIndex() >= 0 ? ComboSecundara->currentData().toInt() : -1;
  v.TextOreSecundar = EditOreSecundar->text();
  v.TextSalarSecundar = EditSalarSecundar->text();
  v.SalarSecundarSpecificat = RadioMetodaSecundar2->isChecked();
  v.SporuriBaza = ListaSporuriBaza->Elemente();
  v.SporuriCompletare = ListaSporuriCompletare->Elemente();
  v.SporuriSecundare = ListaSporuriSecundare->Elemente();
  // The town hall edits set 1 only; set 2 is written back as it was read.
  v.Dec1 = &sablonBaza_;
  v.Dec2 = &sablonSecundar_;
  v.Primarie = Primarie();
  if (Primarie()) v.VechimeTastata = static_cast<int32_t>(EditVechimeLuni->FaraZecimale());
  // A pointer into the sheet, like Dec1 and Dec2: the values may be used only while the sheet
  // exists and is not loaded again.
  v.Incarcate = incarcate_.get();
  return v;
}

void TFisaPersonala::BitBtn1Click() {
  // A number typed past its field's range, or a text that is none, is
  // refused with its reason and stops OK (the field keeps its value).
  if (!VerificaCampurileNumerice(this)) return;
  // A norm typed and not yet taken (its field not left) is taken first.
  if (NormePeNivele->NumarNivele() < 2 && TextInNorma(EditNorma->text()) != normaIntrodusa_) NormaSchimbata();
  // A date field still holding a date that does not exist says so and stops OK.
  for (foundation::TDataEdit* d : findChildren<foundation::TDataEdit*>())
    if (d->isEnabled() && !d->Verifica()) {
      // The field at fault gets the focus, and the sheet stays open with nothing stored. Disabled
      // date fields are not checked.
      d->setFocus(Qt::OtherFocusReason);
      return;
    }
  if (ComboBaza->currentIndex() < 0) {
    platform::ShowMessage(QStringLiteral("Nu este selectata functia de baza ..."), QStringLiteral("Problema"));
    return;
  }
  // A recomputation that fails stops OK: nothing is stored. It only shows:
  // an employment goes by the user's own edit, never by OK.
  if (!RecalculeazaDoarAfisare()) return;
  const TRezultatAcceptare r = AcceptaFisa(Valori(), *Angajat, listaDiferenteInitiala_);
  // A refusal leaves the sheet open with the fields as typed.
  if (!r.Acceptata) return;
  // Paid from its December 2009 figures in 2010: an employee without them is offered them at once.
  if (r.Nou) OferaCifreDec2009(*r.Nou);
  // A sheet of a new employee owned it; the list holds the accepted copy now.
  IDeschizatorFisa* d = dynamic_cast<IDeschizatorFisa*>(deschizator_.data());
  // The registered list is used only when there is no opener; an opener that is still there but is
  // no IDeschizatorFisa gets no substitute.
  if (!d && !deschizator_ && ListaVeche()) d = ListaVeche()();
  if (d) d->ActualizeazaLista();
  // Set before close(), since closeEvent would otherwise ask about losing changes and put the old
  // seniority back.
  acceptata_ = true;
  close();
}

void TFisaPersonala::SetDeschizator(QWidget* deschizator) { deschizator_ = deschizator; }

void TFisaPersonala::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  PotrivesteSectiunile();
  if (maximizeazaLaActivare_) {
    // Lowered first, because maximising may show the window again; only the first showing is
    // maximised.
    maximizeazaLaActivare_ = false;
    showMaximized();
  }
}

void TFisaPersonala::closeEvent(QCloseEvent* e) {
  if (!acceptata_) {
    platform::Question q;
    q.Caption = QStringLiteral("Confirmare");
    q.Lines = QStringList{QStringLiteral(
        "Daca inchideti fisa personala altfel decat utilizand butonul OK, toate modificarile efectuate de "
        "dumneavoastra "
        "vor fi pierdute.\n\rSigur doriti sa inchideti fisa si sa anulati toate modificarile introduse?\n\r\n\rApasati "
        "butonul renunt daca nu este aceasta intentia dumneavoastra")};
    q.Buttons = QStringList{QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Help")};
    // Enter keeps the work: the default answer is "Renunt".
    q.DefaultButton = 2;
    // Any answer but the first cancels the closing, before the seniority is restored or the
    // placement written.
    if (platform::Ask(q) != 1) {
      e->ignore();
      return;
    }
    // The assistant wrote into the shown employee: put the loaded seniority back.
    Angajat->SetVechime(data::TCalculVechime::CreateCopie(*vechimeInitiala_));
  }
  // Reached both after OK and after a confirmed abandonment, so the placement is remembered either
  // way.
  ScrieRegistrul();
  e->accept();
  IDeschizatorFisa* d = dynamic_cast<IDeschizatorFisa*>(deschizator_.data());
  if (!d && !deschizator_ && ListaVeche()) d = ListaVeche()();
  // Brings back the window that DeschideFisaPersonala made give way, or the registered list when
  // there is no opener.
  if (d) d->ArataDinNou();
}

TFisaPersonala* DeschideFisaPersonala(data::TAngajat* angajat, QWidget* deschizator, bool primarie) {
  TFisaPersonala* f = primarie ? new TFisaPersonala_Primarie() : new TFisaPersonala();
  if (angajat) {
    // Set before the load, which reads it. Without an employee given, the sheet keeps the one it
    // was built with and is not loaded again.
    f->Angajat = angajat;
    f->IncarcaAngajatul();
  }
  f->SetDeschizator(deschizator);
  foundation::CentreazaFereastra(f, false);
  f->show();
  // Only after the sheet is shown, so that the opener does not step back with nothing in its
  // place.
  if (deschizator) foundation::GiveWay(deschizator);
  return f;
}

}  // namespace employees

#include "moc_FisaPersonala.cpp"
