/*
 * Decides where an edited or new deduction goes in the configured list, and carries out the
 * replacing and renaming without showing a window. The editor looks for a namesake with
 * HomonimRetinere and gets the case from PlasareRetinere. On a rename it calls
 * RedenumesteRetinerea while the old name can still be read, then PuneInLocul.
 */
#include "employees/RetineriReguli.h"

#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/ListeLunare.h"
#include "data/Sporuri.h"

namespace employees {

const char* const kNumeDuplicat = "Numele specificat exista deja in baza de date";

QString TextProcentRetinere(int64_t valoare) {
  // Padded on the left to the five characters of the editor's mask: "5,00" becomes "05,00".
  return platform::FromAnsi(calculation::ValoareInText(2, valoare)).rightJustified(5, QLatin1Char('0'));
}

int64_t ProcentRetinereDinText(const QString& text) {
  return calculation::TextInValoare(platform::ToAnsi(text.trimmed()), 2);
}

data::TRetinere* HomonimRetinere(const data::TListaRetineriDB& lista, const platform::AnsiString& nume) {
  data::TRetinere* r = nullptr;
  for (int i = 0; i < lista.Count(); ++i)
    if (lista.GetRetinere(i)->Inregistrare()->GetNumeleRetinerii1() == nume) r = lista.GetRetinere(i);
  return r;
}

TPlasareRetinere PlasareRetinere(const data::TRetinere* editata, const data::TRetinere* homonim) {
  // A changed name that no deduction has (homonim null) also gives IntreabaDuplicat, since null
  // differs from editata.
  if (editata) return homonim == editata ? TPlasareRetinere::Inlocuieste : TPlasareRetinere::IntreabaDuplicat;
  return homonim ? TPlasareRetinere::IntreabaInlocuire : TPlasareRetinere::Adauga;
}

bool RaspunsPermis(const data::TRetinere* editata, const data::TRetinere* homonim, int raspuns) {
  // Another deduction has the name: renaming or adding would make a second.
  if (homonim && homonim != editata) return false;
  (void)raspuns;
  return true;
}

void RedenumesteRetinerea(data::TListaAngajati& angajati, data::TListaRetineri* luna, const platform::AnsiString& vechi,
                          const platform::AnsiString& nou) {
  if (vechi == nou) return;
  for (int i = 0; i < angajati.NumarAngajati(); ++i)
    for (platform::AnsiString& n : angajati.GetAngajat(i)->ListaRetineri)
      if (n == vechi) n = nou;
  if (!luna) return;
  // The month's lists are matched by their CheieNume key, the employees' entries above by the
  // exact name.
  const std::string cheie = data::CheieNume(vechi);
  for (int i = 0; i < luna->NumarListe(); ++i)
    if (data::CheieNume(luna->NumeLista(i)) == cheie) luna->Lista(i)->NumeLista = nou;
}

void PuneInLocul(data::TListaRetineriDB& lista, const data::TRetinere* vechi, std::unique_ptr<data::TRetinere> nou) {
  for (int i = 0; i < lista.Count(); ++i)
    if (lista.GetRetinere(i) == vechi) {
      lista.SetRetinere(i, std::move(nou));
      return;
    }
  // Reached when vechi is not in the list: the new deduction is added instead of being lost.
  lista.Add(std::move(nou));
}

}  // namespace employees
