#include "shell/Centralizator.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <vector>

#include "calculation/ImageColection.h"
#include "data/DateStat.h"
#include "data/ListeText.h"
#include "data/LunaCurenta.h"
#include "data/StatementServices.h"
#include "foundation/WinUtil.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Gzip.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "platform/SystemFacts.h"
#include "shell/DateUnitate.h"
#include "shell/DenumireAfisata.h"
#include "shell/ExportLunar.h"
#include "shell/InformatiiScoala.h"
#include "shell/LotExport.h"
#include "shell/QuickConfig.h"

namespace shell {

namespace {

QString Q(const AnsiString& s) { return platform::FromAnsi(s); }

AnsiString Minuscule(AnsiString s) { return platform::ToAnsi(Q(s).toLower()); }

// A part of a monthly copy's name; a failure names the copy.
int IntregStrict(const AnsiString& text, const AnsiString& copie) {
  size_t i = 0;
  bool negativ = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativ = text[i++] == '-';
  long long v = 0;
  bool cifre = i < text.size();
  for (; i < text.size() && cifre; ++i) {
    if (text[i] < '0' || text[i] > '9' || v > 1000000000LL)
      cifre = false;
    else
      v = v * 10 + (text[i] - '0');
  }
  if (!cifre)
    throw platform::EConvertError(
        QStringLiteral("Numele copiei lunare „%1” nu are forma <lună>-<an>-<literă>.Z: „%2” nu "
                       "este un număr.")
            .arg(Q(copie), Q(text)));
  return int(negativ ? -v : v);
}

}  // namespace

bool EsteNT5SauMaiNou() {
  // Read from the system facts at every call: they do not change in a run.
  return platform::GetWindowsVersion().Major > 4;
}

AnsiString RepozitioneazaDirector(const AnsiString& Cale) {
  if (Cale.empty())
    throw platform::Exception("Nu pot re-pozitiona directorul intrucat nu am primit un nume de director!");
  AnsiString c = Cale;
  if (c.size() >= 3 && Minuscule(c.substr(0, 3)) == "c:\\") c.erase(0, 1);
  if (c.empty() || c[0] != ':') c.insert(0, ":");
  const AnsiString L = Minuscule(c);
  const auto k = std::count(c.begin(), c.end(), '\\');
  const bool temporar = L.rfind(":\\temp\\", 0) == 0 || (L.rfind(":\\", 0) == 0 && k == 1);
  const bool program = L.rfind(":\\program files\\morvane soft\\", 0) == 0;
  if (!temporar && !program)
    throw platform::Exception(
        QStringLiteral("Nu cunosc radacina directorului \"%1\" - nu pot re-pozitiona!").arg(Q(c)));
  AnsiString r;
  if (EsteNT5SauMaiNou()) {
    if (temporar)
      r = foundation::CorecteazaCale(foundation::DirectorTemporar() + "\\Morvane SOFT\\" + c.substr(1));
    else
      r = foundation::CorecteazaCale(foundation::DirectorDateAplicatii() + "\\Morvane SOFT\\ProgFiles\\" + c.substr(1));
  } else {
    r = "C" + c;
  }
  const size_t bara = r.rfind('\\');
  if (bara != AnsiString::npos) {
    AnsiString folder = r.substr(bara + 1).find('.') != AnsiString::npos ? r.substr(0, bara + 1) : r;
    folder = foundation::CorecteazaCale(folder + "\\");
    platform::ForceDirectories(Q(folder));
  }
  return r;
}

TCopieLunara InterpreteazaNumeCopieLunara(const AnsiString& FileName) {
  const AnsiString nume = platform::ToAnsi(platform::ExtractFileName(Q(FileName)));
  AnsiString luna, an;
  char litera = '\0';
  int liniute = 0;
  for (char c : nume) {
    if (liniute == 2) {
      litera = c;
      break;
    }
    if (c == '-') {
      ++liniute;
      continue;
    }
    (liniute == 0 ? luna : an) += c;
  }
  TCopieLunara r;
  r.Luna = IntregStrict(luna, nume);
  r.An = IntregStrict(an, nume) + 1999;
  const char l = char(std::toupper(static_cast<unsigned char>(litera)));
  r.FisierDate = l == 'A' ? "salar.bin" : l == 'B' ? "lista angajati.bin" : "luna curenta.bin";
  return r;
}

namespace {

void Pregateste(TLotExport& lot, const std::optional<TUnitateRefuzata>& Refuzata) {
  int an, luna, zi;
  platform::DecodeDate(platform::Date(), an, luna, zi);
  const int Y = an;

  lot.StergeDinArbore(QStringLiteral("C:\\Program Files\\Morvane SOFT\\Orbanel\\import"),
                      {QStringLiteral("txt"), QStringLiteral("export")});
  // Below C:\Quendel only the exports of the institutions this mode writes
  // again go (each as its turn comes): other institutions' months (a school
  // opened through its description file) stay, the medical-leave
  // calculator reads past income from them.
  std::vector<QString> exporturiSterse;
  // Their digest files go with them; those of the exports made again from
  // their copies are planned again, unchanged.
  auto stergeExporturile = [&exporturiSterse, &lot](const AnsiString& folder) {
    const QString exporturi = Q(folder) + QStringLiteral("Export");
    if (!exporturi.startsWith(QStringLiteral("C:\\Quendel\\"), Qt::CaseInsensitive)) return;
    const QString nativ = QFileInfo(platform::NativePath(exporturi)).absoluteFilePath();
    if (std::find(exporturiSterse.begin(), exporturiSterse.end(), nativ) != exporturiSterse.end()) return;
    exporturiSterse.push_back(nativ);
    lot.StergeDinArbore(exporturi, {QStringLiteral("export")}, {CaleaAmprentei(QStringLiteral(".export"))});
  };

  int n = 0;
  data::TListaTexte index;
  std::vector<AnsiString> vazute;  // names in lower case, kept sorted

  auto fereastra = std::make_unique<TQuickConfig>();
  if (!platform::IsHeadless()) fereastra->show();
  fereastra->repaint();
  // The current statement; when the start could not load its institution,
  // the first files that load here make it.
  calculation::TImageColection* stat = calculation::StatCurent();
  auto incarca = [&](const AnsiString& folder) {
    if (stat) {
      stat->IncarcaFisierele(folder);
      return;
    }
    calculation::TImageColection& nou = calculation::CreeazaStatDePlata(folder);
    calculation::SetStatCurent(&nou);
    stat = &nou;
  };
  // A monthly copy's bytes, read as the files of "C:\Temp\". Without a
  // statement yet, the first copy makes it from those files on the disk.
  auto incarcaCopia = [&](const data::TDateStatDePlata::TOctetiFisiere& octeti) {
    const AnsiString temp = "C:\\Temp\\";
    if (stat) {
      stat->IncarcaFisierele(temp, &octeti);
      return;
    }
    for (const auto& [nume, bytes] :
         {std::pair{"salar.bin", &octeti.Salar}, std::pair{"lista angajati.bin", &octeti.Angajati},
          std::pair{"luna curenta.bin", &octeti.Luna}}) {
      platform::AtomicFileWriter scrie(Q(temp + nume));
      scrie.SetSyncToDisk(false);  // scratch, read back at once
      scrie.Write(bytes->constData(), bytes->size());
      scrie.Commit();
    }
    incarca(temp);
  };
  // One folder however it is spelled.
  auto acelasiFolder = [](const AnsiString& a, const AnsiString& b) {
    return QFileInfo(platform::NativePath(Q(a))).absoluteFilePath() ==
           QFileInfo(platform::NativePath(Q(b))).absoluteFilePath();
  };
  // A save of another program stands beside the files (or ran while they
  // were read): the institution is left out of the export, never exported
  // as a mixture of new and old files.
  auto lasaAfara = [&](const TInformatiiScoala& scoala, size_t inceputUnitate, const QString& motiv) {
    index.resize(inceputUnitate);
    platform::ShowMessage(
        QStringLiteral("Unitatea \"%1\" nu a fost inclusă în export.\r\n%2").arg(Q(scoala.Denumire()), motiv));
  };

  const std::vector<TInformatiiScoala> scoli = ScoliDinValoare(CitesteValoareaCODE().value_or(AnsiString()), 5);

  // One content for the numbered file and the month's own export: the kept
  // one, or built from the current statement. Returns the month's export
  // path and the content.
  auto scrieNumerotat = [&](const AnsiString& folder, std::optional<QByteArray> corp, int an, int luna) {
    ++n;
    const AnsiString cale = RepozitioneazaDirector(kDirectorImport + std::to_string(n) + "_zev.export");
    if (!corp) {
      corp = ConstruiesteExportul();
      const data::TLunaCurentaDB& l = calculation::DateLunaCurenta();
      an = l.FAn;
      luna = l.FLuna;
    }
    const QString lunar = ScrieExportulSiLuna(*corp, cale, folder, an, luna, &lot);
    index.push_back(">" + cale);
    return std::pair{lunar, *corp};
  };

  for (const TInformatiiScoala& scoala : scoli) {
    const size_t inceputUnitate = index.size();
    const AnsiString mic = Minuscule(scoala.Denumire());
    const auto [inceput, sfirsit] = std::equal_range(vazute.begin(), vazute.end(), mic);
    const auto deja = sfirsit - inceput;
    index.push_back(deja ? scoala.Denumire() + " " + std::to_string(deja) : scoala.Denumire());
    vazute.insert(sfirsit, mic);
    const AnsiString folder = scoala.CaleDate();
    index.push_back(folder);
    // Refused once by the start: not looked at again (a second look could
    // wait as long again on another machine's lock).
    if (Refuzata && acelasiFolder(Refuzata->Folder, folder)) {
      lasaAfara(scoala, inceputUnitate, Refuzata->Motiv);
      continue;
    }
    // A link or a special file planted in its data folder leaves the
    // institution out, named once, before anything of it is read.
    if (const QString strain = ObiectStrainInDate(Q(folder)); !strain.isEmpty()) {
      lasaAfara(scoala, inceputUnitate, strain);
      continue;
    }
    fereastra->GolesteLuna();
    fereastra->SetUnitatea(DenumireAfisata(scoala.Denumire(), folder));
    stergeExporturile(folder);

    for (const AnsiString& copie : foundation::GasesteFisiere(folder + "jmpdb", {"z"})) {
      try {
        const TCopieLunara c = InterpreteazaNumeCopieLunara(copie);
        if (c.An < Y - 1 || c.An > Y + 1 || c.FisierDate != "salar.bin") continue;
        // A month outside 1 to 12 has no name to show: reported and skipped.
        if (NumeLuna(c.Luna).isEmpty())
          throw platform::EConvertError(
              QStringLiteral("Copia lunară „%1” are luna %2, care nu este între 1 şi 12.").arg(Q(copie)).arg(c.Luna));
        data::CaleDate = folder;
        fereastra->SetLuna(c.Luna, c.An);
        const AnsiString prefix = folder + "jmpdb\\" + std::to_string(c.Luna) + "-" + std::to_string(c.An - 1999);
        // A copy whose export is kept beside it, made from the same bytes by
        // this program, is not loaded again: the export is reused. The one
        // thing a copy's export takes from the statement it is loaded into
        // is whether the month's column list is still to be repaired (once
        // per statement, by the first rebuild; a load leaves that as it is):
        // that is part of the digest, and a reuse uses the repair up as the
        // export would have. Without a statement yet, the copy is loaded (it
        // makes the statement).
        const QByteArray copia = AmprentaCopiei({Q(prefix + "-A.Z"), Q(prefix + "-B.Z"), Q(prefix + "-C.Z")});
        auto amprenta = [&copia, &stat]() -> QByteArray {
          if (copia.isEmpty() || !stat) return QByteArray();
          return copia + (stat->Coloane.ReparaListaColoane ? " lista de reparat" : " lista reparata");
        };
        const QString pastratLa = Q(folder) + QStringLiteral("Export\\%1\\%2\\zev.export").arg(c.An).arg(c.Luna);
        bool poateScrie = true, cercetat = false;
        if (const QByteArray a = amprenta(); !a.isEmpty()) {
          cercetat = true;
          if (std::optional<QByteArray> pastrat = CorpulPastrat(lot, pastratLa, a, &poateScrie)) {
            stat->Coloane.ReparaListaColoane = false;
            const auto [lunar, corp] = scrieNumerotat(folder, std::move(pastrat), c.An, c.Luna);
            ScrieAmprenta(lot, lunar, a, corp);
            continue;
          }
        }
        // Decompressed into memory and read from there, named as the scratch
        // files "C:\Temp\<file>" in every message.
        data::TDateStatDePlata::TOctetiFisiere octeti;
        octeti.Salar = platform::DecompressGzip(Q(prefix + "-A.Z"));
        octeti.Angajati = platform::DecompressGzip(Q(prefix + "-B.Z"));
        octeti.Luna = platform::DecompressGzip(Q(prefix + "-C.Z"));
        incarcaCopia(octeti);
        data::TLunaCurentaDB& lunaStat = stat->DateLunaCurenta();
        for (int grupa : {1425, 1300, 1483}) {
          if (!(lunaStat.GrupaActiva(grupa) && lunaStat.GrupaVizibila(grupa))) lunaStat.AfiseazaGrupa(grupa);
          if (!(lunaStat.GrupaActiva(grupa) && lunaStat.GrupaVizibila(grupa)))
            throw platform::Exception(QStringLiteral("Nu am reusit sa fac vizibila coloana #%1").arg(grupa));
        }
        const QByteArray a = amprenta();
        // What stands in the digest file's place is looked at (and a link
        // named) once.
        if (!a.isEmpty() && !cercetat) CorpulPastrat(lot, pastratLa, a, &poateScrie);
        const auto [lunar, corp] = scrieNumerotat(folder, std::nullopt, 0, 0);
        // The digest file stands beside the export the copy's month names.
        if (!a.isEmpty() && lunar == pastratLa && poateScrie) ScrieAmprenta(lot, lunar, a, corp);
      } catch (const platform::Exception& e) {
        platform::ShowMessage(
            QStringLiteral("Am intampinat probleme la preluarea unui stat de plata anterior. Ignor eroarea: ") +
            QString::fromLatin1(e.ClassName()) + QStringLiteral(" / ") + e.Message());
      }
    }
    try {
      incarca(folder);
    } catch (const data::ESalvareInCurs& e) {
      lasaAfara(scoala, inceputUnitate, e.Message());
      continue;
    }
    // One institution whose export cannot be written (its Export folder a
    // link, a full disk) is left out and named; the others are exported and
    // the index written all the same.
    try {
      scrieNumerotat(folder, std::nullopt, 0, 0);
      // The tax sheets name the institution as its own windows do.
      ScrieDenumireaPentruFiseFiscale(folder);
    } catch (const platform::Exception& e) {
      lasaAfara(scoala, inceputUnitate, e.Message());
      continue;
    }
  }

  // The index first: the consolidation program must not find a stale one
  // while the closing message waits.
  const AnsiString caleIndex = RepozitioneazaDirector(AnsiString(kDirectorImport) + "import_zev.txt");
  lot.Scrie(Q(caleIndex), QByteArray::fromStdString(data::ScrieFormaText(index)));
  lot.Aplica();
  platform::ShowMessage(QStringLiteral("Quick Config si-a terminat treaba..."));
  fereastra.reset();
}

}  // namespace

void PregatesteCentralizator(const std::optional<TUnitateRefuzata>& Refuzata) {
  platform::ForceDirectories(QStringLiteral("C:\\Temp"));
  platform::ForceDirectories(QStringLiteral("C:\\Program Files\\Morvane SOFT\\Orbanel\\import"));
  // Every file of the run is planned in the batch and written at its end,
  // only where it changed, with one flush; a run cut short by an error
  // still writes what it planned up to there, as direct writes would have.
  TLotExport lot;
  try {
    Pregateste(lot, Refuzata);
  } catch (...) {
    lot.Aplica();
    throw;
  }
}

}  // namespace shell
