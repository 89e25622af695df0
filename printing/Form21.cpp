/*
 * Shows a salary summary as a read-only grid in a dialog with a print button, or prints one
 * directly, depending on the format asked for. The cells are built elsewhere, loaded into the
 * grid, and read back from it when the button is pressed, so the printout follows what is on
 * screen. Loading comes before showing, and its failure flag decides whether the dialog opens.
 */
#include "printing/Form21.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstdio>

#include "platform/MessageSink.h"
#include "printing/CentralizatorSalarii.h"

namespace printing {

using platform::FromAnsi;

TForm21::TForm21(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form21"));
  setWindowTitle(QStringLiteral("Listare centralizator"));
  resize(760, 560);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* sus = new QHBoxLayout(Panel1);
  sus->setContentsMargins(6, 6, 6, 6);
  BitBtn1 = new QPushButton(QStringLiteral("TIPARESTE"), Panel1);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  sus->addWidget(BitBtn1);
  sus->addStretch(1);
  layout->addWidget(Panel1);

  Centralizator = new QTableWidget(this);
  Centralizator->setObjectName(QStringLiteral("Centralizator"));
  // Row 0 and column 0 are the grid's fixed row and column: drawn as headers
  // would be, but part of the grid's texts.
  Centralizator->horizontalHeader()->hide();
  Centralizator->verticalHeader()->hide();
  Centralizator->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Row height follows the grid's font, with 6 pixels to spare.
  Centralizator->verticalHeader()->setDefaultSectionSize(QFontMetrics(Centralizator->font()).height() + 6);
  layout->addWidget(Centralizator, 1);

  // An exception must not escape from a slot into Qt's event loop. A failed print shows its
  // message and leaves the dialog open for another try.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    try {
      Tipareste();
    } catch (const platform::Exception& e) {
      platform::ShowMessage(e.Message());
    }
  });
}

// The first row sets the number of columns, and every later row must have at least as many cells,
// since they are indexed unchecked. An empty table leaves the grid with no rows and no columns.
void TForm21::Umple(const std::vector<std::vector<AnsiString>>& celule) {
  const int rinduri = static_cast<int>(celule.size());
  const int coloane = rinduri > 0 ? static_cast<int>(celule[0].size()) : 0;
  Centralizator->clear();
  Centralizator->setRowCount(rinduri);
  Centralizator->setColumnCount(coloane);
  const QBrush fix = palette().button();
  const QFontMetrics fm(Centralizator->font());
  std::vector<int> latime(static_cast<size_t>(coloane), 0);
  for (int r = 0; r < rinduri; ++r) {
    for (int c = 0; c < coloane; ++c) {
      const QString text = FromAnsi(celule[static_cast<size_t>(r)][static_cast<size_t>(c)]);
      auto* item = new QTableWidgetItem(text);
      if (r == 0 || c == 0) {
        item->setBackground(fix);
      } else {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      // The grid takes ownership of the item; clear() above deleted those of the previous fill.
      Centralizator->setItem(r, c, item);
      // Each column ends up as wide as its widest text with two letters w of room on either side.
      latime[static_cast<size_t>(c)] = std::max(
          latime[static_cast<size_t>(c)], fm.horizontalAdvance(QStringLiteral("ww") + text + QStringLiteral("ww")));
    }
  }
  for (int c = 0; c < coloane; ++c) Centralizator->setColumnWidth(c, latime[static_cast<size_t>(c)]);
}

void TForm21::IncarcaCentralizatorul() {
  const TCentralizatorRestrans r = ConstruiesteCentralizatorRestrans();
  // The cells are loaded even after a failure; the caller has to look at Esuat before showing the
  // form.
  Esuat = r.Esuat;
  Umple(r.Celule);
}

std::vector<std::vector<AnsiString>> TForm21::Celule() const {
  std::vector<std::vector<AnsiString>> celule(static_cast<size_t>(Centralizator->rowCount()));
  for (int r = 0; r < Centralizator->rowCount(); ++r)
    for (int c = 0; c < Centralizator->columnCount(); ++c) {
      // A position without an item gives a null pointer and is read as an empty text, so the rows
      // keep equal lengths.
      const QTableWidgetItem* item = Centralizator->item(r, c);
      celule[static_cast<size_t>(r)].push_back(item ? platform::ToAnsi(item->text()) : AnsiString());
    }
  return celule;
}

int TForm21::ShowModal() {
  // Without a display nobody could close a modal dialog, so the title goes to stderr and the call
  // returns as if accepted.
  if (platform::IsHeadless()) {
    std::fprintf(stderr, "WIN|%s\n", windowTitle().toUtf8().constData());
    return QDialog::Accepted;
  }
  return exec();
}

void TForm21::Tipareste() {
  // Any number of statement columns: the rows go on over further pages.
  TiparesteCentralizatorRestrans(Celule());
}

// Format 0 opens the dialog and 1 prints without it; other values do nothing.
void CentralizatorSalarii(int32_t Format) {
  switch (Format) {
    case 0: {
      TForm21 f;
      f.IncarcaCentralizatorul();
      if (f.Esuat) {
        platform::ShowMessage(QStringLiteral("Nu pot genera centralizatorul ..."));
        return;
      }
      f.ShowModal();
      return;
    }
    case 1:
      TiparesteCentralizatorSalarii();
      return;
    default:
      return;
  }
}

}  // namespace printing

#include "moc_Form21.cpp"
