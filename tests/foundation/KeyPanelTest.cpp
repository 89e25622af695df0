/*
 * Checks the path of a key press: the focused control sees it first, what it leaves goes to the
 * panel's handlers, and what they leave non-zero goes on to the parent form.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "foundation/forms/KeyPanel.h"

namespace {

// A form that records the keys reaching it.
class Form : public QWidget {
 public:
  QList<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* e) override { keys << e->key(); }
};

TEST(KeyPanelTest, KeysLeftByTheControlsReachTheHandlersThenTheForm) {
  Form form;
  auto* panel = new foundation::TKeyPanel(&form);
  auto* edit = new QLineEdit(panel);
  QList<int> down;
  QString pressed;
  panel->OnKeyDown = [&](QObject* sender, int& key, Qt::KeyboardModifiers) {
    EXPECT_EQ(sender, panel);
    down << key;
    if (key == Qt::Key_F2) key = 0;  // handled here
  };
  panel->OnKeyPress = [&](QObject*, QChar& key) { pressed += key; };
  form.show();

  // Keys the edit takes never reach the panel.
  QTest::keyClick(edit, Qt::Key_A);
  EXPECT_TRUE(down.isEmpty());
  EXPECT_EQ(edit->text(), QStringLiteral("a"));

  // F2 and F3 both pass through the edit to OnKeyDown, but the handler sets F2 to 0, so the form
  // records F3 alone.
  QTest::keyClick(edit, Qt::Key_F2);
  QTest::keyClick(edit, Qt::Key_F3);
  EXPECT_EQ(down, (QList<int>{Qt::Key_F2, Qt::Key_F3}));
  EXPECT_EQ(form.keys, QList<int>{Qt::Key_F3});

  QTest::keyClick(panel, Qt::Key_Z);
  EXPECT_EQ(pressed, QStringLiteral("z"));
  EXPECT_EQ(form.keys.last(), Qt::Key_Z);
}

}  // namespace
