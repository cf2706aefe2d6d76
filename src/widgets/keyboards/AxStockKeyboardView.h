#pragma once
// The two keyboards with a coded layout: the stock keypad (5 rows of 4 image
// keys with market prefixes) and the futures keyboard, which offers the contract
// prefixes of one exchange at a time.
#include "widgets/keyboards/AxKeyboardView.h"

#include <QStringList>
#include <cstdint>

namespace ax {

class AxStockKeyboardView : public AxKeyboardView {
    Q_OBJECT
public:
    explicit AxStockKeyboardView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    QString shortName() const override { return QStringLiteral("股票"); }
    QList<AxKeyboardKey*> keys() const { return subviewsOfType<AxKeyboardKey>(); }
};

class AxFuturesKeyboardView : public AxKeyboardView {
    Q_OBJECT
public:
    explicit AxFuturesKeyboardView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    QString shortName() const override { return QStringLiteral("期货"); }

    void keyPressed(AxKeyboardKey* key) override;
    std::int64_t index() const { return index_; }
    void setIndex(std::int64_t index);
    // Lays out the contract keys of a list of prefixes (in one or two rows).
    void loadChangeKeysFromArray(const QStringList& prefixes);
    void clearChangeKeys();

    const QList<AxKeyboardKey*>& marketList() const { return marketList_; }
    QList<AxKeyboardKey*> marketKeys() const;
    axp::ImageView* marketBackView() const { return marketBackView_; }

protected:
    void willMoveToSuperview(axp::View* superview) override;

private:
    void loadKeysOfCurrentIndex();
    QList<AxKeyboardKey*> marketList_;
    QList<QPointer<AxKeyboardKey>> marketKeys_;
    axp::ImageView* marketBackView_ = nullptr;
    std::int64_t index_ = 0;
};

} // namespace ax
