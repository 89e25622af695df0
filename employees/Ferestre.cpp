/*
 * Runs the modal grid in which a monthly list is edited, and the small window for hours.
 * EditeazaListaLunara fills the grid from the list, hooks up its checks and buttons, and gives the
 * rows back after the window closes. The grid holds the working copy meanwhile, so adding or
 * removing an employee first takes the grid into the list, changes the list, then fills the grid
 * again. InregistreazaFerestrele hands both editors to the layers that call them.
 */
#include "employees/Ferestre.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

#include "calculation/ImageColection.h"
#include "calculation/rules/Ore.h"
#include "data/Angajat.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "employees/Imagini.h"
#include "employees/ListaAngajatiForm.h"
#include "employees/Modal.h"
#include "employees/OreListe.h"
#include "employees/UnitateOre.h"
#include "foundation/controls/FullControlEdit.h"
#include "platform/MessageSink.h"

namespace employees {

namespace {

using platform::FromAnsi;
using platform::ToAnsi;

// Row 0 holds the headings, so entry i goes to row i + 1. The grid keeps at least two rows: an
// empty list still shows one blank data row, which StergeAngajatul has to tell from a real one.
void UmpleFerestre(TListaAngajatiForm& f, const data::TBasicList& lista) {
  const std::vector<data::TRandLista> randuri = lista.RanduriGrila();
  TCeluleGrila& c = *f.Celule();
  c.SetRowCount(std::max<int>(int(randuri.size()) + 1, 2));
  for (int i = 0; i < int(randuri.size()); ++i) {
    c.SetCells(0, i + 1, FromAnsi(randuri[size_t(i)].Nume));
    c.SetCells(1, i + 1, FromAnsi(randuri[size_t(i)].Functia));
    c.SetCells(2, i + 1, TextValoareLista(lista.TipValoare, randuri[size_t(i)].Valoare));
  }
}

// A value cell as a whole number of the list's unit (hundredths for hours).
std::optional<int32_t> ValoareCelula(const data::TBasicList& lista, const QString& text) {
  // Lists of type 2 show hours but count hundredths, so seven and a half hours become 750. The
  // other types are plain whole numbers. A text that cannot be read gives no value rather than 0,
  // and the caller decides what that means.
  if (lista.TipValoare == 2) return ValoareListaDinText(2, text, nullptr);
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? std::optional<int32_t>(v) : std::nullopt;
}

// The rows as the list takes them back: name and value text.
std::vector<std::pair<platform::AnsiString, platform::AnsiString>> Randuri(const TListaAngajatiForm& f,
                                                                           const data::TBasicList& lista) {
  std::vector<std::pair<platform::AnsiString, platform::AnsiString>> r;
  const TCeluleGrila& c = *f.Celule();
  for (int i = 1; i < c.RowCount(); ++i) {
    QString valoare = c.Cells(2, i);
    // The list takes type 2 values as the number of hundredths, not as the text shown in the cell.
    // An unreadable cell is passed on as an empty text.
    if (lista.TipValoare == 2) {
      const std::optional<int32_t> v = ValoareCelula(lista, valoare);
      valoare = v ? QString::number(*v) : QString();
    }
    r.emplace_back(ToAnsi(c.Cells(0, i)), ToAnsi(valoare));
  }
  return r;
}

// A row still open is checked before the grid is read.
void PreiaGrila(TListaAngajatiForm& f, data::TBasicList& lista) {
  f.ValideazaRandulDeschis();
  lista.PreiaGrila(Randuri(f, lista));
}

void AdaugaAngajati(TListaAngajatiForm& f, data::TBasicList& lista) {
  // What was typed so far is taken first: the grid is filled again from the
  // list afterwards.
  PreiaGrila(f, lista);
  UmpleFerestre(f, lista);
  // Asked only after the grid was taken, so that the list already knows the rows as they stand on
  // screen.
  const std::vector<data::TAngajatEligibil> eligibili = lista.AngajatiEligibili();
  if (eligibili.empty()) {
    platform::ShowMessage(QStringLiteral("Toti angajatii eligibili au fost inclusi in lista"),
                          QStringLiteral("Quendel"));
    return;
  }
  TSelectieAngajati s(&f);
  for (const data::TAngajatEligibil& a : eligibili) s.Adauga(FromAnsi(a.Nume), a.Imagine, FromAnsi(a.Functia));
  // Any answer but 1 adds nobody; what was typed in the grid has already been taken into the list
  // and stays.
  if (ArataModal(s, 2) != 1) return;
  std::vector<platform::AnsiString> alesi;
  for (const QString& nume : s.Selectati()) alesi.push_back(ToAnsi(nume));
  lista.AdaugaAngajati(alesi);
  UmpleFerestre(f, lista);
}

void StergeAngajatul(TListaAngajatiForm& f, data::TBasicList& lista) {
  if (!lista.InEditare) return;
  const TCeluleGrila& c = *f.Celule();
  const int rand = f.RandCurent();
  const int date = c.RowCount() - 1;
  // With several data rows any of them may go. With a single one it must hold a name, because the
  // blank row of an empty list is no entry.
  const bool permis = (date > 1 && rand >= 1) || (date == 1 && rand == 1 && !c.Cells(0, 1).isEmpty());
  if (!permis) return;
  // The list finds the entry by name, position and value, not by row number. They are copied here
  // because the grid is taken and refilled below. A value that cannot be read counts as 0.
  const QString nume = c.Cells(0, rand), functia = c.Cells(1, rand);
  const int valoare = ValoareCelula(lista, c.Cells(2, rand)).value_or(0);
  PreiaGrila(f, lista);
  lista.StergeAngajat(ToAnsi(nume), ToAnsi(functia), valoare);
  UmpleFerestre(f, lista);
}

}  // namespace

// Picks one of four texts, tested in this order: a limit of the month for a named employee, a list
// without a typing range (the text was no whole number), a range that is not of days, and last a
// range of days. An empty name skips the first test even when the list has a rule of the month.
QString MesajValoareCorectata(const data::TBasicList& lista, const QString& titlu, const QString& tastat, int pastrat,
                              const QString& nume) {
  if (lista.Limita->Regula != data::TRegulaLunii::Niciuna && !nume.isEmpty()) {
    // Days and hours: past what the month leaves the employee, the entry
    // keeps its value; the message names both.
    const data::TLimitaLunii m = lista.LimitaLunii(ToAnsi(nume));
    return QStringLiteral(
               "Valoarea %1 nu poate fi introdusă în lista \"%2\" la angajatul %3: luna lasă numai valori între %4 "
               "şi %5 (%6). A rămas valoarea anterioară, %7.")
        .arg(tastat, titlu, nume, TextValoareLista(lista.TipValoare, m.Limita.Minim),
             TextValoareLista(lista.TipValoare, m.Limita.Maxim), m.Motiv, TextValoareLista(lista.TipValoare, pastrat));
  }
  const auto d = lista.DomeniuTastare();
  if (!d)
    return QStringLiteral(
               "Valoarea \"%1\" nu poate fi introdusă în lista \"%2\": se scrie un număr întreg. S-a trecut %3.")
        .arg(tastat, titlu)
        .arg(pastrat);
  if (lista.Limita->Fel != data::TFelLimita::Zile)
    // Hours and amounts: past the range the month's file keeps, the entry
    // keeps its value.
    return QStringLiteral(
               "Valoarea %1 nu poate fi introdusă în lista \"%2\": sunt permise numai valori între %3 şi %4 (cât "
               "păstrează fişierul lunii pentru %5). A rămas valoarea anterioară, %6.")
        .arg(tastat, titlu, TextValoareLista(lista.TipValoare, d->first), TextValoareLista(lista.TipValoare, d->second),
             QString::fromUtf8(lista.Limita->Ce), TextValoareLista(lista.TipValoare, pastrat));
  return QStringLiteral(
             "Valoarea %1 nu poate fi introdusă în lista \"%2\": sunt permise numai valori între %3 şi %4 (zilele "
             "lucrătoare ale lunii). S-a trecut %5.")
      .arg(tastat, titlu)
      .arg(d->first)
      .arg(d->second)
      .arg(pastrat);
}

namespace {

bool EsteListaPlatiiCuOra(const data::TBasicList& lista) {
  const calculation::TImageColection* stat = calculation::StatCurent();
  // The list is recognised by its address, not by its title. The tests for a statement and a
  // loaded month come first, since && then keeps DateLunaCurenta from being called without them.
  return stat && stat->AreLunaCurenta() && &lista == calculation::DateLunaCurenta().NumarOre.get();
}

void ArataUnitateaOrelor(TListaAngajatiForm& f) {
  // Under the grid: the rule once, then the current row's hour as its pay rule reads it.
  auto* regula = new QLabel(RegulaPlatiiCuOra(&calculation::ConfigurareCurenta()), &f);
  regula->setObjectName(QStringLiteral("UnitateOre"));
  regula->setWordWrap(true);
  auto* rand = new QLabel(&f);
  rand->setObjectName(QStringLiteral("UnitateOreRand"));
  rand->setWordWrap(true);
  if (auto* l = qobject_cast<QVBoxLayout*>(f.layout())) {
    const int dupaGrila = l->indexOf(f.StringGrid1) + 1;
    // Both labels go in at the same index, the second pushing the first down: the rule ends up
    // directly under the grid and the line of the current row below it.
    l->insertWidget(dupaGrila, rand);
    l->insertWidget(dupaGrila, regula);
  }
  // Captures the window by reference. Both connections have the label as their context object, and
  // the label is a child of the window, so they end together with it.
  auto actualizeaza = [&f, rand] {
    const int r = f.RandCurent();
    QString text;
    if (r > 0) {
      const QString nume = f.Celule()->Cells(0, r);
      const data::TListaAngajati& angajati = calculation::ListaAngajatiCurenta();
      for (int32_t i = 0; i < angajati.NumarAngajati(); ++i) {
        data::TAngajat* a = angajati.GetAngajat(i);
        // Employees are matched by the name in the row; the first one with that name is used. If
        // none matches, the label is emptied.
        if (FromAnsi(a->Inregistrare()->GetNume1()) != nume) continue;
        const std::optional<int32_t> ore = ValoareListaDinText(2, f.Celule()->Cells(2, r), nullptr);
        text = UnitateaOreiAngajatului(*a, &calculation::ListaFunctiiCurenta(), ore.value_or(0));
        break;
      }
    }
    rand->setText(text);
  };
  // Two triggers are needed: moving to another row, and a change of a cell while the row stays the
  // same.
  QObject::connect(f.StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, rand, actualizeaza);
  QObject::connect(f.Celule(), &QAbstractItemModel::dataChanged, rand, actualizeaza);
  f.resize(f.width(), f.height() + 80);
}

}  // namespace

void EditeazaListaLunara(data::TBasicList& lista, const platform::AnsiString& titlu, int32_t indexImagine) {
  // The window lives on the stack and the list belongs to the caller. The callbacks below may hold
  // references to both because ArataModal returns before either goes away.
  TListaAngajatiForm f(QApplication::activeWindow());
  const QString t = FromAnsi(titlu);
  f.setWindowTitle(t);
  auto* item = new QListWidgetItem(ImagineDinLista(ListaImagini(), indexImagine), t, f.Lista);
  item->setFlags(Qt::ItemIsEnabled);
  TCeluleGrila& c = *f.Celule();
  c.SetCells(0, 0, QStringLiteral("Numele"));
  c.SetCells(1, 0, QStringLiteral("Functia"));
  c.SetCells(2, 0, t);
  // The three buttons stand side by side with gaps of 2: at a width of 75 each they start at 2, 79
  // and 156. Without adding, only the third is placed, at the left edge.
  if (lista.PermiteAdaugare()) {
    f.BitBtn1->move(2, f.BitBtn1->y());
    f.BitBtn2->move(f.BitBtn1->width() + 4, f.BitBtn2->y());
    f.BitBtn3->move(f.BitBtn1->width() + 4 + f.BitBtn2->width() + 2, f.BitBtn3->y());
    f.BitBtn1->show();
    f.BitBtn2->show();
    QObject::connect(f.BitBtn1, &QPushButton::clicked, &f, [&f, &lista] { AdaugaAngajati(f, lista); });
    QObject::connect(f.BitBtn2, &QPushButton::clicked, &f, [&f, &lista] { StergeAngajatul(f, lista); });
  } else {
    f.BitBtn3->move(2, f.BitBtn3->y());
  }
  UmpleFerestre(f, lista);
  // The row's employee, for the message of a value the month refuses him.
  auto randul = std::make_shared<QString>();
  f.LaValidare = [&lista, randul](const QString& nume, const QString& functia, int valoare) {
    *randul = nume;
    return int(lista.ValideazaValoare(ToAnsi(nume), ToAnsi(functia), valoare));
  };
  f.LaCorectie = [&lista, t, randul](const QString& tastat, int pastrat) {
    platform::ShowMessage(MesajValoareCorectata(lista, t, tastat, pastrat, *randul));
  };
  // Hours need their own reading and writing, both using hundredths; without these two functions
  // the window's own handling of values stays in force.
  if (lista.TipValoare == 2) {
    f.CitesteValoare = [](const QString& text, QString* motiv) -> std::optional<int> {
      return ValoareListaDinText(2, text, motiv);
    };
    f.ScrieValoare = [](int valoare) { return TextValoareLista(2, valoare); };
  }
  if (EsteListaPlatiiCuOra(lista)) ArataUnitateaOrelor(f);
  ArataModal(f, 2);
  // The answer of the window is not looked at: the rows go back to the list however it was closed.
  PreiaGrila(f, lista);
}

bool EditeazaOrele(QString& oreBaza, QString& oreSecundara) {
  // One window serves every call, so both texts are set again each time. The caller's strings
  // change only when the answer is 1.
  TForm8& f = Form8();
  f.A->setText(oreBaza);
  f.B->setText(oreSecundara);
  f.A->setFocus(Qt::OtherFocusReason);
  f.A->selectAll();
  if (ArataModal(f, 2) != 1) return false;
  oreBaza = f.A->text();
  oreSecundara = f.B->text();
  return true;
}

void InregistreazaFerestrele() {
  data::InregistreazaEditorulListelor(EditeazaListaLunara);
  calculation::SetFereastraOre(EditeazaOrele);
  // The hours window is made at start-up and kept for the whole run.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) Form8();
}

}  // namespace employees
