/*
 * Lets the user pick one of several institutions from a column of buttons, with a cancel button
 * beneath them. Each button closes the dialog with its own result code, which Executa returns: the
 * institution's index plus 2, or kRenunt. In headless mode no window is run; the choice comes from
 * an environment variable and is turned into the same codes.
 */
#include "shell/SelectieScoala.h"

#include <QPainter>
#include <cstdio>

#include "foundation/CEVersionInfo.h"
#include "foundation/WinUtil.h"
#include "foundation/WindowPlacement.h"
#include "platform/MessageSink.h"

namespace shell {

// Draws the 16 by 16 icon in code: index 1 gives the house, any other index a red cross.
QPixmap TListaDeImagini::Imagine(int Index) {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  if (Index == 1) {
    // A school house.
    g.setBrush(QColor(200, 40, 40));
    g.setPen(Qt::NoPen);
    g.drawPolygon(QPolygon({QPoint(1, 7), QPoint(8, 1), QPoint(15, 7)}));
    g.setBrush(QColor(240, 220, 160));
    g.drawRect(3, 7, 10, 8);
    g.setBrush(QColor(0, 0, 128));
    g.drawRect(7, 10, 3, 5);
  } else {
    g.setPen(QPen(QColor(200, 0, 0), 3));
    g.drawLine(3, 3, 13, 13);
    g.drawLine(13, 3, 3, 13);
  }
  return p;
}

// Naming only the title hint leaves the title bar without a close button. Nume sets both the order
// of the buttons and the codes they return.
TSelectieScoala::TSelectieScoala(const std::vector<platform::AnsiString>& Nume, QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("SelectieScoala"));
  // A town hall or a school: the list holds institutions of either kind.
  setWindowTitle(QStringLiteral("Selectaţi unitatea:"));
  QFont f(QStringLiteral("Arial"));
  f.setBold(true);
  setFont(f);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
  pal.setColor(QPalette::ButtonText, QColor(0, 0, 128));
  setPalette(pal);

  Label1 = new QLabel(platform::FromAnsi(foundation::DecodificaDiacritice("Selecta@ti unitatea")), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont mare = f;
  mare.setPointSize(12);
  Label1->setFont(mare);
  Label1->move(100, 16);
  Label1->adjustSize();
  Versiune = new QLabel(QStringLiteral("Quendel varianta ") + platform::FromAnsi(foundation::VersiuneProgram()), this);
  Versiune->setObjectName(QStringLiteral("Versiune"));
  Versiune->adjustSize();

  const int n = static_cast<int>(Nume.size());
  for (int i = 0; i < n; ++i) {
    auto* b = new QPushButton(TListaDeImagini::Imagine(1), platform::FromAnsi(Nume[static_cast<size_t>(i)]), this);
    b->setObjectName(QStringLiteral("Unitate%1").arg(i));
    // Buttons are 23 high and placed every 24 pixels, so one pixel parts them: the first starts at
    // 50, the third at 98.
    b->setGeometry(100, 50 + 24 * i, 485, 23);
    // A name longer than the button keeps its beginning and ends in "...";
    // the whole name shows as the button's tip.
    const QString nume = b->text();
    // The room for the text is the width less the icon and 24 pixels of margin: with a 16-pixel
    // icon, 485 - 16 - 24 = 445.
    const int loc = b->width() - b->iconSize().width() - 24;
    if (b->fontMetrics().horizontalAdvance(nume) > loc) {
      b->setText(b->fontMetrics().elidedText(nume, Qt::ElideRight, loc));
      b->setToolTip(nume);
    }
    // Codes start at 2 because QDialog itself uses 0 for Rejected and 1 for Accepted; the first
    // institution returns 2.
    const int tag = i + 2;
    connect(b, &QPushButton::clicked, this, [this, tag] { done(tag); });
    Butoane.push_back(b);
  }
  auto* r = new QPushButton(TListaDeImagini::Imagine(2), QStringLiteral("RENUNŢ"), this);
  r->setObjectName(QStringLiteral("Renunt"));
  // The 27 per institution exceeds the buttons' step of 24, so the gap above grows with the list:
  // for three institutions the last button ends at 121 and this one starts at 156.
  r->setGeometry(100, 75 + 27 * n, 485, 25);
  connect(r, &QPushButton::clicked, this, [this] { done(kRenunt); });
  Butoane.push_back(r);

  // The designed width, widened by 200.
  const int latime = 490 + 200;
  resize(latime, r->y() + 2 * r->height() + 12);
  // Placed from the bottom right corner, so it must follow both the resize and the label's
  // adjustSize.
  Versiune->move(latime - 24 - Versiune->width(), height() - 8 - Versiune->height());
  foundation::CentreazaFereastra(this, false);
}

int TSelectieScoala::Executa() {
  if (platform::IsHeadless()) {
    std::fprintf(stderr, "WIN|%s\n", windowTitle().toUtf8().constData());
    std::fflush(stderr);
    // The cancel button is the last in Butoane and is not counted as an institution.
    const int n = static_cast<int>(Butoane.size()) - 1;
    int alegere = 1;
    if (qEnvironmentVariableIsSet("QUENDEL_INSTITUTION")) alegere = qEnvironmentVariableIntValue("QUENDEL_INSTITUTION");
    // The variable counts from 1 and defaults to the first institution, so 1 returns 2, like a
    // click on the first button. A text that is not a number reads as 0 and cancels, as does a
    // number past the list.
    if (alegere <= 0 || alegere > n) return kRenunt;
    return alegere + 1;
  }
  return exec();
}

}  // namespace shell

#include "moc_SelectieScoala.cpp"
