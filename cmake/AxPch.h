// Precompiled for every library of the project: the Qt Core and standard headers that
// nearly every source includes. Nothing of the project itself, so a change to a project
// header never rebuilds the PCH.
#pragma once
#ifdef __cplusplus
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>
#endif
