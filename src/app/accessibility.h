#pragma once

// Tells screen readers what the game's own controls are: a panel is what its
// window made it (a button, a text), a stripe of the flag is a button, the
// picture a graphic. Pressing one through a screen reader is a click on it.
// Qt's own controls (the a --> A box, the speaker switch) answer for
// themselves. Safe to call more than once.
namespace Accessibility {
void install();
}
