#include "services/AxBranchData.h"

#include "MainFrame/packets/AxManagementPackets.h"
#include "config/AxConfigration.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "platform/ui/Screen.h"
#include "widgets/pickers/AxPickerViewSheet.h"
#include "network/AxTradeAnswer.h"

namespace ax {

namespace {
const QString kMyBranch = QStringLiteral("MyBranch");
const QString kMyBranchDetail = QStringLiteral("myBranch_detail");

// The leading decimal number of `text`, 0 when it has none.
double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && (t[end].isDigit() || t[end] == QLatin1Char('.') || (end == 0 && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))))
        ++end;
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0;
}

qint64 leadingInteger(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && (t[end].isDigit() || (end == 0 && t[end] == QLatin1Char('-'))))
        ++end;
    return t.left(end).toLongLong();
}

QString columnText(AxTablePacket& p, const char* column) { return p.getStringValue(QString::fromLatin1(column)).value_or(QString()); }
} // namespace

// --- records ------------------------------------------------------------------------------

double BranchData::latitude() const
{
    const int bar = branchLocation.indexOf(QLatin1Char('|'));
    return bar < 0 ? 0 : leadingNumber(branchLocation.left(bar));
}

double BranchData::longtitude() const
{
    const int bar = branchLocation.indexOf(QLatin1Char('|'));
    return bar < 0 || bar == branchLocation.size() - 1 ? 0 : leadingNumber(branchLocation.mid(bar + 1));
}

BranchData BranchData::fetchDataFields(const AxTablePacket& answer)
{
    auto& p = const_cast<AxTablePacket&>(answer);
    BranchData b;
    b.branchName = columnText(p, "vc_depart_name");
    b.regionNo = columnText(p, "vc_region_no");
    b.branchTel = columnText(p, "vc_tel_no");
    b.branchAddr = columnText(p, "vc_address");
    b.branchLocation = columnText(p, "vc_google_map");
    b.lDepartNo = leadingInteger(columnText(p, "l_depart_no"));
    return b;
}

QVariantMap BranchData::toDictionary() const
{
    return {{QStringLiteral("regionNo"), regionNo},
            {QStringLiteral("lDepartNo"), QString::number(lDepartNo)},
            {QStringLiteral("branchName"), branchName},
            {QStringLiteral("branchTel"), branchTel},
            {QStringLiteral("branchAddr"), branchAddr},
            {QStringLiteral("branchWebSite"), branchWebSite},
            {QStringLiteral("branchLocation"), branchLocation}};
}

BranchData BranchData::fromDictionary(const QVariantMap& m)
{
    BranchData b;
    b.regionNo = m.value(QStringLiteral("regionNo")).toString();
    b.lDepartNo = leadingInteger(m.value(QStringLiteral("lDepartNo")).toString());
    b.branchName = m.value(QStringLiteral("branchName")).toString();
    b.branchTel = m.value(QStringLiteral("branchTel")).toString();
    b.branchAddr = m.value(QStringLiteral("branchAddr")).toString();
    b.branchWebSite = m.value(QStringLiteral("branchWebSite")).toString();
    b.branchLocation = m.value(QStringLiteral("branchLocation")).toString();
    return b;
}

QString BranchData::getStringWithBranchData() const
{
    auto v = [](const QString& s) { return s.isEmpty() ? QStringLiteral("(null)") : s; };
    return QStringLiteral("regionNo=%1,lDepartNo=%2,branchName=%3,branchTel=%4,branchAddr=%5,branchWebSite=%6,branchLocation=%7")
        .arg(v(regionNo), QString::number(lDepartNo), v(branchName), v(branchTel), v(branchAddr), v(branchWebSite),
             v(branchLocation));
}

BranchData BranchData::initWithBranchDataString(const QString& text)
{
    QVariantMap m;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QStringList kv = piece.split(QLatin1Char('='));
        if (kv.size() == 2)
            m.insert(kv[0], kv[1] == QLatin1String("(null)") ? QString() : kv[1]);
    }
    return fromDictionary(m);
}

// --- the user's branch ----------------------------------------------------------------------

std::optional<qint64> AxMyBranch::departNo()
{
    const QVariant v = AxConfigration::readConfigWithKey(kMyBranch);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

BranchData AxMyBranch::detail()
{
    const QVariant v = AxConfigration::readConfigWithKey(kMyBranchDetail);
    if (v.typeId() == QMetaType::QVariantMap)
        return BranchData::fromDictionary(v.toMap());
    const QString text = v.toString();
    if (text.isEmpty())
        return {};
    // An older version's text: read it once, keep it as a dictionary from now on.
    const BranchData b = BranchData::initWithBranchDataString(text);
    AxConfigration::writeConfigWithKey(kMyBranchDetail, b.toDictionary());
    return b;
}

void AxMyBranch::store(const BranchData& branch)
{
    AxConfigration::writeConfigWithKey(kMyBranch, QVariant::fromValue<qlonglong>(branch.lDepartNo));
    AxConfigration::writeConfigWithKey(kMyBranchDetail, branch.toDictionary());
    AxConfigration::sharedManager().saveFileDic();
}

void AxMyBranch::forget()
{
    AxConfigration::writeConfigWithKey(kMyBranch, QVariant());
    AxConfigration::sharedManager().saveFileDic();
}

// --- cascade ---------------------------------------------------------------------------------

AxBranchCascade::AxBranchCascade(bool askProvinces, QObject* parent) : QObject(parent), askProvinces_(askProvinces)
{
    // The branch lists are the brokerage's, the same for every customer: only a later ask
    // of a step replaces its answer.
    for (int step : {kBranchSender, kCitySender, kProvinceSender})
        steps_.declare(step, [] { return AxFormKey(); });
}

AxBranchCascade::~AxBranchCascade() { AxNetworkController::removeNetworkListener(this); }

void AxBranchCascade::start()
{
    auto p = std::make_shared<AxCustomerBranchInfoQuery>();
    p->setAuditNo(QStringLiteral("8888"));
    p->setAuditDepart(10000);
    AxNetEvent ev(p);
    ev.setSenderId(kBranchSender);
    steps_.asked(ev, kBranchSender);
    AxNetworkController::sendRequest(ev, this);
}

void AxBranchCascade::sendCityData()
{
    auto p = std::make_shared<AxCustomerCityQuery>();
    p->setProvinceId(0);
    AxNetEvent ev(p);
    ev.setSenderId(kCitySender);
    steps_.asked(ev, kCitySender);
    AxNetworkController::sendRequest(ev, this);
}

void AxBranchCascade::sendProvinceData()
{
    auto p = std::make_shared<AxCustomerProvinceQuery>();
    p->setProvinceId(0);
    AxNetEvent ev(p);
    ev.setSenderId(kProvinceSender);
    steps_.asked(ev, kProvinceSender);
    AxNetworkController::sendRequest(ev, this);
}

bool AxBranchCascade::onNetResponse(AxNetEvent& event)
{
    const bool ours = steps_.owns(event);
    if (!steps_.take(event))
        return ours;
    const int sender = event.getSenderId();
    // A failed step ends the cascade there; what was loaded stays.
    if (!AxTradeAnswer::isSuccess(event) || !event.getMessageBody())
        return false;
    AxTablePacket answer(AxFromStream{}, *event.getMessageBody());
    answer.beforeFirst();
    if (sender == kBranchSender) {
        if (answer.getRowCount() > 1)
            branches_.clear();
        while (answer.nextRow()) {
            const BranchData b = BranchData::fetchDataFields(answer);
            const QString region = b.regionNo.trimmed();
            if (!region.isEmpty())
                branches_[region].append(b);
        }
        sendCityData();
        return true;
    }
    if (sender == kCitySender) {
        tempDic_.emplace();
        while (answer.nextRow()) {
            CityData c;
            c.lCityID = leadingInteger(columnText(answer, "l_city_id"));
            c.lProvID = leadingInteger(columnText(answer, "l_province_id"));
            c.regionNo = columnText(answer, "vc_region_no");
            c.sCity = columnText(answer, "vc_city_name");
            if (!c.regionNo.trimmed().isEmpty())
                (*tempDic_)[c.lProvID].append(c);
            allCitys_.append(c);
        }
        if (askProvinces_)
            sendProvinceData();
        else
            loadPickerAndView();
        return true;
    }
    provs_.clear();
    while (answer.nextRow()) {
        ProvinceData p;
        p.sProvince = columnText(answer, "vc_province_name");
        p.lProvID = leadingInteger(columnText(answer, "l_province_id"));
        provs_.append(p);
    }
    loadPickerAndView();
    return true;
}

void AxBranchCascade::loadPickerAndView()
{
    if (!tempDic_ || tempDic_->isEmpty()) {
        if (loaded)
            loaded();
        return;
    }
    if (!provs_.isEmpty()) {
        allCitys_.clear();
    } else {
        tempDic_->clear();
        ProvinceData all;
        all.lProvID = kWholeCountry;
        all.sProvince = QStringLiteral("全国");
        tempDic_->insert(kWholeCountry, allCitys_);
        provs_.append(all);
    }
    loadPickerData();
}

void AxBranchCascade::loadPickerData()
{
    QList<ProvinceData> kept;
    for (ProvinceData& p : provs_)
        if (tempDic_->contains(p.lProvID)) {
            p.addCitys(tempDic_->value(p.lProvID));
            kept.append(p);
        }
    provs_ = kept;
    tempDic_.reset();
    selProv_ = selCity_ = -1;
    if (!branches_.isEmpty() && !provs_.isEmpty())
        selProv_ = selCity_ = 0;
    if (loaded)
        loaded();
}

const CityData* AxBranchCascade::getSelectCity() const
{
    if (selProv_ < 0 || selProv_ >= provs_.size())
        return nullptr;
    const QList<CityData>& cities = provs_[selProv_].citys;
    if (selCity_ < 0 || selCity_ >= cities.size())
        return nullptr;
    return &cities[selCity_];
}

QString AxBranchCascade::getSelectArea() const
{
    if (selProv_ < 0 || selProv_ >= provs_.size())
        return QStringLiteral(" -- ");
    const CityData* c = getSelectCity();
    return QStringLiteral("%1 -- %2").arg(provs_[selProv_].sProvince, c ? c->sCity : QString());
}

QList<BranchData> AxBranchCascade::branchesOfSelectedCity() const
{
    // Both sides trimmed: a region received with blanks still finds its branches.
    const CityData* c = getSelectCity();
    return c ? branches_.value(c->regionNo.trimmed()) : QList<BranchData>();
}

axp::PickerView* AxBranchCascade::makePicker()
{
    auto* picker = new axp::PickerView(axp::Rect(0, 0, axp::Screen::main().width(), AxPickerViewSheet::height() - 44));
    picker->setDataSource(this);
    picker->setDelegate(this);
    picker->setShowsSelectionIndicator(true);
    picker->reloadAllComponents();
    if (selProv_ >= 0) {
        picker->selectRow(selProv_, 0, false);
        picker->reloadComponent(1);
        if (selCity_ >= 0)
            picker->selectRow(selCity_, 1, false);
    }
    return picker;
}

int AxBranchCascade::pickerViewNumberOfRowsInComponent(axp::PickerView*, int component)
{
    if (component == 0)
        return int(provs_.size());
    return selProv_ >= 0 && selProv_ < provs_.size() ? int(provs_[selProv_].citys.size()) : 0;
}

std::optional<QString> AxBranchCascade::pickerViewTitleForRowForComponent(axp::PickerView*, int row, int component)
{
    if (component == 0)
        return row >= 0 && row < provs_.size() ? std::optional<QString>(provs_[row].sProvince) : std::nullopt;
    if (selProv_ < 0 || selProv_ >= provs_.size() || row < 0 || row >= provs_[selProv_].citys.size())
        return std::nullopt;
    return provs_[selProv_].citys[row].sCity;
}

void AxBranchCascade::pickerViewDidSelectRowInComponent(axp::PickerView* picker, int row, int component)
{
    if (component == 0) {
        selProv_ = row;
        selCity_ = 0;
        picker->reloadComponent(1);
        picker->selectRow(0, 1, true);
    } else {
        selCity_ = row;
    }
}

} // namespace ax
