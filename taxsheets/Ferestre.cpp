#include "taxsheets/Ferestre.h"

#include <cstdio>

#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace taxsheets {

int ArataModal(QDialog& f, int rezultat) {
  if (platform::IsHeadless()) {
    std::fprintf(stderr, "WIN|%s\n", f.windowTitle().toUtf8().constData());
    std::fflush(stderr);
    return rezultat;
  }
  return f.exec();
}

void ArataEroarea(const std::exception& e) {
  const auto* p = dynamic_cast<const platform::Exception*>(&e);
  platform::ShowMessage(p ? p->Message() : QString::fromUtf8(e.what()), QStringLiteral("Fise fiscale"));
}

}  // namespace taxsheets
