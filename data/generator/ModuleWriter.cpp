/*
 * Turns one record description into the text of a C++ header and source file and writes whichever
 * of them changed. ConstruiesteUnitatea fills a skeleton through TTemplateHelper: parameters are
 * set, then includes, field lines, interface methods, construction code and fragments go into
 * named sections, and the finished text is split in two. GenereazaUnitatea hands both halves to
 * ScrieDacaDiferit, which compares them with the files on disk in a reduced form. A description
 * that breaks a rule throws before either file is touched.
 */
#include "data/generator/ModuleWriter.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "data/generator/TypeHelpers.h"
#include "platform/Exceptions.h"

namespace generator {

namespace {

// Matched as a whole line at the end of ConstruiesteUnitatea: the lines above it form the header,
// the lines below it the source, and the line itself goes to neither.
const char* const kSplit = "//@@implementation";

// Names in braces are parameters; names in double angle brackets are sections that take lines
// later and must match the names passed to InsereazaInSectiune. The sections listpublic, classimp
// and listclassimp get their lines from fragments that name them.
const Lines kSkeleton = {
    "// The record {CLASS} and its list ({UnitName}), written by the",
    "// record generator from the description {METACLASS}. Change the",
    "// description and run the generator again rather than editing this file.",
    "#pragma once",
    "",
    "<<intfuses>>",
    "",
    "namespace data {",
    "",
    "// The fields of {CLASS}, in description order.",
    "#define {CLASSUC}_FIELDS(X) \\",
    "  <<fields>>",
    "",
    "class {CLASS} : public {PARENT} {",
    "  {RECORD_MACRO}({CLASS}, {CLASSUC}_FIELDS)",
    "  <<classgetset>>",
    "};",
    "",
    "class TLista{CLASS} : public TListaRecord<{CLASS}> {",
    " public:",
    "  using TListaRecord<{CLASS}>::TListaRecord;",
    "  AnsiString ClassName() const override { return \"TLista{CLASS}\"; }",
    "  <<listpublic>>",
    "};",
    "// The record's interface is the record itself, reached through a non-owning pointer.",
    "using I{CLASS}_Ver1 = {CLASS};",
    "using I{CLASS} = {CLASS};",
    "",
    "}  // namespace data",
    kSplit,
    "#include \"data/records/{UnitName}.h\"",
    "",
    "<<impuses>>",
    "",
    "namespace data {",
    "",
    "<<impl>>",
    "",
    "<<classimp>>",
    "<<listclassimp>>",
    "namespace {",
    "[[maybe_unused]] const bool registered{CLASS} = [] {",
    "  GenericRegistrar().{REG}(\"{CLASS}\");",
    "  GenericRegistrar().{REGLIST}(\"TLista{CLASS}\", \"{CLASS}\");",
    "  return true;",
    "}();",
    "}  // namespace",
    "",
    "}  // namespace data",
};

// A missing file and an empty one both give empty text; exists tells them apart.
std::string ReadAll(const std::string& path, bool* exists = nullptr) {
  std::ifstream in(path, std::ios::binary);
  if (exists) *exists = static_cast<bool>(in);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Takes the word right before the first bracket: "virtual int32_t Suma(int32_t a) const;" gives
// "Suma" and "T* Nume()" gives "Nume". A line with no bracket, or with one at its very start,
// gives an empty name; the test for 0 also keeps paren - 1 from wrapping.
std::string MethodName(const std::string& declaration) {
  auto paren = declaration.find('(');
  if (paren == std::string::npos || paren == 0) return {};
  auto start = declaration.find_last_of(" *&", paren - 1);
  start = start == std::string::npos ? 0 : start + 1;
  return declaration.substr(start, paren - start);
}

std::string Include(const std::string& module) {
  static const std::map<std::string, std::string> known = {
      {"GenericDataUnit", "data/RecordLayer.h"},
      {"Enumerations", "data/Enumerations.h"},
  };
  auto it = known.find(module);
  return "#include \"" + (it != known.end() ? it->second : "data/records/" + module + ".h") + "\"";
}

}  // namespace

TModuleText ConstruiesteUnitatea(const TGenericKytData& d, const std::string& moduleName, const std::string& className,
                                 const std::string& baseModule) {
  // 1. The statement-id field.
  for (const auto& c : d.Campuri) {
    // The name is judged by its parts, in any order and case: id, stat, de, and plata or salarii,
    // so "Id_Stat_De_Plata" matches. An SDP_Ver record gets the statement's id through its
    // constructor, so such a field has to stay out of the stream.
    const std::string lc = LowerAscii(c.Nume);
    if (lc.find("id") != std::string::npos && lc.find("stat") != std::string::npos &&
        lc.find("de") != std::string::npos &&
        (lc.find("plata") != std::string::npos || lc.find("salarii") != std::string::npos)) {
      if (!c.NuGenerezStreamReadWrite)
        throw platform::Exception("Campul " + d.NumeClasa + "." + c.Nume + " trebuie marcat NuGenerezStreamReadWrite");
      if (!d.SDP_Ver) throw platform::Exception("Clasa " + d.NumeClasa + " ar trebui marcata SDP_Ver");
    }
  }

  // 2. Parameters of the module.
  TTemplateHelper m;
  auto& p = m.Parametri;
  const int maxVer = d.VersiuneaMaxima();
  std::string intfList = "I" + className + "_Ver1";
  for (int v = 2; v <= maxVer; ++v) intfList += ", I" + className + "_Ver" + std::to_string(v);
  p.Seteaza("CLASS", className);
  p.Seteaza("CLASSLC", LowerAscii(className));
  p.Seteaza("CLASSUC", UpperAscii(className));
  p.Seteaza("LASTVER", std::to_string(maxVer));
  p.Seteaza("MAX_VER", std::to_string(maxVer));
  p.Seteaza("UnitName", moduleName);
  p.Seteaza("METACLASS", d.NumeClasa);
  p.Seteaza("IntfList", intfList);
  p.Seteaza("ClasaParinte", d.ClasaParinte);
  p.Seteaza("ClasaParinteSDP", d.ClasaParinteSDP);
  p.Seteaza("ClasaParinteLista", d.ClasaParinteLista);
  p.Seteaza("ClasaParinteSDPLista", d.ClasaParinteSDPLista);
  // SDP_Ver picks the parent, the record macro and both registration calls, and further down the
  // form of the constructor. These have to agree, as an SDP record is constructed with a
  // statement's id and a plain one without.
  p.Seteaza("PARENT", d.SDP_Ver ? d.ClasaParinteSDP : d.ClasaParinte);
  p.Seteaza("RECORD_MACRO", d.SDP_Ver ? "QUENDEL_RECORD_SDP" : "QUENDEL_RECORD");
  p.Seteaza("REG", d.SDP_Ver ? "RegImpObiectGenericSDP" : "RegImpObiectGeneric");
  p.Seteaza("REGLIST", d.SDP_Ver ? "RegImpListaObiectGenericSDP" : "RegImpListaObiectGeneric");

  // 3. The skeleton.
  m.AdaugaLinii(kSkeleton);

  // 4. Versions: every record class of the system has exactly version 1,
  // whose Versiunea1 the record layer gives.
  if (maxVer > 1) throw platform::Exception("Clasa " + className + " are mai multe versiuni decat stiu genera");

  // 5. Modules used.
  TUsesListHelper intfUses, impUses;
  // Added whatever the fields ask for, so a record whose helpers name no module still includes
  // data/RecordLayer.h.
  intfUses.Adauga("GenericDataUnit");
  for (const auto& c : d.Campuri)
    for (const auto& u : c.Helper->Module()) intfUses.Adauga(u);
  for (const auto& u : d.UnitatiImplementare) impUses.Adauga(u);
  Lines includes;
  for (const auto& u : intfUses.Nume()) includes.push_back(Include(u));
  m.InsereazaInSectiune("intfuses", includes, 0);
  Lines imp;
  for (const auto& u : impUses.Nume()) imp.push_back(Include(u));
  // With nothing to include, the marker stays unfilled until StergeMarcaje takes it out.
  if (!imp.empty()) m.InsereazaInSectiune("impuses", imp, 0);

  // 6. Every field: its line of the field list.
  for (const auto& c : d.Campuri) {
    // -1 means that no last version was set, so the field runs to the newest one.
    const int lastVer = c.UltimaVersiune == -1 ? maxVer : c.UltimaVersiune;
    // The parameters of one field hold from here to RestaureazaParametri at the end of the pass; a
    // step that needs them has to stand between the two.
    p.SeteazaParametruLocal("NAME", c.Nume);
    p.Seteaza("NUME", c.Nume);
    p.Seteaza("NAMELC", LowerAscii(c.Nume));
    p.Seteaza("NUMELC", LowerAscii(c.Nume));
    p.Seteaza("TIP", c.Helper->NumeTip());
    p.Seteaza("VER", std::to_string(c.PrimaVersiune));
    p.Seteaza("MIN_VER", std::to_string(c.PrimaVersiune));
    p.Seteaza("MAX_VER", std::to_string(lastVer));
    TFieldTemplateHelper f;
    f.PrimaVersiune = c.PrimaVersiune;
    f.UltimaVersiune = lastVer;
    c.Helper->GenereazaCamp(f, c.NuGenerezStreamReadWrite);
    if (!f.FieldList.empty()) m.InsereazaInSectiune("fields", f.FieldList);
    p.RestaureazaParametri();
  }

  // 7. The interface: the record class itself. Interface fragments declare
  // their methods in it and take their slots before Versiunea1.
  Lines interfaceMethods;
  for (const auto& fr : d.Fragmente) {
    if (fr.InInterfata != 0) continue;
    // The version generated is 1, and -1 leaves a bound open: a fragment that starts at version 2
    // is passed over (1 < 2), one that ends at version 1 is kept (1 > 1 is false).
    if ((fr.DeLaVersiunea != -1 && 1 < fr.DeLaVersiunea) || (fr.PanaLaVersiunea != -1 && 1 > fr.PanaLaVersiunea))
      continue;
    m.InsereazaInSectiune("classgetset", fr.Linii);
    for (const auto& l : fr.Linii)
      if (const auto n = MethodName(Trim(l)); !n.empty()) interfaceMethods.push_back(n);
  }

  // 8. The description and construction, from the field list.
  if (interfaceMethods.empty()) {
    // What decides is whether a method name was found, not whether a fragment was inserted:
    // fragments whose lines give no name still leave the macro in use.
    m.InsereazaInSectiune("impl", {d.SDP_Ver ? "QUENDEL_RECORD_SDP_IMPL({CLASS}, {CLASSUC}_FIELDS)"
                                             : "QUENDEL_RECORD_IMPL({CLASS}, {CLASSUC}_FIELDS)"});
  } else {
    // Written out in place of the macro because the AdaugaMetodaInterfata calls have to go inside
    // BuildMetadata, after the fields are described and before Completeaza.
    Lines impl = {"const TGenericKytData& {CLASS}::SingleMetadataInstance() {",
                  "  static const std::unique_ptr<TGenericKytData> instance(BuildMetadata());",
                  "  return *instance;",
                  "}",
                  "",
                  "TGenericKytData* {CLASS}::BuildMetadata() {",
                  "  using Self = {CLASS};",
                  "  auto md = std::make_unique<TGenericKytData>(\"{CLASS}\");",
                  "  {CLASSUC}_FIELDS(QUENDEL_F_DESCRIBE)"};
    for (const auto& n : interfaceMethods) impl.push_back("  md->AdaugaMetodaInterfata(\"" + n + "\");");
    impl.insert(impl.end(), {std::string("  md->SDP_Ver = ") + (d.SDP_Ver ? "true;" : "false;"), "  md->Completeaza();",
                             "  return md.release();", "}", "",
                             "void {CLASS}::CreateListFields([[maybe_unused]] int32_t quendelListId) {",
                             "  {CLASSUC}_FIELDS(QUENDEL_F_INIT)", "}", "", "{CLASS}::~{CLASS}() = default;", ""});
    if (d.SDP_Ver)
      impl.insert(impl.end(),
                  {"{CLASS}::{CLASS}(int32_t id_stat_de_plata) : TImpObiectGenericSDP(SingleMetadataInstance()) {",
                   "  Fid_stat_de_plata1 = id_stat_de_plata;", "  CreateListFields(id_stat_de_plata);", "}"});
    else
      impl.insert(impl.end(),
                  {"{CLASS}::{CLASS}() : TImpObiectGeneric(SingleMetadataInstance()) { CreateListFields(0); }"});
    m.InsereazaInSectiune("impl", impl);
  }

  // 9. The description's fragments of the module text; then the markers go.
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
  (void)baseModule;
  return out;
}

// Trims each line, puts it in lower case and joins the lines with a space, so "  int A;" followed
// by "int b;" becomes "int a; int b;". Changes of indentation or letter case alone therefore do
// not cause a module to be written again, while an added blank line does, through its extra space.
std::string TextRedus(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  bool firstLine = true;
  for (std::string line; std::getline(in, line);) {
    line = LowerAscii(Trim(line));
    // A line that is just a braced identifier of 38 characters is left out of the comparison, so a
    // different identifier is no change. The length is tested first, which keeps the fixed
    // positions within the line.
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
  // The new text goes to a file beside the target and takes its name once complete, so a failed
  // write leaves the old module whole. The inner block closes the stream before the rename.
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the test, so that an error in writing out the buffer is seen here and not
    // lost when the stream closes.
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
  // Both texts are built before the first is written, so an exception from the description leaves
  // the pair on disk as it was. The result is 0 to 2: a change in the header alone gives 1.
  const TModuleText text = ConstruiesteUnitatea(description, moduleName, className, baseModule);
  int written = 0;
  written += ScrieDacaDiferit(base + ".h", text.Header) ? 1 : 0;
  written += ScrieDacaDiferit(base + ".cpp", text.Source) ? 1 : 0;
  return written;
}

}  // namespace generator
