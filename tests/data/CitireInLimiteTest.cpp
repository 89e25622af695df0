// The employee's record is brought into its declared ranges as its tagged
// stream is read: whether the keys come in the description's order (read by
// position, each value brought into range as it is read, nothing checked
// twice) or not (found by their names, the whole record checked after), the
// same values come out of range, are brought to the same ends and are named
// once each.
#include <gtest/gtest.h>

#include <QStringList>
#include <limits>
#include <map>
#include <optional>

#include "data/Angajat.h"
#include "data/LimiteCampuri.h"
#include "data/RecordLayer.h"
#include "data/ValueStream.h"
#include "tests/data/AngajatTestSupport.h"

namespace {

using namespace data;
using monthtest::ReadFrom;
using monthtest::StatDeTest;
using monthtest::Written;

// Every streamed numeric field of the employee's record with a declared range,
// from the description itself: one added later is covered here too.
std::vector<const TCampDeDateMetadata*> CampuriNumericeCuLimite() {
  std::vector<const TCampDeDateMetadata*> campuri;
  for (const TCampDeDateMetadata* c : TAngajatV2::SingleMetadataInstance().CampuriCuLimite())
    if (c->Streamed() && (c->ValoareStream == ValueType::Integer || c->ValoareStream == ValueType::Int64))
      campuri.push_back(c);
  return campuri;
}

// The value one past the end of the range, when the field's type holds it.
std::optional<int64_t> Dincolo(const TCampDeDateMetadata& c, bool sus) {
  const int64_t capat = sus ? c.Limita->Maxim : c.Limita->Minim;
  const int64_t pas = sus ? 1 : -1;
  if (c.ValoareStream == ValueType::Integer) {
    const int64_t v = capat + pas;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return std::nullopt;
    return v;
  }
  if (capat == (sus ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min())) return std::nullopt;
  return capat + pas;
}

int64_t Valoarea(TImpObiectGeneric& r, const TCampDeDateMetadata& c) {
  void* p = c.Access.Storage(r);
  return c.ValoareStream == ValueType::Integer ? *static_cast<Integer*>(p) : *static_cast<Int64*>(p);
}

void Pune(TImpObiectGeneric& r, const TCampDeDateMetadata& c, int64_t v) {
  void* p = c.Access.Storage(r);
  if (c.ValoareStream == ValueType::Integer)
    *static_cast<Integer*>(p) = static_cast<Integer>(v);
  else
    *static_cast<Int64*>(p) = v;
}

// The employee's bytes with one Boolean field's key and value put before the
// first key of the record: the reader meets a key out of the description's
// order and reads the rest by name; the record it makes is the same.
QByteArray CuOCheieInainte(const QByteArray& angajat, const TAngajatV2& r) {
  const TGenericKytData& md = r.Metadata();
  const TCampDeDateMetadata* logic = nullptr;
  for (const TCampDeDateMetadata* c : md.CampuriStream())
    if (c->ValoareStream == ValueType::Boolean && c != md.CampuriStream().front()) {
      logic = c;
      break;
    }
  EXPECT_NE(logic, nullptr);
  if (!logic) return angajat;
  const bool valoare = *static_cast<const Boolean*>(logic->Access.Storage(const_cast<TAngajatV2&>(r)));
  const QByteArray segment = Written([&](TWriter& w) {
    w.WriteString(logic->Key);
    w.WriteBoolean(valoare);
  });
  const QByteArray primaCheie = Written([&](TWriter& w) { w.WriteString(md.CampuriStream().front()->Key); });
  const qsizetype la = angajat.indexOf(primaCheie);
  EXPECT_GT(la, 0);
  QByteArray b = angajat;
  b.insert(la, segment);
  return b;
}

struct Citit {
  std::unique_ptr<TAngajat> Angajat;
  QStringList Corectii;
};

Citit Citeste(const QByteArray& bytes) {
  return ReadFrom(bytes, [](TReader& reader) {
    Citit c;
    TCorectiiDomeniu corectii;
    c.Angajat = TAngajat::CreateFromReader(reader, 0);
    c.Corectii = corectii.Corectii;
    return c;
  });
}

TEST(CitireInLimite, EveryRangedFieldOfTheEmployeeIsBroughtIntoRangeOnEitherRoadOfTheReader) {
  StatDeTest stat;
  const std::vector<const TCampDeDateMetadata*> campuri = CampuriNumericeCuLimite();
  ASSERT_FALSE(campuri.empty());
  struct Caz {
    const char* Ce;
    bool Sus;           // past the top, else past the bottom
    bool CheieInainte;  // a key out of the description's order
  };
  const Caz cazuri[] = {
      {"past the top, keys in order", true, false},
      {"past the bottom, keys in order", false, false},
      {"past the top, a key out of order", true, true},
      {"past the bottom, a key out of order", false, true},
  };
  // The values read on the first road of each side, which the other must match.
  std::map<bool, std::vector<int64_t>> primele;
  for (const Caz& caz : cazuri) {
    SCOPED_TRACE(caz.Ce);
    auto angajat = TAngajat::Create(0);
    TAngajatV2& r = *angajat->Inregistrare();
    std::vector<const TCampDeDateMetadata*> puse;
    for (const TCampDeDateMetadata* c : campuri)
      if (const std::optional<int64_t> v = Dincolo(*c, caz.Sus)) {
        Pune(r, *c, *v);
        puse.push_back(c);
      }
    ASSERT_FALSE(puse.empty());
    // Written as it is: no save is checking the ranges.
    QByteArray bytes = Written([&](TWriter& w) { angajat->SaveToWriter(w); });
    if (caz.CheieInainte) bytes = CuOCheieInainte(bytes, r);

    const Citit citit = Citeste(bytes);
    ASSERT_TRUE(citit.Angajat);
    TAngajatV2& rc = *citit.Angajat->Inregistrare();
    // One note each, naming the field as a user reads it.
    EXPECT_EQ(citit.Corectii.size(), static_cast<qsizetype>(puse.size())) << citit.Corectii.join("|").toStdString();
    std::vector<int64_t> valori;
    for (const TCampDeDateMetadata* c : puse) {
      SCOPED_TRACE(c->Nume);
      const int64_t v = Valoarea(rc, *c);
      valori.push_back(v);
      EXPECT_TRUE(c->Limita->Contine(v)) << v;
      const QString nota =
          QStringLiteral("%1 = %2 (devine %3)")
              .arg(QString::fromUtf8(c->Limita->Ce), c->Limita->Text(*Dincolo(*c, caz.Sus)), c->Limita->Text(v));
      EXPECT_EQ(citit.Corectii.count(nota), 1) << nota.toStdString();
    }
    // Both roads bring each value to the same end.
    auto [it, nou] = primele.emplace(caz.Sus, valori);
    if (!nou) {
      EXPECT_EQ(valori, it->second);
    }
  }
}

// A record whose keys all come in order, read twice over the same employee's
// bytes with one value past its range: the reader tells that every streamed
// field was read only on the road that met each key at its place.
TEST(CitireInLimite, TheReaderTellsWhetherEveryFieldCameInTheDescriptionsOrder) {
  StatDeTest stat;
  auto angajat = TAngajat::Create(0);
  TAngajatV2& r = *angajat->Inregistrare();
  const QByteArray bytes = Written([&](TWriter& w) { angajat->SaveToWriter(w); });
  const TGenericKytData& md = r.Metadata();
  // The tagged record alone, from its mark to its end signature.
  const QByteArray inceput = Written([&](TWriter& w) { w.WriteString(kModuleMark); });
  const QByteArray sfarsit = Written([&](TWriter& w) { w.WriteString(md.SemnaturaSfarsit()); });
  const qsizetype de = bytes.indexOf(inceput);
  const qsizetype pana = bytes.indexOf(sfarsit);
  ASSERT_GE(de, 0);
  ASSERT_GT(pana, de);
  const QByteArray inregistrare = bytes.mid(de, pana + sfarsit.size() - de);
  const QByteArray cuCheieInainte = CuOCheieInainte(inregistrare, r);
  // Cut off the last streamed field: a record missing a field is not whole.
  const TCampDeDateMetadata* ultimul = md.CampuriStream().back();
  const QByteArray cheieUltima = Written([&](TWriter& w) { w.WriteString(ultimul->Key); });
  const qsizetype laUltima = inregistrare.indexOf(cheieUltima);
  ASSERT_GT(laUltima, 0);
  const QByteArray faraUltimul = inregistrare.left(laUltima) + sfarsit;
  const struct {
    const char* Ce;
    QByteArray Bytes;
    bool Toate;
  } cazuri[] = {
      {"in order", inregistrare, true},
      {"a key before its place", cuCheieInainte, false},
      {"the last field missing", faraUltimul, false},
  };
  for (const auto& caz : cazuri) {
    SCOPED_TRACE(caz.Ce);
    const bool toate = ReadFrom(caz.Bytes, [](TReader& reader) {
      TGenericReadHelper_Link helper(reader);
      TAngajatV2 citit(0);
      return citit.CitesteCampurile(helper);
    });
    EXPECT_EQ(toate, caz.Toate);
  }
}

}  // namespace
