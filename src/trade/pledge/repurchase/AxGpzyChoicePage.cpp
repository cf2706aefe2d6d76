#include "trade/pledge/repurchase/AxGpzyChoicePage.h"

#include "MainFrame/shell/AxViewController.h"
#include "network/AxNetworkController.h"
#include "trade/pledge/repurchase/AxGpzyPageKit.h"

namespace ax {

AxGpzyChoicePage::AxGpzyChoicePage(const axp::Rect& frame, const QString& title, const QVariantMap& params,
                                   const QStringList& heads, const char* submitName)
    : AxViewPage(frame), params_(params)
{
    setTitle(title);
    setMenuStatus(2);
    setBackgroundColor(gpzy::color("#F1F1F1"));
    delegate_ = params.value(QStringLiteral("delegate")).value<QObject*>();
    const qreal w = width();
    const qreal col = (w - 32) / 3;
    auto* strip = new axp::View(axp::Rect(0, 0, w, 22), this);
    strip_ = strip;
    strip->setBackgroundColor(gpzy::color("#EDEDED"));
    for (int i = 0; i < 3; ++i) {
        axp::Label* l = gpzy::label(strip, axp::Rect(8 + i * (col + 8), 0, col, 22), heads.value(i), 14, "#3D73A5",
                                    i ? axp::TextAlignment::Right : axp::TextAlignment::Left);
        l->setAdjustsFontSizeToFitWidth(true);
        heads_ << l;
    }
    table_ = new axp::TableView(axp::Rect(0, 22, w, height() - 22 - 46), axp::TableViewStyle::Plain, this);
    table_->setBackgroundColor(Qt::transparent);
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table_->setDataSource(this);
    table_->setDelegate(this);
    axp::Button* submit = gpzy::submitButton(this, axp::Rect(15, height() - 38, w - 30, 30), QStringLiteral("确定"));
    submit->setObjectName(QString::fromLatin1(submitName));
    submit->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { submitBtnPress(); }, this);
}

axp::TextField* AxGpzyChoicePage::amountField(axp::View* parent, const axp::Rect& frame, const QString& placeholder,
                                             int places, const char* name)
{
    auto* field = new axp::TextField(frame, parent);
    field->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    field->setFont(axp::Font::systemFont(14));
    field->setTextAlignment(axp::TextAlignment::Right);
    field->setPlaceholder(placeholder);
    field->setNumberInput(places);
    field->setDelegate(this);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

void AxGpzyChoicePage::submitBtnPress()
{
    for (axp::TextField* f : table_->findChildren<axp::TextField*>())
        f->resignFirstResponder();
    if (handBack(delegate_.data()))
        AxViewController::sharedManager().back();
}

void AxGpzyChoicePage::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    table->deselectRowAtIndexPath(path, false);
    openRowDetail(flatIndex(path));
}

void AxGpzyChoicePage::openRowDetail(int index)
{
    if (query_ && index >= 0 && index < query_->detailDataArray().size())
        gpzy::openDetail(query_->detailDataArray().at(index), query_->detailTitleArray());
}

void AxGpzyChoicePage::adoptTable(axp::View* view, axp::TableView* rows)
{
    heads_.clear();
    delete strip_;
    strip_ = nullptr;
    delete table_.data();
    table_ = rows;
    view->setFrame(axp::Rect(0, 0, width(), height() - 46));
    if (view->superview() != this)
        addSubview(view);
}

bool AxGpzyChoicePage::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    return true;
}

void AxGpzyChoicePage::componentDidDisplay()
{
    // Asked once: coming back to the page keeps what was typed.
    if (loaded_)
        return;
    query_ = std::make_unique<AxTradeQueryOperation>();
    query_->sendRequestWithSubSysNo(103, queryFunction(), 0, this);
}

void AxGpzyChoicePage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

} // namespace ax
