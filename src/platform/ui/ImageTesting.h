#pragma once
// Tests: what the decoded pictures' cache does (see Image).
#include <QString>
#include <functional>

namespace axp::ImageTesting {
// `observer` is called with the file of each picture decoded from its file or drawn from its
// SVG source (not found decoded), on the thread that asked for it; an empty one ends it.
void setDecodeObserver(std::function<void(const QString& file)> observer);
// Forgets every decoded picture.
void forgetDecoded();
} // namespace axp::ImageTesting
