/*
 * Keeps two things in step: the text being typed and data_, the last date taken. Typed text
 * becomes data_ only through Verifica, which asks Motiv for a reason to refuse and either stores
 * the date or puts the old one back with a message. Enter, leaving the field and a day picked in
 * the calendar all lead there, while setDate stores a date from the program without checking it
 * against the interval. The calendar is built on first use and then kept.
 */
#include "foundation/controls/DataEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>

#include "platform/MessageSink.h"

namespace foundation {

namespace {

struct TParti {
  int Zi = 0, Luna = 0, An = 0;
  bool Intregi = false;
};

TParti Parti(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})[./](\\d{1,2})[./](\\d{4})\\s*$"));
  // Missing digits are dropped before matching, so "1_.02.2008" reads as 1.02.2008, while a year
  // with fewer than four digits does not match.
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
  // QDate::isValid knows leap years: 29.02.2008 passes, 29.02.2007 does not.
  if (!p.Intregi || p.An < 1900 || !QDate::isValid(p.An, p.Luna, p.Zi)) return std::nullopt;
  return QDate(p.An, p.Luna, p.Zi);
}

QString MotivDataRefuzata(const QString& text, const QDate& ramasa, const QString& format) {
  if (DataDinText(text)) return {};
  const QString rest = ramasa.isValid() ? QStringLiteral(" A rămas data anterioară, %1.").arg(ramasa.toString(format))
                                        : QStringLiteral(" Câmpul a rămas gol.");
  const TParti p = Parti(text);
  const QString t = text.trimmed();
  if (!p.Intregi)
    return QStringLiteral("Data \"%1\" nu este completă: scrieţi ziua, luna şi anul, de exemplu %2.")
               .arg(t, QDate(2008, 2, 1).toString(format)) +
           rest;
  // The tests run from coarse to fine and the first failure is the one reported, so 31.13.1899 is
  // refused for its year alone.
  if (p.An < 1900) return QStringLiteral("Data %1 nu este primită: anul trebuie să fie cel puţin 1900.").arg(t) + rest;
  if (p.Luna < 1 || p.Luna > 12)
    return QStringLiteral("Data %1 nu există: luna trebuie să fie între 01 şi 12.").arg(t) + rest;
  // Only the day can be wrong by now, and the month is valid, so daysInMonth has a real answer:
  // 31.02.2008 is told that month 02 has 29 days.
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

// Text is compared with data_ through this format, so its separator must match the one in the
// input mask.
QString TDataEdit::Format() const { return QStringLiteral("dd%1MM%1yyyy").arg(separator_); }

void TDataEdit::SetCuBaraOblica() {
  separator_ = QLatin1Char('/');
  setInputMask(QStringLiteral("99/99/9999;_"));
  // Rewrites the held date with the new separator. The date is unchanged, so no signal goes out,
  // but text typed and not yet checked is lost.
  setDate(data_);
}

// Applies to later checks; the date already held is not examined again here.
void TDataEdit::SetInterval(const QDate& minim, const QDate& maxim, const QString& motiv) {
  minim_ = minim;
  maxim_ = maxim;
  motivInterval_ = motiv;
  // Without a limit the calendar starts at 1900, the first year DataDinText accepts.
  if (calendar_)
    calendar_->setDateRange(minim_.isValid() ? minim_ : QDate(1900, 1, 1),
                            maxim_.isValid() ? maxim_ : QDate(9999, 12, 31));
}

QString TDataEdit::Motiv(const QString& text) const {
  const std::optional<QDate> d = DataDinText(text);
  if (!d) return MotivDataRefuzata(text, data_, Format());
  // Both limits are themselves allowed, and a null one is skipped: with a minimum of 01.01.2008,
  // that day passes and 31.12.2007 is refused.
  if ((minim_.isValid() && *d < minim_) || (maxim_.isValid() && *d > maxim_)) {
    const QString rest = data_.isValid() ? QStringLiteral(" A rămas data anterioară, %1.").arg(data_.toString(Format()))
                                         : QStringLiteral(" Câmpul a rămas gol.");
    return QStringLiteral("Data %1 nu este primită: %2.").arg(d->toString(Format()), motivInterval_) + rest;
  }
  return {};
}

// The text is rewritten even for an equal date, which discards unfinished typing; dateChanged goes
// out only for a different one, after the field and data_ agree.
void TDataEdit::setDate(const QDate& d) {
  const bool alta = d != data_;
  data_ = d;
  setText(d.isValid() ? d.toString(Format()) : QString());
  setModified(false);
  if (alta) Q_EMIT dateChanged(data_);
}

bool TDataEdit::Verifica() {
  const QString motiv = Motiv(text());
  if (motiv.isEmpty()) {
    // An empty reason means that DataDinText gave a date, so the dereference holds.
    const QDate d = *DataDinText(text());
    if (d != data_) {
      data_ = d;
      Q_EMIT dateChanged(data_);
    }
    return true;
  }
  // The old date goes back before the message: if the message takes the focus, focusOutEvent finds
  // nothing left to refuse.
  setDate(data_);
  platform::ShowMessage(motiv);
  return false;
}

void TDataEdit::SetCalendar(bool cuCalendar) {
  if (!cuCalendar) {
    // Deleting the action also takes its button off the field; the pointer is cleared so that a
    // later call can add a new one.
    delete butonCalendar_;
    butonCalendar_ = nullptr;
    return;
  }
  if (butonCalendar_) return;
  butonCalendar_ = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  butonCalendar_->setObjectName(QStringLiteral("ButonCalendar"));
  butonCalendar_->setToolTip(QStringLiteral("Alegeţi data din calendar"));
  connect(butonCalendar_, &QAction::triggered, this, [this] {
    if (calendar_ && calendar_->isVisible())
      calendar_->close();
    else
      ArataCalendarul();
  });
}

void TDataEdit::ArataCalendarul() {
  if (!isEnabled()) return;
  if (!calendar_) {
    // A pop-up of the field: it closes by itself at a click elsewhere, and
    // whatever ends it, the field's window stays as it was.
    calendar_ = new QCalendarWidget(this);
    calendar_->setWindowFlags(Qt::Popup);
    calendar_->setObjectName(QStringLiteral("Calendar"));
    calendar_->setLocale(QLocale(QLocale::Romanian, QLocale::Romania));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setGridVisible(true);
    // Limits set before the calendar existed reached only the fields; this passes them on to it.
    SetInterval(minim_, maxim_, motivInterval_);
    calendar_->installEventFilter(this);
    connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
      calendar_->close();
      setText(d.toString(Format()));
      Verifica();
      setFocus(Qt::PopupFocusReason);
    });
    // Enter on a day arrives here rather than through clicked, so both signals need the same
    // steps.
    connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& d) {
      calendar_->close();
      setText(d.toString(Format()));
      Verifica();
      setFocus(Qt::PopupFocusReason);
    });
  }
  // The text typed so far is checked first: a date refused is said once.
  if (text() != (data_.isValid() ? data_.toString(Format()) : QString()) && !Verifica()) return;
  const QDate d = data_.isValid() ? data_ : QDate::currentDate();
  calendar_->setSelectedDate(d);
  calendar_->setCurrentPage(d.year(), d.month());
  // The size must be settled first, as the placement below uses the calendar's height and width.
  calendar_->adjustSize();
  QPoint p = mapToGlobal(QPoint(0, height()));
  // Inside the screen the field lies on: above the field when there is no room below.
  if (const QScreen* s = screen()) {
    const QRect a = s->availableGeometry();
    // With the area's bottom at 1039, a field at 900, 24 high, and a calendar 200 high: 924 + 200
    // is too low, so it opens at 700.
    if (p.y() + calendar_->height() > a.bottom()) p.setY(mapToGlobal(QPoint(0, 0)).y() - calendar_->height());
    // The left edge wins if the calendar is wider than the area.
    p.setX(std::max(a.left(), std::min(p.x(), a.right() - calendar_->width())));
  }
  calendar_->move(p);
  calendar_->show();
  calendar_->setFocus(Qt::PopupFocusReason);
}

bool TDataEdit::eventFilter(QObject* o, QEvent* e) {
  if (o == calendar_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    // Escape ends the calendar alone, never the window under it.
    calendar_->close();
    setFocus(Qt::PopupFocusReason);
    return true;
  }
  return QLineEdit::eventFilter(o, e);
}

void TDataEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // The calendar taking the focus is no leaving of the field.
  if (e->reason() == Qt::PopupFocusReason) return;
  // An empty field stays empty; a text other than the date taken is checked.
  static const QRegularExpression cifra(QStringLiteral("\\d"));
  // Under the mask even an empty field's text holds its separators, so digits are looked for
  // instead of an empty string.
  if (!data_.isValid() && !text().contains(cifra)) return;
  if (text() != (data_.isValid() ? data_.toString(Format()) : QString())) Verifica();
}

void TDataEdit::keyPressEvent(QKeyEvent* e) {
  // The check comes before the base class handles the key, so a slot on returnPressed finds the
  // date already settled.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) Verifica();
  // Alt+Down opens the calendar, as in a date box.
  if (butonCalendar_ && e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)) {
    ArataCalendarul();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

}  // namespace foundation

#include "moc_DataEdit.cpp"
