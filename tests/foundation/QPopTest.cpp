// The question dialog and the formatting of question texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <utility>

#include "foundation/controls/QPop.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "tests/support/Capturi.h"
#include "tests/support/TestSupport.h"

namespace qpop_test {

using namespace foundation;

namespace {

// Decodes the literal as UTF-8, so that non-ASCII letters such as the one in "Tipărire" arrive
// intact.
QString Q(const char* s) { return QString::fromUtf8(s); }

// Runs action on the question dialog once it is shown modally.
void WhenShown(std::function<void(TForm20*)> action) {
  // Must be queued before the call that opens the dialog, because that call blocks: the zero timer
  // fires in the dialog's own event loop. The action is copied into the timer, so it outlives this
  // function.
  QTimer::singleShot(0, [action] {
    // A failed check here leaves only the timer's lambda; the test body carries on from the
    // blocking call.
    auto* form = qobject_cast<TForm20*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    action(form);
  });
}

}  // namespace

// The answer is the button's position counted from 1, so clicking Butoane[1] gives 2 and
// Butoane[4] gives 5. 0 is kept for a dialog closed without a button.
TEST(QPop, AnswersTheButtonPressed) {
  testsupport::ScopedEnv windows("QUENDEL_HEADLESS", "0");
  const QStringList lines{Q("Pe rubrica X a fost introdusa o diferenta."), Q("A doua linie"), Q("A treia linie")};
  WhenShown([](TForm20* f) {
    // The count is asserted before the buttons are indexed, so a missing button fails the check
    // rather than reading past the list.
    ASSERT_EQ(f->Butoane.size(), 2);
    EXPECT_TRUE(f->Butoane[0]->isDefault());
    EXPECT_FALSE(f->Butoane[1]->isDefault());
    EXPECT_EQ(f->windowTitle(), Q("Intrebare"));
    f->Butoane[1]->click();
  });
  EXPECT_EQ(Intreaba(lines, {Q("Da"), Q("Nu")}, Q("Intrebare")), 2);

  WhenShown([](TForm20* f) { f->close(); });  // closed from the title bar
  EXPECT_EQ(Intreaba(lines, {Q("Da"), Q("Nu")}, Q("Intrebare")), 0);

  WhenShown([](TForm20* f) { f->Butoane[4]->click(); });
  EXPECT_EQ(Intreaba({Q("x")}, {Q("1"), Q("2"), Q("3"), Q("4"), Q("5")}, Q("t")), 5);
}

// Works out the expected positions from the labels' real heights and widths, so the test does not
// depend on the font in use.
TEST(QPop, Layout) {
  TForm20 form;
  const QStringList lines{Q("Linia unu"), Q("O linie ceva mai lunga decat prima"), Q("Trei")};
  form.Construieste(lines, {Q("Da"), Q("Nu"), Q("Renunt la toate modificarile facute")}, Q("Quendel"));
  ASSERT_EQ(form.Linii.size(), 3);
  // y follows the top of the next label. With labels 13 pixels high the tops are 10, 25 and 40,
  // and y ends at 55, already 2 pixels below the last label.
  int y = 10, w = 0;
  for (QLabel* l : form.Linii) {
    EXPECT_EQ(l->x(), 64);
    EXPECT_EQ(l->y(), y);
    y += l->height() + 2;
    w = std::max(w, l->width());
  }
  // Short captions get 75 pixels; a long one its width plus 14.
  EXPECT_EQ(form.Butoane[0]->width(), 75);
  // The second button starts at 64 + 75 + 5 = 144. The row lies 2 pixels below y, so 4 below the
  // last label.
  EXPECT_EQ(form.Butoane[1]->geometry(), QRect(64 + 75 + 5, y + 2, 75, 25));
  QPushButton* longOne = form.Butoane[2];
  EXPECT_EQ(longOne->width(), longOne->fontMetrics().horizontalAdvance(longOne->text()) + 14);
  // Two short buttons, each 75 wide with a gap of 5, come first, which puts this one at 224.
  EXPECT_EQ(longOne->x(), 64 + 80 + 80);
  EXPECT_EQ(form.width(), std::max(w, longOne->x() + longOne->width()) + 72);
  // The form has not been shown yet, when isVisible would be false for every child. isVisibleTo
  // tells whether the child would appear together with the form.
  EXPECT_FALSE(form.Label1->isVisibleTo(&form));
  EXPECT_FALSE(form.Button1->isVisibleTo(&form));
  EXPECT_EQ(form.Image1->geometry(), QRect(8, 8, 48, 49));
  form.show();
  testsupport::SalveazaCaptura(form.grab(), QStringLiteral("hc-intreaba"));
}

// A very long line is wrapped at words: the dialog stays narrower than a
// laptop's screen and keeps every word.
TEST(QPop, ALongLineIsWrapped) {
  TForm20 form;
  QString lunga;
  // Forty numbered words make 349 characters once the last blank is trimmed. The numbers make a
  // lost or repeated word show up in the comparison below.
  for (int i = 0; i < 40; ++i) lunga += QStringLiteral("cuvant%1 ").arg(i);
  form.Construieste({Q("Atentie:"), lunga.trimmed(), Q("Sigur?")}, {Q("Da"), Q("Nu")}, Q("Quendel"));
  ASSERT_EQ(form.Linii.size(), 3);
  EXPECT_LE(form.width(), 900);
  // The text is compared without line breaks, so the wrapping has to come from the label and not
  // from breaks put into the text.
  EXPECT_EQ(form.Linii[1]->text(), lunga.trimmed());
  // The first label holds one short word and serves as the measure of a single line. The labels
  // and buttons below must then move down by the full wrapped height.
  EXPECT_GT(form.Linii[1]->height(), 2 * form.Linii[0]->height());
  EXPECT_GE(form.Linii[2]->y(), form.Linii[1]->y() + form.Linii[1]->height());
  EXPECT_GE(form.Butoane[0]->y(), form.Linii[2]->y() + form.Linii[2]->height());
}

// With no lines there are no labels to give the form its height. The icon, 49 high from a top of
// 8, ends at 57 and still fits into 64.
TEST(QPop, ShortQuestionKeepsMinimumHeight) {
  TForm20 form;
  form.Construieste({}, {Q("OK")}, Q("Quendel"));
  EXPECT_GE(form.height(), 64);
}

TEST(QPop, HeadlessGoesThroughTheSink) {
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  // One answer is taken per question, in order: 2, then 7. The third question finds the list used
  // up and gets 1.
  testsupport::ScopedEnv answers("QUENDEL_ANSWERS", "2,7");
  platform::ResetHeadlessAnswers();
  testing::internal::CaptureStderr();
  EXPECT_EQ(Intreaba({Q("Salvez?"), Q("Datele se pierd.")}, {Q("Da"), Q("Nu")}, Q("Quendel")), 2);
  // The lines are joined by a backslash and the letter n, not by a real line break, so one message
  // stays one line of output.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "MSG|Quendel|Salvez?\\nDatele se pierd.\n");
  // 7 comes back although the question has two buttons: a listed answer is not held to the number
  // of buttons.
  EXPECT_EQ(Intreaba({Q("Salvez?")}, {Q("Da"), Q("Nu")}, Q("Quendel")), 7);
  EXPECT_EQ(Intreaba({Q("Salvez?")}, {Q("Da"), Q("Nu")}, Q("Quendel")), 1);  // the default
  platform::ResetHeadlessAnswers();
}

TEST(QPop, InstalledHandlerShowsTheDialog) {
  testsupport::ScopedEnv windows("QUENDEL_HEADLESS", "0");
  InstallQuestionDialogs();
  WhenShown([](TForm20* f) {
    EXPECT_EQ(f->Linii.size(), 1);
    EXPECT_TRUE(f->Butoane[1]->isDefault());
    f->Butoane[2]->click();
  });
  platform::Question q;
  q.Caption = Q("Quendel");
  q.Lines = {Q("Continuati?")};
  q.Buttons = {Q("Da"), Q("Nu"), Q("Anulare")};
  // Counted from 1 like the answers, so 2 marks Butoane[1] as the default.
  q.DefaultButton = 2;
  EXPECT_EQ(platform::Ask(q), 3);
  // The handler is shared by the whole process; it is taken out so that it does not answer
  // questions of later tests.
  platform::SetQuestionHandler(nullptr);
}

// A message that says something went wrong ("Problema", as the forms caption
// their refusals) carries the warning sign, not the information sign; a
// question keeps its question mark.
TEST(QPop, AProblemMessageCarriesTheWarningSign) {
  // The number of buttons weighs more than the caption: "Problema" gives the warning sign with one
  // button, but the question mark with two.
  const struct {
    const char* titlu;
    int butoane;
    TPictograma p;
  } cazuri[] = {{"Problema", 1, TPictograma::Avertisment}, {"Eroare", 1, TPictograma::Avertisment},
                {"Error", 1, TPictograma::Avertisment},    {"Warning", 1, TPictograma::Avertisment},
                {"Quendel", 1, TPictograma::Informatie},   {"Tipărire", 1, TPictograma::Informatie},
                {"Problema", 2, TPictograma::Intrebare}};
  for (const auto& c : cazuri) EXPECT_EQ(PictogramaPentru(QString::fromUtf8(c.titlu), c.butoane), c.p) << c.titlu;
  testsupport::ScopedEnv windows("QUENDEL_HEADLESS", "0");
  InstallQuestionDialogs();
  QImage aratata;
  WhenShown([&](TForm20* f) {
    // The picture is copied out while the dialog is open, as the comparison comes after it has
    // closed.
    aratata = f->Image1->pixmap().toImage();
    f->Butoane[0]->click();
  });
  platform::ShowMessage(Q("Parola introdusa este incorecta"), Q("Problema"));
  platform::SetQuestionHandler({});
  QWidget w;
  EXPECT_EQ(aratata, w.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48).toImage());
  // Guards the check above, which would prove little if the style drew both signs alike.
  EXPECT_NE(aratata, w.style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48).toImage());
}

TEST(QPop, FormateazaCinci) {
  EXPECT_EQ(FormateazaCinci(Q("Pe rubrica %s a fost introdusa o diferenta de %s LEI."), Q("Spor"), Q("12,50")),
            Q("Pe rubrica Spor a fost introdusa o diferenta de 12,50 LEI."));
  // The number before the colon picks an argument counted from 0, and a plain %s takes the one
  // after the last picked. So %1 gives b, %0 gives a, and %s goes on with argument 1, b again; c
  // stays unused.
  EXPECT_EQ(FormateazaCinci(Q("%1:s-%0:s-%s"), Q("a"), Q("b"), Q("c")), Q("b-a-b"));
  // A width of 5 pads "ab" on the left, -5 pads "cd" on the right, and .2 cuts "efgh" to "ef".
  EXPECT_EQ(FormateazaCinci(Q("[%5s][%-5s][%.2s]"), Q("ab"), Q("cd"), Q("efgh")), Q("[   ab][cd   ][ef]"));
  EXPECT_EQ(FormateazaCinci(Q("100%% %s"), Q("x")), Q("100% x"));
  EXPECT_EQ(FormateazaCinci(Q("%s%s%s%s%s%s"), Q("1"), Q("2"), Q("3"), Q("4"), Q("5"), Q("6")), Q("123456"));
  // Each of these formats must throw instead of giving back a half-filled text.
  for (const char* bad : {"%d", "%s%s%s%s%s%s%s", "%", "%*s", "%7:s", "%q"}) {
    EXPECT_THROW(FormateazaCinci(Q(bad)), platform::EConvertError) << bad;
  }
}

// A question of the program through the window session's dialog: the system
// box captions it names are shown in Romanian, its own captions as they are,
// and a line broken with "\n\r" shows no blank at the start of its next line.
TEST(QPop, SessionQuestionsShowRomanianCaptionsAndCleanLines) {
  testsupport::ScopedEnv windows("QUENDEL_HEADLESS", "0");
  InstallQuestionDialogs();
  QStringList butoane, linii;
  QString titlu;
  WhenShown([&](TForm20* f) {
    titlu = f->windowTitle();
    // The lambda gathers the texts before it clicks, while the labels and buttons still exist.
    for (QPushButton* b : f->Butoane) butoane << b->text();
    for (QLabel* l : f->Linii) linii << l->text();
    f->Butoane[1]->click();
  });
  platform::Question q;
  q.Caption = Q("Confirm");
  // A single entry with both kinds of break, "\n\r" and "\r\n". It stays one label, in which each
  // pair becomes one "\n".
  q.Lines = {Q("Atentie!\n\rCodul numeric personal (1) este INCORECT!\r\nIgnorati eroarea?")};
  q.Buttons = {Q("Yes"), Q("No"), Q("Cancel"), Q("Help"), Q("Mai bine nu")};
  EXPECT_EQ(platform::Ask(q), 2);
  EXPECT_EQ(titlu, Q("Confirmare"));
  EXPECT_EQ(butoane, (QStringList{Q("Da"), Q("Nu"), Q("Renunt"), Q("Ajutor"), Q("Mai bine nu")}));
  // The program's own titles stay as they are.
  WhenShown([&](TForm20* f) {
    titlu = f->windowTitle();
    f->Butoane[0]->click();
  });
  // The same question is asked again with another caption. The second action does not add to
  // linii, so the check at the end sees the lines of the first showing.
  q.Caption = Q("Quendel- inapoi in timp");
  EXPECT_EQ(platform::Ask(q), 1);
  platform::SetQuestionHandler({});
  EXPECT_EQ(titlu, Q("Quendel- inapoi in timp"));
  EXPECT_EQ(linii, QStringList{Q("Atentie!\nCodul numeric personal (1) este INCORECT!\nIgnorati eroarea?")});
}

// What the user reads of the class library's file and conversion messages
// is Romanian, the file's name and the system's reason kept, line by line.
TEST(QPop, LibraryMessagesAreShownInRomanian) {
  // Pairs of the text given and the text expected. A reason without a translation is kept after
  // the translated sentence, and a text that matches no known message comes back unchanged.
  const std::pair<const char*, const char*> cazuri[] = {
      {"Cannot open file \"C:\\Quendel\\A\\salar.bin\". No such file or directory",
       "Fisierul \"C:\\Quendel\\A\\salar.bin\" nu poate fi deschis. Fisierul sau folderul nu exista."},
      {"EFOpenError\n\rCannot create file \"A:\\x.txt\". Permission denied",
       "EFOpenError\nFisierul \"A:\\x.txt\" nu poate fi creat. Accesul nu este permis."},
      {"Cannot open file \"C:\\a.txt\".", "Fisierul \"C:\\a.txt\" nu poate fi deschis."},
      {"Cannot create file \"C:\\b\". Some other reason", "Fisierul \"C:\\b\" nu poate fi creat. Some other reason"},
      {"Cannot write file \"C:\\c.bin\"", "Fisierul \"C:\\c.bin\" nu poate fi scris."},
      {"'12a' is not a valid integer value", "'12a' nu este un numar intreg valid."},
      {"Stream read error", "Eroare la citirea fisierului."},
      {"Stream write error", "Eroare la scrierea fisierului."},
      {"Nu gasesc rubrica", "Nu gasesc rubrica"}};
  for (const auto& [en, ro] : cazuri) EXPECT_EQ(TextRomanesc(Q(en)), Q(ro)) << en;
  // On the screen, through the session's dialog.
  testsupport::ScopedEnv windows("QUENDEL_HEADLESS", "0");
  InstallQuestionDialogs();
  QStringList linii;
  // The message is passed in English, so the translation must happen on the way to the label.
  WhenShown([&](TForm20* f) {
    for (QLabel* l : f->Linii) linii << l->text();
    f->Butoane[0]->click();
  });
  platform::ShowMessage(Q("'x2' is not a valid integer value"));
  platform::SetQuestionHandler({});
  EXPECT_EQ(linii, QStringList{Q("'x2' nu este un numar intreg valid.")});
}

}  // namespace qpop_test
