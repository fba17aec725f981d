#pragma once
#include <QString>

// Stored text shown to people: control characters (codes 0-31, 127 and
// 128-159) kept in a record must neither drive a terminal nor break a line.
// The stored bytes are never changed; only what is shown.
namespace DisplayText {
// For the command-line tool's text output: each control character in a
// visible escaped form ("\n", "\r", "\t", "\x1b", "\u009b").
QString escaped(const QString& text);
// For the windows' lists: each control character shown as a blank, so that
// a line stays one line.
QString blanked(const QString& text);
} // namespace DisplayText
