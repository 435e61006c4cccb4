#include "language/vocabularylanguage.h"

#include "base/text.h"
#include "base/textfile.h"

#include <QByteArrayList>

namespace VocabularyLanguage {

QString fromFile(const FilePath &file)
{
    // Two short lines; a name longer than a line of the list is no name.
    const TextFile::Bytes read = TextFile::read(file, 1024);
    if (read.error || read.notAFile)
        return {};
    const QList<QByteArray> lines = read.bytes.split('\n');
    if (lines.size() < 2)
        return {};
    return Text::decode(lines.at(1)).trimmed();
}

} // namespace VocabularyLanguage
