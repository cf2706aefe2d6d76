#pragma once
// The branch directory of the customer-management server: branch, city and province
// records, the user's own branch in the settings, and the cascade that loads them
// (branches 20027 → cities 50203 → provinces 50202) and offers the province and city
// picker. The cascade is one component: the branch page and the trial-card application
// both hold one.
#include "network/AxNetworkListener.h"
#include "platform/ui/PickerView.h"
#include "widgets/form/AxFormAnswers.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace ax {

class AxTablePacket;

struct BranchData {
    QString regionNo;
    qint64 lDepartNo = 0;
    QString branchName, branchTel, branchAddr, branchWebSite, branchLocation;

    // "lat|lon" in decimal degrees; 0 for a part that is missing or not a number.
    double latitude() const;
    double longtitude() const;
    // A row of a 20027 answer.
    static BranchData fetchDataFields(const AxTablePacket& answer);
    // The stored form of the user's branch: a dictionary, so that any text survives.
    QVariantMap toDictionary() const;
    static BranchData fromDictionary(const QVariantMap& map);
    // The text form older versions stored ("regionNo=…,lDepartNo=…,…"); a value with
    // "," or "=" in it was cut there. Read only to carry an old setting over.
    QString getStringWithBranchData() const;
    static BranchData initWithBranchDataString(const QString& text);
    QString description() const { return branchName; }
};

struct CityData {
    qint64 lCityID = 0, lProvID = 0;
    QString sCity, regionNo;
    QString description() const { return QStringLiteral("%1 - region(%2)").arg(sCity, regionNo); }
};

struct ProvinceData {
    qint64 lProvID = 0;
    QString sProvince;
    QList<CityData> citys;
    void addCitys(const QList<CityData>& list) { citys += list; }
    QString description() const { return sProvince; }
};

// The user's own branch: "MyBranch" (its department number) and "myBranch_detail".
struct AxMyBranch {
    static std::optional<qint64> departNo();
    // The stored branch; an old text form is read once and stored again as a dictionary.
    static BranchData detail();
    static void store(const BranchData& branch);
    static void forget(); // "MyBranch" only; the detail stays
};

// Loads the directory and holds the area choice. The picker it serves has two columns,
// provinces and the cities of the chosen province.
class AxBranchCascade : public QObject,
                        public AxNetworkListener,
                        public axp::PickerViewDataSource,
                        public axp::PickerViewDelegate {
    Q_OBJECT
public:
    static constexpr int kBranchSender = 98;
    static constexpr int kCitySender = 99;
    static constexpr int kProvinceSender = 100;
    static constexpr qint64 kWholeCountry = 99999999;

    // `askProvinces` false: the cities are gathered under one province "全国".
    AxBranchCascade(bool askProvinces, QObject* parent);
    ~AxBranchCascade() override;
    void start();
    // Told when the picker data are loaded (also when they stay empty).
    std::function<void()> loaded;

    const QList<ProvinceData>& provs() const { return provs_; }
    const QMap<QString, QList<BranchData>>& branches() const { return branches_; }
    int selProv() const { return selProv_; }
    int selCity() const { return selCity_; }
    const CityData* getSelectCity() const;
    // "省 -- 市", " -- " with no province chosen.
    QString getSelectArea() const;
    // The branches of the chosen city (by its region number, blanks trimmed).
    QList<BranchData> branchesOfSelectedCity() const;
    // A new area picker (the width of the screen, the height of a sheet) on the choice;
    // the sheet that shows it owns it.
    axp::PickerView* makePicker();

    bool onNetResponse(AxNetEvent& event) override;
    int numberOfComponentsInPickerView(axp::PickerView*) override { return 2; }
    int pickerViewNumberOfRowsInComponent(axp::PickerView*, int component) override;
    std::optional<QString> pickerViewTitleForRowForComponent(axp::PickerView*, int row, int component) override;
    void pickerViewDidSelectRowInComponent(axp::PickerView*, int row, int component) override;

private:
    void sendCityData();
    void sendProvinceData();
    void loadPickerAndView();
    void loadPickerData();

    bool askProvinces_;
    QList<ProvinceData> provs_;
    QMap<QString, QList<BranchData>> branches_;
    std::optional<QMap<qint64, QList<CityData>>> tempDic_;
    QList<CityData> allCitys_;
    int selProv_ = -1, selCity_ = -1;
    AxFormAnswers steps_; // each step of the cascade, of its latest ask
};

} // namespace ax
