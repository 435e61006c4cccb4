#include "language/language.h"

TLanguage::TLanguage(QObject *owner) : QObject(owner)
{
}

void TLanguage::Translate()
{
}
