/*
 * Supplies one writer per field kind and the factory that picks it. MakeHelper turns the kind and
 * type name of a description line into a helper, asking the enumeration table for values or the
 * context for a list's module where needed. The helper later writes the field's X(...) line,
 * reports its type name and names the modules that its declarations need.
 */
#include "data/generator/TypeHelpers.h"

#include "data/generator/EnumSync.h"
#include "platform/Exceptions.h"

namespace generator {

namespace {

// {NUME} and {TIP} stay as places for the template engine to fill. The closing backslash continues
// the field list's macro onto the next line.
const char* FieldListLine(bool nuGenerezStream) {
  return nuGenerezStream ? "X(NOSTREAM, {NUME}, {TIP}) \\" : "X(FIELD, {NUME}, {TIP}) \\";
}

// Integer, Int64, String, Boolean, TDateTime.
class TElemTypeHelper : public TGenericTypeHelper {
 public:
  explicit TElemTypeHelper(std::string tip) : tip_(std::move(tip)) {}
  std::string NumeTip() const override { return tip_; }
  std::string Clasa() const override { return "elem"; }
  bool DupaNume() const override { return true; }
  void GenereazaCamp(TFieldTemplateHelper& f, bool nuGenerezStream) override {
    f.FieldList = {FieldListLine(nuGenerezStream)};
  }

 private:
  std::string tip_;
};

// One value of an enumeration of the value table; the values come from the
// enumeration's declaration through the synchronisation.
class TEnumTypeHelper : public TGenericTypeHelper {
 public:
  TEnumTypeHelper(std::string tip, std::vector<std::string> values) : tip_(std::move(tip)), values_(std::move(values)) {
    // The message uses tip_, since the parameter tip has already been moved from.
    if (values_.empty()) throw platform::Exception("Enumerarea " + tip_ + " nu are valori");
  }
  std::string NumeTip() const override { return tip_; }
  std::string Clasa() const override { return "enum"; }
  bool DupaNume() const override { return true; }
  std::vector<std::string> Module() const override { return {"Enumerations"}; }
  void GenereazaCamp(TFieldTemplateHelper& f, bool nuGenerezStream) override {
    f.FieldList = {FieldListLine(nuGenerezStream)};
  }

 private:
  std::string tip_;
  std::vector<std::string> values_;
};

// A set of the values of an element enumeration.
class TEnumSetTypeHelper : public TEnumTypeHelper {
 public:
  using TEnumTypeHelper::TEnumTypeHelper;
  // Only the class name differs from a single enumeration value: a set writes the same FIELD line,
  // with the set type as TIP, and needs the same module.
  std::string Clasa() const override { return "set"; }
};

// An owning list of records of an element class, made by the constructor.
class TGenericListTypeHelper : public TGenericTypeHelper {
 public:
  TGenericListTypeHelper(std::string element, std::string module)
      : element_(std::move(element)), module_(std::move(module)) {}
  // The element's own T is kept, so TAngajatV2 gives TListaTAngajatV2.
  std::string NumeTip() const override { return "TLista" + element_; }
  std::string Clasa() const override { return "list"; }
  std::vector<std::string> Module() const override { return {module_}; }
  // The element class is written directly instead of {TIP}, because the type name of this helper
  // is the list class. ListaPersoaneIntretinute thus gets TPersoanaInIntretinere2V2 as its third
  // argument.
  void GenereazaCamp(TFieldTemplateHelper& f, bool) override { f.FieldList = {"X(LIST, {NUME}, " + element_ + ") \\"}; }

 private:
  std::string element_;
  std::string module_;
};

// A field the hand-written model object keeps: no member in the record.
class TDoNothingTypeHelper : public TGenericTypeHelper {
 public:
  explicit TDoNothingTypeHelper(std::string tip) : tip_(std::move(tip)) {}
  std::string NumeTip() const override { return tip_; }
  std::string Clasa() const override { return "nothing"; }
  // The type appears in the line, but Module() keeps its empty default, so a placeholder asks for
  // no module.
  void GenereazaCamp(TFieldTemplateHelper& f, bool) override { f.FieldList = {"X(NONE, {NUME}, {TIP}) \\"}; }

 private:
  std::string tip_;
};

}  // namespace

std::shared_ptr<TGenericTypeHelper> MakeHelper(const std::string& kind, const std::string& typeName,
                                               const THelperContext& context) {
  // For these kinds the kind is itself the type name, and typeName is not read.
  if (kind == "Integer" || kind == "Int64" || kind == "String" || kind == "Boolean" || kind == "TDateTime")
    return std::make_shared<TElemTypeHelper>(kind);
  if (kind == "enum") {
    if (!context.Enums) throw platform::Exception("Lipseste tabela enumerarilor pentru " + typeName);
    return std::make_shared<TEnumTypeHelper>(typeName, context.Enums->Valori(typeName));
  }
  if (kind == "set") {
    // The set type's element enumeration: TSurseDeVenituri holds TSurseDeVenit.
    std::string element = typeName;
    // A set name without this ending is looked up unchanged. The helper still keeps the full set
    // name as its type; only the lookup uses the shortened one.
    if (element.ends_with("uri")) element = element.substr(0, element.size() - 3);
    if (!context.Enums) throw platform::Exception("Lipseste tabela enumerarilor pentru " + element);
    return std::make_shared<TEnumSetTypeHelper>(typeName, context.Enums->Valori(element));
  }
  if (kind == "list") {
    // Without a lookup function in the context, the element class name itself serves as the module
    // name.
    const std::string module = context.ElementModule ? context.ElementModule(typeName) : typeName;
    return std::make_shared<TGenericListTypeHelper>(typeName, module);
  }
  if (kind == "placeholder") return std::make_shared<TDoNothingTypeHelper>(typeName);
  // Kinds are matched with their exact case, so "integer" ends here as well.
  throw platform::Exception("Tip de camp necunoscut: " + kind);
}

}  // namespace generator
