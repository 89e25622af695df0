#include "data/generator/TypeHelpers.h"

#include "data/generator/EnumSync.h"
#include "platform/Exceptions.h"

namespace generator {

namespace {

// Integer, Int64, String, Boolean, TDateTime.
class TElemTypeHelper : public TGenericTypeHelper {
 public:
  explicit TElemTypeHelper(std::string tip) : tip_(std::move(tip)) {}
  std::string NumeTip() const override { return tip_; }
  std::string Clasa() const override { return "elem"; }
  bool DupaNume() const override { return true; }
  std::string TipCpp() const override {
    if (tip_ == "Integer") return "int32_t";
    if (tip_ == "Int64") return "int64_t";
    if (tip_ == "String") return "AnsiString";
    if (tip_ == "Boolean") return "bool";
    if (tip_ == "TDateTime") return "TDateTime";
    throw platform::Exception("Nu stiu genera codul pentru tipul elementar " + tip_);
  }
  std::string Argument() const { return tip_ == "String" ? "const AnsiString&" : TipCpp(); }
  std::string Implicit() const {
    if (tip_ == "String") return "AnsiString()";
    if (tip_ == "Boolean") return "false";
    if (tip_ == "TDateTime") return "0.0";
    return "0";
  }

  void GenereazaCamp(TFieldTemplateHelper& f) override {
    f.InterfaceDecl = {"virtual " + TipCpp() + " Get{NUME}{VER}() const = 0;",
                       "virtual void Set{NUME}{VER}(" + Argument() + " Value) = 0;"};
    f.ClassDecl = {TipCpp() + " Get{NUME}{VER}() const override { return F{NUME}{VER}; }",
                   "void Set{NUME}{VER}(" + Argument() + " Value) override { F{NUME}{VER} = Value; }"};
    f.ClassStorage = {TipCpp() + " F{NUME}{VER} = " + Implicit() + ";"};
  }
  Lines GenereazaDupaNumeInterfata() override {
    return {"virtual " + TipCpp() + " Get{TIP}ByName(const AnsiString& Name) const = 0;",
            "virtual void Set{TIP}ByName(const AnsiString& Name, " + Argument() + " Value) = 0;"};
  }
  void GenereazaDupaNumeClasa(TTemplateHelper& m, const Lines& get, const Lines& set) override {
    m.InsereazaInSectiune("classgetset",
                          {TipCpp() + " GenericGet{TIP}ByName(const AnsiString& Name, int Version) const;",
                           "void GenericSet{TIP}ByName(const AnsiString& Name, int Version, " + Argument() +
                               " Value);"});
    Lines imp = {TipCpp() + " {CLASS}::GenericGet{TIP}ByName(const AnsiString& Name, int Version) const {",
                 "  const AnsiString n = LowerAscii(Name);"};
    for (const auto& l : get) imp.push_back("  " + l);
    imp.push_back("  throw CampulNuExista(n, \"{CLASS}\", Version, \"{TIP}\");");
    imp.push_back("}");
    imp.push_back("");
    imp.push_back("void {CLASS}::GenericSet{TIP}ByName(const AnsiString& Name, int Version, " + Argument() +
                  " Value) {");
    imp.push_back("  const AnsiString n = LowerAscii(Name);");
    for (const auto& l : set) imp.push_back("  " + l);
    imp.push_back("  throw CampulNuExista(n, \"{CLASS}\", Version, \"{TIP}\");");
    imp.push_back("}");
    imp.push_back("");
    m.InsereazaInSectiune("classimp", imp);
  }
  void GenereazaDupaNumeVersiune(TTemplateHelper& m) override {
    m.InsereazaInSectiune(
        "classgetset",
        {TipCpp() + " Get{TIP}ByNameVer{CVER}(const AnsiString& Name) const { return GenericGet{TIP}ByName(Name, "
                    "{VER}); }",
         "void Set{TIP}ByNameVer{CVER}(const AnsiString& Name, " + Argument() +
             " Value) { GenericSet{TIP}ByName(Name, {VER}, Value); }",
         TipCpp() + " Get{TIP}ByName(const AnsiString& Name) const override { return Get{TIP}ByNameVer{CVER}(Name); }",
         "void Set{TIP}ByName(const AnsiString& Name, " + Argument() +
             " Value) override { Set{TIP}ByNameVer{CVER}(Name, Value); }"});
  }
  Lines GenereazaRamuraDupaNume(bool first, bool setter) override {
    const std::string e = first ? "" : "else ";
    const std::string cond = e + "if (n == \"{NUMELC}\" && Version >= {MIN_VER} && Version <= {MAX_VER})";
    if (setter) return {cond + " {", "  F{NUME}{VER} = Value;", "  return;", "}"};
    return {cond, "  return F{NUME}{VER};"};
  }
  void GenereazaStream(Lines& w, Lines& r) override {
    w = {"Helper.Write{TIP}(\"{CLASSLC}.{NUMELC}.{VER}\", F{NUME}{VER});"};
    r = {"if (Sig == \"{CLASSLC}.{NUMELC}.{VER}\") {", "  F{NUME}{VER} = Helper.Read{TIP}();", "} else"};
  }
  Lines GenereazaClear() override {
    if (tip_ == "String") return {"F{NUME}{VER}.clear();"};
    if (tip_ == "Integer" || tip_ == "Int64" || tip_ == "Boolean" || tip_ == "TDateTime")
      return {"F{NUME}{VER} = " + Implicit() + ";"};
    throw platform::Exception("Nu stiu genera codul pentru \"clear\" pentru tipul elementar " + tip_);
  }
  Lines GenereazaCopy() override { return {"F{NUME}{VER} = Other.F{NUME}{VER};"}; }
  std::vector<std::string> Module() const override { return {}; }

 private:
  std::string tip_;
};

// One value of an enumeration of the value table.
class TEnumTypeHelper : public TGenericTypeHelper {
 public:
  TEnumTypeHelper(std::string tip, std::vector<std::string> values) : tip_(std::move(tip)), values_(std::move(values)) {}
  std::string NumeTip() const override { return tip_; }
  std::string Clasa() const override { return "enum"; }
  bool DupaNume() const override { return true; }
  std::string TipCpp() const override { return tip_; }
  std::vector<std::string> Module() const override { return {"Enumerations"}; }
  const std::vector<std::string>& Valori() const { return values_; }

  void GenereazaCamp(TFieldTemplateHelper& f) override {
    f.InterfaceDecl = {"virtual {TIP} Get{NUME}{VER}() const = 0;", "virtual void Set{NUME}{VER}({TIP} Value) = 0;"};
    f.ClassDecl = {"{TIP} Get{NUME}{VER}() const override { return F{NUME}{VER}; }",
                   "void Set{NUME}{VER}({TIP} Value) override { F{NUME}{VER} = Value; }"};
    f.ClassStorage = {"{TIP} F{NUME}{VER} = " + values_.at(0) + ";"};
  }
  Lines GenereazaDupaNumeInterfata() override {
    return {"virtual {TIP} Get{TIP}ByName(const AnsiString& Name) const = 0;",
            "virtual void Set{TIP}ByName(const AnsiString& Name, {TIP} Value) = 0;"};
  }
  void GenereazaDupaNumeClasa(TTemplateHelper& m, const Lines& get, const Lines& set) override {
    m.InsereazaInSectiune("classgetset", {"{TIP} GenericGet{TIP}ByName(const AnsiString& Name, int Version) const;",
                                          "void GenericSet{TIP}ByName(const AnsiString& Name, int Version, {TIP} Value);"});
    Lines imp = {"{TIP} {CLASS}::GenericGet{TIP}ByName(const AnsiString& Name, int Version) const {",
                 "  const AnsiString n = LowerAscii(Name);"};
    for (const auto& l : get) imp.push_back("  " + l);
    imp.insert(imp.end(), {"  throw CampulNuExista(n, \"{CLASS}\", Version, \"{TIP}\");", "}", "",
                           "void {CLASS}::GenericSet{TIP}ByName(const AnsiString& Name, int Version, {TIP} Value) {",
                           "  const AnsiString n = LowerAscii(Name);"});
    for (const auto& l : set) imp.push_back("  " + l);
    imp.insert(imp.end(), {"  throw CampulNuExista(n, \"{CLASS}\", Version, \"{TIP}\");", "}", ""});
    m.InsereazaInSectiune("classimp", imp);
  }
  void GenereazaDupaNumeVersiune(TTemplateHelper& m) override {
    m.InsereazaInSectiune(
        "classgetset",
        {"{TIP} Get{TIP}ByNameVer{CVER}(const AnsiString& Name) const { return GenericGet{TIP}ByName(Name, {VER}); }",
         "void Set{TIP}ByNameVer{CVER}(const AnsiString& Name, {TIP} Value) { GenericSet{TIP}ByName(Name, {VER}, "
         "Value); }",
         "{TIP} Get{TIP}ByName(const AnsiString& Name) const override { return Get{TIP}ByNameVer{CVER}(Name); }",
         "void Set{TIP}ByName(const AnsiString& Name, {TIP} Value) override { Set{TIP}ByNameVer{CVER}(Name, Value); "
         "}"});
  }
  Lines GenereazaRamuraDupaNume(bool first, bool setter) override {
    const std::string e = first ? "" : "else ";
    const std::string cond = e + "if (n == \"{NUMELC}\" && Version >= {MIN_VER} && Version <= {MAX_VER})";
    if (setter) return {cond + " {", "  F{NUME}{VER} = Value;", "  return;", "}"};
    return {cond, "  return F{NUME}{VER};"};
  }
  void GenereazaStream(Lines& w, Lines& r) override {
    w = {"Helper.WriteSig(\"{CLASSLC}.{NUMELC}.{VER}\");",
         "Helper.WriteSig(NumeValoareDeScris(\"{TIP}\", F{NUME}{VER}, \"{CLASS}\"));"};
    r = {"if (Sig == \"{CLASSLC}.{NUMELC}.{VER}\") {",
         "  F{NUME}{VER} = static_cast<{TIP}>(OrdinalCitit(\"{TIP}\", Helper.ReadSig(), \"{CLASS}\"));", "} else"};
  }
  Lines GenereazaClear() override { return {"F{NUME}{VER} = " + values_.at(0) + ";"}; }
  Lines GenereazaCopy() override { return {"F{NUME}{VER} = Other.F{NUME}{VER};"}; }

 private:
  std::string tip_;
  std::vector<std::string> values_;
};

// A set of the values of an element enumeration.
class TEnumSetTypeHelper : public TEnumTypeHelper {
 public:
  TEnumSetTypeHelper(std::string tip, std::string element, std::vector<std::string> values)
      : TEnumTypeHelper(std::move(tip), std::move(values)), element_(std::move(element)) {}
  std::string Clasa() const override { return "set"; }

  void GenereazaCamp(TFieldTemplateHelper& f) override {
    TEnumTypeHelper::GenereazaCamp(f);
    f.ClassStorage = {"{TIP} F{NUME}{VER};"};
  }
  void GenereazaStream(Lines& w, Lines& r) override {
    w = {"Helper.WriteSig(\"{CLASSLC}.{NUMELC}.{VER}\");",
         "for (int i = 0; i < {TIP}::kMemberCount; ++i)",
         "  if (F{NUME}{VER}.Contains(static_cast<" + element_ + ">(i)))",
         "    Helper.WriteSig(NumeValoareDeScris(\"" + element_ + "\", i, \"{CLASS}\"));",
         "Helper.WriteSig(\"!done\");"};
    r = {"if (Sig == \"{CLASSLC}.{NUMELC}.{VER}\") {",
         "  F{NUME}{VER}.Clear();",
         "  for (AnsiString m = Helper.ReadSig(); m != \"!done\"; m = Helper.ReadSig())",
         "    F{NUME}{VER}.Include(static_cast<" + element_ + ">(OrdinalCitit(\"" + element_ + "\", m, \"{CLASS}\")));",
         "} else"};
  }
  Lines GenereazaClear() override { return {"F{NUME}{VER}.Clear();"}; }

 private:
  std::string element_;
};

// An owning list of records of an element class, made by the constructor.
class TGenericListTypeHelper : public TGenericTypeHelper {
 public:
  TGenericListTypeHelper(std::string element, std::string module, bool elementSDP)
      : element_(std::move(element)), module_(std::move(module)), elementSDP_(elementSDP) {}
  std::string NumeTip() const override { return "TLista" + element_; }
  std::string Clasa() const override { return "list"; }
  std::vector<std::string> Module() const override { return {module_}; }
  std::string TipCpp() const override { return NumeTip() + "*"; }

  void GenereazaCamp(TFieldTemplateHelper& f) override {
    f.InterfaceDecl = {"virtual {TIP}* Get{NUME}{VER}() const = 0;"};
    f.ClassDecl = {"{TIP}* Get{NUME}{VER}() const override { return F{NUME}{VER}.get(); }"};
    f.ClassStorage = {"std::unique_ptr<{TIP}> F{NUME}{VER};"};
  }
  void GenereazaConstructor(Lines& c, Lines& d) override {
    c = {elementSDP_ ? "F{NUME}{VER} = std::make_unique<{TIP}>(Fid_stat_de_plata1, true);"
                     : "F{NUME}{VER} = std::make_unique<{TIP}>(true);"};
    d = {"F{NUME}{VER}.reset();"};
  }
  Lines GenereazaClear() override { return {"F{NUME}{VER}->Clear();"}; }
  Lines GenereazaCopy() override { return {"F{NUME}{VER}->CopyListFrom(*Other.F{NUME}{VER});"}; }

 private:
  std::string element_;
  std::string module_;
  bool elementSDP_;
};

// A field the hand-written model object keeps: nothing in the record.
class TDoNothingTypeHelper : public TGenericTypeHelper {
 public:
  explicit TDoNothingTypeHelper(std::string tip) : tip_(std::move(tip)) {}
  std::string NumeTip() const override { return tip_; }
  std::string Clasa() const override { return "nothing"; }

 private:
  std::string tip_;
};

}  // namespace

std::shared_ptr<TGenericTypeHelper> MakeHelper(const std::string& kind, const std::string& typeName,
                                               const THelperContext& context) {
  if (kind == "Integer" || kind == "Int64" || kind == "String" || kind == "Boolean" || kind == "TDateTime")
    return std::make_shared<TElemTypeHelper>(kind);
  if (kind == "enum") {
    if (!context.Enums) throw platform::Exception("Lipseste tabela enumerarilor pentru " + typeName);
    return std::make_shared<TEnumTypeHelper>(typeName, context.Enums->Valori(typeName));
  }
  if (kind == "set") {
    // The set type's element enumeration: TSurseDeVenituri holds TSurseDeVenit.
    std::string element = typeName;
    if (element.ends_with("uri")) element = element.substr(0, element.size() - 3);
    if (!context.Enums) throw platform::Exception("Lipseste tabela enumerarilor pentru " + element);
    return std::make_shared<TEnumSetTypeHelper>(typeName, element, context.Enums->Valori(element));
  }
  if (kind == "list") {
    const bool sdp = context.ElementSDP ? context.ElementSDP(typeName) : false;
    const std::string module = context.ElementModule ? context.ElementModule(typeName) : typeName;
    return std::make_shared<TGenericListTypeHelper>(typeName, module, sdp);
  }
  if (kind == "placeholder") return std::make_shared<TDoNothingTypeHelper>(typeName);
  throw platform::Exception("Tip de camp necunoscut: " + kind);
}

}  // namespace generator
