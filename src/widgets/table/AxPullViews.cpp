#include "widgets/table/AxPullViews.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Animation.h"

#include <string>

namespace ax {

namespace {

using K = AxPullView;

const K::Kind kTop{{"", "向下拉可翻到上一页", "松开立即刷新数据", "正在下载数据", "已经是第一页"},
                   K::Threshold::Header, K::PageLine::Paged, true, true, false, true, 20, 40};
const K::Kind kBottom{{"", "向上拉可翻到下一页", "松开立即刷新数据", "正在下载数据", "已经是最后一页"},
                      K::Threshold::Footer, K::PageLine::Paged, false, true, false, true, 10, 30};
const K::Kind kTop1{{"", "向下拉可刷新数据", "松开立即刷新数据", "正在下载数据", "已经是第一页"},
                    K::Threshold::Header, K::PageLine::Never, true, false, true, false, 20, 40};
const K::Kind kBottom1{{"", "", "松开立即刷新数据", "正在下载数据", "已经是最后一页"},
                       K::Threshold::FooterReach, K::PageLine::Never, false, false, true, false, 10, 30};
const K::Kind kNavHeader{{"", "向下拉可翻到上一页", "松开立即刷新数据", "正在下载数据", "已经是第一页"},
                         K::Threshold::Header, K::PageLine::Navigator, true, true, false, true, 20, 40};
const K::Kind kNavFooter{{"", "向上拉可翻到下一页", "松开立即刷新数据", "正在下载数据", "已经是最后一页"},
                         K::Threshold::Footer, K::PageLine::Navigator, false, true, false, true, 20, 40};

const QString kTextColour = QStringLiteral("#5a6ba0");
const QString kBlueTextColour = QStringLiteral("#5370a6");

void styleLabel(axp::Label* l, bool coloured) {
    l->setTextAlignment(axp::TextAlignment::Center);
    l->setFont(axp::Font::systemFont(14));
    if (coloured) l->setTextColor(AxConfigrationHelpers::uiColorFromString(kTextColour));
    l->setBackgroundColor(Qt::transparent);
}

} // namespace

AxPullView::AxPullView(const Kind& kind, const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview), kind_(kind) {
    const qreal w = frame.width();
    label_ = new axp::Label(axp::Rect(0, kind.labelY, w, 20));
    styleLabel(label_, true);
    sublabel_ = new axp::Label(axp::Rect(0, kind.pageLineY, w, 20));
    styleLabel(sublabel_, kind.pageLineColoured);
    imageView_ = new axp::ImageView(axp::Rect(80, 2, 16, 16));
    imageView_->setImage(image(QStringLiteral("blueArrow")));
    waitingView_ = new axp::ActivityIndicatorView(axp::ActivityIndicatorViewStyle::White);
    waitingView_->setFrame(axp::Rect(80, 2, 16, 16));
    setBackgroundColor(Qt::transparent);
}

AxPullView::~AxPullView() {
    // What is not placed has no superview to own it.
    if (separator_ && !separator_->superview()) delete separator_.data();
    if (imageView_ && !imageView_->superview()) delete imageView_.data();
    if (waitingView_ && !waitingView_->superview()) delete waitingView_.data();
}

axp::Image AxPullView::image(const QString& name) const {
    return kind_.bundleImages ? axp::Image::named(name) : AxConfigrationHelpers::getImgFile(name);
}

QString AxPullView::pageText(std::int64_t page) {
    return QStringLiteral("当前第%1页").arg(QString::fromStdString(std::to_string(page)));
}

void AxPullView::countForState(double d) {
    switch (kind_.threshold) {
    case Threshold::Header: state_ = d < -60 ? 2 : 1; break;
    case Threshold::Footer: state_ = d > 60 ? 2 : 1; break;
    case Threshold::FooterReach: state_ = d >= 0 ? 3 : 1; break;
    }
}

void AxPullView::placeArrow() {
    if (imageView_->superview() != label_) label_->addSubview(imageView_);
}

void AxPullView::removeArrow() {
    if (imageView_->superview()) imageView_->removeFromSuperview();
}

void AxPullView::placeSpinner() {
    if (waitingView_->superview() != label_) {
        label_->addSubview(waitingView_);
        waitingView_->startAnimating();
    }
}

void AxPullView::removeSpinner() {
    waitingView_->stopAnimating();
    if (waitingView_->superview()) waitingView_->removeFromSuperview();
}

void AxPullView::turnArrow(bool halfTurn) {
    arrowDegrees_ = halfTurn ? 180 : 0;
    QPointer<axp::ImageView> arrow(imageView_);
    const qreal deg = arrowDegrees_;
    axp::ViewAnimation::animate(0.18, [arrow, deg] {
        if (arrow) arrow->setTransform(QTransform().rotate(deg));
    });
}

void AxPullView::displayNotification(std::int64_t s, std::int64_t page) {
    const bool navigator = kind_.pageLine == PageLine::Navigator;
    const bool paged = kind_.pageLine == PageLine::Paged;
    if (!navigator) sublabel_->setHidden(true);
    if (s < 1 || s > 4) return;
    label_->setText(kind_.texts[size_t(s)]);
    switch (s) {
    case 1:
        if (paged && page >= 0) {
            sublabel_->setText(pageText(page));
            sublabel_->setHidden(false);
        }
        if (navigator) sublabel_->setText(pageText(page));
        removeSpinner();
        placeArrow();
        turnArrow(!kind_.header);
        break;
    case 2:
        if (paged && page >= 0) sublabel_->setHidden(false);
        removeSpinner();
        placeArrow();
        turnArrow(kind_.header);
        break;
    case 3:
        if (paged && page >= 0) sublabel_->setHidden(false);
        removeArrow();
        placeSpinner();
        break;
    case 4:
        if (navigator) sublabel_->setText(QString());
        removeSpinner();
        removeArrow();
        break;
    }
}

void AxPullView::setWhiteColor() {
    if (kind_.colorsTouchLabel) label_->setTextColor(AxConfigrationHelpers::uiColorFromString(kTextColour));
    waitingView_->setActivityIndicatorViewStyle(axp::ActivityIndicatorViewStyle::Gray);
}

void AxPullView::setBlueColor() {
    if (kind_.colorsTouchLabel) label_->setTextColor(AxConfigrationHelpers::uiColorFromString(kBlueTextColour));
    waitingView_->setActivityIndicatorViewStyle(axp::ActivityIndicatorViewStyle::White);
}

AxTableTopView::AxTableTopView(const axp::Rect& frame, axp::View* superview) : AxPullView(kTop, frame, superview) {
    separator_ = new axp::ImageView(axp::Rect(0, 59, frame.width(), 1));
    separator_->setImage(image(QStringLiteral("table_cell_white_separator")));
    addSubview(label());
    addSubview(sublabel());
}

AxTableBottomView::AxTableBottomView(const axp::Rect& frame, axp::View* superview)
    : AxPullView(kBottom, frame, superview) {
    addSubview(label());
    addSubview(sublabel());
}

AxTableTopView1::AxTableTopView1(const axp::Rect& frame, axp::View* superview) : AxPullView(kTop1, frame, superview) {
    separator_ = new axp::ImageView(axp::Rect(0, 59, frame.width(), 1));
    separator_->setImage(image(QStringLiteral("table_cell_white_separator")));
    addSubview(label());
    addSubview(sublabel());
}

AxTableBottomView1::AxTableBottomView1(const axp::Rect& frame, axp::View* superview)
    : AxPullView(kBottom1, frame, superview) {
    addSubview(label());
    addSubview(sublabel());
}

AxPageNavigater::AxPageNavigater(const axp::Rect& frame, std::int64_t type, axp::View* superview)
    : AxPullView(type == 0 ? kNavHeader : kNavFooter, frame, superview), type_(type) {
    if (type == 0) {
        separator_ = new axp::ImageView(axp::Rect(0, 59, frame.width(), 1));
        separator_->setImage(image(QStringLiteral("table_cell_white_separator")));
        addSubview(separator_);
    }
    addSubview(label());
    addSubview(sublabel());
}

void AxPageNavigater::setSeparator(axp::ImageView* s) {
    if (s == separator_) return;
    if (separator_) {
        separator_->removeFromSuperview();
        delete separator_.data();
    }
    separator_ = s;
    if (s) s->setFrame(axp::Rect(0, 59, width(), 1));
}

void AxPageNavigater::layoutSubviews() {
    const qreal w = width();
    label()->setFrame(axp::Rect(0, 20, w, 20));
    sublabel()->setFrame(axp::Rect(0, 40, w, 20));
    arrow()->setFrame(axp::Rect(80, 2, 16, 16));
    waitingView()->setFrame(axp::Rect(80, 2, 16, 16));
    if (separator_) separator_->setFrame(axp::Rect(0, 59, w, 1));
}

} // namespace ax
