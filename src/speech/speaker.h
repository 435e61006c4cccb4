#pragma once

#include <QList>
#include <QString>

// One text to say and the espeak-ng voice to say it in ("it", "en", ...).
struct Utterance
{
    QString text;
    QString voice;
    // The voice to say it in instead when espeak-ng has no `voice` (not
    // installed, or an MBROLA voice without its data), told once on standard
    // error; empty: then it is not said. Given for a voice a user named.
    QString fallback = {};
    friend bool operator==(const Utterance &, const Utterance &) = default;
};

// What the board speaks through.
class Speaker
{
public:
    virtual ~Speaker() = default;
    // Stops whatever is being said and says these, one after the other.
    // Returns at once; a speaker that cannot speak stays silent.
    virtual void say(const QList<Utterance> &utterances) = 0;
    // Silences whatever is being said, at once. Returns at once, never
    // waiting for the sound device.
    virtual void stop() { say({}); }
    // Plays the soft chime of a tile that did not fit (Chime) once what is
    // being said has been heard, cutting no word short; a later say() or
    // stop() cuts the chime short. Returns at once, never waiting for the
    // sound device; a speaker that cannot speak stays silent.
    virtual void chime() {}
};
