// The guard of the text fields: a text typed or pasted into a field is taken
// only when every character of it can be stored in code page 1250 (the code
// page of every file the programs write) and when it is not longer than the
// field's files and documents hold. A refused change is undone where it was
// typed and a Romanian message says why, as the numeric fields refuse what
// is not a number. The Romanian letters with comma below (ș ț Ș Ț) pass:
// they are stored as their cedilla forms.
#pragma once

#include <QObject>
#include <QString>

class QApplication;
class QLineEdit;

namespace foundation {

// The distinct characters of a text that code page 1250 cannot hold, in the
// order they first occur (empty when the whole text can be stored).
QString CaractereFaraPaginaDeCod(const QString& text);

// Why characters the code page lacks (as `CaractereFaraPaginaDeCod` gives
// them) cannot be kept, and what to write instead; one or two sentences.
QString MotivulCaracterelorFaraPaginaDeCod(const QString& lipsa);

// Why a text is refused: its characters outside the code page, or its length
// over `lungimeMaxima` (0: no limit) for the field named `camp`. Empty when
// the text is taken.
QString MotivulRefuzuluiTextului(const QString& text, int lungimeMaxima, const QString& camp);

// Watches one line edit through its validator: a change by the user that
// brings a refused text is not taken (the text and caret stay as they were)
// and the reason is shown. Texts set by the program are not checked. A field
// that has a validator of its own keeps it. Owned by its edit.
class TGardaText : public QObject {
  Q_OBJECT
 public:
  // The guard of an edit, made the first time it is asked for.
  static TGardaText* Pentru(QLineEdit* edit);

  // The text the edit holds since its last change.
  const QString& TextAcceptat() const { return acceptat_; }
  int LungimeMaxima() const { return lungimeMaxima_; }
  QString Camp() const { return camp_; }
  void SetLimita(int lungimeMaxima, const QString& camp) {
    lungimeMaxima_ = lungimeMaxima;
    camp_ = camp;
  }

 private:
  explicit TGardaText(QLineEdit* edit);

  QString acceptat_;
  int lungimeMaxima_ = 0;
  QString camp_;
};

// A field whose text the files and documents hold to a length: longer texts
// are refused with a message naming the field and the limit.
void LimiteazaTextul(QLineEdit* edit, int lungimeMaxima, const QString& camp);

// Gives every line edit of the application a guard as it is first shown or
// focused (editable combos included). Idempotent.
void InstaleazaGardaTextelor(QApplication& app);

}  // namespace foundation
