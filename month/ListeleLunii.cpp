#include "month/ListeleLunii.h"

#include <QKeyEvent>

#include "calculation/ImageColection.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "platform/CodePage.h"
#include "platform/MessageSink.h"

namespace month {

const std::vector<TListaLunii>& ListeleLunii() {
  static const std::vector<TListaLunii> l = {
      {QStringLiteral("Timp lucrat"), 0, [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.TimpLucrat.get(); }},
      {QStringLiteral("Numar de ore plata cu ora"), 2,
       [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.NumarOre.get(); }},
      {QStringLiteral("Ore suplimentare 50%"), 2,
       [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.NumarOre50.get(); }},
      {QStringLiteral("Ore suplimentare 100%"), 2,
       [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.NumarOre100.get(); }},
      {QStringLiteral("Ore de noapte"), 2,
       [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.NumarOreNoapte.get(); }},
      {QStringLiteral("Prime"), 5, [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.Prime.get(); }},
      {QStringLiteral("Avans"), 3, [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.Avans.get(); }},
      {QString::fromUtf8("Număr zile concediu de odihnă"), 0,
       [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.ZileOdihna.get(); }},
  };
  return l;
}

TPaginaListelorLunii::TPaginaListelorLunii(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("ListeleLunii"));
  for (const TListaLunii& l : ListeleLunii()) addItem(l.Titlu);
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { Editeaza(row(i)); });
}

void TPaginaListelorLunii::Editeaza(int rand) {
  if (rand < 0 || rand >= static_cast<int>(ListeleLunii().size())) return;
  const TListaLunii& l = ListeleLunii()[static_cast<size_t>(rand)];
  try {
    data::TBasicList* lista = l.Lista(calculation::DateLunaCurenta());
    if (!lista) return;
    lista->Editeaza(platform::ToAnsi(l.Titlu), l.Imagine);
  } catch (const std::exception& e) {
    platform::ShowMessage(QString::fromUtf8(e.what()), QStringLiteral("Quendel"));
  }
}

void TPaginaListelorLunii::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentRow() >= 0) {
    Editeaza(currentRow());
    return;
  }
  QListWidget::keyPressEvent(e);
}

}  // namespace month
