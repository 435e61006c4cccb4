/*
 * Converts between bytes and QString in UTF-8 or Windows-1252, and changes the case of ASCII
 * letters. isValidUtf8() makes the choice for both decode() and encodingOf(), so the two agree on
 * the same bytes. fromWindows1252() and encode() share one table, the first reading it by index
 * and the second searching it for the way back.
 */
#include "base/text.h"

#include <algorithm>
#include <array>

namespace Text {

QString asciiUpper(QString s)
{
    for (QChar &c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return s;
}

QString asciiLower(QString s)
{
    for (QChar &c : s)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    return s;
}

namespace {
// 0x80..0x9F of Windows-1252; the five holes map to the C1 controls, as
// Windows itself does, so that no byte is lost.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

QString fromWindows1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Outside 0x80..0x9F a byte equals its code point: 0xE8 gives U+00E8, while 0x80 gives
        // U+20AC from the table.
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kHighControls[b - 0x80]) : QChar(b));
    }
    return out;
}

bool isValidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        // 0xC0 and 0xC1 could start only overlong forms and 0xF5 upwards would pass U+10FFFF, so
        // no range takes them.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last byte of the sequence is at i + extra; one cut short by the end fails here,
        // before the loop could read past it.
        if (i + extra >= n)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

QString decode(const QByteArray &bytes)
{
    if (!isValidUtf8(bytes))
        return fromWindows1252(bytes);
    QString s = QString::fromUtf8(bytes);
    if (s.startsWith(QChar(0xFEFF)))
        s.remove(0, 1);
    return s;
}

Encoding encodingOf(const QByteArray &bytes)
{
    // Plain ASCII and empty input pass the check and so count as UTF-8.
    return isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
}

QByteArray encode(const QString &text, Encoding encoding)
{
    if (encoding == Encoding::Utf8)
        return text.toUtf8();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        // The index gives the byte back: U+2019 is entry 18, so it becomes 0x92. Halves of a
        // surrogate pair are not in the table, so characters past U+FFFF lead to UTF-8 too.
        const auto *high = std::find(kHighControls.begin(), kHighControls.end(), u);
        if (high == kHighControls.end())
            return text.toUtf8();
        out.append(char(0x80 + (high - kHighControls.begin())));
    }
    return out;
}

} // namespace Text
