// The per-field-kind code writers: each field kind contributes its storage,
// accessors, by-name branches, stream lines, clearing, copying and
// construction to the sections of the module being written.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/generator/TemplateHelper.h"

namespace generator {

class TEnumSync;

// The texts one field contributes, gathered before they reach the module.
struct TFieldTemplateHelper {
  Lines InterfaceDecl;  // the interface's accessors
  Lines ClassImp;       // out-of-line code
  Lines ClassDecl;      // the class's accessors
  Lines ClassStorage;   // the storage member
  int PrimaVersiune = 1;
  int UltimaVersiune = -1;
};

class TGenericTypeHelper {
 public:
  virtual ~TGenericTypeHelper() = default;
  // The field's declarations, accessors and storage.
  virtual void GenereazaCamp(TFieldTemplateHelper& f) {}
  // The interface's by-name pair for the field's type.
  virtual Lines GenereazaDupaNumeInterfata() { return {}; }
  // The class's GenericGet/GenericSet for the type; branches come from each field.
  virtual void GenereazaDupaNumeClasa(TTemplateHelper& m, const Lines& getBranches, const Lines& setBranches) {}
  // The by-name accessors of one version (parameters CVER, VER set).
  virtual void GenereazaDupaNumeVersiune(TTemplateHelper& m) {}
  // One branch of the by-name search; `first` leaves out the leading "else ".
  virtual Lines GenereazaRamuraDupaNume(bool first, bool setter) { return {}; }
  virtual void GenereazaStream(Lines& write, Lines& read) {}
  virtual Lines GenereazaClear() { return {}; }
  virtual Lines GenereazaCopy() { return {}; }
  virtual void GenereazaConstructor(Lines& constructor, Lines& destructor) {}
  virtual std::string NumeTip() const { return ""; }

  // The helper's class, for telling field types apart ("elem", "enum", ...).
  virtual std::string Clasa() const { return "generic"; }
  // Whether the type has by-name access and stream lines.
  virtual bool DupaNume() const { return false; }
  // Modules the field's declarations need.
  virtual std::vector<std::string> Module() const { return {}; }
  // C++ type of the storage and of a by-value argument.
  virtual std::string TipCpp() const { return ""; }
};

// What the factories need beyond the type name: the enumeration
// synchronisation and, for a list, whether its element class is tied to a
// statement.
struct THelperContext {
  TEnumSync* Enums = nullptr;
  std::function<bool(const std::string&)> ElementSDP;
  std::function<std::string(const std::string&)> ElementModule;
};

// Factory by the kind and type name of a description file line.
std::shared_ptr<TGenericTypeHelper> MakeHelper(const std::string& kind, const std::string& typeName,
                                               const THelperContext& context);

}  // namespace generator
