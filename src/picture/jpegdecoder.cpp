#include "picture/jpegdecoder.h"

#include "base/error.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio> // before jpeglib.h, which needs FILE
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <jerror.h>
#include <sys/mman.h>

namespace JpegDecoder {

namespace {

// Failures of our own, raised through the library's error exit so that every
// failure leaves the decoder at the same place.
enum OwnCode : int {
    kNotGreyOrRgb = JMSG_LASTMSGCODE + 1,
    kTooLarge,
    kTooManyScans,
    kCancelled,
};

using Kind = Refusal::Kind;

struct Message
{
    int code;
    const char *format;
    Kind kind = Kind::Other; // unless Other, the refusal keeps the values
};

// The wording shown for the messages a player can meet, and the kind of
// refusal each is (a warning is Damaged whatever its kind here). The
// library's own texts write "0x%02x"; every code not listed keeps the
// library's text and is Other.
constexpr Message kMessages[] = {
    {JERR_NO_SOI, "Not a JPEG file: starts with $%02x $%02x", Kind::NotJpeg},
    {JWRN_JPEG_EOF, "Premature end of JPEG file"},
    {JWRN_HUFF_BAD_CODE, "Corrupt JPEG data: bad Huffman code"},
    {JWRN_HIT_MARKER, "Corrupt JPEG data: premature end of data segment"},
    {JWRN_EXTRANEOUS_DATA, "Corrupt JPEG data: %d extraneous bytes before marker $%02x"},
    {JWRN_MUST_RESYNC, "Corrupt JPEG data: found marker $%02x instead of RST%d"},
    {JWRN_JFIF_MAJOR, "Warning: unknown JFIF revision number %d.%02d"},
    {JERR_SOF_UNSUPPORTED, "Unsupported JPEG process: SOF type $%02x", Kind::Unsupported},
    {JERR_BAD_PRECISION, "Unsupported JPEG data precision %d", Kind::Precision},
    {JERR_OUT_OF_MEMORY, "Insufficient memory (case %d)"},
    {kNotGreyOrRgb, "BMP output must be grayscale or RGB", Kind::NotGreyOrRgb},
    {kTooLarge, "Picture too large: %u x %u pixels (at most %u million pixels)", Kind::TooLarge},
    {kTooManyScans, "Too many scans for a picture of %u x %u pixels (at most %u)", Kind::TooManyScans},
    {kCancelled, "Decoding cancelled"},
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
    bool warning; // a warning about the data, not an error
    int values[8];
    char libraryText[JMSG_LENGTH_MAX];
    QRgb colours[256];
    int orientation; // EXIF, 1..8
};

// EXIF data is read from the file as it comes: every read is checked
// against the marker's length before it is made.
struct Tiff
{
    const JOCTET *data;
    std::size_t size;
    bool little; // byte order

    bool has(std::size_t at, std::size_t n) const { return at <= size && n <= size - at; }
    unsigned u16(std::size_t at) const
    {
        const unsigned a = data[at], b = data[at + 1];
        return little ? a | b << 8 : a << 8 | b;
    }
    std::uint32_t u32(std::size_t at) const
    {
        const std::uint32_t lo = u16(at + (little ? 0 : 2)), hi = u16(at + (little ? 2 : 0));
        return hi << 16 | lo;
    }
};

constexpr unsigned kOrientationTag = 0x0112;
constexpr unsigned kShortType = 3;

// The orientation an APP1 marker's EXIF data gives the picture, 1 to 8, or
// 0 when the marker holds no EXIF data. Only the first directory is read,
// where the orientation belongs, so no chain of offsets is followed; data
// that cannot be trusted (an offset or a count past the marker, a value out
// of range, an unexpected type) leaves the picture as stored: 1.
int exifOrientation(const JOCTET *data, std::size_t size)
{
    static const JOCTET kExif[] = {'E', 'x', 'i', 'f', 0, 0};
    if (size < sizeof kExif || std::memcmp(data, kExif, sizeof kExif) != 0)
        return 0;
    Tiff tiff{data + sizeof kExif, size - sizeof kExif, true};
    if (!tiff.has(0, 8))
        return 1;
    if (tiff.data[0] == 'I' && tiff.data[1] == 'I')
        tiff.little = true;
    else if (tiff.data[0] == 'M' && tiff.data[1] == 'M')
        tiff.little = false;
    else
        return 1;
    if (tiff.u16(2) != 42)
        return 1;
    // The directory cannot lie within the header before it.
    const std::uint32_t directory = tiff.u32(4);
    if (directory < 8 || !tiff.has(directory, 2))
        return 1;
    const unsigned entries = tiff.u16(directory);
    for (unsigned i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + std::size_t(i) * 12;
        if (!tiff.has(entry, 12))
            return 1;
        if (tiff.u16(entry) != kOrientationTag)
            continue;
        if (tiff.u16(entry + 2) != kShortType || tiff.u32(entry + 4) != 1)
            return 1;
        const unsigned value = tiff.u16(entry + 8);
        return value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}

// What the APP1 handler found, reached through the decompression's
// client_data: plain C data only.
struct Markers
{
    int orientation; // of the first APP1 marker holding EXIF data; 0: none yet
    JOCTET *data;    // one marker's data, from the library's pool, once needed
};

// A marker's length field allows at most 65533 bytes of data.
constexpr std::size_t kMarkerData = 65533;

// Reads the first APP1 marker that holds EXIF data and skips every other
// one, instead of keeping them all: a file of thousands of 64 KB markers
// would otherwise hold its whole size twice, outside the library's limit.
boolean readApp1(j_decompress_ptr cinfo)
{
    jpeg_source_mgr *src = cinfo->src;
    const auto next = [cinfo, src]() -> JOCTET {
        if (src->bytes_in_buffer == 0)
            src->fill_input_buffer(cinfo); // this source never suspends
        --src->bytes_in_buffer;
        return *src->next_input_byte++;
    };
    const unsigned high = next();
    const std::size_t field = high << 8 | next();
    // A length below its own two bytes is read as no data, as the library does.
    const std::size_t length = field > 2 ? field - 2 : 0;
    auto *markers = static_cast<Markers *>(cinfo->client_data);
    if (markers->orientation != 0) {
        if (length > 0)
            src->skip_input_data(cinfo, long(length));
        return TRUE;
    }
    if (!markers->data)
        markers->data = static_cast<JOCTET *>(
            (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, kMarkerData));
    for (std::size_t done = 0; done < length;) {
        if (src->bytes_in_buffer == 0)
            src->fill_input_buffer(cinfo);
        const std::size_t n = std::min(length - done, src->bytes_in_buffer);
        std::memcpy(markers->data + done, src->next_input_byte, n);
        src->next_input_byte += n;
        src->bytes_in_buffer -= n;
        done += n;
    }
    markers->orientation = exifOrientation(markers->data, length);
    return TRUE;
}

// Orientations 5 to 8 swap rows and columns: the decoder writes those
// pictures turned, strip by strip, as they leave the library (a second
// picture and a pass over it cost a fifth of the decode on a photo).
bool swapsAxes(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// Rows y0 .. y0 + count - 1 of the stored picture, `width` pixels each, put
// where `orientation` (5 to 8) turns them in `pixels`, a picture of
// `height` x `width` whose lines are `bytesPerLine` apart. Only whole pixels
// move, so the colours stay exactly.
void placeTurned(JSAMPARRAY strip, int count, int y0, int width, int height, int orientation, JSAMPLE *pixels,
                 qsizetype bytesPerLine)
{
    // Stored (x, y) lands on column y or height-1-y of line x or width-1-x.
    const bool columnFromBottom = orientation == 6 || orientation == 7;
    const bool lineFromEnd = orientation == 7 || orientation == 8;
    for (int x = 0; x < width; ++x) {
        JSAMPLE *line = pixels + qsizetype(lineFromEnd ? width - 1 - x : x) * bytesPerLine;
        for (int i = 0; i < count; ++i) {
            const int y = y0 + i;
            line[columnFromBottom ? height - 1 - y : y] = strip[i][x];
        }
    }
}

// The decoded picture, as stored, mirrored as its EXIF orientation 2 to 4
// asks, as image viewers show it; in place, so nothing is copied.
QImage upright(QImage stored, int orientation)
{
    switch (orientation) {
    case 2: // mirrored left to right
        return std::move(stored).mirrored(true, false);
    case 3: // half a turn
        return std::move(stored).mirrored(true, true);
    case 4: // mirrored top to bottom
        return std::move(stored).mirrored(false, true);
    default: // upright already, or turned while decoding
        return stored;
    }
}

// The row of `code`; null for a code the table does not list.
const Message *messageFor(int code)
{
    for (const Message &m : kMessages)
        if (m.code == code)
            return &m;
    return nullptr;
}

Refusal refusalOf(const Outcome &outcome)
{
    if (outcome.warning)
        return {Kind::Damaged, {}};
    Refusal why;
    if (const Message *m = messageFor(outcome.code); m && m->kind != Kind::Other) {
        why.kind = m->kind;
        std::copy_n(outcome.values, 3, why.values);
    }
    return why;
}

QString messageOf(const Outcome &outcome)
{
    const Message *m = messageFor(outcome.code);
    return m ? format(m->format, outcome.values) : QString::fromLatin1(outcome.libraryText);
}

struct ErrorManager
{
    jpeg_error_mgr pub; // first, so that the library's pointer is ours
    std::jmp_buf jump;
    bool warned;
};

[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Any warning about the data ends the load like an error; traces are dropped.
void emitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0) {
        reinterpret_cast<ErrorManager *>(cinfo->err)->warned = true;
        errorExit(cinfo);
    }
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

// Hands the held bytes to the library a piece at a time. While 512 bytes per
// block of an MCU are buffered, libjpeg-turbo decodes baseline Huffman data
// on a fast path that turns a bad code into zero without a warning; pieces
// one byte shorter keep every byte on the path that reports damage.
constexpr std::size_t kPiece = 511;

struct Source
{
    jpeg_source_mgr pub; // first, so that the library's pointer is ours
    const JOCTET *next; // the first byte not handed over yet
    const JOCTET *end;
};

void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr cinfo)
{
    auto *src = reinterpret_cast<Source *>(cinfo->src);
    if (src->next == src->end) {
        // As the library's own sources do: warn, then end the image.
        static const JOCTET eoi[] = {0xFF, JPEG_EOI};
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->pub.next_input_byte = eoi;
        src->pub.bytes_in_buffer = sizeof eoi;
        return TRUE;
    }
    const std::size_t n = std::min<std::size_t>(kPiece, std::size_t(src->end - src->next));
    src->pub.next_input_byte = src->next;
    src->pub.bytes_in_buffer = n;
    src->next += n;
    return TRUE;
}

void skipInput(j_decompress_ptr cinfo, long count)
{
    auto *src = reinterpret_cast<Source *>(cinfo->src);
    if (count <= 0)
        return;
    const std::size_t n = std::size_t(count);
    if (n <= src->pub.bytes_in_buffer) {
        src->pub.next_input_byte += n;
        src->pub.bytes_in_buffer -= n;
        return;
    }
    // Past the end, the next fill reports the early end.
    src->next += std::min<std::size_t>(n - src->pub.bytes_in_buffer, std::size_t(src->end - src->next));
    src->pub.bytes_in_buffer = 0;
}

void useSource(j_decompress_ptr cinfo, Source *src, const QByteArray *bytes)
{
    if (bytes->isEmpty())
        fail(cinfo, JERR_INPUT_EMPTY);
    src->pub.init_source = initSource;
    src->pub.fill_input_buffer = fillInput;
    src->pub.skip_input_data = skipInput;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = termSource;
    src->pub.next_input_byte = nullptr;
    src->pub.bytes_in_buffer = 0;
    src->next = reinterpret_cast<const JOCTET *>(bytes->constData());
    src->end = src->next + bytes->size();
    cinfo->src = &src->pub;
}

// Watches the decoder as it goes: called before each row and each step of
// reading the scans. A progressive file may hold thousands of scans that
// each cost a pass over every pixel and almost no bytes; and the passes the
// library runs on its own (the quantiser's first pass, reading a progressive
// file) are where a cancel must be seen too.
struct Watch
{
    jpeg_progress_mgr pub; // first, so that the library's pointer is ours
    int allowedScans;
    const std::stop_token *stop; // lives in decode()'s frame, not setjmp's
    Progress *progress;          // the caller's, or null
};

bool cancelled(const std::stop_token *stop)
{
    return stop->stop_requested();
}

void watchProgress(j_common_ptr common)
{
    auto *cinfo = reinterpret_cast<j_decompress_ptr>(common);
    const auto *watch = reinterpret_cast<Watch *>(cinfo->progress);
    if (cancelled(watch->stop))
        fail(cinfo, kCancelled);
    const jpeg_progress_mgr &p = watch->pub;
    if (watch->progress && p.pass_limit > 0 && p.total_passes > 0) {
        // The library raises its guess of a progressive file's passes as it
        // meets more scans, so a share may fall back: the highest stands.
        const long pass = std::min(1000L, p.pass_counter * 1000 / p.pass_limit);
        const int done = int(std::min(999L, (p.completed_passes * 1000L + pass) / p.total_passes));
        if (done > watch->progress->load(std::memory_order_relaxed))
            watch->progress->store(done, std::memory_order_relaxed);
    }
    // The number counts the scan about to be decoded: refused before its work.
    if (cinfo->input_scan_number > watch->allowedScans)
        fail(cinfo, kTooManyScans, int(cinfo->image_width), int(cinfo->image_height), watch->allowedScans);
}

int allowedScans(const jpeg_decompress_struct &cinfo)
{
    const std::uint64_t pixels = std::max<std::uint64_t>(1, std::uint64_t(cinfo.image_width) * cinfo.image_height);
    return int(std::min<std::uint64_t>(kMaxScans, kMaxScanPixels / pixels));
}

// Photos' pixels are megabytes written once, row by row: in memory asked
// for as huge pages they cost a few page faults instead of thousands. The
// mapping starts with where it lies, for the image's cleanup to unmap it.
constexpr std::size_t kHugePage = 2 * 1024 * 1024;
constexpr std::size_t kPixelsAt = 64; // past the header, a cache line in

struct Mapping
{
    void *base;
    std::size_t size;
};

void unmapPixels(void *header)
{
    const Mapping mapping = *static_cast<Mapping *>(header);
    ::munmap(mapping.base, mapping.size);
}

// Room for `bytes` of pixels in a mapping advised as huge pages; null when
// there is none.
uchar *mapPixels(std::size_t bytes, void **header)
{
    const std::size_t size = (bytes + kPixelsAt + kHugePage - 1) / kHugePage * kHugePage + kHugePage;
    void *base = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return nullptr;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(base);
    const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    ::madvise(reinterpret_cast<void *>(aligned), size - (aligned - start), MADV_HUGEPAGE);
    auto *mapping = reinterpret_cast<Mapping *>(aligned);
    *mapping = {base, size};
    *header = mapping;
    return reinterpret_cast<uchar *>(aligned + kPixelsAt);
}

// Gives the picture its pixels; the temporary dies before the caller goes on,
// so no object with a destructor lives across a longjmp.
JSAMPLE *allocate(QImage *image, int width, int height, qsizetype *bytesPerLine)
{
    const qsizetype line = (qsizetype(width) + 3) / 4 * 4; // QImage's own alignment
    const std::size_t bytes = std::size_t(line) * std::size_t(height);
    if (width > 0 && height > 0 && bytes >= kHugePage) {
        void *header = nullptr;
        uchar *pixels = mapPixels(bytes, &header);
        if (!pixels)
            return nullptr;
        *image = QImage(pixels, width, height, line, QImage::Format_Indexed8, unmapPixels, header);
        *bytesPerLine = line;
        return pixels;
    }
    *image = QImage(width, height, QImage::Format_Indexed8);
    *bytesPerLine = image->bytesPerLine();
    return image->isNull() ? nullptr : image->bits();
}

// The library's calls, between setjmp and any longjmp from the error manager.
// Only plain C data lives in this frame.
bool decodeInto(const QByteArray *bytes, const std::stop_token *stop, Progress *progress, QImage *image,
                Outcome *outcome)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    Source source;
    Watch watch;
    Markers markers{0, nullptr};
    cinfo.err = jpeg_std_error(&err.pub);
    err.warned = false;
    err.pub.error_exit = errorExit;
    err.pub.emit_message = emitMessage;
    err.pub.output_message = outputMessage;
    if (setjmp(err.jump)) {
        outcome->code = err.pub.msg_code;
        outcome->warning = err.warned;
        std::memcpy(outcome->values, err.pub.msg_parm.i, sizeof outcome->values);
        err.pub.format_message(reinterpret_cast<j_common_ptr>(&cinfo), outcome->libraryText);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }

    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kMaxMemory;
    useSource(&cinfo, &source, bytes);
    jpeg_save_markers(&cinfo, JPEG_COM, 0); // comments are skipped
    cinfo.client_data = &markers;
    jpeg_set_marker_processor(&cinfo, JPEG_APP0 + 1, readApp1);
    jpeg_read_header(&cinfo, TRUE);
    outcome->orientation = markers.orientation != 0 ? markers.orientation : 1;

    if (std::uint64_t(cinfo.image_width) * cinfo.image_height > std::uint64_t(kMaxPixels))
        fail(&cinfo, kTooLarge, int(cinfo.image_width), int(cinfo.image_height), int(kMaxPixels / 1000000));
    watch.pub.progress_monitor = watchProgress;
    watch.allowedScans = allowedScans(cinfo);
    watch.stop = stop;
    watch.progress = progress;
    cinfo.progress = &watch.pub;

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
        fail(&cinfo, kNotGreyOrRgb, cinfo.num_components, cinfo.jpeg_color_space == JCS_YCCK);

    jpeg_start_decompress(&cinfo);
    const int width = int(cinfo.output_width);
    const int height = int(cinfo.output_height);
    const bool turned = swapsAxes(outcome->orientation);
    qsizetype bytesPerLine = 0;
    JSAMPLE *pixels = turned ? allocate(image, height, width, &bytesPerLine)
                             : allocate(image, width, height, &bytesPerLine);
    if (!pixels)
        fail(&cinfo, JERR_OUT_OF_MEMORY, kPictureMemoryCase);
    if (!turned) {
        while (cinfo.output_scanline < cinfo.output_height) {
            if (cancelled(stop))
                fail(&cinfo, kCancelled);
            JSAMPROW row = pixels + qsizetype(cinfo.output_scanline) * bytesPerLine;
            jpeg_read_scanlines(&cinfo, &row, 1);
        }
    } else {
        // A strip of whole cache lines for each line of the turned picture;
        // the library frees it with the decompression.
        constexpr JDIMENSION kStripRows = 64;
        JSAMPARRAY strip = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                      cinfo.output_width, kStripRows);
        while (cinfo.output_scanline < cinfo.output_height) {
            if (cancelled(stop))
                fail(&cinfo, kCancelled);
            const int y0 = int(cinfo.output_scanline);
            JDIMENSION count = 0;
            while (count < kStripRows && cinfo.output_scanline < cinfo.output_height)
                count += jpeg_read_scanlines(&cinfo, strip + count, kStripRows - count);
            placeTurned(strip, int(count), y0, width, height, outcome->orientation, pixels, bytesPerLine);
        }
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

QImage decode(const QByteArray &bytes, std::stop_token stop, Progress *progress)
{
    QImage image;
    Outcome outcome;
    if (!decodeInto(&bytes, &stop, progress, &image, &outcome)) {
        if (outcome.code == kCancelled)
            throw Cancelled();
        throw Refused(messageOf(outcome), refusalOf(outcome));
    }
    image.setColorTable(QList<QRgb>(std::begin(outcome.colours), std::end(outcome.colours)));
    image = upright(std::move(image), outcome.orientation);
    if (image.isNull()) // Qt could not allocate the mirrored picture
        throw Refused(messageOf(Outcome{JERR_OUT_OF_MEMORY, false, {kPictureMemoryCase}, {}, {}, 1}), {});
    if (progress)
        progress->store(1000, std::memory_order_relaxed);
    return image;
}

std::optional<Frame> frameOf(QByteArrayView start)
{
    const auto at = [start](qsizetype i) { return unsigned(uchar(start[i])); };
    const auto u16 = [&at](qsizetype i) { return at(i) << 8 | at(i + 1); };
    if (start.size() < 2 || at(0) != 0xFF || at(1) != 0xD8)
        return std::nullopt;
    for (qsizetype i = 2; i + 4 <= start.size();) {
        if (at(i) != 0xFF)
            return std::nullopt; // not a marker: the decoder refuses it
        const unsigned code = at(i + 1);
        if (code == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD7)) { // no length
            i += 2;
            continue;
        }
        const bool sof = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (!sof) {
            i += 2 + u16(i + 2);
            continue;
        }
        if (i + 10 > start.size())
            return std::nullopt;
        Frame frame;
        frame.height = int(u16(i + 5));
        frame.width = int(u16(i + 7));
        const unsigned type = code & 0x0F;
        frame.progressive = type == 2 || type == 6 || type == 10 || type == 14;
        frame.arithmetic = code >= 0xC9;
        const int components = int(at(i + 9));
        if (components == 3 && i + 10 + 9 <= start.size())
            frame.fullColour = at(i + 11) == at(i + 14) && at(i + 14) == at(i + 17);
        return frame;
    }
    return std::nullopt;
}

qint64 workOf(const Frame &frame)
{
    qint64 work = qint64(frame.width) * frame.height;
    if (frame.progressive)
        work *= 3;
    if (frame.arithmetic)
        work *= 2;
    if (frame.fullColour)
        work = work * 3 / 2;
    return work;
}

} // namespace JpegDecoder
