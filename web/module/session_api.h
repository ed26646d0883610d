// A launch day's session for the page, as C functions for JavaScript, over session/:
// the page keeps its session as the text of a session file (session/session_file.h)
// and asks this module for everything that follows from it, so the page shows the
// same statuses, heights, words, standings, CSV and sheets as the tool.
//
// Every function answers JSON, kept until the next call (web/module/reply_buffer.h):
// {"ok":true, ...} or {"ok":false,"error":TEXT} where the session file cannot be read
// (the error as session/session_texts.h words it). `language` is 0 for Japanese, 1 for
// English.
//   tsubasami_session_evaluate('{"format":"tsubasami-session","version":1}', 0)
//     -> {"ok":true,"problems":[{"kind":"bad-distance",…,"subject":"L1",…},{…"L2"…}],
//         "flights":[],"standings":[]}
//   tsubasami_session_evaluate('{"format":"x"}', 1)
//     -> {"ok":false,"error":"line 1, column 11: not a Tsubasami session file"}
//   tsubasami_session_standings_csv(day.json)
//     -> {"ok":true,"csv":"event,kind,target,entry,rank,…"}, the bytes
//        `tsubasami-calc --session day.json --standings` writes
#pragma once

extern "C" {

// The session's problems, each flight's result and the standings:
//   "problems":  [{"kind":"bad-distance","index":0,"subject":"L1","text":"L1 が…"}]
//   "flights":   [{"status":"valid","reason":"","words":"有効","height":"203.0",
//                  "stationHeights":["189.4","214.0"],"lost":[false,false],
//                  "verdict":"closed","closure":"6.1","eyeHeight":false}]
//   "standings": [{"event":"高度","kind":"highest","target":"",
//                  "competitors":[{"bib":"1","name":"…","team":"1班","rank":1,
//                                  "result":"203.0","height":"203.0","flight":0,"flights":1}],
//                  "teams":[{"team":"1班","rank":1,"total":"406.0","members":2,"scored":2}]}]
// A competitor without a valid flight has a null rank, result, height and flight.
const char* tsubasami_session_evaluate(const char* text, int language);

// The session file as every face writes it (members in the format's order): "file".
const char* tsubasami_session_file(const char* text, int language);

// The flights ("csv") or the standings ("csv") as the tool writes them for this file.
const char* tsubasami_session_flights_csv(const char* text, int language);
const char* tsubasami_session_standings_csv(const char* text, int language);

// The printable sheets: "pages":[{"kind":"record","texts":[{"x":…,"y":…,"w":…,"h":…,
// "text":"…","size":10,"bold":false,"align":"left"}],"lines":[[x1,y1,x2,y2,width]],
// "boxes":[[x,y,w,h,lineWidth,shaded]]}], millimetres from the page's top left.
const char* tsubasami_session_sheets(const char* text, int language);

// A roster or a flight table in `size` bytes (CSV in any of the batch's encodings, or a
// workbook), named `name`, read with the method of `method` (0 two-line, 1 baseline,
// -1 as the table says) and "." as the decimal point: "session" (a session file's text
// with the table's events, roster and flights) and "problems" ([{"line":3,"fatal":false,
// "text":"…"}]); {"ok":false,"error":…} for a file that is no table (the batch's words)
// or one with a fatal problem (the first one's words).
const char* tsubasami_session_import_table(const char* bytes, int size, const char* name, int method,
                                           int language);
}
