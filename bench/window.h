#pragma once

#include "app/principale.h"

#include <QSize>
#include <memory>

namespace Window {

// Shows the window (maximised when size is empty, else at that size) and
// handles events until its board has been painted at its final size.
// Returns false when that does not happen.
bool showAndPaint(TPrincipale &window, QSize size = {});

// A window on `programFolder`, shown at `size`.
std::unique_ptr<TPrincipale> open(const QString &programFolder, QSize size);

// Installs an error box that shows nothing, so that no modal box stops a run.
void catchErrors();

} // namespace Window
