/*
 * Walks through the tax sheet program by mouse and keyboard, from the employer's data through the
 * import, the change of one sheet and two printed reports to the tax-office file. The clicks on
 * the main window are made in sequence at the end of PlimbareRavenel, while the modal windows they
 * bring up are answered by the callback given to TCuFerestre, which picks its steps by window
 * type. Callbacks nest: the list opens the sheet editor, which opens the cell editor. TDrumFise
 * carries the caller's inputs in and what was seen out, and the two PDF reports share one path
 * variable.
 */
#include "tests/acceptance/DrumFise.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <memory>

#include "foundation/controls/KytNumEdit.h"
#include "foundation/controls/NicePopUpMain.h"
#include "foundation/forms/ReportPreview.h"
#include "platform/Paths.h"
#include "taxsheets/ConfigAngajator.h"
#include "taxsheets/DocFise.h"
#include "taxsheets/EdFisa.h"
#include "taxsheets/ExtraInfo.h"
#include "taxsheets/FiseFiscale2005Main.h"
#include "taxsheets/ImportCD2.h"
#include "taxsheets/KytGridEditor.h"
#include "taxsheets/ListaFF2005Form.h"
#include "tests/acceptance/Drum.h"

namespace acceptance {

using namespace taxsheets;

namespace {

// Types over what a line edit holds, as a user selects it and types.
void Tasteaza(QLineEdit* e, const QString& text) {
  // Delete removes the selected text before typing, so an empty text leaves the field empty, and
  // the edit receives real key events instead of a setText.
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Delete);
  QTest::keyClicks(e, text);
}

// Position i in the result is node i of the list, and the caller uses it as the row to click.
QStringList NumeleDinLista(const TListaFF2005Form& w) {
  QStringList r;
  for (size_t i = 0; i < w.FCF->Noduri().size(); ++i) r << w.FCF->VTGetText(int(i), 1);
  return r;
}

// Takes the first match in document order, ignoring case, and gives null when no name starts with
// the text.
TInfoFisa* FisaDupaNume(const QString& inceput) {
  for (TInfoFisa* f : DocumentFise()->Fise().Elemente())
    if (platform::FromAnsi(f->DENUMIRE.CaText()).startsWith(inceput, Qt::CaseInsensitive)) return f;
  return nullptr;
}

}  // namespace

void PlimbareRavenel(TDrumFise& d) {
  foundation::ActiveazaAdaosuriRavenel();
  platform::ForceDirectories(DirectorProgram());
  auto main = std::make_unique<TFiseFiscale2005Main>();
  main->show();
  Captura(main.get(), QStringLiteral("ravenel"));
  // Captured by reference: the preview branch reads it when its window comes up, so it has to be
  // set before each report is triggered.
  QString pdfUrmator;
  TCuFerestre* sesiune = nullptr;  // its questions, as they come

  TCuFerestre ferestre([&](QWidget* m) -> bool {
    if (auto* w = qobject_cast<TConfigAngajator*>(m)) {
      Tasteaza(w->Edit1, d.CodFiscal);
      Tasteaza(w->Edit2, d.Angajator);
      Tasteaza(w->Edit3, d.AdresaAngajator);
      QTest::mouseClick(w->RzBitBtn1, Qt::LeftButton);
      return true;
    }
    if (auto* w = qobject_cast<TImportCD2*>(m)) {
      for (int i = 0; i < w->CKL->count(); ++i) d.StateListate << w->CKL->item(i)->text();
      Captura(w, QStringLiteral("ravenel-preluare"));
      QTest::mouseClick(w->RzBitBtn2, Qt::LeftButton);  // the statements and "all data" as preset
      // The same button moves the import from page to page, and the page index is checked after
      // the first two clicks so that the third is known to start the import.
      EXPECT_EQ(w->Pagini->currentIndex(), 1);
      // Each statement's months, as its line shows them when clicked.
      for (int r = 0; r < w->Preluate->count(); ++r) {
        const QRect zona = w->Preluate->visualItemRect(w->Preluate->item(r));
        QTest::mouseClick(w->Preluate->viewport(), Qt::LeftButton, {}, zona.center());
        QStringList luni;
        // The boxes are indexed from 0 and the months written from 1: boxes 0 and 2 checked give
        // "1,3" after the statement's text.
        for (int l = 0; l < 12; ++l)
          if (w->L[size_t(l)]->isChecked()) luni << QString::number(l + 1);
        d.LuniBifate << w->Preluate->item(r)->text() + QStringLiteral(": ") + luni.join(QLatin1Char(','));
      }
      QTest::mouseClick(w->RzBitBtn2, Qt::LeftButton);
      EXPECT_EQ(w->Pagini->currentIndex(), 2);
      QTest::mouseClick(w->RzBitBtn2, Qt::LeftButton);  // the import
      d.FiseImportate = DocumentFise()->Fise().Numar();
      return true;
    }
    if (auto* w = qobject_cast<TListaFF2005Form*>(m)) {
      d.NumeInLista = NumeleDinLista(*w);
      // NumeEditat goes into the pattern as it stands, so characters special to regular
      // expressions would count as such. It has to find the same sheet as FisaDupaNume, which
      // compares it as plain text.
      const int rand = int(d.NumeInLista.indexOf(QRegularExpression(QStringLiteral("^") + d.NumeEditat,
                                                                     QRegularExpression::CaseInsensitiveOption)));
      EXPECT_GE(rand, 0) << d.NumeInLista.join('|').toStdString();
      if (rand >= 0) {
        const QRect zona = w->FCF->VT->visualRect(w->FCF->VT->model()->index(rand, 1));
        QTest::mouseClick(w->FCF->VT->viewport(), Qt::LeftButton, {}, zona.center());
        Captura(w, QStringLiteral("ravenel-lista"));
        // The editor is handled by its own branch in a nested event loop; the click below then
        // leaves the list, also when no row was found, so that the walk can go on.
        QTest::mouseClick(w->RzBitBtn4, Qt::LeftButton);  // "Modifica": the sheet editor
      }
      QTest::mouseClick(w->RzBitBtn1, Qt::LeftButton);
      return true;
    }
    if (auto* w = qobject_cast<TEdFisa*>(m)) {
      // Read before anything is typed, as the figures to compare the labels with. The month arrays
      // are used from 1 to 12; with LunaEditata 2, the deductions of months 1 and 3 to 12 are
      // added up, and the tax of all twelve. Both sums add to what the caller left in d.
      if (w->FisaEditata) {
        d.CnpInainte = platform::FromAnsi(w->FisaEditata->COD.CaText());
        for (int l = 1; l <= 12; ++l) {
          if (l != d.LunaEditata) d.AlteDeduceriAlteLuni += w->FisaEditata->ALTDED[size_t(l)].CaBaniScalati();
          d.ImpozitAnual += w->FisaEditata->IMPOZIT[size_t(l)].CaBaniScalati();
        }
      }
      Tasteaza(w->RzEdit3, d.AdresaNoua);
      // The month's "Alte deduceri" typed in the month grid: the first key
      // opens the cell's editor, Enter there stores it.
      w->G2->setFocus();
      w->G2->SetRow(d.LunaEditata);
      w->G2->SetCol(3);
      // Only the first character is typed here, since it brings up the cell editor, whose branch
      // below types the rest: for "250", "2" here and "50" there. The labels are read afterwards,
      // to show the totals with the new amount.
      QTest::keyClicks(w->G2, d.SumaTastata.left(1));
      d.TotaluriFisa.clear();
      for (QLabel* l : w->findChildren<QLabel*>())
        if (l->text().startsWith(QLatin1String("Total alte deduceri")) || l->text().startsWith(QLatin1String("Impozit anual")))
          d.TotaluriFisa << l->text();
      // Sorted so that the result does not depend on the order of the labels in the window:
      // "Impozit anual" comes before "Total alte deduceri".
      d.TotaluriFisa.sort();
      w->ScrollBox1->ensureWidgetVisible(w->G2);
      Captura(w, QStringLiteral("ravenel-fisa"));
      // Ok checks the sheet first: a personal code mistyped keeps the editor
      // open with its message; the code typed right, Ok again.
      const int mesaje = sesiune->Intrebari.size();
      if (!d.CnpGresit.isEmpty()) Tasteaza(w->RzEdit1, d.CnpGresit);
      QTest::mouseClick(w->RzBitBtn1, Qt::LeftButton);
      d.RefuzuriOk = w->isVisible() ? 1 : 0;
      if (w->isVisible() && !d.CnpCorect.isEmpty()) {
        Tasteaza(w->RzEdit1, d.CnpCorect);
        QTest::mouseClick(w->RzBitBtn1, Qt::LeftButton);
      }
      d.MesajeEditor = sesiune->Intrebari.mid(mesaje);
      if (w->isVisible()) {
        ADD_FAILURE() << "the sheet editor refused Ok: " << d.MesajeEditor.join('\n').toStdString();
        // ADD_FAILURE does not stop the test, so the editor still has to be left here, or its
        // modal loop would hold up the walk.
        QTest::mouseClick(w->RzBitBtn2, Qt::LeftButton);
      }
      return true;
    }
    if (auto* w = qobject_cast<TKytVGridEditorForm*>(m)) {
      QTest::keyClicks(w->Num, d.SumaTastata.mid(1));
      QTest::keyClick(w->Num, Qt::Key_Return);
      return true;
    }
    if (auto* w = qobject_cast<TExtraInfo*>(m)) {
      Tasteaza(w->RzEdit1, QStringLiteral("Ionescu Maria"));
      Tasteaza(w->RzEdit2, QStringLiteral("Contabil sef"));
      Tasteaza(w->RzEdit3, QStringLiteral("0250 123456"));
      QTest::mouseClick(w->RzBitBtn1, Qt::LeftButton);
      return true;
    }
    if (auto* v = qobject_cast<foundation::TVizualizareRaport*>(m)) {
      // Set before the print click, which leads to the print dialog handled in the next branch.
      v->FisierPdf = pdfUrmator;
      QTest::mouseClick(v->ButonTiparire, Qt::LeftButton);
      QTest::mouseClick(v->ButonExit, Qt::LeftButton);
      return true;
    }
    if (auto* p = qobject_cast<foundation::TImprimareRaport*>(m)) {
      // The entry is picked by position, as the last row, and PdfAles confirms the choice.
      p->ListView1->setCurrentRow(p->ListView1->count() - 1);  // the PDF entry
      EXPECT_TRUE(p->PdfAles());
      QTest::mouseClick(p->ButonOK, Qt::LeftButton);
      return true;
    }
    // TCuFerestre closes a window answered with false and puts its title in Necunoscute.
    return false;
  });
  // The constructor only queues the first look, so the pointer is set before the clicks below let
  // the callback run.
  sesiune = &ferestre;

  // The employer, then the import from the consolidation database.
  QTest::mouseClick(main->RzBitBtn7, Qt::LeftButton);
  QTest::mouseClick(main->RzBitBtn6, Qt::LeftButton);
  // The list of sheets: one sheet changed through its editor.
  QTest::mouseClick(main->RzBitBtn1, Qt::LeftButton);
  // Read back from the document once the list is closed, to show what the editor stored. If no
  // sheet matches, these results keep their earlier values.
  if (TInfoFisa* f = FisaDupaNume(d.NumeEditat)) {
    d.AdresaDupaEditare = platform::FromAnsi(f->ADRESA.CaText());
    d.CnpDupaEditare = platform::FromAnsi(f->COD.CaText());
    d.AlteDeduceriDupaEditare = f->ALTDED[size_t(d.LunaEditata)].CaBaniScalati();
  }
  // Index 2 is February. The map is keyed by name, so of two sheets with the same name the later
  // one stays.
  for (TInfoFisa* f : DocumentFise()->Fise().Elemente())
    d.Februarie[platform::FromAnsi(f->DENUMIRE.CaText())] = {f->BRUT[2].CaInt64(), f->DEDU[2].CaInt64(),
                                                             f->VENIT[2].CaInt64(), f->IMPOZIT[2].CaInt64()};
  // "Rapoarte": every sheet by CNP, then the transmittal slip of every sheet.
  pdfUrmator = QStringLiteral("C:\\Temp\\fise fiscale.pdf");
  // Found by object name, which has to match the main window's action.
  main->findChild<QAction*>(QStringLiteral("DupaCNP3"))->trigger();
  d.PdfFise = pdfUrmator;
  pdfUrmator = QStringLiteral("C:\\Temp\\borderou.pdf");
  main->findChild<QAction*>(QStringLiteral("DupaCNP6"))->trigger();
  d.PdfBorderou = pdfUrmator;
  // The tax-office file, copied to the diskette.
  QTest::mouseClick(main->RzBitBtn4, Qt::LeftButton);

  // Copied before the exit click, so a question raised on closing is still answered but not
  // recorded.
  d.Intrebari = ferestre.Intrebari;
  d.Vazute = ferestre.Vazute;
  d.Necunoscute = ferestre.Necunoscute;
  QTest::mouseClick(main->RzBitBtn5, Qt::LeftButton);  // "Exit"
  main.reset();
}

}  // namespace acceptance
