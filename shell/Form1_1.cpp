/*
 * Fills a hidden text box with the data files found under the install folder while the window is
 * built, and hands that list to the daily-copy routine when the button is pressed. The folder is
 * listed once, so files that appear later are not included; the box's text at the time of the
 * press is what counts.
 */
#include "shell/Form1_1.h"

#include <QVBoxLayout>

#include "foundation/UVistaKey.h"
#include "platform/AtomicFile.h"
#include "platform/Registry.h"
#include "shell/CopiiSiguranta.h"
#include "shell/InformatiiScoala.h"

namespace shell {

TForm1_1::TForm1_1(QWidget* parent) : QWidget(parent, Qt::Dialog) {
  setObjectName(QStringLiteral("Form1_1"));
  setWindowTitle(QStringLiteral("Copiaza informatiile necesare"));
  memo_ = new QPlainTextEdit(this);
  memo_->setObjectName(QStringLiteral("Memo1"));
  memo_->setVisible(false);
  button_ = new QPushButton(QStringLiteral("GENEREAZA  FISIER"), this);
  button_->setObjectName(QStringLiteral("Button1"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(memo_);
  l->addWidget(button_);
  connect(button_, &QPushButton::clicked, this, [this] { Genereaza(); });
  resize(360, 100);

  NumeFisier.clear();
  platform::TRegistry reg(foundation::CheiaRadacina());
  // Without a stored value nothing is written, so an earlier file stays as it was.
  if (reg.OpenKey(QStringLiteral("SOFTWARE\\Morvane\\Quendel"), true) && reg.ValueExists(QStringLiteral("CODE")))
    platform::WriteFileAtomically(QString::fromLatin1(kRegsKey),
                                  platform::ToAnsi(reg.ReadString(QStringLiteral("CODE"))).append("\r\n").c_str());
  std::vector<AnsiString> lista;
  ListeazaFisiereDate("C:\\Quendel", lista);
  QStringList linii;
  for (const auto& l2 : lista) linii << platform::FromAnsi(l2);
  memo_->setPlainText(linii.join(QLatin1Char('\n')));
}

void TForm1_1::Genereaza() {
  std::vector<AnsiString> lista;
  // Blank lines are dropped, so an empty box gives an empty list and not one empty name.
  for (const QString& linie : memo_->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    lista.push_back(platform::ToAnsi(linie));
  GenereazaCopiaZilnica(lista, NumeFisier);
}

}  // namespace shell

#include "moc_Form1_1.cpp"
