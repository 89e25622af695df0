// Settings objects that belong to the user: their properties are loaded from
// a registry key under HKEY_CURRENT_USER when the object is made and written
// back when it is freed. A settings class derives from TKytRegistryClass (a
// key of its own) or TQuickKytRegistryClass (a key made of the program's path
// and the class name) and declares its settings as Q_PROPERTY.
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace shell {

// How a property is kept in the registry.
enum class TTipProprietate {
  Intreg,    // 32-bit number: integers, enumerations, Booleans, the low half of an Int64
  Text,      // string: characters and texts
  Ignorata,  // neither read nor written (floating point, objects, lists, ...)
};

// Lists the properties of a settings object, from its own class up to
// TKytRegistryClass, sorted by name without regard to case.
class TKytRTTIShell {
 public:
  explicit TKytRTTIShell(QObject* Obiect);
  int Numar() const { return static_cast<int>(nume_.size()); }
  QString Nume(int Index) const { return nume_.at(static_cast<size_t>(Index)); }
  TTipProprietate Tip(int Index) const { return tip_.at(static_cast<size_t>(Index)); }
  // The property's value; an enumeration as its number.
  QVariant CitesteValoare(int Index) const;
  void ScrieValoare(int Index, const QVariant& Valoare);

 private:
  QObject* obiect_;
  std::vector<QString> nume_;
  std::vector<TTipProprietate> tip_;
};

class TKytRegistryClass : public QObject {
  Q_OBJECT
 public:
  ~TKytRegistryClass() override;
  const QString& Cheie() const { return cheie_; }

  // Reads every listed property that has a value in the key (the key is
  // created when missing). A value of the other type raises the registry's
  // "Invalid data type" error.
  void Incarca();
  // Writes every handled property under its name, changed or not; raises
  // the registry's error when the key cannot be opened.
  void Salveaza();

  // Frees a settings object the way the program does: saved, then deleted.
  struct Elibereaza {
    void operator()(TKytRegistryClass* o) const;
  };
  template <class T>
  using Ptr = std::unique_ptr<T, Elibereaza>;

  // Makes a settings object and loads it; when the load fails the object is
  // deleted unsaved and the error goes on.
  template <class T, class... Args>
  static Ptr<T> Create(Args&&... args) {
    std::unique_ptr<T> o(new T(std::forward<Args>(args)...));
    o->Incarca();
    return Ptr<T>(o.release());
  }

 protected:
  explicit TKytRegistryClass(const QString& Cheie);
  // For the derived key of TQuickKytRegistryClass, set once the class is known.
  void SetCheie(const QString& Cheie) { cheie_ = Cheie; }

 private:
  QString cheie_;
};

class TQuickKytRegistryClass : public TKytRegistryClass {
  Q_OBJECT
 public:
  // The key is set by Incarca, once the object's class is known.
  TQuickKytRegistryClass();
  void StabilesteCheia();
};

// "Software\Morvane SOFT\Generic\" + the program path with every character
// other than A-Z, a-z, 0-9 replaced by '_' + "\" + the class name.
QString CheieGenerica(const QString& CaleProgram, const QString& NumeClasa);
// The program's full path as the registry keys name it (tests may set it).
QString CaleProgram();
void SetCaleProgram(const QString& Cale);

// Which employee list the main menu opens.
class TV2Config : public TKytRegistryClass {
  Q_OBJECT
  Q_PROPERTY(QString ListaAngajatiV2 MEMBER ListaAngajatiV2)
 public:
  TV2Config() : TKytRegistryClass(QStringLiteral("Software\\Morvane SOFT\\ZEV\\v2config")) {}
  QString ListaAngajatiV2;
};

// The page of the payroll-figures form shown last.
class TUltimaAfisareConfigurareCifre : public TQuickKytRegistryClass {
  Q_OBJECT
  Q_PROPERTY(QString UltimaPaginaAfisata MEMBER UltimaPaginaAfisata)
 public:
  QString UltimaPaginaAfisata;
};

// The texts last typed into the signature-list report's parameters.
class TMemParametriRaportListaSemnaturi : public TQuickKytRegistryClass {
  Q_OBJECT
  Q_PROPERTY(QString Edit1 MEMBER Edit1)
  Q_PROPERTY(QString Edit2 MEMBER Edit2)
  Q_PROPERTY(QString Edit3 MEMBER Edit3)
  Q_PROPERTY(QString Edit4 MEMBER Edit4)
  Q_PROPERTY(QString Edit5 MEMBER Edit5)
  Q_PROPERTY(QString Edit6 MEMBER Edit6)
  Q_PROPERTY(QString Edit7 MEMBER Edit7)
 public:
  QString Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7;
};

}  // namespace shell
