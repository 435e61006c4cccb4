#pragma once

#include "app/boardannouncer.h"
#include "catalogue/wordcatalogue.h"
#include "picture/picturecache.h"
#include "picture/pictureworker.h"
#include "speech/speaker.h"

#include <memory>

// What the window works with beyond its controls and the game model. Start-up
// hands them in; tests hand in their own.
struct Services
{
    // The vocabulary, which FormCreate fills from the program folder.
    TWordCatalogue catalogue;
    // The decoded pictures the picture control shows; never null.
    std::shared_ptr<PictureCache> pictures;
    // Decodes a deal's pictures into `pictures` ahead of the hovers. None:
    // each picture is decoded at its first show.
    std::unique_ptr<PictureWorker> worker;
    // What completed words are said through. None: the game is silent.
    std::unique_ptr<Speaker> speaker;
    // What a screen reader is told as the game goes on. None: nothing.
    BoardAnnouncer::Tell tell;
};

// The game's own: espeak-ng, a cache of the machine's budget
// (PictureCache::machineBudget) and its worker, and the screen reader over
// AT-SPI.
Services standardServices();
