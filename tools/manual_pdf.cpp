// Build tool: turns the user's manual (Markdown) into the PDF the program ships.
//   tl_manualpdf <manual.md> <output.pdf> [name=image-file ...]
// Each name=image-file pair makes that image available to the manual as ![...](name).
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>

namespace {

int fail(const QString& message) {
  std::fprintf(stderr, "tl_manualpdf: %s\n", qPrintable(message));
  return 1;
}

// Every chapter (level-1 heading) but the first starts a new page.
void breakBeforeChapters(QTextDocument& doc) {
  bool first = true;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (b.blockFormat().headingLevel() != 1) continue;
    if (first) {
      first = false;
      continue;
    }
    QTextCursor c(b);
    QTextBlockFormat f = b.blockFormat();
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.setBlockFormat(f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A build machine has no display; fonts and layout need none.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) return fail(QStringLiteral("usage: tl_manualpdf manual.md output.pdf [name=image ...]"));

  QFile source(args[1]);
  if (!source.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read ") + args[1]);
  const QString markdown = QString::fromUtf8(source.readAll());

  QTextDocument doc;
  QFont body(QStringLiteral("DejaVu Sans"));
  body.setPointSizeF(10.5);
  doc.setDefaultFont(body);
  doc.setDocumentMargin(0);
  doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  // After the text: setting it clears the document's resources.
  for (int i = 3; i < args.size(); ++i) {
    const qsizetype eq = args[i].indexOf('=');
    if (eq <= 0) return fail(QStringLiteral("not name=image: ") + args[i]);
    QImage image(args[i].mid(eq + 1));
    if (image.isNull()) return fail(QStringLiteral("cannot read image ") + args[i].mid(eq + 1));
    doc.addResource(QTextDocument::ImageResource, QUrl(args[i].left(eq)), image);
  }
  breakBeforeChapters(doc);

  QSaveFile out(args[2]);
  if (!out.open(QIODevice::WriteOnly)) return fail(QStringLiteral("cannot write ") + args[2]);
  {
    QPdfWriter writer(&out);
    writer.setTitle(QStringLiteral("Tamberlocke Users Manual"));
    writer.setCreator(QStringLiteral("Tamberlocke"));
    writer.setResolution(300);
    // Printing adds a margin of 2 cm around the text of its own.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    doc.print(&writer);
  }
  if (!out.commit()) return fail(QStringLiteral("cannot write ") + args[2]);
  return 0;
}
