// The application object: title, icon, translations, the message-box service and the
// general error display, and the catch-all that keeps exceptions away from Qt.
#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <exception>
#include <memory>

#include "ui/message_box.h"
#include "ui/window_icon.h"

namespace tsubasami {

class Exception;

class TApplication : public QApplication {
  Q_OBJECT

 public:
  // Loads Qt's Japanese texts, the window icon and the user's decimal separator, puts
  // the floating-point unit in its starting state and routes the math library's domain
  // error report into a box of its own. Missing texts or icon are reported on standard
  // error, one line each; the program goes on without them.
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  static TApplication* Instance();

  // The taskbar title and the caption of the error display. Until SetTitle, the
  // executable's name with only its first letter in upper case ("Tsubasami").
  const QString& Title() const { return title_; }
  void SetTitle(const QString& title) { title_ = title; }

  // Shows a modal box through the current service; once the session is ending, shows
  // nothing and returns idOk.
  int MessageBox(const QString& text, const QString& caption, unsigned flags);
  // Replaces the service (the application does not take ownership); nullptr puts the
  // real boxes back.
  void SetMessageBoxService(IMessageBoxService* service);

  // Ends the session as the close box would (a signal asked for it): the boxes that are
  // up are dismissed, no box is shown any more, and every window is closed through its
  // close event once the boxes' own loops have returned. The event loop then ends.
  void EndSession();
  // Whether EndSession has been asked for: the program is ending.
  bool Ending() const { return ending_; }

  // The general error display: the message with the final "." rule, under the title,
  // with the error icon and one OK button.
  void ShowException(const Exception& exception);

  // What happens to an exception that escaped an event handler: EAbort is dropped,
  // any other Exception is shown, anything else is shown as an empty message.
  // Never throws.
  void HandleException(std::exception_ptr escaped) noexcept;

  // Runs one of our event handlers (a slot). An exception that escapes it is handled
  // right here, where it leaves our code: it never unwinds through Qt's frames, which are
  // built without the clean-ups that unwinding needs.
  template <typename Handler>
  void RunHandler(Handler&& handler) noexcept {
    std::exception_ptr escaped;
    try {
      handler();
      return;
    } catch (...) {
      escaped = std::current_exception();
    }
    HandleException(escaped);
  }

  // Delivers the event; an exception that escapes its handling anyway ends that event
  // only and is handled like one from RunHandler.
  bool notify(QObject* receiver, QEvent* event) override;

  // Installs Qt's Japanese texts from Qt's translations folder; false, after a report,
  // when they are not there (Qt's standard texts then stay in English).
  bool LoadQtTranslations();
  // Makes the icon of `images` the application's; false, after a report and with no
  // icon set, when one of them cannot be read.
  bool LoadWindowIcon(const QList<TIconImage>& images);

 protected:
  bool event(QEvent* event) override;

 private:
  QString title_;
  QTranslator qtTranslator_;
  TQtMessageBoxService qtBoxes_;
  IMessageBoxService* boxes_ = &qtBoxes_;
  bool ending_ = false;
};

}  // namespace tsubasami
