#pragma once
// One node of the trade function tree or of the quote "more" tree: a main
// function, a function, a tab, an item, a quote group or a quote entry. The
// node owns its children; AxFunctionConfig owns the roots.
#include <QList>
#include <QMap>
#include <QString>
#include <memory>

namespace ax {

class AxFunctionItem {
public:
    using Ptr = std::shared_ptr<AxFunctionItem>;

    QString _itemName;    // attribute "name": the node's id
    QString _itemCaption; // attribute "caption": display title
    QString _itemHint;    // "hint"; quote entries: "market_type"; layer entries: the layer's markets
    bool _bEnable = false;
    QString _itemUrl;
    QList<Ptr> _functionsArray; // children
    bool _datejug = false;      // the item's query works over a date range
    QString _functionId;        // attribute "action": function number of the item's query
    QMap<QString, QString> _params;
    QString _codeId; // layer entries only: the layer's marker

    // "k=v;k=v": every part of exactly two pieces around "=" gives one pair;
    // other parts are dropped.
    static QMap<QString, QString> parseParams(const QString& text);
};

} // namespace ax
