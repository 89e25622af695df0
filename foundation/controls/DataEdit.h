// The date field: a day, a month and a year typed as digits over a mask
// "zz.ll.aaaa", so that a whole date is typed over a selection as in any
// date field. A date that does not exist (31.02.2008) or is not whole is
// refused where it was typed, with a Romanian message, and the last date
// taken comes back; it is never moved to a neighbouring day.
#pragma once

#include <QDate>
#include <QLineEdit>
#include <optional>

namespace foundation {

// The date of a text "zz.ll.aaaa" (blanks and '_' for missing digits), or
// nothing when it is not whole or does not exist. Years 1900 to 9999.
std::optional<QDate> DataDinText(const QString& text);
// Why a text is not a date, naming the date left in its place; empty for a date.
QString MotivDataRefuzata(const QString& text, const QDate& ramasa);

class TDataEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TDataEdit(QWidget* owner = nullptr);

  // The last date taken (typed and checked, or set by the program).
  QDate date() const { return data_; }
  void setDate(const QDate& d);
  // Checks the typed text: a date is taken, anything else is refused with
  // its message and the last date comes back. True when the text is a date.
  bool Verifica();

 Q_SIGNALS:
  void dateChanged(const QDate& d);

 protected:
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QDate data_;
};

}  // namespace foundation
