#include "shell/LotExport.h"

#include <QDir>
#include <QFileInfo>

#include "platform/FolderLock.h"
#include "platform/Paths.h"

namespace shell {

struct TLotExport::TIntrare {
  QString Cale;  // the Windows path
  QString Nativ;
  bool Citit = false;
  std::optional<QByteArray> Initial;
  enum class Stare { Neatinsa, Scrisa, Stearsa } Plan = Stare::Neatinsa;
  QByteArray Continut;
};

namespace {
// One spelling of a native path, as the folder layer gives it.
QString Cheie(const QString& nativ) { return QDir::cleanPath(QFileInfo(nativ).absoluteFilePath()); }
}  // namespace

TLotExport::TLotExport() = default;
TLotExport::~TLotExport() = default;

const std::map<QString, platform::FsKind>& TLotExport::Listare(const QString& folderNativ) {
  const QString cheie = Cheie(folderNativ);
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
  const QString nativ = Cheie(platform::NativePath(cale));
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

platform::FsKind TLotExport::FelInitial(const QString& cale) {
  const QFileInfo f(Intrare(cale).Nativ);
  const auto& l = Listare(f.absolutePath());
  const auto it = l.find(f.fileName());
  return it == l.end() ? platform::FsKind::Missing : it->second;
}

std::optional<QByteArray> TLotExport::ContinutInitial(const QString& cale) {
  TIntrare& i = Intrare(cale);
  if (!i.Citit) {
    i.Citit = true;
    QByteArray b;
    if (FelInitial(cale) == platform::FsKind::File && platform::ReadWholeFile(i.Nativ, b)) i.Initial = std::move(b);
  }
  return i.Initial;
}

std::optional<QByteArray> TLotExport::Continut(const QString& cale) {
  TIntrare& i = Intrare(cale);
  if (i.Plan == TIntrare::Stare::Scrisa) return i.Continut;
  if (i.Plan == TIntrare::Stare::Stearsa) return std::nullopt;
  return ContinutInitial(cale);
}

void TLotExport::Scrie(const QString& cale, const QByteArray& continut) {
  TIntrare& i = Intrare(cale);
  const std::optional<QByteArray> initial = ContinutInitial(cale);
  if (initial && *initial == continut)
    lot_.Drop(i.Nativ);
  else
    lot_.Add(i.Cale, i.Nativ, continut);
  i.Plan = TIntrare::Stare::Scrisa;
  i.Continut = continut;
}

void TLotExport::Sterge(const QString& cale) {
  TIntrare& i = Intrare(cale);
  if (FelInitial(cale) == platform::FsKind::File)
    lot_.Remove(i.Nativ);
  else
    lot_.Drop(i.Nativ);
  i.Plan = TIntrare::Stare::Stearsa;
  i.Continut.clear();
}

void TLotExport::StergeDinArbore(const QString& folder, const QStringList& extensii, const QStringList& terminatii) {
  platform::WalkFolders(platform::NativePath(folder), [&](const platform::SafeDir& dosar, const auto& intrari) {
    std::map<QString, platform::FsKind>& l = listari_[Cheie(dosar.Path())];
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
