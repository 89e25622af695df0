// The teacher's norm typed on the personal sheet is taken when its field is
// left, never at a key: every key reaches the field, no question comes
// between them, and a norm past its range is refused then, the previous norm
// coming back.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "foundation/controls/FullControlEdit.h"
#include "tests/employees/SuportFise.h"

namespace employees::test {
namespace {

TEST_F(Fise, TheTeachersNormIsTakenWhenItsFieldIsLeft) {
  struct Caz {
    const char* tastat;
    int64_t norma;  // hundredths of an hour, as taken when the field is left
    bool refuzat;
  } cazuri[] = {
      {"9", 900, false},
      // Six keys, every one kept until the field is left; then past the range.
      {"150000", 1800, true},
      {"13,5", 1350, false},
  };
  for (const Caz& c : cazuri) {
    Raspunsuri r;
    TFisaPersonala* f = DeschideFisaPersonala(Dupa("Popescu"), nullptr, false);
    Arata(*f);
    ASSERT_EQ(f->NormaIntrodusa(), 1800);
    f->EditNorma->setFocus();
    f->EditNorma->selectAll();
    QTest::keyClicks(f->EditNorma, QString::fromLatin1(c.tastat));
    // No question while typing, and every key is in the field.
    EXPECT_TRUE(r.texte.isEmpty()) << c.tastat << ": " << r.texte.join('\n').toStdString();
    EXPECT_EQ(f->EditNorma->text(), QString::fromLatin1(c.tastat));
    EXPECT_EQ(f->NormaIntrodusa(), 1800) << c.tastat;
    // Left for the next field.
    f->EditCompletare->setFocus();
    EXPECT_EQ(f->NormaIntrodusa(), c.norma) << c.tastat;
    // A norm past its range comes back as it was.
    if (c.refuzat) { EXPECT_EQ(f->EditNorma->text(), QStringLiteral("18,00")); }
    delete f;
  }
}

}  // namespace
}  // namespace employees::test
