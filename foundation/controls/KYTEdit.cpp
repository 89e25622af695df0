/*
 * Lets the user type fixed-point numbers by putting a validator in front of a line edit, and draws
 * group marks over the painted text. A key or input-method event first clears `refuzat_`, then the
 * base class runs the validator, which stores a rejected text there, and `SpuneRefuzul` reports it
 * afterwards. The scale in `zecimale_` serves the validator and both conversions between text and
 * integer, so it has to be set before a value is written or read.
 */
#include "foundation/controls/KYTEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include "foundation/controls/EditRules.h"
#include "foundation/controls/NumarTastat.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace foundation {

// Every change that the user makes (typing, deleting, cutting, pasting,
// dropping) passes here before the edit takes it.
class FixedPointValidator : public QValidator {
 public:
  explicit FixedPointValidator(TKYTEdit* edit) : QValidator(edit), edit_(edit) {}

  // `input` is the whole text the change would produce, not just the typed character. The rule may
  // hand back a different text, which then replaces it; a rejected one is kept for the message.
  State validate(QString& input, int&) const override {
    const auto kept =
        AcceptFixedPointEdit(input, edit_->Zecimale(), [this](const QString& t) { return edit_->EsteNumarValid(t); });
    if (!kept) {
      edit_->refuzat_ = input;
      return Invalid;
    }
    input = *kept;
    return Acceptable;
  }

 private:
  TKYTEdit* edit_;
};

namespace {

// Qt's line edit keeps two pixels between its contents and the text.
constexpr int kLineEditMargin = 2;

}  // namespace

TKYTEdit::TKYTEdit(QWidget* owner) : QLineEdit(owner) {
  setValidator(new FixedPointValidator(this));
  MarcheazaCampNumeric(this, 0);
}

void TKYTEdit::SetZecimale(int value) {
  zecimale_ = value;
  MarcheazaCampNumeric(this, value == 0 ? 0 : DecimalsOfScale(value));
}

void TKYTEdit::SpuneRefuzul() {
  if (refuzat_ && hasFocus()) RefuzaTextulTastat(this, *refuzat_);
  refuzat_.reset();
}

void TKYTEdit::keyPressEvent(QKeyEvent* e) {
  // Drops a refusal left by a change made outside this handler, so that this key cannot report an
  // older text.
  refuzat_.reset();
  QLineEdit::keyPressEvent(e);
  SpuneRefuzul();
}

void TKYTEdit::inputMethodEvent(QInputMethodEvent* e) {
  refuzat_.reset();
  QLineEdit::inputMethodEvent(e);
  SpuneRefuzul();
}

bool TKYTEdit::EsteNumarValid(const QString& text) const { return IsValidFixedPointText(text); }

long long TKYTEdit::IntValue() const { return FixedPointFromText(text(), zecimale_); }

void TKYTEdit::SetIntValue(long long value) {
  try {
    setText(FixedPointToText(value, zecimale_));
  } catch (const platform::Exception& e) {
    platform::ShowMessage(QStringLiteral("%1 cu mesajul %2, TKYTEdit = %3")
                              .arg(QString::fromLatin1(e.ClassName()), e.Message(), objectName()));
  }
}

int TKYTEdit::TextLeft() const {
  QStyleOptionFrame opt;
  initStyleOption(&opt);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
  return r.x() + kLineEditMargin;
}

int TKYTEdit::TextTop() const {
  QStyleOptionFrame opt;
  initStyleOption(&opt);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
  // The added 1 rounds an odd spare height up: contents 20 high and a font of 15 give (20 - 15 +
  // 1) / 2 = 3.
  return r.y() + (r.height() - fontMetrics().height() + 1) / 2;
}

void TKYTEdit::paintEvent(QPaintEvent* e) {
  QLineEdit::paintEvent(e);
  const QFontMetrics fm = fontMetrics();
  marks_.clear();
  try {
    marks_ = FixedPointMarkPositions(text(), [&fm](QChar c) { return fm.horizontalAdvance(c); });
  } catch (const platform::Exception&) {
    // Two commas (a text a caller assigned): the text is no number, so no marks.
    marks_.clear();
  }
  const int left = TextLeft();
  for (int& x : marks_) x += left;
  // The marks are two pixels high and start on the font's last row, but no lower than `height() -
  // 4`: at height 24 they start at 20 at most, which leaves two rows free.
  marksTop_ = std::min(TextTop() + fm.height() - 1, height() - 4);
  if (marks_.empty()) return;
  QPainter p(this);
  for (int x : marks_) p.fillRect(QRect(x - 1, marksTop_, 2, 2), palette().color(QPalette::Text));
}

void TKYTEdit::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT OnClick();
}

}  // namespace foundation

#include "moc_KYTEdit.cpp"
