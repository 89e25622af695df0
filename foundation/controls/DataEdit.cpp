#include "foundation/controls/DataEdit.h"

#include <QKeyEvent>
#include <QRegularExpression>

#include "platform/MessageSink.h"

namespace foundation {

namespace {

const QString kFormat = QStringLiteral("dd.MM.yyyy");

struct TParti {
  int Zi = 0, Luna = 0, An = 0;
  bool Intregi = false;
};

TParti Parti(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$"));
  const auto m = re.match(QString(text).replace(QLatin1Char('_'), QLatin1Char(' ')).remove(QLatin1Char(' ')));
  TParti p;
  if (!m.hasMatch()) return p;
  p.Zi = m.captured(1).toInt();
  p.Luna = m.captured(2).toInt();
  p.An = m.captured(3).toInt();
  p.Intregi = true;
  return p;
}

}  // namespace

std::optional<QDate> DataDinText(const QString& text) {
  const TParti p = Parti(text);
  if (!p.Intregi || p.An < 1900 || !QDate::isValid(p.An, p.Luna, p.Zi)) return std::nullopt;
  return QDate(p.An, p.Luna, p.Zi);
}

QString MotivDataRefuzata(const QString& text, const QDate& ramasa) {
  if (DataDinText(text)) return {};
  const QString rest = ramasa.isValid() ? QStringLiteral(" A rămas data anterioară, %1.").arg(ramasa.toString(kFormat))
                                        : QStringLiteral(" Câmpul a rămas gol.");
  const TParti p = Parti(text);
  const QString t = text.trimmed();
  if (!p.Intregi)
    return QStringLiteral("Data \"%1\" nu este completă: scrieţi ziua, luna şi anul, de exemplu 01.02.2008.").arg(t) +
           rest;
  if (p.An < 1900) return QStringLiteral("Data %1 nu este primită: anul trebuie să fie cel puţin 1900.").arg(t) + rest;
  if (p.Luna < 1 || p.Luna > 12)
    return QStringLiteral("Data %1 nu există: luna trebuie să fie între 01 şi 12.").arg(t) + rest;
  return QStringLiteral("Data %1 nu există: luna %2 a anului %3 are %4 de zile.")
             .arg(t)
             .arg(p.Luna, 2, 10, QLatin1Char('0'))
             .arg(p.An)
             .arg(QDate(p.An, p.Luna, 1).daysInMonth()) +
         rest;
}

TDataEdit::TDataEdit(QWidget* owner) : QLineEdit(owner) {
  setInputMask(QStringLiteral("99.99.9999;_"));
  setProperty("GardaText", true);
}

void TDataEdit::setDate(const QDate& d) {
  data_ = d;
  setText(d.isValid() ? d.toString(kFormat) : QString());
  setModified(false);
}

bool TDataEdit::Verifica() {
  if (const auto d = DataDinText(text())) {
    if (*d != data_) {
      data_ = *d;
      Q_EMIT dateChanged(data_);
    }
    return true;
  }
  const QString motiv = MotivDataRefuzata(text(), data_);
  setDate(data_);
  platform::ShowMessage(motiv);
  return false;
}

void TDataEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // An empty field stays empty; a text other than the date taken is checked.
  static const QRegularExpression cifra(QStringLiteral("\\d"));
  if (!data_.isValid() && !text().contains(cifra)) return;
  if (text() != (data_.isValid() ? data_.toString(kFormat) : QString())) Verifica();
}

void TDataEdit::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) Verifica();
  QLineEdit::keyPressEvent(e);
}

}  // namespace foundation
