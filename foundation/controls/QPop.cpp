/*
 * Asks the user a question in a modal box of text lines and a row of buttons, and returns the
 * number of the button pressed, counted from 1, or 0 when the box is closed without one. A form is
 * built empty, filled once by Construieste, then run with exec; the buttons end it with codes from
 * kFirstResult up, which the callers turn back into numbers. Intreaba is called directly with its
 * own texts, while the handler set by InstallQuestionDialogs first passes captions, title and
 * lines through the Romanian tables and then picks the icon. FormateazaCinci stands apart: it
 * fills a text template with up to six strings.
 */
#include "foundation/controls/QPop.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <utility>

#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace foundation {
namespace {

// The frame the dialog's size counts on each side; Qt's title bar lies outside
// the client area, so only the frame below the buttons is left of the height rule.
constexpr int kDialogFrame = 3;
// Button i ends the dialog with 1000 + i. The start lies well above QDialog's own Rejected (0) and
// Accepted (1), so a box closed with Esc cannot be mistaken for a pressed button.
constexpr int kFirstResult = 1000;
constexpr int kLatimeMaximaLinie = 760;

// A message line as the label shows it: the system's boxes break lines at
// "\r\n", "\n\r", "\n" or "\r" alike, and a stray CR must not show as a
// blank at the start of the next line.
QString LiniaAfisata(QString line) {
  // The pairs go before the lone CR: were '\r' replaced first, "\r\n" would become two breaks and
  // show an empty line.
  line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  line.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  line.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return line;
}

// Being noreturn, it lets the parser go on after a check as if the check had held, for instance
// reading sablon[i] right after the test for the end of the text.
[[noreturn]] void FormatError(const QString& sablon) {
  throw platform::EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(sablon));
}

}  // namespace

TForm20::TForm20(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Form20"));
  setWindowTitle(QStringLiteral("Quendel"));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPixelSize(11);
  setFont(f);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(8, 8, 48, 49);
  Image1->setAttribute(Qt::WA_TranslucentBackground);
  // The question mark is the default icon; the installed handler replaces it for boxes that only
  // inform or warn.
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
  // Never shown once the box is built: its height of 25 is what Construieste gives the real
  // buttons.
  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(0, 0, 75, 25);
}

// Lays the box out from top to bottom: labels first, then the buttons in one row under them, then
// the fixed size from what was placed. Meant to run once per form, since labels and buttons are
// appended to the lists and earlier ones are not removed.
void TForm20::Construieste(const QStringList& linii, const QStringList& butoane, const QString& titlu) {
  setWindowTitle(titlu);
  int width = 630;
  int y = 10;
  int w = 0;
  for (const QString& line : linii) {
    auto* label = new QLabel(LiniaAfisata(line), this);
    // Plain text keeps a message holding '<' or '&' from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->adjustSize();
    // A line longer than a small screen's width is wrapped at words.
    if (label->width() > kLatimeMaximaLinie) {
      // The height is asked for only after wrapping is on, because heightForWidth of an unwrapped
      // label gives no wrapped height.
      label->setWordWrap(true);
      label->resize(kLatimeMaximaLinie, label->heightForWidth(kLatimeMaximaLinie));
    }
    label->move(64, y);
    y += label->height() + 2;
    w = std::max(w, label->width());
    Linii.append(label);
  }
  width = w + 72;
  int x = 64;
  int r = w;
  int h = Button1->height();
  for (int i = 0; i < butoane.size(); ++i) {
    auto* button = new QPushButton(butoane[i], this);
    const int bw = std::max(75, button->fontMetrics().horizontalAdvance(butoane[i]) + 14);
    button->setGeometry(x, y + 2, bw, Button1->height());
    x += bw + 5;
    const int result = kFirstResult + i;
    // result is captured by value, so each button keeps its own code after the loop has moved on;
    // done() closes the box and makes exec return that code.
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    // With autoDefault off, moving the focus does not move the default, so whoever changes the
    // default button must set both, as the callers do.
    button->setAutoDefault(false);
    if (i == 0) button->setDefault(true);
    r = std::max(r, button->x() + button->width());
    h = button->height();
    Butoane.append(button);
  }
  width = r + 72;
  // Two labels 13 high take y from 10 to 25 to 40; with buttons 25 high the height is 40 + 25 + 3
  // + 5 = 73. The floor of 64 leaves room for the icon, which ends at 57.
  const int height = std::max(64, y + h + kDialogFrame + 5);
  setFixedSize(width, height);
  Label1->hide();
  Button1->hide();
  if (!Butoane.isEmpty()) Butoane.first()->setFocus();
}

int Intreaba(const QStringList& linii, const QStringList& butoane, const QString& titlu, QWidget* owner, int implicit) {
  // Widgets need a QApplication; in a headless run or under a bare core application the question
  // goes to platform::Ask instead.
  if (platform::IsHeadless() || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
    platform::Question q;
    q.Caption = titlu;
    q.Lines = linii;
    q.Buttons = butoane;
    q.DefaultButton = implicit;
    return platform::Ask(q);
  }
  TForm20 form(owner);
  form.Construieste(linii, butoane, titlu);
  // implicit counts from 1. The first button is already the default, so 1 needs nothing, and a
  // number outside the row leaves the first in place.
  if (implicit > 1 && implicit <= form.Butoane.size()) {
    form.Butoane.first()->setDefault(false);
    form.Butoane[implicit - 1]->setDefault(true);
    form.Butoane[implicit - 1]->setFocus();
  }
  const int result = form.exec();
  // The second button ends with 1001, and 1001 - 999 gives 2; a closed box gives 0.
  return result < kFirstResult ? 0 : result - (kFirstResult - 1);
}

// Reads the template once, left to right. next is the argument the following specifier takes; it
// moves on by one after each use, and an explicit index resets it. A malformed specifier, a type
// other than s or an argument past the sixth throws EConvertError.
QString FormateazaCinci(const QString& sablon, const QString& s1, const QString& s2, const QString& s3,
                        const QString& s4, const QString& s5, const QString& s6) {
  const QString args[6] = {s1, s2, s3, s4, s5, s6};
  QString out;
  int next = 0;
  const int n = int(sablon.size());
  auto digitAt = [&](int i) { return i < n && sablon[i].isDigit(); };
  for (int i = 0; i < n; ++i) {
    const QChar c = sablon[i];
    if (c != QLatin1Char('%')) {
      out += c;
      continue;
    }
    ++i;
    if (i >= n) FormatError(sablon);
    if (sablon[i] == QLatin1Char('%')) {
      out += QLatin1Char('%');
      continue;
    }
    // [index ":"] ["-"] [width] ["." precision] type
    int start = i;
    int number = -1;
    while (digitAt(i)) number = std::max(number, 0) * 10 + sablon[i++].digitValue();
    if (i < n && sablon[i] == QLatin1Char(':')) {
      if (number < 0) FormatError(sablon);
      // Indexes count from 0, and later specifiers continue from there: "%2:s %s" gives s3, then
      // s4.
      next = number;
      ++i;
      number = -1;
    } else {
      // The digits were not an index, so they are read again as the width, as in "%5s".
      i = start;
    }
    bool left = false;
    if (i < n && sablon[i] == QLatin1Char('-')) {
      left = true;
      ++i;
    }
    int width = -1;
    if (i < n && sablon[i] == QLatin1Char('*')) FormatError(sablon);  // a width argument must be an integer
    while (digitAt(i)) width = std::max(width, 0) * 10 + sablon[i++].digitValue();
    int precision = -1;
    if (i < n && sablon[i] == QLatin1Char('.')) {
      ++i;
      if (i < n && sablon[i] == QLatin1Char('*')) FormatError(sablon);
      precision = 0;
      while (digitAt(i)) precision = precision * 10 + sablon[i++].digitValue();
    }
    if (i >= n) FormatError(sablon);
    const QChar type = sablon[i].toLower();
    if (type != QLatin1Char('s')) FormatError(sablon);  // every argument is a text
    if (next >= 6) FormatError(sablon);
    QString value = args[next++];
    // The cut comes before the padding: "%-8.3s" with "abcdef" gives "abc" followed by five
    // blanks. A width shorter than the text cuts nothing.
    if (precision >= 0) value = value.left(precision);
    if (width > value.size()) value = left ? value.leftJustified(width) : value.rightJustified(width);
    out += value;
  }
  return out;
}

namespace {

using Traduceri = std::pair<const char*, const char*>;

// The Romanian of a system text found in a table, or the text as it is.
template <size_t N>
QString DinTabel(const Traduceri (&tabel)[N], const QString& text, Qt::CaseSensitivity caz = Qt::CaseSensitive) {
  // The whole text must match, and the first hit wins. Translations are read as Latin-1, so table
  // entries must stay within it.
  for (const auto& [sistem, romana] : tabel)
    if (text.compare(QLatin1String(sistem), caz) == 0) return QString::fromLatin1(romana);
  return text;
}

// The system's reason after a file message, in Romanian where it is a common one.
QString Motiv(const QString& motiv) {
  static const Traduceri kMotive[] = {{"No such file or directory", "Fisierul sau folderul nu exista."},
                                      {"Permission denied", "Accesul nu este permis."},
                                      {"No space left on device", "Discul este plin."},
                                      {"Is a directory", "In locul fisierului se afla un folder."},
                                      {"Read-only file system", "Discul nu permite scrierea."}};
  return DinTabel(kMotive, motiv.trimmed(), Qt::CaseInsensitive);
}

// Tries the known patterns in turn and returns an unknown line unchanged. For example, 'Cannot
// open file "a.txt". Permission denied' becomes 'Fisierul "a.txt" nu poate fi deschis. Accesul nu
// este permis.'
QString LiniaRomaneasca(const QString& linie) {
  static const QRegularExpression kDeschis(QStringLiteral("^Cannot open file \"(.*)\"\\.?\\s*(.*)$"));
  static const QRegularExpression kCreat(QStringLiteral("^Cannot create file \"(.*)\"\\.?\\s*(.*)$"));
  static const QRegularExpression kScris(QStringLiteral("^Cannot write file \"(.*)\"$"));
  static const QRegularExpression kIntreg(QStringLiteral("^'(.*)' is not a valid integer value$"));
  auto cuMotiv = [](const QString& text, const QString& motiv) {
    const QString m = Motiv(motiv);
    // Without a reason the sentence stands alone, with no trailing blank.
    return m.isEmpty() ? text : text + QLatin1Char(' ') + m;
  };
  QRegularExpressionMatch m;
  if ((m = kDeschis.match(linie)).hasMatch())
    return cuMotiv(QStringLiteral("Fisierul \"%1\" nu poate fi deschis.").arg(m.captured(1)), m.captured(2));
  if ((m = kCreat.match(linie)).hasMatch())
    return cuMotiv(QStringLiteral("Fisierul \"%1\" nu poate fi creat.").arg(m.captured(1)), m.captured(2));
  if ((m = kScris.match(linie)).hasMatch())
    return QStringLiteral("Fisierul \"%1\" nu poate fi scris.").arg(m.captured(1));
  if ((m = kIntreg.match(linie)).hasMatch())
    return QStringLiteral("'%1' nu este un numar intreg valid.").arg(m.captured(1));
  if (linie == QLatin1String("Stream read error")) return QStringLiteral("Eroare la citirea fisierului.");
  if (linie == QLatin1String("Stream write error")) return QStringLiteral("Eroare la scrierea fisierului.");
  return linie;
}

}  // namespace

QString TextRomanesc(const QString& Mesaj) {
  // Line ends are unified before the split, because a leftover CR would defeat the exact
  // comparisons and the anchored patterns.
  QStringList linii = LiniaAfisata(Mesaj).split(QLatin1Char('\n'));
  for (QString& l : linii) l = LiniaRomaneasca(l);
  return linii.join(QLatin1Char('\n'));
}

QString CaptieButonSistem(const QString& caption) {
  static const Traduceri kRomana[] = {{"Yes", "Da"},
                                      {"No", "Nu"},
                                      {"OK", "OK"},
                                      {"Cancel", "Renunt"},
                                      {"Help", "Ajutor"},
                                      {"Abort", "Abandon"},
                                      {"Retry", "Reincearca"},
                                      {"Ignore", "Ignora"},
                                      {"All", "Toate"},
                                      {"Yes to All", "Da la toate"},
                                      {"No to All", "Nu la toate"},
                                      {"Close", "Inchide"}};
  return DinTabel(kRomana, caption);
}

QString TitluSistem(const QString& title) {
  static const Traduceri kRomana[] = {
      {"Confirm", "Confirmare"}, {"Information", "Informatie"}, {"Error", "Eroare"}, {"Warning", "Atentie"}};
  return DinTabel(kRomana, title);
}

TPictograma PictogramaPentru(const QString& caption, int butoane) {
  if (butoane > 1) return TPictograma::Intrebare;
  // The title is translated first, so "Error" and "Eroare" both lead to the warning sign.
  const QString t = TitluSistem(caption).trimmed();
  for (const char* c : {"Problema", "Eroare", "Atentie"})
    if (t.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return TPictograma::Avertisment;
  return TPictograma::Informatie;
}

// Must run before the first question that should appear in this box. The handler captures nothing,
// so it depends on no object's lifetime.
void InstallQuestionDialogs() {
  platform::SetQuestionHandler([](const platform::Question& q) {
    TForm20 form(QApplication::activeWindow());
    QStringList butoane;
    for (const QString& b : q.Buttons) butoane << CaptieButonSistem(b);
    QStringList linii;
    for (const QString& l : q.Lines) linii << TextRomanesc(l);
    form.Construieste(linii, butoane, TitluSistem(q.Caption));
    // A message with a single button asks nothing: no question mark; one
    // that says something went wrong carries the warning sign.
    switch (PictogramaPentru(q.Caption, int(q.Buttons.size()))) {
      case TPictograma::Informatie:
        form.Image1->setPixmap(form.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
        break;
      case TPictograma::Avertisment:
        form.Image1->setPixmap(form.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
        break;
      case TPictograma::Intrebare:
        break;
    }
    // DefaultButton counts from 1, so 0 becomes -1 here and the first button stays the default.
    const int def = q.DefaultButton - 1;
    if (def >= 0 && def < form.Butoane.size()) {
      form.Butoane.first()->setDefault(false);
      form.Butoane[def]->setDefault(true);
      form.Butoane[def]->setFocus();
    }
    const int result = form.exec();
    return result < kFirstResult ? 0 : result - (kFirstResult - 1);
  });
}

}  // namespace foundation

#include "moc_QPop.cpp"
