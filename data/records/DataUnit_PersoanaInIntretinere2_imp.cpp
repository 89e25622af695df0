/*
 * Implements a dependant record that can take its deduction coefficient from its statement's
 * table, plus its hand-written legacy file layout. The constructor stores the statement index,
 * which GetFactor later uses to find that table. LegacySave and LegacyAdd must keep the same field
 * order, because the layout carries no field names.
 */
#include "data/records/DataUnit_PersoanaInIntretinere2_imp.h"

#include "data/records/DeduceriSuplimentare.h"

namespace data {

const TGenericKytData& TPersoanaInIntretinere2V2::SingleMetadataInstance() {
  // Built on the first call and owned here; BuildMetadata releases its pointer into this
  // unique_ptr.
  static const std::unique_ptr<TGenericKytData> instance(BuildMetadata());
  return *instance;
}

TGenericKytData* TPersoanaInIntretinere2V2::BuildMetadata() {
  using Self = TPersoanaInIntretinere2V2;
  auto md = std::make_unique<TGenericKytData>("TPersoanaInIntretinere2V2");
  TPERSOANAININTRETINERE2V2_FIELDS(QUENDEL_F_DESCRIBE)
  md->AdaugaMetodaInterfata("GetFactor");
  md->AdaugaMetodaInterfata("LegacySave");
  md->SDP_Ver = true;
  md->Completeaza();
  return md.release();
}

void TPersoanaInIntretinere2V2::CreateListFields([[maybe_unused]] int32_t quendelListId) {
  TPERSOANAININTRETINERE2V2_FIELDS(QUENDEL_F_INIT)
}

TPersoanaInIntretinere2V2::~TPersoanaInIntretinere2V2() = default;

TPersoanaInIntretinere2V2::TPersoanaInIntretinere2V2(int32_t id_stat_de_plata) : TImpObiectGenericSDP(SingleMetadataInstance()) {
  Fid_stat_de_plata1 = id_stat_de_plata;
  CreateListFields(id_stat_de_plata);
}

int32_t TPersoanaInIntretinere2V2::GetFactor() const {
  // A Factor of -1 means none of its own; any other value, 0 included, is returned without a table
  // lookup.
  if (FFactor1 != -1) return FFactor1;
  const ITabelaDeduceriSuplimentare& tabela = DeduceriSuplimentarePentru(Fid_stat_de_plata1);
  // Relationship codes -1 to 9 map to rows 1 to 11, and health codes 0 to 2 to columns 1 to 3. The
  // 64-bit sum cannot overflow on an extreme stored code.
  const int64_t rand = int64_t{FGradRudenie1} + 2;
  const int64_t coloana = int64_t{FStareSanatate1} + 1;
  // A code outside the table (only a damaged file holds one) has no entry.
  if (rand < 1 || rand > kRanduriDeduceriSuplimentare || coloana < 1 || coloana > kColoaneDeduceriSuplimentare)
    return 0;
  return tabela.DeduceriSuplimentare(static_cast<int>(rand), static_cast<int>(coloana));
}

void TPersoanaInIntretinere2V2::LegacySave(TWriter& AFile) const {
  AFile.WriteInteger(0);
  AFile.WriteString(FNume1);
  AFile.WriteString(FPrenume1);
  AFile.WriteString(FCNP1);
  AFile.WriteInteger(FGradRudenie1);
  AFile.WriteInteger(FStareSanatate1);
  // Writes the raw field, not GetFactor(), so that a -1 still selects the table after reloading.
  AFile.WriteInteger(FFactor1);
}

void TListaTPersoanaInIntretinere2V2::LegacyAdd(TReader& AFile) {
  TPersoanaInIntretinere2V2* persoana = AddNew();
  AFile.ReadInteger();  // the layout version, always 0
  // Each text read into the room the one before it left.
  AnsiString text;
  for (void (TPersoanaInIntretinere2V2::*pune)(const String&) :
       {&TPersoanaInIntretinere2V2::SetNume1, &TPersoanaInIntretinere2V2::SetPrenume1,
        &TPersoanaInIntretinere2V2::SetCNP1}) {
    AFile.ReadStringInto(text);
    (persoana->*pune)(text);
  }
  persoana->SetGradRudenie1(AFile.ReadInteger());
  persoana->SetStareSanatate1(AFile.ReadInteger());
  persoana->SetFactor1(AFile.ReadInteger());
}

namespace {
[[maybe_unused]] const bool registeredTPersoanaInIntretinere2V2 = [] {
  GenericRegistrar().RegImpObiectGenericSDP("TPersoanaInIntretinere2V2");
  GenericRegistrar().RegImpListaObiectGenericSDP("TListaTPersoanaInIntretinere2V2", "TPersoanaInIntretinere2V2");
  return true;
}();
}  // namespace

}  // namespace data
