// What a window manager (openbox, on Xvfb) is asked for and makes of our windows: the
// main window keeps its fixed frame (minimize and close, no maximize, no resizing), and
// every message box asks for a dialog's frame only (title and close: no minimize,
// maximize or resizing), as a transient dialog of the window it belongs to.
#include <xcb/xcb.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <memory>

#include "ui/Unit1.h"
#include "ui/application.h"
#include "ui/message_box.h"
#include "ui_test_support.h"

using namespace tsubasami;
using namespace tsubasami::test_support;

namespace {

xcb_connection_t* Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t Atom(const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(Connection(), 0, static_cast<uint16_t>(qstrlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(Connection(), cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

QString AtomName(xcb_atom_t atom) {
  xcb_get_atom_name_reply_t* reply =
      xcb_get_atom_name_reply(Connection(), xcb_get_atom_name(Connection(), atom), nullptr);
  if (!reply) return {};
  const QString name = QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
  std::free(reply);
  return name;
}

// A property of 32-bit items (atoms, windows, cardinals).
QList<uint32_t> Property(WId window, const char* name) {
  const xcb_get_property_cookie_t cookie = xcb_get_property(Connection(), 0, static_cast<xcb_window_t>(window),
                                                            Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(Connection(), cookie, nullptr);
  QList<uint32_t> items;
  if (reply && reply->format == 32) {
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) items.append(values[i]);
  }
  std::free(reply);
  return items;
}

QStringList AtomNames(WId window, const char* name) {
  QStringList names;
  for (const uint32_t atom : Property(window, name)) names << AtomName(atom);
  return names;
}

// What the window manager allows (it writes the list itself), without the actions every
// managed window has.
QStringList AllowedActions(WId window) {
  QStringList actions = AtomNames(window, "_NET_WM_ALLOWED_ACTIONS");
  actions.removeIf([](const QString& action) {
    return !action.contains(QStringLiteral("MINIMIZE")) && !action.contains(QStringLiteral("MAXIMIZE")) &&
           !action.contains(QStringLiteral("RESIZE")) && !action.contains(QStringLiteral("CLOSE"));
  });
  actions.sort();
  return actions;
}

struct TSeenFrame {
  QStringList types;
  QList<uint32_t> motif;
  QStringList allowed;
  bool transientForMain = false;
  bool fixedSize = false;
};

}  // namespace

class WindowManagerTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanupTestCase() { form_.reset(); }

  // The main window: where it was designed to open, and not to be maximized or resized.
  void mainWindowKeepsItsFixedFrame() {
    QTRY_COMPARE(form_->frameGeometry().topLeft(), QPoint(356, 184));
    QTRY_VERIFY(!AllowedActions(form_->winId()).isEmpty());
    QCOMPARE(AllowedActions(form_->winId()), (QStringList{"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE"}));
    QCOMPARE(form_->size(), QSize(402, 524));
  }

  void messageBoxesAskForADialogsFrame_data() {
    QTest::addColumn<unsigned>("flags");
    QTest::newRow("a calculation's message") << unsigned(mbOk | mbIconError);
    QTest::newRow("the math library's report") << unsigned(mbOk | mbIconError | mbTaskModal | mbSetForeground);
  }
  // Each real box, while it is up: a transient dialog with Motif hints for a title and a
  // close box only, which the window manager offers no maximizing or resizing for.
  void messageBoxesAskForADialogsFrame() {
    QFETCH(unsigned, flags);
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    TSeenFrame seen;
    QTimer::singleShot(0, this, [this, &seen] { WatchTheBox(seen); });
    TQtMessageBoxService boxes;
    boxes.MessageBox(QStringLiteral("φ1またはφ2が0の場合は計算できません。"), QStringLiteral("エラー"), flags);
    QCOMPARE(seen.types.value(0), QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG"));
    // functions and decorations given; move and close; border, title and window menu
    QCOMPARE(seen.motif, (QList<uint32_t>{0x3, 0x24, 0x1a, 0, 0}));
    // (openbox keeps its minimize button on every dialog, whatever the hints say)
    seen.allowed.removeAll(QStringLiteral("_NET_WM_ACTION_MINIMIZE"));
    QCOMPARE(seen.allowed, QStringList{"_NET_WM_ACTION_CLOSE"});
    QVERIFY(seen.fixedSize);
    if (!(flags & mbTaskModal)) QVERIFY2(seen.transientForMain, "the box belongs to the main window");
  }

 private:
  // Reads the box's frame once the window manager has taken it and our hints are there
  // (or after two seconds), then closes it with Enter.
  void WatchTheBox(TSeenFrame& seen) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    const bool ready = box && box->isVisible() && !Property(box->winId(), "_NET_WM_ALLOWED_ACTIONS").isEmpty() &&
                       Property(box->winId(), "_MOTIF_WM_HINTS").value(1) == 0x24;
    if (!ready && ++polls_ < 100) {
      QTimer::singleShot(20, this, [this, &seen] { WatchTheBox(seen); });
      return;
    }
    polls_ = 0;
    if (!box) return;
    QTest::qWait(100);  // the window manager's answer to the hints written after the map
    seen.types = AtomNames(box->winId(), "_NET_WM_WINDOW_TYPE");
    seen.motif = Property(box->winId(), "_MOTIF_WM_HINTS");
    seen.allowed = AllowedActions(box->winId());
    seen.transientForMain = Property(box->winId(), "WM_TRANSIENT_FOR").value(0) == form_->winId();
    seen.fixedSize = box->minimumSize() == box->maximumSize();
    QTest::keyClick(box, Qt::Key_Return);
  }

  std::unique_ptr<TForm1> form_;
  int polls_ = 0;
};

TSUBASAMI_UI_TEST_MAIN(WindowManagerTest)
#include "window_manager_test.moc"
