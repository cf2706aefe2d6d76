#include "widgets/form/AxFormKey.h"

#include <QStringList>

namespace ax {

namespace {
const char* const kPartNames[] = {"Security", "Market", "Product", "Code", "Account", "Term", "Date",
                                  "Amount",   "List",   "Client",  "Contract", "Mode", "Price"};
} // namespace

AxFormKey::AxFormKey(std::initializer_list<std::pair<Part, QString>> parts)
{
    for (const auto& [part, value] : parts)
        with(part, value);
}

AxFormKey& AxFormKey::with(Part part, const QString& value)
{
    if (value.isEmpty())
        parts_.erase(part);
    else
        parts_[part] = value;
    return *this;
}

QString AxFormKey::value(Part part) const
{
    const auto it = parts_.find(part);
    return it == parts_.end() ? QString() : it->second;
}

AxFormKey AxFormKey::joined(const AxFormKey& other) const
{
    AxFormKey out = *this;
    for (const auto& [part, value] : other.parts_)
        out.parts_[part] = value;
    return out;
}

QString AxFormKey::text() const
{
    QStringList out;
    for (const auto& [part, value] : parts_)
        out << QString::fromLatin1(kPartNames[part]) + QLatin1Char('=') + value;
    return out.join(QLatin1Char(';'));
}

} // namespace ax
