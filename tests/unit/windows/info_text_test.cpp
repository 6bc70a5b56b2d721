// The text Get Info writes into the info window.
#include <QStringList>
#include <gtest/gtest.h>

#include "capture/ClipWindowFind.h"

namespace {
// Position 0 gets a default-made clipdata, so the flavours given start at position 1; infoText is
// handed that layout here.
std::vector<clipdata> flavours(std::initializer_list<clipdata> list) {
  std::vector<clipdata> v(1);  // position 0 holds no flavour
  v.insert(v.end(), list);
  return v;
}
}  // namespace

TEST(InfoText, OneLinePerFlavourInCaptureOrderAndTheTotal) {
  const QString text = ClipWindowFind::infoText(
      "Clipboard 3", flavours({{"TEXT", QByteArray(5, 'a')}, {"styl", QByteArray(22, '\0')}}));
  // Each type is padded to eight columns before its size, lines are separated by carriage returns,
  // and the total adds the sizes: 5 + 22 = 27.
  EXPECT_EQ(text, QString("Info for Clipboard 3\r\rType    Size\rTEXT    5\rstyl    22\r\rTotal   27"));
}

TEST(InfoText, NoFlavoursGiveFiveLinesEndingInAZeroTotal) {
  const QString text = ClipWindowFind::infoText("Clipboard 0", flavours({}));
  EXPECT_EQ(text.split('\r'), QStringList({"Info for Clipboard 0", "", "Type    Size", "", "Total   0"}));
}

TEST(InfoText, SizesAreByteCountsAndTheTotalDoesNotOverflow) {
  // 64 flavours sharing one 40 MB buffer: 2.5 GB in all, beyond a 32-bit count.
  const QByteArray big(40 * 1024 * 1024, 'x');
  std::vector<clipdata> list(1);
  for (int i = 0; i < 64; ++i) list.push_back({"utxt", big});
  list.push_back({"snd ", QByteArray("\xff\xfe", 2)});
  const QString text = ClipWindowFind::infoText("Clipboard 9", list);
  EXPECT_TRUE(text.contains("\rutxt    41943040\r"));
  EXPECT_TRUE(text.contains("\rsnd     2\r")) << "the type keeps its blank, then four more";
  // 64 × 41943040 = 2684354560 bytes, plus the 2 of the sound flavour, gives 2684354562, which is
  // above 2147483647, the largest signed 32-bit value.
  EXPECT_TRUE(text.endsWith("\rTotal   2684354562")) << qPrintable(text.right(30));
}
