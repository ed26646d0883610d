/*
 * Answers accessibility queries about TImage controls by reading title and description from the
 * widget when asked, so later changes are seen. Qt reaches this through a factory that wraps
 * TImage objects.
 */
#include "ui/image_accessible.h"

#include <QAccessibleWidget>
#include <QString>

#include "ui/image.h"

namespace tsubasami {
namespace {

class TImageAccessible : public QAccessibleWidget {
 public:
  explicit TImageAccessible(TImage* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

  QString text(QAccessible::Text kind) const override {
    // The cast holds because the constructor accepts nothing but a TImage.
    const auto* image = static_cast<const TImage*>(widget());
    if (kind == QAccessible::Name) return image->Title();
    if (kind == QAccessible::Description) return image->Description();
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* ImageAccessibleFactory(const QString& /*className*/, QObject* object) {
  if (auto* image = qobject_cast<TImage*>(object)) return new TImageAccessible(image);
  return nullptr;
}

}  // namespace

void InstallImageAccessibility() {
  // The initializer runs on the first call only, however many controls are constructed.
  static const bool installed = [] {
    QAccessible::installFactory(ImageAccessibleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace tsubasami
