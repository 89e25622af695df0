// A generic list frame: the objects describe their own fields once (typed
// field descriptors over member pointers); the frame makes a column per
// shown field, a search box per searchable field in an elastic band above
// the tree, filters the objects as the boxes change, lists highlighted
// objects first and sorts by a click on a column header.
#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QFrame>
#include <QTreeView>
#include <functional>
#include <memory>
#include <vector>

#include "taxsheets/CautareText.h"
#include "taxsheets/Utilitare.h"

class QLabel;
class QLineEdit;

namespace taxsheets {

// Options of a field description (bits of one byte).
enum : unsigned char { ocColoana = 1, ocCautare = 2, ocCautarePrefixCifre = 32 };

class TPseudoRTTI;

class TObiectCuPseudoRTTI {
 public:
  virtual ~TObiectCuPseudoRTTI() = default;
  virtual void DescrieCimpurile(TPseudoRTTI& descriere) = 0;
};

class TObiectPentruFrameCuVT : public TObiectCuPseudoRTTI {
 public:
  bool Evidentiat = false;  // listed first and drawn in bold
  // Before a cell of the object is drawn: may change its font and colour.
  virtual void FormateazaText(QFont& font, QColor& culoare, int coloana) {
    (void)font;
    (void)culoare;
    (void)coloana;
  }
};

class TListaObiectePentruFrameCuVT {
 public:
  void Adauga(std::unique_ptr<TObiectPentruFrameCuVT> o) { obiecte_.push_back(std::move(o)); }
  TObiectPentruFrameCuVT* Obiect(int i) const { return obiecte_.at(static_cast<size_t>(i)).get(); }
  int Count() const { return static_cast<int>(obiecte_.size()); }
  void Clear() { obiecte_.clear(); }
  void Sterge(int i) { obiecte_.erase(obiecte_.begin() + i); }
  std::vector<std::unique_ptr<TObiectPentruFrameCuVT>>& Elemente() { return obiecte_; }

 private:
  std::vector<std::unique_ptr<TObiectPentruFrameCuVT>> obiecte_;
};

// One described field; reads the field of the description list's current object.
class TInfoCimpDeDatePseudoRTTI {
 public:
  virtual ~TInfoCimpDeDatePseudoRTTI() = default;
  TPseudoRTTI* Descriere = nullptr;
  unsigned char Optiuni = 0;
  QString Titlu;
  bool LatimeAutomata = false;
  int Latime = 0;
  // 1 integer, 2 text, 3 amount, 4 date and time.
  virtual int TipCimp() const = 0;
  virtual AnsiString ValoareCaText() const = 0;
  virtual void StabilesteDinVariant(const QVariant& v) = 0;
  // The field of another object (sorting reads two at once).
  virtual int Compara(const TObiectPentruFrameCuVT* a, const TObiectPentruFrameCuVT* b) const = 0;
  // A numeric reading of the field for the numeric filter (integer fields).
  virtual long long ValoareNumerica() const { return 0; }
};

class TPseudoRTTI {
 public:
  explicit TPseudoRTTI(TObiectPentruFrameCuVT* sablon) : Sablon(sablon) {}
  TObiectPentruFrameCuVT* Sablon;
  TObiectPentruFrameCuVT* ObiectCurent = nullptr;
  int Count() const { return static_cast<int>(cimpuri_.size()); }
  TInfoCimpDeDatePseudoRTTI* Cimp(int i) const { return cimpuri_.at(static_cast<size_t>(i)).get(); }

  // A width of -1 makes the column's width follow the data. The field must
  // belong to the template's class, else "Cimpul specificat nu apartine
  // obiectului sablon!".
  template <class T>
  void AdaugaCimpString(AnsiString T::*camp, const QString& titlu, int latime, unsigned char optiuni);
  template <class T>
  void AdaugaCimpInteger(int T::*camp, const QString& titlu, int latime, unsigned char optiuni);
  // An amount with four decimals (times 10000).
  template <class T>
  void AdaugaCimpCurrency(long long T::*camp, const QString& titlu, int latime, unsigned char optiuni);
  template <class T>
  void AdaugaCimpTDateTime(double T::*camp, const QString& titlu, int latime, unsigned char optiuni);

 private:
  template <class T>
  void Verifica() const;
  void Adauga(std::unique_ptr<TInfoCimpDeDatePseudoRTTI> c, const QString& titlu, int latime,
              unsigned char optiuni);
  std::vector<std::unique_ptr<TInfoCimpDeDatePseudoRTTI>> cimpuri_;
};

// The kinds of field, each over a member pointer of class T.
template <class T, class V, int Tip>
class TInfoCimpCuPointer : public TInfoCimpDeDatePseudoRTTI {
 public:
  explicit TInfoCimpCuPointer(V T::*camp) : Camp(camp) {}
  V T::*Camp;
  int TipCimp() const override { return Tip; }
  V& Valoare() const { return static_cast<T*>(Descriere->ObiectCurent)->*Camp; }
  V Din(const TObiectPentruFrameCuVT* o) const { return static_cast<const T*>(o)->*Camp; }
  AnsiString ValoareCaText() const override;
  void StabilesteDinVariant(const QVariant& v) override;
  int Compara(const TObiectPentruFrameCuVT* a, const TObiectPentruFrameCuVT* b) const override;
  long long ValoareNumerica() const override;
};

template <class T>
using TInfoCimpDatePseudoRTTI_Integer = TInfoCimpCuPointer<T, int, 1>;
template <class T>
using TInfoCimpDatePseudoRTTI_String = TInfoCimpCuPointer<T, AnsiString, 2>;
template <class T>
using TInfoCimpDatePseudoRTTI_Currency = TInfoCimpCuPointer<T, long long, 3>;
template <class T>
using TInfoCimpDatePseudoRTTI_TDateTime = TInfoCimpCuPointer<T, double, 4>;

// The comparisons of the sort, by field kind (ascending: integers and texts
// from the smallest, amounts and dates from the largest).
int ComparaTexteSortare(const AnsiString& a, const AnsiString& b);
AnsiString TextCimp(int v);
AnsiString TextCimp(const AnsiString& v);
AnsiString TextCimp(long long v);
AnsiString TextCimp(double v);
// The numeric box's reading of a field text: its leading digits times 10000.
long long ValoareDinTextCimp(const AnsiString& text);

template <class T, class V, int Tip>
AnsiString TInfoCimpCuPointer<T, V, Tip>::ValoareCaText() const {
  return TextCimp(Valoare());
}

template <class T, class V, int Tip>
void TInfoCimpCuPointer<T, V, Tip>::StabilesteDinVariant(const QVariant& v) {
  if constexpr (Tip == 2)
    Valoare() = v.isNull() ? AnsiString() : platform::ToAnsi(v.toString());
  else if constexpr (Tip == 4)
    Valoare() = v.isNull() ? 0.0 : v.toDouble();
  else
    Valoare() = v.isNull() ? V(0) : static_cast<V>(v.toLongLong());
}

template <class T, class V, int Tip>
int TInfoCimpCuPointer<T, V, Tip>::Compara(const TObiectPentruFrameCuVT* a, const TObiectPentruFrameCuVT* b) const {
  const V x = Din(a), y = Din(b);
  if constexpr (Tip == 1)
    return x < y ? -1 : (x > y ? 1 : 0);
  else if constexpr (Tip == 2)
    return ComparaTexteSortare(x, y);
  else
    return x < y ? 1 : (x > y ? -1 : 0);
}

template <class T, class V, int Tip>
long long TInfoCimpCuPointer<T, V, Tip>::ValoareNumerica() const {
  return ValoareDinTextCimp(ValoareCaText());
}

template <class T>
void TPseudoRTTI::Verifica() const {
  if (!dynamic_cast<T*>(Sablon)) throw KytException(QStringLiteral("Cimpul specificat nu apartine obiectului sablon!"));
}
template <class T>
void TPseudoRTTI::AdaugaCimpString(AnsiString T::*camp, const QString& titlu, int latime, unsigned char optiuni) {
  Verifica<T>();
  Adauga(std::make_unique<TInfoCimpDatePseudoRTTI_String<T>>(camp), titlu, latime, optiuni);
}
template <class T>
void TPseudoRTTI::AdaugaCimpInteger(int T::*camp, const QString& titlu, int latime, unsigned char optiuni) {
  Verifica<T>();
  Adauga(std::make_unique<TInfoCimpDatePseudoRTTI_Integer<T>>(camp), titlu, latime, optiuni);
}
template <class T>
void TPseudoRTTI::AdaugaCimpCurrency(long long T::*camp, const QString& titlu, int latime, unsigned char optiuni) {
  Verifica<T>();
  Adauga(std::make_unique<TInfoCimpDatePseudoRTTI_Currency<T>>(camp), titlu, latime, optiuni);
}
template <class T>
void TPseudoRTTI::AdaugaCimpTDateTime(double T::*camp, const QString& titlu, int latime, unsigned char optiuni) {
  Verifica<T>();
  Adauga(std::make_unique<TInfoCimpDatePseudoRTTI_TDateTime<T>>(camp), titlu, latime, optiuni);
}

// A search box in the band: a panel with a caption and an edit.
class TPanelPentruCautareSiSortare {
 public:
  TPanelPentruCautareSiSortare(QWidget* banda, TInfoCimpDeDatePseudoRTTI* descriere);
  virtual ~TPanelPentruCautareSiSortare() = default;
  TInfoCimpDeDatePseudoRTTI* DescriereCimp;
  QFrame* Panou;
  QLabel* Eticheta;
  QLineEdit* Editor;
  std::function<void()> LaModificare;
  virtual void PregatesteFiltrul() = 0;
  // Whether the description list's current object passes.
  virtual bool Accepta() = 0;
  // Whether the box filters anything at the moment.
  virtual bool Activ() const = 0;
  virtual void Goleste();
  virtual void StabilesteText(const QString& text);
};

class TPanelCautareFullText : public TPanelPentruCautareSiSortare {
 public:
  using TPanelPentruCautareSiSortare::TPanelPentruCautareSiSortare;
  void PregatesteFiltrul() override;
  bool Accepta() override;
  bool Activ() const override { return filtru_ && !filtru_->Gol(); }

 private:
  std::unique_ptr<TFiltruSimpluText> filtru_;
};

class TPanelCautareSimbolText : public TPanelPentruCautareSiSortare {
 public:
  using TPanelPentruCautareSiSortare::TPanelPentruCautareSiSortare;
  void PregatesteFiltrul() override;
  bool Accepta() override;
  bool Activ() const override { return filtru_ && filtru_->LungimePrefix > 0; }

 private:
  std::unique_ptr<TFiltruClasificatiiText> filtru_;
};

class TPanelCautareValoriNumerice : public TPanelPentruCautareSiSortare {
 public:
  using TPanelPentruCautareSiSortare::TPanelPentruCautareSiSortare;
  void PregatesteFiltrul() override;
  bool Accepta() override;
  bool Activ() const override { return filtru_ && !filtru_->Invalid && !filtru_->Gol; }
  void Goleste() override {}
  void StabilesteText(const QString&) override {}

 private:
  std::unique_ptr<TFiltruValoriNumerice> filtru_;
};

// Shares the width of a support among its section panels: fixed sections
// keep their width, elastic ones get their minimum plus a share of the rest
// weighted by the width they had when attached.
class TManagerPanelElastic {
 public:
  enum TAliniere { alLeft, alRight, alClient };
  struct TInfoPanelSectiune {
    QWidget* Panou;
    int Latime;
    int LatimeMinima;
    bool Elastic;
    TAliniere Aliniere;
  };
  // Every child of the support must be a panel (QFrame) whose property
  // "aliniere" is "left", "right" or "client" (left when not set); an
  // elastic panel has the property "elastic" and its "latimeMinima".
  void Ataseaza(QWidget* suport);
  void Redimensioneaza();
  int Count() const { return static_cast<int>(sectiuni_.size()); }
  const TInfoPanelSectiune& Sectiune(int i) const { return sectiuni_.at(static_cast<size_t>(i)); }

 private:
  QWidget* suport_ = nullptr;
  std::vector<TInfoPanelSectiune> sectiuni_;
};

class TFrameCuVTCautareSiFiltrare;

// The tree's model: the objects that passed the filters, in order.
class TModelFrameVT : public QAbstractItemModel {
 public:
  explicit TModelFrameVT(TFrameCuVTCautareSiFiltrare* frame) : frame_(frame) {}
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex&) const override { return {}; }
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  void Reseteaza(std::function<void()> schimbare) {
    beginResetModel();
    schimbare();
    endResetModel();
  }

 private:
  TFrameCuVTCautareSiFiltrare* frame_;
};

struct TDefColoanaVT {
  QString Titlu;
  int Latime = 0;
  bool LatimeAutomata = false;
  TInfoCimpDeDatePseudoRTTI* DescriereCimp = nullptr;
  int Coloana = 0;
};

class TFrameCuVTCautareSiFiltrare : public QFrame {
  Q_OBJECT
 public:
  explicit TFrameCuVTCautareSiFiltrare(QWidget* parent = nullptr);
  ~TFrameCuVTCautareSiFiltrare() override;

  QWidget* SuportCuloare;
  QWidget* BandaFiltrare;  // the search boxes, 49 pixels high
  QWidget* BandaGrupare;   // empty, 24 pixels high
  QTreeView* VT;

  TListaObiectePentruFrameCuVT Obiecte;

  void IncepeActualizarea();
  void TerminaActualizarea();
  TObiectPentruFrameCuVT* ObiectulSelectat() const;
  void Construieste();
  void AplicaFiltrele();
  void Sorteaza();
  void FiltruModificat() { AplicaFiltrele(); }
  // A click on a column header: the sort column flips its direction, another becomes it, ascending.
  void VTHeaderClick(int coloana);
  // The cell's text as the tree shows it.
  QString VTGetText(int rand, int coloana) const;

  int SortColumn() const { return coloanaSortare_; }
  bool Descendent() const { return descendent_; }
  // The objects the tree shows, in order.
  const std::vector<TObiectPentruFrameCuVT*>& Noduri() const { return noduri_; }
  TPseudoRTTI* Descriere() const { return descriere_.get(); }
  const std::vector<TDefColoanaVT>& DefinitiiColoane() const { return coloane_; }
  const std::vector<std::unique_ptr<TPanelPentruCautareSiSortare>>& PaneluriCautare() const { return paneluri_; }
  TManagerPanelElastic* ManagerPanouri() const { return manager_.get(); }
  // The search box of a field caption, none when there is none.
  QLineEdit* CasetaCautare(const QString& titlu) const;

 Q_SIGNALS:
  void DubluClic();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  friend class TModelFrameVT;
  std::unique_ptr<TPseudoRTTI> descriere_;
  std::vector<TDefColoanaVT> coloane_;
  std::vector<std::unique_ptr<TPanelPentruCautareSiSortare>> paneluri_;
  std::unique_ptr<TManagerPanelElastic> manager_;
  std::vector<TObiectPentruFrameCuVT*> noduri_;
  TModelFrameVT* model_;
  int coloanaSortare_ = -1;
  bool descendent_ = false;
  int actualizare_ = 0;
};

}  // namespace taxsheets
