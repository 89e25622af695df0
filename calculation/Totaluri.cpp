/*
 * Loads the user totals by walking a binary stream strictly in field order: a header with the
 * record count, then each record with its captions, counted terms and closing id. Fields that are
 * not kept are still read, because the next field is reached only by consuming them.
 */
#include "calculation/Totaluri.h"

#include <QFile>

#include "data/ValueStream.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace calculation {

void CitesteTotaluri(const QString& caleWindows, std::vector<std::unique_ptr<TVariabilaTotal>>& totaluri) {
  if (!platform::FileExists(caleWindows)) return;
  QFile f;
  if (!platform::OpenForReading(f, platform::NativePath(caleWindows)))
    throw platform::EFOpenError(QStringLiteral("Cannot open file \"%1\"").arg(caleWindows));
  data::TReader r(f, 1024);
  r.ReadInteger();  // reserved
  const int32_t n = r.ReadInteger();
  for (int32_t i = 0; i < n; ++i) {
    auto t = std::make_unique<TVariabilaTotal>();
    r.ReadInteger();
    t->Denumire = r.ReadString();
    t->Antet1 = r.ReadString();
    t->Antet2 = r.ReadString();
    r.ReadInteger();
    const int32_t m = r.ReadInteger();
    // Each term takes at least seven bytes; a count beyond what is left is damage.
    r.CheckCount(m, 7);
    for (int32_t k = 0; k < m; ++k) {
      TNodSuma nod;
      r.ReadInteger();
      nod.SpecialIdTermen = r.ReadInteger();
      r.ReadInteger();
      r.ReadInteger();
      r.ReadInteger();
      nod.NumeTermen = r.ReadString();
      nod.Aduna = r.ReadBoolean();
      nod.CuLunaIntreaga = r.ReadBoolean();
      t->Termeni.push_back(std::move(nod));
    }
    t->SpecialIdTotal = r.ReadInteger();
    // Handed over only when complete: a record that raises midway is freed by its unique_ptr and
    // never enters the list.
    totaluri.push_back(std::move(t));
  }
}

}  // namespace calculation
