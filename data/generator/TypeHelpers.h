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
  Lines FieldList;  // the field's line of the class's field list
  int PrimaVersiune = 1;
  int UltimaVersiune = -1;
};

// A field kind's code writer. The record layer drives storage, accessors,
// by-name access, clearing, copying and streaming from the class's field
// list, so the code a kind writes is its line of that list.
class TGenericTypeHelper {
 public:
  virtual ~TGenericTypeHelper() = default;
  // The field's line of the field list (parameters NUME and TIP set).
  virtual void GenereazaCamp(TFieldTemplateHelper& f, bool nuGenerezStream) {}
  virtual std::string NumeTip() const { return ""; }
  // The helper's class, for telling field types apart ("elem", "enum", ...).
  virtual std::string Clasa() const { return "generic"; }
  // Whether the type has by-name access.
  virtual bool DupaNume() const { return false; }
  // Modules the field's declarations need.
  virtual std::vector<std::string> Module() const { return {}; }
};

// What the factories need beyond the type name: the enumeration
// synchronisation and, for a list, the module of its element class.
struct THelperContext {
  TEnumSync* Enums = nullptr;
  std::function<std::string(const std::string&)> ElementModule;
};

// Factory by the kind and type name of a description file line.
std::shared_ptr<TGenericTypeHelper> MakeHelper(const std::string& kind, const std::string& typeName,
                                               const THelperContext& context);

}  // namespace generator
