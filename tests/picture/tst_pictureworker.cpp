#include "base/error.h"
#include "fixtures/base/files.h"
#include "fixtures/picture/pictures.h"
#include "picture/jpegdecoder.h"
#include "picture/picturecache.h"
#include "picture/pictureworker.h"

#include <QTest>

#include <QDir>

#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

using Fixture::Jpeg;

namespace {

// A decoder that counts its calls per content and can hold the first decode
// of given contents until released or stopped.
class Gate
{
public:
    PictureCache::Decoder decoder()
    {
        return [this](const QByteArray &bytes, std::stop_token stop, JpegDecoder::Progress *) {
            {
                std::unique_lock lock(m_mutex);
                const bool first = ++m_calls[bytes] == 1;
                m_order << bytes;
                m_changed.notify_all();
                while (first && m_held.contains(bytes) && !m_open) {
                    if (stop.stop_requested())
                        throw JpegDecoder::Cancelled();
                    m_changed.wait_for(lock, std::chrono::milliseconds(1));
                }
            }
            return JpegDecoder::decode(bytes, std::move(stop));
        };
    }
    void hold(const QByteArray &bytes) { m_held << bytes; }
    void waitForDecodeOf(const QByteArray &bytes)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_calls[bytes] > 0; });
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    QList<QByteArray> order()
    {
        std::lock_guard lock(m_mutex);
        return m_order;
    }
    int calls(const QByteArray &bytes)
    {
        std::lock_guard lock(m_mutex);
        return m_calls[bytes];
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<QByteArray, int> m_calls;
    QList<QByteArray> m_order; // of the decodes begun
    QList<QByteArray> m_held;
    bool m_open = false;
};

QByteArray picture(int n)
{
    QImage image = Fixture::quadrants(40 + n, 30);
    return Fixture::jpeg(image);
}

// What the worker told of the files decodeFirst() asked for.
class Told
{
public:
    PictureWorker::Ready listener()
    {
        return [this](const PictureWorker::Prepared &prepared) {
            std::lock_guard lock(m_mutex);
            m_told << prepared;
        };
    }
    QList<PictureWorker::Prepared> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_told, {});
    }

private:
    std::mutex m_mutex;
    QList<PictureWorker::Prepared> m_told;
};

// The message of what showing `prepared` raises; empty when it raises nothing.
QString failureOf(const PictureWorker::Prepared &prepared)
{
    try {
        if (prepared.failure)
            std::rethrow_exception(prepared.failure);
    } catch (const Error &e) {
        return e.message();
    }
    return {};
}

qsizetype threads()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace

class TestPictureWorker : public QObject
{
    Q_OBJECT

    Fixture::ProgramFolder m_folder;

    FilePath put(const QString &name, const QByteArray &bytes)
    {
        m_folder.file(name.toUtf8(), bytes);
        return m_folder.at(name.toUtf8());
    }

private slots:
    // However a hover meets the worker, the hover shows what decoding the
    // file shows, and never waits for the worker: its thread
    // may get no time for seconds on a busy machine.
    void hoverMeetsTheWorker_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<int>("decodes"); // of the hovered file
        QTest::newRow("before the worker reaches the row: decoded by the hover, skipped by the worker")
            << "before" << 1;
        QTest::newRow("while the worker decodes it: taken over, the worker gives up") << "during" << 2;
        QTest::newRow("after the worker decoded it: kept") << "after" << 1;
    }
    void hoverMeetsTheWorker()
    {
        QFETCH(QString, when);
        QFETCH(int, decodes);
        const QByteArray a = picture(1), b = picture(2);
        const FilePath first = put(QStringLiteral("uno.jpg"), a);
        const FilePath second = put(QStringLiteral("due.jpg"), b);
        Gate gate;
        gate.hold(when == QLatin1String("during") ? b : a);
        const auto cache = std::make_shared<PictureCache>(PictureCache::kDefaultBudget, gate.decoder(), 0);
        PictureWorker worker(cache);
        worker.prepare({first, second});

        if (when == QLatin1String("before"))
            gate.waitForDecodeOf(a);
        else if (when == QLatin1String("during"))
            gate.waitForDecodeOf(b);
        else {
            gate.release();
            worker.waitUntilIdle();
        }
        // The gate stays shut: a hover that waited for the worker would
        // never return, so it fails after a while instead of hanging.
        auto hover = std::async(std::launch::async, [&] { return cache->picture(second); });
        const bool returned = hover.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        gate.release();
        QVERIFY2(returned, "the hover waited for the worker");
        const QImage hovered = hover.get();
        worker.waitUntilIdle();

        QCOMPARE(gate.calls(b), decodes);
        QCOMPARE(gate.calls(a), 1);
        QCOMPARE(hovered, JpegDecoder::decode(b));
        QCOMPARE(cache->picture(second).cacheKey(), hovered.cacheKey());
    }

    // A picture shown from a file just written is proved by its digest once
    // the file settles, in the background: the next hover neither reads nor
    // decodes it; a file written again meanwhile shows its new bytes.
    void firstShowOfAFreshFileIsProvedLater_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("unchanged: the next hover costs nothing") << false;
        QTest::newRow("written again: the next hover shows the new bytes") << true;
    }
    void firstShowOfAFreshFileIsProvedLater()
    {
        QFETCH(bool, changed);
        const QByteArray a = picture(1), b = picture(2);
        const FilePath file = put(QStringLiteral("nuovo.jpg"), a);
        Gate gate;
        constexpr qint64 settle = 300'000'000;
        const auto cache = std::make_shared<PictureCache>(PictureCache::kDefaultBudget, gate.decoder(), settle);
        PictureWorker worker(cache);
        const qint64 shown = cache->picture(file).cacheKey();
        if (changed)
            put(QStringLiteral("nuovo.jpg"), b);
        QTRY_COMPARE_WITH_TIMEOUT(cache->contentReads(), 2, 20000); // the worker's read, once settled
        worker.waitUntilIdle();
        const QImage again = cache->picture(file);
        QCOMPARE(gate.calls(a), 1);
        if (changed) {
            QCOMPARE(again, JpegDecoder::decode(b));
            return;
        }
        QCOMPARE(cache->contentReads(), 2);
        QCOMPARE(again.cacheKey(), shown);
    }

    // A new deal gives up the decode under way and what was left to do.
    void newWorkReplacesTheOld()
    {
        const QByteArray a = picture(1), b = picture(2), c = picture(3), d = picture(4);
        const FilePath first = put(QStringLiteral("uno.jpg"), a);
        Gate gate;
        gate.hold(a);
        const auto cache = std::make_shared<PictureCache>(PictureCache::kDefaultBudget, gate.decoder(), 0);
        PictureWorker worker(cache);
        worker.prepare({first, put(QStringLiteral("due.jpg"), b), put(QStringLiteral("tre.jpg"), c)});
        gate.waitForDecodeOf(a);
        worker.prepare({put(QStringLiteral("quattro.jpg"), d)});
        worker.waitUntilIdle();

        QCOMPARE(gate.calls(b), 0);
        QCOMPARE(gate.calls(c), 0);
        QCOMPARE(gate.calls(d), 1);
        gate.release();
        cache->picture(first); // nothing was kept of the cancelled decode
        QCOMPARE(gate.calls(a), 2);
    }

    // A hover that takes a file over stops that file's job alone: another
    // job under way at the same time goes on and keeps its picture.
    void aTakeOverStopsThatJobOnly()
    {
        const QByteArray a = picture(1), b = picture(2);
        const FilePath first = put(QStringLiteral("uno.jpg"), a);
        const FilePath second = put(QStringLiteral("due.jpg"), b);
        Gate gate;
        gate.hold(a);
        gate.hold(b);
        const auto cache = std::make_shared<PictureCache>(PictureCache::kDefaultBudget, gate.decoder(), 0);
        std::stop_source jobA, jobB;
        auto preparingA = std::async(std::launch::async, [&] { cache->prepare(first, jobA); });
        auto preparingB = std::async(std::launch::async, [&] { cache->prepare(second, jobB); });
        gate.waitForDecodeOf(a);
        gate.waitForDecodeOf(b);

        const QImage hovered = cache->picture(first); // the second decode of a: not held
        QVERIFY(jobA.stop_requested());
        QVERIFY(!jobB.stop_requested());
        preparingA.wait(); // gave up while held
        gate.release();
        preparingB.wait();
        QCOMPARE(hovered, JpegDecoder::decode(a));
        QCOMPARE(gate.calls(a), 2);
        QCOMPARE(gate.calls(b), 1);
        QVERIFY(cache->kept(second.native).has_value());
        QCOMPARE(cache->picture(first).cacheKey(), hovered.cacheKey());
    }

    // Quitting in the middle of a large decode stops it rather than letting
    // it run to its end, and no thread of the worker outlives it.
    void quitStopsALargeDecode()
    {
        const qsizetype before = threads();
        const QByteArray large = Fixture::jpeg(4000, 3000);
        const FilePath file = put(QStringLiteral("grande.jpg"), large);
        auto stopped = std::make_shared<std::atomic_bool>(false);
        auto started = std::make_shared<std::atomic_bool>(false);
        auto ended = std::make_shared<std::atomic_bool>(false);
        const auto cache = std::make_shared<PictureCache>(
            PictureCache::kDefaultBudget, [=](const QByteArray &bytes, std::stop_token stop, JpegDecoder::Progress *) {
                *started = true;
                started->notify_all();
                try {
                    QImage picture = JpegDecoder::decode(bytes, std::move(stop));
                    *ended = true;
                    ended->notify_all();
                    return picture;
                } catch (const JpegDecoder::Cancelled &) {
                    *stopped = true;
                    *ended = true;
                    ended->notify_all();
                    throw;
                }
            });
        {
            PictureWorker worker(cache);
            worker.prepare({file});
            started->wait(false);
        }
        QVERIFY(*ended);
        QVERIFY(*stopped);
        QCOMPARE(threads(), before);
    }

    // The stop is looked at in every stage of preparing a file: while it is
    // read, while its digest is worked out, and in every pass of the decoder
    // (while a progressive file is read in, during the quantiser's first
    // pass, and between output rows).
    void everyStageStopsWhenCancelled_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("kind");
        QTest::newRow("reading") << "read" << int(Jpeg::Baseline);
        QTest::newRow("the digest") << "digest" << int(Jpeg::Baseline);
        QTest::newRow("decoding baseline, two passes") << "decode" << int(Jpeg::Baseline);
        QTest::newRow("decoding progressive") << "decode" << int(Jpeg::Progressive);
        QTest::newRow("decoding greyscale, one pass") << "decode" << int(Jpeg::Greyscale);
    }
    void everyStageStopsWhenCancelled()
    {
        QFETCH(QString, stage);
        QFETCH(int, kind);
        const QByteArray bytes = Fixture::jpeg(64, 48, Jpeg(kind));
        const FilePath file = put(QStringLiteral("foto.jpg"), bytes);
        const auto run = [&](std::stop_token stop) {
            if (stage == QLatin1String("read"))
                return PictureFile::read(file, nullptr, stop).size();
            if (stage == QLatin1String("digest"))
                return PictureCache::digest(bytes, stop).size();
            return qsizetype(JpegDecoder::decode(bytes, stop).sizeInBytes());
        };
        std::stop_source go, stopped;
        stopped.request_stop();
        QVERIFY(run(go.get_token()) > 0);
        QVERIFY_THROWS_EXCEPTION(JpegDecoder::Cancelled, run(stopped.get_token()));
    }

    // A picture the window waits for goes before the rest of the deal: the
    // file under way is given up and done again after it, and the window is
    // told what the picture gave.
    void aPictureWaitedForGoesFirst()
    {
        const QByteArray a = picture(1), b = picture(2), c = picture(3);
        const FilePath first = put(QStringLiteral("uno.jpg"), a);
        const FilePath second = put(QStringLiteral("due.jpg"), b);
        const FilePath waited = put(QStringLiteral("tre.jpg"), c);
        Gate gate;
        gate.hold(a);
        const auto cache = std::make_shared<PictureCache>(PictureCache::kDefaultBudget, gate.decoder(), 0);
        Told told;
        PictureWorker worker(cache);
        worker.setReadyListener(told.listener());
        worker.prepare({first, second});
        gate.waitForDecodeOf(a);
        worker.decodeFirst(waited);
        worker.waitUntilIdle();

        QCOMPARE(gate.order(), (QList<QByteArray>{a, c, a, b}));
        const QList<PictureWorker::Prepared> shown = told.take();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].path, waited);
        QVERIFY(shown[0].picture);
        QCOMPARE(*shown[0].picture, JpegDecoder::decode(c));
        QVERIFY(cache->kept(first.native) && cache->kept(second.native));
    }

    // The file under way is the one waited for: it goes on, decoded once.
    void aPictureUnderWayGoesOn()
    {
        const QByteArray a = picture(1);
        const FilePath file = put(QStringLiteral("uno.jpg"), a);
        Gate gate;
        gate.hold(a);
        const auto cache = std::make_shared<PictureCache>(PictureCache::kDefaultBudget, gate.decoder(), 0);
        Told told;
        PictureWorker worker(cache);
        worker.setReadyListener(told.listener());
        worker.prepare({file});
        gate.waitForDecodeOf(a);
        worker.decodeFirst(file);
        gate.release();
        worker.waitUntilIdle();
        QCOMPARE(gate.calls(a), 1);
        const QList<PictureWorker::Prepared> shown = told.take();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].picture && !shown[0].picture->isNull());
    }

    // Given up (the pointer left the row, or the window closes): the decode
    // stops at once, nothing is told and nothing kept.
    void aPictureGivenUpStopsAtOnce()
    {
        const QByteArray a = picture(1);
        const FilePath file = put(QStringLiteral("uno.jpg"), a);
        Gate gate;
        gate.hold(a); // until stopped
        const auto cache = std::make_shared<PictureCache>(PictureCache::kDefaultBudget, gate.decoder(), 0);
        Told told;
        PictureWorker worker(cache);
        worker.setReadyListener(told.listener());
        worker.decodeFirst(file);
        gate.waitForDecodeOf(a);
        worker.decodeFirst({});
        worker.waitUntilIdle();
        QVERIFY(told.take().isEmpty());
        QVERIFY(!cache->kept(file.native));
    }

    // What cannot be shown is told as what showing it raises, as a hover
    // that decoded it itself would raise it.
    void aFailureIsToldAsShowingRaisesIt_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("damaged") << "damaged";
        QTest::newRow("deleted") << "deleted";
    }
    void aFailureIsToldAsShowingRaisesIt()
    {
        QFETCH(QString, file);
        const FilePath path = file == QLatin1String("damaged")
            ? put(QStringLiteral("rotto.jpg"), Fixture::damaged(Fixture::jpeg(Fixture::noise(128, 128)), Fixture::Damage::Middle))
            : m_folder.at("assente.jpg");
        QString expected;
        try {
            PictureCache().picture(path);
        } catch (const Error &e) {
            expected = e.message();
        }
        QVERIFY(!expected.isEmpty());
        const auto cache = std::make_shared<PictureCache>();
        Told told;
        PictureWorker worker(cache);
        worker.setReadyListener(told.listener());
        worker.decodeFirst(path);
        worker.waitUntilIdle();
        const QList<PictureWorker::Prepared> shown = told.take();
        QCOMPARE(shown.size(), 1);
        QVERIFY(!shown[0].picture);
        QCOMPARE(failureOf(shown[0]), expected);
    }

    // The progress of the picture waited for is the decoder's own.
    void progressIsTheDecoders()
    {
        const FilePath file = put(QStringLiteral("uno.jpg"), picture(1));
        const auto cache = std::make_shared<PictureCache>(
            PictureCache::kDefaultBudget, [](const QByteArray &, std::stop_token stop, JpegDecoder::Progress *progress) -> QImage {
                progress->store(400);
                std::mutex mutex;
                std::condition_variable_any never;
                std::unique_lock lock(mutex);
                never.wait(lock, stop, [] { return false; }); // until stopped
                throw JpegDecoder::Cancelled();
            });
        PictureWorker worker(cache);
        QCOMPARE(worker.firstProgress(), 0);
        worker.decodeFirst(file);
        QTRY_COMPARE(worker.firstProgress(), 400);
        worker.decodeFirst({});
        worker.waitUntilIdle();
        QCOMPARE(worker.firstProgress(), 0);
    }
};

QTEST_MAIN(TestPictureWorker)
#include "tst_pictureworker.moc"
