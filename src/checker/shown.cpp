/*
 * Walks the text one UTF-8 sequence at a time, since only the sequence around a byte from 0x80 to
 * 0x9F tells whether it is a control character, and swaps controls and backslashes for printable
 * escapes.
 */
#include "checker/shown.h"

namespace Shown {

namespace {

// The length of the UTF-8 sequence that starts at `at`, 0 when none does.
qsizetype sequenceAt(QByteArrayView text, qsizetype at)
{
    // Past the end this gives 0, which is no continuation byte, so a sequence cut short fails the
    // test.
    const auto byte = [&text](qsizetype i) { return i < text.size() ? uchar(text[i]) : 0; };
    const auto follows = [&](qsizetype i, uchar low = 0x80, uchar high = 0xBF) {
        return byte(i) >= low && byte(i) <= high;
    };
    const uchar lead = byte(at);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return follows(at + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong form, and no surrogate.
        const uchar low = lead == 0xE0 ? 0xA0 : 0x80;
        const uchar high = lead == 0xED ? 0x9F : 0xBF;
        return follows(at + 1, low, high) && follows(at + 2) ? 3 : 0;
    }
    // F0 80 would start an overlong form and F4 90 would lie above U+10FFFF, hence the narrower
    // range for the second byte.
    if (lead >= 0xF0 && lead <= 0xF4) {
        const uchar low = lead == 0xF0 ? 0x90 : 0x80;
        const uchar high = lead == 0xF4 ? 0x8F : 0xBF;
        return follows(at + 1, low, high) && follows(at + 2) && follows(at + 3) ? 4 : 0;
    }
    return 0;
}

QByteArray hex(uchar byte)
{
    return QByteArray::number(byte, 16).rightJustified(2, '0');
}

} // namespace

QByteArray escaped(QByteArrayView text, bool *anyEscaped)
{
    QByteArray out;
    out.reserve(text.size());
    bool changed = false;
    for (qsizetype i = 0; i < text.size();) {
        const uchar byte = uchar(text[i]);
        // É is C3 89 and is taken as a pair, so its 89 is not judged by itself; a lone 89 has
        // length 0 and is written out.
        const qsizetype length = sequenceAt(text, i);
        // A byte that starts no sequence is taken alone, and the walk picks up again at the next
        // one.
        const qsizetype taken = length ? length : 1;
        QByteArray written;
        if (byte == '\\')
            written = "\\\\";
        else if (byte == '\n')
            written = "\\n";
        else if (byte == '\r')
            written = "\\r";
        else if (byte == '\t')
            written = "\\t";
        else if (byte < 0x20 || byte == 0x7F || (length == 0 && byte >= 0x80 && byte <= 0x9F))
            written = "\\x" + hex(byte);
        else if (length == 2 && byte == 0xC2 && uchar(text[i + 1]) <= 0x9F)
            written = "\\u00" + hex(uchar(text[i + 1]));
        if (written.isEmpty())
            out += text.sliced(i, taken);
        else
            out += written;
        changed = changed || !written.isEmpty();
        i += taken;
    }
    // Set but not cleared here, so one flag can gather over many calls.
    if (changed && anyEscaped)
        *anyEscaped = true;
    return out;
}

} // namespace Shown
