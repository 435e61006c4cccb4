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

void writeFile(const QString &path, const QByteArray &bytes);

} // namespace Fixtures
