// The one reader of the numbers the user types, in every window of both
// programs: a text is read whole or refused, never in part ("12oo" is not 12).
// A refusal names the field and what was typed, in Romanian. The numeric
// controls (TKytNumEdit, TKYTEdit, a TFullControlEdit that admits only the
// characters of a number) mark themselves as numeric fields, so that a walk
// over a window finds every one of them, and each refuses a character it
// cannot read with that message instead of dropping it without a word.
#pragma once

#include <QString>
#include <QValidator>
#include <cstdint>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;

namespace foundation {

// How a typed text reads.
enum class TFelNumarTastat {
  Gol,        // nothing but blanks
  Numar,      // a whole number of the field's kind
  Necitibil,  // a character that is no part of such a number
  PreaMare,   // digits only, but past what 64 bits hold
};

struct TNumarTastat {
  TFelNumarTastat Fel = TFelNumarTastat::Gol;
  int64_t Valoare = 0;  // in the field's unit: 12,5 with two decimals is 1250
  // The first character that could not be read (Necitibil), counted from 0
  // in the trimmed text; -1 otherwise.
  int Pozitie = -1;
};

// Reads a text as a number with at most `zecimale` digits after one ','
// separator and one leading '-'. Blanks around it are ignored; nothing else is.
TNumarTastat CitesteNumarTastat(const QString& text, int zecimale);

// The value, when the text is a number of the field's kind that fits.
std::optional<int64_t> ValoareTastata(const QString& text, int zecimale);

// Why a text cannot be read in the field named `camp`: names the field, the
// text and what such a field takes. Empty when the text reads (or is empty).
QString MotivNumarNecitit(const QString& camp, const QString& text, int zecimale);

// Why a value typed in the field lies outside [minim, maxim] (shown with the
// field's decimals); empty when inside.
QString MotivNumarInAfaraDomeniului(const QString& camp, const QString& text, int64_t valoare, int64_t minim,
                                    int64_t maxim, int zecimale);

// ---- numeric fields of the windows

// Marks a control as a numeric field with its decimals (made by the numeric
// controls themselves; a window calls it for a plain edit that takes numbers).
void MarcheazaCampNumeric(QWidget* control, int zecimale);
bool EsteCampNumeric(const QWidget* control);
int ZecimaleCampNumeric(const QWidget* control);

// The name a field is called by in messages: the one a window declared
// (DenumesteCampul), else the control's accessible name, else the text of the
// label that stands for it (its buddy, or the label before it in its grid or
// form row). Empty when none says it.
void DenumesteCampul(QWidget* control, const QString& nume);
QString NumeleCampului(const QWidget* control);

// The range a window declared for a field, in the field's unit (the month's
// limits where the field is days or hours are checked by the window on top).
void DeclaraDomeniulCampului(QWidget* control, int64_t minim, int64_t maxim);
bool AreDomeniuDeclarat(const QWidget* control);
int64_t MinimulCampului(const QWidget* control);
int64_t MaximulCampului(const QWidget* control);

// Every control of the window marked as a numeric field, in creation order.
std::vector<QWidget*> CampuriNumerice(const QWidget* fereastra);

// Shows a refusal of what was typed in the field: at once in a headless run,
// else once the event being handled has finished, the focus going back to
// the field. The field takes back the text it held when entered once it is
// left (RestabilesteTextulRefuzat).
void ArataRefuzulCampului(QWidget* control, const QString& motiv);

// A numeric control calls this with the text a keystroke or a paste would
// have made and that its rules refused: says why, naming the field, and marks
// the field's text as refused until UitaRefuzul, so that a window that takes
// the whole text at once (a cell's editor) keeps the previous value instead
// of what was left of the text.
void RefuzaTextulTastat(QWidget* control, const QString& candidat);
bool TextRefuzatInCamp(const QWidget* control);
void UitaRefuzul(QWidget* control);
// After a refused key, the text the field held when the user entered it is
// put back (done by every numeric field itself when it is left or Enter is
// pressed in it; a window that checks the field before that calls it first).
// True when there was such a refusal to undo.
bool RestabilesteTextulRefuzat(QWidget* control);
// Whether a refused key left the field's text to be put back.
bool AreTextRefuzatDeRestabilit(const QWidget* control);

// The validator of a plain line edit that takes numbers: it marks the edit as
// a numeric field, admits what CitesteNumarTastat reads (a '.' taken as the
// ',' separator) and the beginnings of a number ("", "-", ",", "-,"), and
// refuses anything else while the user types, saying why (RefuzaTextulTastat)
// instead of dropping the character without a word.
class TValidatorNumeric : public QValidator {
 public:
  TValidatorNumeric(QLineEdit* edit, int zecimale, bool negativPermis = true);
  State validate(QString& input, int& pos) const override;

 protected:
  // A character typed when the edit is already as long as it may be is said
  // too, instead of being cut by the edit without a word.
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QLineEdit* edit_;
  int zecimale_;
  bool negativ_;
  bool tastare_ = false;  // a key press or a composed text is being handled
};

}  // namespace foundation
