// The date field: a day, a month and a year typed as digits over a mask
// "zz.ll.aaaa", so that a whole date is typed over a selection as in any
// date field. A date that does not exist (31.02.2008) or is not whole is
// refused where it was typed, with a Romanian message, and the last date
// taken comes back; it is never moved to a neighbouring day. A field may
// keep its dates within an interval (a date outside is refused with the
// field's own reason) and offer a calendar that pops up under it.
#pragma once

#include <QDate>
#include <QLineEdit>
#include <optional>

class QAction;
class QCalendarWidget;

namespace foundation {

// The date of a text "zz.ll.aaaa" (blanks and '_' for missing digits), or
// nothing when it is not whole or does not exist. Years 1900 to 9999. The
// parts may also be parted by '/' ("zz/ll/aaaa").
std::optional<QDate> DataDinText(const QString& text);
// Why a text is not a date, naming the date left in its place (written in
// `format`); empty for a date.
QString MotivDataRefuzata(const QString& text, const QDate& ramasa,
                          const QString& format = QStringLiteral("dd.MM.yyyy"));

class TDataEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TDataEdit(QWidget* owner = nullptr);

  // The parts parted by '/' ("zz/ll/aaaa") instead of '.'.
  void SetCuBaraOblica();
  // Dates before `minim` or after `maxim` (either may be left null) are
  // refused, their message ending with `motiv` (why the field takes none).
  void SetInterval(const QDate& minim, const QDate& maxim, const QString& motiv);
  // Why the text would be refused, empty when it is a date the field takes.
  QString Motiv(const QString& text) const;
  // A button at the field's right pops a calendar up under it: a click on a
  // day (or Enter) takes that day as if typed; Escape, a click elsewhere or
  // the button again close it and leave the field and its window as they were.
  void SetCalendar(bool cuCalendar);
  void ArataCalendarul();
  QCalendarWidget* Calendar() const { return calendar_; }

  // The last date taken (typed and checked, or set by the program); setting
  // another one tells dateChanged, as a date box does.
  QDate date() const { return data_; }
  void setDate(const QDate& d);
  // Checks the typed text: a date is taken, anything else is refused with
  // its message and the last date comes back. True when the text is a date.
  bool Verifica();

 Q_SIGNALS:
  void dateChanged(const QDate& d);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QString Format() const;
  QDate data_;
  QDate minim_, maxim_;
  QString motivInterval_;
  QChar separator_ = QLatin1Char('.');
  QAction* butonCalendar_ = nullptr;
  QCalendarWidget* calendar_ = nullptr;
};

}  // namespace foundation
