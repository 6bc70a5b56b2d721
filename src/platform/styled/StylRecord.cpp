// Reading and writing the binary style scrap.
#include "platform/styled/Styl.h"

namespace tl {

namespace {

// Per run: start in 4 bytes, then line height, ascent and font in 2 each, face in 1, one pad byte,
// then size, red, green and blue in 2 each.
constexpr qsizetype kRunSize = 20;

// Values are big-endian, high byte first.
uint16_t u16At(const QByteArray& d, qsizetype i) { return uint16_t(uint8_t(d[i]) << 8 | uint8_t(d[i + 1])); }
int32_t s32At(const QByteArray& d, qsizetype i) { return int32_t(uint32_t(u16At(d, i)) << 16 | u16At(d, i + 2)); }

void put16(QByteArray& out, uint16_t v) {
  out.append(char(v >> 8));
  out.append(char(v));
}

}  // namespace

// The start offset is left out, so runs at different places can still share a style.
bool StylRun::sameStyle(const StylRun& o) const {
  return lineHeight == o.lineHeight && ascent == o.ascent && font == o.font && face == o.face && size == o.size &&
         red == o.red && green == o.green && blue == o.blue;
}

QVector<StylRun> parseStyl(const QByteArray& styl) {
  QVector<StylRun> runs;
  if (styl.size() < 2) return runs;
  // The count is read as signed, so a negative count reads no runs.
  const int count = int16_t(u16At(styl, 0));
  // Runs cut short by a truncated record are never read past the data's end.
  const qsizetype available = (styl.size() - 2) / kRunSize;
  for (qsizetype i = 0; i < count && i < available; ++i) {
    const qsizetype at = 2 + i * kRunSize;
    StylRun run;
    run.start = s32At(styl, at);
    run.lineHeight = int16_t(u16At(styl, at + 4));
    run.ascent = int16_t(u16At(styl, at + 6));
    run.font = int16_t(u16At(styl, at + 8));
    run.face = uint8_t(styl[at + 10]);
    run.size = int16_t(u16At(styl, at + 12));
    run.red = u16At(styl, at + 14);
    run.green = u16At(styl, at + 16);
    run.blue = u16At(styl, at + 18);
    // Runs at a negative offset are dropped, and so are runs that go back before the previous one.
    if (run.start < 0) continue;
    if (!runs.isEmpty() && run.start < runs.last().start) continue;
    // Of several runs at one offset, the last one read wins.
    if (!runs.isEmpty() && run.start == runs.last().start) runs.removeLast();
    runs.append(run);
  }
  return runs;
}

QByteArray encodeStyl(const QVector<StylRun>& runs) {
  QByteArray out;
  // The count is capped at 32767 so that it still reads back as positive in a signed field.
  const qsizetype count = std::min<qsizetype>(runs.size(), 32767);
  out.reserve(2 + count * kRunSize);
  put16(out, uint16_t(count));
  for (qsizetype i = 0; i < count; ++i) {
    const StylRun& r = runs[i];
    put16(out, uint16_t(uint32_t(r.start) >> 16));
    put16(out, uint16_t(r.start));
    put16(out, uint16_t(r.lineHeight));
    put16(out, uint16_t(r.ascent));
    put16(out, uint16_t(r.font));
    out.append(char(r.face));
    out.append('\0');
    put16(out, uint16_t(r.size));
    put16(out, r.red);
    put16(out, r.green);
    put16(out, r.blue);
  }
  return out;
}

// With runs at 0, 5 and 12 and a range of 7 to 20, the run at 5 becomes the first run at 0 and the
// run at 12 moves to 5; no runs gives an empty record.
QByteArray stylRange(const QByteArray& styl, qsizetype from, qsizetype to) {
  const QVector<StylRun> runs = parseStyl(styl);
  QVector<StylRun> part;
  for (const StylRun& run : runs) {
    if (run.start <= from) {
      part = {run};  // the latest run that starts at or before `from`
      part.first().start = 0;
    } else if (run.start < to) {
      StylRun moved = run;
      moved.start = int32_t(run.start - from);
      part.append(moved);
    }
  }
  return part.isEmpty() ? QByteArray() : encodeStyl(part);
}

}  // namespace tl
