/*
 * Moves sessions between memory and files. Reading checks the size, loads the bytes and parses
 * them; writing goes through QSaveFile; the two exports share Csv and differ only in the table
 * written. Errors come back as text that starts with the path, never as exceptions of their own.
 */
#include "ui/session/session_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "batch/io/buffered_writer.h"
#include "batch/io/byte_stream.h"
#include "session/flight_result.h"
#include "session/session_csv.h"
#include "session/session_file.h"
#include "session/session_texts.h"
#include "session/standings.h"
#include "ui/window_language.h"

namespace tsubasami {
namespace {

// 67,108,864 bytes; a file of exactly this size is still read.
constexpr qint64 kMaxSessionBytes = qint64{64} << 20;

QString Said(const QString& path, const QString& what) {
  return QDir::toNativeSeparators(path) + QStringLiteral(": ") + what;
}

QString Pick(present::Language language, const char* japanese, const char* english) {
  return QString::fromUtf8(language == present::Language::kJapanese ? japanese : english);
}

std::string Csv(const session::Session& s, bool standings) {
  // Both tables start from the same evaluated flights; the standings are computed from these
  // results.
  const std::vector<session::FlightResult> results = session::EvaluateFlights(s);
  batch::StringSink text;
  {
    batch::BufferedWriter writer(text);
    if (standings) {
      session::WriteStandingsCsv(s, session::ComputeStandings(s, results), writer);
    } else {
      session::WriteFlightsCsv(s, results, writer);
    }
    // The writer buffers, so its bytes must be in `text` before Text() is read below.
    writer.Flush();
  }
  return text.Text();
}

}  // namespace

std::variant<session::Session, QString> ReadSessionPath(const QString& path, present::Language language) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return Said(path, file.errorString());
  // Checked before readAll, so that an oversized file is refused without being loaded.
  if (file.size() > kMaxSessionBytes)
    return Said(path, Pick(language, "64 MiB を超えています", "larger than 64 MiB"));
  const QByteArray bytes = file.readAll();
  // readAll has no failure result of its own and returns what it got; without this check a read
  // cut short would be parsed as if complete.
  if (file.error() != QFileDevice::NoError) return Said(path, file.errorString());
  // The view only borrows `bytes`, which must stay alive while the parser runs.
  session::SessionReadResult read =
      session::ReadSessionFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (const auto* error = std::get_if<session::FileError>(&read))
    return Said(path, ShownText(session::FileErrorText(*error, language)));
  return std::get<session::Session>(std::move(read));
}

QString WriteAtomically(const QString& path, std::string_view bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return Said(path, file.errorString());
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
    file.cancelWriting();
    return Said(path, file.errorString());
  }
  // The new content takes the place of the old file only here; on an earlier return QSaveFile
  // discards its temporary file.
  if (!file.commit()) return Said(path, file.errorString());
  return {};
}

std::string FlightsCsv(const session::Session& session) { return Csv(session, false); }
std::string StandingsCsv(const session::Session& session) { return Csv(session, true); }

}  // namespace tsubasami
