/*
 * Runs the record generator over a source tree: it reads class descriptions, joins their fragments
 * to them and has the modules written under data/records. GenereazaTot first maps classes to
 * modules from the whole descriptions folder, then works through the fixed class lists in order,
 * the trial classes first. One TEnumSync and one THelperContext serve the whole run, so what one
 * class has synchronised is there for the next.
 */
#include "data/generator/Driver.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "data/generator/EnumSync.h"
#include "data/generator/ModuleWriter.h"
#include "data/generator/RecordDescription.h"
#include "data/generator/TypeHelpers.h"

namespace generator {

// A class named twice is also generated twice; the second pass compares equal to the files just
// written, so it adds nothing to FilesWritten.
const std::vector<std::string>& ClaseleRulariiComplete() {
  static const std::vector<std::string> list = {
      "TAngajatV2",
      "TTStructuraConfigurareV2",
      "TLunaCurentaV2",
      "TSporV2",
      "TPersoanaInIntretinere2V2",
      "TMetodaCalculSporValoareSimplaV2",
      "TFunctieV2",
      "TFunctieDidacticaV2",
      "TFunctieNondidacticaV2",
      "TIncadrareDidacticaCompletataV2",
      "TIncadrareDidacticaSimplaV2",
      "TIncadrareNondidacticaV2",
      "TMetodaCalculSporProcentV2",
      "TMetodaCalculSporProcentListaV2",
      "TMetodaCalculV2",
      "TMetodaFDeVechimeV2",
      "TMetodaFDeVechimeSiStudiiV2",
      "TPersoanaInIntretinereV2",
      "TRetinereV2",
      "TSporV2",
      "TValoareConstantaV2",
      "TMetodaCalculSporV2",
  };
  return list;
}

const std::vector<std::string>& ClaseleDeProba() {
  static const std::vector<std::string> list = {"TModDeCalculV2", "TMetodaCalculSporProcentBazaV2"};
  return list;
}

TDriverResult GenereazaTot(const std::string& root, bool proba) {
  const std::string descriptions = root + "/data/generator/descriptions";
  const std::string fragments = root + "/data/generator/fragments";
  const std::string output = root + "/data/records";
  TEnumSync enums(root + "/data/Enumerations.h", root + "/data/generator/GenericDataUnitEnums.inc");

  // The module of every class, for the lists that hold its records.
  std::map<std::string, std::string> modules;
  // Done for the whole folder before the first class is generated, since a list may hold records
  // of a class that comes later. The class line has to stand before the module line, as a module
  // is stored under the class name read last.
  for (const auto& entry : std::filesystem::directory_iterator(descriptions)) {
    if (entry.path().extension() != ".desc") continue;
    std::ifstream in(entry.path());
    std::string cls;
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("class ")) cls = line.substr(6);
      if (line.starts_with("module ")) modules[cls] = line.substr(7);
    }
  }
  THelperContext context;
  context.Enums = &enums;
  // The map is held by reference, so it must outlive context. A class without a module line is
  // taken to have a module of its own name.
  context.ElementModule = [&](const std::string& cls) {
    auto it = modules.find(cls);
    return it != modules.end() ? it->second : cls;
  };

  std::filesystem::create_directories(output);
  TDriverResult result;
  auto run = [&](const std::string& cls) {
    TModuleJob job = ReadDescriptionFile(descriptions + "/" + cls + ".desc", context);
    ReadFragmentFile(fragments + "/" + cls + ".frag", *job.Description);
    result.FilesWritten += GenereazaUnitatea(*job.Description, job.ModuleName, job.RecordClass, job.BaseModule, output);
  };
  for (const auto& cls : ClaseleDeProba()) run(cls);
  if (proba) {
    result.Message = "Am generat codul de proba";
    return result;
  }
  for (const auto& cls : ClaseleRulariiComplete()) run(cls);
  result.Message = "Am terminat de generat codul";
  return result;
}

}  // namespace generator
