#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// Pictures decoded from recently shown files, so that a repeat visit to a row
// does not decode again. A picture is reused only for exactly the bytes it was
// decoded from: a changed file is decoded again, and what is shown or reported
// stays what decoding those bytes shows or reports.
class PictureCache
{
public:
    // Bytes of files and pictures kept; ten rows of 12-megapixel photos fit.
    static constexpr qsizetype kDefaultBudget = 192 * 1024 * 1024;

    explicit PictureCache(qsizetype budget = kDefaultBudget) : m_budget(budget) {}

    // The picture of `bytes`, the content of the file at `path`. Decodes on a
    // miss and raises what the decoder raises; failures are not kept.
    QImage picture(const QByteArray &path, const QByteArray &bytes);

private:
    struct Entry
    {
        QByteArray path;
        QByteArray bytes;
        QImage picture;
        qsizetype cost() const { return bytes.size() + picture.sizeInBytes(); }
    };

    QList<Entry> m_entries; // most recently used first
    qsizetype m_budget;
};
