#pragma once

#include "app/principale.h"

#include <QSize>
#include <memory>

namespace Window {

// Shows the window (maximised when size is empty, else at that size) and
// handles events until its board has been painted at its final size.
// Returns false when that does not happen.
bool showAndPaint(TPrincipale &window, QSize size = {});

// A window on `programFolder` with the services start-up makes, shown at
// `size`. `worker`, when given, is set to the picture worker the window was
// handed and owns, for the benchmark to wait on while the window lives;
// `workerNice` the priority its thread runs at.
std::unique_ptr<TPrincipale> open(const QString &programFolder, QSize size, PictureWorker **worker = nullptr,
                                  int workerNice = PictureWorker::kNice);

// Makes row `row` play word `name` and lets the pointer reach it, as game
// setup would.
void dealWord(TPrincipale &window, int row, const QByteArray &name);

// ShowWordPicture(row) followed by the repaint it asks for, as a hover is
// handled before the next event, and, for a picture the worker decodes, the
// events until it is shown. False when it raises or the control does not
// end up holding a picture of `size`.
bool showWord(TPrincipale &window, int row, QSize size);

// showWord() for a picture of any size: the size shown, empty when it
// raises or shows nothing.
QSize showWordAnySize(TPrincipale &window, int row);

// The error box's text since the last call; empty when none was shown.
QString takeError();

// Installs the error box that takeError() reads, so that no modal box stops a run.
void catchErrors();

} // namespace Window
