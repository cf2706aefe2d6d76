#include "info/messages/AxMessageDetailPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "info/messages/AxNotifyInfoCenter.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace ax {

AX_REGISTER_FACTORY(AxMessageDetailPage, "createPage:", &AxMessageDetailPage::createPage);
extern const bool kAxMessageDetailPageRegistered = true;

namespace {

// A button with the package's images where it has them, else a plain titled one.
axp::Button* makeButton(axp::View* parent, int tag, const QString& title, const char* normal, const char* high,
                        const char* disabled)
{
    auto* b = new axp::Button(axp::Rect(), parent);
    b->setTag(tag);
    const axp::Image n = axp::Image::named(QString::fromLatin1(normal));
    if (!title.isEmpty()) {
        b->setTitle(title);
        b->setTitleColor(Qt::white);
        b->setTitleColor(uiColor("#b0b0b0"), axp::ControlStateDisabled);
        b->titleLabel()->setFont(axp::Font::systemFont(15));
    }
    if (!n.isNull()) {
        if (title.isEmpty())
            b->setImage(n);
        else
            b->setBackgroundImage(n);
        if (high)
            (title.isEmpty() ? b->setImage(axp::Image::named(QString::fromLatin1(high)), axp::ControlStateHighlighted)
                             : b->setBackgroundImage(axp::Image::named(QString::fromLatin1(high)),
                                                     axp::ControlStateHighlighted));
        if (disabled)
            b->setImage(axp::Image::named(QString::fromLatin1(disabled)), axp::ControlStateDisabled);
    } else {
        b->setBackgroundColor(uiColor("#d92c36"));
        b->setCornerRadius(4);
        if (title.isEmpty()) {
            b->setTitle(tag == AxMessageDetailPage::kTagPlus ? QStringLiteral("A+") : QStringLiteral("A-"));
            b->setTitleColor(Qt::white);
            b->setTitleColor(uiColor("#b0b0b0"), axp::ControlStateDisabled);
        }
    }
    return b;
}
} // namespace

QObject* AxMessageDetailPage::createPage(const QVariant& param)
{
    const QString id = param.toMap().value(QStringLiteral("axNotifyInfoDataKey")).toString();
    AxNotifyMessagePtr msg = AxNotifyInfoCenter::defaultCenter().notifyMessageForID(id);
    if (!msg)
        return nullptr;
    return new AxMessageDetailPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), msg);
}

AxMessageDetailPage::AxMessageDetailPage(const axp::Rect& frame, const AxNotifyMessagePtr& msg) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownWithSearch);
    setMenuStatus(2);
    setPageCacheType(AxPageCacheNotKept);
    setBackgroundColor(Qt::white);

    time_ = new axp::Label(axp::Rect(), this);
    time_->setFont(axp::Font::systemFont(14));
    time_->setNumberOfLines(0);
    time_->setBackgroundColor(uiColor("#eeeeee"));
    time_->setTextColor(uiColor("#555555"));
    scroll_ = new axp::ScrollView(axp::Rect(), this);
    scroll_->setBackgroundColor(Qt::white);
    content_ = new axp::Label(axp::Rect(), scroll_);
    content_->setNumberOfLines(0);
    content_->setLineBreakMode(axp::LineBreakMode::CharWrap);
    content_->setTextColor(Qt::black);
    content_->setBackgroundColor(Qt::transparent);
    line_ = new axp::View(axp::Rect(), this);
    line_->setBackgroundColor(uiColor("#d8d8d8"));
    prev_ = makeButton(this, kTagPrevious, QStringLiteral("上一条"), "trade_btn_bg", "trade_btn_bg_high", nullptr);
    next_ = makeButton(this, kTagNext, QStringLiteral("下一条"), "trade_btn_bg", "trade_btn_bg_high", nullptr);
    plus_ = makeButton(this, kTagPlus, QString(), "font_add", "font_add_highlighted", "font_add_unselected");
    minus_ = makeButton(this, kTagMinus, QString(), "font_sub", "font_sub_highlighted", "font_sub_unselected");

    model_ = std::make_unique<AxMessageDetailModel>(msg);
    connect(model_.get(), &AxMessageDetailModel::changed, this, &AxMessageDetailPage::reload);
    prev_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { model_->onButtonPageChange(true); }, this);
    next_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { model_->onButtonPageChange(false); }, this);
    plus_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { model_->onFontChangeSize(true); }, this);
    minus_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { model_->onFontChangeSize(false); }, this);
    setFrame(frame);
}

AxMessageDetailPage::~AxMessageDetailPage() = default;

bool AxMessageDetailPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear ||
           AxViewPage::respondsTo(sel);
}

void AxMessageDetailPage::componentDidDisplay() { model_->componentDidDisplay(); }
void AxMessageDetailPage::componentDidDisappear() { model_->componentDidDisappear(); }

void AxMessageDetailPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (!model_)
        return;
    const qreal w = frame.width(), h = frame.height();
    time_->setFrame(axp::Rect(0, 0, w, 30));
    scroll_->setFrame(axp::Rect(0, 30, w, h - 80));
    line_->setFrame(axp::Rect(0, h - 50, w, 2));
    prev_->setFrame(axp::Rect(20, h - 40, 80, 28));
    minus_->setFrame(axp::Rect(120, h - 40, 30, 30));
    plus_->setFrame(axp::Rect(w - 150, h - 40, 30, 30));
    next_->setFrame(axp::Rect(w - 100, h - 40, 80, 28));
    reload();
}

void AxMessageDetailPage::reload()
{
    setTitle(model_->title());
    navigationItem()->setTitle(model_->title());
    time_->setText(model_->publishTime());
    content_->setFont(axp::Font::systemFont(model_->fontSize()));
    content_->setText(model_->content());
    const axp::Size need =
        axp::sizeOfText(model_->content(), content_->font(), width(), axp::LineBreakMode::CharWrap, 999);
    content_->setFrame(axp::Rect(0, 0, width(), need.height()));
    scroll_->setContentSize(need);
    prev_->setEnabled(model_->previousEnabled());
    next_->setEnabled(model_->nextEnabled());
    plus_->setEnabled(model_->plusEnabled());
    minus_->setEnabled(model_->minusEnabled());
}

} // namespace ax
