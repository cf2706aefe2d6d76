#pragma once
// Font engines made ahead. The text engine keeps each thread's font engines (one for each
// face, size and weight asked for) and makes one the first time a text of that font is
// measured or drawn on the thread: a page that comes with a dozen sizes pays for them all
// as it is first laid out.

namespace axp::Font {
// Makes, on the calling thread, the engines of the system font and its bold face for each
// whole size from `smallest` to `largest` points, with the advances of the digits, so
// that the pages laid out later on this thread find them made. For a wait with nothing
// else to do, such as a fixed pause of the start-up; the application object must exist.
void makeEnginesAhead(int smallest, int largest);
} // namespace axp::Font
