// The "Mesaj" window with a read-only rich-text body in which the editors
// list the problems they find before accepting a page.
#pragma once

#include <QColor>
#include <QDialog>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class QTextEdit;
class QPushButton;
class QTextList;

namespace employees {

// The character format a bit set gives (TMessageWindow.SetFont).
struct TFormatCaractere {
  QString Font;
  int Marime = 10;  // points
  QColor Culoare;
  bool Bold = false;
  bool Italic = false;
  int SetCaractere = 238;  // East European
};
TFormatCaractere FormatDinBiti(int biti);

class TMessageWindow : public QDialog {
  Q_OBJECT

 public:
  explicit TMessageWindow(QWidget* parent = nullptr);

  void AdaugaLinie(const QString& text);
  void Goleste();
  // 0 left-aligned, 1 centred, 2 left-aligned with bullets; any other kind
  // changes nothing.
  void SetParagraf(int fel);
  void SetFont(int biti);

  int HelpContext = 1045;
  QTextEdit* Text = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Ajutor = nullptr;

  // The formats at the insertion point.
  const QTextCharFormat& FormatCaractere() const { return caractere_; }
  const QTextBlockFormat& FormatParagraf() const { return paragraf_; }

 private:
  QTextCharFormat caractere_;
  QTextBlockFormat paragraf_;
  bool lista_ = false;
  QTextList* listaCurenta_ = nullptr;
  int linii_ = 0;
};

// The problem list of an editor that refuses a page: a heading, an
// explanatory line and one bullet per problem, shown modally.
void AfiseazaProbleme(QWidget* parent, const QString& titlu, const QString& explicatie, const QStringList& probleme);

// Built and filled like AfiseazaProbleme, not shown (the caller owns it).
TMessageWindow* CreeazaListaProbleme(QWidget* parent, const QString& titlu, const QString& explicatie,
                                     const QStringList& probleme);

}  // namespace employees
