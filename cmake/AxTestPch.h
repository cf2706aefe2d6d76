// Precompiled for every test executable: the library set plus GoogleTest and the Qt
// headers the fixtures and the platform layer's headers use.
#pragma once
#ifdef __cplusplus
#include "AxPch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <QTransform>
#include <QUrl>
#include <QWidget>
#include <QtEndian>

#include <thread>
#endif
