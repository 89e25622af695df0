/*
 * Builds the read-only message window and fills it with a formatted problem list. Text is added
 * line by line: the paragraph and font setters only store formats, which leave written lines alone
 * and apply to the next one added. The line counter and the pointer to the open bullet list tell
 * AdaugaLinie whether to reuse the first paragraph and whether to continue a list. A filler
 * therefore empties the window first, then sets formats and adds lines in turn.
 */
#include "employees/MessageWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QVBoxLayout>

#include "employees/Modal.h"
#include "foundation/forms/SmartForm.h"
#include "platform/Help.h"

namespace employees {

// A group with several bits set takes the first match in the order tested, and one with none falls
// to a default: Arial, the struct's 10 points, dark blue. For example, 198660 has bits 2, 11, 16
// and 17 set, which gives Arial, 10 points, blue and bold.
TFormatCaractere FormatDinBiti(int biti) {
  auto bit = [biti](int i) { return (biti >> i) & 1; };
  TFormatCaractere f;
  f.Font = bit(14)   ? QStringLiteral("Courier New")
           : bit(15) ? QStringLiteral("Times New Roman")
                     : QStringLiteral("Arial");
  static const int marimi[10] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22};
  for (int i = 0; i < 10; ++i)
    if (bit(i)) {
      f.Marime = marimi[i];
      break;
    }
  f.Culoare = bit(10)   ? QColor(255, 0, 0)
              : bit(11) ? QColor(0, 0, 255)
              : bit(12) ? QColor(0, 0, 0)
              : bit(13) ? QColor(0, 128, 0)
                        : QColor(0, 0, 128);
  f.Bold = bit(17);
  f.Italic = bit(18);
  return f;
}

TMessageWindow::TMessageWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TMessageWindow"));
  setWindowTitle(QStringLiteral("Mesaj"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Text = new QTextEdit(this);
  Text->setObjectName(QStringLiteral("Text"));
  Text->setReadOnly(true);
  Text->setFrameShape(QFrame::NoFrame);
  Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The design text, until the window is emptied.
  Text->setPlainText(QStringLiteral("Text"));
  // The design text counts as a line, so a line added without emptying the window starts a new
  // paragraph below it.
  linii_ = 1;
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setObjectName(QStringLiteral("OK"));
  OK->setDefault(true);
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  Ajutor = new QPushButton(QStringLiteral("&Ajutor!"), this);
  Ajutor->setObjectName(QStringLiteral("Ajutor"));
  Ajutor->setAutoDefault(false);
  // HelpContext is read at the click, so a value set after construction counts.
  connect(Ajutor, &QPushButton::clicked, this, [this] {
    platform::ShowHelpTopic(foundation::ApplicationHelpFile(), HelpContext, platform::HelpCommand::ContextPopup);
  });
  auto* butoane = new QHBoxLayout;
  butoane->addStretch();
  butoane->addWidget(OK);
  butoane->addWidget(Ajutor);
  butoane->addStretch();
  auto* l = new QVBoxLayout(this);
  l->addWidget(Text, 1);
  l->addLayout(butoane);
  resize(420, 300);
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void TMessageWindow::AdaugaLinie(const QString& text) {
  // Each line is a paragraph of its own with the paragraph and character
  // format set at the insertion point when it was added.
  QTextCursor c(Text->document());
  c.movePosition(QTextCursor::End);
  // An emptied document still holds one blank paragraph, which the first line reuses; inserting a
  // block would leave an empty line on top.
  if (linii_ == 0)
    c.setBlockFormat(paragraf_);
  else
    c.insertBlock(paragraf_);
  if (lista_) {
    if (!listaCurenta_)
      listaCurenta_ = c.createList(QTextListFormat::ListDisc);
    else
      listaCurenta_->add(c.block());
  } else {
    // Ends the bullet run, so the next bulleted line starts a new list.
    listaCurenta_ = nullptr;
  }
  c.insertText(text, caractere_);
  ++linii_;
}

void TMessageWindow::Goleste() {
  Text->clear();
  linii_ = 0;
  // Clearing the document destroys its lists, so the old pointer must not be used again.
  listaCurenta_ = nullptr;
}

void TMessageWindow::SetParagraf(int fel) {
  if (fel < 0 || fel > 2) return;
  paragraf_ = QTextBlockFormat();
  paragraf_.setIndent(0);
  paragraf_.setTextIndent(0);
  paragraf_.setLeftMargin(0);
  paragraf_.setRightMargin(0);
  paragraf_.setAlignment(fel == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
  lista_ = fel == 2;
}

void TMessageWindow::SetFont(int biti) {
  const TFormatCaractere f = FormatDinBiti(biti);
  caractere_ = QTextCharFormat();
  caractere_.setFontFamilies({f.Font});
  caractere_.setFontPointSize(f.Marime);
  caractere_.setForeground(f.Culoare);
  caractere_.setFontWeight(f.Bold ? QFont::Bold : QFont::Normal);
  caractere_.setFontItalic(f.Italic);
}

TMessageWindow* CreeazaListaProbleme(QWidget* parent, const QString& titlu, const QString& explicatie,
                                     const QStringList& probleme) {
  auto* w = new TMessageWindow(parent);
  w->resize(w->width() + 150, w->height());
  // Moving left by half the added width keeps the window centred: 420 becomes 570, 75 more on each
  // side.
  w->move(w->x() - 75, w->y());
  w->HelpContext = 1048;
  w->Goleste();
  w->SetFont(198660);
  w->SetParagraf(1);
  w->AdaugaLinie(QStringLiteral(" "));
  w->AdaugaLinie(QStringLiteral(" "));
  w->AdaugaLinie(titlu);
  w->SetFont(69633);
  w->SetParagraf(0);
  w->AdaugaLinie(explicatie);
  w->SetParagraf(2);
  for (const QString& p : probleme) w->AdaugaLinie(p);
  return w;
}

void AfiseazaProbleme(QWidget* parent, const QString& titlu, const QString& explicatie, const QStringList& probleme) {
  // The pointer deletes the window on return even when it has a parent, so repeated refusals do
  // not pile up hidden windows.
  std::unique_ptr<TMessageWindow> w(CreeazaListaProbleme(parent, titlu, explicatie, probleme));
  ArataModal(*w, QDialog::Accepted);
}

}  // namespace employees

#include "moc_MessageWindow.cpp"
