/*
 * Prepares a printed document, writes it to a temporary report file, shows it in a preview dialog
 * and cleans up afterwards. Previzualizeaza gets the pages from Pregateste, which a derived
 * document supplies, and passes it the page total through NumarTotalDePagini. The TPaginaMm
 * helpers draw in millimetres, each converting through R before it reaches the painter.
 */
#include "taxsheets/KytGenericQRP.h"

#include <QTimer>
#include <cstdio>

#include "foundation/WinUtil.h"
#include "foundation/forms/ReportPreview.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"

namespace taxsheets {

TKytGenericQRP::TKytGenericQRP(QWidget* owner) : QWidget(owner) {
  setWindowFlag(Qt::Window);
  setObjectName(QStringLiteral("KytGenericQRP"));
}

TKytGenericQRP::~TKytGenericQRP() = default;

void TKytGenericQRP::Previzualizeaza() {
  const QString n = platform::FromAnsi(foundation::NumeFisierTemporarUnic("gr", "qrp"));
  // Its destructor runs on return and on an exception alike, so the files, the dialog and the
  // stored name go away on either path.
  struct Curatenie {
    TKytGenericQRP* self;
    QString n;
    ~Curatenie() {
      for (const QString& f : QStringList{n + QStringLiteral("2"), n})
        if (platform::FileExists(f)) platform::DeleteFile(f);
      delete self->previzualizare_;
      self->previzualizare_ = nullptr;
      self->fisier_.clear();
    }
  } curatenie{this, n};
  fisier_ = n;
  if (NecesitaNumarulDePagini()) {
    // Pages drawn in the first pass see -1 as their total; the second pass, made once the count is
    // known, is the one shown.
    NumarTotalDePagini = -1;
    {
      const platform::Report prima = Pregateste();
      prima.SaveToFile(n + QStringLiteral("2"));
      platform::DeleteFile(n + QStringLiteral("2"));
      NumarTotalDePagini = prima.PageCount();
    }
    Pregateste().SaveToFile(n);
  } else {
    NumarTotalDePagini = -1;
    Pregateste().SaveToFile(n);
  }
  previzualizare_ = new foundation::TVizualizareRaport(this);
  previzualizare_->NumeDocument = Denumire();
  if (platform::IsHeadless()) {
    std::fprintf(stderr, "WIN|%s\n", previzualizare_->windowTitle().toUtf8().constData());
    std::fflush(stderr);
    // Queued before the dialog is shown, so a headless run closes it once an event loop runs.
    QTimer::singleShot(0, previzualizare_, &QDialog::reject);
  }
  previzualizare_->AfiseazaFisier(n);
}

QRectF TPaginaMm::R(double x, double y, double w, double h) const {
  // 25.4 mm make an inch, so a box 25.4 wide becomes kDefaultResolution units wide.
  const double k = platform::Report::kDefaultResolution / 25.4;
  return QRectF(x * k, y * k, w * k, h * k);
}

void TPaginaMm::Text(double x, double y, double w, double h, const QString& text, double puncte, bool gros,
                     int aliniere) {
  if (text.isEmpty()) return;
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(puncte);
  f.setBold(gros);
  p_->setFont(f);
  p_->setPen(Qt::black);
  platform::DrawTextFitted(*p_, R(x, y, w, h), aliniere, text);
}

void TPaginaMm::Cutie(double x, double y, double w, double h, double grosime) {
  p_->setPen(QPen(Qt::black, R(0, 0, grosime, 0).width()));
  p_->setBrush(Qt::NoBrush);
  p_->drawRect(R(x, y, w, h));
}

void TPaginaMm::Linie(double x1, double y1, double x2, double y2, double grosime, Qt::PenStyle stil) {
  p_->setPen(QPen(Qt::black, R(0, 0, grosime, 0).width(), stil));
  p_->drawLine(R(x1, y1, 0, 0).topLeft(), R(x2, y2, 0, 0).topLeft());
}

void TPaginaMm::Umple(double x, double y, double w, double h, const QColor& c) { p_->fillRect(R(x, y, w, h), c); }

}  // namespace taxsheets

#include "moc_KytGenericQRP.cpp"
