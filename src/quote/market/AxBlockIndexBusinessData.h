#pragma once
// One block row of the market pages: the block, its members rising and falling, its
// volume, amount and weighted change, and its leading riser and faller.
#include <QMetaType>
#include <QString>
#include <cstdint>

namespace ax {

struct AxBlockIndexBusinessData {
    QString blockName, blockCode, riseNumber, fallNumber, chengjiaoliang, chengjiaoer, zhangfu;
    QString riseStockName, riseStockCode, riseRange, fallStockName, fallCode, fallRange;
    std::int32_t blockType = 0;
    std::int16_t marketType = 0;
};

} // namespace ax

Q_DECLARE_METATYPE(ax::AxBlockIndexBusinessData)
