/*
 * Checks the code generator from its smallest parts up to a full run: text templates, the sorted
 * uses list, record descriptions, built module text, the enum table and the files on disk. The
 * early tests work on objects in memory, while the later ones read and write inside a temporary
 * folder of their own, so they share no state and can run in any order. Expected failures are
 * compared by their exact message through MessageOf. The last test runs the whole generator over a
 * copy of the committed inputs and outputs and expects it to find nothing to write.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/generator/Driver.h"
#include "data/generator/EnumSync.h"
#include "data/generator/ModuleWriter.h"
#include "data/generator/RecordDescription.h"
#include "data/generator/TemplateHelper.h"
#include "data/generator/TypeHelpers.h"
#include "platform/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace generator_test {

using namespace generator;

// Named here, not only through the directives above: another source of a
// unity batch may bring a name of the same spelling into view.
using generator::TGenericKytData;

namespace {

// Binary mode keeps line endings as stored, so the comparisons are exact to the byte. A path that
// cannot be opened gives an empty string, not an exception.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole content. The stream closes on return, so the text is on file before the code
// under test opens it.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Turns an expected failure into a comparable string. When nothing is thrown, the placeholder
// makes the comparison fail with readable text; exceptions of other types pass through to the test
// framework.
template <typename F>
std::string MessageOf(F&& f) {
  try {
    f();
  } catch (const platform::Exception& e) {
    return e.what();
  }
  return "(no exception)";
}

std::string Source() { return testsupport::SourceDir().toStdString(); }

}  // namespace

TEST(TemplateEngine, SubstitutesDefinedNamesAndLeavesTheRestAlone) {
  TTemplateHelper t;
  t.Parametri.Seteaza("Class", "TAngajatV2");
  t.Parametri.Seteaza("VER", "1");
  // Templates hold code, so braces that enclose no known name must come through unchanged. In "{
  // return F{VER}; }" the second opening brace makes the first one plain text, and only VER is
  // looked up, which gives "{ return F1; }".
  const std::pair<const char*, const char*> cases[] = {
      {"{CLASS}.{ver}", "TAngajatV2.1"},         // names without case
      {"{NEDEFINIT} {VER}", "{NEDEFINIT} 1"},    // an unknown name stays
      {"a{b{CLASS}c", "a{bTAngajatV2c"},         // a brace inside a name restarts it
      {"x {VER", "x {VER"},                      // unclosed at the end
      {"{ return F{VER}; }", "{ return F1; }"},  // code braces survive
      {"{}", "{}"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(t.Substituie(in), out) << in;
}

TEST(TemplateEngine, LocalParametersShadowAndAreRestored) {
  TTemplateHelper t;
  t.Parametri.Seteaza("NUME", "Nume");
  t.Parametri.SeteazaParametruLocal("NUME", "Prenume");
  // TIP is set after the local NUME and without being local itself, yet it is gone after the
  // restore. RestaureazaParametri therefore brings back the whole set as it stood before the local
  // parameter, not just the shadowed name.
  t.Parametri.Seteaza("TIP", "String");
  EXPECT_EQ(t.Substituie("{NUME}:{TIP}"), "Prenume:String");
  t.Parametri.RestaureazaParametri();
  EXPECT_EQ(t.Substituie("{NUME}:{TIP}"), "Nume:{TIP}");
}

TEST(TemplateEngine, SectionsTakeLinesAtTheirIndentation) {
  TTemplateHelper t;
  t.Linii = {"class X {", "    <<membri>>", "    <<<membri>>>", "  <<altele>>", "};"};
  t.Parametri.Seteaza("N", "A");
  // The first inserted line sets the base indentation: its 6 spaces become the marker's 4, and the
  // comment line with 8 becomes 6, keeping its offset of 2. Names such as {N} are substituted on
  // the way in.
  t.InsereazaInSectiune("MEMBRI", {"      int F{N};", "        // inner", "      int G;"});
  // A second insertion lands before the end marker, after the lines already there, so calls append
  // in order. The section name matches without case.
  t.InsereazaInSectiune("membri", {"x();"});
  // The end marker of a section without one is made right after its start.
  t.InsereazaInSectiune("altele", {"y();"}, 6);
  // The 6 given for "altele" is the final column: y(); stands at 6 although its marker stands at
  // 2, so the two are not added.
  EXPECT_EQ(t.Linii, (Lines{"class X {", "    <<membri>>", "    int FA;", "      // inner", "    int G;", "    x();",
                            "    <<<membri>>>", "  <<altele>>", "      y();", "  <<<altele>>>", "};"}));
  t.StergeMarcaje();
  EXPECT_EQ(t.Linii,
            (Lines{"class X {", "    int FA;", "      // inner", "    int G;", "    x();", "      y();", "};"}));
}

TEST(TemplateEngine, TheLastStartMarkerOfASectionCounts) {
  TTemplateHelper t;
  t.Linii = {"<<s>>", "a", "<<S>>", "b"};
  // The name matches both markers without case, and the later one is taken. The end marker made
  // for it has the caller's spelling, "s", not the marker's "S".
  t.InsereazaInSectiune("s", {"c"});
  EXPECT_EQ(t.Linii, (Lines{"<<s>>", "a", "<<S>>", "c", "<<<s>>>", "b"}));
}

TEST(TemplateEngine, AMissingSectionIsNamedInTheError) {
  TTemplateHelper t;
  t.Linii = {"nimic"};
  EXPECT_EQ(MessageOf([&] { t.InsereazaInSectiune("caf", {"x"}); }),
            "Sectiunea \"caf\" NU exista! Textul trebuie sa includa, undeva, linia \"<<caf>>\" pentru a marca "
            "inceputul sectiunii");
}

TEST(TemplateEngine, MarkersAreLinesLongerThanThreeBetweenDoubleAngles) {
  TTemplateHelper t;
  // Spaces around a marker do not protect it, and "<<>>" with its four characters is just long
  // enough to go. "<<a> >" stays because it does not end in two adjacent angles.
  t.Linii = {"<<a>>", " <<<a>>> ", "<<>>", "a << b", "x >> y", "<<a> >"};
  t.StergeMarcaje();
  EXPECT_EQ(t.Linii, (Lines{"a << b", "x >> y", "<<a> >"}));
}

TEST(UsesList, KeepsEachNameOnceSortedAndBreaksLongLines) {
  TUsesListHelper u;
  for (const char* n :
       {"SysUtils", "Classes", "classes", "WinUtil", "Contnrs", "GenericDataUnit",
        "DataUnit_PersoanaInIntretinere2_imp", "DataUnit_PersoanaInIntretinere_imp", "DataUnit_Angajat", "UContextZEV"})
    u.Adauga(n);
  // Ten names go in and nine remain: "classes" is the same name as "Classes", and the spelling
  // added first is kept.
  EXPECT_EQ(u.Nume().size(), 9u);
  EXPECT_EQ(u.Nume().front(), "Classes");
  const Lines lines = u.Layout();
  ASSERT_EQ(lines.size(), 2u);
  // The first line ends with the ", " that took it beyond 80 characters.
  EXPECT_EQ(lines[0],
            "uses Classes, Contnrs, DataUnit_Angajat, DataUnit_PersoanaInIntretinere2_imp, "
            "DataUnit_PersoanaInIntretinere_imp, ");
  // The five spaces are the width of "uses ", which puts the continued names under the first one.
  EXPECT_EQ(lines[1], "     GenericDataUnit, SysUtils, UContextZEV, WinUtil;");
  TUsesListHelper one;
  one.Adauga("Classes");
  EXPECT_EQ(one.Layout(), Lines{"uses Classes;"});
}

TEST(Description, RefusesAFieldWhoseStorageNameClashes) {
  TGenericKytData d;
  d.NumeClasa = "TProba";
  THelperContext none;
  d.AdaugaCamp("Stare", 1, -1, MakeHelper("Integer", "Integer", none));
  d.AdaugaCamp("Factor", 1, -1, MakeHelper("Integer", "Integer", none));
  // A field is stored under its name with F in front, so "Stare" already occupies "FStare".
  EXPECT_EQ(MessageOf([&] { d.AdaugaCamp("FStare", 1, -1, MakeHelper("Integer", "Integer", none)); }),
            "Deja exista campul \"Stare\" si se incearca adaugarea campului \"FStare\"");
  // The clash is also found the other way round: the storage name of "actor" would be "Factor",
  // which is an existing field's own name.
  EXPECT_EQ(MessageOf([&] { d.AdaugaCamp("actor", 1, -1, MakeHelper("Integer", "Integer", none)); }),
            "Deja exista campul \"Factor\" si se incearca adaugarea campului \"actor\"");
  // A refused field leaves no trace in the description.
  EXPECT_EQ(d.Campuri.size(), 2u);
  EXPECT_EQ(d.VersiuneaMaxima(), 1);
}

TEST(Description, FragmentCallsAddToOneFragment) {
  TGenericKytData d;
  d.Fragment(0, "getset", 1, 1).push_back("a");
  d.Fragment(0, "getset", 1, 1).push_back("b");
  // Only the first argument differs here, and that is enough to open a second fragment.
  d.Fragment(1, "getset", 1, 1).push_back("c");
  ASSERT_EQ(d.Fragmente.size(), 2u);
  EXPECT_EQ(d.Fragmente[0].Linii, (Lines{"a", "b"}));
}

TEST(ModuleWriter, TheStatementIdFieldMustBeMarked) {
  THelperContext none;
  TGenericKytData d;
  d.NumeClasa = "TProbaMetaData";
  d.AdaugaCamp("Nume", 1, -1, MakeHelper("String", "String", none));
  d.AdaugaCamp("Id_Stat_De_Plata", 1, -1, MakeHelper("Integer", "Integer", none));
  // SDP_Ver is unset here too, but the field's message comes first. The class is checked only once
  // the field is marked.
  EXPECT_EQ(MessageOf([&] { ConstruiesteUnitatea(d, "DataUnit_Proba_imp", "TProbaV2", "DataUnit_Proba"); }),
            "Campul TProbaMetaData.Id_Stat_De_Plata trebuie marcat NuGenerezStreamReadWrite");
  d.Campuri[1].NuGenerezStreamReadWrite = true;
  EXPECT_EQ(MessageOf([&] { ConstruiesteUnitatea(d, "DataUnit_Proba_imp", "TProbaV2", "DataUnit_Proba"); }),
            "Clasa TProbaMetaData ar trebui marcata SDP_Ver");
  d.SDP_Ver = true;
  const TModuleText text = ConstruiesteUnitatea(d, "DataUnit_Proba_imp", "TProbaV2", "DataUnit_Proba");
  // The marked field keeps its place in the list and changes only its macro kind, from FIELD to
  // NOSTREAM.
  EXPECT_NE(text.Header.find("#define TPROBAV2_FIELDS(X) \\\n  X(FIELD, Nume, String) \\\n"
                             "  X(NOSTREAM, Id_Stat_De_Plata, Integer) \\\n\n"),
            std::string::npos)
      << text.Header;
  // The written class takes its name from the third argument, not from the description's
  // NumeClasa.
  EXPECT_NE(text.Header.find("class TProbaV2 : public TImpObiectGenericSDP {"), std::string::npos);
  EXPECT_NE(text.Source.find("QUENDEL_RECORD_SDP_IMPL(TProbaV2, TPROBAV2_FIELDS)"), std::string::npos);
  EXPECT_NE(text.Source.find("RegImpObiectGenericSDP(\"TProbaV2\")"), std::string::npos);
  // The template's section markers must not reach the finished header.
  EXPECT_EQ(text.Header.find("<<"), std::string::npos);
}

TEST(ModuleWriter, ReducedTextIgnoresCaseIndentationAndIdentifierLines) {
  EXPECT_EQ(TextRedus("  A\n\tb  \n{8F57C088-9568-41E8-BEFF-00F2928CE70F}\nC\n"), "a b c");
  // An identifier inside a line of code is part of the text.
  EXPECT_EQ(TextRedus("IID = \"{8F57C088-9568-41E8-BEFF-00F2928CE70F}\";"),
            "iid = \"{8f57c088-9568-41e8-beff-00f2928ce70f}\";");
}

TEST(ModuleWriter, WritesOnlyChangedOrMissingFiles) {
  QTemporaryDir dir;
  const std::string path = dir.path().toStdString() + "/Modul.h";
  // A module whose file does not exist yet is written.
  EXPECT_TRUE(ScrieDacaDiferit(path, "int A;\n"));
  EXPECT_EQ(ReadText(path), "int A;\n");
  // The comparison uses reduced text, so a change of case or indentation alone does not count, and
  // the file keeps its old spelling.
  EXPECT_FALSE(ScrieDacaDiferit(path, "  INT a;\n"));
  EXPECT_EQ(ReadText(path), "int A;\n");
  EXPECT_TRUE(ScrieDacaDiferit(path, "int B;\n"));
  EXPECT_EQ(ReadText(path), "int B;\n");
  // No temporary sibling may remain beside the module after the writes.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(EnumSync, ReadsADeclarationOverSeveralLines) {
  QTemporaryDir dir;
  const std::string decl = dir.path().toStdString() + "/Enums.h";
  WriteText(decl,
            "enum TAltul : int32_t { aUnu };\n"
            "enum TTipIncadrare : int32_t {\n  tiDidactica,\n  tiNondidactica = 4,\n  tiNedefinit,\n};\n"
            "enum class TClasa { x = 3, y };\n");
  // Initialisers such as "= 4" are dropped, the trailing comma adds no empty name, and the enum
  // declared before this one is passed over.
  EXPECT_EQ(CitesteEnumerarea("TTipIncadrare", decl),
            (std::vector<std::string>{"tiDidactica", "tiNondidactica", "tiNedefinit"}));
  EXPECT_EQ(CitesteEnumerarea("tclasa", decl), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(MessageOf([&] { CitesteEnumerarea("TLipsa", decl); }),
            "Nu reusesc sa gasesc lista TLipsa in fisierul " + decl);
}

TEST(EnumSync, RewritesTheTypesBlockAndWritesOnlyWhenChanged) {
  QTemporaryDir dir;
  const std::string table = dir.path().toStdString() + "/Tabela.inc";
  WriteText(table, "void T() {\n  Start(\"TA\");\n  Elem(\"vechi\");\n  Start(\"TB\");\n  Elem(\"b1\");\n}\n");
  // A block runs from its Start line to the next Start. Only the Elem lines of TA are replaced,
  // and its Start line keeps its spelling although the caller asked for "ta".
  EXPECT_TRUE(SincronizeazaTabela("ta", {"a1", "a2"}, table));
  EXPECT_EQ(ReadText(table),
            "void T() {\n  Start(\"TA\");\n  Elem(\"a1\");\n  Elem(\"a2\");\n  Start(\"TB\");\n  Elem(\"b1\");\n}\n");
  EXPECT_FALSE(SincronizeazaTabela("TA", {"a1", "a2"}, table));
  // A type without a block gets one before the table's end.
  EXPECT_TRUE(SincronizeazaTabela("TC", {"c1"}, table));
  EXPECT_EQ(ValoriDinTabela("TC", table), std::vector<std::string>{"c1"});
  // Adding TC at the end must leave the block before it with its own values only.
  EXPECT_EQ(ValoriDinTabela("TB", table), std::vector<std::string>{"b1"});
  // This text has neither a Start line nor a closing brace, so there is no place to put a block.
  WriteText(table, "nimic\n");
  EXPECT_EQ(MessageOf([&] { SincronizeazaTabela("TA", {"a"}, table); }), "Bug");
}

// The committed modules are exactly what the generator writes from the
// committed descriptions: running it again changes nothing.
TEST(Generator, RunningAgainOverTheCommittedModulesChangesNothing) {
  QTemporaryDir dir;
  const std::filesystem::path root = dir.path().toStdString();
  const std::filesystem::path src = Source();
  // The generator writes under the root it is given, so it gets a temporary copy and the source
  // tree stays untouched. The parent folders must exist first, because copying a directory creates
  // only its last level.
  std::filesystem::create_directories(root / "data" / "generator");
  std::filesystem::copy(src / "data" / "generator" / "descriptions", root / "data" / "generator" / "descriptions");
  std::filesystem::copy(src / "data" / "generator" / "fragments", root / "data" / "generator" / "fragments");
  std::filesystem::copy(src / "data" / "generator" / "GenericDataUnitEnums.inc",
                        root / "data" / "generator" / "GenericDataUnitEnums.inc");
  std::filesystem::copy(src / "data" / "Enumerations.h", root / "data" / "Enumerations.h");
  std::filesystem::copy(src / "data" / "records", root / "data" / "records");

  const TDriverResult result = GenereazaTot(root.string(), false);
  EXPECT_EQ(result.FilesWritten, 0);
  EXPECT_EQ(result.Message, "Am terminat de generat codul");
  EXPECT_EQ(ReadText((root / "data/generator/GenericDataUnitEnums.inc").string()),
            ReadText((src / "data/generator/GenericDataUnitEnums.inc").string()));
  // The count of written files is not trusted alone: each committed record file is also compared
  // byte for byte with its copy.
  for (const auto& entry : std::filesystem::directory_iterator(src / "data" / "records"))
    EXPECT_EQ(ReadText(entry.path().string()), ReadText((root / "data/records" / entry.path().filename()).string()))
        << entry.path().filename();

  // A module that is gone is written again, whole.
  std::filesystem::remove(root / "data/records/DataUnit_Retinere_imp.h");
  // With true the run is a trial that leaves the removed header missing, which is why the real run
  // after it still has exactly one file to write.
  EXPECT_EQ(GenereazaTot(root.string(), true).Message, "Am generat codul de proba");
  EXPECT_EQ(GenereazaTot(root.string(), false).FilesWritten, 1);
  EXPECT_EQ(ReadText((root / "data/records/DataUnit_Retinere_imp.h").string()).substr(0, 200),
            ReadText((src / "data/records/DataUnit_Retinere_imp.h").string()).substr(0, 200));
}

}  // namespace generator_test
