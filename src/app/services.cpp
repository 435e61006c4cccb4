/*
 * Fills everything but the catalogue, left empty here; the worker shares the cache it decodes
 * into.
 */
#include "app/services.h"

#include "speech/espeakspeaker.h"

Services standardServices()
{
    Services s;
    s.pictures = std::make_shared<PictureCache>(PictureCache::machineBudget());
    s.worker = std::make_unique<PictureWorker>(s.pictures);
    s.speaker = std::make_unique<EspeakSpeaker>();
    s.tell = &BoardAnnouncer::toReader;
    return s;
}
