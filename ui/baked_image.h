// Pixels baked into the program's resources when it is built (ui/art/bake_art.cpp),
// stored uncompressed and read in place, with no decoding:
//   an image ("*.rgb32"): its width and height (32 bits each, the machine's byte order),
//     then its pixels, 32 bits each (0xffRRGGBB), row by row;
//   a picture on white ("*.tiles"): its width, height and tile count, then each tile of
//     16 x 16 pixels that is not all white: its corner (two 32-bit numbers) and its pixels.
//   BakedImage(":/tsubasami-16.rgb32")      -> the 16-pixel icon
//   BakedImage(":/no/such.rgb32")           -> a null image
//   TBakedPicture(":/diagram-1x.tiles")     -> 377 x 340, drawn on white tile by tile
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

namespace tsubasami {

// The image over the resource's own bytes (valid as long as the program runs); a null
// image when there is no such resource, or it is compressed or not as long as its size
// says. Where the bytes are not aligned for 32-bit pixels, a copy.
QImage BakedImage(const QString& path);

class TBakedPicture {
 public:
  // Empty when there is no such resource, or it is compressed or malformed.
  explicit TBakedPicture(const QString& path);

  bool IsNull() const { return count_ == 0; }
  QSize Size() const { return size_; }
  // Paints its tiles with the picture's top-left corner at `at`; what lies between them
  // is white, and left as it is.
  void Draw(QPainter& painter, QPoint at) const;
  // The whole picture on white.
  QImage ToImage() const;

 private:
  static constexpr int kTile = 16;
  static constexpr qsizetype kTileBytes = 2 * 4 + kTile * kTile * 4;

  QSize size_;
  quint32 count_ = 0;
  const uchar* tiles_ = nullptr;
  QByteArray copy_;  // the tiles, where the resource's bytes are not aligned
};

}  // namespace tsubasami
