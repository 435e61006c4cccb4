// The cross-built libraries at work under Windows: libjpeg-turbo decodes
// what it encoded (its SIMD code included) and reports a file that is no
// JPEG through its error handler; espeak-ng speaks a word into samples from
// its compiled data; pcaudiolib's XAudio2 backend plays them.
#include <QTest>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include <jpeglib.h>

#include <espeak-ng/speak_lib.h>
#include <pcaudiolib/audio.h>

namespace {

struct Rgb {
    int r, g, b;
};

// libjpeg's errors end in a longjmp, as the game's decoder does it.
struct JpegError {
    // Must stay the first member: libjpeg hands back only a pointer to this struct, and jumpOut
    // casts that pointer to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Stands in for error_exit, which libjpeg requires never to return. The text is formatted before
// the jump because decode destroys the decompressor as soon as it lands.
void jumpOut(j_common_ptr info)
{
    auto *error = reinterpret_cast<JpegError *>(info->err);
    error->manager.format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

// Four quadrants: red, green, blue, white.
Rgb quadrant(int x, int y, int width, int height)
{
    static constexpr Rgb colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    // The two comparisons form an index from 0 to 3. In a 64 by 48 picture, (48, 12) gives 1 + 0,
    // green, and (16, 36) gives 0 + 2, blue. With an odd width of 37 the right half starts at
    // column 18.
    return colours[(x >= width / 2) + 2 * (y >= height / 2)];
}

std::vector<unsigned char> encode(int width, int height, bool progressive)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // A null buffer and zero size make libjpeg allocate and grow the memory itself. Both values
    // are final only after jpeg_finish_compress, and the buffer is then ours to free.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // Has to follow jpeg_set_defaults, which clears any scan script.
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(width * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = quadrant(x, info.next_scanline, width, height);
            row[x * 3] = c.r, row[x * 3 + 1] = c.g, row[x * 3 + 2] = c.b;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<unsigned char> file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

struct Decoded {
    bool ok = false;
    QString error;
    int width = 0, height = 0;
    std::vector<unsigned char> pixels; // RGB
};

// Unpacks a JPEG held in memory to RGB, shrunk to 1/scaleDenominator. On a libjpeg error ok stays
// false and error holds the library's message.
Decoded decode(const std::vector<unsigned char> &file, int scaleDenominator)
{
    Decoded result;
    jpeg_decompress_struct info{};
    JpegError error{};
    // jpeg_std_error fills in all the handlers, so error_exit can only be replaced after it.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jumpOut;
    // Set before the first libjpeg call that can fail. It yields 0 on the way in and 1 when
    // jumpOut lands here.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        result.error = QString::fromLatin1(error.message);
        return result;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), file.size());
    jpeg_read_header(&info, TRUE);
    // These settings belong between the header, which resets them to defaults, and
    // jpeg_start_decompress, which works out the output size from them.
    info.out_color_space = JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = scaleDenominator;
    jpeg_start_decompress(&info);
    result.width = info.output_width;
    result.height = info.output_height;
    // The cast comes first so that the whole product is computed in size_t. A 160 by 120 picture
    // takes 57600 bytes.
    result.pixels.resize(std::size_t(result.width) * result.height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[] = {result.pixels.data() + std::size_t(info.output_scanline) * result.width * 3};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    result.ok = true;
    return result;
}

// Where collect puts its samples, as the callback is given no pointer of ours. speak aims it at
// its own local result, so only one speak may run at a time.
std::vector<short> *collected = nullptr;

// Called by espeak-ng once per chunk of sound, so samples are appended. The end of synthesis is
// announced with a null pointer, and returning 0 asks for more.
int collect(short *samples, int count, espeak_EVENT *)
{
    if (samples)
        collected->insert(collected->end(), samples, samples + count);
    return 0;
}

// A rate of zero or less means initialisation failed. Then, as with a refused voice, samples stays
// empty and synthResult keeps its initial EE_OK.
struct Speech {
    int rate = 0;
    int voiceResult = EE_OK;
    int synthResult = EE_OK;
    std::vector<short> samples;
};

// Initialises espeak-ng and says a word on a thread of its own, as the
// game's speaker does.
Speech speak(const char *voice, const QByteArray &word)
{
    Speech speech;
    std::jthread([&] {
        // Synchronous output plays nothing: samples go to the callback, and espeak_Synth returns
        // when the word is done. DONT_EXIT makes missing data come back as an error instead of
        // ending the process.
        speech.rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, ESPEAK_DATA_PARENT,
                                        espeakINITIALIZE_DONT_EXIT);
        if (speech.rate <= 0)
            return;
        collected = &speech.samples;
        espeak_SetSynthCallback(collect);
        speech.voiceResult = espeak_SetVoiceByName(voice);
        if (speech.voiceResult != EE_OK)
            return;
        espeak_SetParameter(espeakRATE, 140, 0);
        // The size counts the terminating zero that QByteArray keeps after its data: 6 for
        // "gatto".
        speech.synthResult = espeak_Synth(word.constData(), word.size() + 1, 0, POS_CHARACTER, 0,
                                          espeakCHARS_UTF8, nullptr, nullptr);
        espeak_Synchronize();
        espeak_Terminate();
    }).join();
    return speech;
}

// The largest distance from silence, 0 for no samples. Widening to int lets -32768 count as 32768.
int peak(const std::vector<short> &samples)
{
    int peak = 0;
    for (short s : samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

} // namespace

class TestLibraries : public QObject
{
    Q_OBJECT

private slots:
    // scale is the denominator passed to decode. 37 by 23 is no multiple of JPEG's 8-pixel blocks,
    // so the edge blocks are only partly used.
    void jpegDecodes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<int>("scale");
        QTest::newRow("baseline") << 64 << 48 << false << 1;
        QTest::newRow("progressive") << 64 << 48 << true << 1;
        QTest::newRow("scaled to a quarter") << 640 << 480 << false << 4;
        QTest::newRow("odd size") << 37 << 23 << false << 1;
    }

    void jpegDecodes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, progressive);
        QFETCH(int, scale);
        const Decoded picture = decode(encode(width, height, progressive), scale);
        QVERIFY2(picture.ok, qPrintable(picture.error));
        // libjpeg rounds scaled sizes up, and so does this: (640 + 3) / 4 is 160, and a scale of 1
        // leaves the size alone.
        QCOMPARE(picture.width, (width + scale - 1) / scale);
        QCOMPARE(picture.height, (height + scale - 1) / scale);
        // The middle of each quadrant keeps its colour.
        for (const auto &[fx, fy] : {std::pair{1, 1}, {3, 1}, {1, 3}, {3, 3}}) {
            // Quarter points lie far from the colour borders, where compression blurs. For 37 by
            // 23 they are columns 9 and 27, rows 5 and 17.
            const int x = picture.width * fx / 4, y = picture.height * fy / 4;
            const Rgb want = quadrant(x, y, picture.width, picture.height);
            const unsigned char *got = &picture.pixels[(std::size_t(y) * picture.width + x) * 3];
            const QString where = QStringLiteral("at %1,%2: %3 %4 %5").arg(x).arg(y).arg(got[0]).arg(got[1]).arg(got[2]);
            // JPEG is lossy, so each channel may be off by up to 23: red passes with 232 or more
            // in its first channel.
            QVERIFY2(std::abs(got[0] - want.r) < 24 && std::abs(got[1] - want.g) < 24 && std::abs(got[2] - want.b) < 24,
                     qPrintable(where));
        }
    }

    void jpegRejectsWhatIsNoJpeg()
    {
        // A GIF signature, where a JPEG would start with the bytes FF D8. jpeg_read_header raises
        // the error, which comes back through jumpOut.
        const std::vector<unsigned char> file = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0};
        const Decoded picture = decode(file, 1);
        QVERIFY(!picture.ok);
        QVERIFY2(picture.error.contains(QStringLiteral("Not a JPEG file")), qPrintable(picture.error));
    }

    // A word is heard: samples at espeak-ng's rate, loud enough, and a
    // longer word is longer.
    void espeakSpeaksWords()
    {
        const Speech cat = speak("it", "gatto");
        QCOMPARE(cat.rate, 22050);
        QCOMPARE(cat.voiceResult, int(EE_OK));
        QCOMPARE(cat.synthResult, int(EE_OK));
        // One channel, so samples over rate is the length: the lower bound of 0.2 s is 4410
        // samples.
        const double seconds = double(cat.samples.size()) / cat.rate;
        QVERIFY2(seconds > 0.2 && seconds < 3, qPrintable(QString::number(seconds)));
        QVERIFY2(peak(cat.samples) > 2000, qPrintable(QString::number(peak(cat.samples))));

        const Speech elephant = speak("it", "elefante elefante");
        QVERIFY2(elephant.samples.size() > cat.samples.size() * 2,
                 qPrintable(QStringLiteral("%1 against %2").arg(elephant.samples.size()).arg(cat.samples.size())));
    }

    void espeakKnowsItsVoices()
    {
        // 2205 samples are a tenth of a second at 22050 Hz. Each voice gets a fresh start of the
        // library inside speak.
        for (const char *voice : {"es", "en", "fr", "de", "pt-br"})
            QVERIFY2(speak(voice, "sole").samples.size() > 2205, voice);
        QCOMPARE(speak("no-such-voice", "sole").voiceResult, int(EE_NOT_FOUND));
    }

    // XAudio2, through Wine's sound driver (the runner gives it ALSA's
    // null device), plays a spoken word to its end.
    void pcaudioPlaysSamples()
    {
        const Speech word = speak("it", "gatto");
        QVERIFY(!word.samples.empty());
        audio_object *out = create_audio_device_object(nullptr, "quiravo-selftest", "Quiravo self-test");
        QVERIFY(out);
        const auto check = [out](int error) {
            const char *message = error ? audio_object_strerror(out, error) : "";
            return QStringLiteral("error %1: %2").arg(error).arg(QString::fromLocal8Bit(message ? message : "?"));
        };
        int error = audio_object_open(out, AUDIO_OBJECT_FORMAT_S16LE, word.rate, 1);
        QVERIFY2(error == 0, qPrintable(check(error)));
        // The length is in bytes, two for each 16-bit sample.
        error = audio_object_write(out, word.samples.data(), word.samples.size() * sizeof(short));
        QVERIFY2(error == 0, qPrintable(check(error)));
        // Waits until what was written has been played, so it comes before the close.
        error = audio_object_drain(out);
        QVERIFY2(error == 0, qPrintable(check(error)));
        audio_object_close(out);
        audio_object_destroy(out);
    }
};

QTEST_GUILESS_MAIN(TestLibraries)
#include "tst_libraries.moc"
