#include "trade/suitability/ContractConfirmView.h"

#include "config/AxConfigration.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "trade/suitability/AxFundSignContractView.h"

namespace ax {

ConfirmViewBase::ConfirmViewBase(const axp::Rect& panel)
    : AxContractPanel(axp::Rect(0, 0, axp::Screen::main().pageSize().width(), 480), panel)
{
}

void ConfirmViewBase::onPanelButtonClicked(int tag)
{
    if (ConfirmViewProtocol* d = delegate())
        d->OnConfirmed(tag);
}

ContractConfirmView::ContractConfirmView(const axp::Rect& panel) : ConfirmViewBase(panel)
{
    titleLabel()->setText(QStringLiteral("电子合同相关介绍"));
    addButtonOKCancel(false);
    buttonOK()->setEnabled(false);
    consents_.setAgreeButton(buttonOK());
    auto* scroll = new axp::ScrollView(axp::Rect(0, 44, contentView()->width(), contentView()->height() - 44), contentView());
    addFileBlockToView(scroll);
    scroll->setBackgroundColor(Qt::white);
}

QStringList ContractConfirmView::fileAssociateContract()
{
    return AxFundSignContractView::documentsOf(configText("trade_electronic_contract"));
}

void ContractConfirmView::addFileBlockToView(axp::ScrollView* scroll)
{
    titleButtons_.clear();
    // The rows show the documents of the setting as it was when the pop-up was made.
    documents_ = fileAssociateContract();
    consentButtons_ = consents_.build(scroll, documents_, this,
                                      [this, scroll](int i, qreal y, qreal W) {
                                          auto* title = new axp::Button(axp::Rect(10, y, W - 20, 20), scroll);
                                          title->setTitle(documents_[2 * i]);
                                          title->setTitleColor(Qt::black);
                                          title->titleLabel()->setFont(axp::Font::systemFont(16));
                                          title->titleLabel()->setTextAlignment(axp::TextAlignment::Left);
                                          title->setTag(2 * i);
                                          titleButtons_ << title;
                                          return AxContractConsents::RowPlace{scroll, y + 20, title};
                                      },
                                      [this](int tag) { onButtonClicked(tag); });
}

void ContractConfirmView::onButtonClicked(int tag)
{
    if (consents_.takeTap(tag) || fundCode_.isEmpty())
        return;
    const int document = tag / 2;
    opened_ = AxFundSignContractView::addressWithCode(documents_.value(tag + 1), fundCode_);
    // Read in the client; its box waits for the text to load.
    consents_.open(document, documents_.value(tag), opened_, this);
}

void ContractConfirmView::onCheckBoxClick(AxCheckBoxWidgets*) { consents_.update(); }

void ContractConfirmView::onPanelButtonClicked(int tag)
{
    if (tag == kAgree) {
        if (!buttonOK()->isEnabled())
            return;
        if (ConfirmViewProtocol* d = delegate())
            d->OnConfirmed(kAgree);
    }
    dispose();
}

} // namespace ax
