#include "quote/market/AxIndexMarqueeView.h"

#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/model/AxStockModel.h"

namespace ax {

namespace {

struct Index {
    const char* code;
    std::int16_t type;
    const char* name;
};
constexpr Index kIndexes[] = {{"1A0001", 0x1100, "上证指数"}, {"2A01", 0x1200, "深证成指"}};

} // namespace

AxIndexMarqueeView::AxIndexMarqueeView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#2b2b2b")));
    label_ = new axp::Label(axp::Rect(6, 0, frame.width() - 12, frame.height()), this);
    label_->setFont(AxConfigrationHelpers::systemFontOfSize(12));
    label_->setTextColor(Qt::white);
    label_->setBackgroundColor(Qt::transparent);
    QStringList parts;
    for (const Index& i : kIndexes)
        parts << QString::fromUtf8(i.name) + QStringLiteral(" --");
    label_->setText(parts.join(QStringLiteral("   ")));
}

AxIndexMarqueeView::~AxIndexMarqueeView()
{
    answers_.dropAll();
    AxNetworkController::removeNetworkListener(this);
}

void AxIndexMarqueeView::refresh()
{
    auto packet = std::make_shared<AxQuoteFieldPacket>();
    for (const Index& i : kIndexes)
        packet->addReqData(AxCodeInfo(QString::fromLatin1(i.code), i.type));
    for (int f : {1, 49, 2})
        packet->addReqField(f);
    AxNetEvent event(packet);
    event.setSenderId(kSenderId);
    answers_.send(event);
}

bool AxIndexMarqueeView::onNetResponse(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (event.getSenderId() != kSenderId || !answers_.take(event))
        return false;
    if (event.getReturnCode() != 0 || event.getErrorNO() != 0 || !body)
        return false;
    AxQuoteFieldPacket answer(AxFromStream{}, *body);
    const AxQuoteFieldAnsData* data = answer.getAnsFieldData();
    if (!data)
        return true;
    QStringList parts;
    for (const Index& i : kIndexes) {
        const AxCodeInfo code(QString::fromLatin1(i.code), i.type);
        AxStockBasicInfo basic(QString::fromUtf8(i.name), code.getCode(), i.type);
        basic.setPreviousPrice(data->getLastClosePriceWidthEx(code));
        const std::int64_t price = data->getNewPriceWithCodeEx(code);
        parts << basic.name() + QLatin1Char(' ') + basic.stringOfPrice(price) + QLatin1Char(' ') +
                     basic.zhangdiefuOfNewPrice(price);
    }
    label_->setText(parts.join(QStringLiteral("   ")));
    return true;
}

} // namespace ax
