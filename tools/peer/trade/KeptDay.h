#pragma once
// A desk's day as it is kept with the books (BookStore, under the desk's name): one
// function of the desk names its lists and numbers (`keep(KeptFields&)`), and the same
// function writes them out and reads them back. Values are texts, numbers, flags, enums,
// query rows, lists, sets, maps and pairs of them, and structs that name their own fields
// (a member `keepFields(KeptFields&)`, or a `keepFields(KeptFields&, S&)` beside them).
//
// Reading back: a list or a set takes the kept one's place; a map takes each kept entry in
// the place of its own (an entry it has and the kept day has not stays, and a map entry's
// address, which another desk may hold, does not move); a field the kept day does not
// name keeps its value.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <map>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace axpeer {

class KeptFields;

namespace kept {

template<class T> struct IsList : std::false_type {};
template<class T> struct IsList<QList<T>> : std::true_type {};
template<class T, class A> struct IsList<std::vector<T, A>> : std::true_type {};
template<class T> struct IsSet : std::false_type {};
template<class T, class C, class A> struct IsSet<std::set<T, C, A>> : std::true_type {};
template<class T> struct IsMap : std::false_type {};
template<class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template<class K, class V> struct IsMap<QMap<K, V>> : std::true_type {};
template<class T> struct IsPair : std::false_type {};
template<class A, class B> struct IsPair<std::pair<A, B>> : std::true_type {};

template<class T> QJsonValue toJson(const T& v);
template<class T> void fromJson(const QJsonValue& j, T& v);

} // namespace kept

class KeptFields {
public:
    explicit KeptFields(QJsonObject& out) : out_(&out) {}
    explicit KeptFields(const QJsonObject& in) : in_(&in) {}
    bool saving() const { return out_ != nullptr; }

    template<class T> KeptFields& operator()(const char* name, T& value)
    {
        if (out_)
            out_->insert(QLatin1String(name), kept::toJson(value));
        else if (const auto it = in_->find(QLatin1String(name)); it != in_->end())
            kept::fromJson(*it, value);
        return *this;
    }

    // The day `keep(fields)` names, as the books keep it.
    template<class Keep> static QByteArray save(Keep&& keep)
    {
        QJsonObject o;
        KeptFields f(o);
        keep(f);
        return QJsonDocument(o).toJson(QJsonDocument::Compact);
    }
    // Reads the day back into what `keep(fields)` names; false (nothing read) when `data`
    // is no kept day.
    template<class Keep> static bool restore(const QByteArray& data, Keep&& keep)
    {
        const QJsonDocument doc = QJsonDocument::fromJson(data);
        if (!doc.isObject())
            return false;
        const QJsonObject o = doc.object();
        KeptFields f(o);
        keep(f);
        return true;
    }

private:
    QJsonObject* out_ = nullptr;
    const QJsonObject* in_ = nullptr;
};

namespace kept {

template<class T> QJsonValue toJson(const T& v)
{
    if constexpr (std::is_same_v<T, QString>) {
        return v;
    } else if constexpr (std::is_same_v<T, bool>) {
        return v;
    } else if constexpr (std::is_enum_v<T>) {
        return int(v);
    } else if constexpr (std::is_integral_v<T>) {
        return QString::number(v); // every digit of a 64-bit number
    } else if constexpr (std::is_floating_point_v<T>) {
        return double(v);
    } else if constexpr (IsPair<T>::value) {
        return QJsonArray{toJson(v.first), toJson(v.second)};
    } else if constexpr (IsList<T>::value || IsSet<T>::value) {
        QJsonArray a;
        for (const auto& e : v)
            a.append(toJson(e));
        return a;
    } else if constexpr (IsMap<T>::value) {
        QJsonArray a;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if constexpr (IsMap<T>::value && std::is_same_v<T, QMap<typename T::key_type, typename T::mapped_type>>)
                a.append(QJsonArray{toJson(it.key()), toJson(it.value())});
            else
                a.append(QJsonArray{toJson(it->first), toJson(it->second)});
        }
        return a;
    } else {
        QJsonObject o;
        KeptFields f(o);
        T& s = const_cast<T&>(v);
        if constexpr (requires { s.keepFields(f); })
            s.keepFields(f);
        else
            keepFields(f, s);
        return o;
    }
}

template<class T> void fromJson(const QJsonValue& j, T& v)
{
    if constexpr (std::is_same_v<T, QString>) {
        v = j.toString();
    } else if constexpr (std::is_same_v<T, bool>) {
        v = j.toBool();
    } else if constexpr (std::is_enum_v<T>) {
        v = static_cast<T>(j.toInt());
    } else if constexpr (std::is_integral_v<T>) {
        v = static_cast<T>(j.isString() ? j.toString().toLongLong() : qint64(j.toDouble()));
    } else if constexpr (std::is_floating_point_v<T>) {
        v = static_cast<T>(j.toDouble());
    } else if constexpr (IsPair<T>::value) {
        std::remove_const_t<typename T::first_type> a{};
        typename T::second_type b{};
        fromJson(j.toArray().at(0), a);
        fromJson(j.toArray().at(1), b);
        v = T(std::move(a), std::move(b));
    } else if constexpr (IsList<T>::value) {
        T out;
        for (const QJsonValue& e : j.toArray()) {
            typename T::value_type x{};
            fromJson(e, x);
            out.push_back(std::move(x));
        }
        v = std::move(out);
    } else if constexpr (IsSet<T>::value) {
        T out;
        for (const QJsonValue& e : j.toArray()) {
            typename T::value_type x{};
            fromJson(e, x);
            out.insert(std::move(x));
        }
        v = std::move(out);
    } else if constexpr (IsMap<T>::value) {
        for (const QJsonValue& e : j.toArray()) {
            typename T::key_type k{};
            fromJson(e.toArray().at(0), k);
            fromJson(e.toArray().at(1), v[k]);
        }
    } else {
        const QJsonObject o = j.toObject();
        KeptFields f(o);
        if constexpr (requires { v.keepFields(f); })
            v.keepFields(f);
        else
            keepFields(f, v);
    }
}

} // namespace kept

} // namespace axpeer
