#pragma once
// Keyboards whose whole layout comes from the key-definition file
// "keysdefine.txt" of the application package: a JSON object whose members
// ("stockv2", "system", "number") are keyboard entries of a name, decorator
// images and keys. The file is outside input: every member is read with its
// type checked, and anything else is skipped.
#include "widgets/keyboards/AxKeyboardView.h"

#include <QJsonObject>
#include <optional>

namespace ax {

// The entry named `defineKey` of a key-definition text; nothing when the text is
// not a JSON object or lacks an object of that name.
std::optional<QJsonObject> axKeysDefineEntry(const QByteArray& text, const QString& defineKey);
// The entry from the package's file (read once per call; the keyboards are made once).
std::optional<QJsonObject> axKeysDefineEntryFromPackage(const QString& defineKey);
// A text member, or empty when absent or not text.
QString axJsonText(const QJsonObject& o, const QString& key);

class AxDefineKeyboardKey : public AxKeyboardKey {
    Q_OBJECT
public:
    using AxKeyboardKey::AxKeyboardKey;
    // Configures the key from one key object of the file.
    virtual void setPropertyWithDic(const QJsonObject& dic);
};

class AxNormalKeyboardKey : public AxDefineKeyboardKey {
    Q_OBJECT
public:
    using AxDefineKeyboardKey::AxDefineKeyboardKey;
    void setPropertyWithDic(const QJsonObject& dic) override;
};

class AxFunctionKeyboardKey : public AxDefineKeyboardKey {
    Q_OBJECT
public:
    using AxDefineKeyboardKey::AxDefineKeyboardKey;
    void setPropertyWithDic(const QJsonObject& dic) override;
};

class AxSystemNormalKeyboardKey : public AxDefineKeyboardKey {
    Q_OBJECT
public:
    using AxDefineKeyboardKey::AxDefineKeyboardKey;
    void setPropertyWithDic(const QJsonObject& dic) override;
};

class AxDefineKeyboardView : public AxKeyboardView {
    Q_OBJECT
public:
    // Builds the keyboard of the package file's entry `defineKey`.
    explicit AxDefineKeyboardView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr,
                                  const QString& defineKey = QStringLiteral("stockv2"));
    // Builds it from an entry already read (none: the background only).
    AxDefineKeyboardView(const axp::Rect& frame, axp::View* superview, const QString& defineKey,
                         const std::optional<QJsonObject>& entry);

    QString name() const { return name_; }
    QString defineKey() const { return defineKey_; }
    QString shortName() const override { return name_; }
    QList<AxKeyboardKey*> keys() const;

protected:
    // Makes and configures one key from a key object.
    AxDefineKeyboardKey* keyWithKeyDic(const QJsonObject& dic);

private:
    void build(const std::optional<QJsonObject>& entry);

public:
private:
    QString defineKey_;
    QString name_;
};

class AxStockV2KeyboardView : public AxDefineKeyboardView {
    Q_OBJECT
public:
    explicit AxStockV2KeyboardView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr)
        : AxDefineKeyboardView(frame, superview, QStringLiteral("stockv2")) {}
};

class axSystemKeyboardView : public AxDefineKeyboardView {
    Q_OBJECT
public:
    explicit axSystemKeyboardView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr)
        : AxDefineKeyboardView(frame, superview, QStringLiteral("system")) {}
};

class AxNumberKeyboardView : public AxDefineKeyboardView {
    Q_OBJECT
public:
    explicit AxNumberKeyboardView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr)
        : AxDefineKeyboardView(frame, superview, QStringLiteral("number")) {}
};

} // namespace ax
