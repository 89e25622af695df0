#include "foundation/controls/GardaText.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>

#include "platform/CodePage.h"
#include "platform/MessageSink.h"

namespace foundation {

QString CaractereFaraPaginaDeCod(const QString& text) {
  QString lipsa;
  for (const char32_t c : text.toUcs4()) {
    if (platform::UnicodeToCp1250(c) >= 0) continue;
    const QString caracter = QString::fromUcs4(&c, 1);
    if (!lipsa.contains(caracter)) lipsa += caracter;
  }
  return lipsa;
}

QString MotivulCaracterelorFaraPaginaDeCod(const QString& lipsa) {
  QStringList semne;
  for (const char32_t c : lipsa.toUcs4()) semne << QStringLiteral("\"%1\"").arg(QString::fromUcs4(&c, 1));
  return QStringLiteral(
             "%1 nu se pot păstra în fişierele programului (pagina de cod Windows 1250, a literelor româneşti). "
             "Scrieţi litera fără semn (de exemplu n în loc de ñ).")
      .arg(semne.size() == 1 ? QStringLiteral("caracterul %1").arg(semne.first())
                             : QStringLiteral("caracterele %1").arg(semne.join(QStringLiteral(", "))));
}

QString MotivulRefuzuluiTextului(const QString& text, int lungimeMaxima, const QString& camp) {
  const QString lipsa = CaractereFaraPaginaDeCod(text);
  if (!lipsa.isEmpty())
    return QStringLiteral("Textul nu a fost primit: ") + MotivulCaracterelorFaraPaginaDeCod(lipsa) +
           QStringLiteral(" A rămas textul anterior.");
  const qsizetype lungime = text.toUcs4().size();
  if (lungimeMaxima > 0 && lungime > lungimeMaxima)
    return QStringLiteral(
               "Textul nu a fost primit: %1 poate avea cel mult %2 de caractere, cât păstrează fişierele şi "
               "documentele programului, iar textul are %3. A rămas textul anterior.")
        .arg(camp.isEmpty() ? QStringLiteral("câmpul") : QStringLiteral("câmpul \"%1\"").arg(camp))
        .arg(lungimeMaxima)
        .arg(lungime);
  return {};
}

namespace {

// The validator refuses a change by the user. The edit asks it about its
// new text before the text is taken (the change is then undone), about a
// text the program sets and about the text it holds (at Enter): the text it
// holds, or one the program sets, is never refused, so that a field loaded
// from a file still takes Enter. The message waits
// until the key is handled: a window opened inside the edit's own change
// would run while the edit is half done.
class TValidatorText : public QValidator {
 public:
  TValidatorText(QLineEdit* edit, TGardaText* garda) : QValidator(edit), edit_(edit), garda_(garda) {}

  State validate(QString& input, int&) const override {
    // A text the program sets clears the edit's history: it is not modified.
    if (!edit_ || !edit_->isModified() || input == garda_->TextAcceptat()) return Acceptable;
    const QString motiv = MotivulRefuzuluiTextului(input, garda_->LungimeMaxima(), garda_->Camp());
    if (motiv.isEmpty()) return Acceptable;
    Spune(motiv);
    return Invalid;
  }

 private:
  void Spune(const QString& motiv) const {
    if (platform::IsHeadless()) {
      platform::ShowMessage(motiv);
      return;
    }
    if (inAsteptare_) return;
    inAsteptare_ = true;
    QPointer<QLineEdit> edit = edit_;
    QTimer::singleShot(0, edit_, [this, edit, motiv] {
      inAsteptare_ = false;
      platform::ShowMessage(motiv);
      if (edit) edit->setFocus(Qt::OtherFocusReason);
    });
  }

  QPointer<QLineEdit> edit_;
  TGardaText* garda_;
  mutable bool inAsteptare_ = false;
};

bool SubDialogDeFisiere(const QObject* o) {
  for (; o; o = o->parent())
    if (o->inherits("QFileDialog")) return true;
  return false;
}

class TGardaAplicatiei : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show || e->type() == QEvent::FocusIn)
      if (auto* edit = qobject_cast<QLineEdit*>(o)) {
        // A field with a validator or a mask of its own filters its characters
        // itself (the numeric fields, the spin boxes); file names are the
        // system's.
        if (!edit->property("GardaText").isValid() && !edit->validator() && edit->inputMask().isEmpty() &&
            !SubDialogDeFisiere(edit))
          TGardaText::Pentru(edit);
      }
    return false;
  }
};

}  // namespace

TGardaText::TGardaText(QLineEdit* edit) : QObject(edit) {
  setObjectName(QStringLiteral("GardaText"));
  edit->setProperty("GardaText", true);
  acceptat_ = edit->text();
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { acceptat_ = t; });
  if (!edit->validator()) edit->setValidator(new TValidatorText(edit, this));
}

TGardaText* TGardaText::Pentru(QLineEdit* edit) {
  if (auto* g = edit->findChild<TGardaText*>(QStringLiteral("GardaText"), Qt::FindDirectChildrenOnly)) return g;
  return new TGardaText(edit);
}

void LimiteazaTextul(QLineEdit* edit, int lungimeMaxima, const QString& camp) {
  TGardaText::Pentru(edit)->SetLimita(lungimeMaxima, camp);
}

void InstaleazaGardaTextelor(QApplication& app) {
  if (app.findChild<QObject*>(QStringLiteral("GardaTextelor"), Qt::FindDirectChildrenOnly)) return;
  auto* g = new TGardaAplicatiei(&app);
  g->setObjectName(QStringLiteral("GardaTextelor"));
  app.installEventFilter(g);
}

}  // namespace foundation

#include "moc_GardaText.cpp"
