#include "fixtures/files.h"
#include "fixtures/pictures.h"
#include "picture/jpegdecoder.h"
#include "picture/picturecache.h"
#include "picture/pictureworker.h"

#include <QTest>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

using Fixture::Jpeg;

namespace {

constexpr QSize kArea(319, 316);

// A decoder that counts its calls per content and can hold the decode of one
// content until released or cancelled.
class Gate
{
public:
    PictureCache::Decoder decoder()
    {
        return [this](const QByteArray &bytes, const std::atomic_bool *cancel) {
            {
                std::unique_lock lock(m_mutex);
                ++m_calls[bytes];
                m_changed.notify_all();
                while (bytes == m_held && !m_open) {
                    if (cancel && *cancel)
                        throw JpegDecoder::Cancelled();
                    m_changed.wait_for(lock, std::chrono::milliseconds(1));
                }
            }
            return JpegDecoder::decode(bytes, cancel);
        };
    }
    void hold(const QByteArray &bytes) { m_held = bytes; }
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
    int calls(const QByteArray &bytes)
    {
        std::lock_guard lock(m_mutex);
        return m_calls[bytes];
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<QByteArray, int> m_calls;
    QByteArray m_held;
    bool m_open = false;
};

QByteArray picture(int n)
{
    QImage image = Fixture::quadrants(40 + n, 30);
    return Fixture::jpeg(image);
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
    // However a hover meets the worker, each picture is decoded once and the
    // hover shows what decoding it shows.
    void hoverMeetsTheWorker_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("before the worker reaches the row: decoded by the hover, skipped by the worker")
            << "before";
        QTest::newRow("while the worker decodes it: the hover waits for that decode") << "during";
        QTest::newRow("after the worker decoded it: kept") << "after";
    }
    void hoverMeetsTheWorker()
    {
        QFETCH(QString, when);
        const QByteArray a = picture(1), b = picture(2);
        const FilePath first = put(QStringLiteral("uno.jpg"), a);
        const FilePath second = put(QStringLiteral("due.jpg"), b);
        Gate gate;
        if (when == QLatin1String("before"))
            gate.hold(a);
        else if (when == QLatin1String("during"))
            gate.hold(b);
        const auto cache = std::make_shared<PictureCache>(PictureCache::kDefaultBudget, gate.decoder());
        PictureWorker worker(cache);
        worker.prepare({first, second}, kArea);

        ShownPicture hovered;
        if (when == QLatin1String("before")) {
            gate.waitForDecodeOf(a);
            hovered = cache->picture(second, kArea);
            gate.release();
        } else if (when == QLatin1String("during")) {
            gate.waitForDecodeOf(b);
            std::thread hover([&] { hovered = cache->picture(second, kArea); });
            // A hover that did not wait would start a decode of its own here.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            gate.release();
            hover.join();
        } else {
            worker.waitUntilIdle();
            hovered = cache->picture(second, kArea);
        }
        worker.waitUntilIdle();

        QCOMPARE(gate.calls(b), 1);
        QCOMPARE(gate.calls(a), 1);
        QCOMPARE(hovered.picture, JpegDecoder::decode(b));
        QCOMPARE(cache->picture(second, kArea).picture.cacheKey(), hovered.picture.cacheKey());
    }

    // A new deal gives up the decode under way and what was left to do.
    void newWorkReplacesTheOld()
    {
        const QByteArray a = picture(1), b = picture(2), c = picture(3), d = picture(4);
        const FilePath first = put(QStringLiteral("uno.jpg"), a);
        Gate gate;
        gate.hold(a);
        const auto cache = std::make_shared<PictureCache>(PictureCache::kDefaultBudget, gate.decoder());
        PictureWorker worker(cache);
        worker.prepare({first, put(QStringLiteral("due.jpg"), b), put(QStringLiteral("tre.jpg"), c)}, kArea);
        gate.waitForDecodeOf(a);
        worker.prepare({put(QStringLiteral("quattro.jpg"), d)}, kArea);
        worker.waitUntilIdle();

        QCOMPARE(gate.calls(b), 0);
        QCOMPARE(gate.calls(c), 0);
        QCOMPARE(gate.calls(d), 1);
        gate.release();
        cache->picture(first, kArea); // nothing was kept of the cancelled decode
        QCOMPARE(gate.calls(a), 2);
    }

    // Quitting in the middle of a large decode stops it rather than letting
    // it run to its end.
    void quitStopsALargeDecode()
    {
        const QByteArray large = Fixture::jpeg(4000, 3000);
        const FilePath file = put(QStringLiteral("grande.jpg"), large);
        auto stopped = std::make_shared<std::atomic_bool>(false);
        auto started = std::make_shared<std::atomic_bool>(false);
        auto ended = std::make_shared<std::atomic_bool>(false);
        const auto cache = std::make_shared<PictureCache>(
            PictureCache::kDefaultBudget, [=](const QByteArray &bytes, const std::atomic_bool *cancel) {
                *started = true;
                started->notify_all();
                try {
                    QImage picture = JpegDecoder::decode(bytes, cancel);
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
            worker.prepare({file}, kArea);
            started->wait(false);
        }
        ended->wait(false);
        QVERIFY(*stopped);
    }

    // The flag is looked at in every pass: while a progressive file is read
    // in, during the quantiser's first pass, and between output rows.
    void decoderStopsWhenCancelled_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("baseline, two passes") << int(Jpeg::Baseline);
        QTest::newRow("progressive") << int(Jpeg::Progressive);
        QTest::newRow("greyscale, one pass") << int(Jpeg::Greyscale);
    }
    void decoderStopsWhenCancelled()
    {
        QFETCH(int, kind);
        const QByteArray bytes = Fixture::jpeg(64, 48, Jpeg(kind));
        const std::atomic_bool go = false, stop = true;
        QCOMPARE(JpegDecoder::decode(bytes, &go).size(), QSize(64, 48));
        QVERIFY_THROWS_EXCEPTION(JpegDecoder::Cancelled, JpegDecoder::decode(bytes, &stop));
    }
};

QTEST_MAIN(TestPictureWorker)
#include "tst_pictureworker.moc"
