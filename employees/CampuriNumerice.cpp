#include "employees/CampuriNumerice.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

#include "data/Limite.h"
#include "data/LimiteCampuri.h"
#include "foundation/controls/KytNumEdit.h"
#include "foundation/controls/NumarTastat.h"
#include "platform/MessageSink.h"


namespace employees {

TDomeniuNumeric DomeniuCampului(const char* clasa, const char* camp, const QString& titlu, bool int64) {
  TDomeniuNumeric d;
  d.Camp = titlu;
  d.Minim = 0;
  // A 64-bit field holds amounts in lei: the month's range of amounts.
  d.Maxim = int64 ? data::kSumaMaxima : INT32_MAX;
  if (const data::TLimita* l = data::LimitaCampului(clasa, camp)) {
    d.Minim = l->Minim;
    d.Maxim = l->Maxim;
    d.Clasa = clasa;
    d.CampDeclarat = camp;
  }
  return d;
}

TDomeniuNumeric CuLunaAngajatului(TDomeniuNumeric d, std::function<std::string()> angajat) {
  const data::TLimita* l = d.Clasa.empty() ? nullptr : data::LimitaCampului(d.Clasa, d.CampDeclarat);
  if (l && l->Regula != data::TRegulaLunii::Niciuna) d.Angajat = std::move(angajat);
  return d;
}

TDomeniuNumeric Restrans(TDomeniuNumeric d, int64_t minim, int64_t maxim) {
  d.Minim = std::max(d.Minim, minim);
  d.Maxim = std::min(d.Maxim, maxim);
  return d;
}

namespace {

int64_t Putere10(int n) {
  int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

}  // namespace

std::optional<int64_t> NumarDinText(const QString& text, int zecimale) {
  return foundation::ValoareTastata(text, zecimale);
}

QString TextNumar(int64_t v, int zecimale) {
  if (zecimale == 0) return QString::number(v);
  const uint64_t a = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  const uint64_t p = uint64_t(Putere10(zecimale));
  return QStringLiteral("%1%2,%3")
      .arg(v < 0 ? QStringLiteral("-") : QString())
      .arg(a / p)
      .arg(a % p, zecimale, 10, QLatin1Char('0'));
}

QString MotivulRefuzuluiNumarului(const QString& text, const TDomeniuNumeric& d,
                                  const std::optional<QString>& anterior) {
  const QString t = text.trimmed();
  if (t.isEmpty() && d.GolPermis) return {};
  const std::optional<int64_t> v = NumarDinText(t, d.Zecimale);
  QString ramas;
  if (anterior)
    ramas = anterior->trimmed().isEmpty()
                ? QStringLiteral(" A rămas valoarea anterioară.")
                : QStringLiteral(" A rămas valoarea anterioară, %1.").arg(anterior->trimmed());
  const QString intre =
      QStringLiteral("între %1 şi %2").arg(TextNumar(d.Minim, d.Zecimale), TextNumar(d.Maxim, d.Zecimale));
  // A run of digits past 64 bits is still a number: it is named as one.
  static const QRegularExpression kCifre(QStringLiteral("^-?[0-9]+$"));
  if (v && *v > d.Maxim && !d.MotivMaxim.isEmpty())
    return QStringLiteral("Valoarea %1 nu poate fi introdusă în câmpul \"%2\": sunt permise numai valori %3 (%4).%5")
        .arg(t, d.Camp, intre, d.MotivMaxim, ramas);
  if ((v && (*v < d.Minim || *v > d.Maxim)) || (!v && kCifre.match(t).hasMatch()))
    return QStringLiteral(
               "Valoarea %1 nu poate fi introdusă în câmpul \"%2\": sunt permise numai valori %3 (cât păstrează "
               "fişierele programului).%4")
        .arg(t, d.Camp, intre, ramas);
  if (!v) {
    QString fel = QStringLiteral("un număr întreg");
    if (d.Zecimale == 2)
      fel = QStringLiteral("un număr de ore, cu cel mult două zecimale după virgulă,");
    else if (d.Zecimale > 0)
      fel = QStringLiteral("un număr cu cel mult %1 zecimale după virgulă,").arg(d.Zecimale);
    return QStringLiteral("Textul \"%1\" nu poate fi introdus în câmpul \"%2\": se scrie %3 %4.%5")
        .arg(t, d.Camp, fel, intre, ramas);
  }
  // What the month leaves the employee, beside his lists and his other days.
  if (d.Angajat) {
    try {
      data::VerificaCampulTastat(d.Clasa, d.CampDeclarat, d.Angajat(), *v);
    } catch (const data::EInAfaraLimitelor& e) {
      const QString deCe = e.Motiv.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(e.Motiv);
      return QStringLiteral("Valoarea %1 nu poate fi introdusă în câmpul \"%2\": luna lasă numai valori între %3 şi %4%5.%6")
          .arg(t, d.Camp, TextNumar(e.Limita.Minim, d.Zecimale), TextNumar(e.Limita.Maxim, d.Zecimale), deCe, ramas);
    }
  }
  return {};
}

// ------------------------------------------------------------ the guard

namespace {
const char* kNumeGarda = "GardaNumerica";
}

TGardaNumerica::TGardaNumerica(QWidget* editor, const TDomeniuNumeric& d)
    : QObject(editor), editor_(editor), domeniu_(d), declarat_(d) {
  setObjectName(QLatin1String(kNumeGarda));
  anterior_ = Text();
  editor->installEventFilter(this);
  if (auto* e = qobject_cast<QLineEdit*>(editor))
    connect(e, &QLineEdit::textChanged, this, [this] { Schimbat(); });
  else if (auto* k = qobject_cast<foundation::TKytCustomTextEdit*>(editor))
    connect(k, &foundation::TKytCustomTextEdit::OnChange, this, [this] { Schimbat(); });
}

TGardaNumerica* TGardaNumerica::A(QWidget* editor) {
  return editor ? editor->findChild<TGardaNumerica*>(QLatin1String(kNumeGarda), Qt::FindDirectChildrenOnly) : nullptr;
}

TGardaNumerica* TGardaNumerica::Pune(QWidget* editor, const TDomeniuNumeric& d) {
  // The field as every walk over the window's numeric fields finds it: its
  // name, its decimals and its range.
  foundation::MarcheazaCampNumeric(editor, d.Zecimale);
  foundation::DenumesteCampul(editor, d.Camp);
  foundation::DeclaraDomeniulCampului(editor, d.Minim, d.Maxim);
  if (TGardaNumerica* g = A(editor)) {
    g->domeniu_ = g->declarat_ = d;
    return g;
  }
  return new TGardaNumerica(editor, d);
}

void TGardaNumerica::Plafoneaza(int64_t maxim, const QString& motiv) {
  domeniu_ = declarat_;
  if (maxim >= 0 && maxim < declarat_.Maxim) {
    domeniu_ = Restrans(declarat_, declarat_.Minim, maxim);
    domeniu_.MotivMaxim = motiv;
  }
  if (editor_) foundation::DeclaraDomeniulCampului(editor_, domeniu_.Minim, domeniu_.Maxim);
}

QString TGardaNumerica::Text() const {
  if (auto* e = qobject_cast<QLineEdit*>(editor_.data())) return e->text();
  if (auto* k = qobject_cast<foundation::TKytCustomTextEdit*>(editor_.data())) return k->Text();
  return {};
}

void TGardaNumerica::SetText(const QString& t) {
  if (auto* e = qobject_cast<QLineEdit*>(editor_.data())) {
    e->setText(t);
    // The previous value comes back as if typed again: what the window
    // derives from the user's edits (norms, salaries) follows it.
    Q_EMIT e->textEdited(t);
  } else if (auto* k = qobject_cast<foundation::TKytCustomTextEdit*>(editor_.data()))
    k->SetText(t);
}

void TGardaNumerica::Schimbat() {
  // A text the program sets while the user is elsewhere (loading, the
  // recomputation, another edit's echo) is the value the field keeps.
  // A stored value is never refused unless the user changes it.
  if (inVerificare_ || !editor_) return;
  if (editor_->hasFocus()) {
    modificat_ = true;
    return;
  }
  anterior_ = Text();
  modificat_ = false;
}

bool TGardaNumerica::Verifica() {
  if (!editor_) return true;
  // A key refused while the user typed (said then): what is left of the
  // text ("12" of "12oo") is not his value, the last one taken comes back.
  const bool refuzat = foundation::AreTextRefuzatDeRestabilit(editor_);
  if (!refuzat && !modificat_) return true;
  const QString t = Text();
  QString motiv;
  if (refuzat) {
    foundation::RestabilesteTextulRefuzat(editor_);
    motiv = MotivulRefuzuluiNumarului(t, domeniu_, anterior_);
    if (motiv.isEmpty())
      motiv = QStringLiteral("Textul tastat în câmpul \"%1\" nu a fost primit: sunt permise numai valori între %2 şi %3.%4")
                  .arg(domeniu_.Camp, TextNumar(domeniu_.Minim, domeniu_.Zecimale),
                       TextNumar(domeniu_.Maxim, domeniu_.Zecimale),
                       anterior_.trimmed().isEmpty()
                           ? QStringLiteral(" A rămas valoarea anterioară.")
                           : QStringLiteral(" A rămas valoarea anterioară, %1.").arg(anterior_.trimmed()));
  } else {
    motiv = MotivulRefuzuluiNumarului(t, domeniu_, anterior_);
  }
  modificat_ = false;
  if (motiv.isEmpty()) {
    anterior_ = t;
    Q_EMIT ValoareAcceptata();
    return true;
  }
  inVerificare_ = true;
  SetText(anterior_);
  inVerificare_ = false;
  Q_EMIT ValoareRestabilita();
  if (platform::IsHeadless()) {
    platform::ShowMessage(motiv);
  } else {
    // The message waits until the event that left the field is handled: a
    // window opened inside a focus change would run while it is half done.
    QPointer<QWidget> e = editor_;
    QTimer::singleShot(0, editor_, [e, motiv] {
      platform::ShowMessage(motiv);
      if (e) e->setFocus(Qt::OtherFocusReason);
    });
  }
  return false;
}

bool TGardaNumerica::eventFilter(QObject* o, QEvent* e) {
  if (o == editor_) {
    if (e->type() == QEvent::FocusIn) {
      if (!modificat_) anterior_ = Text();
    } else if (e->type() == QEvent::FocusOut && !inRedare_) {
      const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
      // A refused key's text waits for the field to be left, not for the
      // window to lose the activation (its message, its closing).
      if (r == Qt::ActiveWindowFocusReason && foundation::AreTextRefuzatDeRestabilit(editor_))
        return QObject::eventFilter(o, e);
      if (r != Qt::PopupFocusReason && !Verifica()) {
        // Nothing the window derives from the field follows a refused value
        // (its "editing finished" would recompute the sheet and ask about
        // it): the editor takes its focus-out with its signals held.
        const QSignalBlocker tacut(editor_);
        inRedare_ = true;
        QCoreApplication::sendEvent(editor_, e);
        inRedare_ = false;
        return true;
      }
    } else if (e->type() == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      // A refused value ends its Enter here, for the same reason.
      if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !Verifica()) return true;
    }
  }
  return QObject::eventFilter(o, e);
}

bool TGardaNumerica::ValoareNepreluata(const QWidget* fereastra) {
  for (const TGardaNumerica* g : fereastra->findChildren<TGardaNumerica*>(QLatin1String(kNumeGarda))) {
    if (!g->editor_) continue;
    if (g->inVerificare_ || g->inRedare_ || g->modificat_) return true;
    // The first key typed, seen by a window whose handler runs before the
    // guard's own.
    if (g->editor_->hasFocus() && g->Text() != g->anterior_) return true;
  }
  return false;
}

std::vector<TGardaNumerica*> GarzileNumerice(const QWidget* fereastra) {
  std::vector<TGardaNumerica*> r;
  for (TGardaNumerica* g : fereastra->findChildren<TGardaNumerica*>(QLatin1String(kNumeGarda)))
    if (g->Editor() && g->Editor()->isEnabled()) r.push_back(g);
  return r;
}

bool VerificaCampurileNumerice(QWidget* fereastra) {
  for (TGardaNumerica* g : GarzileNumerice(fereastra))
    if (!g->Verifica()) {
      g->Editor()->setFocus(Qt::OtherFocusReason);
      return false;
    }
  return true;
}

}  // namespace employees

#include "moc_CampuriNumerice.cpp"
