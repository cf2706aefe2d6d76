#include "platform/ui/Screen.h"

namespace axp {

Screen& Screen::main() {
    static Screen s;
    return s;
}

void Screen::configure(const Size& size, qreal scale) {
    size_ = size;
    scale_ = scale > 0 ? scale : 1.0;
}

Device& Device::current() {
    static Device d;
    return d;
}

} // namespace axp
