/*
 * Drives the program's real main window for the benchmarks and probes: opens it, deals a chosen
 * picture to a row and shows it, running the event loop by hand until the result has been painted.
 * Errors do not reach the caller as exceptions or boxes but gather in g_error, which takeError
 * reads and empties. catchErrors has to be called once beforehand for errors the program reports
 * itself.
 */
#include "window.h"

#include "app/controls.h"
#include "base/error.h"
#include "app/errorbox.h"
#include "app/jpegimage.h"

#include <QCoreApplication>
#include <QEvent>

namespace Window {

namespace {

// Notes the size of every paint of one widget.
class PaintWatch : public QObject
{
public:
    // The widget has to outlive the watch, whose destructor still uses it.
    explicit PaintWatch(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintWatch() override { m_widget->removeEventFilter(this); }
    bool paintedAt(QSize size) const { return m_painted == size; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            m_painted = m_widget->size();
        // Returning true would swallow the event, and the widget would not be painted at all.
        return false;
    }

private:
    QWidget *m_widget;
    QSize m_painted;
};

// Holds the latest error only. While it is not empty showWordAnySize reports failure, so call
// takeError before trying again.
QString g_error;

} // namespace

bool showAndPaint(TPrincipale &window, QSize size)
{
    PaintWatch watch(window.PannelloPrincipale);
    if (size.isEmpty()) {
        window.showMaximized();
    } else {
        window.show();
        window.resize(size);
    }
    // A paint from before the resize does not count, since the panel must have been painted at the
    // window's present size. processEvents does not wait here, so the limit is fifty passes, not a
    // span of time.
    for (int pass = 0; pass < 50; ++pass) {
        QCoreApplication::processEvents();
        if ((size.isEmpty() ? window.isMaximized() : window.size() == size)
            && watch.paintedAt(window.size()))
            return true;
    }
    return false;
}

std::unique_ptr<TPrincipale> open(const QString &programFolder, QSize size, PictureWorker **worker, int workerNice)
{
    Services services = standardServices();
    if (workerNice != PictureWorker::kNice)
        services.worker = std::make_unique<PictureWorker>(services.pictures, workerNice);
    // Read after a possible replacement above and before the move below, which empties `services`.
    // The pointer is only borrowed, and must not be used when open returns null.
    if (worker)
        *worker = services.worker.get();
    auto window = std::make_unique<TPrincipale>(std::move(services), FilePath::fromText(programFolder));
    if (!showAndPaint(*window, size))
        return nullptr;
    return window;
}

void dealWord(TPrincipale &window, int row, const QByteArray &name)
{
    WordGame::Words words = window.game().GameWords();
    // Rows count from 1 and the array from 0; at() throws for a row out of range. The other words
    // and the tile texts are handed back unchanged.
    words.at(size_t(row - 1)) = PictureName::fromBytes(name);
    WordGame::Texts tiles;
    for (int n = 1; n <= WordGame::kRows; ++n)
        tiles.at(size_t(n - 1)) = window.game().tileText(n);
    window.game().start(words, tiles);
    window.slot(row)->setEnabled(true);
    window.tailPanel(row)->setEnabled(true);
}

QSize showWordAnySize(TPrincipale &window, int row)
{
    try {
        window.ShowWordPicture(row);
    } catch (const Error &e) {
        g_error = e.message();
        return {};
    }
    QCoreApplication::processEvents();
    // A picture larger than a frame's work is decoded by the worker.
    if (window.Immagine->waiting()) {
        // Sleeps until an event arrives instead of spinning, which would take processor time from
        // the worker being measured.
        while (window.Immagine->waiting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents(); // the repaint the picture asked for
    }
    if (!g_error.isEmpty())
        return {};
    return {window.Immagine->pictureWidth(), window.Immagine->pictureHeight()};
}

bool showWord(TPrincipale &window, int row, QSize size)
{
    // A failure gives an invalid QSize, which differs from the size of any real picture.
    return showWordAnySize(window, row) == size;
}

QString takeError()
{
    return std::exchange(g_error, QString());
}

void catchErrors()
{
    ErrorBox::setReporter([](const QString &text) { g_error = text; });
}

} // namespace Window
