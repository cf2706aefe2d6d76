#include "trade/suitability/AxFundSignContractView.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

#include <QUrl>

namespace ax {

namespace {
constexpr int kCashProduct = 109;
} // namespace

AxFundSignContractViewBase::AxFundSignContractViewBase(const axp::Rect& panel)
    : AxContractPanel(axp::Screen::main().bounds(), panel)
{
}

void AxFundSignContractViewBase::onPanelButtonClicked(int tag)
{
    if (AxFundSignContractProtocol* d = delegate())
        d->SignContract(this, tag);
}

AxFundSignContractView::AxFundSignContractView(const axp::Rect& panel) : AxFundSignContractViewBase(panel)
{
    titleLabel()->setText(QStringLiteral("电子合同相关介绍"));
    addButtonOKCancel(false);
    buttonOK()->setEnabled(false);
    consents_.setAgreeButton(buttonOK());
    // White from under the title down to the bottom image, with no gap above the buttons.
    const qreal w = panel.width(), h = panel.height();
    scrollView_ = new axp::ScrollView(axp::Rect(0, 44, w, h - 48 - 44), contentView());
    scrollView_->setBackgroundColor(Qt::white);
}

QStringList AxFundSignContractView::documentsOf(const QString& list)
{
    QStringList out;
    for (const QString& entry : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char('|'));
        if (parts.size() == 2)
            out << parts[0] << parts[1];
    }
    return out;
}

QStringList AxFundSignContractView::fileAssociateContract() const
{
    if (eContractType_ == 1)
        return {QStringLiteral("产品合同书"), contentURL_};
    if (eContractType_ != 0)
        return {};
    if (eContractShowType_ == 1)
        return documentsOf(contentURL_);
    if (eContractShowType_ != 0)
        return {};
    return documentsOf(configText(fundType_ == kCashProduct ? "trade_cash_financial_contract" : "trade_electronic_contract"));
}

QString AxFundSignContractView::addressWithCode(const QString& address, const QString& fundCode)
{
    QString a = address;
    return a.replace(QStringLiteral("xxxx"), QString::fromLatin1(QUrl::toPercentEncoding(fundCode)));
}

void AxFundSignContractView::didShowInFront() { addFileBlockToView(scrollView_); }

void AxFundSignContractView::addFileBlockToView(axp::ScrollView* scroll)
{
    for (AxCheckBoxWidgets* b : consents_.boxes())
        delete b;
    readButtons_.clear();
    for (axp::View* v : scroll->findChildren<axp::View*>(QStringLiteral("contractRow")))
        delete v;
    const QStringList docs = fileAssociateContract();
    consents_.build(scroll, docs, this,
                    [this, scroll, &docs](int i, qreal y, qreal W) {
                        auto* row = new axp::View(axp::Rect(0, y, W, 40), scroll);
                        row->setObjectName(QStringLiteral("contractRow"));
                        auto* title = new axp::Label(axp::Rect(10, 0, W - 70, 20), row);
                        title->setFont(axp::Font::systemFont(16));
                        title->setText(docs[2 * i]);
                        auto* read = new axp::Button(axp::Rect(W - 50, 0, 40, 20), row);
                        read->setTitle(QStringLiteral("阅读"));
                        read->setTitleColor(Qt::white);
                        read->titleLabel()->setFont(axp::Font::systemFont(16));
                        read->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("alert_button1")));
                        read->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("alert_button2")),
                                                 axp::ControlStateHighlighted);
                        read->setTag(2 * i);
                        readButtons_ << read;
                        return AxContractConsents::RowPlace{row, 20, read};
                    },
                    [this](int tag) { onButtonClicked(tag); });
}

void AxFundSignContractView::onButtonClicked(int tag)
{
    if (consents_.takeTap(tag) || fundCode_.isEmpty())
        return;
    const int document = tag / 2;
    const QStringList docs = fileAssociateContract();
    QString address = docs.value(tag + 1);
    if (eContractShowType_ == 0)
        address = addressWithCode(address, fundCode_);
    else if (eContractShowType_ != 1)
        return;
    opened_ = address;
    // Read in the client: the box waits for the text to load (a refused address or a
    // failed load leaves the document unread).
    reader_ = consents_.open(document, docs.value(tag), address, this);
}

void AxFundSignContractView::onCheckBoxClick(AxCheckBoxWidgets*) { consents_.update(); }

void AxFundSignContractView::onPanelButtonClicked(int tag)
{
    if (tag == kAgree && !buttonOK()->isEnabled())
        return;
    // "同意" or "取消": the delegate knows either way (an order waiting for the contract
    // stops on "取消").
    AxFundSignContractViewBase::onPanelButtonClicked(tag);
    dispose();
}

} // namespace ax
