#pragma once

#include "base/error.h"

#include <QByteArray>
#include <QImage>

#include <atomic>
#include <exception>
#include <optional>
#include <stop_token>

// Decodes the word pictures: JPEG held in memory to an 8-bit indexed picture
// of at most 256 colours, at the file's own pixel size, turned upright as the
// file's EXIF orientation asks (a phone photo taken upright shows upright).
namespace JpegDecoder {

// Pictures with more pixels are refused right after the header is read: a
// tiny file can declare 60000 x 60000 pixels, which would take minutes and
// many gigabytes to decode. A 50-megapixel photo still shows.
inline constexpr qint64 kMaxPixels = 100'000'000;

// Decoding memory allowed to the library, a backstop behind kMaxPixels that
// still holds the largest allowed picture (about 9 bytes a pixel at worst).
inline constexpr long kMaxMemory = 1024L * 1024 * 1024;

// Scans a file may hold, and the pixels times scans it may cost, checked as
// each scan begins. Encoders write 6 scans for a progressive greyscale
// picture and 10 for colour; a file of tiny scans that each cost a pass over
// every pixel would otherwise keep the game busy for minutes. A picture at
// the pixel budget may still have the 10 scans of a common progressive file.
inline constexpr int kMaxScans = 100;
inline constexpr qint64 kMaxScanPixels = 10 * kMaxPixels;

// The case number of "Insufficient memory (case %d)" when the picture's own
// pixels cannot be allocated; the library's cases are single digits.
inline constexpr int kPictureMemoryCase = 100;

// A decode given up because a stop was asked of it. Not an Error: nobody
// asked for the picture any more, so there is nothing to show.
class Cancelled : public std::exception
{
public:
    const char *what() const noexcept override { return "picture decoding cancelled"; }
};

// What a refusal is about, beside the message a player sees, for whoever
// explains it further (the vocabulary checker). `values` are the message's:
//   NotJpeg       the file's first two bytes
//   Damaged       a warning about the data (cut short, corrupt coded data)
//   Unsupported   the start-of-frame marker of a process the decoder lacks
//   Precision     the bits per sample
//   TooLarge      width, height
//   TooManyScans  width, height, the scans allowed
//   NotGreyOrRgb  the colour components, then 1 when they are YCCK
//   FileTooLarge  the file's size in whole megabytes
//   Other         none: any other error of the library
struct Refusal
{
    enum class Kind { NotJpeg, Damaged, Unsupported, Precision, TooLarge, TooManyScans, NotGreyOrRgb, FileTooLarge, Other };
    Kind kind = Kind::Other;
    int values[3] = {};
};

// The EJPEGException that decode() and PictureFile::read() raise.
class Refused : public EJPEGException
{
public:
    Refused(QString message, Refusal why) : EJPEGException(std::move(message)), m_why(why) {}
    const Refusal &why() const { return m_why; }

private:
    Refusal m_why;
};

// How far a decode has come, in thousandths, for whoever shows the wait:
// fed by the library's progress monitor, it never goes back.
using Progress = std::atomic<int>;

// The picture with a colour table of 256 entries: the quantiser's colours
// then black, or the grey levels 0..255 for a greyscale file. The EXIF
// orientation of the first APP1 marker with EXIF data is applied after
// decoding: mirrored, turned or both, a quarter turn swapping width and
// height; the colours and each pixel's index stay as decoded. EXIF data that
// cannot be trusted leaves the picture as stored and is no error. Raises
// Refused (an EJPEGException) with the decoder's message on any error or
// warning, damaged coded data anywhere in a scan included, and with "Too
// many scans for a picture of W x H pixels (at most N)" past the scan
// limits above; no part of a refused picture is returned. Raises Cancelled
// soon after a stop is asked of `stop` (checked as each scan begins and
// between rows of every pass), so that a large picture nobody waits for
// stops at once. With `progress`, keeps it up to date as the decode goes.
QImage decode(const QByteArray &bytes, std::stop_token stop = {}, Progress *progress = nullptr);

// What a frame header says, read without decoding.
struct Frame
{
    int width = 0;
    int height = 0;
    bool progressive = false;
    bool arithmetic = false;
    bool fullColour = false; // three components, none of them subsampled
};

// The frame header of the JPEG stream that `start` begins; nothing when it
// does not reach one.
std::optional<Frame> frameOf(QByteArrayView start);

// What decoding a picture of `frame` costs, in pixels of a baseline 4:2:0
// picture that cost as much (measured with the game's settings: progressive
// 3 times, arithmetic coding twice, full colour one and a half).
qint64 workOf(const Frame &frame);

} // namespace JpegDecoder
