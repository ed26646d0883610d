/*
 * Turns baked resource bytes into images without decoding them. StoredBytes gives a view of the
 * raw resource, Word reads the header numbers, and the total length must match the header exactly
 * before a pixel is used. Pixels are then used where they lie, or from a copy if they are
 * misaligned. A refused resource gives a null image or an empty picture, not an error.
 */
#include "ui/baked_image.h"

#include <QPainter>
#include <QResource>
#include <cstdint>
#include <cstring>

namespace tsubasami {
namespace {

bool Aligned(const uchar* data) { return reinterpret_cast<std::uintptr_t>(data) % alignof(quint32) == 0; }

// The resource's bytes when it is there and stored as it is; empty else.
QByteArrayView StoredBytes(const QString& path) {
  const QResource resource(path);
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return {};
  return QByteArrayView(resource.data(), resource.size());
}

// Copies the bytes out because the data may not be aligned for a direct 32-bit read. The index
// counts words, so index 2 reads bytes 8 to 11; the caller checks the length first.
quint32 Word(QByteArrayView bytes, qsizetype index) {
  quint32 word;
  std::memcpy(&word, bytes.data() + index * 4, sizeof word);
  return word;
}

}  // namespace

QImage BakedImage(const QString& path) {
  const QByteArrayView bytes = StoredBytes(path);
  if (bytes.size() < 8) return QImage();
  const quint32 width = Word(bytes, 0), height = Word(bytes, 1);
  // A 16 x 16 image must be exactly 8 + 16 * 16 * 4 = 1032 bytes long.
  if (width == 0 || height == 0 || bytes.size() != 8 + qsizetype(width) * height * 4) return QImage();
  const auto* pixels = reinterpret_cast<const uchar*>(bytes.data()) + 8;
  // This QImage borrows the bytes and does not own them; copy() below gives it memory of its own.
  const QImage image(pixels, int(width), int(height), int(width) * 4, QImage::Format_RGB32);
  return Aligned(pixels) ? image : image.copy();
}

TBakedPicture::TBakedPicture(const QString& path) {
  const QByteArrayView bytes = StoredBytes(path);
  if (bytes.size() < 12) return;
  const quint32 width = Word(bytes, 0), height = Word(bytes, 1), count = Word(bytes, 2);
  // A tile takes 8 + 1024 = 1032 bytes, so two tiles need 12 + 2064 = 2076. Returning here leaves
  // count_ at 0, which is what IsNull tests.
  if (width == 0 || height == 0 || count == 0 || bytes.size() != 12 + qsizetype(count) * kTileBytes) return;
  size_ = QSize(int(width), int(height));
  count_ = count;
  tiles_ = reinterpret_cast<const uchar*>(bytes.data()) + 12;
  if (!Aligned(tiles_)) {
    copy_ = QByteArray(reinterpret_cast<const char*>(tiles_), qsizetype(count) * kTileBytes);
    // tiles_ now points into copy_, so copy_ must not change afterwards. The tile size is a
    // multiple of 4, so one aligned start aligns every tile.
    tiles_ = reinterpret_cast<const uchar*>(copy_.constData());
  }
}

void TBakedPicture::Draw(QPainter& painter, QPoint at) const {
  painter.save();
  painter.setClipRect(QRect(at, size_), Qt::IntersectClip);  // the tiles' white beyond the picture
  for (quint32 i = 0; i < count_; ++i) {
    const uchar* tile = tiles_ + qsizetype(i) * kTileBytes;
    quint32 corner[2];
    std::memcpy(corner, tile, sizeof corner);
    // Wraps the tile's pixels in place, just past its 8-byte corner.
    const QImage pixels(tile + 8, kTile, kTile, kTile * 4, QImage::Format_RGB32);
    painter.drawImage(at + QPoint(int(corner[0]), int(corner[1])), pixels);
  }
  painter.restore();
}

QImage TBakedPicture::ToImage() const {
  QImage image(size_, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  Draw(painter, QPoint(0, 0));
  return image;
}

}  // namespace tsubasami
