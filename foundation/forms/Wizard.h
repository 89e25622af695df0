// The wizard framework: a wizard form holding one page control whose pages
// are chained by previous and next links and walked with the buttons Back,
// Next, Finish and Cancel. Finish ends the modal show with 1400, Cancel with 2.
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>

#include "foundation/forms/SmartForm.h"

namespace foundation {

class TWizardPanel;
class TWizardPageControl;

constexpr int kRezultatFinalizare = 1400;
constexpr int kRezultatRenuntare = 2;

using TNotifyEvent = std::function<void(QObject* sender)>;

class TKyWizardForm : public TKySmartForm {
  Q_OBJECT
 public:
  explicit TKyWizardForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
  ~TKyWizardForm() override;

  // The wizard's page control; set by the page control made on this form.
  QWidget* ThePageControl = nullptr;

  int ShowModal() override;
  void reject() override;  // Escape and the window's close button cancel

  void WizardInapoi();
  void WizardInainte();
  void WizardFinalizeaza();
  void WizardRenunta();

  TWizardPageControl* PageControl() const;
  TWizardPanel* PaginaActiva() const;
  // Updates the buttons for the active page.
  void ActualizeazaButoanele();

  QStringList ListaCumFacSa() const override;
  void ConstruiesteMeniuCumFacSa() override;

  QWidget* PanouJos() const { return bottom_; }
  QPushButton* ButonInapoi() const { return back_; }
  QPushButton* ButonInainte() const { return next_; }
  QPushButton* ButonFinalizeaza() const { return finish_; }
  QPushButton* ButonRenunta() const { return cancel_; }

 private:
  friend class TWizardPageControl;
  // Runs a navigation step from a button: an error is shown and the wizard stays.
  void FromButton(void (TKyWizardForm::*step)());
  QWidget* bottom_;
  QPushButton* back_;
  QPushButton* next_;
  QPushButton* finish_;
  QPushButton* cancel_;
};

class TWizardPageControl : public QTabWidget {
  Q_OBJECT
 public:
  // Raises when owner is missing, is no wizard, or already has a page control.
  explicit TWizardPageControl(QWidget* owner);
  ~TWizardPageControl() override;

  bool AllTabVisible() const;
  void SetAllTabVisible(bool visible);
  bool PrepareWizard() const { return AllTabVisible(); }
  void SetPrepareWizard(bool prepare);

  int PageCount() const { return count(); }
  TWizardPanel* Page(int index) const;

 private:
  QPointer<TKyWizardForm> wizard_;
};

enum class TImaginiWizard { iwFaraPoza, iwPozaStart, iwPozaPagina, iwPozaFinal };

class TWizardPanel : public QWidget {
  Q_OBJECT
 public:
  // Raises when owner is missing, is no wizard, or has no page control yet.
  explicit TWizardPanel(QWidget* owner);
  ~TWizardPanel() override;

  bool PrimaPagina = false;
  bool UltimaPagina = false;
  QPointer<TWizardPanel> PaginaAnterioara;
  QPointer<TWizardPanel> PaginaUrmatoare;
  QStringList SmartHelp;
  TNotifyEvent OnPaginaUrmatoare;
  TNotifyEvent OnPaginaAnterioara;
  TNotifyEvent OnFinish;
  TNotifyEvent OnSetActive;

  TImaginiWizard Imagine() const { return imagine_; }
  void SetImagine(TImaginiWizard value);
  // The picture controls of the page (null when not shown).
  QLabel* PozaStart() const { return start_; }
  QLabel* PozaFinal() const { return final_; }
  QLabel* PozaStanga() const { return left_; }
  QLabel* PozaJos() const { return bottomPicture_; }

  TKyWizardForm* Wizard() const { return wizard_; }

 private:
  QPointer<TKyWizardForm> wizard_;
  TImaginiWizard imagine_ = TImaginiWizard::iwFaraPoza;
  QPointer<QLabel> start_, final_, left_, bottomPicture_;
};

// A radio button that, when clicked, chooses the page that Next goes to.
class TWizardRadioButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit TWizardRadioButton(const QString& text, QWidget* parent = nullptr);
  QPointer<TWizardPanel> JumpPage;
};

// Shows the picture of an image control elsewhere, stretched over itself.
class THookImage : public QWidget {
  Q_OBJECT
 public:
  explicit THookImage(QWidget* parent = nullptr);
  QLabel* HookImage() const { return image_; }
  void SetHookImage(QLabel* image);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<QLabel> image_;
};

}  // namespace foundation
