// The employee record's December 2009 fields of each set, reached by their
// accessors: the rules read them for every employee and value.
#pragma once

#include <cstdint>

#include "data/Angajat.h"

namespace calculation {

struct TCampuriSetDec2009 {
  using TInt64 = const int64_t& (data::TAngajatV2::*)() const;
  using TText = const platform::AnsiString& (data::TAngajatV2::*)() const;
  TInt64 Baza;
  TInt64 Vechime;
  TInt64 Compensare;
  TText NumeSpor[5];
  TInt64 ValoareSpor[5];
};

// Set 1 (the main employment) and set 2 (the secondary one); any other set
// reads as set 1.
inline const TCampuriSetDec2009& CampuriSetDec2009(int Set) {
  using A = data::TAngajatV2;
  static constexpr TCampuriSetDec2009 kSeturi[2] = {
      {&A::GetBazaDec2009_11,
       &A::GetVechimeDec2009_11,
       &A::GetCompensareTranzitorie_11,
       {&A::GetNumeSporDec2009_1_idx_11, &A::GetNumeSporDec2009_1_idx_21, &A::GetNumeSporDec2009_1_idx_31,
        &A::GetNumeSporDec2009_1_idx_41, &A::GetNumeSporDec2009_1_idx_51},
       {&A::GetValSporDec2009_1_idx_11, &A::GetValSporDec2009_1_idx_21, &A::GetValSporDec2009_1_idx_31,
        &A::GetValSporDec2009_1_idx_41, &A::GetValSporDec2009_1_idx_51}},
      {&A::GetBazaDec2009_21,
       &A::GetVechimeDec2009_21,
       &A::GetCompensareTranzitorie_21,
       {&A::GetNumeSporDec2009_2_idx_11, &A::GetNumeSporDec2009_2_idx_21, &A::GetNumeSporDec2009_2_idx_31,
        &A::GetNumeSporDec2009_2_idx_41, &A::GetNumeSporDec2009_2_idx_51},
       {&A::GetValSporDec2009_2_idx_11, &A::GetValSporDec2009_2_idx_21, &A::GetValSporDec2009_2_idx_31,
        &A::GetValSporDec2009_2_idx_41, &A::GetValSporDec2009_2_idx_51}}};
  return kSeturi[Set == 2 ? 1 : 0];
}

}  // namespace calculation
