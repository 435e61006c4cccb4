#pragma once

#include "speech/synthesis.h"

#include <QLibrary>
#include <QTest>
#include <cmath>
#include <vector>

namespace SpeechFixture {

// Skips the calling test when the system has no espeak-ng library; with the
// library, a failing load is the test's failure.
#define QUIRAVO_NEED_ESPEAK()                                                                  \
    do {                                                                                       \
        if (!QLibrary(QStringLiteral("espeak-ng"), 1).load())                                  \
            QSKIP("libespeak-ng.so.1 is not installed (Debian package libespeak-ng1)");        \
        QString why_;                                                                          \
        QVERIFY2(Synthesis::load({}, &why_), qPrintable(why_));                                \
    } while (false)

// Two syntheses of one text differ by a few samples; a different text, or a
// part of it, by far more.
inline bool sameLength(size_t a, size_t b)
{
    return (a > b ? a - b : b - a) <= b / 50;
}

inline double rms(const std::vector<short> &samples)
{
    double sum = 0;
    for (short s : samples)
        sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

} // namespace SpeechFixture
