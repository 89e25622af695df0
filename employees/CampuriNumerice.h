// The numeric fields of the employee windows: each has the range of the field
// its value is stored in ("lista angajati.bin", "salar.bin"), and a value
// typed past that range, or a text that is no number, is refused where it was
// typed with a Romanian message naming the field and its range; the field
// keeps its previous value. Nothing is cut to 32 bits on the way to the file.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace employees {

// The range a field takes, in the unit it is stored in: whole numbers, hours
// kept in hundredths (Zecimale 2), percents in ten-thousandths (Zecimale 4).
// A field with decimals is typed with a comma.
struct TDomeniuNumeric {
  QString Camp;  // as the window names it
  int64_t Minim = 0;
  int64_t Maxim = INT32_MAX;
  int Zecimale = 0;
  bool GolPermis = true;  // an empty field stands for the window's default
  // The stored field it was made from (DomeniuCampului), by record class and
  // field name; empty for a range of the window's own.
  std::string Clasa, CampDeclarat;
  // The employee whose month a field of days or hours keeps to (a field
  // whose declared range carries the month's rule): set by the window that
  // shows it (CuLunaAngajatului).
  std::function<std::string()> Angajat;
  // Why the maximum is what it is, when a rule narrowed it below the stored
  // range ("o normă întreagă ... înseamnă 168 ore pe lună"); the message
  // says it instead of the files' range.
  QString MotivMaxim;
};

// The range of a stored field, by record class and field name as the field
// lists name them ("TAngajat", "NrOreReferinta"): the declared one when the
// table of ranges has it, otherwise what the stored type holds from 0 up
// (`int64`: a 64-bit field, an amount in lei). `titlu` names the field in
// messages; the field is typed in its stored unit (whole numbers) unless the
// caller sets `Zecimale`.
TDomeniuNumeric DomeniuCampului(const char* clasa, const char* camp, const QString& titlu, bool int64 = false);

// The range narrowed to what the window itself can take (a tighter limit of
// the month or of the window's own computation).
TDomeniuNumeric Restrans(TDomeniuNumeric d, int64_t minim, int64_t maxim);

// The range checked also against what the current month leaves the
// employee `angajat` names, when the field's declared range carries the
// month's rule (days of the employment, hours of the month): the same rule
// as the statement's cells and the month's lists. Other fields are left as
// they are.
TDomeniuNumeric CuLunaAngajatului(TDomeniuNumeric d, std::function<std::string()> angajat);

// The value a text stands for in the field's unit (hundredths for hours); no
// value for a text that is not a number of the field's kind or is too long
// for 64 bits. An empty text gives no value either.
std::optional<int64_t> NumarDinText(const QString& text, int zecimale);
// A value as the field shows it ("14,00" for hours, "12,5000" for percents).
QString TextNumar(int64_t v, int zecimale);

// Why the text is refused in the field (empty when it is taken); `anterior`
// is the value the field keeps, said when given.
QString MotivulRefuzuluiNumarului(const QString& text, const TDomeniuNumeric& d,
                                  const std::optional<QString>& anterior = std::nullopt);

// Watches one numeric editor (a line edit or a KYT numeric edit): when the
// user leaves it or presses Enter, a refused text is replaced by the last
// value it held that was taken, and the reason is shown. Owned by the editor.
class TGardaNumerica : public QObject {
  Q_OBJECT
 public:
  // The guard of an editor, made the first time (a later call sets its range).
  static TGardaNumerica* Pune(QWidget* editor, const TDomeniuNumeric& d);
  static TGardaNumerica* A(QWidget* editor);

  const TDomeniuNumeric& Domeniu() const { return domeniu_; }
  // Narrows the range the guard was given to a maximum of the window's rules
  // (the full norm of the position chosen), saying why; a maximum of -1
  // gives the range back.
  void Plafoneaza(int64_t maxim, const QString& motiv);
  QWidget* Editor() const { return editor_; }
  QString Text() const;
  // Checks what the editor holds now: a refused text is put back to the
  // previous value with the message; false then.
  bool Verifica();

  // True while a guarded field of the window holds a text not yet taken (the
  // user is still typing it, or it is refused and being put back): what the
  // window derives from its fields is shown, but it asks nothing, says
  // nothing and removes nothing about a value that may yet be refused.
  static bool ValoareNepreluata(const QWidget* fereastra);

 Q_SIGNALS:
  // A refused text was replaced by the previous value: what the window
  // derived from the refused one follows it back.
  void ValoareRestabilita();
  // A text the user typed was taken (the field left, or Enter): what the
  // window held back while it was typed may now be asked.
  void ValoareAcceptata();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  TGardaNumerica(QWidget* editor, const TDomeniuNumeric& d);
  void SetText(const QString& t);
  void Schimbat();
  QPointer<QWidget> editor_;
  TDomeniuNumeric domeniu_;
  TDomeniuNumeric declarat_;  // as Pune gave it
  QString anterior_;
  bool inVerificare_ = false;
  bool inRedare_ = false;   // the focus-out of a refusal handed on with signals held
  bool modificat_ = false;  // changed by the user since it was last checked
};

// Every guarded editor of a window that the user can type in now (shown on
// its page or not, but enabled), in the order they were made.
std::vector<TGardaNumerica*> GarzileNumerice(const QWidget* fereastra);
// Checks each of them; the first refused one takes the focus and OK stops.
bool VerificaCampurileNumerice(QWidget* fereastra);

}  // namespace employees
