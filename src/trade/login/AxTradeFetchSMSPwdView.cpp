#include "trade/login/AxTradeFetchSMSPwdView.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "trade/session/AxTradeLoginService.h"

namespace ax {

namespace {
axp::Label* label(const axp::Rect& r, const QString& text, axp::View* parent, qreal size = 14)
{
    auto* l = new axp::Label(r, parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(size));
    l->setText(text);
    return l;
}

axp::Button* button(const axp::Rect& r, const QString& title, int tag, axp::View* parent)
{
    auto* b = new axp::Button(axp::ButtonType::Custom, r, parent);
    b->setTag(tag);
    b->setTitle(title);
    b->setTitleColor(Qt::white);
    const axp::Image bg = AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_bg"));
    if (!bg.isNull()) {
        b->setBackgroundImage(bg);
        b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_bg_high")),
                              axp::ControlStateHighlighted);
    } else {
        b->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#C80D17")));
        b->setCornerRadius(4);
    }
    return b;
}
} // namespace

AxTradeFetchSMSPwdView::AxTradeFetchSMSPwdView(const axp::Rect&, std::shared_ptr<AxTradeFetchSMSPwdModel> model)
    : axp::View(axp::Rect(0, 20, axp::Screen::main().width(), axp::Screen::main().height() - 20)),
      model_(std::move(model))
{
    const qreal w = axp::Screen::main().width();
    const QColor bg = AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4"));
    setBackgroundColor(bg);
    auto* title = label(axp::Rect(0, 23, w, 36), QStringLiteral("获取短信密码"), this, 20);
    title->setTextAlignment(axp::TextAlignment::Center);
    title->setTextColor(Qt::black);
    label(axp::Rect(20, 53, 68, 36), QStringLiteral("手机号码"), this);
    label(axp::Rect(88, 53, 196, 36), model_->maskedMobileNo(), this);
    auto* note = label(axp::Rect(20, 83, 240, 50), QStringLiteral("提示:如果您的手机号已更换,请及时到营业部更新!"), this);
    note->setTextColor(Qt::red);
    note->setNumberOfLines(2);
    label(axp::Rect(20, 133, 60, 36), QStringLiteral("证件类型"), this);
    label(axp::Rect(88, 133, 196, 36), model_->kindName(), this);
    label(axp::Rect(20, 183, 60, 36), QStringLiteral("证件号码"), this);
    idField_ = new axp::TextField(axp::Rect(88, 186, 196, 28), this);
    idField_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    idField_->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    idField_->setDelegate(this);
    auto* ok = button(axp::Rect(25, 233, 120, 38), QStringLiteral("获取短信密码"), 998, this);
    auto* cancel = button(axp::Rect(172, 233, 120, 38), QStringLiteral("取  消"), 999, this);
    for (axp::Button* b : {ok, cancel})
        b->addTarget(axp::ControlEventTouchUpInside, [this, b](axp::Control*) { onButtonTouched(b->tag()); }, this);
}

AxTradeFetchSMSPwdView::~AxTradeFetchSMSPwdView()
{
    if (model_)
        model_->close();
}

QString AxTradeFetchSMSPwdView::sId_No() const { return idField_->text(); }

void AxTradeFetchSMSPwdView::onButtonTouched(int tag)
{
    if (tag == 999) {
        model_->close();
        AxTradeFetchSMSPwdViewDelegate* d = delegate_.get();
        removeFromSuperview();
        deleteLater();
        if (d)
            d->smsViewCancelled();
        return;
    }
    if (sId_No().isEmpty())
        return;
    model_->sId_No = sId_No();
    if (AxTradeFetchSMSPwdViewDelegate* d = delegate_.get())
        d->sendSpecialUserVerify();
}

bool AxTradeFetchSMSPwdView::textFieldShouldReturn(axp::TextField*)
{
    onButtonTouched(998);
    return true;
}

} // namespace ax
