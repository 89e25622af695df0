/*
 * Keeps at most one lock per institution folder for this process and reports waiting for a lock or
 * losing one. BlocheazaUnitatea takes a lock and stores it in a shared map; removing the entry
 * destroys the lock object. The observers set by InstaleazaAsteptareaBlocarii turn the events of
 * FolderLock into log lines, a wait window or messages.
 */
#include "shell/BlocareUnitate.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>
#include <map>
#include <memory>

#include "foundation/DebugLog.h"
#include "foundation/forms/WaitWin.h"
#include "platform/Exceptions.h"
#include "platform/FolderLock.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"

namespace shell {
namespace {

bool g_activa = false;
// By the folder's native path: two spellings of one folder are one lock.
std::map<QString, std::unique_ptr<platform::FolderLock>>& Blocari() {
  static std::map<QString, std::unique_ptr<platform::FolderLock>> blocari;
  return blocari;
}

// Taking and releasing must both use this key; with another spelling the erase would find nothing
// and the lock would stay in the map.
QString Cheie(const QString& cale) { return QFileInfo(platform::NativePath(cale)).absoluteFilePath(); }

}  // namespace

// Only later calls of BlocheazaUnitatea are affected; locks already held stay until they are
// released.
void ActiveazaBlocarea(bool Activa) { g_activa = Activa; }

void InstaleazaAsteptareaBlocarii() {
  // A watch outside the window thread (or without windows) only writes its
  // notice.
  static bool aratata = false;  // the window is up
  // The cast gives null without an application object or with one that has no windows, so the
  // thread is compared only when there is one.
  auto peFirulFerestrelor = [] {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
  };
  platform::FolderLock::SetWatchObserver(
      {[peFirulFerestrelor](const QString& text) {
         foundation::ScrieInJurnal(platform::ToAnsi(text));
         if (platform::IsHeadless() || !peFirulFerestrelor()) {
           platform::WriteNotice(text);
           return;
         }
         aratata = true;
         QApplication::setOverrideCursor(Qt::WaitCursor);
         foundation::WaitWin().Arata(text);
       },
       [peFirulFerestrelor] {
         // The wait window can repaint, but clicks and keys are held back, so no command starts in
         // the middle of the wait.
         if (aratata && peFirulFerestrelor()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
       },
       [peFirulFerestrelor] {
         // Override cursors are stacked, so one is restored only when the first callback has set
         // it.
         if (!aratata || !peFirulFerestrelor()) return;
         aratata = false;
         QApplication::restoreOverrideCursor();
         foundation::WaitWin().Inchide();
       }});
  // A lock found lost by the refresh (taken over by another program, its
  // folder or its file replaced or gone) is told at once, on the windows'
  // thread, not only at the next save.
  platform::FolderLock::SetLossObserver([](const QString& mesaj) {
    // The text is captured by value because the queued call runs after the observer has returned.
    auto spune = [mesaj] {
      foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
      platform::ShowMessage(mesaj);
    };
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(app, spune, Qt::QueuedConnection);
    else
      spune();
  });
}

QString MesajUnitateOcupata(const QString& folder, const QString& descriere, const QString& fisier) {
  // The three-argument arg() fills all places in one pass, so a %2 inside a folder name is left as
  // it is.
  return QStringLiteral(
             "Unitatea din folderul %1 este deschisă de %2.\r\nO unitate se lucrează într-un singur program o "
             "dată, ca nimic din ce scrie unul să nu fie înlocuit de celălalt. Închideţi programul acela şi "
             "porniţi din nou.\r\nDacă acel program nu mai rulează, fişierul de blocare \"%3\" poate fi şters.")
      .arg(folder, descriere, fisier);
}

// True only when this call took the lock, so a caller can tell whether it is the one to release
// it. False means that locking is off or that this process already holds the folder; a folder held
// by another program raises EUnitateOcupata.
bool BlocheazaUnitatea(const AnsiString& folder) {
  if (!g_activa) return false;
  const QString cale = platform::FromAnsi(folder);
  const QString cheie = Cheie(cale);
  auto& blocari = Blocari();
  if (blocari.count(cheie)) return false;
  auto blocare = std::make_unique<platform::FolderLock>();
  switch (blocare->Take(cale, QStringLiteral("zev"))) {
    case platform::FolderLock::Result::Taken:
      // The map becomes the owner; otherwise the lock object would be destroyed on return.
      blocari.emplace(cheie, std::move(blocare));
      return true;
    case platform::FolderLock::Result::HeldByOther: {
      const QString mesaj =
          MesajUnitateOcupata(cale, blocare->Holder().Description(), platform::WindowsPath(blocare->File())) +
          QStringLiteral("\r\n") + blocare->Holder().HoldNote();
      foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
      throw EUnitateOcupata(mesaj);
    }
    case platform::FolderLock::Result::Failed:
      // Leaves the switch for the throw below, where the lock object still exists and can give its
      // file and error.
      break;
  }
  throw platform::Exception(QStringLiteral("Nu pot crea fişierul de blocare \"%1\" al unităţii din folderul %2: %3.")
                                .arg(platform::WindowsPath(blocare->File()), cale, blocare->Error()));
}

// A folder that is not in the map is ignored, so releasing twice does no harm.
void ElibereazaUnitatea(const AnsiString& folder) { Blocari().erase(Cheie(platform::FromAnsi(folder))); }

void ElibereazaUnitatile() { Blocari().clear(); }

}  // namespace shell
