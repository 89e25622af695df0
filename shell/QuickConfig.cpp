/*
 * Shows the export's progress as two captioned lines in a small centred window. The value labels
 * start hidden, each appears when its setter is first called, and both setters redraw the window
 * at once.
 */
#include "shell/QuickConfig.h"

#include <QGridLayout>

#include "foundation/WindowPlacement.h"

namespace shell {

QString NumeLuna(int Luna) {
  static const char* const kNume[] = {"Ianuarie", "Februarie", "Martie",     "Aprilie",   "Mai",       "Iunie",
                                      "Iulie",    "August",    "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};
  // The range is tested before the table is read: 3 takes kNume[2], "Martie", while 0 and 13 give
  // an empty text.
  return Luna >= 1 && Luna <= 12 ? QString::fromLatin1(kNume[Luna - 1]) : QString();
}

TQuickConfig::TQuickConfig(QWidget* parent) : QWidget(parent, Qt::Dialog) {
  setObjectName(QStringLiteral("QuickConfig"));
  setWindowTitle(QStringLiteral("QuickConfig"));
  auto* g = new QGridLayout(this);
  auto* l1 = new QLabel(QStringLiteral("Preiau unitatea:"), this);
  l1->setObjectName(QStringLiteral("Label1"));
  auto* l2 = new QLabel(QStringLiteral("Preiau luna:"), this);
  l2->setObjectName(QStringLiteral("Label2"));
  unitate_ = new QLabel(this);
  unitate_->setObjectName(QStringLiteral("LabelUnitate"));
  luna_ = new QLabel(this);
  luna_->setObjectName(QStringLiteral("LabelLuna"));
  unitate_->setVisible(false);
  luna_->setVisible(false);
  g->addWidget(l1, 0, 0);
  g->addWidget(unitate_, 0, 1);
  g->addWidget(l2, 1, 0);
  g->addWidget(luna_, 1, 1);
  resize(420, 80);
  foundation::CentreazaFereastra(this, false);
}

void TQuickConfig::SetUnitatea(const QString& Nume) {
  unitate_->setText(Nume);
  unitate_->setVisible(true);
  // repaint() draws before it returns, so the new name shows even when the caller goes on working
  // without returning to the event loop.
  repaint();
}

void TQuickConfig::SetLuna(int Luna, int An) {
  luna_->setText(NumeLuna(Luna) + QStringLiteral(" / ") + QString::number(An));
  luna_->setVisible(true);
  repaint();
}

// Only the text goes; the label stays visible until SetLuna fills it again.
void TQuickConfig::GolesteLuna() { luna_->setText(QString()); }

}  // namespace shell

#include "moc_QuickConfig.cpp"
