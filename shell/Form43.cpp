/*
 * Shows the progress of a backup by registering its own step function with the rotation for as
 * long as the window lives; each call moves the gauge by one.
 */
#include "shell/Form43.h"

#include <QVBoxLayout>

#include "foundation/WindowPlacement.h"
#include "platform/SystemFacts.h"
#include "shell/CopiiSiguranta.h"

namespace shell {

TForm43::TForm43(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::Dialog) {
  setObjectName(QStringLiteral("Form43"));
  label_ = new QLabel(QStringLiteral("Va rog asteptati putin. In acest moment programul face o copie de siguranta..."),
                      this);
  label_->setObjectName(QStringLiteral("Label1"));
  gauge_ = new QProgressBar(this);
  gauge_->setObjectName(QStringLiteral("Gauge1"));
  gauge_->setMinimum(0);
  // The jmpdb step and the six safe copies only run with room on drive C.
  gauge_->setMaximum(platform::FreeDiskSpace(QStringLiteral("C:\\")) > 209715200LL ? 54 : 48);
  gauge_->setValue(0);
  auto* l = new QVBoxLayout(this);
  l->addWidget(label_);
  l->addWidget(gauge_);
  resize(520, 90);
  foundation::CentreazaFereastra(this, false);
  SetPasProgresBackup([this] { Pas(); });
}

// The registered function holds this window's pointer, so it must be cleared before the window is
// gone.
TForm43::~TForm43() { SetPasProgresBackup({}); }

void TForm43::Pas() {
  // The step is held at the maximum: at 48 of 48 a further step leaves 48.
  if (gauge_->value() <= gauge_->maximum()) gauge_->setValue(std::min(gauge_->value() + 1, gauge_->maximum()));
  gauge_->repaint();
}

}  // namespace shell

#include "moc_Form43.cpp"
