/*
 * Shared pieces of the editing dialogs: they show problem lines or a single message, turn the
 * errors of a command into a message, and read typed input. IntregDinCaseta reports a bad text by
 * raising EConvertError, so a command run through Ruleaza ends with that message on screen. The
 * staff group code travels as item data of the combo: UmpleCategorii stores it and
 * GrupaDinCategorii reads it back.
 */
#include "employees/EditoareComune.h"

#include <QComboBox>
#include <algorithm>
#include <memory>

#include "calculation/GrupeFunctii.h"
#include "calculation/GrupePersonal.h"
#include "employees/MessageWindow.h"
#include "employees/Modal.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "shell/Erori.h"

namespace employees {

void ArataProbleme(QWidget* parent, const TProbleme& linii) {
  auto w = std::make_unique<TMessageWindow>(parent);
  w->resize(w->width() + 150, w->height());
  // Half of the 150 added to the width, so the window stays centred.
  w->move(w->x() - 75, w->y());
  w->HelpContext = 1048;
  w->Goleste();
  for (const TLinieProblema& l : linii) {
    if (l.S == TLinieProblema::Titlu) {
      w->SetFont(198660);
      w->SetParagraf(1);
    } else {
      w->SetFont(69633);
      w->SetParagraf(l.S == TLinieProblema::Punct ? 2 : 0);
    }
    w->AdaugaLinie(l.Text);
  }
  ArataModal(*w, 1);
}

void Problema(const QString& text) { platform::ShowMessage(text, QStringLiteral("Problema")); }

bool DialogAnulatHeadless(const QString& titlu) {
  if (!platform::IsHeadless()) return false;
  platform::ShowMessage(QString(), titlu);
  return true;
}

void Ruleaza(const std::function<void()>& comanda) {
  try {
    comanda();
  } catch (const std::exception& e) {
    shell::ArataExceptia(e);
  }
}

int64_t IntregDinCaseta(const QString& text, const QString& caseta) {
  const QString t = text.trimmed();
  if (t.isEmpty())
    throw platform::EConvertError(QString::fromUtf8("Caseta \"") + caseta +
                                  QString::fromUtf8("\" este goală: scrieţi în ea un număr întreg."));
  bool ok = false;
  const int64_t v = t.toLongLong(&ok);
  if (!ok)
    throw platform::EConvertError(QString::fromUtf8("Caseta \"") + caseta +
                                  QString::fromUtf8("\" trebuie să conţină un număr întreg; \"") + t +
                                  QString::fromUtf8("\" nu este un număr întreg."));
  return v;
}

void UmpleCategorii(QComboBox* Lista, bool Nedidactica, int32_t Actuala) {
  std::vector<int32_t> grupe = calculation::GrupeOferiteInStatulCurent(Nedidactica);
  // upper_bound needs the groups in ascending order: 5 added to 1, 3, 7 gives 1, 3, 5, 7. A
  // negative Actuala adds nothing.
  if (Actuala >= 0 && std::find(grupe.begin(), grupe.end(), Actuala) == grupe.end())
    grupe.insert(std::upper_bound(grupe.begin(), grupe.end(), Actuala), Actuala);
  Lista->clear();
  for (int32_t g : grupe) Lista->addItem(platform::FromAnsi(calculation::NumeGrupaInStatulCurent(g)), g);
  Lista->setCurrentIndex(Lista->findData(Actuala));
}

int32_t GrupaDinCategorii(const QComboBox* Lista) {
  const QVariant g = Lista->currentData();
  return g.isValid() ? g.toInt() : -1;
}

}  // namespace employees
