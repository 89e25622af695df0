#include "foundation/forms/ReportPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <climits>

#include "foundation/WinUtil.h"
#include "foundation/controls/KYTEdit.h"
#include "foundation/controls/NicePopUpMain.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace foundation {

namespace {
bool adaosuriRavenel = false;
// A caption stored with '@' escapes for its Romanian letters.
QString Decodificat(const char* text) { return platform::FromAnsi(DecodificaDiacritice(text)); }
}  // namespace

void ActiveazaAdaosuriRavenel(bool activ) { adaosuriRavenel = activ; }
bool AdaosuriRavenel() { return adaosuriRavenel; }

// ---- ReportPreviewControl ----

class ReportPreviewControl::PageView : public QWidget {
 public:
  explicit PageView(ReportPreviewControl* owner) : QWidget(nullptr), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const platform::Report* report = owner_->report_;
    if (!report || owner_->pageNumber_ < 1) return;
    const QRect paper = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    p.fillRect(paper.translated(3, 3), QColor(64, 64, 64));
    p.fillRect(paper, Qt::white);
    // The page is drawn once per page and size into an image, so scrolling
    // does not replay the whole page.
    if (cachePage_ != owner_->pageNumber_ || cache_.deviceIndependentSize().toSize() != paper.size() ||
        cacheReport_ != report) {
      const qreal ratio = devicePixelRatioF();
      cache_ = QImage(paper.size() * ratio, QImage::Format_RGB32);
      cache_.setDevicePixelRatio(ratio);
      cache_.fill(Qt::white);
      QPainter ip(&cache_);
      ip.setRenderHint(QPainter::Antialiasing);
      ip.setRenderHint(QPainter::TextAntialiasing);
      report->DrawPage(owner_->pageNumber_ - 1, ip, QRectF(QPointF(0, 0), paper.size()));
      cachePage_ = owner_->pageNumber_;
      cacheReport_ = report;
    }
    p.drawImage(paper.topLeft(), cache_);
  }

 public:
  static constexpr int kMargin = 10;

 private:
  ReportPreviewControl* owner_;
  QImage cache_;
  int cachePage_ = 0;
  const platform::Report* cacheReport_ = nullptr;
};

ReportPreviewControl::ReportPreviewControl(QWidget* parent) : QScrollArea(parent), view_(new PageView(this)) {
  setWidget(view_);
  setAlignment(Qt::AlignCenter);
  setBackgroundRole(QPalette::Dark);
  setWidgetResizable(false);
}

void ReportPreviewControl::SetReport(const platform::Report* report) {
  report_ = report;
  pageNumber_ = report && report->PageCount() > 0 ? 1 : 0;
  UpdateImage();
}

void ReportPreviewControl::SetPageNumber(int number) {
  const int count = report_ ? report_->PageCount() : 0;
  pageNumber_ = count == 0 ? 0 : std::clamp(number, 1, count);
}

void ReportPreviewControl::SetZoom(int percent) {
  fit_ = Fit::None;
  zoom_ = std::clamp(percent, kZoomMinim, kZoomMaxim);
}

QSizeF ReportPreviewControl::PaperPixelsAt100() const {
  if (!report_) return QSizeF(0, 0);
  const QRectF page = report_->PageRect();
  const double dpiX = logicalDpiX(), dpiY = logicalDpiY();
  return QSizeF(page.width() / report_->Resolution() * dpiX, page.height() / report_->Resolution() * dpiY);
}

void ReportPreviewControl::ApplyFit() {
  const QSizeF paper = PaperPixelsAt100();
  if (fit_ == Fit::None || paper.isEmpty()) return;
  const QSize room = maximumViewportSize() - QSize(2 * PageView::kMargin, 2 * PageView::kMargin);
  double ratio = room.width() / paper.width();
  if (fit_ == Fit::Page) {
    ratio = std::min(ratio, room.height() / paper.height());
  } else if (paper.height() * ratio > room.height()) {
    // The vertical scroll bar takes part of the width.
    ratio = (room.width() - verticalScrollBar()->sizeHint().width()) / paper.width();
  }
  zoom_ = std::clamp(static_cast<int>(ratio * 100), kZoomMinim, kZoomMaxim);
}

void ReportPreviewControl::ZoomToFit() {
  fit_ = Fit::Page;
  ApplyFit();
}

void ReportPreviewControl::ZoomToWidth() {
  fit_ = Fit::Width;
  ApplyFit();
}

void ReportPreviewControl::UpdateImage() {
  ApplyFit();
  const QSizeF paper = PaperPixelsAt100() * (zoom_ / 100.0);
  view_->resize(static_cast<int>(paper.width()) + 2 * PageView::kMargin,
                static_cast<int>(paper.height()) + 2 * PageView::kMargin);
  view_->update();
}

void ReportPreviewControl::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  if (fit_ != Fit::None) UpdateImage();
}

// ---- pictures of the page buttons ----

namespace {

enum class Arrow { First, Previous, Next, Last };

QPixmap ArrowPicture(Arrow arrow) {
  QPixmap pixmap(18, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const bool left = arrow == Arrow::First || arrow == Arrow::Previous;
  QPainterPath path;
  if (left) {
    path.moveTo(13, 2);
    path.lineTo(5, 8);
    path.lineTo(13, 14);
  } else {
    path.moveTo(5, 2);
    path.lineTo(13, 8);
    path.lineTo(5, 14);
  }
  path.closeSubpath();
  p.fillPath(path, QColor(0, 0, 128));
  if (arrow == Arrow::First) p.fillRect(2, 2, 2, 12, QColor(0, 0, 128));
  if (arrow == Arrow::Last) p.fillRect(14, 2, 2, 12, QColor(0, 0, 128));
  return pixmap;
}

TNiceButton* MakeButton(QWidget* parent, const QString& caption, const QPixmap& picture = QPixmap()) {
  auto* b = new TNiceButton(parent);
  b->SetCaption(caption);
  if (!picture.isNull()) b->SetPicture(picture);
  const int textWidth = caption.isEmpty() ? 0 : b->fontMetrics().horizontalAdvance(caption) + 24;
  b->setFixedSize(std::max(caption.isEmpty() ? 32 : 75, textWidth), 28);
  return b;
}

}  // namespace

// ---- TVizualizareRaport ----

TVizualizareRaport::TVizualizareRaport(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Vizualizare raport"));
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* top = new QWidget(this);
  auto* topLayout = new QHBoxLayout(top);
  topLayout->setContentsMargins(4, 4, 4, 4);
  ButonTiparire = MakeButton(top, QStringLiteral("Tipareşte"));
  ButonPrimaPagina = MakeButton(top, QString(), ArrowPicture(Arrow::First));
  ButonPaginaAnterioara = MakeButton(top, QString(), ArrowPicture(Arrow::Previous));
  ButonPaginaUrmatoare = MakeButton(top, QString(), ArrowPicture(Arrow::Next));
  ButonUltimaPagina = MakeButton(top, QString(), ArrowPicture(Arrow::Last));
  ButonPotrivirePagina = MakeButton(top, QStringLiteral("Potrivire in pagina"));
  ButonPotrivireLatime = MakeButton(top, QStringLiteral("Potrivire la latimea paginii"));
  ButonMareste = MakeButton(top, QStringLiteral("Mareşte"));
  ButonMicsoreaza = MakeButton(top, QStringLiteral("Micşoreaza"));
  for (TNiceButton* b : {ButonTiparire, ButonPrimaPagina, ButonPaginaAnterioara, ButonPaginaUrmatoare,
                         ButonUltimaPagina, ButonPotrivirePagina, ButonPotrivireLatime, ButonMareste, ButonMicsoreaza})
    topLayout->addWidget(b);
  topLayout->addStretch(1);
  layout->addWidget(top);

  area_ = new QWidget(this);
  area_->setLayout(new QVBoxLayout);
  area_->layout()->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(area_, 1);

  auto* bottom = new QWidget(this);
  auto* bottomLayout = new QHBoxLayout(bottom);
  bottomLayout->setContentsMargins(4, 4, 4, 4);
  ButonDischeta = MakeButton(bottom, QStringLiteral("Copiaza pe discheta"));
  ButonExit = MakeButton(bottom, QStringLiteral("Exit"));
  bottomLayout->addWidget(ButonDischeta);
  bottomLayout->addStretch(1);
  bottomLayout->addWidget(ButonExit);
  layout->addWidget(bottom);
  ButonDischeta->hide();
  // Named as their members, for the tests that find them.
  const std::pair<TNiceButton*, const char*> nume[] = {{ButonTiparire, "ButonTiparire"},
                                                       {ButonPrimaPagina, "ButonPrimaPagina"},
                                                       {ButonPaginaAnterioara, "ButonPaginaAnterioara"},
                                                       {ButonPaginaUrmatoare, "ButonPaginaUrmatoare"},
                                                       {ButonUltimaPagina, "ButonUltimaPagina"},
                                                       {ButonPotrivirePagina, "ButonPotrivirePagina"},
                                                       {ButonPotrivireLatime, "ButonPotrivireLatime"},
                                                       {ButonMareste, "ButonMareste"},
                                                       {ButonMicsoreaza, "ButonMicsoreaza"},
                                                       {ButonDischeta, "ButonDischeta"},
                                                       {ButonExit, "ButonExit"}};
  for (const auto& [b, n] : nume) b->setObjectName(QLatin1String(n));

  if (AdaosuriRavenel()) {
    const std::pair<TNiceButton*, const char*> captii[] = {{ButonTiparire, "Tip@are@ste"},
                                                           {ButonPotrivirePagina, "Potrivire @in pagin@a"},
                                                           {ButonPotrivireLatime, "Potrivire la l@a@timea paginii"},
                                                           {ButonMareste, "M@are@ste"},
                                                           {ButonMicsoreaza, "Mic@soreaz@a"},
                                                           {ButonDischeta, "Copiaz@a pe dischet@a"}};
    for (const auto& [b, text] : captii) {
      const QString c = Decodificat(text);
      b->SetCaption(c);
      b->setFixedSize(std::max(75, b->fontMetrics().horizontalAdvance(c) + 24), 28);
    }
  }

  connect(ButonPrimaPagina, &TNiceButton::OnClick, this, [this] { Step([](auto& p) { p.SetPageNumber(1); }); });
  connect(ButonPaginaAnterioara, &TNiceButton::OnClick, this,
          [this] { Step([](auto& p) { p.SetPageNumber(p.PageNumber() - 1); }); });
  connect(ButonPaginaUrmatoare, &TNiceButton::OnClick, this,
          [this] { Step([](auto& p) { p.SetPageNumber(p.PageNumber() + 1); }); });
  connect(ButonUltimaPagina, &TNiceButton::OnClick, this,
          [this] { Step([](auto& p) { p.SetPageNumber(p.ReportShown() ? p.ReportShown()->PageCount() : 0); }); });
  connect(ButonPotrivirePagina, &TNiceButton::OnClick, this, [this] { Step([](auto& p) { p.ZoomToFit(); }); });
  connect(ButonPotrivireLatime, &TNiceButton::OnClick, this, [this] { Step([](auto& p) { p.ZoomToWidth(); }); });
  connect(ButonMareste, &TNiceButton::OnClick, this, [this] { Step([](auto& p) { p.SetZoom(p.Zoom() + 25); }); });
  connect(ButonMicsoreaza, &TNiceButton::OnClick, this, [this] { Step([](auto& p) { p.SetZoom(p.Zoom() - 25); }); });
  connect(ButonTiparire, &TNiceButton::OnClick, this, [this] { Tipareste(); });
  connect(ButonExit, &TNiceButton::OnClick, this, [this] { close(); });
}

TVizualizareRaport::~TVizualizareRaport() = default;

QString TVizualizareRaport::DocumentAratat() const {
  if (!NumeDocument.trimmed().isEmpty()) return NumeDocument;
  const QString titlu = windowTitle().trimmed();
  return titlu.isEmpty() || titlu == QLatin1String("Vizualizare raport") ? QStringLiteral("Raport") : titlu;
}

void TVizualizareRaport::Step(const std::function<void(ReportPreviewControl&)>& change) {
  if (!preview_) return;
  change(*preview_);
  preview_->UpdateImage();
}

void TVizualizareRaport::AfiseazaFisier(const QString& fileName) {
  struct Cleanup {
    TVizualizareRaport* self;
    ~Cleanup() {
      delete self->preview_;
      self->preview_ = nullptr;
      self->report_.reset();
    }
  } cleanup{this};
  preview_ = new ReportPreviewControl(area_);
  area_->layout()->addWidget(preview_);
  report_ = std::make_unique<platform::Report>(platform::Report::LoadFromFile(fileName));
  preview_->SetReport(report_.get());
  preview_->SetPageNumber(1);
  preview_->UpdateImage();
  setWindowState(windowState() | Qt::WindowMaximized);
  exec();
}

void TVizualizareRaport::Tipareste() {
  if (!preview_) return;
  TImprimareRaport& dialog = DialogImprimare();
  if (dialog.ShowModal() != QDialog::Accepted) return;
  TiparestePagini(dialog);
}

void TVizualizareRaport::TiparestePagini(const TImprimareRaport& dialog) {
  if (!preview_ || !report_) return;
  const int count = report_->PageCount();
  int first = 0, last = -1;
  if (dialog.IntregDocumentul->isChecked()) {
    first = 0;
    last = count - 1;
  } else if (dialog.PaginaCurenta->isChecked()) {
    first = last = preview_->PageNumber() - 1;
  } else if (dialog.IntervalulMentionat->isChecked()) {
    first = dialog.PrimaPagina() - 1;
    last = dialog.UltimaPagina() - 1;
  }
  const std::vector<int> pages = platform::SelectPages(count, first, last, dialog.Paritate());
  // No job for nothing to print; a report without any page says so (an
  // interval past the last page ends quietly).
  if (pages.empty()) {
    if (count == 0)
      platform::ShowMessage(QStringLiteral("Raportul nu are nici o pagina: nu este nimic de tiparit."),
                            QString::fromUtf8("Tipărire"));
    return;
  }

  platform::PrintTarget target;
  // A printer's queue shows the report job's usual title; a PDF file is
  // named after the document shown, so that one print does not take the
  // place of another.
  target.JobTitle = QStringLiteral("Raport Olvero");
  target.PaperSize = QPageSize(dialog.FormatA3() ? QPageSize::A3 : QPageSize::A4);
  if (dialog.PdfAles() || platform::InstalledPrinters().isEmpty()) {
    // A new file named after the document, made by the print itself.
    target.PdfFile = FisierPdf;
    target.PdfTitle = DocumentAratat();
  } else
    target.PrinterName = dialog.ImprimantaAleasa();
  try {
    // The job ends with the message naming the printer or the file.
    platform::PrintReport(*report_, pages, target);
  } catch (const platform::Exception& e) {
    platform::ShowMessage(e.Message());
  }
}

// ---- TImprimareRaport ----

TImprimareRaport::TImprimareRaport(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Imprimare raport"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(528, 360);

  ListView1 = new QListWidget(this);
  ListView1->setGeometry(8, 8, 512, 110);
  const QStringList printers = platform::InstalledPrinters();
  ListView1->addItems(printers);
  ListView1->addItem(IntrarePdf());
  const int current = printers.indexOf(platform::DefaultPrinter());
  ListView1->setCurrentRow(current >= 0 ? current : static_cast<int>(printers.size()));

  auto* range = new QGroupBox(QStringLiteral("Pagini"), this);
  range->setGeometry(8, 126, 240, 190);
  IntregDocumentul = new QRadioButton(QStringLiteral("Intreg documentul"), range);
  IntregDocumentul->setGeometry(10, 22, 220, 22);
  PaginaCurenta = new QRadioButton(QStringLiteral("Pagina curenta"), range);
  PaginaCurenta->setGeometry(10, 48, 220, 22);
  IntervalulMentionat = new QRadioButton(QStringLiteral("Intervalul mentionat mai jos"), range);
  IntervalulMentionat->setGeometry(10, 74, 220, 22);
  EticheteDeLa = new QLabel(QStringLiteral("De la pagina"), range);
  EticheteDeLa->setGeometry(28, 104, 100, 22);
  DeLaPagina = new TKYTEdit(range);
  DeLaPagina->setGeometry(130, 104, 80, 22);
  EticheteLa = new QLabel(QStringLiteral("la pagina"), range);
  EticheteLa->setGeometry(28, 134, 100, 22);
  LaPagina = new TKYTEdit(range);
  LaPagina->setGeometry(130, 134, 80, 22);
  for (TKYTEdit* e : {DeLaPagina, LaPagina}) {
    e->SetZecimale(0);
    e->setText(QStringLiteral("0"));
  }
  IntregDocumentul->setChecked(true);

  auto* filter = new QGroupBox(QStringLiteral("Filtru"), this);
  filter->setGeometry(256, 126, 264, 190);
  ToatePaginile = new QRadioButton(QStringLiteral("Toate paginile din interval"), filter);
  ToatePaginile->setGeometry(10, 22, 250, 22);
  PaginiImpare = new QRadioButton(QStringLiteral("Numai paginile cu numar IMPAR"), filter);
  PaginiImpare->setGeometry(10, 48, 250, 22);
  PaginiPare = new QRadioButton(QStringLiteral("Numai paginile cu numar PAR"), filter);
  PaginiPare->setGeometry(10, 74, 250, 22);
  ToatePaginile->setChecked(true);

  ButonOK = new QPushButton(QStringLiteral("OK"), this);
  ButonOK->setGeometry(340, 326, 85, 26);
  ButonOK->setDefault(true);
  ButonRenunt = new QPushButton(QStringLiteral("Renunţ"), this);
  ButonRenunt->setGeometry(435, 326, 85, 26);
  connect(ButonOK, &QPushButton::clicked, this, &TImprimareRaport::accept);
  connect(ButonRenunt, &QPushButton::clicked, this, &TImprimareRaport::reject);
  for (QRadioButton* r : {IntregDocumentul, PaginaCurenta, IntervalulMentionat})
    connect(r, &QRadioButton::clicked, this, &TImprimareRaport::RangeChanged);
  EtichetaA3 = new QLabel(QStringLiteral("Doriti sa tipariti in format extins A3?"), this);
  CheckBox1 = new QCheckBox(QStringLiteral("Tiparesc in format extins A3"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  EtichetaA3->hide();
  CheckBox1->hide();
  RangeChanged();
  if (AdaosuriRavenel()) AplicaAdaosurileRavenel();

  // Centred on the screen's work area.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect work = screen->availableGeometry();
    move(work.center() - rect().center());
  }
}

void TImprimareRaport::AplicaAdaosurileRavenel() {
  if (adaosuri_) return;
  adaosuri_ = true;
  setFixedSize(528, 440);
  EtichetaImprimanta = new QLabel(Decodificat("Selecta@ti imprimanta pe care dori@ti s@a lista@ti:"), this);
  EtichetaImprimanta->setGeometry(8, 4, 512, 18);
  // The printer list as a report with one column.
  auto* coloana = new QLabel(QStringLiteral(" Denumirea imprimantei"), this);
  coloana->setFrameShape(QFrame::Panel);
  coloana->setFrameShadow(QFrame::Raised);
  coloana->setGeometry(8, 24, 512, 20);
  ListView1->setGeometry(8, 44, 512, 76);
  EtichetaInterval = new QLabel(Decodificat("Selecta@ti por@tiunea din document pe care dori@ti s@a o lista@ti"), this);
  EtichetaParitate = new QLabel(Decodificat("Din sec@tiunea selectat@a, care pagini urmeaz@a s@a fie listate?"), this);
  for (QLabel* l : {EtichetaInterval, EtichetaParitate}) l->setWordWrap(true);
  EtichetaInterval->setGeometry(8, 124, 240, 34);
  EtichetaParitate->setGeometry(256, 124, 264, 34);
  IntregDocumentul->parentWidget()->setGeometry(8, 160, 240, 170);
  ToatePaginile->parentWidget()->setGeometry(256, 160, 264, 170);
  EtichetaA3->setGeometry(8, 338, 512, 18);
  CheckBox1->setGeometry(8, 358, 512, 22);
  EtichetaA3->show();
  CheckBox1->show();
  CheckBox1->setChecked(false);
  ButonOK->setGeometry(340, 404, 85, 26);
  ButonRenunt->setGeometry(435, 404, 85, 26);
  ButonRenunt->setText(Decodificat("Renun@t"));
}

bool TImprimareRaport::FormatA3() const { return adaosuri_ && CheckBox1->isChecked(); }

void TImprimareRaport::RangeChanged() {
  const bool interval = IntervalulMentionat->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{DeLaPagina, LaPagina, EticheteDeLa, EticheteLa})
    w->setEnabled(interval);
}

// Page numbers beyond any report are cut, so that arithmetic on them stays in range.
constexpr long long kPaginaMaxima = 1000000000;
int TImprimareRaport::PrimaPagina() const {
  return static_cast<int>(std::clamp<long long>(DeLaPagina->IntValue(), -kPaginaMaxima, kPaginaMaxima));
}
int TImprimareRaport::UltimaPagina() const {
  return static_cast<int>(std::clamp<long long>(LaPagina->IntValue(), -kPaginaMaxima, kPaginaMaxima));
}

bool TImprimareRaport::PdfAles() const {
  return ListView1->currentRow() == ListView1->count() - 1 && ListView1->currentItem() &&
         ListView1->currentItem()->text() == IntrarePdf();
}

QString TImprimareRaport::ImprimantaAleasa() const {
  if (PdfAles() || !ListView1->currentItem()) return QString();
  return ListView1->currentItem()->text();
}

platform::PageParity TImprimareRaport::Paritate() const {
  if (PaginiImpare->isChecked()) return platform::PageParity::Odd;
  if (PaginiPare->isChecked()) return platform::PageParity::Even;
  return platform::PageParity::All;
}

void TImprimareRaport::accept() {
  const QString caption = QStringLiteral("Eroare");
  if (IntervalulMentionat->isChecked()) {
    if (PrimaPagina() < 1) {
      platform::ShowMessage(QStringLiteral("Numarul pentru prima pagina nu poate fi mai mic de 1."), caption);
      return;
    }
    if (UltimaPagina() < PrimaPagina()) {
      platform::ShowMessage(
          QStringLiteral("Numarul ultimei pagini trebuie sa fie mai mare decat numarul primei pagini"), caption);
      return;
    }
  }
  if (!ListView1->currentItem() || !ListView1->currentItem()->isSelected()) {
    platform::ShowMessage(QStringLiteral("Nu ati selectat imprimanta pe care doriti sa listati"), caption);
    return;
  }
  QDialog::accept();
}

TImprimareRaport& DialogImprimare() {
  static QPointer<TImprimareRaport> dialog;
  if (!dialog) {
    dialog = new TImprimareRaport(nullptr);
    qAddPostRoutine([] { delete dialog.data(); });
  }
  if (AdaosuriRavenel()) dialog->AplicaAdaosurileRavenel();
  return *dialog;
}

}  // namespace foundation

#include "moc_ReportPreview.cpp"
