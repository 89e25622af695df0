// Shared pieces of the printing tests: a printer system whose device
// contexts record what is drawn, and registry helpers.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/UVistaKey.h"
#include "platform/Registry.h"
#include "printing/DeviceContext.h"

namespace printingtest {

using namespace printing;

// One default printer; every device context records into one journal.
struct ImprimantaDeTest {
  std::shared_ptr<TJurnalDesen> jurnal = std::make_shared<TJurnalDesen>();
  std::vector<TDevMode> cereri;                      // every context asked for, in order
  std::function<bool(const TDevMode&)> refuza;       // the driver refuses these
  std::function<TDeviceCaps(const TDevMode&)> caps;  // default: as the PDF contexts report
  std::vector<TPrinterEntry> implicite, locale;
  QString dialog;
  // The system found at construction, put back by the destructor; two of these objects must
  // therefore be destroyed in the reverse order of their creation.
  TSistemTiparire inainte;

  // The installed functions capture this and read the members when called, so a test may change
  // implicite, dialog, refuza or caps after construction, but the object must not be copied or
  // moved while it is installed.
  ImprimantaDeTest() {
    TPrinterEntry e;
    e.PrinterName = QStringLiteral("Test");
    e.AtributImplicit = true;
    implicite = {e};
    TSistemTiparire s;
    s.ImprimanteImplicite = [this] { return implicite; };
    s.ImprimanteLocale = [this] { return locale; };
    s.ImprimantaDialogului = [this] { return dialog; };
    s.CreeazaDC = [this](const TPrinterEntry&, const TDevMode& dm, bool) -> std::unique_ptr<TDeviceContext> {
      // Noted before the refusal check, so cereri holds refused requests too.
      cereri.push_back(dm);
      // An empty refuza refuses nothing; calling it unchecked would throw std::bad_function_call.
      if (refuza && refuza(dm)) return nullptr;
      return std::make_unique<TRecordingDC>(caps ? caps(dm) : CapabilitatiDinDevMode(dm), jurnal);
    };
    inainte = InstaleazaSistemTiparire(s);
  }
  ~ImprimantaDeTest() { InstaleazaSistemTiparire(inainte); }

  // Copies the calls of one kind and keeps their order.
  std::vector<TApelDesenat> Apeluri(TApelDesenat::Tip fel) const {
    std::vector<TApelDesenat> v;
    for (const auto& a : *jurnal)
      if (a.Fel == fel) v.push_back(a);
    return v;
  }
};

inline void ScrieGeneral(const QString& nume, const QString& valoare) {
  platform::TRegistry r(foundation::CheiaRadacina());
  r.OpenKey(QStringLiteral("\\Software\\Morvane\\Quendel\\General"), true);
  r.WriteString(nume, valoare);
}

inline QString CitesteGeneral(const QString& nume) {
  platform::TRegistry r(foundation::CheiaRadacina());
  r.OpenKey(QStringLiteral("\\Software\\Morvane\\Quendel\\General"), true);
  // The marker tells a value that is not there from one stored as an empty string.
  return r.ValueExists(nume) ? r.ReadString(nume) : QStringLiteral("<lipsa>");
}

// Same as ScrieGeneral but one key higher, so the two pairs of helpers do not see each other's
// values.
inline void ScrieQuendel(const QString& nume, const QString& valoare) {
  platform::TRegistry r(foundation::CheiaRadacina());
  r.OpenKey(QStringLiteral("\\Software\\Morvane\\Quendel"), true);
  r.WriteString(nume, valoare);
}

inline QString CitesteQuendel(const QString& nume) {
  platform::TRegistry r(foundation::CheiaRadacina());
  r.OpenKey(QStringLiteral("\\Software\\Morvane\\Quendel"), true);
  return r.ValueExists(nume) ? r.ReadString(nume) : QStringLiteral("<lipsa>");
}

}  // namespace printingtest
