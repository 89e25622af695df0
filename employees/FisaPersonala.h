// The personal sheet of one employee, in its school variant ("Fisa
// Personala") and its town-hall variant: identity and address, seniority,
// health declaration, supplementary deduction with the dependants, deductions,
// special indicators and the employment with its live norms and salaries.
// What the sheet computes and stores is in FisaPersonalaReguli; the window
// shows it and applies it.
#pragma once

#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "employees/FisaPersonalaReguli.h"
#include "employees/SablonCifreDec2009.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QMenu;

namespace data {
class TAngajat;
class TAngajatV2;
class TCalculVechime;
class TOverrideList;
}  // namespace data
namespace foundation {
class TFullControlEdit;
class TKytNumEdit;
class TMaskEdit;
}  // namespace foundation

namespace employees {

class TAdvance;
class TZeceLinii;

// A window that opens personal sheets: refreshed after OK and shown again
// when the sheet closes.
class IDeschizatorFisa {
 public:
  virtual ~IDeschizatorFisa() = default;
  virtual void ActualizeazaLista() = 0;
  virtual void ArataDinNou() = 0;
};

// The longest employee name the files and documents hold (the consolidation
// database's names and the nominal list: 128 characters).
constexpr int kLungimeNume = 128;

// The older employee list, when it exists: the sheet refreshes and shows it
// when no opener was set.
using ListaVecheFn = std::function<IDeschizatorFisa*()>;
void InregistreazaListaVeche(ListaVecheFn lista);
// The main menu's guided-tour step for a control's tag; registered by the
// program once the main menu stands.
using PasGhidatFn = std::function<void(int tag)>;
void InregistreazaPasGhidat(PasGhidatFn pas);

// A bonus list: each item holds bonus × 1000 + variant × 10 + granted. A left
// press toggles the grant, a right click asks for the variant.
class TListaSporuriFisa : public QListWidget {
  Q_OBJECT
 public:
  TListaSporuriFisa(QWidget* parent, int numar);
  int Numar() const { return numar_; }
  int32_t Element(int rand) const;
  void SetElement(int rand, int32_t element, bool laUmplere);
  std::vector<int32_t> Elemente() const;
  void Umple(const std::vector<int32_t>& oferite);
  void Marcheaza(const std::vector<int32_t>& elemente);
  void PotrivesteInaltimea();
 Q_SIGNALS:
  void CereVarianta(int rand, QPoint global);

 protected:
  void mousePressEvent(QMouseEvent* e) override;

 private:
  int numar_;
};

// One dependant row.
struct TSecventa {
  QLineEdit* Nume = nullptr;
  QLineEdit* Prenume = nullptr;
  foundation::TMaskEdit* CNP = nullptr;
  foundation::TMaskEdit* Coeficient = nullptr;
  QComboBox* Grad = nullptr;
  QComboBox* Stare = nullptr;
  QFrame* Panou = nullptr;
  // The dependant of the employee's list the row was loaded from; -1 for a
  // row added on the sheet.
  int32_t Origine = -1;
};

class TFisaPersonala : public QWidget {
  Q_OBJECT
 public:
  enum class Varianta { Scoala, Primarie };
  explicit TFisaPersonala(QWidget* owner = nullptr, Varianta varianta = Varianta::Scoala);
  ~TFisaPersonala() override;

  bool Primarie() const { return varianta_ == Varianta::Primarie; }

  // The employee shown; the window does not change it (OK puts a new one in
  // the list), except for the accounts and the seniority, which the
  // accounts window and the assistant write at once.
  data::TAngajat* Angajat = nullptr;
  void IncarcaAngajatul();
  // False when the recomputation failed (its message shown). Where the norm
  // would remove the secondary employment, the user is asked first and the
  // answer that keeps it is the default.
  bool Recalculeaza();
  // The recomputation that only shows what the sheet holds: loading and OK
  // never remove an employment nor say anything about one.
  bool RecalculeazaDoarAfisare();
  // The window that opened the sheet; it must offer refresh and show-again.
  void SetDeschizator(QWidget* deschizator);
  bool Acceptata() const { return acceptata_; }
  bool InIncarcare() const { return inIncarcare_; }
  int64_t NormaCalculata() const { return normaCalculata_; }
  int64_t NormaIntrodusa() const { return normaIntrodusa_; }
  // The sheet's values as OK reads them.
  TValoriFisa Valori() const;
  // OK (the published handler's name).
  void BitBtn1Click();
  void AdaugaPersoana();
  void StergePersoana(int k);
  const std::vector<std::unique_ptr<TSecventa>>& Secvente() const { return secvente_; }
  static QString TextCoeficient(int64_t n) { return employees::TextCoeficient(n); }
  TSablonCifreDec2009& SablonDec2009(int set) { return set == 1 ? sablonBaza_ : sablonSecundar_; }
  // The bonuses the sheet grants now (its lists as they are checked), by name.
  std::vector<AnsiString> SporuriAcordate() const;

  // Controls the tests drive (object names as given).
  QLineEdit* EditNume;
  foundation::TMaskEdit* EditCNP;
  QScrollArea* Scroll = nullptr;
  QStackedWidget* Pagini;
  std::vector<TAdvance*> Sectiuni;
  QComboBox* ComboBaza;
  QComboBox* ComboGrad;
  foundation::TFullControlEdit* EditNorma;
  TZeceLinii* NormePeNivele;
  QLabel* LabelNorma;
  QLabel* LabelNormaCalculata;
  QLabel* LabelSalarBaza;
  QRadioButton* RadioCompletareDa;
  QRadioButton* RadioCompletareNu;
  TAdvance* SectiuneCompletare;
  TAdvance* SectiuneDetalii;
  foundation::TFullControlEdit* EditCompletare;
  QLabel* LabelSalarCompletare;
  QWidget* PanouNormaDidactica;
  QWidget* PanouGrad;
  QWidget* PanouIntrebareCompletare;
  QWidget* PanouOre;
  QLabel* LabelOre;
  foundation::TFullControlEdit* EditOre;
  QRadioButton* RadioMetoda1;
  QRadioButton* RadioMetoda2;
  QWidget* PanouSalar;
  foundation::TFullControlEdit* EditSalar;
  QLabel* LabelSalarCalculat;
  QLabel* LabelSporuri;
  QWidget* PanouIntrebareSecundara;
  QRadioButton* RadioSecundaraDa;
  QRadioButton* RadioSecundaraNu;
  QWidget* PanouFunctieSecundara;
  QComboBox* ComboSecundara;
  QComboBox* ComboModSecundar;
  QWidget* PanouNormaSecundara;
  QLabel* LabelOreSecundar;
  foundation::TFullControlEdit* EditOreSecundar;
  QRadioButton* RadioMetodaSecundar1;
  QRadioButton* RadioMetodaSecundar2;
  QWidget* PanouSalarSecundar;
  foundation::TFullControlEdit* EditSalarSecundar;
  QLabel* LabelSalarSecundar;
  TListaSporuriFisa* ListaSporuriBaza;
  TListaSporuriFisa* ListaSporuriCompletare;
  TListaSporuriFisa* ListaSporuriSecundare;
  QListWidget* ListaRetineri;
  QLabel* LabelRetineri;
  QLabel* LabelVechimeTotala;
  QLabel* LabelVechimeInvatamant;
  QLabel* LabelVechimeCatedra;
  foundation::TKytNumEdit* EditVechimeLuni;
  foundation::TKytNumEdit* EditVechimeAni;
  foundation::TKytNumEdit* EditVechimeLuniRest;
  QWidget* PanouPersoane;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtnRenunt;
  QPushButton* BitBtnAjutor;
  QPushButton* BitBtnConturi;
  QPushButton* BitBtnModifica;
  QPushButton* BitBtnAlti;
  QPushButton* BitBtnAmTerminat;
  QPushButton* BitBtnDec1;
  QPushButton* BitBtnDec2;
  QPushButton* BitBtnAdauga;
  QPushButton* BitBtnSterge;
  QMenu* Meniu;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  struct Legatura;
  struct Sectiune;
  void Construieste();
  Sectiune& SectiuneNoua(const QString& titlu, const char* nume);
  void Stivuieste();
  void PotrivesteSectiunile();
  void Pregateste();
  void IncarcaIncadrarea();
  void AplicaRecalcularea(const TRezultatRecalculare& r);
  void AplicaMesaje(const std::vector<TMesajFisa>& m);
  void NormaSchimbata();
  void CompletareSchimbata(bool da);
  void SecundaraSchimbata(bool da);
  void AranjeazaPersoanele();
  void ActualizeazaCoeficientul(int rand);
  void ArataVariante(TListaSporuriFisa* lista, int rand, QPoint global);
  void ScrieTexteleVechimii(bool efectiva);
  void Modifica();
  void Conturi();
  void Decembrie(int set);
  void AltiIndicatori(bool arata);
  void ReguliDeclaratie();
  void ReguliConcediu(bool clic);
  void CitesteRegistrul();
  void ScrieRegistrul();
  void PasGhidat(QWidget* w, int tag);
  // Keeps the sheet's values as loaded: what OK finds unchanged it leaves
  // as the employee holds it.
  void PastreazaIncarcarea();
  const data::TFunctie* FunctieBaza() const;
  const data::TFunctie* FunctieSecundara() const;

  Varianta varianta_;
  std::unique_ptr<data::TAngajat> angajatNou_;
  std::unique_ptr<data::TCalculVechime> vechimeInitiala_;
  const data::TOverrideList* listaDiferenteInitiala_ = nullptr;
  std::vector<std::unique_ptr<TSecventa>> secvente_;
  TSablonCifreDec2009 sablonBaza_, sablonSecundar_;
  std::unique_ptr<TValoriFisa> incarcate_;
  int64_t normaCalculata_ = 0;
  int64_t normaIntrodusa_ = 0;
  int64_t normaCompletare_ = 0;
  int64_t maximCompletare_ = 0;
  bool acceptata_ = false;
  bool inIncarcare_ = false;
  // The recomputation only shows (loading, OK): it changes no employment.
  bool doarAfisare_ = false;
  // The user chose to keep the secondary employment beside a whole norm.
  bool pastreazaSecundara_ = false;
  bool maximizeazaLaActivare_ = false;
  bool stivuire_ = false;
  QPointer<QWidget> deschizator_;
  std::vector<Legatura> legaturi_;
  std::vector<std::unique_ptr<Sectiune>> sectiuni_;
  QWidget* continut_ = nullptr;
  QWidget* panouSporuriCompletare_ = nullptr;
  // Controls the field table reaches through its bindings.
  QComboBox* comboDeclaratie_ = nullptr;
  std::vector<std::pair<QCheckBox*, QWidget*>> declaratie_;
  QCheckBox* concediu_ = nullptr;
  QRadioButton* copii12_ = nullptr;
  QRadioButton* copil3_ = nullptr;
  QCheckBox* compensareConcediu_ = nullptr;
  QCheckBox* compensare829_ = nullptr;
  QCheckBox* reduc15_ = nullptr;
  QCheckBox* fara050_ = nullptr;
  QCheckBox* fara5_ = nullptr;
  QCheckBox* somajAngajator_ = nullptr;
  QRadioButton* contractMunca_ = nullptr;
  QCheckBox* contractTemporar_ = nullptr;
  std::array<QRadioButton*, 3> stare_{};
  std::array<QCheckBox*, 4> venituri_{};
};

// The town-hall variant: the same window with its own sections.
class TFisaPersonala_Primarie : public TFisaPersonala {
  Q_OBJECT
 public:
  explicit TFisaPersonala_Primarie(QWidget* owner = nullptr) : TFisaPersonala(owner, Varianta::Primarie) {}
};

// Opens a sheet for an employee of the current statement (or a new one when
// `angajat` is null): school or town-hall variant, the opener hidden and shown
// again when the sheet closes. The sheet frees itself when closed.
TFisaPersonala* DeschideFisaPersonala(data::TAngajat* angajat, QWidget* deschizator, bool primarie);

}  // namespace employees
