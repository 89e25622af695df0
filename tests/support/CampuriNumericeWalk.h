// The walk over every numeric field a window declares (the controls that mark
// themselves, foundation::CampuriNumerice): "12oo" and a value past the
// field's limit are typed into each field the user can type in now, and each
// must refuse both aloud, with a message naming the field, and never hold the
// unread text. A field added to a window later is walked without a change
// here. Header-only: only the test programs that link the foundation library
// include it.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <optional>

#include "foundation/controls/KytNumEdit.h"
#include "foundation/controls/MaskEdit.h"
#include "foundation/controls/NumarTastat.h"
#include "platform/MessageSink.h"
#include "tests/support/TestSupport.h"

namespace testsupport {

struct TCampuriNumericeUmblate {
  QStringList Campuri;  // the fields walked, by name
  QStringList Greseli;  // what a field did wrong
};

inline QString TextulCampului(QWidget* e) {
  if (auto* m = qobject_cast<foundation::TMaskEdit*>(e)) return m->Text().trimmed();
  if (auto* l = qobject_cast<QLineEdit*>(e)) return l->text();
  if (auto* k = qobject_cast<foundation::TKytCustomTextEdit*>(e)) return k->Text();
  return {};
}

inline bool CampEditabil(QWidget* e, const QWidget* fereastra) {
  if (!e->isEnabled() || !e->isVisibleTo(fereastra)) return false;
  if (auto* l = qobject_cast<QLineEdit*>(e)) return !l->isReadOnly();
  if (auto* k = qobject_cast<foundation::TKytCustomTextEdit*>(e)) return k->Stare() >= foundation::Cold;
  return true;
}

// Types over what the field holds and leaves it by Tab.
inline void TasteazaInCamp(QWidget* e, const QString& text) {
  e->setFocus(Qt::OtherFocusReason);
  if (auto* l = qobject_cast<QLineEdit*>(e)) {
    l->selectAll();
    QTest::keyClick(l, Qt::Key_Delete);
  } else if (auto* k = qobject_cast<foundation::TKytCustomTextEdit*>(e)) {
    k->SetSelStart(0);
    k->SetSelLength(int(k->Text().size()));
    QTest::keyClick(k, Qt::Key_Delete);
  }
  QTest::keyClicks(e, text);
  QTest::keyClick(e, Qt::Key_Tab);
  QApplication::processEvents();
  // The only field of its window keeps the focus after Tab: left all the same.
  if (e->hasFocus()) {
    e->clearFocus();
    QApplication::processEvents();
  }
}

// A value past what the field takes: its declared maximum + 1 in its
// decimals, or a number past 64 bits when it declares none.
inline QString DincoloDeLimita(const QWidget* e) {
  const int z = foundation::ZecimaleCampNumeric(e);
  if (!foundation::AreDomeniuDeclarat(e) || foundation::MaximulCampului(e) == INT64_MAX)
    return QStringLiteral("99999999999999999999");
  const __int128 v = __int128(foundation::MaximulCampului(e)) + 1;
  if (z == 0) return QString::number(qlonglong(v));
  __int128 p = 1;
  for (int i = 0; i < z; ++i) p *= 10;
  return QStringLiteral("%1,%2").arg(qlonglong(v / p)).arg(qlonglong(v % p), z, 10, QLatin1Char('0'));
}

// Two texts of a field stand for the same value: the same text, or the same
// number once the thousands' dots are left out.
inline bool AcelasiNumar(const QString& a, const QString& b, int zecimale) {
  if (a.trimmed() == b.trimmed()) return true;
  auto fara = [](QString t) {
    t = t.trimmed();
    if (t.contains(QLatin1Char(','))) t.remove(QLatin1Char('.'));
    return t;
  };
  const std::optional<int64_t> x = foundation::ValoareTastata(fara(a), zecimale),
                               y = foundation::ValoareTastata(fara(b), zecimale);
  return x && y && *x == *y;
}

// `umblate`, when given, gathers the fields walked, and a field already in it
// is not walked again.
inline TCampuriNumericeUmblate TasteazaInCampurileNumerice(QWidget* fereastra, QSet<QWidget*>* umblate = nullptr) {
  TCampuriNumericeUmblate r;
  QStringList mesaje;
  // Messages through the handler, shown once the event that caused them ends.
  ScopedEnv fereastraReala("QUENDEL_HEADLESS", "0");
  platform::QuestionHandler vechi = platform::SetQuestionHandler([&mesaje](const platform::Question& q) {
    mesaje << q.Lines.join(QLatin1Char('\n'));
    return q.DefaultButton > 0 ? q.DefaultButton : 1;
  });
  for (QWidget* e : foundation::CampuriNumerice(fereastra)) {
    if (!CampEditabil(e, fereastra)) continue;
    if (umblate) {
      if (umblate->contains(e)) continue;
      umblate->insert(e);
    }
    const QString nume = foundation::NumeleCampului(e);
    const QString cine = e->objectName() + QStringLiteral(" (") + nume + QLatin1Char(')');
    r.Campuri << cine;
    if (nume.isEmpty()) {
      r.Greseli << cine + QStringLiteral(": the field has no name its messages could give");
      continue;
    }
    const QString inainte = TextulCampului(e);
    for (const QString& tastat : {QStringLiteral("12oo"), DincoloDeLimita(e)}) {
      const qsizetype n = mesaje.size();
      TasteazaInCamp(e, tastat);
      bool numit = false;
      for (qsizetype i = n; i < mesaje.size(); ++i)
        if (mesaje[i].contains(QLatin1Char('"') + nume + QLatin1Char('"')) ||
            mesaje[i].contains(QStringLiteral("„") + nume + QStringLiteral("”")))
          numit = true;
      if (!numit)
        r.Greseli << cine + QStringLiteral(": \"") + tastat + QStringLiteral("\" taken without a message naming it (") +
                         (mesaje.size() > n ? mesaje.last() : QStringLiteral("no message")) + QLatin1Char(')');
      const QString dupa = TextulCampului(e).trimmed();
      if (dupa == tastat || dupa == DincoloDeLimita(e))
        r.Greseli << cine + QStringLiteral(": holds the refused text \"") + dupa + QLatin1Char('"');
      // What is left of a refused text ("12" of "12oo") is not the value
      // either: the field holds what it held before (unless leaving it closed
      // its window, a cell's editor, whose own test reads the cell).
      else if (e->isVisible() && !AcelasiNumar(dupa, inainte, foundation::ZecimaleCampNumeric(e)))
        r.Greseli << cine + QStringLiteral(": \"") + tastat + QStringLiteral("\" refused, but the field holds \"") +
                         dupa + QStringLiteral("\" instead of \"") + inainte.trimmed() + QLatin1Char('"');
    }
    // Back to what it held, so that the window's other fields are walked
    // as it was opened.
    TasteazaInCamp(e, inainte);
  }
  platform::SetQuestionHandler(std::move(vechi));
  return r;
}

// ---- every page of a window

// The page stacks directly inside `w` (a tab control's stack among them), not
// those on their pages.
inline QList<QStackedWidget*> StiveDePagini(QWidget* w) {
  QList<QStackedWidget*> r;
  for (QStackedWidget* s : w->findChildren<QStackedWidget*>()) {
    QWidget* p = s->parentWidget();
    while (p && p != w && !qobject_cast<QStackedWidget*>(p)) p = p->parentWidget();
    if (p == w) r << s;
  }
  return r;
}

// Whether the user can bring page `i` of the stack to the front: a tab
// control's page when its tab is shown and enabled; a wizard's or a page
// control's stack without tabs, any page its window offers.
inline bool PaginaAccesibila(QStackedWidget* s, int i) {
  if (auto* t = qobject_cast<QTabWidget*>(s->parentWidget())) return t->isTabVisible(i) && t->isTabEnabled(i);
  return true;
}

inline void UmblaPaginile(QWidget* fereastra, QWidget* w, QSet<QWidget*>& umblate, QSet<QWidget*>& pagini,
                          TCampuriNumericeUmblate& r) {
  // The fields in front now.
  const TCampuriNumericeUmblate aici = TasteazaInCampurileNumerice(fereastra, &umblate);
  r.Campuri += aici.Campuri;
  r.Greseli += aici.Greseli;
  for (QStackedWidget* s : StiveDePagini(w)) {
    if (!s->isVisibleTo(fereastra)) continue;
    const int inainte = s->currentIndex();
    for (int i = 0; i < s->count(); ++i) {
      if (!PaginaAccesibila(s, i)) continue;
      s->setCurrentIndex(i);
      QApplication::processEvents();
      pagini.insert(s->widget(i));
      UmblaPaginile(fereastra, s->widget(i), umblate, pagini, r);
    }
    s->setCurrentIndex(inainte);
    QApplication::processEvents();
  }
}

// Walks the numeric fields of every page the user can bring to the front
// (tabs, page controls, a wizard's pages, pages of pages), each field once.
// A marked field on a page the user can reach that was never in front is
// named in Nevizitate (a field the window itself hides or disables in its
// present state, as a row not yet added, is not).
struct TPaginiUmblate : TCampuriNumericeUmblate {
  QStringList Nevizitate;
};
inline TPaginiUmblate TasteazaPeToatePaginile(QWidget* fereastra) {
  TPaginiUmblate r;
  QSet<QWidget*> umblate, pagini;
  UmblaPaginile(fereastra, fereastra, umblate, pagini, r);
  for (QWidget* e : foundation::CampuriNumerice(fereastra)) {
    bool nevazut = false;
    for (QWidget* p = e; p && p != fereastra; p = p->parentWidget())
      if (auto* s = qobject_cast<QStackedWidget*>(p->parentWidget()))
        if (PaginaAccesibila(s, s->indexOf(p)) && !pagini.contains(p)) nevazut = true;
    if (nevazut)
      r.Nevizitate << e->objectName() + QStringLiteral(" (") + foundation::NumeleCampului(e) + QLatin1Char(')');
  }
  return r;
}

}  // namespace testsupport
