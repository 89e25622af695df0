/*
 * Reads and writes the nomenclature file and keeps one loaded copy for the program. Reading runs
 * in file order: the id counter, the entry list, then two menu trees built recursively, where the
 * parent reads a child's kind code before the child's own fields. A menu owns its children, and
 * Adauga makes them point back to it. Writing mirrors the reader field by field, so a change to
 * one side needs the same change on the other.
 */
#include "employees/Nomenclator.h"

#include <QFile>

#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace employees {

namespace {

struct Citire {
  data::TReader& r;
  TFisierNomenclator& f;

  void Comun(TGenericMenuEntry& e) {
    const int32_t versiune = r.ReadInteger();
    // Records of version 0 or below carry no id and are numbered from the file's counter: with
    // NextId 7, the next two such entries get 7 and 8.
    e.Id = versiune > 0 ? r.ReadInteger() : f.NextId++;
    e.Caption = r.ReadString();
    e.Descriere = r.ReadString();
  }

  void Meniu(TMenuEntry& m, int adincime) {
    if (adincime > TFisierNomenclator::kAdincimeMaxima)
      throw platform::EReadError(QString::fromLatin1(data::kStreamReadError));
    Comun(m);
    r.ReadInteger();
    const int32_t n = r.ReadInteger();
    // Each child takes at least its kind code, version, caption and description.
    r.CheckCount(n, 8);
    // The kind code is consumed here, so the reading of the child starts at its version field. The
    // depth grows by one per level, which lets the check above stop endless nesting.
    for (int32_t i = 0; i < n; ++i) m.Adauga(Intrare(r.ReadInteger(), adincime + 1));
  }

  void Referinta(TEntryRefStatoct& e) {
    Comun(e);
    r.ReadInteger();
    e.Referinta = r.ReadString();
  }

  std::unique_ptr<TGenericMenuEntry> Intrare(int32_t tip, int adincime) {
    switch (tip) {
      case 1: {
        auto m = std::make_unique<TMenuEntry>();
        Meniu(*m, adincime);
        return m;
      }
      case 3: {
        auto m = std::make_unique<TAutoSelectMenuEntry>();
        Meniu(*m, adincime);
        return m;
      }
      case 2: {
        auto e = std::make_unique<TEntryRefStatoct>();
        Referinta(*e);
        return e;
      }
      case 4: {
        auto e = std::make_unique<TAutoEntryRefStatoct>();
        Referinta(*e);
        r.ReadInteger();
        for (uint8_t& b : e->Numere) b = uint8_t(r.ReadInteger());
        return e;
      }
      default:
        throw platform::Exception(QStringLiteral("Nu cunosc codul meniului"));
    }
  }

  std::unique_ptr<TMenuEntry> Radacina() {
    // A root also starts with a kind code, but it is skipped: the root is built as a plain menu
    // whatever the code says.
    r.ReadInteger();
    auto m = std::make_unique<TMenuEntry>();
    Meniu(*m, 0);
    return m;
  }
};

void ScrieComun(const TGenericMenuEntry& e, data::TWriter& w) {
  w.WriteInteger(e.Tip());
  // Version 1 makes the reader take the id that follows instead of assigning one.
  w.WriteInteger(1);
  w.WriteInteger(e.Id);
  w.WriteString(e.Caption);
  w.WriteString(e.Descriere);
}

std::unique_ptr<TFisierNomenclator> Nomenclator;

}  // namespace

void TGenericMenuEntry::SaveToWriter(data::TWriter& Writer) const { ScrieComun(*this, Writer); }

void TMenuEntry::SaveToWriter(data::TWriter& Writer) const {
  ScrieComun(*this, Writer);
  Writer.WriteInteger(0);
  Writer.WriteInteger(NumarElemente());
  for (const auto& c : Copii) c->SaveToWriter(Writer);
}

void TEntryRefStatoct::SaveToWriter(data::TWriter& Writer) const {
  ScrieComun(*this, Writer);
  Writer.WriteInteger(0);
  Writer.WriteString(Referinta);
}

void TAutoEntryRefStatoct::SaveToWriter(data::TWriter& Writer) const {
  TEntryRefStatoct::SaveToWriter(Writer);
  Writer.WriteInteger(0);
  for (uint8_t b : Numere) Writer.WriteInteger(b);
}

TGenericMenuEntry* TMenuEntry::Adauga(std::unique_ptr<TGenericMenuEntry> e) {
  e->Parinte = this;
  // The entries live on the heap, so the returned pointer stays valid when the vector grows.
  Copii.push_back(std::move(e));
  return Copii.back().get();
}

TGenericMenuEntry* TMenuEntry::CautaDupaId(int32_t id) const {
  for (const auto& c : Copii) {
    if (c->Id == id) return c.get();
    if (auto* m = dynamic_cast<const TMenuEntry*>(c.get()))
      if (TGenericMenuEntry* g = m->CautaDupaId(id)) return g;
  }
  return nullptr;
}

std::unique_ptr<TFisierNomenclator> TFisierNomenclator::CreateFromReader(data::TReader& Reader) {
  auto f = std::make_unique<TFisierNomenclator>();
  Citire c{Reader, *f};
  // The counter has to be set before the trees are read, since entries without an id draw from it.
  if (Reader.ReadInteger() > 0) f->NextId = Reader.ReadInteger();
  Reader.ReadInteger();
  const int32_t n = Reader.ReadInteger();
  // The count is checked before the resize that allocates by it.
  Reader.CheckCount(n, 2 + 6 * 2);
  f->Lista.resize(size_t(n));
  for (TStatoctEntry& e : f->Lista) {
    Reader.ReadInteger();
    for (AnsiString& t : e.Texte) t = Reader.ReadString();
  }
  f->Meniu1 = c.Radacina();
  f->Meniu2 = c.Radacina();
  return f;
}

std::unique_ptr<TFisierNomenclator> TFisierNomenclator::Create(const AnsiString& NumeFisier) {
  QFile file;
  if (!platform::OpenForReading(file, platform::NativePath(platform::FromAnsi(NumeFisier))))
    throw platform::EFOpenError(QStringLiteral("Cannot open file \"%1\"").arg(platform::FromAnsi(NumeFisier)));
  data::TReader r(file, 1024);
  return CreateFromReader(r);
}

void TFisierNomenclator::SaveToWriter(data::TWriter& Writer) const {
  Writer.WriteInteger(1);
  Writer.WriteInteger(NextId);
  Writer.WriteInteger(1);
  Writer.WriteInteger(int32_t(Lista.size()));
  for (const TStatoctEntry& e : Lista) {
    Writer.WriteInteger(1);
    for (const AnsiString& t : e.Texte) Writer.WriteString(t);
  }
  for (const TMenuEntry* m : {Meniu1.get(), Meniu2.get()}) {
    if (m) {
      m->SaveToWriter(Writer);
    } else {
      // The reader expects two trees, so a missing one is written as an empty menu with id 0.
      TMenuEntry gol;
      gol.SaveToWriter(Writer);
    }
  }
}

TFisierNomenclator& NomenclatorStatoct() {
  if (!Nomenclator) Nomenclator = TFisierNomenclator::Create(kFisierNomenclator);
  return *Nomenclator;
}

// References handed out earlier by NomenclatorStatoct dangle after this.
void UitaNomenclatorul() { Nomenclator.reset(); }

}  // namespace employees
