#include "shell/MeniuConfigurare.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

#include "calculation/ImageColection.h"
#include "data/LunaCurenta.h"
#include "foundation/WideTools.h"
#include "foundation/WindowPlacement.h"
#include "platform/MessageSink.h"
#include "shell/ComenziAscunse.h"
#include "shell/Deschizatori.h"
#include "shell/FormConfigurareCifre.h"

namespace shell {

namespace {
TMeniuConfigurare* g_meniu = nullptr;

QToolButton* Buton(QWidget* p, const char* nume, QStyle::StandardPixmap icon, const QString& sfat) {
  auto* b = new QToolButton(p);
  b->setObjectName(QString::fromLatin1(nume));
  b->setIcon(p->style()->standardIcon(icon));
  b->setIconSize(QSize(48, 48));
  b->setFixedSize(72, 72);
  b->setToolTip(sfat);
  return b;
}
}  // namespace

TMeniuConfigurare* MeniuConfigurare() { return g_meniu; }

QString NumeColoanaCas(int32_t CoeficientContributieCas) {
  return QStringLiteral("Contributie CAS (") +
         platform::FromAnsi(foundation::FormateazaValoarea(2, CoeficientContributieCas)) + QStringLiteral("%)");
}

TMeniuConfigurare::TMeniuConfigurare(QWidget* Meniu) : QDialog(nullptr), meniu_(Meniu) {
  setObjectName(QStringLiteral("TMeniuConfigurare"));
  setWindowTitle(QStringLiteral("Quendel"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* l = new QHBoxLayout(this);
  RzBitBtn1 = Buton(this, "RzBitBtn1", QStyle::SP_FileDialogDetailedView, QStringLiteral("Functii"));
  RzBitBtn2 = Buton(this, "RzBitBtn2", QStyle::SP_DialogDiscardButton, QStringLiteral("Retineri"));
  RzBitBtn3 = Buton(this, "RzBitBtn3", QStyle::SP_DialogApplyButton, QStringLiteral("Sporuri"));
  RzBitBtn4 = Buton(this, "RzBitBtn4", QStyle::SP_FileDialogInfoView, QStringLiteral("Cifre"));
  for (QToolButton* b : {RzBitBtn1, RzBitBtn2, RzBitBtn3, RzBitBtn4}) l->addWidget(b);
  connect(RzBitBtn1, &QToolButton::clicked, this, [this] { Deschide(QStringLiteral("TFuncList")); });
  connect(RzBitBtn2, &QToolButton::clicked, this, [this] { Deschide(QStringLiteral("TListaRetineri")); });
  connect(RzBitBtn3, &QToolButton::clicked, this, [this] { Deschide(QStringLiteral("TListaRealaSporuri")); });
  connect(RzBitBtn4, &QToolButton::clicked, this, &TMeniuConfigurare::ActiveazaCifre);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  foundation::CentreazaFereastra(this, false);
  g_meniu = this;
}

TMeniuConfigurare::~TMeniuConfigurare() {
  if (g_meniu == this) g_meniu = nullptr;
}

void TMeniuConfigurare::Deschide(const QString& Clasa) {
  try {
    if (shell::Deschide(Clasa, this)) hide();
  } catch (const std::exception& e) {
    platform::ShowMessage(QString::fromUtf8(e.what()), QStringLiteral("Quendel"));
  }
}

void TMeniuConfigurare::ActiveazaCifre() {
  try {
    // One form at a time.
    if (TFormConfigurareCifre* f = FormConfigurareCifre()) {
      f->raise();
      return;
    }
    // The name takes the coefficient as stored before the form changes it.
    const int32_t cas = calculation::ConfigurareCurenta().Inregistrare()->GetCoeficientContributieCas1();
    auto* f = new TFormConfigurareCifre(this);
    f->show();
    calculation::DateLunaCurenta().RedenumesteColoana(1410, platform::ToAnsi(NumeColoanaCas(cas)));
    hide();
  } catch (const std::exception& e) {
    platform::ShowMessage(QString::fromUtf8(e.what()), QStringLiteral("Quendel"));
  }
}

void TMeniuConfigurare::showEvent(QShowEvent* e) {
  foundation::CentreazaFereastra(this, false);
  QDialog::showEvent(e);
}

void TMeniuConfigurare::closeEvent(QCloseEvent* e) {
  if (g_meniu == this) g_meniu = nullptr;
  if (meniu_) meniu_->show();
  QDialog::closeEvent(e);
}

void InregistreazaConfigurarea() {
  InregistreazaDeschizator(QStringLiteral("TMeniuConfigurare"), [](QWidget* Meniu) {
    auto* m = new TMeniuConfigurare(Meniu);
    m->show();
  });
  InregistreazaComenzileAscunse();
}

}  // namespace shell
