// A record-type description as the generator reads it: the class name, the
// ordered fields and the marks, from a description file transcribed from the
// field tables, plus the hand-written fragments of the one class that has any.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/generator/TemplateHelper.h"

namespace generator {

class TGenericTypeHelper;

struct TCampDeDateMetadata {
  std::string Nume;
  int PrimaVersiune = 1;
  int UltimaVersiune = -1;
  std::shared_ptr<TGenericTypeHelper> Helper;
  bool NuGenerezStreamReadWrite = false;
};

// Kind 0: lines of the interface of each version in [DeLaVersiunea,
// PanaLaVersiunea]; kind 1: lines of the module text.
struct TFragmentDeCod {
  int InInterfata = 1;
  std::string Sectiune;
  int DeLaVersiunea = -1;
  int PanaLaVersiunea = -1;
  Lines Linii;
};

class TGenericKytData {
 public:
  std::string NumeClasa;  // the description class's name
  std::vector<TCampDeDateMetadata> Campuri;
  bool SDP_Ver = false;
  std::string ClasaParinte = "TImpObiectGeneric";
  std::string ClasaParinteSDP = "TImpObiectGenericSDP";
  std::string ClasaParinteLista = "TListaImpObiectGeneric";
  std::string ClasaParinteSDPLista = "TListaImpObiectGenericSDP";
  std::vector<TFragmentDeCod> Fragmente;
  std::vector<std::string> UnitatiImplementare;

  // Appends a field; refuses a name that clashes with the storage name of an
  // existing one (Factor against Stare's fStare and the like).
  TCampDeDateMetadata& AdaugaCamp(const std::string& nume, int prima, int ultima,
                                  std::shared_ptr<TGenericTypeHelper> helper);
  int VersiuneaMaxima() const;
  // The lines of the fragment with exactly these values, created when missing.
  Lines& Fragment(int inInterfata, const std::string& sectiune, int de, int pana);
};

// One entry of the generator's run: a description and where its module goes.
struct TModuleJob {
  std::string RecordClass;
  std::string ModuleName;
  std::string BaseModule;
  std::unique_ptr<TGenericKytData> Description;
};

// Reads a description file ("class", "meta", "module", "basemodule", "sdp",
// "field" lines); the type helpers are made by the factories of TypeHelpers.h.
struct THelperContext;
TModuleJob ReadDescriptionFile(const std::string& path, const THelperContext& context);

// Reads a fragment file: "@fragment <kind> <section> <from> <to>" starts a
// fragment, "@implementationmodule <name>" names a module the code needs,
// every other line belongs to the current fragment.
void ReadFragmentFile(const std::string& path, TGenericKytData& description);

}  // namespace generator
