/*
 * Builds ten numeric fields in two columns of five, each captioned by a pair of labels, and shows
 * as many as there are teaching levels. The constructor creates the widgets once; Aranjeaza then
 * names, shows and sizes them and sets the count that Total sums over. Until Aranjeaza has run
 * that count is 0, and so is the total.
 */
#include "employees/ZeceLinii.h"

#include <QLabel>

#include "calculation/ImageColection.h"
#include "data/Configurare.h"
#include "foundation/controls/KYTEdit.h"
#include "foundation/controls/NumarTastat.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"

namespace employees {

namespace {
// Rows of a column: a caption, and under it the level's edit.
int SusEticheta(int k) { return 4 + 40 * ((k - 1) % 5); }
}  // namespace

TZeceLinii::TZeceLinii(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("TZeceLinii"));
  for (int i = 1; i <= 2 * kNivele; ++i) {
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("Label%1").arg(i));
    labels_[size_t(i - 1)] = l;
  }
  for (int k = 1; k <= kNivele; ++k) {
    auto* e = new foundation::TKYTEdit(this);
    e->setObjectName(QStringLiteral("KYTEdit%1").arg(k));
    e->SetZecimale(100);
    e->setGeometry(6 + (k > 5 ? 139 : 0), SusEticheta(k) + 17, 120, 20);
    // The callback is looked up when the text changes, so it may be set after construction; with
    // none set, nothing is called. textChanged also fires for text set from code, not only for
    // typing.
    connect(e, &QLineEdit::textChanged, this, [this, e] {
      if (laModificare_) laModificare_(e);
    });
    edits_[size_t(k - 1)] = e;
  }
  resize(290, 210);
}

void TZeceLinii::Aranjeaza() {
  QStringList nivele;
  for (const auto& n : calculation::ConfigurareCurenta().ListaNivele) nivele << platform::FromAnsi(n);
  Aranjeaza(nivele);
}

void TZeceLinii::Aranjeaza(const QStringList& nivele) {
  // Names past the tenth are dropped, since there are only ten fields.
  const int n = int(std::min<qsizetype>(nivele.size(), kNivele));
  numarNivele_ = n;
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(9);
  f.setBold(true);
  for (int i = 1; i <= 2 * kNivele; ++i) {
    QLabel* l = labels_[size_t(i - 1)];
    // Two labels serve one level: i = 3 and i = 4 both give k = 2.
    const int k = (i + 1) / 2;
    const bool umbra = i % 2 == 1;  // the white odd label under the black even one
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, umbra ? Qt::white : Qt::black);
    l->setPalette(p);
    const int dreapta = k > 5 ? 139 : 0;
    l->setGeometry((umbra ? 6 : 4) + dreapta, SusEticheta(k) - (umbra ? 0 : 2), 130, 16);
    l->setText(k <= n ? nivele[k - 1] : QString());
    l->setVisible(k <= n);
  }
  // The black label stands over its white shadow.
  for (int i = 2; i <= 2 * kNivele; i += 2) labels_[size_t(i - 1)]->raise();
  for (int k = 1; k <= kNivele; ++k) {
    edits_[size_t(k - 1)]->setVisible(k <= n);
    // The level's label stands over its field, outside any layout.
    foundation::DenumesteCampul(edits_[size_t(k - 1)], k <= n ? nivele[k - 1] : QString());
  }
  // Each height clears the last field shown: with 3 levels it starts at 84 + 17 = 101 and ends at
  // 121, within 129. From five levels on the first column is full and the height stays 210.
  const int inaltime = n <= 1 ? 1 : n == 2 ? 90 : n == 3 ? 129 : n == 4 ? 170 : 210;
  setFixedHeight(inaltime);
}

// Levels count from 0 here but from 1 in KYTEdit(i), so level 0 is KYTEdit(1).
int TZeceLinii::Valoare(int nivel) const {
  if (nivel < 0 || nivel >= kNivele) throw platform::Exception(QStringLiteral("NU exista nivelul %1").arg(nivel));
  return int(edits_[size_t(nivel)]->IntValue());
}

void TZeceLinii::SetValoare(int nivel, int valoare) {
  if (nivel < 0 || nivel >= kNivele) throw platform::Exception(QStringLiteral("nu exista nivelul %1").arg(nivel));
  edits_[size_t(nivel)]->SetIntValue(valoare);
}

// Stops at the configured levels: a hidden field keeps its value but adds nothing.
int TZeceLinii::Total() const {
  int s = 0;
  for (int k = 0; k < numarNivele_; ++k) s += Valoare(k);
  return s;
}

// Changes colours only; whether the fields accept typing is not touched here.
void TZeceLinii::Aspect(bool editabil) {
  for (foundation::TKYTEdit* e : edits_) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, editabil ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    p.setColor(QPalette::Text, editabil ? palette().color(QPalette::WindowText) : QColor(Qt::red));
    e->setPalette(p);
  }
}

}  // namespace employees

#include "moc_ZeceLinii.cpp"
