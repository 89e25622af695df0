// The progress window of the export mode: which institution and which month
// are being taken.
#pragma once

#include <QLabel>
#include <QWidget>

namespace shell {

class TQuickConfig : public QWidget {
  Q_OBJECT
 public:
  explicit TQuickConfig(QWidget* parent = nullptr);

  void SetUnitatea(const QString& Nume);  // shows the line when first filled
  void SetLuna(int Luna, int An);         // month name, " / ", year
  void GolesteLuna();
  QLabel* Unitatea() const { return unitate_; }
  QLabel* Luna() const { return luna_; }

 private:
  QLabel* unitate_;
  QLabel* luna_;
};

// "Ianuarie" ... "Decembrie"; empty outside 1 to 12.
QString NumeLuna(int Luna);

}  // namespace shell
