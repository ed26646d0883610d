// What the program says on standard error when part of its setting is missing at
// start-up. Each fault is one line under the category "tsubasami", for example
//   tsubasami: font "IPAPGothic" not found; the window is drawn in "DejaVu Sans" and laid out for it
// The program goes on without the missing part. The lines are in Japanese when the
// user's first language is Japanese (LANGUAGE, else LC_ALL, LC_MESSAGES or LANG, as Qt
// reads them: LANG=ja_JP.UTF-8), else in English; what Qt itself gives as a reason
// stays as Qt wrote it:
//   NoDisplayText()             -> "no display to open the window on (DISPLAY is not set)"
//                                  "窓を開くディスプレイがありません（DISPLAY が設定されていません）"
//   CannotOpenText("could not connect to display :987")
//                               -> "cannot open the window: could not connect to display :987"
//                                  "窓を開けません: could not connect to display :987"
#pragma once

#include <QLoggingCategory>
#include <QString>

namespace tsubasami {

Q_DECLARE_LOGGING_CATEGORY(lcStartup)

// Whether the user reads the start-up lines in Japanese. Needs no application object.
bool StartupInJapanese();

// The texts after "tsubasami: ".
QString NoDisplayText();
QString CannotOpenText(const QString& reason);
QString FontMissingText(const QString& designed, const QString& drawn);
QString TranslationsMissingText(const QString& folder);
QString IconMissingText(const QString& names);
QString NoSignalWatchText();

}  // namespace tsubasami
