#pragma once
// One block of the two-level block list: its name and its second-level blocks.
#include "config/AxSysConfig.h"

#include <QList>
#include <QString>
#include <memory>

namespace ax {

class AxBlockModel final : public AxStockBlockRecord {
public:
    const QString& blockName() const { return blockName_; }
    void setBlockName(const QString& name) { blockName_ = name; }
    const QList<std::shared_ptr<AxBlockModel>>& subBlocks() const { return subBlocks_; }
    void setSubBlocks(const QList<std::shared_ptr<AxBlockModel>>& blocks) { subBlocks_ = blocks; }

private:
    QString blockName_;
    QList<std::shared_ptr<AxBlockModel>> subBlocks_;
};

} // namespace ax
