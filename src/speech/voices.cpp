#include "speech/voices.h"

#include <QFile>

namespace Voices {

QString fromFile(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return kDefault;
    // A language code, not a file: the first line, and only a little of it.
    const QString name = QString::fromUtf8(f.readLine(64)).trimmed();
    if (name.isEmpty() || name.size() > 32)
        return kDefault;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_')
            return kDefault;
    return name.toLower();
}

} // namespace Voices
