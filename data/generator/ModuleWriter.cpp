#include "data/generator/ModuleWriter.h"

#include <QUuid>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "data/generator/TypeHelpers.h"
#include "platform/Exceptions.h"

namespace generator {

namespace {

const char* const kSplit = "//@@implementation";

const Lines kSkeleton = {
    "// {UnitName}: the record {CLASS}, its list and its interface, written by the",
    "// record generator from the description {METACLASS}. Change the description",
    "// and run the generator again rather than editing this file.",
    "#pragma once",
    "",
    "<<intfuses>>",
    "",
    "namespace data {",
    "",
    "<<forwardintf>>",
    "",
    "<<interfaces>>",
    "using I{CLASS} = I{CLASS}_Ver{MAX_VER};",
    "",
    "class {CLASS} final : public {PARENT}, {INTFBASES} {",
    " public:",
    "  {CONSTRUCTOR_DECL}",
    "  {READ_CONSTRUCTOR_DECL}",
    "  ~{CLASS}() override;",
    "  {CLASS}(const {CLASS}&) = delete;",
    "  {CLASS}& operator=(const {CLASS}&) = delete;",
    "",
    "  // Records are freed by their owner only; interfaces count no references.",
    "  int32_t QueryInterface(const TGUID& IID, void** Obj) override { return {PARENT}::QueryInterface(IID, Obj); }",
    "  int32_t _AddRef() override { return -1; }",
    "  int32_t _Release() override { return -1; }",
    "",
    "  <<classgetset>>",
    "  <<decversiuni>>",
    "",
    "  void ClearAllFields() override;",
    "  void CopyFieldsFrom(const TImpObiectGeneric& OtherObj) override;",
    "  void WriteToStream(TGenericWriteHelper& Helper) override;",
    "  void ReadFromStream(TGenericReadHelper& Helper) override;",
    "  static const TGenericKytData& SingleMetadataInstance();",
    "",
    " private:",
    "  <<classfields>>",
    "};",
    "",
    "class TLista{CLASS} final : public {LISTPARENT} {",
    " public:",
    "  using {LISTPARENT}::{LISTPARENT};",
    "  I{CLASS}_Ver1* GetElem(int Index) const;",
    "  I{CLASS}_Ver1* operator[](int Index) const { return GetElem(Index); }",
    "  [[noreturn]] void SetElem(int Index, I{CLASS}_Ver1* Value);",
    "  int Add({CLASS}* Obj) { return {LISTPARENT}::Add(Obj); }",
    "  int Add(I{CLASS}_Ver1* Intf);",
    "  I{CLASS}_Ver1* AddNew();",
    "  {LIST_CREATE_DECL}",
    "  <<listpublic>>",
    "};",
    "",
    "}  // namespace data",
    kSplit,
    "#include \"data/records/{UnitName}.h\"",
    "",
    "<<impuses>>",
    "",
    "namespace data {",
    "",
    "{CONSTRUCTOR_IMP} {",
    "  <<id_stat_de_plata>>",
    "  Metadata = &SingleMetadataInstance();",
    "  <<impconstructor>>",
    "}",
    "",
    "{READ_CONSTRUCTOR_IMP} {",
    "  ReadFromStream(Helper);",
    "}",
    "",
    "{CLASS}::~{CLASS}() {",
    "  <<impdestructor>>",
    "}",
    "",
    "const TGenericKytData& {CLASS}::SingleMetadataInstance() {",
    "  static const TGenericKytData* instance = new {METACLASS}();",
    "  return *instance;",
    "}",
    "",
    "void {CLASS}::ClearAllFields() {",
    "  <<caf>>",
    "}",
    "",
    "void {CLASS}::CopyFieldsFrom(const TImpObiectGeneric& OtherObj) {",
    "  const auto& Other = CastRecord<{CLASS}>(OtherObj);",
    "  <<cof>>",
    "}",
    "",
    "void {CLASS}::WriteToStream(TGenericWriteHelper& Helper) {",
    "  Helper.WriteSig(\">{CLASSLC}\");",
    "  <<streamw>>",
    "  Helper.WriteSig(\"<{CLASSLC}\");",
    "}",
    "",
    "void {CLASS}::ReadFromStream(TGenericReadHelper& Helper) {",
    "  if (Helper.ReadSig() != \">{CLASSLC}\") throw platform::Exception(\"stream error\");",
    "  for (AnsiString Sig = Helper.ReadSig(); Sig != \"<{CLASSLC}\"; Sig = Helper.ReadSig()) {",
    "    <<streamr>>",
    "    {",
    "      throw NuRegasescCampul(Sig, \"{CLASS}\");",
    "    }",
    "  }",
    "}",
    "",
    "<<classimp>>",
    "",
    "I{CLASS}_Ver1* TLista{CLASS}::GetElem(int Index) const {",
    "  return static_cast<{CLASS}*>(GetObjElem(Index));",
    "}",
    "",
    "void TLista{CLASS}::SetElem(int, I{CLASS}_Ver1*) { throw platform::Exception(\"Ne implementat!\"); }",
    "",
    "int TLista{CLASS}::Add(I{CLASS}_Ver1* Intf) { return Add(static_cast<{CLASS}*>(Intf)); }",
    "",
    "I{CLASS}_Ver1* TLista{CLASS}::AddNew() {",
    "  auto* obj = static_cast<{CLASS}*>({LIST_NEW_CALL});",
    "  Add(obj);",
    "  return obj;",
    "}",
    "",
    "{LIST_CREATE_IMP}",
    "",
    "<<listclassimp>>",
    "",
    "namespace {",
    "const bool registered = RegisterRecordClass<{CLASS}, TLista{CLASS}>({SDP_FLAG});",
    "}  // namespace",
    "",
    "}  // namespace data",
};

std::string ReadAll(const std::string& path, bool* exists = nullptr) {
  std::ifstream in(path, std::ios::binary);
  if (exists) *exists = static_cast<bool>(in);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The identifier a header already gives an interface, to keep it.
std::string ExistingIdentifier(const std::string& header, const std::string& interfaceName) {
  const std::string marker = "class " + interfaceName + " ";
  auto pos = header.find(marker);
  if (pos == std::string::npos) return {};
  pos = header.find("IID = \"{", pos);
  if (pos == std::string::npos) return {};
  const auto open = header.find('{', pos);
  const auto close = header.find('}', open);
  if (close == std::string::npos || close - open + 1 != 38) return {};
  return header.substr(open, 38);
}

std::string MethodName(const std::string& declaration) {
  auto paren = declaration.find('(');
  if (paren == std::string::npos) return {};
  auto start = declaration.find_last_of(" *&", paren - 1);
  return declaration.substr(start == std::string::npos ? 0 : start + 1,
                            paren - (start == std::string::npos ? 0 : start + 1));
}

std::string Include(const std::string& module) {
  static const std::map<std::string, std::string> known = {
      {"GenericDataUnit", "data/GenericRecord.h"},
      {"Enumerations", "data/Enumerations.h"},
      {"RecordSupport", "data/records/RecordSupport.h"},
      {"UContextZEV", "data/records/DependantFactorTable.h"},
  };
  auto it = known.find(module);
  return "#include \"" + (it != known.end() ? it->second : "data/records/" + module + ".h") + "\"";
}

}  // namespace

std::string IdentificatorNou() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toStdString(); }

TModuleText ConstruiesteUnitatea(const TGenericKytData& d, const std::string& moduleName,
                                 const std::string& className, const std::string& baseModule,
                                 const std::string& existingHeader) {
  // 1. The statement-id field.
  const TCampDeDateMetadata* idField = nullptr;
  for (const auto& c : d.Campuri) {
    const std::string lc = LowerAscii(c.Nume);
    if (lc.find("id") != std::string::npos && lc.find("stat") != std::string::npos &&
        lc.find("de") != std::string::npos &&
        (lc.find("plata") != std::string::npos || lc.find("salarii") != std::string::npos)) {
      if (!c.NuGenerezStreamReadWrite)
        throw platform::Exception("Campul " + d.NumeClasa + "." + c.Nume + " trebuie marcat NuGenerezStreamReadWrite");
      if (!d.SDP_Ver) throw platform::Exception("Clasa " + d.NumeClasa + " ar trebui marcata SDP_Ver");
      idField = &c;
    }
  }

  // 2. Parameters of the module.
  TTemplateHelper m;
  auto& p = m.Parametri;
  const int maxVer = d.VersiuneaMaxima();
  std::string intfList = "I" + className + "_Ver1", intfBases = "public I" + className + "_Ver1";
  for (int v = 2; v <= maxVer; ++v) {
    intfList += ", I" + className + "_Ver" + std::to_string(v);
    intfBases += ", public I" + className + "_Ver" + std::to_string(v);
  }
  p.Seteaza("CLASS", className);
  p.Seteaza("CLASSLC", LowerAscii(className));
  p.Seteaza("LASTVER", std::to_string(maxVer));
  p.Seteaza("MAX_VER", std::to_string(maxVer));
  p.Seteaza("UnitName", moduleName);
  p.Seteaza("METACLASS", d.NumeClasa);
  p.Seteaza("IntfList", intfList);
  p.Seteaza("INTFBASES", intfBases);
  p.Seteaza("ClasaParinte", d.ClasaParinte);
  p.Seteaza("ClasaParinteSDP", d.ClasaParinteSDP);
  p.Seteaza("ClasaParinteLista", d.ClasaParinteLista);
  p.Seteaza("ClasaParinteSDPLista", d.ClasaParinteSDPLista);
  p.Seteaza("PARENT", d.SDP_Ver ? d.ClasaParinteSDP : d.ClasaParinte);
  p.Seteaza("LISTPARENT", d.SDP_Ver ? d.ClasaParinteSDPLista : d.ClasaParinteLista);
  p.Seteaza("SDP_FLAG", d.SDP_Ver ? "true" : "false");
  if (d.SDP_Ver) {
    p.Seteaza("CONSTRUCTOR_DECL", "explicit {CLASS}(int32_t id_stat_de_plata);");
    p.Seteaza("READ_CONSTRUCTOR_DECL", "{CLASS}(int32_t id_stat_de_plata, TGenericReadHelper& Helper);");
    p.Seteaza("CONSTRUCTOR_IMP", "{CLASS}::{CLASS}(int32_t id_stat_de_plata) : {PARENT}(id_stat_de_plata)");
    p.Seteaza("READ_CONSTRUCTOR_IMP",
              "{CLASS}::{CLASS}(int32_t id_stat_de_plata, TGenericReadHelper& Helper) : {CLASS}(id_stat_de_plata)");
    p.Seteaza("LIST_CREATE_DECL", "TImpObiectGeneric* CreateNewElem(int32_t id_stat_de_plata) override;");
    p.Seteaza("LIST_CREATE_IMP",
              "TImpObiectGeneric* TLista{CLASS}::CreateNewElem(int32_t id_stat_de_plata) {\n"
              "  return new {CLASS}(id_stat_de_plata);\n}");
    p.Seteaza("LIST_NEW_CALL", "CreateNewElem(id_stat_de_plata)");
  } else {
    p.Seteaza("CONSTRUCTOR_DECL", "{CLASS}();");
    p.Seteaza("READ_CONSTRUCTOR_DECL", "explicit {CLASS}(TGenericReadHelper& Helper);");
    p.Seteaza("CONSTRUCTOR_IMP", "{CLASS}::{CLASS}()");
    p.Seteaza("READ_CONSTRUCTOR_IMP", "{CLASS}::{CLASS}(TGenericReadHelper& Helper) : {CLASS}()");
    p.Seteaza("LIST_CREATE_DECL", "TImpObiectGeneric* CreateNewElem() override;");
    p.Seteaza("LIST_CREATE_IMP", "TImpObiectGeneric* TLista{CLASS}::CreateNewElem() {\n  return new {CLASS}();\n}");
    p.Seteaza("LIST_NEW_CALL", "CreateNewElem()");
  }

  // 3. The skeleton. Parameters that hold parameters are expanded twice.
  for (const auto& l : kSkeleton) {
    std::string once = m.Substituie(l);
    std::istringstream parts(m.Substituie(once));
    for (std::string part; std::getline(parts, part);) m.Linii.push_back(part);
    if (once.empty()) m.Linii.push_back("");
  }

  // 4. Versiunea{VER} of every version.
  for (int v = 1; v <= maxVer; ++v) {
    m.Parametri.SeteazaParametruLocal("VER", std::to_string(v));
    m.InsereazaInSectiune("decversiuni", {"I{CLASS}_Ver{VER}* Versiunea{VER}() override { return this; }"});
    m.Parametri.RestaureazaParametri();
  }

  // 5. Modules used.
  TUsesListHelper intfUses, impUses;
  for (const char* u : {"GenericDataUnit", "RecordSupport"}) intfUses.Adauga(u);
  for (const auto& c : d.Campuri)
    for (const auto& u : c.Helper->Module()) intfUses.Adauga(u);
  for (const auto& u : d.UnitatiImplementare) impUses.Adauga(u);
  Lines includes;
  for (const auto& u : intfUses.Nume()) includes.push_back(Include(u));
  m.InsereazaInSectiune("intfuses", includes, 0);
  if (!impUses.Nume().empty()) {
    Lines imp;
    for (const auto& u : impUses.Nume()) imp.push_back(Include(u));
    m.InsereazaInSectiune("impuses", imp, 0);
  }

  // 6. Every field.
  std::vector<TFieldTemplateHelper> fieldTexts;
  for (const auto& c : d.Campuri) {
    auto& h = *c.Helper;
    const int lastVer = c.UltimaVersiune == -1 ? maxVer : c.UltimaVersiune;
    p.SeteazaParametruLocal("NAME", c.Nume);
    p.Seteaza("NUME", c.Nume);
    p.Seteaza("NAMELC", LowerAscii(c.Nume));
    p.Seteaza("NUMELC", LowerAscii(c.Nume));
    p.Seteaza("TIP", h.NumeTip());
    p.Seteaza("VER", std::to_string(c.PrimaVersiune));
    p.Seteaza("MIN_VER", std::to_string(c.PrimaVersiune));
    p.Seteaza("MAX_VER", std::to_string(lastVer));
    TFieldTemplateHelper f;
    f.PrimaVersiune = c.PrimaVersiune;
    f.UltimaVersiune = lastVer;
    h.GenereazaCamp(f);
    for (auto& l : f.InterfaceDecl) l = m.Substituie(l);
    if (!f.ClassDecl.empty()) m.InsereazaInSectiune("classgetset", f.ClassDecl);
    if (!f.ClassStorage.empty()) m.InsereazaInSectiune("classfields", f.ClassStorage);
    if (!f.ClassImp.empty()) m.InsereazaInSectiune("classimp", f.ClassImp);
    if (auto clear = h.GenereazaClear(); !clear.empty()) m.InsereazaInSectiune("caf", clear);
    if (auto copy = h.GenereazaCopy(); !copy.empty()) m.InsereazaInSectiune("cof", copy);
    Lines ctor, dtor;
    h.GenereazaConstructor(ctor, dtor);
    if (!ctor.empty()) m.InsereazaInSectiune("impconstructor", ctor);
    if (!dtor.empty()) m.InsereazaInSectiune("impdestructor", dtor);
    if (!c.NuGenerezStreamReadWrite) {
      Lines w, r;
      h.GenereazaStream(w, r);
      if (!w.empty() && r.empty()) throw platform::Exception("Am write si nu am read");
      if (w.empty() && !r.empty()) throw platform::Exception("Am read si nu am write");
      if (!w.empty()) {
        m.InsereazaInSectiune("streamw", w);
        m.InsereazaInSectiune("streamr", r);
      }
    }
    if (&c == idField) m.InsereazaInSectiune("id_stat_de_plata", {"F{NUME}{VER} = id_stat_de_plata;"});
    p.RestaureazaParametri();
    fieldTexts.push_back(std::move(f));
  }

  // 7. The interface of each version.
  for (int v = 1; v <= maxVer; ++v) {
    const std::string name = "I" + className + "_Ver" + std::to_string(v);
    std::string iid = ExistingIdentifier(existingHeader, name);
    if (iid.empty()) iid = IdentificatorNou();
    Lines body;
    std::vector<std::string> slots = {"QueryInterface", "_AddRef", "_Release"};
    std::vector<std::pair<std::string, std::string>> types;  // (helper class, type name lower-cased)
    for (const auto& c : d.Campuri) {
      const int lastVer = c.UltimaVersiune == -1 ? maxVer : c.UltimaVersiune;
      if (!c.Helper->DupaNume() || v < c.PrimaVersiune || v > lastVer) continue;
      const auto key = std::make_pair(c.Helper->Clasa(), LowerAscii(c.Helper->NumeTip()));
      if (std::find(types.begin(), types.end(), key) != types.end()) continue;
      types.push_back(key);
      p.SeteazaParametruLocal("TIP", c.Helper->NumeTip());
      for (const auto& l : c.Helper->GenereazaDupaNumeInterfata()) {
        body.push_back(m.Substituie(l));
        slots.push_back(MethodName(body.back()));
      }
      p.RestaureazaParametri();
    }
    for (size_t i = 0; i < d.Campuri.size(); ++i) {
      const auto& f = fieldTexts[i];
      if (v < f.PrimaVersiune || v > f.UltimaVersiune) continue;
      for (const auto& l : f.InterfaceDecl) {
        body.push_back(l);
        slots.push_back(MethodName(l));
      }
    }
    for (const auto& fr : d.Fragmente) {
      if (fr.InInterfata != 0) continue;
      if ((fr.DeLaVersiunea != -1 && v < fr.DeLaVersiunea) || (fr.PanaLaVersiunea != -1 && v > fr.PanaLaVersiunea))
        continue;
      for (const auto& l : fr.Linii) {
        body.push_back(m.Substituie(l));
        if (const auto n = MethodName(l); !n.empty()) slots.push_back(n);
      }
    }
    for (int w = 1; w <= maxVer; ++w) {
      body.push_back("virtual I" + className + "_Ver" + std::to_string(w) + "* Versiunea" + std::to_string(w) +
                     "() = 0;");
      slots.push_back("Versiunea" + std::to_string(w));
    }
    Lines text = {"class " + name + " : public IInterface {", " public:",
                  "  static constexpr const char* IID = \"" + iid + "\";",
                  "  // The interface's methods in slot order, those of IInterface first.",
                  "  static constexpr std::array<const char*, " + std::to_string(slots.size()) + "> Slots = {"};
    for (const auto& s : slots) text.push_back("      \"" + s + "\",");
    text.push_back("  };");
    text.push_back("");
    for (const auto& l : body) text.push_back("  " + l);
    text.push_back("");
    text.push_back(" protected:");
    text.push_back("  ~" + name + "() = default;");
    text.push_back("};");
    text.push_back("");
    m.InsereazaInSectiune("forwardintf", {"class " + name + ";"}, 0);
    // The text is final: keep it away from a second substitution.
    const auto before = m.Linii.size();
    m.InsereazaInSectiune("interfaces", {}, 0);
    (void)before;
    for (size_t i = 0; i < m.Linii.size(); ++i)
      if (Trim(m.Linii[i]) == "<<<interfaces>>>") {
        m.Linii.insert(m.Linii.begin() + i, text.begin(), text.end());
        break;
      }
  }

  // 8. By-name access of each distinct type, in the order of its first field.
  std::vector<std::pair<std::string, std::string>> types;
  for (const auto& c : d.Campuri) {
    if (!c.Helper->DupaNume()) continue;
    const auto key = std::make_pair(c.Helper->Clasa(), LowerAscii(c.Helper->NumeTip()));
    if (std::find(types.begin(), types.end(), key) != types.end()) continue;
    types.push_back(key);
    Lines get, set;
    std::vector<int> versions;
    bool first = true;
    for (const auto& o : d.Campuri) {
      if (!o.Helper->DupaNume() || o.Helper->Clasa() != key.first || LowerAscii(o.Helper->NumeTip()) != key.second)
        continue;
      const int lastVer = o.UltimaVersiune == -1 ? maxVer : o.UltimaVersiune;
      p.SeteazaParametruLocal("NUME", o.Nume);
      p.Seteaza("NUMELC", LowerAscii(o.Nume));
      p.Seteaza("VER", std::to_string(o.PrimaVersiune));
      p.Seteaza("MIN_VER", std::to_string(o.PrimaVersiune));
      p.Seteaza("MAX_VER", std::to_string(lastVer));
      for (const auto& l : o.Helper->GenereazaRamuraDupaNume(first, false)) get.push_back(m.Substituie(l));
      for (const auto& l : o.Helper->GenereazaRamuraDupaNume(first, true)) set.push_back(m.Substituie(l));
      p.RestaureazaParametri();
      first = false;
      for (int v = o.PrimaVersiune; v <= lastVer; ++v)
        if (std::find(versions.begin(), versions.end(), v) == versions.end()) versions.push_back(v);
    }
    std::sort(versions.begin(), versions.end());
    p.SeteazaParametruLocal("TIP", c.Helper->NumeTip());
    c.Helper->GenereazaDupaNumeClasa(m, get, set);
    for (int v : versions) {
      char cver[8];
      std::snprintf(cver, sizeof cver, "%03d", v);
      p.SeteazaParametruLocal("CVER", cver);
      p.Seteaza("VER", std::to_string(v));
      c.Helper->GenereazaDupaNumeVersiune(m);
      p.RestaureazaParametri();
    }
    p.RestaureazaParametri();
  }

  // 9. Fragments of the module text; then the markers go.
  for (const auto& fr : d.Fragmente)
    if (fr.InInterfata == 1) m.InsereazaInSectiune(fr.Sectiune, fr.Linii);
  m.StergeMarcaje();

  TModuleText out;
  bool source = false;
  for (const auto& l : m.Linii) {
    if (l == kSplit) {
      source = true;
      continue;
    }
    (source ? out.Source : out.Header) += l + "\n";
  }
  return out;
}

std::string TextRedus(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  bool firstLine = true;
  for (std::string line; std::getline(in, line);) {
    line = LowerAscii(Trim(line));
    const bool identifier = line.size() == 38 && line.front() == '{' && line.back() == '}' && line[9] == '-' &&
                            line[14] == '-' && line[24] == '-';
    if (identifier) continue;
    if (!firstLine) out += ' ';
    out += line;
    firstLine = false;
  }
  return out;
}

bool ScrieDacaDiferit(const std::string& path, const std::string& text) {
  bool exists = false;
  const std::string old = ReadAll(path, &exists);
  // A module whose file does not exist yet is written like a changed one.
  if (exists && TextRedus(old) == TextRedus(text)) return false;
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) throw platform::EFCreateError("Cannot create file \"" + temp + "\"");
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0)
    throw platform::EFCreateError("Cannot create file \"" + path + "\"");
  return true;
}

int GenereazaUnitatea(const TGenericKytData& description, const std::string& moduleName, const std::string& className,
                      const std::string& baseModule, const std::string& folder) {
  const std::string base = folder + "/" + moduleName;
  const TModuleText text =
      ConstruiesteUnitatea(description, moduleName, className, baseModule, ReadAll(base + ".h"));
  int written = 0;
  written += ScrieDacaDiferit(base + ".h", text.Header) ? 1 : 0;
  written += ScrieDacaDiferit(base + ".cpp", text.Source) ? 1 : 0;
  return written;
}

}  // namespace generator
