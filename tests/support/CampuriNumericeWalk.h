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
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "foundation/controls/KytNumEdit.h"
#include "foundation/controls/NumarTastat.h"
#include "platform/MessageSink.h"
#include "tests/support/TestSupport.h"

namespace testsupport {

struct TCampuriNumericeUmblate {
  QStringList Campuri;  // the fields walked, by name
  QStringList Greseli;  // what a field did wrong
};

inline QString TextulCampului(QWidget* e) {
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

inline TCampuriNumericeUmblate TasteazaInCampurileNumerice(QWidget* fereastra) {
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
    }
    // Back to what it held, so that the window's other fields are walked
    // as it was opened.
    TasteazaInCamp(e, inainte);
  }
  platform::SetQuestionHandler(std::move(vechi));
  return r;
}

}  // namespace testsupport
