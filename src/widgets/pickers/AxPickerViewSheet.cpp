#include "widgets/pickers/AxPickerViewSheet.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxMessageCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

namespace {
constexpr std::uint64_t kAfterLogout = 5208;
constexpr double kSlide = 0.3;

axp::Button* barButton(const QString& title) {
    auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 44, 44));
    b->setTitle(title);
    b->setTitleColor(QColor::fromRgbF(0.09f, 0.47f, 0.94f, 1.0f));
    return b;
}
} // namespace

AxPickerViewSheet* AxPickerViewSheet::showOneColumn(const QStringList& rows, int selected, const QString& title,
                                                    AxPickerViewSheetDelegate* delegate) {
    auto* picker = new AxPickerView(1);
    picker->setDataSourceOne(rows);
    picker->reloadAllComponents();
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(title);
    sheet->setSheetDelegate(delegate);
    sheet->show();
    picker->selectRow(selected, 0, false);
    return sheet;
}

AxPickerViewSheet::AxPickerViewSheet(axp::View* contentView) : axp::View(axp::Rect(0, 0, AxPageWidth, 260)) {
    currentView_ = contentView;
    if (contentView) contentView->setFrame(axp::Rect(0, 44, AxPageWidth, 216));
    titleBar_ = new axp::Toolbar(axp::Rect(0, 0, contentView ? contentView->width() : AxPageWidth, 44));
    titleBar_->setBarStyle(axp::BarStyle::Default);
    titleBar_->setBarTintColor(QColor::fromRgbF(0.94f, 0.94f, 0.94f, 1.0f));
    title_ = std::make_unique<axp::ToolbarItem>();
    axp::Button* cancel = barButton(QStringLiteral("取消"));
    cancel->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { doCancel(); }, this);
    leftButton_ = std::make_unique<axp::ToolbarItem>(cancel);
    axp::Button* done = barButton(QStringLiteral("确定"));
    done->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { doOK(); }, this);
    rightButton_ = std::make_unique<axp::ToolbarItem>(done);
    space1_ = std::make_unique<axp::ToolbarItem>(axp::ToolbarSystemItem::FlexibleSpace);
    space2_ = std::make_unique<axp::ToolbarItem>(axp::ToolbarSystemItem::FlexibleSpace);
    titleBar_->setItems({leftButton_.get(), space1_.get(), title_.get(), space2_.get(), rightButton_.get()});
    addSubview(titleBar_);
    if (contentView) addSubview(contentView);
    setBackgroundColor(Qt::white);
    AxMessageCenter::registerListener(this, kAfterLogout);
}

AxPickerViewSheet::~AxPickerViewSheet() {
    AxMessageCenter::cancelAllEventsWithListener(this);
    delete backgroundView_.data();
}

void AxPickerViewSheet::setSheetTitle(const QString& text) {
    auto* label = new axp::Label(axp::Rect(0, 0, axp::Screen::main().width() / 320 * 160, 44));
    label->setFont(axp::Font::systemFont(18));
    label->setTextAlignment(axp::TextAlignment::Center);
    label->setTextColor(Qt::black);
    label->setBackgroundColor(Qt::transparent);
    label->setText(text);
    title_->setCustomView(label);
}

void AxPickerViewSheet::setCancelButtonTitle(const QString& t) { leftButton_->setTitle(t); }
void AxPickerViewSheet::setDoneButtonTitle(const QString& t) { rightButton_->setTitle(t); }

void AxPickerViewSheet::show() {
    axp::Window* w = axp::Window::keyWindow();
    if (!w) return;
    w->setFrame(axp::Screen::main().bounds());
    w->makeKeyWindow();
    if (w->height() <= frame().height()) return; // no room: neither backdrop nor sheet
    if (!backgroundView_) {
        auto* backdrop = new axp::Control(axp::Rect(0, 0, w->width(), w->height()));
        backdrop->setBackgroundColor(QColor(Qt::lightGray));
        backdrop->setAlpha(0.4);
        backdrop->addTarget(axp::ControlEventTouchDown, [this](axp::Control*) { doCancel(); }, this);
        backgroundView_ = backdrop;
    }
    w->addSubview(backgroundView_);
    const qreal target = w->height() - frame().height();
    axp::Rect f = frame();
    if (f.y() < target) {
        f.moveTop(w->height());
        setFrame(f);
    }
    w->addSubview(this);
    leaving_ = false;
    f.moveTop(target);
    axp::ViewAnimation::animate(kSlide, [this, f] { setFrame(f); });
}

void AxPickerViewSheet::doOK() {
    QPointer<AxPickerViewSheet> self(this);
    if (AxPickerViewSheetDelegate* d = delegate_.get(); d && !d->onSheetDidDone()) d->OnMultiSheetDidDone(currentView_);
    if (self) dismissViews();
}

void AxPickerViewSheet::doCancel() {
    QPointer<AxPickerViewSheet> self(this);
    if (AxPickerViewSheetDelegate* d = delegate_.get(); d && !d->onSheetDidCancel())
        d->OnMultiSheetDidCancel(currentView_);
    if (self) dismissViews();
}

void AxPickerViewSheet::dismissViews() {
    if (leaving_) return;
    leaving_ = true;
    axp::Rect f = frame();
    f.moveTop(axp::Screen::main().height());
    axp::ViewAnimation::animate(kSlide, [this, f] { setFrame(f); }, [this](bool) { leave(); }, this);
}

void AxPickerViewSheet::disMissView() { leave(); }

void AxPickerViewSheet::leave() {
    const bool shown = superview() != nullptr;
    if (backgroundView_) backgroundView_->removeFromSuperview();
    removeFromSuperview();
    if (shown) deleteLater(); // the window's tree held it
}

bool AxPickerViewSheet::handleMessage(AxMessage& message) {
    if (message.number() != kAfterLogout || message.sender() == this) return false;
    disMissView();
    return true;
}

} // namespace ax
