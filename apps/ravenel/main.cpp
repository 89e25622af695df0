// The tax-sheet program.
#include <QApplication>
#include <QThreadPool>
#include <QTimer>
#include <memory>

#include "foundation/WindowGuards.h"
#include "foundation/controls/GardaText.h"
#include "foundation/controls/QPop.h"
#include "foundation/forms/ReportPreview.h"
#include "platform/AtomicFile.h"
#include "platform/Firebird.h"
#include "platform/MessageSink.h"
#include "platform/NamedMutex.h"
#include "platform/Paths.h"
#include "taxsheets/DocFise.h"
#include "taxsheets/FiseFiscale2005Main.h"

int main(int argc, char** argv) {
  platform::PrepareHeadlessEnvironment();
  QApplication app(argc, argv);
  // Windows open on the screen; the wheel changes no value the user is not editing.
  foundation::InstallWindowGuards(app);
  // Every text field refuses what the files cannot hold, where it is typed.
  foundation::InstaleazaGardaTextelor(app);
  if (!platform::IsHeadless()) foundation::InstallQuestionDialogs();
  // Two copies on the same "date.txt" would each save over the other's work.
  platform::NamedMutex oCopie(QStringLiteral("Ravenel_mutex"));
  if (oCopie.Wait(100) == platform::NamedMutex::WaitResult::TimedOut) {
    platform::ShowMessage(QStringLiteral("Programul Fise fiscale (ravenel) este deja pornit. Va rugam sa cautati "
                                         "programul in bara cu programele active."),
                          QStringLiteral("Fise fiscale"));
    return 2;
  }
  // This program's preview and print dialog: the A3 choice and the Romanian captions.
  foundation::ActiveazaAdaosuriRavenel();
  // The program's folder holds its document and the tax-office file.
  platform::ForceDirectories(taxsheets::DirectorProgram());
  // A save killed in the middle left its temporary beside the file it
  // replaces (the file itself is whole, old or new): this copy alone works
  // in the folder now.
  platform::RemoveInterruptedWrites(platform::NativePath(taxsheets::DirectorProgram()));
  auto main = std::make_unique<taxsheets::TFiseFiscale2005Main>();
  main->setAttribute(Qt::WA_QuitOnClose);
  main->show();
  if (platform::IsHeadless()) {
    const int ms = qEnvironmentVariableIntValue("QUENDEL_MENU_MS");
    QTimer::singleShot(ms, main.get(), &QWidget::close);
  }
  const int rezultat = app.exec();
  main.reset();  // saves the document
  // No thread runs on into the exit: the import's database engine is shut
  // down and the drawing's pooled threads are joined.
  platform::ShutdownFirebird();
  QThreadPool::globalInstance()->waitForDone();
  return rezultat;
}
