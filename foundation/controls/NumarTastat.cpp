#include "foundation/controls/NumarTastat.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "foundation/controls/KytNumEdit.h"
#include "platform/MessageSink.h"

namespace foundation {

namespace {

constexpr const char* kNumeric = "CampNumeric";     // its decimals
constexpr const char* kNume = "NumeCamp";           // the name a window declared
constexpr const char* kMinim = "CampNumericMinim";  // the declared range
constexpr const char* kMaxim = "CampNumericMaxim";

bool Cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

QString TextCuZecimale(int64_t v, int zecimale) {
  if (zecimale <= 0) return QString::number(v);
  uint64_t p = 1;
  for (int i = 0; i < zecimale; ++i) p *= 10;
  const uint64_t a = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return QStringLiteral("%1%2,%3")
      .arg(v < 0 ? QStringLiteral("-") : QString())
      .arg(a / p)
      .arg(a % p, zecimale, 10, QLatin1Char('0'));
}

QString FelulNumarului(int zecimale) {
  if (zecimale <= 0) return QStringLiteral("un număr întreg, numai cu cifre");
  if (zecimale == 1) return QStringLiteral("un număr cu cel mult o zecimală după virgulă");
  return QStringLiteral("un număr cu cel mult %1 zecimale după virgulă").arg(zecimale);
}

QString Curatat(QString t) {
  t.remove(QLatin1Char('&'));
  t = t.trimmed();
  while (t.endsWith(QLatin1Char(':'))) t.chop(1);
  return t.trimmed();
}

// The label standing before a control in the layout that places it.
QString EtichetaDinAsezare(const QWidget* control) {
  const QWidget* parinte = control->parentWidget();
  if (!parinte) return {};
  for (QLayout* l : parinte->findChildren<QLayout*>()) {
    const int i = l->indexOf(const_cast<QWidget*>(control));
    if (i < 0) continue;
    if (auto* f = qobject_cast<QFormLayout*>(l))
      if (auto* e = qobject_cast<QLabel*>(f->labelForField(const_cast<QWidget*>(control)))) return e->text();
    if (auto* g = qobject_cast<QGridLayout*>(l)) {
      int rand = 0, col = 0, rs = 0, cs = 0;
      g->getItemPosition(i, &rand, &col, &rs, &cs);
      for (int c = col - 1; c >= 0; --c)
        if (QLayoutItem* it = g->itemAtPosition(rand, c))
          if (auto* e = qobject_cast<QLabel*>(it->widget())) return e->text();
      // Nothing to its left: the label standing above it in its column.
      if (rand > 0)
        if (QLayoutItem* it = g->itemAtPosition(rand - 1, col))
          if (auto* e = qobject_cast<QLabel*>(it->widget())) return e->text();
      return {};
    }
    for (int k = i - 1; k >= 0; --k)
      if (QLayoutItem* it = l->itemAt(k); it && it->widget()) {
        if (auto* e = qobject_cast<QLabel*>(it->widget())) return e->text();
        // A box that turns the field on ("Forteaza ... la suma:") names it.
        if (auto* b = qobject_cast<QCheckBox*>(it->widget())) return b->text();
        return {};
      }
    return {};
  }
  return {};
}

constexpr const char* kRefuzat = "CampNumericRefuzat";

QString TextulControlului(const QWidget* c) {
  if (auto* k = qobject_cast<const TKytCustomTextEdit*>(c)) return k->Text();
  if (auto* l = qobject_cast<const QLineEdit*>(c)) return l->text();
  return {};
}

// What a numeric field held when the user entered it comes back when he
// leaves it, or presses Enter in it, after a key it refused: the rest of the
// text ("12" of "12oo") is not what he typed. Its state is its own: a field
// being destroyed (which loses the focus on the way) is never asked anything.
class TValoareaAnterioara : public QObject {
 public:
  explicit TValoareaAnterioara(QWidget* control) : QObject(control), control_(control) {
    setObjectName(QStringLiteral("ValoareaAnterioara"));
    control->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != control_) return false;
    switch (e->type()) {
      case QEvent::FocusIn:
        if (!DeRestabilit) Retine();
        break;
      case QEvent::FocusOut: {
        // A popup or another window taking the activation (the refusal's
        // message, the window closing) does not leave the field.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r == Qt::PopupFocusReason || r == Qt::ActiveWindowFocusReason) break;
        if (DeRestabilit) RestabilesteTextulRefuzat(control_);
        AreAnterior = false;
        break;
      }
      case QEvent::KeyPress:
        // A field typed in without having been entered (its window never
        // active): what it held before the first key.
        if (!AreAnterior) Retine();
        if (DeRestabilit) {
          const int k = static_cast<QKeyEvent*>(e)->key();
          if (k == Qt::Key_Return || k == Qt::Key_Enter) RestabilesteTextulRefuzat(control_);
        }
        break;
      default:
        break;
    }
    return false;
  }
  void Retine() {
    Anterior = TextulControlului(control_);
    AreAnterior = true;
  }
  static TValoareaAnterioara* Al(const QWidget* control) {
    return control ? control->findChild<TValoareaAnterioara*>(QStringLiteral("ValoareaAnterioara"),
                                                              Qt::FindDirectChildrenOnly)
                   : nullptr;
  }

  QString Anterior;
  bool AreAnterior = false;
  bool DeRestabilit = false;  // a key refused since the field was entered

 private:
  QWidget* control_;
};

// A refusal while the user types: the field's text is not his value.
void MarcheazaRefuzul(QWidget* control) {
  control->setProperty(kRefuzat, true);
  if (TValoareaAnterioara* v = TValoareaAnterioara::Al(control)) v->DeRestabilit = v->AreAnterior;
}

}  // namespace

TNumarTastat CitesteNumarTastat(const QString& text, int zecimale) {
  TNumarTastat r;
  const QString t = text.trimmed();
  if (t.isEmpty()) return r;
  const auto necitibil = [&r](int pozitie) {
    r.Fel = TFelNumarTastat::Necitibil;
    r.Pozitie = pozitie;
    return r;
  };
  int i = 0;
  const bool negativ = t[0] == QLatin1Char('-');
  if (negativ) i = 1;
  QString cifre;
  int virgula = -1, dupa = 0;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (Cifra(c)) {
      if (virgula >= 0 && ++dupa > zecimale) return necitibil(i);
      cifre += c;
    } else if (c == QLatin1Char(',') && virgula < 0 && zecimale > 0) {
      virgula = i;
    } else {
      return necitibil(i);
    }
  }
  // "-" or "," alone hold no digit: the text is no number yet.
  if (cifre.isEmpty()) return necitibil(int(t.size()) - 1);
  for (; dupa < zecimale; ++dupa) cifre += QLatin1Char('0');
  bool ok = false;
  const qlonglong v = (negativ ? QStringLiteral("-") + cifre : cifre).toLongLong(&ok);
  if (!ok) {
    r.Fel = TFelNumarTastat::PreaMare;
    return r;
  }
  r.Fel = TFelNumarTastat::Numar;
  r.Valoare = v;
  return r;
}

std::optional<int64_t> ValoareTastata(const QString& text, int zecimale) {
  const TNumarTastat n = CitesteNumarTastat(text, zecimale);
  if (n.Fel != TFelNumarTastat::Numar) return std::nullopt;
  return n.Valoare;
}

QString MotivNumarNecitit(const QString& camp, const QString& text, int zecimale) {
  const QString t = text.trimmed();
  const TNumarTastat n = CitesteNumarTastat(t, zecimale);
  switch (n.Fel) {
    case TFelNumarTastat::Gol:
    case TFelNumarTastat::Numar:
      return {};
    case TFelNumarTastat::PreaMare:
      return QStringLiteral("Textul \"%1\" nu poate fi introdus în câmpul \"%2\": numărul este prea mare.")
          .arg(t, camp);
    case TFelNumarTastat::Necitibil:
      break;
  }
  const QChar c = t[n.Pozitie];
  const QString ce = Cifra(c) ? QStringLiteral("cifra \"%1\" este în plus").arg(c)
                              : QStringLiteral("caracterul \"%1\" nu poate fi citit într-un număr").arg(c);
  return QStringLiteral("Textul \"%1\" nu poate fi introdus în câmpul \"%2\": %3; se scrie %4.")
      .arg(t, camp, ce, FelulNumarului(zecimale));
}

QString MotivNumarInAfaraDomeniului(const QString& camp, const QString& text, int64_t valoare, int64_t minim,
                                    int64_t maxim, int zecimale) {
  if (valoare >= minim && valoare <= maxim) return {};
  return QStringLiteral("Valoarea %1 nu poate fi introdusă în câmpul \"%2\": sunt permise numai valori între %3 şi %4.")
      .arg(text.trimmed(), camp, TextCuZecimale(minim, zecimale), TextCuZecimale(maxim, zecimale));
}

void MarcheazaCampNumeric(QWidget* control, int zecimale) {
  control->setProperty(kNumeric, zecimale);
  if (!TValoareaAnterioara::Al(control)) {
    auto* v = new TValoareaAnterioara(control);
    if (control->hasFocus()) v->Retine();
  }
}

bool EsteCampNumeric(const QWidget* control) { return control->property(kNumeric).isValid(); }

int ZecimaleCampNumeric(const QWidget* control) { return control->property(kNumeric).toInt(); }

void DenumesteCampul(QWidget* control, const QString& nume) { control->setProperty(kNume, nume); }

QString NumeleCampului(const QWidget* control) {
  if (const QString n = control->property(kNume).toString(); !n.isEmpty()) return n;
  if (const QString n = Curatat(control->accessibleName()); !n.isEmpty()) return n;
  if (const QWidget* w = control->window())
    for (const QLabel* e : w->findChildren<QLabel*>())
      if (e->buddy() == control) return Curatat(e->text());
  return Curatat(EtichetaDinAsezare(control));
}

void DeclaraDomeniulCampului(QWidget* control, int64_t minim, int64_t maxim) {
  control->setProperty(kMinim, qlonglong(minim));
  control->setProperty(kMaxim, qlonglong(maxim));
}

bool AreDomeniuDeclarat(const QWidget* control) { return control->property(kMaxim).isValid(); }
int64_t MinimulCampului(const QWidget* control) { return control->property(kMinim).toLongLong(); }
int64_t MaximulCampului(const QWidget* control) { return control->property(kMaxim).toLongLong(); }

std::vector<QWidget*> CampuriNumerice(const QWidget* fereastra) {
  std::vector<QWidget*> r;
  for (QWidget* w : fereastra->findChildren<QWidget*>())
    if (EsteCampNumeric(w)) r.push_back(w);
  return r;
}

void ArataRefuzulCampului(QWidget* control, const QString& motiv) {
  // What is left of the text is not the user's value.
  if (control) MarcheazaRefuzul(control);
  if (platform::IsHeadless() || !control) {
    platform::ShowMessage(motiv);
    return;
  }
  // A window opened inside the keystroke or the focus change being handled
  // would run while it is half done: the message waits for its end.
  QPointer<QWidget> c = control;
  QTimer::singleShot(0, control, [c, motiv] {
    platform::ShowMessage(motiv);
    if (c) c->setFocus(Qt::OtherFocusReason);
  });
}

bool TextRefuzatInCamp(const QWidget* control) { return control->property(kRefuzat).toBool(); }

void UitaRefuzul(QWidget* control) {
  control->setProperty(kRefuzat, false);
  if (TValoareaAnterioara* v = TValoareaAnterioara::Al(control)) v->DeRestabilit = false;
}

bool AreTextRefuzatDeRestabilit(const QWidget* control) {
  const TValoareaAnterioara* v = TValoareaAnterioara::Al(control);
  return v && v->DeRestabilit;
}

bool RestabilesteTextulRefuzat(QWidget* control) {
  TValoareaAnterioara* v = TValoareaAnterioara::Al(control);
  if (!v || !v->DeRestabilit) return false;
  v->DeRestabilit = false;
  const QString t = v->Anterior;
  if (TextulControlului(control) == t) return true;
  if (auto* k = qobject_cast<TKytCustomTextEdit*>(control)) {
    k->SetText(t);
  } else if (auto* l = qobject_cast<QLineEdit*>(control)) {
    l->setText(t);
    // As if typed again: what the window derives from the field follows it.
    Q_EMIT l->textEdited(t);
  }
  return true;
}

void RefuzaTextulTastat(QWidget* control, const QString& candidat) {
  MarcheazaRefuzul(control);
  const int zecimale = ZecimaleCampNumeric(control);
  QString camp = NumeleCampului(control);
  if (camp.isEmpty()) camp = control->objectName();
  QString motiv = MotivNumarNecitit(camp, candidat, zecimale);
  // A number this reader takes that the control still cannot hold.
  if (motiv.isEmpty())
    motiv = QStringLiteral("Textul \"%1\" nu poate fi introdus în câmpul \"%2\": numărul are prea multe cifre.")
                .arg(candidat.trimmed(), camp);
  ArataRefuzulCampului(control, motiv);
}

TValidatorNumeric::TValidatorNumeric(QLineEdit* edit, int zecimale, bool negativPermis)
    : QValidator(edit), edit_(edit), zecimale_(zecimale), negativ_(negativPermis) {
  MarcheazaCampNumeric(edit, zecimale);
  edit->installEventFilter(this);
}

bool TValidatorNumeric::eventFilter(QObject* o, QEvent* e) {
  // A key or a composed text being typed: what it makes is the user's even
  // when the window has rewritten the text since (which clears "modified").
  if (o == edit_) {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::InputMethod)
      tastare_ = true;
    else if (e->type() == QEvent::KeyRelease || e->type() == QEvent::FocusOut)
      tastare_ = false;
  }
  if (o == edit_ && e->type() == QEvent::KeyPress && !edit_->isReadOnly() && edit_->validator() == this) {
    const auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    if (!t.isEmpty() && t[0].isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        !edit_->hasSelectedText() && edit_->text().size() >= edit_->maxLength()) {
      QString candidat = edit_->text();
      candidat.insert(edit_->cursorPosition(), t);
      RefuzaTextulTastat(edit_, candidat);
      return true;
    }
  }
  return QValidator::eventFilter(o, e);
}

QValidator::State TValidatorNumeric::validate(QString& input, int&) const {
  QString t = input;
  if (zecimale_ > 0) t.replace(QLatin1Char('.'), QLatin1Char(','));
  const QString c = t.trimmed();
  if (c.isEmpty() || (negativ_ && c == QLatin1String("-")) ||
      (zecimale_ > 0 && (c == QLatin1String(",") || (negativ_ && c == QLatin1String("-,")))))
    return Intermediate;
  const TNumarTastat n = CitesteNumarTastat(t, zecimale_);
  if (n.Fel == TFelNumarTastat::Numar && (negativ_ || (n.Valoare >= 0 && !c.startsWith(QLatin1Char('-')))))
    return Acceptable;
  // The program's own texts (setText leaves the edit unmodified) are not the
  // user's: only a change typed in the focused edit is said.
  if (edit_ && edit_->hasFocus() && (edit_->isModified() || tastare_)) {
    if (n.Fel == TFelNumarTastat::Numar) {
      ArataRefuzulCampului(edit_,
                           QStringLiteral("Textul \"%1\" nu poate fi introdus în câmpul \"%2\": se scrie un număr "
                                          "fără semnul minus.")
                               .arg(c, NumeleCampului(edit_).isEmpty() ? edit_->objectName() : NumeleCampului(edit_)));
    } else {
      RefuzaTextulTastat(edit_, input);
    }
  }
  return Invalid;
}

}  // namespace foundation
