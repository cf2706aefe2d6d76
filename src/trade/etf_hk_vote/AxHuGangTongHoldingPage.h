#pragma once
// The connect holdings ("huGangTongholdingPage", the "持仓" tab of the connect home): the
// connect capital per currency (7767) as a swipeable summary, one page per currency the
// counter answers (RMB first), each a hint line, the total assets in large red figures
// and six balance blocks three to a row, over the connect positions (7766). A swipe to
// another currency's page asks that currency. Figures from ten million up show in 亿
// ("%.3f亿"); a block whose column the counter does not send is dropped.
#include "trade/holding/AxTradeHoldingPage.h"

#include <QStringList>

namespace ax {

class AxHuGangTongHoldingPage : public AxTradeHoldingPage {
    Q_OBJECT
public:
    static constexpr int kAllCurrenciesSender = 510, kOneCurrencySender = 7767;

    static QObject* createPage(const QVariant& params);
    explicit AxHuGangTongHoldingPage(const axp::Rect& frame);

    void componentDidDisplay() override;
    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;
    void getReturnPacket(AxTablePacket& answer) override { (void)answer; }
    void dealWithScollEndAciton() override;

    // A block's figure: from 10000000 up the whole part in 亿 with three decimals.
    static QString transferNum(const QString& value);

    struct Block {
        QString title, column, value = QStringLiteral("0.00");
        bool dropped = false;
    };
    const QList<Block>& hkBlocks() const { return blocks_; }
    const QString& totalText() const { return total_; }
    const QStringList& moneyTypes() const { return moneyTypes_; }
    int hkMoneyType() const { return moneyType_; }
    axp::View* summaryView() const { return summary_; }

private:
    void requestCurrency(const QString& moneyType, int sender);
    void takeRecord(AxTablePacket& answer, int row);
    void drawPage(const QString& moneyType);
    void noData();
    int pageOf(const QString& moneyType) const;

    QList<Block> blocks_;
    QString total_;
    QStringList moneyTypes_;
    int moneyType_ = 0;
    std::uint64_t refreshes_ = 0; // the funds' refreshes asked
    int pages_ = 1;
    axp::View* summary_ = nullptr;
    AxAnswerGate hkGate_;
};

} // namespace ax
