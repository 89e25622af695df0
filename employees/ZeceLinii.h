// The frame of the personal sheets that shows one amount with two decimals
// per teaching level of the institution (at most ten).
#pragma once

#include <QFrame>
#include <QStringList>
#include <array>
#include <functional>

class QLabel;

namespace foundation {
class TKYTEdit;
}

namespace employees {

class TZeceLinii : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kNivele = 10;
  explicit TZeceLinii(QWidget* parent = nullptr);

  // Lays the frame out for the current statement's teaching levels.
  void Aranjeaza();
  void Aranjeaza(const QStringList& nivele);
  // Level 0..9, fixed point with two decimals (1800 is 18,00).
  int Valoare(int nivel) const;
  void SetValoare(int nivel, int valoare);
  void SetLaModificare(std::function<void(QObject*)> eveniment) { laModificare_ = std::move(eveniment); }
  // The sum of the configured levels' values.
  int Total() const;
  // Editable (window colours) or read-only look (button face, red text).
  void Aspect(bool editabil);

  QLabel* Label(int i) const { return labels_[size_t(i - 1)]; }
  foundation::TKYTEdit* KYTEdit(int i) const { return edits_[size_t(i - 1)]; }
  int NumarNivele() const { return numarNivele_; }

 private:
  std::array<QLabel*, 2 * kNivele> labels_{};
  std::array<foundation::TKYTEdit*, kNivele> edits_{};
  std::function<void(QObject*)> laModificare_;
  int numarNivele_ = 0;
};

}  // namespace employees
