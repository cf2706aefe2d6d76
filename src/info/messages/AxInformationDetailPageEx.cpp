#include "info/messages/AxInformationDetailPageEx.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace ax {

AX_REGISTER_FACTORY(AxInformationDetailPageEx, "createInformationDetailPageEx:",
                    &AxInformationDetailPageEx::createInformationDetailPageEx);
extern const bool kAxInformationDetailPageExRegistered = true;

namespace {

axp::Button* pageButton(axp::View* parent, int tag, const QString& title)
{
    auto* b = new axp::Button(axp::Rect(), parent);
    b->setTag(tag);
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    b->setTitleColor(uiColor("#b0b0b0"), axp::ControlStateDisabled);
    b->titleLabel()->setFont(axp::Font::systemFont(16));
    const axp::Image bg = axp::Image::named(QStringLiteral("trade_btn_bg"));
    if (!bg.isNull()) {
        b->setBackgroundImage(bg);
        b->setBackgroundImage(axp::Image::named(QStringLiteral("trade_btn_bg_high")), axp::ControlStateHighlighted);
    } else {
        b->setBackgroundColor(uiColor("#d92c36"));
        b->setCornerRadius(4);
    }
    return b;
}
} // namespace

QList<AxInfoSection> AxInformationDetailPageEx::sectionsOfParam(const QVariantMap& param)
{
    QList<AxInfoSection> sections;
    for (const QVariant& s : param.value(QStringLiteral("dataArray")).toList()) {
        AxInfoSection section;
        for (const QVariant& item : s.toList())
            section.append(item.toMap());
        sections.append(section);
    }
    return sections;
}

QObject* AxInformationDetailPageEx::createInformationDetailPageEx(const QVariant& param)
{
    const QVariantMap p = param.toMap();
    auto model = std::make_unique<AxInformationDetailModelEx>(
        AxInformationTitleCellDataEx::fromItem(p.value(QStringLiteral("dataSource")).toMap()), sectionsOfParam(p));
    auto* page = new AxInformationDetailPageEx(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()),
                                               std::move(model));
    page->setTitle(QStringLiteral("消息中心"));
    return page;
}

AxInformationDetailPageEx::AxInformationDetailPageEx(const axp::Rect& frame,
                                                     std::unique_ptr<AxInformationDetailModelEx> model)
    : AxViewPage(frame), model_(std::move(model))
{
    setNavigationStatus(AxNavigationShownWithSearch);
    setMenuStatus(2);
    setBackgroundColor(uiColor("#ececec"));
    const axp::Image logo = axp::Image::named(QStringLiteral("info_detail_logo"));
    if (!logo.isNull())
        (new axp::ImageView(logo, this))->setFrame(axp::Rect(0, 0, frame.width(), 44));
    scroll_ = new axp::ScrollView(axp::Rect(), this);
    scroll_->setBackgroundColor(uiColor("#ececec"));
    title_ = new axp::Label(axp::Rect(), scroll_);
    title_->setTag(10001);
    title_->setTextColor(Qt::red);
    title_->setFont(axp::Font::systemFont(17));
    title_->setTextAlignment(axp::TextAlignment::Center);
    title_->setNumberOfLines(0);
    title_->setBackgroundColor(Qt::transparent);
    date_ = new axp::Label(axp::Rect(), scroll_);
    date_->setTag(10002);
    date_->setTextColor(uiColor("#6c6c6c"));
    date_->setFont(axp::Font::systemFont(12));
    date_->setTextAlignment(axp::TextAlignment::Right);
    date_->setBackgroundColor(Qt::transparent);
    content_ = new axp::Label(axp::Rect(), scroll_);
    content_->setTag(10003);
    content_->setTextColor(Qt::black);
    content_->setFont(axp::Font::systemFont(16));
    content_->setNumberOfLines(0);
    content_->setBackgroundColor(Qt::transparent);
    prev_ = pageButton(this, kTagPrevious, QStringLiteral("上一条"));
    next_ = pageButton(this, kTagNext, QStringLiteral("下一条"));
    prev_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { model_->buttonPressed(false); }, this);
    next_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { model_->buttonPressed(true); }, this);
    connect(model_.get(), &AxInformationDetailModelEx::changed, this, &AxInformationDetailPageEx::reloadContentView);
    setFrame(frame);
}

AxInformationDetailPageEx::~AxInformationDetailPageEx() = default;

bool AxInformationDetailPageEx::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear ||
           AxViewPage::respondsTo(sel);
}

void AxInformationDetailPageEx::componentDidDisplay() { model_->componentDidDisplay(); }
void AxInformationDetailPageEx::componentDidDisappear() { model_->componentDidDisappear(); }

void AxInformationDetailPageEx::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (!model_)
        return;
    scroll_->setFrame(axp::Rect(0, 45, frame.width(), frame.height() - 44 - 85));
    prev_->setFrame(axp::Rect(20, frame.height() - 80, 127, 30));
    next_->setFrame(axp::Rect(173, frame.height() - 80, 127, 30));
    reloadContentView();
}

void AxInformationDetailPageEx::reloadContentView()
{
    const AxInformationTitleCellDataEx& s = model_->source();
    title_->setText(s.contentTitle);
    const qreal titleH = axp::sizeOfText(s.contentTitle, title_->font(), 300, axp::LineBreakMode::WordWrap, 10000).height();
    title_->setFrame(axp::Rect(10, 5, 300, titleH));
    const qreal dateY = titleH + 5 + 3;
    date_->setText(s.date);
    date_->setFrame(axp::Rect(10, dateY, 300, 15));
    content_->setText(s.content);
    const axp::Size need = axp::sizeOfText(s.content, content_->font(), 300, axp::LineBreakMode::WordWrap, 10000);
    content_->setFrame(axp::Rect((width() - need.width()) / 2, dateY + 15, need.width(), need.height()));
    scroll_->setContentSize(axp::Size(width(), need.height() + dateY + 15));
    prev_->setEnabled(model_->previousEnabled());
    next_->setEnabled(model_->nextEnabled());
}

} // namespace ax
