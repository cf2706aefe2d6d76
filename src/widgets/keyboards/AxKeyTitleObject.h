#pragma once
// A key and title pair: the value behind a choice and the text shown for it.
#include <QString>

namespace ax {

class AxKeyTitleObject {
public:
    AxKeyTitleObject() = default;
    AxKeyTitleObject(const QString& key, const QString& title) : key_(key), title_(title) {}
    static AxKeyTitleObject keyTitleWithKeyAndTitile(const QString& key, const QString& title) { return {key, title}; }

    QString key() const { return key_; }
    void setKey(const QString& k) { key_ = k; }
    QString title() const { return title_; }
    void setTitle(const QString& t) { title_ = t; }
    bool operator==(const AxKeyTitleObject&) const = default;

private:
    QString key_;
    QString title_;
};

} // namespace ax
