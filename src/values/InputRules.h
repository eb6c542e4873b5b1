#pragma once
// What a value typed or read from a file must be before it is stored,
// whichever way it comes in and whichever engine stores it: text without
// control characters, dates of a note within the range a note window takes.
// A refusal names the field and quotes at most the start of a long value.

#include <QDate>
#include <QString>

namespace kestrova {

// The dates a note may carry (the note windows' date edits take no others).
inline const QDate kFirstNoteDate{2003, 1, 1};
inline const QDate kLastNoteDate{3000, 12, 31};
bool IsNoteDate(const QDate& date);
QString NoteDateRefusal(const QString& field);

// Control characters (NUL, BEL, ESC, tab, CR, LF, DEL, the C1 range) have
// no place in a stored text: one engine stores them, the other refuses NUL,
// and exports would carry them.
bool HasControlCharacter(const QString& text);
QString ControlCharacterRefusal(const QString& field);

// The refusal of a typed figure that is no number (a comma only between
// groups of three digits, "." for decimals) or lies beyond ±kLargestFigure;
// empty when the text is a figure a quantity, price or amount takes ("" too).
QString FigureRefusal(const QString& text);

// A value as a refusal quotes it: its first 40 characters, "…" after a longer one.
QString ShortQuote(const QString& value);

}  // namespace kestrova
