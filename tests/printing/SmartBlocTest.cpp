// The page-sum matrix.
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "printing/SmartBloc.h"

using printing::TSmartBloc;

namespace {

TEST(TSmartBloc, CellsOutsideTheMatrixRaise) {
  TSmartBloc b(3);
  EXPECT_EQ(b.NumarRanduri(), 1);
  EXPECT_EQ(b.GetValoare(2, 0), 0);  // the one row before sizing reads as zeros
  b.SetRowCount(4);
  b.SetValoare(2, 3, -7);
  EXPECT_EQ(b.GetValoare(2, 3), -7);
  // Both indexes need a check of their own. Laid out row by row, {3, 0} would be offset 3, well
  // within the 12 cells, so a check of the offset alone would let it through.
  struct {
    int c, r;
  } afara[] = {{-1, 0}, {0, -1}, {0, 4}, {3, 0}, {3, 3}, {2, 4}};
  for (auto p : afara) {
    SCOPED_TRACE(std::to_string(p.c) + "," + std::to_string(p.r));
    // EXPECT_THROW cannot look at the message, so the exception is caught by hand.
    try {
      b.GetValoare(p.c, p.r);
      ADD_FAILURE() << "read outside";
    } catch (const platform::Exception& e) {
      EXPECT_EQ(e.Message(), "Offset in afara tabloului");
    }
    EXPECT_THROW(b.SetValoare(p.c, p.r, 1), platform::Exception);
  }
}

TEST(TSmartBloc, ASecondSizingSaysSoAndKeepsTheValues) {
  QStringList mesaje;
  const auto inainte = platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join('\n');
    return 1;
  });
  TSmartBloc b(2);
  b.SetValoare(1, 0, 5);
  b.SetRowCount(3);
  EXPECT_EQ(b.GetValoare(1, 0), 0);  // the first sizing clears
  b.SetValoare(1, 2, 9);
  // The second sizing still takes effect: the 9 in row 2 stays and the new row 4 reads 0.
  b.SetRowCount(5);
  // Put back before mesaje goes out of scope, since the handler holds a reference to it.
  platform::SetQuestionHandler(inainte);
  EXPECT_EQ(mesaje, QStringList{"TSmartBloc.SetRowCount a fost apelata de cel putin 2 ori!"});
  EXPECT_EQ(b.GetValoare(1, 2), 9);
  EXPECT_EQ(b.GetValoare(1, 4), 0);
  EXPECT_EQ(b.NumarRanduri(), 5);
}

}  // namespace
