#include "shell/LotExport.h"

#include <QDir>
#include <QFileInfo>

#include "platform/FolderLock.h"
#include "platform/Paths.h"

namespace shell {

// A path of the run. Contents are not kept in memory (a run of many large
// institutions plans gigabytes): what the disk held is read from the disk,
// whose files change only at the end; what the run planned, from the
// batch's temporary.
struct TLotExport::TIntrare {
  QString Cale;  // the Windows path
  QString Nativ;
  enum class Stare { Neatinsa, Scrisa, Stearsa } Plan = Stare::Neatinsa;
  bool InLot = false;  // planned and different from the disk: in the batch
};

namespace {
// One spelling of a native path, as the folder layer gives it.
QString CheieLotExport(const QString& nativ) { return QDir::cleanPath(QFileInfo(nativ).absoluteFilePath()); }
}  // namespace

TLotExport::TLotExport() = default;
TLotExport::~TLotExport() = default;

const std::map<QString, platform::FsKind>& TLotExport::Listare(const QString& folderNativ) {
  const QString cheie = CheieLotExport(folderNativ);
  auto it = listari_.find(cheie);
  if (it != listari_.end()) return it->second;
  std::map<QString, platform::FsKind> l;
  if (const std::unique_ptr<platform::SafeDir> d = platform::SafeDir::Open(cheie))
    for (const platform::SafeDir::Entry& e : d->List()) l.emplace(e.Name, e.Kind);
  return listari_.emplace(cheie, std::move(l)).first->second;
}

TLotExport::TIntrare& TLotExport::Intrare(const QString& cale) {
  // A path is resolved once: resolving a missing name reads its folder.
  if (TIntrare* i = dupaCale_.value(cale)) return *i;
  const QString nativ = CheieLotExport(platform::NativePath(cale));
  auto it = intrari_.find(nativ);
  if (it == intrari_.end()) {
    auto i = std::make_unique<TIntrare>();
    i->Cale = cale;
    i->Nativ = nativ;
    it = intrari_.emplace(nativ, std::move(i)).first;
  }
  dupaCale_.insert(cale, it->second.get());
  return *it->second;
}

QString TLotExport::CaleNativa(const QString& cale) { return Intrare(cale).Nativ; }

platform::FsKind TLotExport::FelInitial(const QString& cale) {
  const QFileInfo f(Intrare(cale).Nativ);
  const auto& l = Listare(f.absolutePath());
  const auto it = l.find(f.fileName());
  return it == l.end() ? platform::FsKind::Missing : it->second;
}

std::optional<QByteArray> TLotExport::ContinutInitial(const QString& cale) {
  TIntrare& i = Intrare(cale);
  QByteArray b;
  if (FelInitial(cale) == platform::FsKind::File && platform::ReadWholeFile(i.Nativ, b)) return b;
  return std::nullopt;
}

std::optional<QByteArray> TLotExport::Continut(const QString& cale) {
  TIntrare& i = Intrare(cale);
  if (i.Plan == TIntrare::Stare::Stearsa) return std::nullopt;
  if (i.Plan == TIntrare::Stare::Scrisa && i.InLot) {
    QByteArray b;
    if (!lot_.Held(i.Nativ, b)) return std::nullopt;
    return b;
  }
  return ContinutInitial(cale);
}

void TLotExport::Scrie(const QString& cale, const QByteArray& continut) {
  TIntrare& i = Intrare(cale);
  const std::optional<QByteArray> initial = ContinutInitial(cale);
  const bool diferit = !initial || *initial != continut;
  try {
    if (diferit)
      lot_.Add(i.Cale, i.Nativ, continut);
    else
      lot_.Drop(i.Nativ);
  } catch (...) {
    // Not written: the path keeps what the disk holds.
    i.Plan = TIntrare::Stare::Neatinsa;
    i.InLot = false;
    throw;
  }
  i.Plan = TIntrare::Stare::Scrisa;
  i.InLot = diferit;
}

void TLotExport::Sterge(const QString& cale) {
  TIntrare& i = Intrare(cale);
  if (FelInitial(cale) == platform::FsKind::File)
    lot_.Remove(i.Nativ);
  else
    lot_.Drop(i.Nativ);
  i.Plan = TIntrare::Stare::Stearsa;
  i.InLot = false;
}

void TLotExport::StergeDinArbore(const QString& folder, const QStringList& extensii, const QStringList& terminatii) {
  platform::WalkFolders(platform::NativePath(folder), [&](const platform::SafeDir& dosar, const auto& intrari) {
    std::map<QString, platform::FsKind>& l = listari_[CheieLotExport(dosar.Path())];
    l.clear();
    for (const platform::SafeDir::Entry& e : intrari) l.emplace(e.Name, e.Kind);
    for (const platform::SafeDir::Entry& e : intrari) {
      if (e.Kind != platform::FsKind::File) continue;
      bool potrivit = extensii.contains(QFileInfo(e.Name).suffix().toLower());
      for (const QString& t : terminatii) potrivit = potrivit || e.Name.endsWith(t, Qt::CaseInsensitive);
      // The temporaries a killed run left (its batch's writes), once their
      // program no longer runs.
      potrivit = potrivit || (e.Name.endsWith(QStringLiteral(".partial"), Qt::CaseInsensitive) &&
                              !platform::SaveIsLive(platform::SaveNameIn(e.Name), dosar.Path()));
      if (potrivit) Sterge(platform::WindowsPath(dosar.PathOf(e.Name)));
    }
  });
}

void TLotExport::Aplica() {
  scrise_ = lot_.Size();
  lot_.Commit();
}

}  // namespace shell
