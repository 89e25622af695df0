/*
 * Ties the month's document commands to the functions that print or show them, and gives the
 * start-up table a named entry for five windows. Command handlers go through one wrapper that
 * catches standard exceptions and shows them, so a failed document looks like a normal return to
 * whoever ran the command. The start-up entries are registered without that wrapper. Nothing is
 * printed here until a registered handler is called.
 */
#include "month/DocumenteleLunii.h"

#include <exception>
#include <functional>

#include "month/BorderouBanca.h"
#include "month/ComenziLunii.h"
#include "month/Fluturasi.h"
#include "month/FluturasiText.h"
#include "month/ListaNominala.h"
#include "month/ListaSemnaturi.h"
#include "month/StateDeAvans.h"
#include "platform/MessageSink.h"
#include "shell/Deschizatori.h"
#include "shell/Erori.h"

namespace month {

namespace {

// An error inside a document is shown and the window stays as it was.
ComandaLunii Aratand(std::function<void(const TCerereLuna&)> f) {
  // The action is moved into the returned handler, which owns it and can be kept after
  // registration ends. An exception not derived from std::exception still passes through.
  return [f = std::move(f)](const TCerereLuna& c) {
    try {
      f(c);
    } catch (const std::exception& e) {
      shell::ArataExceptia(e);
    }
  };
}

}  // namespace

void InregistreazaDocumenteleLunii() {
  InregistreazaComandaLunii(ComandaStateDeAvans, Aratand([](const TCerereLuna&) { TiparesteStateDeAvans(); }));
  InregistreazaComandaLunii(ComandaFluturasi, Aratand([](const TCerereLuna& c) {
                              switch (c.Varianta) {
                                // Variants 0 and 1 share one function and differ in the number
                                // passed, 4 or 6. Variants 2 to 5 go on unchanged, so 3 calls
                                // FluturasiText(3). A negative value or one above 5 only shows the
                                // message.
                                case 0:
                                  TiparesteFluturasi(c.Fereastra, 4);
                                  break;
                                case 1:
                                  TiparesteFluturasi(c.Fereastra, 6);
                                  break;
                                case 2:
                                case 3:
                                case 4:
                                case 5:
                                  FluturasiText(c.Varianta);
                                  break;
                                default:
                                  platform::ShowMessage(QStringLiteral("Nu cunosc varianta de fluturasi ..."));
                              }
                            }));
  InregistreazaComandaLunii(ComandaBorderouBanca, Aratand([](const TCerereLuna& c) {
                              TiparesteBorderou(c.Fereastra, c.Banca, TipBorderou(c.Tip));
                            }));
  InregistreazaComandaLunii(ComandaListaNominala, Aratand([](const TCerereLuna& c) { ListaNominala(c.Fereastra); }));
  InregistreazaComandaLunii(ComandaListaSemnaturi,
                            Aratand([](const TCerereLuna& c) { ListaDeSemnaturi(c.Fereastra); }));
  shell::InregistreazaFereastraDePornire(QStringLiteral("TListaNominalaView"), [] { ListaNominalaView(); });
  shell::InregistreazaFereastraDePornire(QStringLiteral("TForm12"), [] { Form12(); });
  shell::InregistreazaFereastraDePornire(QStringLiteral("TForm13"), [] { Form13(); });
  shell::InregistreazaFereastraDePornire(QStringLiteral("TForm14"), [] { Form14(); });
  shell::InregistreazaFereastraDePornire(QStringLiteral("TForm15"), [] { Form15(); });
}

}  // namespace month
