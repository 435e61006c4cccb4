#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// Everything the benchmarks read is made here, in one temporary folder that
// lives as long as the process.
namespace Fixtures {

QString root();

// A program folder (ending with '/') named `name`, whose `immagini` holds
// `pictures` small pictures with word-like names; made on the first call.
QString programFolder(const QString &name, int pictures = 0);

// A photo-like JPEG: smooth colour gradients with grain, so that the
// quantiser meets many colours and the decoder real coefficients. The same
// size always gives the same bytes.
const QByteArray &photo(QSize size);
// Another photo of the same size for each variant, as different as two
// shots are: other waves, other grain.
const QByteArray &photo(QSize size, int variant);

// How a photo is coded: as cameras write it (baseline, 4:2:0), progressive
// (4:2:0), or progressive and arithmetic-coded with full colour (4:4:4) and
// a strong grain of every colour, the slowest a decoder meets.
enum class Coding { Baseline, Progressive, ArithmeticFullColour };
// The photo of photo(size), coded so.
const QByteArray &photo(QSize size, Coding coding);

void writeFile(const QString &path, const QByteArray &bytes);

} // namespace Fixtures
