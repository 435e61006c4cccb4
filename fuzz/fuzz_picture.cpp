// Loading a picture from the bytes of its file, with the decoder and the
// settings the picture control uses.
#include "base/error.h"
#include "picture/jpegdecoder.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Near the pixel budget a picture takes about a minute to decode under the
// sanitizers, and a larger picture only runs the same loops for longer; the
// budget's own refusal is covered by the decoder's tests. So inputs that may
// declare a frame of more than this are left out.
constexpr qint64 kFuzzPixels = 1'000'000;

bool mayDeclareLargeFrame(const QByteArray &bytes)
{
    const auto at = [&](qsizetype i) { return uchar(bytes[i]); };
    for (qsizetype i = bytes.indexOf('\xFF'); i >= 0 && i + 8 < bytes.size(); i = bytes.indexOf('\xFF', i + 1)) {
        const uchar marker = at(i + 1);
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
                                  && marker != 0xCC;
        if (startOfFrame && qint64(at(i + 5) << 8 | at(i + 6)) * (at(i + 7) << 8 | at(i + 8)) > kFuzzPixels)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (mayDeclareLargeFrame(bytes))
        return -1; // not added to the corpus
    try {
        const QImage picture = JpegDecoder::decode(bytes);
        // What the control relies on when it draws and reports the picture.
        if (picture.isNull() || picture.format() != QImage::Format_Indexed8 || picture.colorCount() != 256)
            std::abort();
    } catch (const EJPEGException &e) {
        if (e.message().isEmpty())
            std::abort();
    }
    return 0;
}
