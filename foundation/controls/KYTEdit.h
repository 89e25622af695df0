// The fixed-point numeric edit: its text is digits with one leading minus and
// one ',' separator; its value is a 64-bit integer scaled by Zecimale. Small
// marks under the text separate groups of three digits. A character the
// number's rule refuses is refused with a message naming the field; the
// window that reads the value reads the text whole (NumarTastat.h).
#pragma once

#include <QLineEdit>
#include <optional>
#include <vector>

namespace foundation {

class TKYTEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(qlonglong IntValue READ IntValue WRITE SetIntValue)
  Q_PROPERTY(int Zecimale READ Zecimale WRITE SetZecimale)

 public:
  explicit TKYTEdit(QWidget* owner = nullptr);

  // The text as a scaled value; 0 for a text that is not a number.
  long long IntValue() const;
  // Replaces the text; a conversion fault is shown and leaves the text as it was.
  void SetIntValue(long long value);
  int Zecimale() const { return zecimale_; }
  // Only stores the scale: a form that changes it writes IntValue again.
  void SetZecimale(int value);

  // Whether a text may stand in the edit.
  virtual bool EsteNumarValid(const QString& text) const;

  // Where the group marks were last drawn (client x), and their vertical position.
  const std::vector<int>& PozitiiSemne() const { return marks_; }
  int SusSemne() const { return marksTop_; }

 Q_SIGNALS:
  void OnClick();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  // A keystroke or a paste the edit refuses is said, naming the field.
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;

 private:
  friend class FixedPointValidator;
  void SpuneRefuzul();
  std::optional<QString> refuzat_;  // the text the last change would have made
  int TextLeft() const;
  int TextTop() const;

  int zecimale_ = 0;
  std::vector<int> marks_;
  int marksTop_ = 0;
};

}  // namespace foundation
