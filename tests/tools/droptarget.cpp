// A drop target for the drag tests: a window titled "Drop Target" that accepts any drop and
// writes what it received as JSON to the file named by its argument.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QWidget>

namespace {

class Target : public QWidget {
 public:
  explicit Target(QString out) : out_(std::move(out)) {
    setAcceptDrops(true);
    setWindowTitle(QStringLiteral("Drop Target"));
    resize(300, 300);
  }

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override { e->acceptProposedAction(); }
  void dragMoveEvent(QDragMoveEvent* e) override { e->acceptProposedAction(); }
  void dropEvent(QDropEvent* e) override {
    const QMimeData* m = e->mimeData();
    QJsonObject o;
    o["formats"] = QJsonArray::fromStringList(m->formats());
    const QImage image = qvariant_cast<QImage>(m->imageData());
    o["image"] = image.isNull() ? QJsonArray{} : QJsonArray{image.width(), image.height()};
    QJsonArray files;
    for (const QUrl& u : m->urls()) {
      QJsonObject f;
      f["path"] = u.toLocalFile();
      const QImage fileImage(u.toLocalFile());
      f["image"] = fileImage.isNull() ? QJsonArray{} : QJsonArray{fileImage.width(), fileImage.height()};
      files.append(f);
    }
    o["files"] = files;
    e->acceptProposedAction();
    QFile f(out_);
    if (f.open(QIODevice::WriteOnly)) f.write(QJsonDocument(o).toJson());
  }

 private:
  QString out_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) return 2;
  Target t(QString::fromLocal8Bit(argv[1]));
  t.move(600, 300);
  t.show();
  return app.exec();
}
