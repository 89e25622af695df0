Hand-written members of the current dependant record, placed by the record
generator. Lines before the first @fragment are notes.
@implementationmodule DeduceriSuplimentare
@fragment 0 getset 1 1
// The dependant's coefficient in hundred-thousandths: its own Factor, or,
// when that is -1, the entry of its statement's table of additional
// deductions for its relationship and health state.
int32_t GetFactor() const;
// Writes the dependant in the plain layout of the employee file.
void LegacySave(TWriter& AFile) const;
@fragment 1 listpublic 1 1
// Appends a dependant with the list's statement index and reads it from the
// plain layout of the employee file.
void LegacyAdd(TReader& AFile);
@fragment 1 classimp 1 1
int32_t TPersoanaInIntretinere2V2::GetFactor() const {
  if (FFactor1 != -1) return FFactor1;
  const ITabelaDeduceriSuplimentare& tabela = DeduceriSuplimentarePentru(Fid_stat_de_plata1);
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
  AFile.WriteInteger(FFactor1);
}

@fragment 1 listclassimp 1 1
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

