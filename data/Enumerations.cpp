/*
 * Keeps one table of enumeration names and translates between an ordinal and its declared or
 * streamed name. The look-ups take the type name as text and find its entry first; the position of
 * a name in that entry is its ordinal. Writing and reading both fold the declared name to lower
 * case, so the two directions rest on the same spelling.
 */
#include "data/Enumerations.h"

#include "data/TextCase.h"

namespace data {

const std::vector<EnumerationInfo>& EnumerationTable() {
  // Each name must stand at the position of its enumerator in the header, or ordinals and names
  // would disagree. The table is static, so the pointers FindEnumeration gives out stay valid.
  static const std::vector<EnumerationInfo> table = {
      {"TStareDeSanatate", {"ssNormal", "ssInvalidUNU", "ssInvalidDOI"}},
      {"TSurseDeVenit",
       {"svAlteSalarii", "svActivitatiIndependente", "svCedareaFolosinteiBunurilor", "svAlteVenituri"}},
      {"TTipIncadrare",
       {"tiDidactica", "tiDidacticaCompletata", "tiDidacticaSecondata", "tiDidacticaComletataSecondata",
        "tiNondidactica", "tiNondidacticaSecondata", "tiNedefinit"}},
      {"TCategorieSpor", {"csNormal", "csAnormalProcentual", "csAnormalValoric"}},
      {"TBazaDeCalcul",
       {"bcConformIncadrarii", "bcTimpLucrat", "bcTotalSalariiDeBaza", "bcSalarGrila", "bcSalar123",
        "bcLaGrilaOrdin42"}},
      {"TModDeCalcul", {"mcSimplu", "mcLaNormaCumulata", "mcLaNormaIntreaga"}},
      {"TModDecalculRetinere",
       {"crValoareFixa", "crProcentSalarConformIncadrarii", "crProcentTotalSalariiDeBaza", "crProcentDinTotal"}},
      {"TMetodaCalculNondidactica", {"mcProportional", "mcSpecificat"}},
      {"TGradRudenie", {"grCopil", "grSot", "grNepot", "grAltul"}},
  };
  return table;
}

const EnumerationInfo* FindEnumeration(std::string_view typeName) {
  for (const auto& e : EnumerationTable())
    if (typeName == e.Name) return &e;
  return nullptr;
}

std::string_view EnumValueName(std::string_view typeName, int ordinal) {
  const EnumerationInfo* e = FindEnumeration(typeName);
  if (!e || ordinal < 0 || ordinal >= static_cast<int>(e->Values.size())) return {};
  return e->Values[ordinal];
}

std::string EnumStreamName(std::string_view typeName, int ordinal) {
  return LowerAscii(EnumValueName(typeName, ordinal));
}

int EnumOrdinalFromStreamName(std::string_view typeName, std::string_view streamed) {
  const EnumerationInfo* e = FindEnumeration(typeName);
  if (!e) return -1;
  // Just the declared name is folded: "ssnormal" gives 0, "ssNormal" gives -1.
  for (size_t i = 0; i < e->Values.size(); ++i)
    if (LowerAscii(e->Values[i]) == streamed) return static_cast<int>(i);
  return -1;
}

}  // namespace data
