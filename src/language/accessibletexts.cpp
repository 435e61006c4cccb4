/*
 * Holds the wording given to a screen reader and fills in its patterns. Both apply() overloads end
 * in one loop over kKeys, which ties a key of the language file to the member it replaces;
 * tileName(), rowName() and foundWord() then put current values into whatever patterns are set.
 * Since apply() writes over earlier results, a text that a second file lacks keeps the wording of
 * the first.
 */
#include "language/accessibletexts.h"

#include "language/profile.h"

namespace {

struct Key
{
    const char16_t *name;
    QString AccessibleTexts::*text;
};

// A text without an entry here cannot be changed by a language file.
constexpr Key kKeys[] = {
    {u"Tile", &AccessibleTexts::tile},
    {u"PickedTile", &AccessibleTexts::pickedTile},
    {u"OpenRow", &AccessibleTexts::openRow},
    {u"FoundRow", &AccessibleTexts::foundRow},
    {u"Capitals", &AccessibleTexts::capitals},
    {u"Speech", &AccessibleTexts::speech},
    {u"Language", &AccessibleTexts::language},
    {u"Picture", &AccessibleTexts::picture},
    {u"PutBack", &AccessibleTexts::putBack},
    {u"Found", &AccessibleTexts::found},
    {u"NotThisRow", &AccessibleTexts::notThisRow},
};

} // namespace

void AccessibleTexts::apply(const FilePath &languageFile)
{
    apply(Profile::Document::fromFile(languageFile));
}

void AccessibleTexts::apply(const Profile::Document &file)
{
    for (const Key &key : kKeys)
        if (QString value = file.value(u"Screen reader", key.name); !value.isEmpty())
            this->*key.text = value;
}

QString AccessibleTexts::tileName(const QString &syllable, bool picked) const
{
    // An empty syllable takes the plain pattern even when picked, as the other would read "tessera
    // , presa"; trimmed() then drops the blank left after "tessera".
    return (picked && !syllable.isEmpty() ? pickedTile : tile).arg(syllable).trimmed();
}

QString AccessibleTexts::rowName(int row, const QString &shown, bool found) const
{
    const QString &pattern = found ? foundRow : openRow;
    if (shown.isEmpty()) {
        // Before a deal: the row's number alone, without the punctuation
        // that would lead to its word.
        QString head = pattern.left(pattern.indexOf(u"%2")).arg(row);
        // "riga %1: %2, da completare" has been cut to "riga 3: "; this strips the blank and the
        // colon, leaving "riga 3".
        while (!head.isEmpty() && !head.back().isLetterOrNumber())
            head.chop(1);
        return head;
    }
    // One pass for both, so that a text holding "%2" is shown as it is.
    return pattern.arg(QString::number(row), shown);
}

QString AccessibleTexts::foundWord(const QString &word, int count, int of) const
{
    return found.arg(word, QString::number(count), QString::number(of));
}
