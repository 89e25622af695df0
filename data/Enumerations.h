// The enumerations stored in generated records and their value table. In a
// tagged record a value is written as its declared name in lower case, so the
// names here, spelling included, are part of the file format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace data {

enum TStareDeSanatate : int32_t { ssNormal, ssInvalidUNU, ssInvalidDOI };

enum TSurseDeVenit : int32_t { svAlteSalarii, svActivitatiIndependente, svCedareaFolosinteiBunurilor, svAlteVenituri };

// Ordinal 3 keeps its historic spelling ("Comletata"): files hold it.
enum TTipIncadrare : int32_t {
  tiDidactica,
  tiDidacticaCompletata,
  tiDidacticaSecondata,
  tiDidacticaComletataSecondata,
  tiNondidactica,
  tiNondidacticaSecondata,
  tiNedefinit
};

enum TCategorieSpor : int32_t { csNormal, csAnormalProcentual, csAnormalValoric };

enum TBazaDeCalcul : int32_t {
  bcConformIncadrarii,
  bcTimpLucrat,
  bcTotalSalariiDeBaza,
  bcSalarGrila,
  bcSalar123,
  bcLaGrilaOrdin42
};

enum TModDeCalcul : int32_t { mcSimplu, mcLaNormaCumulata, mcLaNormaIntreaga };

enum TModDecalculRetinere : int32_t {
  crValoareFixa,
  crProcentSalarConformIncadrarii,
  crProcentTotalSalariiDeBaza,
  crProcentDinTotal
};

enum TMetodaCalculNondidactica : int32_t { mcProportional, mcSpecificat };

enum TGradRudenie : int32_t { grCopil, grSot, grNepot, grAltul };

// A set of TSurseDeVenit, one bit per ordinal.
class TSurseDeVenituri {
 public:
  constexpr TSurseDeVenituri() = default;
  constexpr TSurseDeVenituri(std::initializer_list<TSurseDeVenit> members) {
    for (auto m : members) Include(m);
  }
  constexpr bool Contains(TSurseDeVenit m) const { return (bits_ >> m) & 1u; }
  constexpr void Include(TSurseDeVenit m) { bits_ |= static_cast<uint8_t>(1u << m); }
  constexpr void Exclude(TSurseDeVenit m) { bits_ &= static_cast<uint8_t>(~(1u << m)); }
  constexpr void Clear() { bits_ = 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr uint8_t Bits() const { return bits_; }
  friend constexpr bool operator==(TSurseDeVenituri, TSurseDeVenituri) = default;

  static constexpr int kMemberCount = 4;
  static constexpr const char* ElementType = "TSurseDeVenit";

 private:
  uint8_t bits_ = 0;
};

// One enumeration of the value table: its type name and value names as declared.
struct EnumerationInfo {
  const char* Name;
  std::vector<const char*> Values;
};

// The value table, in its fixed order: TStareDeSanatate, TSurseDeVenit,
// TTipIncadrare, TCategorieSpor, TBazaDeCalcul, TModDeCalcul,
// TModDecalculRetinere, TMetodaCalculNondidactica, TGradRudenie.
const std::vector<EnumerationInfo>& EnumerationTable();

// The entry of a type name (exact), or nullptr.
const EnumerationInfo* FindEnumeration(std::string_view typeName);

// The declared name of an ordinal, or an empty view when it is outside the list.
std::string_view EnumValueName(std::string_view typeName, int ordinal);
// The name written to a stream: the declared name lower-cased.
std::string EnumStreamName(std::string_view typeName, int ordinal);
// The ordinal whose streamed name equals `streamed` exactly, or -1.
int EnumOrdinalFromStreamName(std::string_view typeName, std::string_view streamed);

// The C++ type name of each enumeration, for code that knows the type.
template <typename E>
struct EnumTypeName;
#define QUENDEL_ENUM_NAME(E)                 \
  template <>                                \
  struct EnumTypeName<E> {                   \
    static constexpr const char* Value = #E; \
  };
QUENDEL_ENUM_NAME(TStareDeSanatate)
QUENDEL_ENUM_NAME(TSurseDeVenit)
QUENDEL_ENUM_NAME(TTipIncadrare)
QUENDEL_ENUM_NAME(TCategorieSpor)
QUENDEL_ENUM_NAME(TBazaDeCalcul)
QUENDEL_ENUM_NAME(TModDeCalcul)
QUENDEL_ENUM_NAME(TModDecalculRetinere)
QUENDEL_ENUM_NAME(TMetodaCalculNondidactica)
QUENDEL_ENUM_NAME(TGradRudenie)
#undef QUENDEL_ENUM_NAME

}  // namespace data
