/*
 * Makes the benchmarks' input on demand: synthetic JPEG pictures kept in memory, and program
 * folders written under one temporary directory. A request for a photo looks in a static cache
 * first; on a miss makePhoto computes the pixels and compress encodes them with libjpeg.
 * programFolder writes one small cached picture under many generated names. The random generators
 * have fixed seeds, so repeated runs meet the same grain and names.
 */
#include "fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <jpeglib.h>

namespace Fixtures {

QString root()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quiravo-bench-XXXXXX"));
    if (!dir.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    return dir.path();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

namespace {

QByteArray compress(int width, int height, const std::vector<unsigned char> &rgb, Coding coding = Coding::Baseline)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr); // a fixture that fails to encode ends the run
    jpeg_create_compress(&cinfo);
    // With a null buffer libjpeg allocates and grows the output itself; the caller has to free it,
    // as jpeg_destroy_compress does not.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and overwrite quality, scans and sampling, so those
    // settings have to come after this call.
    jpeg_set_defaults(&cinfo); // 4:2:0 chroma, as cameras write
    jpeg_set_quality(&cinfo, 90, TRUE);
    if (coding != Coding::Baseline)
        jpeg_simple_progression(&cinfo);
    if (coding == Coding::ArithmeticFullColour) {
        cinfo.arith_code = TRUE;
        cinfo.comp_info[0].h_samp_factor = 1;
        cinfo.comp_info[0].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<unsigned char *>(&rgb[size_t(cinfo.next_scanline) * width * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

QByteArray makePhoto(int width, int height, int variant = 0, Coding coding = Coding::Baseline)
{
    // Each channel is a sum of a horizontal and a vertical wave of its own
    // frequency, which keeps generation cheap and the colours varied.
    constexpr double kPi = 3.14159265358979323846;
    std::vector<float> across(size_t(width) * 3), down(size_t(height) * 3);
    for (int c = 0; c < 3; ++c) {
        for (int x = 0; x < width; ++x)
            across[size_t(x) * 3 + c] = float(55 * std::sin(2 * kPi * x / width * (1.3 + c * 0.9 + variant * 0.37) + c));
        for (int y = 0; y < height; ++y)
            down[size_t(y) * 3 + c] = float(55 * std::cos(2 * kPi * y / height * (0.8 + c * 1.4) - c));
    }
    // The seed moves with width and variant, so variants differ in grain as well as in their
    // horizontal waves; the vertical waves are the same for each variant.
    std::mt19937 random(20240601u + unsigned(width) + 7919u * unsigned(variant));
    std::vector<unsigned char> rgb(size_t(width) * height * 3);
    size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int grain = int(random() % 25) - 12;
            for (int c = 0; c < 3; ++c, ++i) {
                // The hostile picture's grain is strong and of every colour, so
                // that its file is as large as such pictures get.
                const int noise = coding == Coding::ArithmeticFullColour ? int(random() % 161) - 80 : grain;
                // The two waves add at most 110 either way, so with the plain grain of up to 12
                // the value stays within 6 to 250. With noise of up to 80 it can run from -62 to
                // 318, and without the clamp it would wrap around.
                const int v = 128 + int(across[size_t(x) * 3 + c] + down[size_t(y) * 3 + c]) + noise;
                rgb[i] = static_cast<unsigned char>(std::clamp(v, 0, 255));
            }
        }
    }
    return compress(width, height, rgb, coding);
}

// Names built from Italian syllables, with now and then a capital or an
// upper-case extension, as a teacher's folder would hold.
std::vector<QByteArray> wordNames(int count)
{
    static const char *const kSyllables[] = {"ca", "ne", "ga", "tto", "pa", "la", "ro", "sa", "me",
                                             "li", "bo", "fu", "di", "ve", "te", "mi", "no", "ri",
                                             "sce", "gno", "chi", "lu", "stra", "po"};
    constexpr int kSyllableCount = int(std::size(kSyllables));
    // With a fixed seed, the names for a small count are the first names of a larger one.
    std::mt19937 random(7u);
    std::set<QByteArray> seen;
    std::vector<QByteArray> names;
    while (int(names.size()) < count) {
        QByteArray word;
        const int syllables = 2 + int(random() % 4);
        for (int s = 0; s < syllables; ++s)
            word += kSyllables[random() % kSyllableCount];
        if (random() % 10 == 0)
            word[0] = char(word[0] - 'a' + 'A');
        word += random() % 20 == 0 ? ".JPG" : ".jpg";
        // A word met before is dropped and another drawn. Two equal names would be written to the
        // same file and leave the folder short of pictures.
        if (seen.insert(word).second)
            names.push_back(word);
    }
    return names;
}

} // namespace

QString programFolder(const QString &name, int pictures)
{
    const QString folder = root() + u'/' + name + u'/';
    // An existing folder is returned as it is, whatever `pictures` says: asking for 10 and then
    // for 500 under the same name gives the folder with 10. Each count needs a name of its own.
    if (QDir(folder).exists())
        return folder;
    if (!QDir().mkpath(folder + QStringLiteral("immagini")))
        throw std::runtime_error("cannot make " + folder.toStdString());
    const QByteArray &small = photo(QSize(48, 36));
    const QByteArray into = QFile::encodeName(folder) + "immagini/";
    for (const QByteArray &word : wordNames(pictures))
        writeFile(QFile::decodeName(into + word), small);
    return folder;
}

const QByteArray &photo(QSize size)
{
    return photo(size, 0);
}

const QByteArray &photo(QSize size, int variant)
{
    static std::map<std::tuple<int, int, int>, QByteArray> made;
    // On a miss operator[] adds an empty entry, which stands for "not made yet". References into a
    // std::map stay valid when other entries are added, so callers may hold on to the result.
    QByteArray &bytes = made[{size.width(), size.height(), variant}];
    if (bytes.isEmpty())
        bytes = makePhoto(size.width(), size.height(), variant);
    return bytes;
}

const QByteArray &photo(QSize size, Coding coding)
{
    // Kept apart from the variants' cache because both use an int as the third part of the key:
    // Coding::Progressive is 1 and would otherwise be taken for variant 1.
    static std::map<std::tuple<int, int, int>, QByteArray> made;
    QByteArray &bytes = made[{size.width(), size.height(), int(coding)}];
    if (bytes.isEmpty())
        bytes = makePhoto(size.width(), size.height(), 0, coding);
    return bytes;
}

} // namespace Fixtures
