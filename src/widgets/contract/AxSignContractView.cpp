#include "widgets/contract/AxSignContractView.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <QPainterPath>

namespace ax {

namespace {
const QString kConfirm = QStringLiteral("确  定");
const QString kCancel = QStringLiteral("取  消");
const QColor kBlue = QColor(0, 122, 255);
constexpr qreal kTop = 90, kBottom = 434, kButtonsTop = 396, kButtonsHeight = 38;

axp::Image boxImage(bool checked) {
    return AxConfigrationHelpers::getImgFile(checked ? QStringLiteral("btn_checkbox_clicked.png")
                                                     : QStringLiteral("btn_checkbox.png"));
}
} // namespace

qreal AxSignContractView::sheetLeft() { return axp::Screen::main().pageSize().width() * 15 / 320; }
qreal AxSignContractView::sheetWidth() { return axp::Screen::main().pageSize().width() * 290 / 320; }

AxSignContractView::AxSignContractView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {
    const qreal l = sheetLeft(), a = sheetWidth();
    setBackgroundColor(QColor::fromRgbF(0.5, 0.5, 0.5, 0.8));
    scrollView_ = new axp::ScrollView(axp::Rect(l + 15, 130, a - 30, 244), this);
    scrollView_->setBackgroundColor(Qt::transparent);
    scrollView_->setShowsVerticalScrollIndicator(false);
    lbContent_ = new axp::Label(axp::Rect(), scrollView_);
    lbContent_->setBackgroundColor(Qt::transparent);
    lbTitle_ = new axp::Label(axp::Rect(l + 5, 95, a - 10, 30), this);
    lbTitle_->setNumberOfLines(2);
    lbTitle_->setTextAlignment(axp::TextAlignment::Center);
    lbTitle_->setBackgroundColor(Qt::transparent);
}

void AxSignContractView::showContract() {
    axp::Window* w = axp::Window::keyWindow();
    if (!w) return;
    setFrame(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().height()));
    w->addSubview(this);
}

void AxSignContractView::setContent(const QString& text) {
    const QFont font = AxConfigrationHelpers::systemFontOfSize(12);
    lbContent_->setText(text);
    lbContent_->setFont(font);
    lbContent_->setLineBreakMode(axp::LineBreakMode::WordWrap);
    lbContent_->setNumberOfLines(0);
    const qreal w = scrollView_->width();
    const axp::Size s = axp::sizeOfText(text, font, w, axp::LineBreakMode::WordWrap, 9999.9);
    lbContent_->setFrame(axp::Rect(0, 0, s.width(), s.height()));
    scrollView_->setContentSize(axp::Size(w, s.height()));
}

void AxSignContractView::setPrompt(const QString& p) {
    prompt_ = p;
    setNeedsDisplay();
}

void AxSignContractView::setChecked(bool c) {
    checked_ = c;
    setNeedsDisplay();
}

void AxSignContractView::computeRects() {
    const qreal l = sheetLeft(), a = sheetWidth();
    if (!prompt_.isEmpty()) {
        const axp::Image img = boxImage(checked_);
        const axp::Size ps = AxSysConfig::sizeForString(prompt_, AxConfigrationHelpers::systemFontOfSize(12));
        rcCheck_ = axp::Rect(l, 374, ps.width() + img.size().width() + 10, 25);
    } else {
        rcCheck_ = axp::Rect();
    }
    rcBtn1_ = axp::Rect(l, kButtonsTop, a / 2, kButtonsHeight);
    rcBtn2_ = axp::Rect(l + a / 2, kButtonsTop, a / 2, kButtonsHeight);
}

void AxSignContractView::drawRect(QPainter& p, const axp::Rect&) {
    const qreal l = sheetLeft(), a = sheetWidth(), r = l + a;
    p.save();
    QPainterPath sheet;
    sheet.addRoundedRect(QRectF(QPointF(l, kTop), QPointF(r, kBottom)), 5, 5);
    p.fillPath(sheet, QColor(247, 247, 247));

    const QFont small = AxConfigrationHelpers::systemFontOfSize(12);
    if (!prompt_.isEmpty()) {
        const axp::Image img = boxImage(checked_);
        img.drawAtPoint(p, axp::Point(l + 5, 378));
        p.setPen(Qt::black);
        AxSysConfig::drawString(p, prompt_, axp::Point(l + 5 + img.size().width() + 5, 379), small);
    }
    computeRects();

    p.setPen(QPen(QColor(178, 178, 178), 1));
    p.drawLine(QPointF(l, kButtonsTop), QPointF(r, kButtonsTop));
    p.drawLine(QPointF(l + a / 2, kButtonsTop), QPointF(l + a / 2, kBottom));

    const QFont big = AxConfigrationHelpers::systemFontOfSize(16);
    const axp::Size s = AxSysConfig::sizeForString(kConfirm, big);
    const qreal x = l + (a / 2 - s.width()) / 2;
    const qreal y = kButtonsTop + (kButtonsHeight - s.height()) / 2;
    p.setPen(checked_ ? kBlue : QColor(205, 205, 205));
    AxSysConfig::drawString(p, kConfirm, axp::Point(x, y), big);
    p.setPen(kBlue);
    AxSysConfig::drawString(p, kCancel, axp::Point(x + a / 2, y), big);
    p.restore();
}

void AxSignContractView::touchesBegan(const axp::TouchSet& touches) {
    if (touches.size() != 1) return;
    computeRects();
    const axp::Point pt = touches.first().locationInView(this);
    nTouchInRect_ = rcCheck_.contains(pt) ? CheckBox : rcBtn1_.contains(pt) ? Confirm : rcBtn2_.contains(pt) ? Cancel : None;
}

void AxSignContractView::touchesEnded(const axp::TouchSet& touches) {
    if (touches.size() != 1) return;
    const qint64 began = std::exchange(nTouchInRect_, None);
    if (began == None) return;
    const axp::Point pt = touches.first().locationInView(this);
    const axp::Rect area = began == CheckBox ? rcCheck_ : began == Confirm ? rcBtn1_ : rcBtn2_;
    if (!area.contains(pt)) return;
    if (began == CheckBox) setChecked(!checked_);
    else if (began == Confirm && checked_) onSignContractDispose(0);
    else if (began == Cancel) onSignContractDispose(1);
}

void AxSignContractView::onSignContractDispose(qint64 index) {
    if (auto* d = delegate()) d->signContractViewDissmissWithButtonIndex(this, index);
    dispose();
}

void AxSignContractView::dispose() {
    removeFromSuperview();
    deleteLater();
}

} // namespace ax
