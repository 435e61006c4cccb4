#pragma once

#include <QByteArray>
#include <QImage>

#include <atomic>
#include <exception>

// Decodes the word pictures: JPEG held in memory to an 8-bit indexed picture
// of at most 256 colours, at the file's own pixel size.
namespace JpegDecoder {

// Pictures with more pixels are refused right after the header is read: a
// tiny file can declare 60000 x 60000 pixels, which would take minutes and
// many gigabytes to decode. A 50-megapixel photo still shows.
inline constexpr qint64 kMaxPixels = 100'000'000;

// Decoding memory allowed to the library, a backstop behind kMaxPixels that
// still holds the largest allowed picture (about 9 bytes a pixel at worst).
inline constexpr long kMaxMemory = 1024L * 1024 * 1024;

// A decode given up because its cancel flag was set. Not an Error: nobody
// asked for the picture any more, so there is nothing to show.
class Cancelled : public std::exception
{
public:
    const char *what() const noexcept override { return "picture decoding cancelled"; }
};

// The picture with a colour table of 256 entries: the quantiser's colours
// then black, or the grey levels 0..255 for a greyscale file. Raises
// EJPEGException with the decoder's message on any error or warning, and
// Cancelled soon after *cancel becomes true (checked between rows of every
// pass), so that a large picture nobody waits for stops at once.
QImage decode(const QByteArray &bytes, const std::atomic_bool *cancel = nullptr);

} // namespace JpegDecoder
