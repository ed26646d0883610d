/*
 * Builds the start-up messages, each as a Japanese and an English text of which one is chosen at
 * the call by the user's first system language. The functions only return text; printing it under
 * lcStartup is left to the caller.
 */
#include "ui/startup_report.h"

#include <QLocale>
#include <QStringList>

namespace tsubasami {
namespace {

// The text in the user's language: Japanese, or English.
QString Said(const char* japanese, const char* english) {
  return StartupInJapanese() ? QString::fromUtf8(japanese) : QString::fromUtf8(english);
}

}  // namespace

Q_LOGGING_CATEGORY(lcStartup, "tsubasami")

bool StartupInJapanese() {
  const QStringList languages = QLocale::system().uiLanguages();
  // Only the first language counts: "ja-JP" gives Japanese, "en-US" followed by "ja-JP" gives
  // English. An empty list gives English too, and is tested first because front() needs an
  // element.
  return !languages.isEmpty() && QLocale(languages.front()).language() == QLocale::Japanese;
}

QString NoDisplayText() {
  return Said("窓を開くディスプレイがありません（DISPLAY が設定されていません）",
              "no display to open the window on (DISPLAY is not set)");
}

QString CannotOpenText(const QString& reason) {
  return Said("窓を開けません: ", "cannot open the window: ") + reason;
}

// Both names go in through one arg() call, so a "%2" inside the first name is not taken for a
// placeholder.
QString FontMissingText(const QString& designed, const QString& drawn) {
  return Said("フォント「%1」が見つかりません。窓は「%2」で描き、その大きさに合わせて並べます",
              "font \"%1\" not found; the window is drawn in \"%2\" and laid out for it")
      .arg(designed, drawn);
}

QString TranslationsMissingText(const QString& folder) {
  return Said(
             "Qt の日本語の文言が見つかりません（%1 に qtbase_ja.qm がありません。パッケージ "
             "qt6-translations-l10n）。Qt の標準の文言は英語のままです",
             "Qt's Japanese texts not found (qtbase_ja.qm in %1, package qt6-translations-l10n); "
             "Qt's standard texts stay in English")
      .arg(folder);
}

QString IconMissingText(const QString& names) {
  return Said("窓のアイコン %1 を読めません。窓はアイコンなしで開きます",
              "window icon %1 could not be read; the window has no icon")
      .arg(names);
}

QString NoSignalWatchText() {
  return Said("SIGTERM、SIGHUP、SIGINT を待ち受けられません。これらを受けるとすぐに終わります",
              "cannot watch for SIGTERM, SIGHUP and SIGINT; they end the program at once");
}

}  // namespace tsubasami
