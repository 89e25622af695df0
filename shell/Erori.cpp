/*
 * Turns an exception into text and shows it in a message box, testing at run time whether it
 * belongs to the platform family, which supplies its own class name and message.
 */
#include "shell/Erori.h"

#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace shell {

QString NumeClasa(const std::exception& e) {
  if (const auto* p = dynamic_cast<const platform::Exception*>(&e)) return QString::fromLatin1(p->ClassName());
  return QStringLiteral("Exception");
}

QString MesajExceptie(const std::exception& e) {
  if (const auto* p = dynamic_cast<const platform::Exception*>(&e)) return p->Message();
  // Outside the family, what() is read as UTF-8.
  return QString::fromUtf8(e.what());
}

QString TextGeneral(const std::exception& e) { return NumeClasa(e) + QStringLiteral("\n\r") + MesajExceptie(e); }

void ArataExceptia(const std::exception& e) { platform::ShowMessage(MesajExceptie(e), QStringLiteral("Quendel")); }

void ArataExceptiaGenerala(const std::exception& e) {
  platform::ShowMessage(TextGeneral(e), QStringLiteral("Quendel"));
}

}  // namespace shell
