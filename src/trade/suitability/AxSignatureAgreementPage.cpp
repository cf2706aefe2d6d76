#include "trade/suitability/AxSignatureAgreementPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "trade/suitability/AxSuitabilityPackets.h"

#include <QPointer>

namespace ax {

AX_REGISTER_FACTORY(AxSignatureAgreementPage, "createPage:", &AxSignatureAgreementPage::createPage);

namespace {
axp::Label* hintLabel(axp::View* parent)
{
    auto* l = new axp::Label(axp::Rect(), parent);
    l->setFont(axp::Font::systemFont(16));
    l->setBackgroundColor(Qt::transparent);
    l->setTextColor(QColor(0x37, 0x37, 0x37));
    return l;
}
} // namespace

QObject* AxSignatureAgreementPage::createPage(const QVariant&)
{
    const axp::Size s = axp::Screen::main().pageSize();
    return new AxSignatureAgreementPage(axp::Rect(0, 0, s.width(), s.height() - 44));
}

AxSignatureAgreementPage::AxSignatureAgreementPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setMenuStatus(2);
    setNavigationStatus(0);
    setTitle(QStringLiteral("电子签名约定书"));
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
    contentView_ = new axp::ScrollView(axp::Rect(), this);
    contentView_->setBackgroundColor(Qt::transparent);
    statusHint_ = hintLabel(this);
    statusHint_->setText(QStringLiteral("业务状态:"));
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    isSigned_ = record && record->authorityStatus == QLatin1String("1");
    statusLabel_ = hintLabel(this);
    statusLabel_->setText(isSigned_ ? QStringLiteral("已签署") : QStringLiteral("未签署"));
    checkBox_ = new AxCheckBoxWidgets(axp::Rect(), true, this);
    checkBox_->setDeletegate(this);
    checkBoxLabel_ = new axp::Label(axp::Rect(), this);
    checkBoxLabel_->setNumberOfLines(2);
    checkBoxLabel_->setFont(axp::Font::systemFont(14));
    checkBoxLabel_->setBackgroundColor(Qt::transparent);
    checkBoxLabel_->setText(QStringLiteral("我以阅读协议内容，并认可各条款的约定，自愿承担责任。"));
    confirmButton_ = new axp::Button(axp::Rect(), this);
    confirmButton_->setTitle(QStringLiteral("签署协议"));
    confirmButton_->titleLabel()->setFont(axp::Font::systemFont(16));
    confirmButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_clear")));
    confirmButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(); }, this);
    QString text = configText("etc_agreement_doc_details");
    if (text.isEmpty())
        text = QStringLiteral("配置文件里没有数据！");
    contentArray_ = paragraphsOf(text);
    setFrame(frame);
    displayContent();
    updateButton();
}

AxSignatureAgreementPage::~AxSignatureAgreementPage() { AxNetworkController::removeNetworkListener(this); }

QStringList AxSignatureAgreementPage::paragraphsOf(const QString& text)
{
    return text.trimmed().split(QStringLiteral("\\n"));
}

void AxSignatureAgreementPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (!confirmButton_)
        return;
    const qreal W = frame.width();
    statusHint_->setFrame(axp::Rect(5, 5, 80, 30));
    statusLabel_->setFrame(axp::Rect(90, 5, 80, 30));
    contentView_->setFrame(axp::Rect(5, 40, W - 10, 280));
    checkBox_->setFrame(axp::Rect(5, 336, 25, 25));
    checkBoxLabel_->setFrame(axp::Rect(30, 322, W - 30, 50));
    confirmButton_->setFrame(axp::Rect(10, 382, W - 20, 30));
}

void AxSignatureAgreementPage::displayContent()
{
    const qreal W = contentView_->width();
    qreal y = 0;
    for (const QString& p : contentArray_) {
        auto* l = new axp::Label(axp::Rect(10, y, W - 20, 0), contentView_);
        l->setNumberOfLines(0);
        l->setFont(axp::Font::systemFont(15));
        l->setTextColor(Qt::black);
        l->setBackgroundColor(Qt::transparent);
        l->setText(p);
        const qreal h = std::ceil(l->sizeThatFits(axp::Size(W - 20, 10000)).height());
        l->setFrame(axp::Rect(10, y, W - 20, h));
        y += h;
    }
    contentView_->setContentSize(axp::Size(W, y + 30));
}

void AxSignatureAgreementPage::updateButton()
{
    const bool on = checkBox_->isChecked() && !isSigned_ && !sending_;
    confirmButton_->setEnabled(on);
    confirmButton_->setTitleColor(on ? Qt::black : Qt::gray);
}

void AxSignatureAgreementPage::onCheckBoxClick(AxCheckBoxWidgets*) { updateButton(); }

void AxSignatureAgreementPage::confirmPressed()
{
    if (!confirmButton_->isEnabled() || AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    auto p = std::make_shared<AxCustomerAddAuthority>();
    if (const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
        record->setLoginInfoToPacket(*p);
    p->setClientRights(configText("etc_agreement_right_tag"));
    AxMoneyContext ctx;
    ctx.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    // The ticked box and "签署协议" lead to the signing's own confirmation; it goes on its
    // "确定", the right it records named.
    ctx.shown.insert(QStringLiteral("client_rights"), QStringLiteral("电子签名约定书"));
    AxMoneyConfirmation c;
    c.title = QStringLiteral("交易确认");
    c.message = QStringLiteral("签署协议:%1").arg(ctx.shown.value(QStringLiteral("client_rights")));
    QPointer<AxSignatureAgreementPage> self(this);
    c.gate = [self](std::function<void()> proceed, std::function<void()>) {
        if (self) {
            self->sending_ = true;
            self->updateButton();
        }
        proceed();
    };
    AxMoneyLifecycle::sharedManager().confirm(std::make_unique<AxMoneyRequest>(p, std::move(ctx)), std::move(c), this);
}

bool AxSignatureAgreementPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    sending_ = false;
    // Signed, or found signed once the list was asked; signed only when the counter said
    // so: an answer without a body is no signature.
    if (o.placed()) {
        if (AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
            record->authorityStatus = QStringLiteral("1");
        isSigned_ = true;
        statusLabel_->setText(QStringLiteral("已签署"));
    }
    updateButton();
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o, o.placed() && !o.resolved ? QStringLiteral("约定书已签署") : QString());
    return true;
}

} // namespace ax
