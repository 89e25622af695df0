// The filtered edit: a change that brings in a character outside the allowed
// set is undone. The set is described by Filtru ("0123456789,", "$>az$s0m").
#pragma once

#include <QLineEdit>

#include "foundation/controls/EditRules.h"

namespace foundation {

class TFullControlEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(QString Filtru READ Filtru WRITE SetFiltru)

 public:
  explicit TFullControlEdit(QWidget* owner = nullptr);

  QString Filtru() const { return filtru_; }
  // Adds the characters of a description to the allowed set; a faulty one
  // raises platform::Exception and changes nothing.
  void SetFiltru(const QString& description);
  const CharacterSet& MultimePermisa() const { return allowed_; }
  QString UltimulTextAcceptat() const { return lastAccepted_; }

 Q_SIGNALS:
  // The text changed and passed the filter.
  void OnChange();

 protected:
  // Checks every change of the text.
  virtual void Change();
  void showEvent(QShowEvent* e) override;
  // A character typed in a numeric field already as long as it may be is
  // said, naming the field, instead of being dropped without a word.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  CharacterSet allowed_;
  QString filtru_;
  QString lastAccepted_;
  bool windowMade_ = false;
};

}  // namespace foundation
