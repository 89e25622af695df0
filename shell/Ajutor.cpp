/*
 * Answers help requests with small on-top windows and remembers them, so that they can be counted
 * or closed together. Each window enters the list in its constructor and deletes itself on
 * closing, which leaves a null QPointer that the loops skip.
 */
#include "shell/Ajutor.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <vector>

#include "platform/Help.h"

namespace shell {

namespace {
std::vector<QPointer<TFereastraAjutor>>& Deschise() {
  static std::vector<QPointer<TFereastraAjutor>> v;
  return v;
}
}  // namespace

TFereastraAjutor::TFereastraAjutor(const QString& Fisier, int Subiect, bool CardInstruire)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), subiect_(Subiect) {
  setObjectName(QStringLiteral("FereastraAjutor"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(CardInstruire ? QStringLiteral("Quendel - Pas ghidat") : QStringLiteral("Quendel - Ajutor"));
  auto* l = new QVBoxLayout(this);
  l->addWidget(new QLabel(QStringLiteral("Subiectul %1 din %2").arg(Subiect).arg(Fisier), this));
  resize(320, 80);
  Deschise().push_back(this);
}

void InstaleazaAjutorul() {
  platform::SetHelpHandler([](const QString& fisier, int subiect, platform::HelpCommand cmd) {
    (new TFereastraAjutor(fisier, subiect, cmd == platform::HelpCommand::TrainingCard))->show();
  });
}

int InchideFerestreleDeAjutor() {
  int n = 0;
  auto& v = Deschise();
  for (auto& w : v)
    if (w) {
      w->close();
      ++n;
    }
  // Closing only schedules the deletion, so the pointers are still set here; without clearing,
  // FerestreDeAjutorDeschise would count these windows until the event loop runs.
  v.clear();
  return n;
}

int FerestreDeAjutorDeschise() {
  int n = 0;
  for (auto& w : Deschise())
    if (w) ++n;
  return n;
}

}  // namespace shell

#include "moc_Ajutor.cpp"
