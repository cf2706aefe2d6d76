// The account data the session fetches after a login: stockholder accounts (stock,
// margin, option), the option fund accounts, the risk assessment, the branch list and
// the share-transfer layers. Every answer is filed under the account whose request it
// answers, whatever account is current when it arrives.
#include "MainFrame/packets/AxQurnPackets.h"
#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxQurnCommBiz.h"
#include "network/AxStartupQuoteHooks.h"
#include "network/AxTradeAnswer.h"
#include "trade/session/AxTestedRiskLevel.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "trade/margin/protocol/AxMarginLoginPackets.h"

namespace ax {

namespace {
enum Kind { kStockHolder = 1, kOptionHolder, kMarginHolder, kOptionFund, kRisk, kBranch, kLayer };
constexpr int kSenderStock = 100, kSenderMargin = 200, kSenderOptionFund = 101, kSenderRisk = 201,
              kSenderBranch = 300, kSenderLayer = 310;
} // namespace

void AxTradeConfigration::sendForCurrent(std::shared_ptr<AxTablePacket> packet, int sender, bool optionStamp)
{
    AxUserTradeInfoModels* r = usermodels();
    if (!r || !currentAccount_)
        return;
    if (optionStamp)
        r->setLoginInfoToOptionPacket(*packet);
    else
        r->setLoginInfoToPacket(*packet);
    AxNetEvent ev(packet);
    ev.setSenderId(sender);
    int kind = 0;
    switch (packet->getFunctionId()) {
    case 407: kind = packet->getSubSystemNo() == 112 ? kMarginHolder : kStockHolder; break;
    case 28511: kind = kOptionHolder; break;
    case 602: kind = kOptionFund; break;
    case 7424: kind = kRisk; break;
    default: break;
    }
    pending_[ev.getEventID()] = Pending{*currentAccount_, kind};
    AxNetworkController::sendRequest(ev, this);
}

void AxTradeConfigration::sendStockAccountRequest()
{
    AxUserTradeInfoModels* r = usermodels();
    if (!r)
        return;
    r->stockAccountReqing = true;
    if (currentTradeType_ == kOption)
        sendForCurrent(std::make_shared<AxDerivativesContractAccountQuery>(), kSenderStock, false);
    else
        sendForCurrent(std::make_shared<AxStockholderQuery>(), kSenderStock, false);
}

void AxTradeConfigration::sendMarginStockAccountRequest()
{
    AxUserTradeInfoModels* r = usermodels();
    if (!r)
        return;
    r->stockAccountReqing = true;
    sendForCurrent(std::make_shared<AxMarginStockAccountQuery>(), kSenderMargin, false);
}

void AxTradeConfigration::sendOptionFundAccount()
{
    sendForCurrent(std::make_shared<AxOptionFundAccountQuery>(), kSenderOptionFund, true);
}

bool AxTradeConfigration::isCurrentUserModelsAccountReceived()
{
    AxUserTradeInfoModels* r = usermodels();
    if (!r)
        return false;
    if (r->allStockAccountReq)
        return true;
    if (r->stockAccountReqing)
        return false;
    if (currentTradeType_ == kMargin)
        sendMarginStockAccountRequest();
    else if (currentTradeType_ == kStock)
        sendStockAccountRequest();
    return false;
}

void takeTestedRiskLevel(const QString& level, const QString& name)
{
    AxTradeConfigration& session = AxTradeConfigration::sharedManager();
    if (AxUserTradeInfoModels* record = session.usermodels()) {
        record->corpRiskLevel = level;
        record->corpRiskLevelName = name;
        record->corpEndDate = QStringLiteral("--");
        record->corpRiskLevelNormal = level;
        record->setCorpValidNormal(true);
    }
    session.updateCorpRiskInfo();
}

void AxTradeConfigration::updateCorpRiskInfo()
{
    sendForCurrent(std::make_shared<AxFundCustomerRiskLevelQuery>(), kSenderRisk, false);
}

void AxTradeConfigration::loadAccountBracheInfo()
{
    if (AxConfigration::readConfigWithKey(QStringLiteral("trade_secu_centertrade")).toString() != QLatin1String("false"))
        return;
    auto p = std::make_shared<AxQurnBranchPacket>();
    p->setCompanyId(0);
    p->setType(QStringLiteral("stock"));
    AxNetEvent ev(p);
    ev.setSenderId(kSenderBranch);
    pending_[ev.getEventID()] = Pending{QString(), kBranch};
    AxNetworkController::sendRequest(ev, this);
}

void AxTradeConfigration::requireInitStockTransferLayerInformation()
{
    AxNetEvent ev(std::make_shared<AxQurnCommBiz>(654));
    ev.setSenderId(kSenderLayer);
    pending_[ev.getEventID()] = Pending{QString(), kLayer};
    AxNetworkController::sendRequest(ev, this);
}

void AxTradeConfigration::setStockAccountLister(AxStockAccountListener* l)
{
    stockAccountLister_ = l ? AxWeakRef<AxStockAccountListener>(l, l->liveToken()) : AxWeakRef<AxStockAccountListener>();
}

void AxTradeConfigration::fileStockAccounts(AxNetEvent& event, AxUserTradeInfoModels& record, int kind)
{
    if (const AxByteData* body = event.getMessageBody()) {
        if (kind == kOptionHolder) {
            AxDerivativesContractAccountQuery q(AxFromStream{}, *body);
            for (int row = 1; row < q.getRowCount(); ++row) {
                q.locateRow(row);
                const QString ex = q.getExchangeType().value_or(QString()).trimmed();
                if (ex.isEmpty())
                    continue;
                auto m = std::make_unique<AxStockAccountModel>();
                m->exchangeType = ex;
                m->stockAccount = q.getOptionAccount().value_or(QString());
                m->seatNo = q.getSeatNo().value_or(QString());
                record.addAccountModel(std::move(m));
            }
        } else {
            AxStockholderQuery q(AxFromStream{}, *body);
            for (int row = 1; row < q.getRowCount(); ++row) {
                q.locateRow(row);
                const QString ex = q.getExchangeType().value_or(QString()).trimmed();
                if (ex.isEmpty())
                    continue;
                auto m = std::make_unique<AxStockAccountModel>();
                m->exchangeType = ex;
                m->stockAccount = q.getStockAccount().value_or(QString());
                m->seatNo = q.getSeatNo().value_or(QString());
                m->exchangeName = q.getExchangeName().value_or(QString());
                m->fundAccount = q.getFundAccount().value_or(QString());
                m->delistAgrStatus = q.getDelistAgreementStatus().value_or(QString());
                m->riskAgrStatus = q.getRiskAgreementStatus().value_or(QString());
                if (kind == kStockHolder)
                    m->mainFlag = q.getMainFlag().value_or(QString());
                m->holderkind = q.getHolderKind().value_or(QString());
                m->holderRights = q.getHolderRights().value_or(QString());
                record.addAccountModel(std::move(m));
            }
        }
    }
    record.allStockAccountReq = true;
    if (&record == usermodels())
        if (AxStockAccountListener* l = stockAccountLister_.get())
            l->onStockAccountReceived();
}

bool AxTradeConfigration::onNetResponse(AxNetEvent& event)
{
    auto it = pending_.find(event.getEventID());
    if (it == pending_.end())
        return true;
    const Pending p = it->second;
    pending_.erase(it);
    const bool ok = AxTradeAnswer::isSuccess(event);
    // The record of the account that asked; none when it logged out meanwhile.
    AxUserTradeInfoModels* record = p.key.isEmpty() ? nullptr : recordForKey(p.key);
    if (record && !record->loginstatus)
        record = nullptr;
    switch (p.kind) {
    case kStockHolder:
    case kOptionHolder:
    case kMarginHolder:
        if (!record)
            break;
        if (ok) {
            fileStockAccounts(event, *record, p.kind);
            if (p.kind == kOptionHolder && record == usermodels())
                sendOptionFundAccount();
        }
        record->stockAccountReqing = false;
        break;
    case kOptionFund:
        if (!record || !ok)
            break;
        if (const AxByteData* body = event.getMessageBody()) {
            AxOptionFundAccountQuery q(AxFromStream{}, *body);
            for (int row = 1; row < q.getRowCount(); ++row) {
                q.locateRow(row);
                if (q.getMainFlag().value_or(QString()) != QLatin1String("1"))
                    continue;
                const QString prop = q.getAssetProp().value_or(QString());
                if (prop == QLatin1String("0"))
                    record->optionFundAccountComm = q.getFundAccount().value_or(QString());
                else if (prop == QLatin1String("B"))
                    record->optionFundAccountOpt = q.getFundAccount().value_or(QString());
            }
        }
        break;
    case kRisk:
        if (!record || !ok)
            break;
        if (const AxByteData* body = event.getMessageBody()) {
            AxFundCustomerRiskLevelQuery q(AxFromStream{}, *body);
            if (q.getErrorNo().value_or(QString()) != QLatin1String("0"))
                break;
            const QString valid = q.getValidFlag().value_or(QString());
            record->corpEndDate = q.getValidDate().value_or(QString());
            record->corpRiskLevel = q.getClientRisklevel().value_or(QString());
            record->corpRiskLevelName = q.getClientRisklevelName().value_or(QString());
            record->setCorpValid(valid != QLatin1String("0"));
            record->corpTested = !valid.isEmpty() && valid != QLatin1String("2");
        }
        break;
    case kBranch:
        if (!ok)
            break;
        brachNameArray_.clear();
        brachInfoDic_.clear();
        if (const AxByteData* body = event.getMessageBody()) {
            AxQurnBranchPacket q(AxFromStream{}, *body);
            for (int row = 1; row < q.getRowCount(); ++row) {
                q.locateRow(row);
                const QString name = q.getName().value_or(QString());
                const QString id = q.getBranchId().value_or(QString());
                if (name.isEmpty() || id.isEmpty())
                    continue;
                brachNameArray_ << name;
                brachInfoDic_.insert(name, id);
            }
        }
        break;
    case kLayer:
        if (!ok)
            break;
        if (auto set = AxStartupQuoteHooks::current().setTransferLayers) {
            std::vector<AxStartupQuoteLayer> layers;
            if (const AxByteData* body = event.getMessageBody()) {
                AxQurnCommBiz q(AxFromStream{}, *body);
                for (int row = 1; row < q.getRowCount(); ++row) {
                    q.locateRow(row);
                    AxStartupQuoteLayer l;
                    l.marker = q.getStringValue(QStringLiteral("marker")).value_or(QString());
                    l.markerName = q.getStringValue(QStringLiteral("marker_name")).value_or(QString());
                    l.codeNum = q.getStringValue(QStringLiteral("code_num")).value_or(QString());
                    l.markets = q.getStringValue(QStringLiteral("markets")).value_or(QString());
                    layers.push_back(std::move(l));
                }
            }
            set(std::move(layers));
        }
        break;
    default:
        break;
    }
    return true;
}

} // namespace ax
