#pragma once

#include <QList>
#include <QStringList>
#include <QString>

#include <optional>

// How the beginning of a word reads in the vocabulary's language. A tile
// teaches a syllable when it is a consonant and a vowel sounded right there;
// what keeps the vowel from being sounded there differs by language, and
// each language is one row of a table.
struct LanguageRules
{
    // A beginning whose vowel is not sounded on its own before the vowels
    // `before` (Italian CI-OTOLA, Spanish QUE-SO), compared without accents.
    struct Silent
    {
        QString beginning;
        QString before;
    };

    QString voice; // as the vocabulary's lingua.txt names it
    QStringList otherVoices = {}; // other names of the same language ("es-es")
    QString name;  // as the checker says it
    QList<Silent> silent;
    // An acute i or u is sounded apart from the vowel after it (Spanish DÍ-A),
    // so it never glides.
    bool acuteSoundedApart = false;
    // A vowel before m or n and another consonant (H aside), or one with a
    // tilde, is nasal (Brazilian CAN-GURU, MÃE): the tile's open syllable is
    // not the one the child hears, and is not taught on its own.
    bool nasalBeforeMN = false;
    QString beginningExamples; // good beginnings, "CA-SA, GA-TTO"
    QString glideExamples;     // an i or u gliding into the next vowel

    // The row of `voice` (or of one of its otherVoices), or Italian's for a
    // voice without a row.
    static const LanguageRules &forVoice(const QString &voice);
    static const QList<LanguageRules> &table();

    // What keeps the beginning from teaching its syllable, as a sentence, or
    // nothing when it teaches it. `syllable` and `tail` are the derivations
    // of the picture's name (the tile and the row), the word at least two
    // characters long.
    std::optional<QString> beginningProblem(const QString &syllable, const QString &tail) const;
};

// A letter as the rules see it: without accents, small; "" for more than
// one letter.
namespace Letters {
QString bare(const QString &character);
bool isVowel(const QString &character);
bool isConsonant(const QString &character);
} // namespace Letters
