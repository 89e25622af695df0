/*
 * Shows a small window of four drawn buttons. Three of them pass a class name to the shell's
 * opener, while the fourth creates the figures form itself, because a column must also be renamed
 * from the coefficient in force before editing. After a successful opening the menu calls GiveWay
 * on itself. A global pointer tracks the open menu from its constructor until it closes or is
 * destroyed, and closing brings the caller's window back.
 */
#include "shell/MeniuConfigurare.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

#include "calculation/ImageColection.h"
#include "data/LunaCurenta.h"
#include "foundation/WideTools.h"
#include "foundation/WindowGuards.h"
#include "foundation/WindowPlacement.h"
#include "platform/MessageSink.h"
#include "shell/ComenziAscunse.h"
#include "shell/Deschizatori.h"
#include "shell/FormConfigurareCifre.h"

namespace shell {

namespace {
// Not an owner: the constructor sets it, and a menu clears it only while it still points to that
// menu.
TMeniuConfigurare* g_meniu = nullptr;

// The buttons' pictures, drawn here: a briefcase for the positions, a coin
// with minus for the deductions, a coin with plus for the bonuses, a sheet of
// figures for the payroll figures.
enum class Imagine { Functii, Retineri, Sporuri, Cifre };

// Draws one picture on a transparent 48 by 48 pixmap, the same size the buttons use for their
// icons, so it needs no scaling there.
QIcon Deseneaza(Imagine ce) {
  QPixmap px(48, 48);
  px.fill(Qt::transparent);
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor contur(40, 40, 60);
  p.setPen(QPen(contur, 2));
  // Leaves the painter with a thick white pen. That is harmless to the other pictures, as each
  // call of Deseneaza has its own painter.
  auto moneda = [&](const QColor& culoare, bool plus) {
    p.setBrush(culoare);
    p.drawEllipse(QRectF(5, 5, 38, 38));
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 24), QPointF(33, 24));
    if (plus) p.drawLine(QPointF(24, 15), QPointF(24, 33));
  };
  switch (ce) {
    case Imagine::Functii:
      p.setBrush(QColor(140, 90, 40));
      p.drawRoundedRect(QRectF(4, 14, 40, 28), 4, 4);
      // Without a brush the handle stays an outline; the brown of the case would fill it
      // otherwise.
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(QRectF(17, 7, 14, 8), 2, 2);
      p.drawLine(QPointF(4, 26), QPointF(44, 26));
      p.setBrush(QColor(230, 200, 90));
      p.drawRect(QRectF(21, 23, 6, 6));
      break;
    case Imagine::Retineri:
      moneda(QColor(190, 40, 40), false);
      break;
    case Imagine::Sporuri:
      moneda(QColor(30, 140, 60), true);
      break;
    case Imagine::Cifre: {
      p.setBrush(Qt::white);
      p.drawRect(QRectF(8, 4, 32, 40));
      QFont f(QStringLiteral("Arial"));
      // The size is in pixels, not points, so that the figures keep to the drawn sheet whatever
      // the screen's resolution.
      f.setPixelSize(13);
      f.setBold(true);
      p.setFont(f);
      p.setPen(QColor(0, 0, 128));
      p.drawText(QRectF(8, 6, 32, 18), Qt::AlignCenter, QStringLiteral("123"));
      p.drawText(QRectF(8, 23, 32, 18), Qt::AlignCenter, QStringLiteral("%"));
      break;
    }
  }
  return QIcon(px);
}

QToolButton* Buton(QWidget* p, const char* nume, Imagine imagine, const QString& text) {
  auto* b = new QToolButton(p);
  b->setObjectName(QString::fromLatin1(nume));
  b->setIcon(Deseneaza(imagine));
  b->setIconSize(QSize(48, 48));
  b->setText(text);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setFixedSize(96, 84);
  b->setToolTip(text);
  return b;
}
}  // namespace

TMeniuConfigurare* MeniuConfigurare() { return g_meniu; }

QString NumeColoanaCas(int32_t CoeficientContributieCas) {
  return QStringLiteral("Contributie CAS (") +
         platform::FromAnsi(foundation::FormateazaValoarea(2, CoeficientContributieCas)) + QStringLiteral("%)");
}

// The dialog has no Qt parent. The caller's window is kept only in a QPointer, which turns null if
// that window is destroyed first.
TMeniuConfigurare::TMeniuConfigurare(QWidget* Meniu) : QDialog(nullptr), meniu_(Meniu) {
  setObjectName(QStringLiteral("TMeniuConfigurare"));
  setWindowTitle(QStringLiteral("Quendel"));
  // The menu deletes itself when it closes, so it must be created with new and not used after
  // closing.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* l = new QHBoxLayout(this);
  RzBitBtn1 = Buton(this, "RzBitBtn1", Imagine::Functii, QStringLiteral("Funcţii"));
  RzBitBtn2 = Buton(this, "RzBitBtn2", Imagine::Retineri, QStringLiteral("Reţineri"));
  RzBitBtn3 = Buton(this, "RzBitBtn3", Imagine::Sporuri, QStringLiteral("Sporuri"));
  RzBitBtn4 = Buton(this, "RzBitBtn4", Imagine::Cifre, QStringLiteral("Cifre"));
  for (QToolButton* b : {RzBitBtn1, RzBitBtn2, RzBitBtn3, RzBitBtn4}) l->addWidget(b);
  connect(RzBitBtn1, &QToolButton::clicked, this, [this] { Deschide(QStringLiteral("TFuncList")); });
  connect(RzBitBtn2, &QToolButton::clicked, this, [this] { Deschide(QStringLiteral("TListaRetineri")); });
  connect(RzBitBtn3, &QToolButton::clicked, this, [this] { Deschide(QStringLiteral("TListaRealaSporuri")); });
  connect(RzBitBtn4, &QToolButton::clicked, this, &TMeniuConfigurare::ActiveazaCifre);
  // Ties the window to the size the layout asks for, so the user cannot resize it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  foundation::CentreazaFereastra(this, false);
  g_meniu = this;
}

TMeniuConfigurare::~TMeniuConfigurare() {
  // The check protects a newer menu: deletion after a close is deferred, and another menu may have
  // taken the pointer by then.
  if (g_meniu == this) g_meniu = nullptr;
}

void TMeniuConfigurare::Deschide(const QString& Clasa) {
  try {
    // The namespace must be written out, since this method's own name hides the shell's function.
    // The menu gives way only when the opener reports success.
    if (shell::Deschide(Clasa, this)) foundation::GiveWay(this);
  } catch (const std::exception& e) {
    // Errors end here as a message, because an exception must not pass from a slot into Qt's event
    // loop.
    platform::ShowMessage(QString::fromUtf8(e.what()), QStringLiteral("Quendel"));
  }
}

void TMeniuConfigurare::ActiveazaCifre() {
  try {
    // One form at a time.
    if (TFormConfigurareCifre* f = FormConfigurareCifre()) {
      // An open form is only brought to the front; the column is not renamed and the menu does not
      // give way.
      f->raise();
      return;
    }
    // The name takes the coefficient as stored before the form changes it.
    const int32_t cas = calculation::ConfigurareCurenta().Inregistrare()->GetCoeficientContributieCas1();
    auto* f = new TFormConfigurareCifre(this);
    f->show();
    // Comes after the form is built and shown, so a constructor that raises leaves the column's
    // name alone and the menu in place.
    calculation::DateLunaCurenta().RedenumesteColoana(1410, platform::ToAnsi(NumeColoanaCas(cas)));
    foundation::GiveWay(this);
  } catch (const std::exception& e) {
    platform::ShowMessage(QString::fromUtf8(e.what()), QStringLiteral("Quendel"));
  }
}

void TMeniuConfigurare::showEvent(QShowEvent* e) {
  // Runs at each show, so a menu that was hidden is centred again when it returns.
  foundation::CentreazaFereastra(this, false);
  QDialog::showEvent(e);
}

void TMeniuConfigurare::closeEvent(QCloseEvent* e) {
  // Cleared already here, as the destructor runs later; from now on MeniuConfigurare() no longer
  // returns a closing menu.
  if (g_meniu == this) g_meniu = nullptr;
  if (meniu_) meniu_->show();
  QDialog::closeEvent(e);
}

// Must run before the menu is asked for by its class name. The opener keeps no pointer to the
// window it creates, which frees itself on closing.
void InregistreazaConfigurarea() {
  InregistreazaDeschizator(QStringLiteral("TMeniuConfigurare"), [](QWidget* Meniu) {
    auto* m = new TMeniuConfigurare(Meniu);
    m->show();
  });
  InregistreazaComenzileAscunse();
}

}  // namespace shell

#include "moc_MeniuConfigurare.cpp"
