// Style runs as Qt character formats and back.
#include <QColor>
#include <QFont>
#include <QPen>
#include <QTextCharFormat>
#include <algorithm>
#include <cmath>

#include "platform/styled/FontNumbers.h"
#include "platform/styled/Styl.h"

namespace tl {

namespace {

// Kept in the format so that what Qt cannot show exactly comes back unchanged.
constexpr int kFontNumberProperty = QTextFormat::UserProperty + 0x5354;  // the run's font number
// The face is stored whole so that faceOf can tell apart bits that share one Qt property.
constexpr int kFaceProperty = QTextFormat::UserProperty + 0x5355;        // the run's face bits

// Outline and shadow are both shown as a Qt text outline, so the format alone cannot tell which
// was set.
constexpr int kDrawnAsOutline = FaceOutline | FaceShadow;
// Condense and extend both become absolute letter spacing.
constexpr int kLetterSpacing = FaceCondense | FaceExtend;

// Fields the format leaves unset take their values from base.
QFont effectiveFont(const QTextCharFormat& format, const QFont& base) { return format.font().resolve(base); }

QColor colourOf(const QTextCharFormat& format) {
  const QBrush brush = format.foreground();
  // A format without a foreground brush reads as black.
  return brush.style() == Qt::NoBrush ? QColor(Qt::black) : brush.color();
}

// Rounds half away from zero and then clamps, so 40000.4 gives 32767 and -2.5 gives -3.
int clampToInt16(double v) { return int(std::clamp(std::lround(v), -32768L, 32767L)); }

}  // namespace

int faceOf(const QTextCharFormat& format, const QFont& base) {
  const QFont font = effectiveFont(format, base);
  int face = 0;
  // Weights from DemiBold up count as bold, so a weight of 600 sets FaceBold.
  if (font.weight() >= QFont::DemiBold) face |= FaceBold;
  if (font.italic()) face |= FaceItalic;
  if (font.underline()) face |= FaceUnderline;
  const int kept = format.hasProperty(kFaceProperty) ? format.intProperty(kFaceProperty) : 0;
  // The kept outline and shadow bits come back as stored, for example shadow alone; a visible
  // outline with no kept bits reads as plain outline.
  if (format.hasProperty(QTextFormat::TextOutline) && format.textOutline().style() != Qt::NoPen)
    face |= (kept & kDrawnAsOutline) ? (kept & kDrawnAsOutline) : FaceOutline;
  // Only absolute spacing counts; the 100 percent spacing that setFace writes for no spacing is
  // ignored.
  if (format.hasProperty(QTextFormat::FontLetterSpacing) && format.fontLetterSpacingType() == QFont::AbsoluteSpacing) {
    // Kept bits win over the sign: condense plus extend is written as spacing 0 and still comes
    // back as both.
    if (kept & kLetterSpacing) face |= kept & kLetterSpacing;
    else if (format.fontLetterSpacing() < 0) face |= FaceCondense;
    else if (format.fontLetterSpacing() > 0) face |= FaceExtend;
  }
  return face;
}

// Every property is set, also to "off", so that merging the format into styled text replaces
// the style there.
void setFace(QTextCharFormat& format, int face) {
  format.setFontWeight(face & FaceBold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(face & FaceItalic);
  format.setFontUnderline(face & FaceUnderline);
  // The pen takes the format's current foreground, so the colour has to be set before this call.
  format.setTextOutline(face & kDrawnAsOutline ? QPen(colourOf(format), 0) : QPen(Qt::NoPen));
  if (face & kLetterSpacing) {
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    // Extend gives +1, condense -1, and both together 0.
    format.setFontLetterSpacing((face & FaceExtend ? 1 : 0) - (face & FaceCondense ? 1 : 0));
  } else {
    format.setFontLetterSpacingType(QFont::PercentageSpacing);
    format.setFontLetterSpacing(100);
  }
  format.setProperty(kFaceProperty, face);
}

QTextCharFormat formatForStylRun(const StylRun& run) {
  QTextCharFormat format;
  const QString family = fontFamilyForNumber(run.font);
  format.setFontFamilies(QStringList{family});
  format.setProperty(kFontNumberProperty, int(run.font));
  // A size of 0 or less leaves the point size unset, so the base font's size applies.
  if (run.size > 0) format.setFontPointSize(run.size);
  format.setForeground(QColor::fromRgba64(run.red, run.green, run.blue));
  // Called after the foreground is set, so the outline pen gets the run's colour.
  setFace(format, run.face);
  return format;
}

StylRun stylRunForFormat(const QTextCharFormat& format, const QFont& base) {
  const QFont font = effectiveFont(format, base);
  StylRun run;
  const QString family = font.family();
  // The kept number counts only while the family still matches that number's name,
  // case-insensitively; after a family change the number is looked up from the new family.
  if (format.hasProperty(kFontNumberProperty) &&
      family.compare(fontFamilyForNumber(format.intProperty(kFontNumberProperty)), Qt::CaseInsensitive) == 0)
    run.font = int16_t(format.intProperty(kFontNumberProperty));
  else
    run.font = int16_t(fontNumberForFamily(family));
  double points = font.pointSizeF();
  // A font sized in pixels has its pixel count used as points, and a font with neither size falls
  // back to 12.
  if (points <= 0 && font.pixelSize() > 0) points = font.pixelSize();
  if (points <= 0) points = 12;
  run.size = int16_t(clampToInt16(points));
  // Line height and ascent as the classic metrics put them for a size.
  run.ascent = run.size;
  // Size 12 gives 12 + ceil(4.0) = 16; size 10 gives 10 + ceil(3.33) = 14.
  run.lineHeight = int16_t(clampToInt16(run.size + std::ceil(run.size / 3.0)));
  run.face = uint8_t(faceOf(format, base));
  // The colour is read back as 16-bit channels, matching the run's fields.
  const QRgba64 colour = colourOf(format).rgba64();
  run.red = colour.red();
  run.green = colour.green();
  run.blue = colour.blue();
  return run;
}

}  // namespace tl
