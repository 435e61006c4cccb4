#include "catalogue/voices.h"

#include "base/textfile.h"
#include "base/voicename.h"

namespace Voices {

QString fromFile(const FilePath &file)
{
    // A language code, not a file: the first line, and only a little of it.
    const TextFile::Bytes read = TextFile::read(file, 64);
    if (read.error || read.notAFile)
        return kDefault;
    const qsizetype end = read.bytes.indexOf('\n');
    const QString name = QString::fromUtf8(end < 0 ? read.bytes : read.bytes.first(end)).trimmed();
    return VoiceName::isValid(name) ? name.toLower() : kDefault;
}

} // namespace Voices
