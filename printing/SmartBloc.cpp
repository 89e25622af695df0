/*
 * Keeps a two-dimensional table of 64-bit numbers in one flat vector. Reading and writing both go
 * through Pozitie, which turns column and row into an offset or throws.
 */
#include "printing/SmartBloc.h"

#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace printing {

TSmartBloc::TSmartBloc(int32_t NumarColoane)
    : coloane_(NumarColoane < 0 ? 0 : NumarColoane), celule_(size_t(coloane_), 0) {}

void TSmartBloc::SetRowCount(int32_t NumarRanduri) {
  if (NumarRanduri < 0) NumarRanduri = 0;
  if (dimensionat_) {
    platform::ShowMessage(QStringLiteral("TSmartBloc.SetRowCount a fost apelata de cel putin 2 ori!"));
    // The column count stays fixed after construction, so old values keep their column and row.
    celule_.resize(size_t(coloane_) * size_t(NumarRanduri), 0);
  } else {
    celule_.assign(size_t(coloane_) * size_t(NumarRanduri), 0);
    dimensionat_ = true;
  }
  randuri_ = NumarRanduri;
}

size_t TSmartBloc::Pozitie(int32_t Coloana, int32_t Rand) const {
  // The column is checked on its own too: a column past the last would
  // otherwise land in the next row.
  const int64_t p = int64_t(Rand) * coloane_ + Coloana;
  // The products are taken in 64 bits, so 32-bit counts can't overflow them. Without columns, any
  // access throws.
  if (Coloana < 0 || Coloana >= coloane_ || p < 0 || p >= int64_t(coloane_) * randuri_)
    throw platform::Exception(QStringLiteral("Offset in afara tabloului"));
  return size_t(p);
}

int64_t TSmartBloc::GetValoare(int32_t Coloana, int32_t Rand) const { return celule_[Pozitie(Coloana, Rand)]; }

void TSmartBloc::SetValoare(int32_t Coloana, int32_t Rand, int64_t Valoare) {
  celule_[Pozitie(Coloana, Rand)] = Valoare;
}

}  // namespace printing
