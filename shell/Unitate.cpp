#include "shell/Unitate.h"

#include "calculation/ImageColection.h"
#include "data/LunaCurenta.h"
#include "platform/Exceptions.h"
#include "printing/IdentitateUnitate.h"
#include "shell/Autosalvare.h"
#include "shell/DateUnitate.h"
#include "shell/BlocareUnitate.h"
#include "shell/Erori.h"
#include "shell/Pornire.h"
#include "shell/QuickConfig.h"

namespace shell {

AnsiString DenumireUnitate;
AnsiString AdresaUnitate;
AnsiString DirectorUnitate;
AnsiString IntocmitDe;
AnsiString SursaTitlu;
AnsiString PrefixFisierListare;
AnsiString TextRezerva1;
AnsiString TextRezerva2;
AnsiString TextulZece;
AnsiString TitluConducator;
AnsiString ContabilUnitate;
int IndexUnitateCurenta = 0;

namespace {

std::array<AnsiString*, TInfoUnitate::NumarCampuri> Texte() {
  return {&DenumireUnitate,     &AdresaUnitate, &DirectorUnitate, &IntocmitDe, &SursaTitlu,      &CaleDate,
          &PrefixFisierListare, &TextRezerva1,  &TextRezerva2,    &TextulZece, &TitluConducator, &ContabilUnitate};
}

printing::TIdentitateUnitate TexteleStartului() {
  printing::TIdentitateUnitate u;
  u.DenumireUnitate = DenumireUnitate;
  u.AdresaUnitate = AdresaUnitate;
  u.DirectorUnitate = DirectorUnitate;
  u.IntocmitDe = IntocmitDe;
  u.ContabilUnitate = ContabilUnitate;
  u.TitluConducator = TitluConducator;
  return u;
}

}  // namespace

std::unique_ptr<TInfoUnitate> TInfoUnitate::DinLinii(const std::vector<AnsiString>& L) {
  if (L.size() < 11)
    throw platform::EStringListError(
        QString::fromUtf8("Datele unităţii au %1 rânduri în loc de 11: completaţi din nou datele unităţii.")
            .arg(L.size()));
  auto u = std::make_unique<TInfoUnitate>();
  auto& t = *u;
  t[Denumire] = L[3];
  t[Adresa] = L[7];
  t[Director] = L[5];
  t[Intocmit] = L[4];
  t[Cale] = L[9];
  t[Prefix] = L[6];
  t[Rezerva1] = L[1];
  t[Rezerva2] = L[8];
  t[Zece] = L[10];
  t[Contabil] = L[0];
  t[TitluSef] = (!L[2].empty() && L[2][0] == '@') ? L[2].substr(1) : AnsiString("Director");
  t[Titlu].clear();
  return u;
}

TInfoUnitate& TListaInfoUnitate::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw platform::EListError(QString::fromUtf8("Unitatea cu numărul %1 nu se află în lista unităţilor (%2 unităţi).")
                                   .arg(Index + 1)
                                   .arg(Count()));
  return *items_[static_cast<size_t>(Index)];
}

TListaInfoUnitate& ListaUnitati() {
  static TListaInfoUnitate lista;
  return lista;
}

TInfoUnitate IdentitateaCurenta() {
  TInfoUnitate u;
  const auto t = Texte();
  for (size_t i = 0; i < t.size(); ++i) u.Texte[i] = *t[i];
  return u;
}

void SeteazaIdentitatea(const TInfoUnitate& Info) {
  const auto t = Texte();
  for (size_t i = 0; i < t.size(); ++i) *t[i] = Info.Texte[i];
}

void GolesteIdentitatea() {
  SeteazaIdentitatea(TInfoUnitate());
  IndexUnitateCurenta = 0;
  SchimbareInCurs = false;
  ListaUnitati().Clear();
}

AnsiString EtichetaUnitatii() {
  // The name as the documents print it: the one typed on the configuration
  // page, else the start-up's.
  printing::TIdentitateUnitate u = TexteleStartului();
  printing::PuneConfigurarea(u);
  AnsiString e = u.DenumireUnitate;
  calculation::TImageColection* stat = calculation::StatCurent();
  if (stat && stat->AreLunaCurenta()) {
    const auto* luna = stat->LunaCurenta();
    e += " (" + platform::ToAnsi(NumeLuna(luna->Luna())) + " " + std::to_string(luna->An()) + ")";
  }
  return e;
}

void InregistreazaIdentitatea() {
  calculation::InregistreazaPrefixFisierListare([] { return PrefixFisierListare; });
  // Read when a document is filled, so the start-up's choice and every later
  // switch reach the printed documents without being copied.
  printing::InregistreazaIdentitateUnitate(TexteleStartului);
}

bool SchimbaUnitatea(int k, const std::function<void()>& DupaSchimbare) {
  // A failed save ends the switch before anything changes.
  if (!Autosalveaza("!")) return false;
  const TInfoUnitate& tinta = ListaUnitati().Items(k);
  const AnsiString caleVeche = CaleDate;
  try {
    CaleDate = CaleInDiscuri(tinta[TInfoUnitate::Cale], QStringLiteral("lista unităţilor"));
  } catch (const std::exception& e) {
    CaleDate = caleVeche;
    ArataExceptia(e);
    return false;
  }
  calculation::TImageColection* vechi = calculation::StatCurent();
  if (vechi && vechi->CaleDate() == CaleDate) return false;

  const TInfoUnitate identitateVeche = [&] {
    TInfoUnitate u = IdentitateaCurenta();
    u[TInfoUnitate::Cale] = caleVeche;
    return u;
  }();
  SchimbareInCurs = true;
  const AnsiString caleNoua = CaleDate;
  bool blocataAcum = false;
  try {
    calculation::TImageColection* gasit = nullptr;
    for (int i = 1; i < calculation::NumarStateIncarcate(); ++i) {
      calculation::TImageColection* s = calculation::ImgCollectionArray(i);
      if (s && s->CaleDate() == CaleDate) gasit = s;
    }
    if (!gasit) {
      // Its lock first (another machine's watched once), then its files
      // under it; loaded, the institution stays this program's until it
      // ends. A refusal leaves the current institution and its lock as
      // they are; a load that fails releases the lock it took.
      const QString lipsa = BlocheazaDateleUnitatii(tinta[TInfoUnitate::Denumire], CaleDate, &blocataAcum);
      if (!lipsa.isEmpty()) throw platform::Exception(lipsa);
      gasit = &calculation::CreeazaStatDePlata(CaleDate);
      blocataAcum = false;  // loaded: kept
    }
    calculation::SetStatCurent(gasit);
    SeteazaIdentitatea(tinta);
  } catch (const std::exception& e) {
    // Left half-switched, every later save would refuse: go back whole.
    if (blocataAcum) ElibereazaUnitatea(caleNoua);
    SeteazaIdentitatea(identitateVeche);
    calculation::SetStatCurent(vechi);
    SchimbareInCurs = false;
    ArataExceptia(e);
    return false;
  }
  try {
    // Every window that shows the institution shows the new one.
    printing::AnuntaIdentitateaSchimbata();
    if (DupaSchimbare) DupaSchimbare();
  } catch (const std::exception& e) {
    // The statement and identity are switched already; only the host's
    // refresh failed.
    IndexUnitateCurenta = k;
    SchimbareInCurs = false;
    ArataExceptia(e);
    return true;
  }
  IndexUnitateCurenta = k;
  SchimbareInCurs = false;
  return true;
}

}  // namespace shell
