// Text files from other editors: which bytes are UTF-8, what text they hold,
// and the refusal of a text that code page 1250 cannot keep.
#include <gtest/gtest.h>

#include <QFile>

#include "foundation/TextFisier.h"
#include "platform/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace foundation {
namespace {

TEST(TextFisier, UTF8OnlyWithItsMarkOrWhenValidBeyondAscii) {
  const struct {
    const char* ce;
    QByteArray octeti;
    bool utf8;
    QString text;
  } cazuri[] = {
      {"mark and comma-below letters",
       "\xEF\xBB\xBF\xC8\x98"
       "coala",
       true, QStringLiteral("Școala")},
      {"mark, ASCII", "\xEF\xBB\xBF[General]", true, QStringLiteral("[General]")},
      {"mark alone", "\xEF\xBB\xBF", true, QString()},
      {"valid UTF-8", "Gimnazial\xC4\x83", true, QStringLiteral("Gimnazială")},
      {"four-byte letter", "a\xF0\x9F\x98\x80", true, QString::fromUtf8("a\xF0\x9F\x98\x80")},
      {"ASCII", "Scoala", false, QStringLiteral("Scoala")},
      {"code page 1250",
       "\xAA"
       "coala Gimnazial\xE3",
       false, QStringLiteral("Şcoala Gimnazială")},
      // "Čš" in code page 1250 are also the UTF-8 of "Ț": valid UTF-8 is UTF-8.
      {"code page 1250 letters that are UTF-8 too", "\xC8\x9A", true, QStringLiteral("Ț")},
      {"overlong form", "\xC0\xAF", false, QStringLiteral("ŔŻ")},
      {"surrogate", "\xED\xA0\x80", false, QStringLiteral("í\u00A0€")},
      {"cut sequence at the end", "ab\xC4", false, QStringLiteral("abÄ")},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, QStringLiteral("ô\u0090€€")},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.ce);
    EXPECT_EQ(EsteTextUtf8(c.octeti), c.utf8);
    const QString text = TextulFisierului(c.octeti);
    EXPECT_EQ(text, c.text);
    // What is not UTF-8 is code page 1250, byte for byte.
    if (!c.utf8) { EXPECT_EQ(platform::ToAnsi(text), c.octeti.toStdString()); }
  }
}

TEST(TextFisier, TheCodePageKeepsWhatItCanAndRefusesTheRest) {
  EXPECT_EQ(TextDinFisierInAnsi(QStringLiteral("Școala Țăndărei"), QStringLiteral("C:\\a.txt")),
            "\xAA"
            "coala \xDE\xE3nd\xE3rei");
  try {
    TextDinFisierInAnsi(QStringLiteral("Colegiul Peña"), QStringLiteral("C:\\Quendel\\a.ini"), 7);
    ADD_FAILURE() << "taken";
  } catch (const platform::EConvertError& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Textul \"Colegiul Peña\" din fişierul C:\\Quendel\\a.ini, rândul 7 nu a fost primit: "
                             "caracterul \"ñ\" nu se pot păstra în fişierele programului (pagina de cod Windows "
                             "1250, a literelor româneşti). Scrieţi litera fără semn (de exemplu n în loc de ñ). "
                             "Corectaţi textul în fişier şi încercaţi din nou."));
  }
}

TEST(TextFisier, WhyAFileCannotBeReadIsSaidInRomanian) {
  testsupport::TempRoot root;
  root.WriteFile("C:\\Quendel\\a.txt", "x");
  EXPECT_EQ(MotivulCitiriiEsuate(QStringLiteral("C:\\Quendel\\lipsa.txt")), QStringLiteral("fişierul nu există"));
  EXPECT_EQ(MotivulCitiriiEsuate(QStringLiteral("C:\\Nicaieri\\lipsa.txt")), QStringLiteral("folderul lui nu există"));
  EXPECT_EQ(MotivulCitiriiEsuate(QStringLiteral("C:\\Quendel")), QStringLiteral("în locul fişierului este un folder"));
  // A folder on the way that is a link is named, not taken for a disk
  // fault: the file behind it exists and is readable.
  root.WriteFile("C:\\Temp\\afara\\a.txt", "x");
  ASSERT_TRUE(QFile::link(root.Native("C:\\Temp\\afara"), root.Native("C:\\Quendel\\L")));
  EXPECT_EQ(MotivulCitiriiEsuate(QStringLiteral("C:\\Quendel\\L\\a.txt")),
            QStringLiteral("în calea fişierului se află o legătură simbolică (link), pe care programul nu o urmează"));
}

}  // namespace
}  // namespace foundation
