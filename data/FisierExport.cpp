/*
 * Loads an export file into memory in one forward pass and offers two linear look-ups over the
 * result. The constructor opens the file and runs the whole parse, so an object that exists is
 * completely filled. Fields are known by their place alone: the reads must stay in file order, and
 * the version near the start decides which of the later fields are present.
 */
#include "data/FisierExport.h"

#include <new>

#include "data/ValueStream.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace data {

namespace {
[[noreturn]] void Gresit() { throw platform::EReadError(QString::fromLatin1(kInvalidPropertyValue)); }
}  // namespace

TFisierExport::TFisierExport(const QString& FileName) {
  try {
    // Raised inside the try, so a file that cannot be opened gets the same message as a damaged
    // one.
    if (!platform::OpenForReading(file_, platform::NativePath(FileName))) Gresit();
    Citeste();
  } catch (const platform::Exception&) {
    throw platform::Exception(QStringLiteral("Eroare la preluarea fisierului ") + FileName);
  } catch (const std::bad_alloc&) {
    // A count can pass its check and still ask for too much memory; reserve and resize then throw
    // standard exceptions, which the handler above does not catch.
    throw platform::Exception(QStringLiteral("Eroare la preluarea fisierului ") + FileName);
  } catch (const std::length_error&) {
    throw platform::Exception(QStringLiteral("Eroare la preluarea fisierului ") + FileName);
  }
}

TFisierExport::~TFisierExport() = default;

void TFisierExport::Citeste() {
  TReader r(file_, 128);
  if (r.ReadInteger() != kExportMagic1) Gresit();
  if (r.ReadString() != kExportMagicText) Gresit();
  if (r.ReadInteger() != kExportMagic2) Gresit();
  Contor = r.ReadInteger();
  Versiune = r.ReadInteger();
  // A newer layout may hold fields unknown here, and one unread field would shift all that follow.
  if (Versiune > kExportVersiune) Gresit();
  An = r.ReadInteger();
  Luna = r.ReadInteger();
  CompensareaDupaBrut = r.ReadBoolean();

  // Every count from the file is checked against the bytes left before
  // anything is allocated for it: a text and an integer take two bytes each
  // at least.
  const int32_t nIndex = r.ReadInteger();
  r.CheckCount(nIndex, 4);
  IndexColoane.reserve(size_t(nIndex));
  for (int32_t i = 0; i < nIndex; ++i) {
    AnsiString nume = r.ReadString();
    const int32_t grupa = r.ReadInteger();
    IndexColoane.emplace_back(std::move(nume), grupa);
  }

  const int32_t nColoane = r.ReadInteger();
  // Ten bytes are three integers and two texts at two bytes each.
  r.CheckCount(nColoane, 10);
  coloane_.reserve(size_t(nColoane));
  for (int32_t i = 0; i < nColoane; ++i) {
    auto c = std::make_unique<TInregistrareLC>();
    c->SpecialId = r.ReadInteger();
    c->Grupa = r.ReadInteger();
    c->IdSpor = r.ReadInteger();
    c->NumeColoana = r.ReadString();
    c->NumeVariabila = r.ReadString();
    coloane_.push_back(std::move(c));
  }

  // With 3 columns the check below counts 2 * (3 + 2) + 20 + 16 = 46 bytes a record. The sum is
  // made in 64 bits so that a large column count cannot overflow it.
  const int32_t nAngajati = r.ReadInteger();
  // A record holds at least its three texts, its values, 20 flags and texts
  // and the two position blocks.
  r.CheckCount(nAngajati, 2 * (int64_t(nColoane) + 2) + 20 + 16);
  angajati_.reserve(size_t(nAngajati));
  for (int32_t i = 0; i < nAngajati; ++i) {
    auto a = std::make_unique<TInregistrareAngajat>();
    a->Nume = r.ReadString();
    a->CNP = r.ReadString();
    if (Versiune >= 4) a->Strada = r.ReadString();
    // Checked again for each record, since fewer bytes are left each time the values are sized.
    r.CheckCount(nColoane, 2);
    a->Valori.resize(size_t(nColoane));
    for (int32_t j = 0; j < nColoane; ++j) a->Valori[size_t(j)] = r.ReadInt64();
    a->Fara1procent = r.ReadBoolean();
    a->Fara5procente = r.ReadBoolean();
    a->Fara7procente = r.ReadBoolean();
    a->ImpozitatAici = r.ReadBoolean();
    a->ImpozitezPlataCuOra = r.ReadBoolean();
    a->IncadrareVenit = r.ReadInteger();
    a->Asigurat = r.ReadBoolean();
    a->AS1 = r.ReadBoolean();
    a->AS2 = r.ReadBoolean();
    a->AS3 = r.ReadBoolean();
    a->NuPrimesteCoeficientCompensare = r.ReadBoolean();
    a->CalculezContributiaCASAltfel = r.ReadBoolean();
    a->ConcediuCopilMicCompensat = r.ReadBoolean();
    a->ContPersonalCuNumarCont = r.ReadBoolean();
    a->ORetinereCuNumarCont = r.ReadBoolean();
    a->Banca1 = r.ReadString();
    a->Banca2 = r.ReadString();
    a->Nr1 = r.ReadString();
    a->Nr2 = r.ReadString();
    a->Retinere1 = r.ReadString();
    a->Cod1 = r.ReadString();
    a->Cod2 = r.ReadString();
    a->ConcediuMaternitate = r.ReadBoolean();
    // Version 0 lacks this number and gets 3, the default of the struct.
    a->ApareInDeclaratieSanatate = Versiune >= 1 ? r.ReadInteger() : 3;
    a->NuRetinSomajAngajator = Versiune >= 3 ? (r.ReadBoolean() ? 'Y' : 'N') : '0';
    if (Versiune >= 2) {
      const int32_t nPersoane = r.ReadInteger();
      // Three texts and three integers, two bytes each at least.
      r.CheckCount(nPersoane, 12);
      for (int32_t p = 0; p < nPersoane; ++p) {
        auto& d = a->PersoaneIntretinute.Adauga();
        d.Nume = r.ReadString();
        d.Prenume = r.ReadString();
        d.CNP = r.ReadString();
        d.GradRudenie = r.ReadInteger();
        d.StareSanatate = r.ReadInteger();
        d.Factor = r.ReadInteger();
      }
    }
    a->TipFunctieBaza = r.ReadString();
    a->ValoareFunctieBaza1 = r.ReadInteger();
    a->ValoareFunctieBaza2 = r.ReadInteger();
    a->NumeFunctieBaza = r.ReadString();
    a->TipFunctieSecundara = r.ReadString();
    a->ValoareFunctieSecundara1 = r.ReadInteger();
    a->ValoareFunctieSecundara2 = r.ReadInteger();
    a->NumeFunctieSecundara = r.ReadString();
    angajati_.push_back(std::move(a));
  }
}

// Compares the text exactly; when a CNP occurs twice, the first record is found.
int TFisierExport::IndexAngajatDupaCNP(const AnsiString& CNP) const {
  for (size_t i = 0; i < angajati_.size(); ++i)
    if (angajati_[i]->CNP == CNP) return int(i);
  return -1;
}

// The index found also selects the matching entry in each employee's Valori, because the values
// are read in column order.
int TFisierExport::IndexColoanaDupaSpecialId(int32_t SpecialId) const {
  for (size_t i = 0; i < coloane_.size(); ++i)
    if (coloane_[i]->SpecialId == SpecialId) return int(i);
  return -1;
}

}  // namespace data
