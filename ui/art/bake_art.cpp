// Bakes the window's art for the program, when the program is built, so that the program
// needs neither Qt SVG nor an image decoder to start:
//   diagram.pic          res/diagram.svg drawn once into a QPicture, Qt's own record of
//                        painting commands, which the window replays with QPainter at any
//                        scale, as sharp as the art itself;
//   diagram-1x.tiles     the same drawn at 1x, as the tiles of 16 x 16 pixels that are
//                        not all white (ui/baked_image.h): a sixth of its pixels;
//   tsubasami-N.rgb32    the window icon's sizes (res/icons/tsubasami-N.png): their width
//                        and height (32 bits each, the machine's byte order), then their
//                        pixels, 32-bit 0xffRRGGBB, row by row.
//   tsubasami_bake_art res build/…/art
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>
#include <cstdio>

namespace {

bool WriteRaw(const QImage& image, const QString& path) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const quint32 size[2] = {quint32(rgb.width()), quint32(rgb.height())};
  if (file.write(reinterpret_cast<const char*>(size), sizeof size) != qint64(sizeof size)) return false;
  const qint64 row = qint64(rgb.width()) * 4;
  for (int y = 0; y < rgb.height(); ++y)
    if (file.write(reinterpret_cast<const char*>(rgb.constScanLine(y)), row) != row) return false;
  return true;
}

bool IsWhite(const QImage& image, const QRect& tile) {
  for (int y = tile.top(); y <= tile.bottom(); ++y)
    for (int x = tile.left(); x <= tile.right(); ++x)
      if (image.pixel(x, y) != 0xffffffffu) return false;
  return true;
}

// The picture's size and its tile count (32 bits each), then each tile that is not all
// white: its corner (two 32-bit numbers) and its 16 x 16 pixels, white beyond the picture.
bool WriteTiles(const QImage& image, const QString& path) {
  constexpr int kTile = 16;
  QByteArray tiles;
  quint32 count = 0;
  for (int y = 0; y < image.height(); y += kTile)
    for (int x = 0; x < image.width(); x += kTile) {
      const QRect tile = QRect(x, y, kTile, kTile) & image.rect();
      if (IsWhite(image, tile)) continue;
      QImage pixels(kTile, kTile, QImage::Format_RGB32);
      pixels.fill(Qt::white);
      QPainter(&pixels).drawImage(0, 0, image, x, y, tile.width(), tile.height());
      const quint32 corner[2] = {quint32(x), quint32(y)};
      tiles.append(reinterpret_cast<const char*>(corner), sizeof corner);
      tiles.append(reinterpret_cast<const char*>(pixels.constBits()), kTile * kTile * 4);
      ++count;
    }
  QFile file(path);
  const quint32 header[3] = {quint32(image.width()), quint32(image.height()), count};
  return file.open(QIODevice::WriteOnly) &&
         file.write(reinterpret_cast<const char*>(header), sizeof header) == qint64(sizeof header) &&
         file.write(tiles) == tiles.size();
}

bool BakeDiagram(const QString& svg, const QDir& out) {
  QSvgRenderer art(svg);
  if (!art.isValid()) return false;
  const QRect area(QPoint(0, 0), art.defaultSize());
  QPicture picture;
  {
    QPainter painter(&picture);
    art.render(&painter, area);
  }
  picture.setBoundingRect(area);  // its size is the art's, whatever the strokes reach
  if (!picture.save(out.filePath(QStringLiteral("diagram.pic")))) return false;
  QImage pixels(area.size(), QImage::Format_RGB32);
  pixels.fill(Qt::white);
  {
    QPainter painter(&pixels);
    painter.drawPicture(0, 0, picture);
  }
  return WriteTiles(pixels, out.filePath(QStringLiteral("diagram-1x.tiles")));
}

bool BakeIcons(const QDir& icons, const QDir& out) {
  for (const int size : {16, 24, 32, 48}) {
    const QString name = QStringLiteral("tsubasami-%1").arg(size);
    const QImage icon(icons.filePath(name + QStringLiteral(".png")));
    if (icon.size() != QSize(size, size) || !WriteRaw(icon, out.filePath(name + QStringLiteral(".rgb32"))))
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <res folder> <output folder>\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  const QDir res(QString::fromLocal8Bit(argv[1]));
  const QDir out(QString::fromLocal8Bit(argv[2]));
  if (!BakeDiagram(res.filePath(QStringLiteral("diagram.svg")), out) ||
      !BakeIcons(QDir(res.filePath(QStringLiteral("icons"))), out)) {
    std::fprintf(stderr, "%s: cannot bake the art of %s into %s\n", argv[0], argv[1], argv[2]);
    return 1;
  }
  return 0;
}
