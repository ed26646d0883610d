// The real modal boxes, driven closed as a person would: their texts, captions, icons
// and owners, their face (the window's font throughout, no icons on buttons, even where
// the style asks for them), that the window takes no input while one is up, and that
// the focus returns to the control that had it.
#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui_test_support.h"

using namespace tsubasami;
using namespace tsubasami::test_support;

namespace {

struct TSeenBox {
  QString text;
  QString caption;
  QMessageBox::Icon icon;
  bool owned;          // has a parent window
  bool windowBlocked;  // a key aimed at the main window was refused
  QStringList faces;   // "family pixel-size" of the text and of each button
  bool buttonIcons;    // any button shows an icon
};

// A style that asks for icons on dialog buttons, as some desktop themes do.
class TButtonIconsStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

QString Face(const QWidget& widget) {
  return QStringLiteral("%1 %2").arg(QFontInfo(widget.font()).family()).arg(widget.font().pixelSize());
}

}  // namespace

class RealBoxTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QApplication::setStyle(new TButtonIconsStyle(QApplication::style()->name())); }

  void init() {
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    seen_.clear();
    closer_.setInterval(30);
    connect(&closer_, &QTimer::timeout, this, &RealBoxTest::CloseModalBox);
    closer_.start();
  }
  void cleanup() {
    closer_.stop();
    closer_.disconnect();
    form_.reset();
  }

  void boxesAsShown_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("shownTexts");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<bool>>("owned");
    QTest::addColumn<bool>("selectionKept");
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QTest::newRow("zero elevation") << QStringList(6, QStringLiteral("0"))
                                    << QStringList{QStringLiteral("φ1またはφ2が0の場合は計算できません。")}
                                    << QStringList{QStringLiteral("エラー")} << QList<bool>{true} << true;
    QTest::newRow("domain report, then no solution")
        << QStringList{"100", "100", "135", "135", "45", "45"}
        << QStringList{QStringLiteral("sqrt: DOMAIN error"), QStringLiteral("計算できませんでした。")}
        << QStringList{exe, QStringLiteral("エラー")} << QList<bool>{false, true}
        << false;  // Qt drops the selection when a box follows a box (known, left alone)
    QTest::newRow("overflow in the error display")
        << QStringList{"1e155", "0", "45", "45", "45", "45"}
        << QStringList{QStringLiteral("浮動小数点数のオーバーフロー.")} << QStringList{QStringLiteral("ツバサミ")}
        << QList<bool>{true} << true;
  }
  void boxesAsShown() {
    QFETCH(QStringList, texts);
    QFETCH(QStringList, shownTexts);
    QFETCH(QStringList, captions);
    QFETCH(QList<bool>, owned);
    QFETCH(bool, selectionKept);
    FillInputBoxes(*form_, texts);
    QTest::keyClick(form_->L1Edit, Qt::Key_Tab);
    QTest::keyClick(form_->L2Edit, Qt::Key_Tab);  // focus in T1Edit, "135"/"45"/"0" selected
    const QString selectedBefore = form_->T1Edit->selectedText();
    QTest::keyClick(form_->T1Edit, Qt::Key_Return);  // returns once every box is closed
    QCOMPARE(seen_.size(), shownTexts.size());
    for (qsizetype i = 0; i < seen_.size(); ++i) {
      QCOMPARE(seen_[i].text, shownTexts[i]);
      QCOMPARE(seen_[i].caption, captions[i]);
      QCOMPARE(seen_[i].icon, QMessageBox::Critical);
      QCOMPARE(seen_[i].owned, owned[i]);
      QVERIFY(seen_[i].windowBlocked);
      QCOMPARE(seen_[i].faces, QStringList(2, Face(*form_)));
      QVERIFY(!seen_[i].buttonIcons);
    }
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    QCOMPARE(QApplication::focusWidget(), form_->T1Edit);
    if (selectionKept) QCOMPARE(form_->T1Edit->selectedText(), selectedBefore);
    QTest::keyClick(form_->T1Edit, Qt::Key_7);  // the window works as before
    QVERIFY(form_->T1Edit->text().endsWith(u'7'));
  }

 private:
  void CloseModalBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    const QString before = form_->T1Edit->text();
    QTest::keyClick(form_->windowHandle(), Qt::Key_9);  // as a person's key, blocked
    const bool blocked = form_->T1Edit->text() == before;
    QStringList faces{Face(*box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))};
    bool buttonIcons = false;
    for (const QAbstractButton* button : box->buttons()) {
      faces << Face(*button);
      buttonIcons = buttonIcons || !button->icon().isNull();
    }
    seen_.append({box->text(), box->windowTitle(), box->icon(), box->parentWidget() != nullptr, blocked, faces,
                  buttonIcons});
    QTest::keyClick(box, Qt::Key_Return);
  }

  QTimer closer_;
  QList<TSeenBox> seen_;
  std::unique_ptr<TForm1> form_;
};

TSUBASAMI_UI_TEST_MAIN(RealBoxTest)
#include "real_box_test.moc"
