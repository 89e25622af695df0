// The pop-up form in which the virtual grid edits one cell: a numeric edit,
// a text edit and a date field with its calendar (one shown), OK and cancel
// at their right and, for a text cell, a list of proposed texts that narrows
// by the words typed.
#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;

namespace foundation {
class TDataEdit;
class TKytNumEdit;
}

namespace taxsheets {

// One proposed text: the first of Texte goes into the cell.
class TLinieDeDateFiltrareCautare {
 public:
  int Cod = 0;
  QStringList Texte;
  bool Prioritar = false;  // listed first and drawn bold
  bool LaSfarsit = false;  // listed last
};

class TListaLiniiDeDateFiltrareCautare {
 public:
  TLinieDeDateFiltrareCautare* Adauga(std::unique_ptr<TLinieDeDateFiltrareCautare> l);
  TLinieDeDateFiltrareCautare* Adauga(int cod, const QStringList& texte, bool prioritar = false, bool laSfarsit = false);
  int Count() const { return int(linii_.size()); }
  TLinieDeDateFiltrareCautare* Linie(int i) const { return linii_.at(size_t(i)).get(); }
  void Clear() { linii_.clear(); }
  QStringList Titluri;
  std::vector<int> Latimi;
  bool DoarDinLista = false;

 private:
  std::vector<std::unique_ptr<TLinieDeDateFiltrareCautare>> linii_;
};

// What the grid's owner receives to fill a form's list.
class TListaLiniiDeDateFiltrareCautareLink {
 public:
  explicit TListaLiniiDeDateFiltrareCautareLink(TListaLiniiDeDateFiltrareCautare* lista) : Lista(lista) {}
  TListaLiniiDeDateFiltrareCautare* Lista;
};

// The words of a search text: lower case, dots removed, every character other
// than an ASCII digit or letter a blank.
QStringList CuvinteDeCautare(const QString& text);
// Whether every word occurs in the line's texts.
bool LiniaSePotriveste(const TLinieDeDateFiltrareCautare& linie, const QStringList& cuvinte);

class TKytVGridEditorForm : public QDialog {
  Q_OBJECT
 public:
  explicit TKytVGridEditorForm(QWidget* owner = nullptr);
  ~TKytVGridEditorForm() override;

  foundation::TKytNumEdit* Num;
  QLineEdit* Ed;
  // A date that does not exist is refused where it is typed (at OK too);
  // Escape in its calendar closes the calendar alone.
  foundation::TDataEdit* Date;
  QToolButton* SpeedButton1;  // OK
  QToolButton* SpeedButton2;  // cancel
  QWidget* PnListaDeVariante;
  QTreeWidget* VT;
  QLabel* LbNota;
  QLabel* LbMesaj;
  QFrame* BvCadru;

  TListaLiniiDeDateFiltrareCautare Variante;
  QString Mesaj;
  QString UltimaPropunere;
  int CodAles = -1;
  // Whether Ed selects its whole text when it gets the focus.
  bool EdSelecteazaLaFocus = true;

  void AfiseazaEditorul(QWidget* editor);
  QWidget* EditorAfisat() const { return afisat_; }
  void PregatesteListaDeVariante();
  void FiltreazaListaDeVariante();
  bool ListaAfisata() const;
  // The line of the selected node, or none.
  TLinieDeDateFiltrareCautare* LinieSelectata() const;
  // Rearranges the form with the list above the edit (near the bottom of the screen).
  void RastoarnaLista();
  // Lays the editors and buttons out over a width.
  void AsazaPeLatime(int latime);
  void SpeedButton1Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QWidget* afisat_ = nullptr;
};

}  // namespace taxsheets
