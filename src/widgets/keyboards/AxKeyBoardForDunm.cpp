#include "widgets/keyboards/AxKeyBoardForDunm.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Text.h"

namespace ax {

namespace {
void setImages(axp::Button* b, const QString& normal, const QString& highlighted) {
    b->setBackgroundImage(AxConfigrationHelpers::getImgFile(normal), axp::ControlStateNormal);
    b->setBackgroundImage(AxConfigrationHelpers::getImgFile(highlighted), axp::ControlStateHighlighted);
}
} // namespace

QList<AxKeyBoardBtnDataType> AxKeyBoardForDunm::keyRecords(double P) {
    const double K = std::trunc((P - 25) / 4);
    QList<AxKeyBoardBtnDataType> out;
    out.append({TagZero, QStringLiteral("keboard_0"), QStringLiteral("keboard_0_highlighted"),
                axp::Rect(K + 10, 164, 2 * K + 5, 48)});
    for (int i = 0; i < 9; ++i)
        out.append({101 + i, QStringLiteral("keboard_%1").arg(i + 1), QStringLiteral("keboard_%1_highlighted").arg(i + 1),
                    axp::Rect((i % 3) * (K + 5) + 5, (i / 3) * 53 + 5, K, 48)});
    out.append({TagCancel, QStringLiteral("keboard_cancel"), QStringLiteral("keboard_cancel_highlighted"),
                axp::Rect(5, 164, K, 48)});
    out.append({TagDelete, QStringLiteral("keboard_del"), QStringLiteral("keboard_del_highlighted"),
                axp::Rect(3 * (K + 5) + 5, 5, K, 100)});
    out.append({TagNext, QStringLiteral("keboard_next"), QStringLiteral("keboard_next_highlighted"),
                axp::Rect(3 * (K + 5) + 5, 111, K, 100)});
    return out;
}

AxKeyBoardForDunm::AxKeyBoardForDunm(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {
    background_ = new axp::ImageView(axp::Rect(0, 0, frame.width(), frame.height()), this);
    background_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("keboard_bgd.png")));
    for (const AxKeyBoardBtnDataType& r : keyRecords(AxPageWidth)) createBtnWithTag(r);
}

axp::Button* AxKeyBoardForDunm::createBtnWithTag(const AxKeyBoardBtnDataType& r) {
    auto* b = new axp::Button(axp::ButtonType::Custom, r.frame, this);
    b->setTag(int(r.tag));
    b->titleLabel()->setFont(axp::Font::systemFont(20));
    setImages(b, r.image, r.hImage);
    // What a test taps the key by.
    b->setProperty("axKeyLabel", r.tag >= 100 && r.tag <= 109 ? QString::number(r.tag - 100) : r.image);
    QPointer<axp::Button> self(b);
    b->addTarget(axp::ControlEventTouchUpInside, [this, self](axp::Control*) {
        if (self) keyBoardReturnValue(self);
    }, this);
    return b;
}

void AxKeyBoardForDunm::keyBoardReturnValue(axp::Button* button) {
    if (!button) return;
    const int tag = button->tag();
    if (tag < 100 || tag > 112) return;
    AxKeyboardDelegateForDunm* d = delegate_.get();
    if (!d) return;
    if (tag <= 109) d->keyBoardReturnValue(QString::number(tag - 100));
    else if (tag == TagCancel) d->keyBoardClear();
    else if (tag == TagDelete) d->keyBoarddelete();
    else d->keyBoardReturn();
}

void AxKeyBoardForDunm::keyBoardStatChangeWithType(int type) {
    auto* next = dynamic_cast<axp::Button*>(viewWithTag(TagNext));
    if (!next) return;
    if (type == 0) {
        next->setEnabled(false);
    } else if (type == 1) {
        next->setEnabled(true);
        setImages(next, QStringLiteral("keboard_next"), QStringLiteral("keboard_next_highlighted"));
    } else if (type == 2) {
        next->setEnabled(true);
        setImages(next, QStringLiteral("keboard_enter"), QStringLiteral("keboard_enter_highlighted"));
    }
}

} // namespace ax
