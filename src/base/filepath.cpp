#include "base/filepath.h"

#include "base/text.h"

PictureName PictureName::fromBytes(const QByteArray &bytes)
{
    return {bytes, Text::decode(bytes)};
}
