#include "picture/jpegdecoder.h"

#include "base/error.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio> // before jpeglib.h, which needs FILE
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <jerror.h>

namespace JpegDecoder {

namespace {

// Failures of our own, raised through the library's error exit so that every
// failure leaves the decoder at the same place.
enum OwnCode : int {
    kNotGreyOrRgb = JMSG_LASTMSGCODE + 1,
    kTooLarge,
    kNoMemory,
    kCancelled,
};

struct Message
{
    int code;
    const char *format;
};

// The wording shown for the messages a player can meet. The library's own
// texts write "0x%02x"; every code not listed keeps the library's text.
constexpr Message kMessages[] = {
    {JERR_NO_SOI, "Not a JPEG file: starts with $%02x $%02x"},
    {JWRN_JPEG_EOF, "Premature end of JPEG file"},
    {JWRN_HUFF_BAD_CODE, "Corrupt JPEG data: bad Huffman code"},
    {JWRN_HIT_MARKER, "Corrupt JPEG data: premature end of data segment"},
    {JWRN_EXTRANEOUS_DATA, "Corrupt JPEG data: %d extraneous bytes before marker $%02x"},
    {JWRN_MUST_RESYNC, "Corrupt JPEG data: found marker $%02x instead of RST%d"},
    {JWRN_JFIF_MAJOR, "Warning: unknown JFIF revision number %d.%02d"},
    {JERR_SOF_UNSUPPORTED, "Unsupported JPEG process: SOF type $%02x"},
    {JERR_BAD_PRECISION, "Unsupported JPEG data precision %d"},
    {JERR_OUT_OF_MEMORY, "Insufficient memory (case %d)"},
    {kNotGreyOrRgb, "BMP output must be grayscale or RGB"},
    {kTooLarge, "Picture too large: %u x %u pixels (at most %u million pixels)"},
    {kNoMemory, "Not enough memory for a picture of %u x %u pixels"},
};

// %d, %u and %x take the next value; hex is in capitals and a width pads on
// the left with blanks, so that the byte 0x0A shows as " A".
QString format(const char *text, const int *values)
{
    QString out;
    for (const char *p = text; *p; ++p) {
        if (*p != '%') {
            out += QLatin1Char(*p);
            continue;
        }
        int width = 0;
        while (p[1] >= '0' && p[1] <= '9')
            width = width * 10 + (*++p - '0');
        const int value = *values++;
        switch (*++p) {
        case 'x':
            out += QString::number(uint(value), 16).toUpper().rightJustified(width, u' ');
            break;
        case 'u':
            out += QString::number(uint(value)).rightJustified(width, u' ');
            break;
        default:
            out += QString::number(value).rightJustified(width, u' ');
            break;
        }
    }
    return out;
}

// What the protected region hands back: plain data only.
struct Outcome
{
    int code;
    int values[8];
    char libraryText[JMSG_LENGTH_MAX];
    QRgb colours[256];
};

QString messageOf(const Outcome &outcome)
{
    for (const Message &m : kMessages)
        if (m.code == outcome.code)
            return format(m.format, outcome.values);
    return QString::fromLatin1(outcome.libraryText);
}

struct ErrorManager
{
    jpeg_error_mgr pub; // first, so that the library's pointer is ours
    std::jmp_buf jump;
};

// The library calls it between rows of the passes it runs on its own (the
// quantiser's first pass, reading a progressive file), where our row loop
// cannot look at the flag.
struct CancelMonitor
{
    jpeg_progress_mgr pub; // first, so that the library's pointer is ours
    const std::atomic_bool *cancel;
};

[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Any warning about the data ends the load like an error; traces are dropped.
void emitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        errorExit(cinfo);
}

void outputMessage(j_common_ptr) {}

[[noreturn]] void fail(j_decompress_ptr cinfo, int code, int value0 = 0, int value1 = 0, int value2 = 0)
{
    cinfo->err->msg_code = code;
    cinfo->err->msg_parm.i[0] = value0;
    cinfo->err->msg_parm.i[1] = value1;
    cinfo->err->msg_parm.i[2] = value2;
    cinfo->err->error_exit(reinterpret_cast<j_common_ptr>(cinfo));
    std::abort(); // error_exit does not return
}

// Gives the picture its pixels; the temporary dies before the caller goes on,
// so no object with a destructor lives across a longjmp.
JSAMPLE *allocate(QImage *image, int width, int height, qsizetype *bytesPerLine)
{
    *image = QImage(width, height, QImage::Format_Indexed8);
    *bytesPerLine = image->bytesPerLine();
    return image->isNull() ? nullptr : image->bits();
}

// The library's calls, between setjmp and any longjmp from the error manager.
// Only plain C data lives in this frame.
bool decodeInto(const QByteArray *bytes, const std::atomic_bool *cancel, QImage *image, Outcome *outcome)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = errorExit;
    err.pub.emit_message = emitMessage;
    err.pub.output_message = outputMessage;
    if (setjmp(err.jump)) {
        outcome->code = err.pub.msg_code;
        std::memcpy(outcome->values, err.pub.msg_parm.i, sizeof outcome->values);
        err.pub.format_message(reinterpret_cast<j_common_ptr>(&cinfo), outcome->libraryText);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }

    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kMaxMemory;
    CancelMonitor monitor;
    monitor.cancel = cancel;
    monitor.pub.progress_monitor = [](j_common_ptr common) {
        const auto *m = reinterpret_cast<const CancelMonitor *>(common->progress);
        if (m->cancel && m->cancel->load(std::memory_order_relaxed))
            fail(reinterpret_cast<j_decompress_ptr>(common), kCancelled);
    };
    if (cancel)
        cinfo.progress = &monitor.pub;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes->constData()),
                 static_cast<unsigned long>(bytes->size()));
    jpeg_save_markers(&cinfo, JPEG_COM, 0); // comments are skipped
    jpeg_read_header(&cinfo, TRUE);

    if (std::uint64_t(cinfo.image_width) * cinfo.image_height > std::uint64_t(kMaxPixels))
        fail(&cinfo, kTooLarge, int(cinfo.image_width), int(cinfo.image_height), int(kMaxPixels / 1000000));

    // The header put the defaults for this file in place (no scaling, the
    // file's own colour space); these are the game's settings on top.
    cinfo.quantize_colors = TRUE;
    cinfo.desired_number_of_colors = 256;
    cinfo.two_pass_quantize = TRUE;
    cinfo.dither_mode = JDITHER_FS;
    cinfo.dct_method = JDCT_ISLOW;
    cinfo.do_fancy_upsampling = TRUE;

    // With quantisation on, output_components is 1 whatever the colour space.
    if (cinfo.out_color_space != JCS_GRAYSCALE && cinfo.out_color_space != JCS_RGB)
        fail(&cinfo, kNotGreyOrRgb);

    jpeg_start_decompress(&cinfo);
    qsizetype bytesPerLine = 0;
    JSAMPLE *pixels = allocate(image, int(cinfo.output_width), int(cinfo.output_height), &bytesPerLine);
    if (!pixels)
        fail(&cinfo, kNoMemory, int(cinfo.output_width), int(cinfo.output_height));
    while (cinfo.output_scanline < cinfo.output_height) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            fail(&cinfo, kCancelled);
        JSAMPROW row = pixels + qsizetype(cinfo.output_scanline) * bytesPerLine;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }

    // The colour map lives until the decompression finishes.
    const int grey = cinfo.out_color_components == 1;
    for (int i = 0; i < 256; ++i) {
        if (i >= cinfo.actual_number_of_colors) {
            outcome->colours[i] = qRgb(0, 0, 0);
            continue;
        }
        const int r = cinfo.colormap[0][i];
        outcome->colours[i] = grey ? qRgb(r, r, r) : qRgb(r, cinfo.colormap[1][i], cinfo.colormap[2][i]);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

QImage decode(const QByteArray &bytes, const std::atomic_bool *cancel)
{
    QImage image;
    Outcome outcome;
    if (!decodeInto(&bytes, cancel, &image, &outcome)) {
        if (outcome.code == kCancelled)
            throw Cancelled();
        throw EJPEGException(messageOf(outcome));
    }
    image.setColorTable(QList<QRgb>(std::begin(outcome.colours), std::end(outcome.colours)));
    return image;
}

} // namespace JpegDecoder
