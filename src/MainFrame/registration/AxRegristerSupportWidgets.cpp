#include "MainFrame/registration/AxRegristerSupportWidgets.h"

#include "MainFrame/packets/AxManagementPackets.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "MainFrame/registration/AxRegLayout.h"
#include "MainFrame/registration/AxRegPassword.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxCryptionWidget.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace ax {

namespace {
constexpr qreal kKeyboardHeight = 216;
constexpr qreal kKeyboardTop = 264;
const QString kCode = QStringLiteral("验证码");

QString defaultTitle(const QString& mode)
{
    if (mode == QLatin1String("1")) return QStringLiteral("短信注册");
    if (mode == QLatin1String("2")) return QStringLiteral("验证码注册");
    if (mode == QLatin1String("4")) return QStringLiteral("一键注册");
    if (mode == QLatin1String("5")) return QStringLiteral("手机号码注册");
    return QString();
}

QColor css(const char* cls) { return AxConfigrationHelpers::uiColorOfCSS(QString::fromLatin1(cls), QStringLiteral("fc")); }
} // namespace

// ---- making -------------------------------------------------------------------------------

AxRegristerSupportWidgets::AxRegristerSupportWidgets(const QString& title)
    : axp::View(axp::Rect(axp::Point(0, 0), axp::Screen::main().bounds().size()))
{
    const qreal S = axp::Screen::main().width();
    const qreal H = axp::Screen::main().height();

    oneKeyCount_ = 0;
    shouldExit_ = false;
    bShowSMSButton_ = false;
    regProtectTime_ = configText("reg_protect_time").toLongLong();
    if (regProtectTime_ < 1)
        regProtectTime_ = 30;
    needEncryptForTel_ = configText("encrypt_for_tel") == QLatin1String("1");
    regMode_ = configText("reg_mode").toLongLong();
    if (regMode_ == 0)
        regMode_ = 1;

    // Modes and titles; the entries keep their written order.
    QMap<QString, QString> titles;
    QStringList titledModes;
    for (const QString& entry : configText("reg_support_with_title").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(','));
        if (parts.size() >= 2) {
            if (!titles.contains(parts.at(0)))
                titledModes.append(parts.at(0));
            titles.insert(parts.at(0), parts.at(1));
        }
    }
    if (!titledModes.isEmpty()) {
        iSupportArray_ = titledModes;
    } else {
        QString modes = configText("reg_support");
        if (modes.isEmpty())
            modes = QStringLiteral("1");
        iSupportArray_ = modes.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (iSupportArray_.isEmpty())
            iSupportArray_ = {QStringLiteral("1")};
    }
    iSelSupport_ = iSupportArray_.first().toLongLong();
    bShowRecommend_ = configText("reg_recommend") == QLatin1String("true") ? 1 : 0;

    // Top band.
    auto* statusBg = new axp::View(axp::Rect(0, 0, S, 20), this);
    statusBg->setBackgroundColor(css("navbarbg"));
    qreal offset = 0;
    if (!title.isEmpty()) {
        auto* bar = new axp::View(axp::Rect(0, 20, S, 44), this);
        bar->setBackgroundColor(css("navbarbg"));
        auto* label = new axp::Label(axp::Rect(0, 0, S * 160 / 320, 44), bar);
        label->setCenterX(S / 2);
        label->setText(title);
        label->setFont(AxConfigrationHelpers::systemFontOfSize(20));
        label->setTextColor(Qt::white);
        label->setTextAlignment(axp::TextAlignment::Center);
        label->setBackgroundColor(Qt::transparent);
        auto* cancel = new axp::Button(axp::ButtonType::System, axp::Rect(5, 6.5, 49, 31), bar);
        cancel->setTitle(QStringLiteral("取消"));
        cancel->setTitleColor(Qt::white);
        cancel->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(16));
        cancel->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { leftBtnClick(); }, this);
        offset = 64;
    }
    auto* background = new axp::View(axp::Rect(0, offset, S, H - 64), this);
    background->setBackgroundColor(css("appbackbg"));

    auto* logo = new axp::ImageView(axp::Rect(0, offset, S, 44), this);
    const axp::Image img = AxConfigrationHelpers::getImgFile(QStringLiteral("reg_logo"));
    logo->setImage(img);
    axp::Size isz = img.size();
    if (isz.height() > 50)
        isz = axp::Size(isz.width() / 2, isz.height() / 2);
    logo->setFrame(axp::Rect((S - isz.width()) / 2, offset + (44 - isz.height()) / 2, isz.width(), isz.height()));

    qreal scrollTop = offset + 44;
    if (iSupportArray_.size() >= 2) {
        segmentView_ = new regui::AxSimpleSegmentView(axp::Rect(10, offset + 44, S - 20, 30),
                                                      segmentTitles(iSupportArray_, titles), this);
        segmentView_->setFocusIndex(0);
        segmentView_->setDelegate(this);
        scrollTop += 30;
    }
    scrollview_ = new regui::AxActionScrollView(axp::Rect(0, scrollTop, S, H - 20 - scrollTop), this);
    scrollview_->setActionDelegate(this);

    _loadSmsContent();
    _layoutRegSupport(iSelSupport_);
}

AxRegristerSupportWidgets::~AxRegristerSupportWidgets()
{
    AxNetworkController::removeNetworkListener(this);
    scrollview_->setActionDelegate(nullptr);
    timer_.invalidate();
    if (waitView_)
        delete waitView_.data();
}

QStringList AxRegristerSupportWidgets::segmentTitles(const QStringList& modes, const QMap<QString, QString>& titles)
{
    QStringList out;
    for (const QString& m : modes) {
        const QString fallback = defaultTitle(m);
        if (fallback.isEmpty())
            continue;
        out.append(titles.value(m, fallback));
    }
    return out;
}

void AxRegristerSupportWidgets::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    if (!scrollview_)
        return;
    axp::Rect r = scrollview_->frame();
    r.setHeight(int(frame.height()) - r.top());
    scrollview_->setFrame(r);
}

void AxRegristerSupportWidgets::leftBtnClick()
{
    removeFromSuperview();
    // The host ends what it showed the widget for: the start-up then reports its
    // one result and stops. Only a widget without a host ends the start-up itself.
    if (AxRegristerSupportDelegate* d = backdelegate_.get()) {
        d->regSupportUnLogin(this);
        return;
    }
    AxMessageCenter::sendMessage(2002, nullptr, nullptr, QVariantMap());
}

void AxRegristerSupportWidgets::_loadSmsContent()
{
    smsContentdic_.clear();
    for (const QString& raw : configText("reg_no").split(QLatin1Char(','))) {
        const QStringList parts = raw.trimmed().split(QLatin1Char(':'));
        if (parts.size() < 3)
            continue;
        const QString key = parts.at(0).trimmed(), number = parts.at(1).trimmed(), content = parts.at(2).trimmed();
        if (key.isEmpty() || number.isEmpty() || content.isEmpty())
            continue;
        smsContentdic_.insert(key, QStringLiteral("%1-%2").arg(number, content));
    }
    bShowSMSButton_ = !smsContentdic_.isEmpty();
}

// ---- layout -------------------------------------------------------------------------------

axp::Label* AxRegristerSupportWidgets::addLabel(const QString& text, qreal y, qreal height)
{
    const qreal W = axp::Screen::main().pageSize().width();
    auto* l = new axp::Label(axp::Rect(10, y, W - 20, height), scrollview_);
    reglayout::styleCaption(l);
    l->setText(text);
    return l;
}

regui::AxTextField* AxRegristerSupportWidgets::addField(const QString& placeholder, qreal y)
{
    const qreal W = axp::Screen::main().pageSize().width();
    auto* f = new regui::AxTextField(axp::Rect(10, y, W - 20, 31), scrollview_);
    f->setFont(AxConfigrationHelpers::systemFontOfSize(14));
    f->setTextColor(css("actioncss"));
    f->setPlaceholder(placeholder);
    f->setDelegate(this);
    return f;
}

axp::Button* AxRegristerSupportWidgets::addActionButton(const QString& title, qreal y,
                                                        void (AxRegristerSupportWidgets::*action)())
{
    const qreal W = axp::Screen::main().pageSize().width();
    auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(10, y, W - 20, 30), scrollview_);
    reglayout::styleActionButton(b);
    b->setTitle(title);
    b->setEnabled(false);
    b->addTarget(axp::ControlEventTouchUpInside, [this, action](axp::Control*) { (this->*action)(); }, this);
    return b;
}

void AxRegristerSupportWidgets::_layoutRegSupport(qint64 mode)
{
    const qreal W = axp::Screen::main().pageSize().width();
    const qreal S = axp::Screen::main().width();

    scrollview_->setContentOffset(axp::Point(0, 0));
    telphoneField_ = recommendField_ = validateField_ = nullptr;
    loginButton_ = sendButton_ = lastSMSbtn_ = nullptr;
    const QList<axp::View*> old = scrollview_->subviews();
    for (axp::View* v : old) {
        if (v == viewForOpwa_) {
            v->removeFromSuperview();
            addSubview(v); // kept for the next mode-7 layout
            v->setHidden(true);
        } else {
            v->removeFromSuperview();
            v->deleteLater();
        }
    }

    if (mode == 7) {
        if (!viewForOpwa_) {
            viewForOpwa_ = new AxRegSupportWidgetForOpwa();
            viewForOpwa_->setBackgroundColor(Qt::transparent);
        }
        viewForOpwa_->removeFromSuperview();
        viewForOpwa_->setFrame(axp::Rect(0, 0, S, viewForOpwa_->contentHeight()));
        viewForOpwa_->setDelegate(this);
        viewForOpwa_->setHidden(false);
        scrollview_->addSubview(viewForOpwa_);
        scrollview_->setContentSize(axp::Size(S, viewForOpwa_->contentHeight()));
        scrContentSize_ = scrollview_->contentSize();
        return;
    }

    const bool smsMode = mode == 1 || mode == 4 || mode == 5;
    qreal y = 0;
    if (smsMode && bShowSMSButton_) {
        const bool oneKey = smsContentdic_.contains(QStringLiteral("4"));
        if ((mode == 1 || mode == 5) && !oneKey)
            addLabel(QStringLiteral("请根据您的运营商发短消息"), 0, 31);
        showSMSButtonNum_ = 0;
        struct Op { const char* key; const char* title; int tag; };
        const Op ops[] = {{"1", "移动", kTagMobile}, {"2", "联通", kTagUnicom}, {"3", "电信", kTagTelecom}};
        QList<axp::Button*> row;
        auto makeSmsButton = [&](const QString& title, int tag) {
            auto* b = new axp::Button(axp::ButtonType::System, axp::Rect(), scrollview_);
            b->setTitle(title);
            b->setTag(tag);
            b->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(14));
            b->setTitleColor(css("actioncss"));
            b->setBorderWidth(1);
            b->setBorderColor(css("actioncss"));
            b->setCornerRadius(4);
            b->addTarget(axp::ControlEventTouchUpInside,
                         [this](axp::Control* c) { sendSMSPressed(static_cast<axp::Button*>(c)); }, this);
            return b;
        };
        for (const Op& op : ops) {
            if (!smsContentdic_.contains(QString::fromLatin1(op.key)))
                continue;
            row.append(makeSmsButton(QString::fromUtf8(op.title), op.tag));
            ++showSMSButtonNum_;
        }
        if (row.size() == 1) {
            row[0]->setFrame(axp::Rect(20, 31, W - 40, 30));
        } else if (row.size() == 2) {
            row[0]->setFrame(axp::Rect(20, 31, 110, 30));
            row[1]->setFrame(axp::Rect(W - 20 - 110, 31, 110, 30));
        } else if (row.size() == 3) {
            const qreal w = (W - 80) / 3;
            for (int i = 0; i < 3; ++i)
                row[i]->setFrame(axp::Rect(20 + i * (20 + w), 31, w, 30));
        }
        if (oneKey) {
            for (axp::Button* b : row)
                b->setFrame(axp::Rect());
            makeSmsButton(mode == 1 ? QStringLiteral("注册") : QStringLiteral("一键注册"), kTagOneKey)
                ->setFrame(axp::Rect(20, 31, W - 40, 30));
        }
        y = 61;
    }

    if (mode == 1 || mode == 2 || mode == 5) {
        addLabel(QStringLiteral("请输入您的手机号"), y, 31);
        telphoneField_ = addField(QStringLiteral("请输入手机号"), y + 31);
        y += 62;
        if (bShowRecommend_ == 1) {
            addLabel(QStringLiteral("请输入您的推荐人手机号"), y, 31);
            recommendField_ = addField(QStringLiteral("请输入手机号"), y + 31);
            y += 62;
        }
    }

    if (smsMode) {
        sendButton_ = addActionButton(QStringLiteral("登录"), y + 10, &AxRegristerSupportWidgets::sendActiveButtonPressed);
        QString help = configText("reg_help_sms");
        if (help.isEmpty())
            help = configText("reg_help");
        if (mode == 4)
            help = configText("reg_help_onekey");
        auto* helpLabel = addLabel(help, 0, 0);
        reglayout::styleHelp(helpLabel);
        const qreal h = reglayout::helpHeight(help);
        if (mode == 4) {
            helpLabel->setFrame(axp::Rect(10, y + 10, W - 20, h));
            sendButton_->setHidden(true);
        } else {
            // Mode 5 shows its help like mode 1.
            helpLabel->setFrame(axp::Rect(10, sendButton_->bottom() + 20, W - 20, h));
        }
        scrollview_->setContentSize(axp::Size(W, helpLabel->bottom()));
    } else if (mode == 2) {
        sendButton_ = addActionButton(QStringLiteral("获取%1").arg(kCode), y + 10, &AxRegristerSupportWidgets::sendButtonPressed);
        addLabel(QStringLiteral("请输入您获取的%1").arg(kCode), sendButton_->bottom(), 31);
        validateField_ = addField(QStringLiteral("请输入%1").arg(kCode), sendButton_->bottom() + 31);
        validateField_->setFont(AxConfigrationHelpers::systemFontOfSize(16));
        loginButton_ = addActionButton(QStringLiteral("确定"), validateField_->bottom() + 10,
                                       &AxRegristerSupportWidgets::loginButtonPressed);
        const QString help = configText("reg_help");
        auto* helpLabel = addLabel(help, 0, 0);
        reglayout::styleHelp(helpLabel);
        helpLabel->setFrame(axp::Rect(10, loginButton_->bottom() + 10, W - 20, reglayout::helpHeight(help)));
        scrollview_->setContentSize(axp::Size(W, helpLabel->bottom()));
    }
    scrContentSize_ = scrollview_->contentSize();
}

void AxRegristerSupportWidgets::segmentChangedFromTo(regui::AxSimpleSegmentView*, int, int to)
{
    if (to < 0 || to >= iSupportArray_.size())
        return;
    iSelSupport_ = iSupportArray_.at(to).toLongLong();
    _layoutRegSupport(iSelSupport_);
}

// ---- SMS registration -----------------------------------------------------------------------

QString AxRegristerSupportWidgets::plainSmsTitle(int tag) const
{
    switch (tag) {
    case kTagUnicom: return QStringLiteral("联通");
    case kTagTelecom: return QStringLiteral("电信");
    case kTagOneKey: return iSelSupport_ == 1 ? QStringLiteral("注册") : QStringLiteral("一键注册");
    default: return QStringLiteral("移动");
    }
}

void AxRegristerSupportWidgets::setTimer(std::function<void()> tick)
{
    timer_.invalidate();
    if (tick)
        timer_.start(1000, true, std::move(tick), this);
}

void AxRegristerSupportWidgets::sendSMSPressed(axp::Button* button)
{
    if (lastSMSbtn_ && lastSMSbtn_ != button) {
        lastSMSbtn_->setUserInteractionEnabled(true);
        lastSMSbtn_->setTitle(plainSmsTitle(lastSMSbtn_->tag()));
    }
    lastSMSbtn_ = button;

    QString key;
    switch (button->tag()) {
    case kTagMobile: key = QStringLiteral("1"); break;
    case kTagUnicom: key = QStringLiteral("2"); break;
    case kTagTelecom: key = QStringLiteral("3"); break;
    case kTagOneKey: key = QStringLiteral("4"); break;
    default: break;
    }
    interval_ = regProtectTime_;
    changeWaitView(true);
    QPointer<axp::Button> pressed(button);
    setTimer([this, pressed] { timeFireCM(pressed.data()); });

    const QString target = smsContentdic_.value(key, smsContentdic_.value(QStringLiteral("0")));
    const QStringList parts = target.split(QLatin1Char('-'));
    if (!axp::SmsComposer::canSendText() || parts.size() < 2) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("短信发送失败，请您手动发送短信进行注册"));
        return;
    }
    controller_ = std::make_unique<axp::SmsComposer>();
    controller_->setRecipients({parts.at(0).trimmed()});
    QString body = parts.at(1).trimmed();
    if (iSelSupport_ == 4)
        body = QStringLiteral("%1 %2").arg(body, reglayout::deviceId().remove(QLatin1Char('-')));
    controller_->setBody(body);
    controller_->setMessageComposeDelegate(this);
    controller_->present();
}

void AxRegristerSupportWidgets::timeFireCM(axp::Button* button)
{
    if (!button) {
        setTimer({});
        changeWaitView(false);
        return;
    }
    const QString plain = plainSmsTitle(button->tag());
    if (interval_ >= 1) {
        button->setTitle(QStringLiteral("%1(%2s )").arg(plain).arg(interval_));
        button->setUserInteractionEnabled(false);
        --interval_;
        if (iSelSupport_ != 4 || oneKeyCount_ < 1)
            return;
        if (oneKeyCount_ == 3) {
            oneKeyCount_ = 2;
            return;
        }
        const qint64 due = oneKeyCount_ == 2 ? regProtectTime_ / 2 : 2;
        if (interval_ == due) {
            --oneKeyCount_;
            sendOneKeyActive();
        }
        return;
    }
    button->setTitle(plain);
    button->setUserInteractionEnabled(true);
    setTimer({});
    changeWaitView(false);
}

void AxRegristerSupportWidgets::messageComposeViewControllerDidFinishWithResult(axp::SmsComposer* composer,
                                                                                axp::MessageComposeResult result)
{
    switch (result) {
    case axp::MessageComposeResult::Sent:
        composer->dismiss();
        AxConfigrationHelpers::MessageBox(QStringLiteral("短信已发送"));
        if (iSelSupport_ == 4)
            oneKeyCount_ = 3;
        break;
    case axp::MessageComposeResult::Failed:
        composer->dismiss();
        AxConfigrationHelpers::MessageBox(QStringLiteral("短信发送失败"));
        interval_ = 0;
        changeWaitView(false);
        break;
    case axp::MessageComposeResult::Cancelled: {
        auto* alert = new axp::AlertView(
            QStringLiteral("提示"),
            QStringLiteral("取消短信发送会导致注册不成功。\n按\"确定\" 取消发送短信\n按\"取消\" 继续发送短信"), this,
            QString(), {QStringLiteral("确定"), QStringLiteral("取消")});
        cancelQuestion_ = alert;
        alert->show();
        break;
    }
    }
}

void AxRegristerSupportWidgets::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert != cancelQuestion_.data())
        return;
    if (index == 0) {
        if (controller_)
            controller_->dismiss();
        interval_ = 0;
        changeWaitView(false);
    }
}

// ---- requests ---------------------------------------------------------------------------------

QString AxRegristerSupportWidgets::phoneForRequest(const QString& phone) const
{
    return needEncryptForTel_ ? AxCryptionWidget::tripleDES(phone, AxCryptionWidget::Encrypt) : phone;
}

void AxRegristerSupportWidgets::sendPacket(const std::shared_ptr<AxCommonBizPacket>& packet, int senderId,
                                           bool encrypted)
{
    AxNetEvent event(packet);
    if (encrypted)
        event.setResveredData(QStringLiteral("true"), QStringLiteral("wt"));
    event.setSenderId(senderId);
    AxNetworkController::sendRequest(event, this);
}

namespace {
template <class P>
void stampClient(P& p)
{
    p.setClientVersion(QStringLiteral("Iph"));
    p.setVersion(AxConfigration::clientVersion());
    const QString device = reglayout::deviceId();
    if (!device.isEmpty())
        p.setImei(device);
}
} // namespace

void AxRegristerSupportWidgets::sendActiveButtonPressed()
{
    const QString phone = telphoneField_ ? telphoneField_->text() : QString();
    if (phone.isEmpty())
        return;
    changeWaitView(true);
    if (regMode_ == 1) {
        auto p = std::make_shared<AxQurnRegOrActivePacket>();
        p->setActionIn(2);
        p->setMobileTel(phoneForRequest(phone));
        stampClient(*p);
        sendPacket(p, kSmsLogin, needEncryptForTel_);
    } else {
        auto p = std::make_shared<AxCustomerPhoneValidationPacket>();
        p->setActionIn(2);
        p->setMobileTel(phone);
        stampClient(*p);
        sendPacket(p, kSmsLoginOther, false);
    }
}

void AxRegristerSupportWidgets::sendButtonPressed()
{
    const QString phone = telphoneField_ ? telphoneField_->text() : QString();
    if (phone.isEmpty())
        return;
    if (regMode_ == 1) {
        auto p = std::make_shared<AxQurnRegOrActivePacket>();
        p->setActionIn(1);
        p->setMobileTel(phoneForRequest(phone));
        const QString recommender = recommendField_ ? recommendField_->text() : QString();
        if (!recommender.isEmpty())
            p->setContent(recommender);
        stampClient(*p);
        sendPacket(p, kAskCode, needEncryptForTel_);
    } else {
        auto p = std::make_shared<AxCustomerPhoneValidationPacket>();
        p->setActionIn(1);
        p->setMobileTel(phone);
        stampClient(*p);
        sendPacket(p, kAskCodeOther, false);
    }
    if (loginButton_)
        loginButton_->setEnabled(false);
    interval_ = regProtectTime_;
    setTimer([this] { timeFire(); });
}

void AxRegristerSupportWidgets::timeFire()
{
    if (!sendButton_) {
        setTimer({});
        return;
    }
    if (interval_ >= 1) {
        sendButton_->setTitle(QStringLiteral("%1(%2s 后可以点击)").arg(QStringLiteral("获取验证码")).arg(interval_));
        sendButton_->setUserInteractionEnabled(false);
        --interval_;
        return;
    }
    sendButton_->setTitle(QStringLiteral("获取验证码"));
    sendButton_->setUserInteractionEnabled(true);
    setTimer({});
}

void AxRegristerSupportWidgets::loginButtonPressed()
{
    const QString phone = telphoneField_ ? telphoneField_->text() : QString();
    if (phone.size() != 11) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请先输入11位手机号，再登录"));
        return;
    }
    const QString code = validateField_ ? validateField_->text() : QString();
    if (code.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请输入%1").arg(kCode));
        return;
    }
    changeWaitView(true);
    if (regMode_ == 1) {
        auto p = std::make_shared<AxQurnRegOrActivePacket>();
        p->setActionIn(2);
        p->setPwd(code);
        p->setMobileTel(phoneForRequest(phone));
        stampClient(*p);
        sendPacket(p, kConfirmCode, needEncryptForTel_);
    } else {
        auto p = std::make_shared<AxCustomerPhoneValidationPacket>();
        p->setActionIn(2);
        p->setPwd(code);
        p->setMobileTel(phone);
        stampClient(*p);
        sendPacket(p, kConfirmCodeOther, false);
    }
}

void AxRegristerSupportWidgets::unloginButtonPressed()
{
    if (AxRegristerSupportDelegate* d = backdelegate_.get())
        d->regSupportUnLogin(this);
}

void AxRegristerSupportWidgets::sendRecommendRequest()
{
    auto p = std::make_shared<AxUserInfoAccomplishingPacket>();
    const QString device = reglayout::deviceId();
    if (!device.isEmpty())
        p->setImei(device);
    p->setMobileTel(telphoneField_ ? telphoneField_->text() : QString());
    p->setSalesMobile(recommendField_ ? recommendField_->text() : QString());
    sendPacket(p, kRecommendOther, false);
}

void AxRegristerSupportWidgets::sendOneKeyActive()
{
    auto p = std::make_shared<AxQurnRegOrActivePacket>();
    const QString device = reglayout::deviceId().remove(QLatin1Char('-'));
    if (!device.isEmpty())
        p->setImei(device);
    p->setActionIn(4);
    p->setMobileTel(phoneForRequest(device));
    p->setClientVersion(QStringLiteral("Iph"));
    p->setVersion(AxConfigration::clientVersion());
    sendPacket(p, kOneKey, needEncryptForTel_);
}

// ---- answers ----------------------------------------------------------------------------------

void AxRegristerSupportWidgets::storeSuccess(const QString& phone, const std::optional<QString>& certificate)
{
    AxConfigration::writeConfigWithKey(QStringLiteral("user_telephone"), phone);
    AxRegPassword::remove();
    if (certificate)
        AxConfigration::writeConfigWithKey(QStringLiteral("reg_certificate"), *certificate);
    AxConfigration::writeConfigWithKey(QStringLiteral("should_register_phone"), QStringLiteral("NO"));
}

void AxRegristerSupportWidgets::success()
{
    shouldExit_ = true;
    changeWaitView(false);
    if (AxRegristerSupportDelegate* d = backdelegate_.get())
        d->regSupportLogin(this);
}

bool AxRegristerSupportWidgets::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (event.getErrorNO() != 0) {
        const QString info = event.getErrorInfo();
        if (!info.isEmpty())
            AxConfigrationHelpers::MessageBox(info, QStringLiteral("提示"));
        if (sender == kConfirmCodeOther || sender == kSmsLoginOther || sender == kConfirmCode || sender == kSmsLogin)
            changeWaitView(false);
        return true;
    }
    const AxByteData* body = event.getMessageBody();
    const QString phone = telphoneField_ ? telphoneField_->text() : QString();
    const QString waitText = QStringLiteral("已经发送登录申请，请等待包含%1的短信。如未收到短信，请再次发送登录申请。").arg(kCode);
    const QString loginFailed = QStringLiteral("登录失败，请重新发送短信获取%1").arg(kCode);

    auto qurn = [&]() { return body ? AxQurnRegOrActivePacket::initWithStream(*body) : nullptr; };
    auto mgmt = [&]() { return body ? AxCustomerPhoneValidationPacket::initWithStream(*body) : nullptr; };
    // A missing body is a failure (error -1), never a success.
    auto errorOf = [](auto& p) -> std::int64_t { return p ? p->getErrorNo() : -1; };
    auto infoOf = [](auto& p) -> std::optional<QString> { return p ? p->getErrorInfo() : std::nullopt; };

    switch (sender) {
    case kAskCodeOther:
    case kAskCode: {
        std::int64_t err;
        std::optional<QString> info;
        if (sender == kAskCode) {
            auto p = qurn();
            err = errorOf(p);
            info = infoOf(p);
        } else {
            auto p = mgmt();
            err = errorOf(p);
            info = infoOf(p);
        }
        if (err == 0) {
            if (sender == kAskCodeOther && recommendField_ && !recommendField_->text().isEmpty())
                sendRecommendRequest();
            AxConfigrationHelpers::MessageBox(waitText, QStringLiteral("登录提示"));
        } else if (info && !info->isEmpty()) {
            AxConfigrationHelpers::MessageBox(*info, QStringLiteral("登录提示"));
        }
        break;
    }
    case kConfirmCodeOther:
    case kSmsLoginOther: {
        auto p = mgmt();
        if (errorOf(p) == 0) {
            storeSuccess(phone, std::nullopt);
            success();
        } else {
            AxConfigrationHelpers::MessageBox(loginFailed, QStringLiteral("请输入%1").arg(kCode));
            changeWaitView(false);
        }
        break;
    }
    case kConfirmCode:
    case kSmsLogin: {
        auto p = qurn();
        if (errorOf(p) == 0) {
            storeSuccess(phone, p->getCertificate().value_or(QString()));
            success();
        } else if (sender == kConfirmCode) {
            AxConfigrationHelpers::MessageBox(loginFailed, QStringLiteral("请输入%1").arg(kCode));
            changeWaitView(false);
        } else {
            const std::optional<QString> info = infoOf(p);
            if (info && !info->isEmpty())
                AxConfigrationHelpers::MessageBox(*info, QStringLiteral("登录提示"));
            changeWaitView(false);
        }
        break;
    }
    case kOneKey:
        responseForOneKeyActive(event);
        break;
    default:
        break;
    }
    return true;
}

void AxRegristerSupportWidgets::responseForOneKeyActive(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    auto p = body ? AxQurnRegOrActivePacket::initWithStream(*body) : nullptr;
    if (!p || p->getErrorNo() != 0) {
        if (oneKeyCount_ > 0)
            return;
        const std::optional<QString> info = p ? p->getErrorInfo() : std::nullopt;
        if (info && !info->isEmpty())
            AxConfigrationHelpers::MessageBox(*info, QStringLiteral("登录提示"));
        return;
    }
    oneKeyCount_ = 0;
    QString phone = p->getMobileTel().value_or(QString());
    if (needEncryptForTel_)
        phone = AxCryptionWidget::tripleDES(phone, AxCryptionWidget::Decrypt);
    storeSuccess(phone, p->getCertificate().value_or(QString()));
    success();
}

void AxRegristerSupportWidgets::regWidgetForOpwaSuccess(AxRegSupportWidgetForOpwa*)
{
    // The OTC widget has stored the number and the password itself.
    success();
}

void AxRegristerSupportWidgets::regWidgetForOpwaKeyboardWillShow(AxRegSupportWidgetForOpwa*, const QVariant& note)
{
    keyboardWillShow(note);
}

void AxRegristerSupportWidgets::regWidgetForOpwaKeyboardWillHide(AxRegSupportWidgetForOpwa*, const QVariant& note)
{
    keyboardWillHide(note);
}

// ---- fields and keyboard -------------------------------------------------------------------------

bool AxRegristerSupportWidgets::appendRule(axp::TextField* f, axp::TextRange range, const QString& replacement,
                                           int limit, axp::Button* toggle)
{
    const int len = int(f->text().size());
    const bool append = range.location >= len;
    if (append) {
        const int newLen = len - range.length + int(replacement.size());
        if (range.location > limit - 1 || newLen > limit)
            return false;
        if (newLen == limit) {
            if (toggle)
                toggle->setEnabled(true);
            return true;
        }
    }
    if (toggle)
        toggle->setEnabled(false);
    return true;
}

bool AxRegristerSupportWidgets::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f,
                                                                                       axp::TextRange range,
                                                                                       const QString& replacement)
{
    if (f == telphoneField_)
        return appendRule(f, range, replacement, 11, sendButton_);
    if (f == recommendField_)
        return appendRule(f, range, replacement, 11, nullptr);
    if (f == validateField_)
        return appendRule(f, range, replacement, 6, loginButton_);
    return false;
}

bool AxRegristerSupportWidgets::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    return true;
}

void AxRegristerSupportWidgets::textFieldDidBeginEditing(axp::TextField* f)
{
    // scrollForExposeTextField:inScroll: the field's bottom above a 216-point keyboard.
    const qreal fieldBottom = f->frame().bottom() - scrollview_->contentOffset().y();
    const qreal inWindow = scrollview_->frame().top() + frame().top() + fieldBottom;
    if (inWindow <= kKeyboardTop)
        return;
    const axp::Size s = scrollview_->contentSize();
    scrollview_->setContentSize(axp::Size(s.width(), scrContentSize_.height() + kKeyboardHeight));
    scrollview_->setContentOffset(
        axp::Point(0, scrollview_->contentOffset().y() + inWindow - kKeyboardTop), true);
}

void AxRegristerSupportWidgets::keyboardWillShow(const QVariant&) {}

void AxRegristerSupportWidgets::keyboardWillHide(const QVariant&)
{
    scrollview_->setContentSize(scrContentSize_);
    if (scrollview_->contentOffset().y() != 0)
        scrollview_->setContentOffset(axp::Point(0, 0), true);
}

void AxRegristerSupportWidgets::resignAllFieldResponder()
{
    for (axp::TextField* f : {telphoneField_.data(), recommendField_.data(), validateField_.data()})
        if (f)
            f->resignFirstResponder();
    if (viewForOpwa_)
        viewForOpwa_->resignAllFieldResponder();
}

void AxRegristerSupportWidgets::userTouchesEndWithoutMove() { resignAllFieldResponder(); }

// ---- wait overlay ----------------------------------------------------------------------------------

void AxRegristerSupportWidgets::changeWaitView(bool show)
{
    if (!show) {
        if (waitView_)
            waitView_->removeFromSuperview();
        return;
    }
    axp::View* host = window();
    if (!host)
        host = this;
    if (!waitView_) {
        auto* v = new axp::View(axp::Rect(axp::Point(0, 0), host->frame().size()));
        v->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#00000080")));
        auto* label = new axp::Label(axp::Rect(0, 0, 160, 30), v);
        label->setCenterX(v->width() / 2);
        label->setTop(axp::Screen::main().pageSize().height() / 3);
        label->setBackgroundColor(Qt::transparent);
        label->setTextColor(Qt::white);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setText(QStringLiteral("正在处理，请稍候 . . ."));
        waitView_ = v;
    }
    if (waitView_->superview() != host)
        host->addSubview(waitView_);
    else
        host->bringSubviewToFront(waitView_);
}

} // namespace ax
