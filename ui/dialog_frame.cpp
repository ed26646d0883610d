/*
 * Asks for a dialog's frame in two steps: window flags before the box is shown, then, on X11, a
 * window property written directly through xcb. In a build without xcb, or on another platform,
 * the second step does nothing and the flags alone carry the request.
 */
#include "ui/dialog_frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>

#if defined(TSUBASAMI_HAVE_XCB)
#include <xcb/xcb.h>
#endif

namespace tsubasami {
namespace {

#if defined(TSUBASAMI_HAVE_XCB)
// The Motif hints' layout and the bits we ask for.
constexpr std::uint32_t kHintsFunctions = 1u << 0;
constexpr std::uint32_t kHintsDecorations = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionClose = 1u << 5;
constexpr std::uint32_t kDecorationBorder = 1u << 1;
constexpr std::uint32_t kDecorationTitle = 1u << 3;
constexpr std::uint32_t kDecorationMenu = 1u << 4;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  // The 0 lets the server create the atom when it does not exist yet, so XCB_ATOM_NONE here comes
  // from a request that got no reply.
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(qstrlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  // xcb leaves the reply to the caller to free; free accepts null.
  free(reply);
  return atom;
}

void WriteMotifHints(xcb_connection_t* connection, xcb_window_t window) {
  const xcb_atom_t hints = Atom(connection, "_MOTIF_WM_HINTS");
  if (hints == XCB_ATOM_NONE) return;
  // The first word, 1 | 2 = 3, marks the next two as meaningful: functions 4 | 32 = 36 and
  // decorations 2 | 8 | 16 = 26. The other two stay zero, as no flag announces them.
  const std::uint32_t value[5] = {kHintsFunctions | kHintsDecorations, kFunctionMove | kFunctionClose,
                                  kDecorationBorder | kDecorationTitle | kDecorationMenu, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, hints, hints, 32, 5, value);
  // xcb queues requests, so without a flush the change could wait in the buffer.
  xcb_flush(connection);
}
#endif

}  // namespace

void AskForDialogFrame(QWidget& box) {
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                     Qt::WindowCloseButtonHint);
}

void WriteDialogFrameHints(const QWidget& box) {
#if defined(TSUBASAMI_HAVE_XCB)
  // The handle is tested before winId(), which would itself create a native window for a box that
  // has none.
  if (QGuiApplication::platformName() != QStringLiteral("xcb") || !box.windowHandle()) return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr)
    WriteMotifHints(connection, static_cast<xcb_window_t>(box.winId()));
#else
  (void)box;
#endif
}

}  // namespace tsubasami
