#include "catalogue/voices.h"

#include "base/textfile.h"
#include "base/voicename.h"

#include <QStringList>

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

QString desktopLocale()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const QString value = qEnvironmentVariable(variable); !value.isEmpty())
            return value;
    return {};
}

QString forLocale(const QString &voice, const QString &locale)
{
    // Spanish countries of the Americas, the United States, and Latin
    // America as a whole: they say C before E and I, and Z, as S.
    static const QStringList americas{
        QStringLiteral("419"), QStringLiteral("AR"), QStringLiteral("BO"), QStringLiteral("CL"),
        QStringLiteral("CO"),  QStringLiteral("CR"), QStringLiteral("CU"), QStringLiteral("DO"),
        QStringLiteral("EC"),  QStringLiteral("GT"), QStringLiteral("HN"), QStringLiteral("MX"),
        QStringLiteral("NI"),  QStringLiteral("PA"), QStringLiteral("PE"), QStringLiteral("PR"),
        QStringLiteral("PY"),  QStringLiteral("SV"), QStringLiteral("US"), QStringLiteral("UY"),
        QStringLiteral("VE")};
    // A variant stays with it: "es+f3" is "es-419+f3" there.
    const qsizetype variant = voice.indexOf(u'+');
    if (voice.left(variant) != u"es")
        return voice;
    // language[_territory][.codeset][@modifier]
    const QString name = locale.section(u'.', 0, 0).section(u'@', 0, 0);
    const QString language = name.section(u'_', 0, 0);
    const QString territory = name.section(u'_', 1, 1);
    if (language != u"es" || !americas.contains(territory))
        return voice;
    return QStringLiteral("es-419") + (variant < 0 ? QString() : voice.mid(variant));
}

} // namespace Voices
