// The class library's masked edit over a line edit: the mask's places take
// only what they accept, typing overwrites, literals stay where they stand.
// Without a mask it is a plain line edit. A mask of digits only makes a
// numeric field (foundation::MarcheazaCampNumeric): a character its places
// refuse, or a digit past its last place, is said naming the field instead of
// being dropped without a word.
#pragma once

#include <QLineEdit>

#include "platform/MaskEdit.h"

namespace foundation {

class TMaskEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QString EditMask READ EditMask WRITE SetEditMask)

 public:
  explicit TMaskEdit(QWidget* owner = nullptr);

  QString EditMask() const { return mask_.Mask(); }
  // Gives the edit a mask; the current text is shown through it.
  void SetEditMask(const QString& mask);
  const platform::EditMask& Masca() const { return mask_; }

  // The text as the mask saves it; writing it applies the mask.
  QString Text() const;
  void SetText(const QString& text);
  // What the edit shows, literals and blanks included.
  QString EditText() const { return text(); }
  // Only the typed places.
  QString ValoareFaraLiterali() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  // The menu's paste and cut go through the mask too; undo is not offered.
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  platform::EditMask::State Stare() const;
  void Aplica(const platform::EditMask::State& s);
  void Lipeste(const QString& text);
  // Typed or pasted characters through the mask.
  void Tasteaza(const QString& caractere);
  void SpuneRefuzul(const QString& refuzat);
  QChar EditTextFor(int place) const;

  platform::EditMask mask_;
};

}  // namespace foundation
