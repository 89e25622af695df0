/*
 * Turns the text of description and fragment files into the data the generator works on.
 * ReadDescriptionFile splits each line into words, lets the first word choose the action, and
 * builds a TModuleJob whose fields pass through MakeHelper and AdaugaCamp. ReadFragmentFile then
 * adds code lines to such a description through Fragment. File order is kept for fields and
 * fragment lines alike.
 */
#include "data/generator/RecordDescription.h"

#include <fstream>
#include <sstream>

#include "data/generator/TypeHelpers.h"
#include "platform/Exceptions.h"

namespace generator {

// The returned reference points into Campuri, so it holds only until the next field is appended.
TCampDeDateMetadata& TGenericKytData::AdaugaCamp(const std::string& nume, int prima, int ultima,
                                                 std::shared_ptr<TGenericTypeHelper> helper) {
  const std::string lc = LowerAscii(nume);
  // The clash works both ways and without case: "Stare" looks for "fstare", while "fStare" looks
  // for "stare".
  const std::string clash = !lc.empty() && lc[0] == 'f' ? lc.substr(1) : "f" + lc;
  for (const auto& c : Campuri)
    if (LowerAscii(c.Nume) == clash)
      throw platform::Exception("Deja exista campul \"" + c.Nume + "\" si se incearca adaugarea campului \"" + nume +
                                "\"");
  Campuri.push_back(TCampDeDateMetadata{nume, prima, ultima, std::move(helper), false});
  return Campuri.back();
}

int TGenericKytData::VersiuneaMaxima() const {
  // A description without fields gives 0; fields read from a file carry versions 1 and -1 and give
  // 1.
  int v = 0;
  for (const auto& c : Campuri) v = std::max({v, c.PrimaVersiune, c.UltimaVersiune});
  return v;
}

Lines& TGenericKytData::Fragment(int inInterfata, const std::string& sectiune, int de, int pana) {
  for (auto& f : Fragmente)
    if (f.InInterfata == inInterfata && f.Sectiune == sectiune && f.DeLaVersiunea == de && f.PanaLaVersiunea == pana)
      return f.Linii;
  // Growing Fragmente can move the existing fragments, so a reference from an earlier call must
  // not be used after this one.
  Fragmente.push_back(TFragmentDeCod{inInterfata, sectiune, de, pana, {}});
  return Fragmente.back().Linii;
}

static std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

TModuleJob ReadDescriptionFile(const std::string& path, const THelperContext& context) {
  std::ifstream in(path);
  if (!in) throw platform::EFOpenError("Cannot open file \"" + path + "\"");
  TModuleJob job;
  job.Description = std::make_unique<TGenericKytData>();
  auto& d = *job.Description;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    const auto w = Words(line);
    if (w.empty() || w[0][0] == '#') continue;
    auto need = [&](size_t n) {
      if (w.size() < n) throw platform::Exception(path + ":" + std::to_string(lineNo) + ": linie incompleta");
    };
    if (w[0] == "class") {
      need(2);
      job.RecordClass = w[1];
    } else if (w[0] == "meta") {
      need(2);
      d.NumeClasa = w[1];
    } else if (w[0] == "module") {
      need(2);
      job.ModuleName = w[1];
    } else if (w[0] == "basemodule") {
      need(2);
      job.BaseModule = w[1];
    } else if (w[0] == "sdp") {
      d.SDP_Ver = true;
    } else if (w[0] == "field") {
      need(3);
      // For "field Venituri set TSurseDeVenituri" the kind is w[2], the type is w[3], and an
      // optional mark is looked for at index 4. For "field Nume String" the kind doubles as the
      // type and the mark sits at index 3.
      std::string typeName = w[2];
      size_t next = 3;
      if (w[2] == "enum" || w[2] == "set" || w[2] == "list" || w[2] == "placeholder") {
        need(4);
        typeName = w[3];
        next = 4;
      }
      auto helper = MakeHelper(w[2], typeName, context);
      auto& camp = d.AdaugaCamp(w[1], 1, -1, std::move(helper));
      if (w.size() > next && w[next] == "nostream") camp.NuGenerezStreamReadWrite = true;
    } else {
      throw platform::Exception(path + ":" + std::to_string(lineNo) + ": nu inteleg \"" + w[0] + "\"");
    }
  }
  return job;
}

void ReadFragmentFile(const std::string& path, TGenericKytData& description) {
  std::ifstream in(path);
  if (!in) return;  // most descriptions carry no fragments
  // Null until the first @fragment line, so text ahead of it is dropped. Each @fragment line sets
  // the pointer anew, which keeps it valid when the call adds a fragment.
  Lines* current = nullptr;
  for (std::string line; std::getline(in, line);) {
    const auto w = Words(line);
    if (!w.empty() && w[0] == "@fragment" && w.size() == 5) {
      current = &description.Fragment(std::stoi(w[1]), w[2], std::stoi(w[3]), std::stoi(w[4]));
    } else if (!w.empty() && w[0] == "@implementationmodule" && w.size() == 2) {
      description.UnitatiImplementare.push_back(w[1]);
    } else if (current) {
      // The raw line is stored, not its words, so indentation and blank lines survive.
      current->push_back(line);
    }
  }
}

}  // namespace generator
