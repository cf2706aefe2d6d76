#include "quote/selfstock/AxSelfStockStore.h"

#include "config/AxConfigration.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "platform/NumberText.h"
#include "quote/selfstock/AxNumberTextUtil.h"

#include <memory>

namespace ax {

namespace {

const QString kMyStocks = QStringLiteral("my_stocks");
const QString kLastBrowse = QStringLiteral("last_browse");
const QString kLastBrowseCount = QStringLiteral("last_browse_count");

std::unique_ptr<AxSelfStockStore>& instance()
{
    static std::unique_ptr<AxSelfStockStore> store;
    return store;
}

// An optional minus sign and the leading decimal digits; no digits give 0.
std::int64_t leadingInteger(const QString& text) { return axp::leadingInteger(text); }

} // namespace

AxSelfStockStore& AxSelfStockStore::sharedManager()
{
    auto& s = instance();
    if (!s)
        s.reset(new AxSelfStockStore());
    return *s;
}

void AxSelfStockStore::resetForTesting() { instance().reset(); }

QString AxSelfStockStore::keyOfCode(const QString& code, std::int16_t type)
{
    return decimalText(type) + QLatin1Char('-') + code;
}

QString AxSelfStockStore::listTextOfStocks(const QList<AxCodeInfo>& stocks)
{
    QString text;
    for (const AxCodeInfo& c : stocks) {
        text += keyOfCode(c);
        text += QLatin1Char(',');
    }
    return text;
}

QList<AxCodeInfo> AxSelfStockStore::stocksOfListText(const QString& text, QStringList* keys)
{
    QList<AxCodeInfo> out;
    for (const QString& raw : text.split(QLatin1Char(','))) {
        const QString piece = raw.trimmed();
        if (piece.isEmpty())
            continue;
        // The hyphen that separates type and code is the first one that is not the
        // piece's first character (which may be the minus sign of the type).
        const qsizetype dash = piece.indexOf(QLatin1Char('-'), 1);
        if (dash < 0)
            continue;
        const QString typePart = piece.left(dash).trimmed();
        qsizetype end = piece.indexOf(QLatin1Char('-'), dash + 1);
        if (end < 0)
            end = piece.size();
        const QString codePart = piece.mid(dash + 1, end - dash - 1).trimmed();
        if (typePart.isEmpty() || codePart.isEmpty())
            continue;
        const auto type = static_cast<std::int16_t>(static_cast<std::uint16_t>(leadingInteger(typePart) & 0xFFFF));
        out.append(AxCodeInfo(codePart, type));
        if (keys)
            keys->append(typePart + QLatin1Char('-') + codePart);
    }
    return out;
}

// ---------------------------------------------------------------------- self stocks

void AxSelfStockStore::loadMyStocks()
{
    if (myStocks_)
        return;
    QStringList keys;
    myStocks_ = stocksOfListText(AxConfigration::readConfigWithKey(kMyStocks).toString(), &keys);
    myStocksDic_.clear();
    for (qsizetype i = 0; i < myStocks_->size(); ++i)
        myStocksDic_.insert(keys[i], (*myStocks_)[i]);
}

void AxSelfStockStore::indexMyStocks()
{
    myStocksDic_.clear();
    for (const AxCodeInfo& c : *myStocks_)
        myStocksDic_.insert(keyOfCode(c), c);
}

void AxSelfStockStore::removeEqual(QList<AxCodeInfo>& list, const AxCodeInfo& code) { list.removeAll(code); }

void AxSelfStockStore::announce(int event, const std::optional<AxCodeInfo>& code)
{
    QVariantMap params;
    if (code)
        params.insert(QStringLiteral("codeInfo"), QVariant::fromValue(*code));
    AxMessageCenter::notifyMessage(static_cast<std::uint64_t>(event), nullptr, params);
}

QList<AxCodeInfo> AxSelfStockStore::myStocks()
{
    auto& s = sharedManager();
    s.loadMyStocks();
    return *s.myStocks_;
}

bool AxSelfStockStore::isMyStockContainCode(const AxCodeInfo& code)
{
    return isMyStockContainCode(code.getCode(), code.getCodeType());
}

bool AxSelfStockStore::isMyStockContainCode(const QString& code, std::int16_t type)
{
    auto& s = sharedManager();
    s.loadMyStocks();
    return s.myStocksDic_.contains(keyOfCode(code, type));
}

bool AxSelfStockStore::addMyStock(const AxCodeInfo& code)
{
    if (isMyStockContainCode(code))
        return false;
    auto& s = sharedManager();
    s.myStocks_->append(code);
    s.myStocksDic_.insert(keyOfCode(code), code);
    saveMyStock();
    s.announce(kEventAdded, code);
    return true;
}

bool AxSelfStockStore::addMyStockWithCode(const QString& code, std::int16_t type)
{
    return addMyStock(AxCodeInfo(code, type));
}

bool AxSelfStockStore::delMyStock(const AxCodeInfo& code)
{
    if (!isMyStockContainCode(code))
        return false;
    auto& s = sharedManager();
    const QString key = keyOfCode(code);
    const AxCodeInfo indexed = s.myStocksDic_.take(key);
    s.removeEqual(*s.myStocks_, indexed);
    saveMyStock();
    s.announce(kEventDeleted, code);
    return true;
}

bool AxSelfStockStore::delMyStockWithCode(const QString& code, std::int16_t type)
{
    return delMyStock(AxCodeInfo(code, type));
}

bool AxSelfStockStore::insertMyStockForTop(const AxCodeInfo& code)
{
    auto& s = sharedManager();
    s.loadMyStocks();
    const QString key = keyOfCode(code);
    if (s.myStocksDic_.contains(key))
        s.removeEqual(*s.myStocks_, s.myStocksDic_.take(key));
    s.myStocks_->insert(0, code);
    s.myStocksDic_.insert(key, code);
    saveMyStock();
    return true;
}

void AxSelfStockStore::setMyStock(const QList<AxCodeInfo>& stocks)
{
    auto& s = sharedManager();
    s.myStocks_ = stocks;
    s.indexMyStocks();
    saveMyStock();
    s.announce(kEventReplaced, std::nullopt);
}

void AxSelfStockStore::resetMyStock()
{
    auto& s = sharedManager();
    s.myStocks_.reset();
    s.myStocksDic_.clear();
    s.loadMyStocks();
    saveMyStock();
    s.announce(kEventReplaced, std::nullopt);
}

void AxSelfStockStore::saveMyStock()
{
    auto& s = sharedManager();
    s.loadMyStocks();
    AxConfigration::writeConfigWithKey(kMyStocks, listTextOfStocks(*s.myStocks_));
    AxConfigration::sharedManager().saveFileDic();
}

bool AxSelfStockStore::exchangeMyStock(const AxCodeInfo& a, const AxCodeInfo& b)
{
    if (!isMyStockContainCode(a) || !isMyStockContainCode(b))
        return false;
    auto& list = *sharedManager().myStocks_;
    const qsizetype i = list.indexOf(a), j = list.indexOf(b);
    if (i < 0 || j < 0)
        return false;
    list.swapItemsAt(i, j);
    return true;
}

// ---------------------------------------------------------------------- recently browsed

void AxSelfStockStore::loadLastBrowseStocks()
{
    if (lastBrowseStocks_)
        return;
    const QVariant count = AxConfigration::readConfigWithKey(kLastBrowseCount);
    if (count.isValid()) {
        const std::int64_t n = leadingInteger(count.toString().trimmed());
        if (n > 0)
            lastBrowseCount_ = n;
    }
    QStringList keys;
    lastBrowseStocks_ = stocksOfListText(AxConfigration::readConfigWithKey(kLastBrowse).toString(), &keys);
    lastBrowseStocksDic_.clear();
    for (qsizetype i = 0; i < lastBrowseStocks_->size(); ++i)
        lastBrowseStocksDic_.insert(keys[i], (*lastBrowseStocks_)[i]);
}

const QList<AxCodeInfo>& AxSelfStockStore::lastBrowseStocks()
{
    auto& s = sharedManager();
    s.loadLastBrowseStocks();
    return *s.lastBrowseStocks_;
}

bool AxSelfStockStore::isLastBrowseStockContainCode(const AxCodeInfo& code)
{
    loadLastBrowseStocks();
    if (!lastBrowseStocksDic_.contains(keyOfCode(code)))
        return false;
    removeEqual(*lastBrowseStocks_, code);
    lastBrowseStocks_->insert(0, code);
    return true;
}

void AxSelfStockStore::addLastBrowseStock(const AxCodeInfo& code)
{
    auto& s = sharedManager();
    if (s.isLastBrowseStockContainCode(code))
        return;
    s.lastBrowseStocks_->insert(0, code);
    s.lastBrowseStocksDic_.insert(keyOfCode(code), code);
    if (s.lastBrowseStocks_->size() > s.lastBrowseCount_) {
        const AxCodeInfo oldest = s.lastBrowseStocks_->takeLast();
        // A duplicate of the oldest may still be listed; the key goes only with the last copy.
        if (!s.lastBrowseStocks_->contains(oldest))
            s.lastBrowseStocksDic_.remove(keyOfCode(oldest));
    }
}

void AxSelfStockStore::saveLastBrowseStocks()
{
    auto& s = sharedManager();
    if (!s.lastBrowseStocks_)
        return;
    const QString text = listTextOfStocks(*s.lastBrowseStocks_);
    if (AxConfigration::readConfigWithKey(kLastBrowse).toString() != text)
        AxConfigration::writeConfigWithKey(kLastBrowse, text);
}

void AxSelfStockStore::removeAllLastBrowseStocks()
{
    AxConfigration::writeConfigWithKey(kLastBrowse, QString());
    resetLastBrowseStocks();
}

void AxSelfStockStore::resetLastBrowseStocks()
{
    auto& s = sharedManager();
    s.lastBrowseStocks_.reset();
    s.lastBrowseStocksDic_.clear();
}

} // namespace ax
