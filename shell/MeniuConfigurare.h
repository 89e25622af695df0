// The configuration menu: four picture buttons that open the positions, the
// deductions, the bonuses and the payroll figures of the active institution.
// Also the registration of the shell's own openers.
#pragma once

#include <QDialog>
#include <QPointer>
#include <cstdint>

class QToolButton;

namespace shell {

class TMeniuConfigurare : public QDialog {
  Q_OBJECT
 public:
  // Meniu (the main menu) is shown again when the configuration menu closes.
  explicit TMeniuConfigurare(QWidget* Meniu = nullptr);
  ~TMeniuConfigurare() override;

  QToolButton *RzBitBtn1, *RzBitBtn2, *RzBitBtn3, *RzBitBtn4;
  void ActiveazaCifre();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Deschide(const QString& Clasa);
  QPointer<QWidget> meniu_;
};

// The open configuration menu, if any.
TMeniuConfigurare* MeniuConfigurare();

// The name group 1410 takes when the figures are opened.
QString NumeColoanaCas(int32_t CoeficientContributieCas);

// Registers "TMeniuConfigurare", "TTransferDate" and the main menu's one-off
// commands with the shell's openers.
void InregistreazaConfigurarea();

}  // namespace shell
