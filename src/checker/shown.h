#pragma once

#include <QByteArray>
#include <QByteArrayView>

// What the checker prints of names and of text read from files, which may
// hold any byte: a line break there would start a line of its own, such as
// a false verdict, and an escape character would drive the terminal. Such
// bytes are written out instead, so that every line printed is the
// checker's own.
namespace Shown {

// `text` with its control characters written out: a line break as \n, a
// carriage return as \r, a tab as \t, any other C0 control or DEL as \xHH,
// a C1 control as \u00HH in UTF-8 and as \xHH as a byte of its own (a
// terminal of 8-bit characters takes it for one), and a backslash as \\,
// so that what is shown reads back one way only. Every other byte, UTF-8
// or not, is kept. `anyEscaped`, when given, is set once anything was written
// out and otherwise left as it is.
QByteArray escaped(QByteArrayView text, bool *anyEscaped = nullptr);

// The line that tells how to read what was written out.
inline constexpr char kNote[] =
    "note: control characters in names and texts from files are shown escaped: \\n is a line break, \\r a "
    "carriage return, \\t a tab, \\xHH and \\u00HH other control characters, and \\\\ a backslash";

} // namespace Shown
