/*
 * Keeps one table of the month's input lists and shows it as a list widget whose row number is the
 * index into that table. A table entry holds a caption, a picture number and a function that
 * fetches the list from a given month, so no pointer to month data is kept between calls. Double
 * click and Enter both end in Editeaza, which asks for the current month at that moment and opens
 * the list's own editor.
 */
#include "month/ListeleLunii.h"

#include <QKeyEvent>

#include "calculation/ImageColection.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "platform/CodePage.h"
#include "platform/MessageSink.h"

namespace month {

const std::vector<TListaLunii>& ListeleLunii() {
  using L = std::function<data::TBasicList*(data::TLunaCurentaDB&)>;
  // Filled on the first call and kept for the rest of the run; row numbers and captions therefore
  // stay the same for later callers.
  static const std::vector<TListaLunii> l = [] {
    const std::pair<int, L> liste[] = {
        {0, [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.TimpLucrat.get(); }},
        {2, [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.NumarOre.get(); }},
        {2, [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.NumarOre50.get(); }},
        {2, [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.NumarOre100.get(); }},
        {2, [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.NumarOreNoapte.get(); }},
        {5, [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.Prime.get(); }},
        {3, [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.Avans.get(); }},
        {0, [](data::TLunaCurentaDB& d) -> data::TBasicList* { return d.ZileOdihna.get(); }},
    };
    // Each row is captioned by its list's own label, as the list's messages
    // name it.
    data::TLunaCurentaDB luna(0);
    std::vector<TListaLunii> r;
    for (const auto& [imagine, lista] : liste)
      r.push_back({platform::FromAnsi(lista(luna)->EtichetaLista()), imagine, lista});
    return r;
  }();
  return l;
}

TPaginaListelorLunii::TPaginaListelorLunii(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("ListeleLunii"));
  for (const TListaLunii& l : ListeleLunii()) addItem(l.Titlu);
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { Editeaza(row(i)); });
}

void TPaginaListelorLunii::Editeaza(int rand) {
  // The row indexes the table directly, so -1 or a number past the end is dropped here.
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
  // With no row selected currentRow() is -1, and the key goes on to the base class.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && currentRow() >= 0) {
    Editeaza(currentRow());
    return;
  }
  QListWidget::keyPressEvent(e);
}

}  // namespace month

#include "moc_ListeleLunii.cpp"
