// Writes small pictures of every kind the decoder meets into a folder: the
// seeds of the picture fuzz target.
#include "fixtures/base/files.h"
#include "fixtures/picture/pictures.h"

#include <QDir>

using Fixture::Jpeg;

int main(int argc, char **argv)
{
    if (argc != 2)
        qFatal("usage: fuzz_seeds <folder>");
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const auto put = [&](const char *name, const QByteArray &bytes) {
        Fixture::write(folder.filePath(QString::fromLatin1(name)), bytes);
    };

    const struct
    {
        const char *name;
        Jpeg kind;
    } kinds[] = {
        {"baseline", Jpeg::Baseline}, {"progressive", Jpeg::Progressive}, {"greyscale", Jpeg::Greyscale},
        {"arithmetic", Jpeg::Arithmetic}, {"cmyk", Jpeg::Cmyk}, {"restarts", Jpeg::Restarts},
    };
    for (const auto &k : kinds) {
        put(qPrintable(QStringLiteral("%1-16x16.jpg").arg(QLatin1String(k.name))), Fixture::jpeg(16, 16, k.kind));
        // Partial blocks at the right and bottom edges.
        put(qPrintable(QStringLiteral("%1-17x9.jpg").arg(QLatin1String(k.name))), Fixture::jpeg(17, 9, k.kind));
    }
    // The refusals the tests pin.
    const QByteArray baseline = Fixture::jpeg(16, 16);
    put("cut-short.jpg", baseline.left(baseline.size() / 2));
    put("12-bit.jpg", Fixture::withFrame(baseline, 12, 16, 16));
    put("png.jpg", Fixture::png(8, 8));
    // Phone photos: EXIF data in both byte orders, turned a quarter and mirrored.
    put("exif-6-motorola-17x9.jpg", Fixture::withApp1(Fixture::jpeg(17, 9), Fixture::exifOrientation(6)));
    put("exif-5-intel-17x9.jpg", Fixture::withApp1(Fixture::jpeg(17, 9), Fixture::exifOrientation(5, true)));
    return 0;
}
