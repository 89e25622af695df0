// The run-time question dialog: message lines and any number of buttons,
// answering the 1-based number of the button pressed.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

namespace foundation {

// The dialog of Intreaba. Label1 only measures captions and Button1 is the
// template of the buttons; both stay hidden.
class TForm20 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm20(QWidget* owner = nullptr);

  QLabel* Label1;
  QLabel* Image1;
  QPushButton* Button1;

  // The labels and buttons added for one question, in order.
  QList<QLabel*> Linii;
  QList<QPushButton*> Butoane;

  // Lays the question out on the dialog.
  void Construieste(const QStringList& linii, const QStringList& butoane, const QString& titlu);
};

// Shows the question; the 1-based number of the button pressed, 0 when the
// dialog was closed otherwise. Without a screen (headless) the question goes
// through the message sink and is answered from there.
// `implicit` (1-based) is the button Enter presses: the one that keeps the
// user's work when another one throws it away.
int Intreaba(const QStringList& linii, const QStringList& butoane, const QString& titlu, QWidget* owner = nullptr,
             int implicit = 1);

// Sablon formatted with six text arguments, as the class library formats
// ("%s", "%1:s", widths and precisions); a mismatching format raises EConvertError.
QString FormateazaCinci(const QString& sablon, const QString& s1 = QString(), const QString& s2 = QString(),
                        const QString& s3 = QString(), const QString& s4 = QString(), const QString& s5 = QString(),
                        const QString& s6 = QString());

// Makes every question of a window session show Intreaba. The standard
// captions and titles of the system's message boxes ("Yes", "No", "Cancel",
// "Confirm", ...) that the program's questions name are shown in Romanian.
void InstallQuestionDialogs();

// The class library's common file and conversion messages in Romanian (the
// file's name and the system's reason kept), line by line; any other text as
// it is. The question dialogs show every line through it.
QString TextRomanesc(const QString& Mesaj);

// The caption a button of the system's message boxes shows in Romanian; any
// other caption as it is.
QString CaptieButonSistem(const QString& caption);
// The same for the titles of the system's message boxes ("Confirm",
// "Information", "Error", "Warning").
QString TitluSistem(const QString& title);

// The picture of a question of the window session: a question mark when it
// offers a choice; a message with a single button the warning sign when its
// caption says something went wrong ("Problema", "Eroare", "Atentie", or
// the system's own), the information sign otherwise.
enum class TPictograma { Intrebare, Informatie, Avertisment };
TPictograma PictogramaPentru(const QString& caption, int butoane);

}  // namespace foundation
