/*
 * Shows the small warning questions about a name already in use or a deletion, and returns the
 * number of the answer. A table turns each variant into two lines of text and its buttons with
 * their results, and the constructor builds the dialog from that entry, adding the same give-up
 * and help buttons to every variant. Arata then runs it on screen or, without a display, puts the
 * same question through platform::Ask. The Confirma functions wrap both steps in one call.
 */
#include "employees/SmallMessage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/forms/SmartForm.h"
#include "platform/Help.h"
#include "platform/MessageSink.h"

namespace employees {

namespace {

// One variant's content. Each button is paired with the number the dialog returns for it, and
// Stergere marks the deletions, whose first line is bold and whose second line is not wrapped.
struct TextSmallMessage {
  const char* Primul;
  const char* AlDoilea;
  std::vector<std::pair<const char*, int>> Butoane;
  bool Stergere;
};

const char* const kSporNeunic = "Numele specificat de dumneavoastră pentru acest spor nu este unic.";
const char* const kRetinereNeunica = "Numele specificat de dumneavoastră pentru această reţinere nu este unic.";
const char* const kApasaSterge = "Dacă într-adevăr doriţi să ştergeţi, apăsaţi butonul ŞTERGE";

// The number 101 means different things by variant: replace in InlocuireSpor and
// InlocuireRetinere, change the name in the two duplicate questions. The caller must read it
// together with the question it asked. Deletions are confirmed by 1.
TextSmallMessage TextVarianta(TSmallMessage::Varianta v) {
  switch (v) {
    case TSmallMessage::InlocuireSpor:
      return {kSporNeunic, "Înlocuiesc sporul vechi sau renunţ?", {{"&Înlocuieşte spor", 101}}, false};
    case TSmallMessage::SporDuplicat:
      return {kSporNeunic,
              "Salvez sporul ca un spor nou, schimb numele sporului vechi sau renunţ?",
              {{"&Schimbă Numele", 101}, {"Salvează ca spor nou", 102}},
              false};
    case TSmallMessage::RetinereDuplicata:
      return {kRetinereNeunica,
              "Salvez ca o reţinere nouă, înlocuiesc pe cea veche sau renunţ?",
              {{"&Schimbă Numele", 101}, {"Salvează retinere nouă", 102}},
              false};
    case TSmallMessage::InlocuireRetinere:
      return {kRetinereNeunica, "Înlocuiesc reţinerea veche sau renunţ?", {{"&Inlocuieşte", 101}}, false};
    case TSmallMessage::StergereAngajat:
      return {"Ştergerea angajatului este definitivă!", kApasaSterge, {{"ŞTERGE", 1}}, true};
    case TSmallMessage::StergereFunctie:
      return {"Ştergerea funcţiei este definitivă!", kApasaSterge, {{"ŞTERGE", 1}}, true};
    case TSmallMessage::StergereSpor:
      return {"Ştergerea sporului este definitivă!", kApasaSterge, {{"ŞTERGE", 1}}, true};
  }
  // Reached only for a value outside the variants above; it gives a dialog with no answers but
  // giving up.
  return {"", "", {}, false};
}

// A warning sign drawn in code: the dialogs' picture.
QPixmap SemnSmallMessage() {
  QPixmap p(40, 40);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(120, 90, 0), 1.5));
  g.setBrush(QColor(255, 200, 40));
  g.drawPolygon(QPolygonF({QPointF(20, 2), QPointF(38, 37), QPointF(2, 37)}));
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(24);
  f.setBold(true);
  g.setFont(f);
  g.setPen(Qt::black);
  // The rectangle runs from 10 to 38 in height, so the mark is centred at 24, below the picture's
  // middle at 20, where the triangle is wide enough to hold it.
  g.drawText(QRect(0, 10, 40, 28), Qt::AlignCenter, QStringLiteral("!"));
  return p;
}

}  // namespace

TSmallMessage::TSmallMessage(Varianta varianta, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TSmallMessage"));
  setWindowTitle(QStringLiteral("Quendel- Mesaj"));
  // Naming the hints one by one leaves a title bar without a close button, so the user answers
  // through the buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // The dialog lives on the stack in Intreaba, so Qt must not delete it when it closes.
  setAttribute(Qt::WA_DeleteOnClose, false);
  const TextSmallMessage t = TextVarianta(varianta);

  auto* imagine = new QLabel(this);
  imagine->setObjectName(QStringLiteral("Image1"));
  imagine->setPixmap(SemnSmallMessage());
  imagine->setAlignment(Qt::AlignTop);

  // The table's texts are plain char literals with Romanian letters and are decoded as UTF-8.
  Label1 = new QLabel(QString::fromUtf8(t.Primul), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont f1(QStringLiteral("Arial"));
  f1.setPointSize(10);
  f1.setBold(t.Stergere);
  Label1->setFont(f1);
  QPalette p1 = Label1->palette();
  p1.setColor(QPalette::WindowText, Qt::red);
  Label1->setPalette(p1);
  Label2 = new QLabel(QString::fromUtf8(t.AlDoilea), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setWordWrap(!t.Stergere);

  auto* texte = new QVBoxLayout;
  texte->addWidget(Label1);
  texte->addWidget(Label2);
  texte->addStretch();
  auto* sus = new QHBoxLayout;
  sus->addWidget(imagine);
  sus->addLayout(texte, 1);

  auto* panou = new QHBoxLayout;
  int n = 0;
  for (const auto& [text, rezultat] : t.Butoane) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(QStringLiteral("BitBtn%1").arg(++n));
    // Otherwise a button in a dialog becomes the default one as soon as it gets the focus, and
    // Enter would choose it in place of giving up.
    b->setAutoDefault(false);
    // Copied into a plain variable because C++17 does not let a lambda capture a structured
    // binding.
    const int r = rezultat;
    connect(b, &QPushButton::clicked, this, [this, r] { done(r); });
    panou->addWidget(b);
    Butoane.push_back(b);
    // Butoane and Rezultate grow together, and Arata relies on the same index meaning the same
    // button in both.
    Rezultate.push_back(rezultat);
  }
  panou->addStretch();
  Renunt = new QPushButton(QStringLiteral("&Renunt"), this);
  Renunt->setObjectName(QStringLiteral("BitBtnRenunt"));
  // Enter gives up by default, so a deletion or replacement takes a deliberate choice.
  Renunt->setDefault(true);
  connect(Renunt, &QPushButton::clicked, this, [this] { done(kRenunt); });
  Ajutor = new QPushButton(QStringLiteral("&Ajutor"), this);
  Ajutor->setObjectName(QStringLiteral("BitBtnAjutor"));
  Ajutor->setAutoDefault(false);
  connect(Ajutor, &QPushButton::clicked, this,
          [] { platform::ShowHelpTopic(foundation::ApplicationHelpFile(), 0, platform::HelpCommand::Context); });
  panou->addWidget(Renunt);
  panou->addWidget(Ajutor);

  auto* l = new QVBoxLayout(this);
  l->addLayout(sus, 1);
  l->addLayout(panou);
  // Set before adjustSize, which then respects it when it fits the window to its contents.
  setMinimumWidth(460);
  adjustSize();
}

int TSmallMessage::Arata() {
  if (platform::IsHeadless()) {
    platform::Question q;
    q.Caption = windowTitle();
    q.Lines = QStringList{Label1->text(), Label2->text()};
    // The answers come first, in the order of Rezultate, and giving up last. The help button is
    // left out of the question.
    for (QPushButton* b : Butoane) q.Buttons << b->text();
    q.Buttons << Renunt->text();
    // Buttons are counted from 1, so the size of the list is the number of the last one, giving
    // up.
    q.DefaultButton = int(q.Buttons.size());
    const int k = platform::Ask(q);
    // For SporDuplicat, Rezultate is {101, 102} and the question has three buttons: answer 1
    // returns 101, answer 2 returns 102, and 3 or any number out of range returns kRenunt.
    return k >= 1 && k <= int(Rezultate.size()) ? Rezultate[size_t(k - 1)] : kRenunt;
  }
  // On screen the result is the number the clicked button passed to done.
  return exec();
}

namespace {
int Intreaba(TSmallMessage::Varianta v, QWidget* parent) {
  TSmallMessage d(v, parent);
  return d.Arata();
}
}  // namespace

// Each of these functions blocks until the question is answered and returns the chosen button's
// number from TextVarianta, or kRenunt when the user gives up with the button.
int ConfirmaInlocuireSpor(QWidget* parent) { return Intreaba(TSmallMessage::InlocuireSpor, parent); }
int ConfirmaSporDuplicat(QWidget* parent) { return Intreaba(TSmallMessage::SporDuplicat, parent); }
int ConfirmaRetinereDuplicata(QWidget* parent) { return Intreaba(TSmallMessage::RetinereDuplicata, parent); }
int ConfirmaInlocuireRetinere(QWidget* parent) { return Intreaba(TSmallMessage::InlocuireRetinere, parent); }
int ConfirmaStergereAngajat(QWidget* parent) { return Intreaba(TSmallMessage::StergereAngajat, parent); }
int ConfirmaStergereFunctie(QWidget* parent) { return Intreaba(TSmallMessage::StergereFunctie, parent); }
int ConfirmaStergereSpor(QWidget* parent) { return Intreaba(TSmallMessage::StergereSpor, parent); }

}  // namespace employees

#include "moc_SmallMessage.cpp"
