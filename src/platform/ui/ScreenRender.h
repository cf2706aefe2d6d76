#pragma once
// The screen as a person sees it: every window that is not hidden, drawn in the
// order of its level (normal pages, then the status-strip level, then alerts), so
// a hint shown in a window of its own appears above the page it covers.
#include <QImage>
#include <QList>
#include <QString>

namespace axp {

class Window;

// Windows alive, lowest level first; equal levels keep no particular order.
QList<Window*> windowsByLevel();
// The main screen's size at `scale` (the screen's own by default).
QImage renderScreen(qreal scale = 0);
bool saveScreenPng(const QString& path, qreal scale = 0);

} // namespace axp
